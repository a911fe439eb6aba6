// GPX (*.gpx), Version 1.0 und 1.1 ohne Namensraum-Präfix.
//
// Lesen: kein XML-Parser, sondern ein Byte-Scanner mit Tagpuffer (siehe
// XmlText.h) in einem Durchgang. Jedes <trk> ist ein Track; die Punkte aller
// seiner <trkseg> folgen aufeinander. Jede <rte> ist ebenfalls ein Track,
// ihre <rtept> tragen Höhe und Zeit wie Trackpunkte; Routen stehen nach allen
// Tracks in Dateifolge (ihre Punkte liegen bis zum Ende beiseite). <wpt> sind
// Wegpunkte, Metadaten und Erweiterungen werden übergangen. lat und lon
// dürfen an beliebiger Stelle unter den Attributen stehen, in " oder '; ein
// Punkt ohne brauchbare Position wird weder gespeichert noch gezählt. Ein
// Track oder eine Route ohne Punkte fällt ganz weg: er zählt nicht, und sein
// Name geht auf keinen anderen über. Ein <name> im Kopf (vor dem ersten
// Punkt) ist der Trackname, ein <name> innerhalb eines Punkts zählt nicht.
// Zeiten mit Zonenversatz werden nach UTC umgerechnet, Bruchteile von
// Sekunden fallen weg.
//
// Ein Punkt ohne <ele> hat keine Höhe, einer ohne <time>
// keine Zeit.
//
// Schreiben: GPX 1.1 mit fester Einrückung und CR LF, erklärt als
// ISO-8859-1; Texte werden maskiert, Zeichen außerhalb von ISO-8859-1 als
// Zeichenreferenz geschrieben. <ele> und <time> stehen nur, wo der Punkt
// Höhe bzw. Datum und Uhrzeit hat: nichts wird ergänzt.
#include "core/Dateien.h"
#include "core/DatumZeit.h"
#include "core/Programm.h"
#include "core/Trackkonvertierung.h"
#include "core/Zahlen.h"
#include "formats/xml/XmlText.h"

#include <memory>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <new>

namespace {

constexpr std::size_t Blockgroesse = std::size_t(1) << 20;

// Das erste Zeichen ab p, das kein Leerraum (Blank, Tab, CR, LF) ist, oder
// Ende. Die Einrückung zwischen den Elementen eines Punkts ist oft länger als
// der Punkt selbst: mit SSE2 sechzehn Zeichen je Schritt.
const char* LeerraumUeberspringen(const char* p, const char* Ende) {
#ifdef __SSE2__
    const __m128i Blank = _mm_set1_epi8(' '), Tab = _mm_set1_epi8('\t');
    const __m128i Cr = _mm_set1_epi8('\r'), Lf = _mm_set1_epi8('\n');
    while (Ende - p >= 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i Leer = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, Blank), _mm_cmpeq_epi8(v, Tab)),
                                    _mm_or_si128(_mm_cmpeq_epi8(v, Cr), _mm_cmpeq_epi8(v, Lf)));
        unsigned Maske = unsigned(_mm_movemask_epi8(Leer)) ^ 0xFFFFu;
        if (Maske != 0) return p + __builtin_ctz(Maske);
        p += 16;
    }
#endif
    while (p < Ende && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n'))
        ++p;
    return p;
}

class GPXLESER {
public:
    GPXLESER(const TRACKKONVERTIERUNG& K, TRACKPUNKTLISTE* Punkte, std::int32_t* PunktPlaetze,
             WEGPUNKTLISTE& Wege, std::int32_t WegPlaetze, bool Ueberlaufregel)
        : K(K), Punkte(Punkte), PunktPlaetze(PunktPlaetze), Wege(Wege), WegPlaetze(WegPlaetze),
          Ueberlaufregel(Ueberlaufregel) {}

    // 0, oder 2 beim dritten überlangen Tagpuffer.
    Ergebnis Lesen(BLOCKLESER& Datei);

    std::int32_t Tracks = 0;
    std::size_t Punkt = 0;    // nächster Trackpunkt
    std::size_t Wegpunkt = 0; // nächster Wegpunkt
    VORHANDEN Vorhanden{};

private:
    enum class ART { Keins, Wegpunkt, Trackpunkt, Routenpunkt, Uebergangen };
    enum class ZIEL { Keins, Hoehe, Zeit, Name, Kommentar, Beschreibung, Trackname };
    enum class TEIL { Keiner, Track, Route }; // worin die Punkte gerade liegen

    std::size_t TrackpunktSchnell(const char* p, std::size_t n);
    void TagPruefen(unsigned char c);
    void StartTagEnde(int r);
    void TextAblegen();
    void TrackStarten(TEIL Art);
    void TrackpunktAbschliessen();
    void RoutenpunktAbschliessen();
    void RoutenAnhaengen();
    void WegpunktAbschliessen();
    void TrackpunktBereitstellen() {
        if (Punkt >= Punkte->size()) *PunktPlaetze = K.TrackpunktAnhaengen(*Punkte);
    }
    // Ein neuer Routenpunkt; einer, dessen End-Tag fehlte, zählt nicht und
    // fällt dabei weg.
    KOORDINATEN& RoutenpunktAnlegen() {
        Routenpunkte.resize(Routenpunktzahl);
        return Routenpunkte.emplace_back();
    }
    // Der Punkt, dessen Elemente gerade gelesen werden.
    KOORDINATEN& OffenerPunkt() {
        return Offen == ART::Routenpunkt ? Routenpunkte.back() : (*Punkte)[Punkt];
    }
    void WegpunktBereitstellen() {
        if (Wegpunkt == std::size_t(WegPlaetze) || Wegpunkt >= Wege.size())
            WegPlaetze = K.WegpunktAnhaengen(Wege);
    }
    void TabelleSetzen() {
        std::size_t k = std::size_t(Tracks - 1);
        while (k >= Punkte->size())
            *PunktPlaetze = K.TrackpunktAnhaengen(*Punkte);
        (*Punkte)[k].AnzahlTrackpunkte = PunkteImTrack;
    }

    const TRACKKONVERTIERUNG& K;
    TRACKPUNKTLISTE* Punkte; // nullptr: nur Wegpunkte lesen
    std::int32_t* PunktPlaetze;
    WEGPUNKTLISTE& Wege;
    std::int32_t WegPlaetze;
    bool Ueberlaufregel;

    XMLSCANNER S;
    ATTRIBUTLESER A;
    ART Start = ART::Keins; // Start-Tag, dessen Attribute gerade gelesen werden
    ART Offen = ART::Keins; // Punkt, dessen End-Tag aussteht
    ZIEL Ziel = ZIEL::Keins;
    TEIL Im = TEIL::Keiner;
    bool Kopf = false; // vom Start des Tracks bis zum Ende seines ersten Punkts
    bool PunktHoehe = false, PunktZeit = false;
    // Ein Track zählt erst mit seinem ersten Punkt; bis dahin wartet sein Name.
    std::string Name;
    std::int32_t PunkteImTrack = 0;
    // Routen: ihre Punkte und die Punktzahl jeder Route mit Punkten.
    TRACKPUNKTLISTE Routenpunkte;
    std::size_t Routenpunktzahl = 0; // davon abgeschlossen
    std::vector<std::int32_t> Routenlaengen;
};

Ergebnis GPXLESER::Lesen(BLOCKLESER& Datei) {
    int Ueberlaeufe = 0;
    // Wünsche von 1 MiB liest BLOCKLESER ohne Zwischenkopie direkt ein.
    std::unique_ptr<char[]> Speicher(new char[Blockgroesse]);
    const char* Block = Speicher.get();
    for (std::size_t n; (n = Datei.Lesen(Speicher.get(), Blockgroesse)) > 0;) {
        for (std::size_t i = 0; i < n; ++i) {
            if (Start != ART::Keins) {
                // Die Attribute des Punkts in einem Zug.
                std::size_t l;
                int r = A.Zug(Block + i, n - i, l);
                if (r == ATTRIBUTLESER::Weiter) break;
                i += l - 1;
                StartTagEnde(r);
                S.TagBeenden();
                if (r != ATTRIBUTLESER::Abbruch) continue;
                if (Block[i] == '<') {
                    --i; // das "<" beginnt das nächste Tag
                    continue;
                }
                if (Ueberlaufregel && ++Ueberlaeufe >= 3) return Ergebnis::KeineDaten;
                continue;
            }
            i += S.Zwischenraum(Block + i, n - i);
            i += S.Textstueck(Block + i, n - i);
            i += S.Tagstueck(Block + i, n - i);
            if (i == n) break;
            std::size_t l;
            if (Offen == ART::Keins && Im != TEIL::Keiner && S.Ruht() &&
                (l = TrackpunktSchnell(Block + i, n - i)) > 0) {
                i += l - 1;
                continue;
            }
            if (int r = S.TagZug(Block + i, n - i, l)) {
                i += l - 1;
                if (r & XMLSCANNER::TextFertig) TextAblegen();
                TagPruefen(static_cast<unsigned char>(Block[i]));
                continue;
            }
            unsigned char c = static_cast<unsigned char>(Block[i]);
            int r = S.Byte(c);
            if (r == XMLSCANNER::Nichts) continue;
            if (r & XMLSCANNER::Ueberlauf) {
                if (Ueberlaufregel && ++Ueberlaeufe >= 3) return Ergebnis::KeineDaten;
                continue;
            }
            if (r & XMLSCANNER::TextFertig) TextAblegen();
            if (c == '>' || c == ' ') TagPruefen(c);
        }
    }
    if (Punkte != nullptr) RoutenAnhaengen();
    return Ergebnis::Erfolg;
}

// Ein ganzer Trackpunkt der üblichen Form in einem Zug: <trkpt lat=".." lon="..">
// (auch lon zuerst, auch in '), darin höchstens je ein <ele> und <time> und
// sonst nur Leerraum, bis </trkpt>, alles in diesem Block; in einer Route
// ebenso <rtept>. Gibt die Länge zurück, oder 0 ohne jede Wirkung für alles
// andere (Zahlen außerhalb des schnellen Wegs, weitere Attribute oder
// Elemente, Kommentare, CDATA, ...): dann liest der Scanner Byte für Byte,
// mit demselben Ergebnis.
std::size_t GPXLESER::TrackpunktSchnell(const char* p, std::size_t n) {
    const bool Route = Im == TEIL::Route;
    const char* q = p;
    // Unter 1000 Zeichen greift keine der Längengrenzen des Scanners.
    const char* const Ende = p + std::min(n, std::size_t(900));
    auto Folgt = [&](std::string_view t) {
        if (std::size_t(Ende - q) < t.size() || std::memcmp(q, t.data(), t.size()) != 0)
            return false;
        q += t.size();
        return true;
    };
    // Text bis vor das nächste "<", danach muss Schluss folgen.
    auto Inhalt = [&](std::string_view Schluss, std::string_view& Text) {
        const void* k = std::memchr(q, '<', std::size_t(Ende - q));
        if (k == nullptr) return false;
        Text = std::string_view(q, std::size_t(static_cast<const char*>(k) - q));
        q = static_cast<const char*>(k);
        return Folgt(Schluss);
    };
    if (!Folgt(Route ? "<rtept " : "<trkpt ")) return 0;
    double Wert[2]; // Breite, Länge
    bool Hat[2] = {false, false};
    for (int k = 0; k < 2; ++k) {
        if (k == 1 && !Folgt(" ")) return 0;
        int Nr = Folgt("lat=") ? 0 : Folgt("lon=") ? 1 : -1;
        if (Nr < 0 || Hat[Nr] || q == Ende || (*q != '"' && *q != '\'')) return 0;
        const char Quote = *q++;
        const void* k2 = std::memchr(q, Quote, std::size_t(Ende - q));
        if (k2 == nullptr) return 0;
        std::string_view w(q, std::size_t(static_cast<const char*>(k2) - q));
        if (!DezimalzahlSchnellLesen(w, '.', Wert[Nr])) return 0;
        q += w.size() + 1;
        Hat[Nr] = true;
    }
    if (!Folgt(">")) return 0;
    std::size_t Lauf = 0; // das Ende des Start-Tags beginnt einen neuen Lauf
    bool MitHoehe = false, MitZeit = false;
    double Hoehe = 0;
    std::string_view Text, Zeit;
    for (;;) {
        const char* w = q;
        q = LeerraumUeberspringen(q, Ende);
        if (!XMLSCANNER::LaufZaehlen(w, std::size_t(q - w), Lauf)) return 0;
        if (Folgt(Route ? "</rtept>" : "</trkpt>")) break;
        if (!MitHoehe && Folgt("<ele>")) {
            if (!Inhalt("</ele>", Text) ||
                !DezimalzahlSchnellLesen(XmlBeschneiden(Text), '.', Hoehe))
                return 0;
            MitHoehe = true;
        } else if (!MitZeit && Folgt("<time>")) {
            if (!Inhalt("</time>", Zeit)) return 0;
            MitZeit = true;
        } else {
            return 0;
        }
    }
    if (!Route) TrackpunktBereitstellen();
    KOORDINATEN& k = Route ? RoutenpunktAnlegen() : (*Punkte)[Punkt];
    k.Breitengrad = Wert[0];
    k.Laengengrad = Wert[1];
    k.Hoehe = MitHoehe ? Hoehe : HoeheUnbekannt;
    k.Datum.clear();
    k.Uhrzeit.clear();
    if (MitZeit) XmlZeitLesen(Zeit, k.Datum, k.Uhrzeit);
    PunktHoehe = MitHoehe;
    PunktZeit = !k.Datum.empty() || !k.Uhrzeit.empty();
    if (Route)
        RoutenpunktAbschliessen();
    else
        TrackpunktAbschliessen();
    S.ElementGelesen(Lauf);
    return std::size_t(q - p);
}

void GPXLESER::TagPruefen(unsigned char c) {
    const std::string_view t = S.Tag();
    if (c == ' ') {
        if (t == "<wpt ") {
            Start = ART::Wegpunkt;
        } else if (Im == TEIL::Track && t == "<trkpt ") {
            Start = ART::Trackpunkt;
        } else if (Im == TEIL::Route && t == "<rtept ") {
            Start = ART::Routenpunkt;
        } else if (Punkte != nullptr && t == "<trk ") {
            TrackStarten(TEIL::Track);
        } else if (Punkte != nullptr && t == "<rte ") {
            TrackStarten(TEIL::Route);
        } else {
            return;
        }
        if (Start != ART::Keins) A.Starten();
        S.TagLeeren();
        return;
    }
    if (Offen == ART::Wegpunkt) {
        if (t == "<ele>")
            Ziel = ZIEL::Hoehe;
        else if (t == "<time>")
            Ziel = ZIEL::Zeit;
        else if (t == "<name>")
            Ziel = ZIEL::Name;
        else if (t == "<cmt>")
            Ziel = ZIEL::Kommentar;
        else if (t == "<desc>")
            Ziel = ZIEL::Beschreibung;
        else if (t == "</wpt>")
            WegpunktAbschliessen();
    } else if (Offen == ART::Trackpunkt || Offen == ART::Routenpunkt) {
        if (t == "<ele>")
            Ziel = ZIEL::Hoehe;
        else if (t == "<time>")
            Ziel = ZIEL::Zeit;
        else if (Offen == ART::Trackpunkt && t == "</trkpt>")
            TrackpunktAbschliessen();
        else if (Offen == ART::Routenpunkt && t == "</rtept>")
            RoutenpunktAbschliessen();
    } else if (Offen == ART::Uebergangen) {
        if (t == "</wpt>" || t == "</trkpt>" || t == "</rtept>") Offen = ART::Keins;
    } else if (Punkte != nullptr) {
        if (t == "<trk>")
            TrackStarten(TEIL::Track);
        else if (t == "<rte>")
            TrackStarten(TEIL::Route);
        else if (t == "</trk>" || t == "</rte>")
            Im = TEIL::Keiner, Kopf = false;
        else if (Kopf && t == "<name>")
            Ziel = ZIEL::Trackname;
    }
    if (Ziel != ZIEL::Keins && !S.Sammelt()) S.SammlungStarten();
    S.TagLeeren();
}

void GPXLESER::StartTagEnde(int r) {
    ART Art = Start;
    Start = ART::Keins;
    if (r == ATTRIBUTLESER::Abbruch) return;
    double Breite, Laenge;
    if (!A.Position(Breite, Laenge)) {
        if (r == ATTRIBUTLESER::Ende) Offen = ART::Uebergangen;
        return;
    }
    if (Art == ART::Wegpunkt) {
        WegpunktBereitstellen();
        WEGPUNKTE& w = Wege[Wegpunkt];
        w = WEGPUNKTE{};
        w.Breitengrad = Breite;
        w.Laengengrad = Laenge;
        Offen = ART::Wegpunkt;
        if (r == ATTRIBUTLESER::LeerEnde) WegpunktAbschliessen();
    } else {
        if (Art == ART::Routenpunkt)
            RoutenpunktAnlegen();
        else
            TrackpunktBereitstellen();
        Offen = Art;
        KOORDINATEN& p = OffenerPunkt();
        p.Breitengrad = Breite;
        p.Laengengrad = Laenge;
        p.Hoehe = HoeheUnbekannt;
        p.Datum.clear();
        p.Uhrzeit.clear();
        PunktHoehe = PunktZeit = false;
        if (r != ATTRIBUTLESER::LeerEnde) return;
        if (Art == ART::Routenpunkt)
            RoutenpunktAbschliessen();
        else
            TrackpunktAbschliessen();
    }
}

void GPXLESER::TextAblegen() {
    ZIEL z = Ziel;
    Ziel = ZIEL::Keins;
    const std::string& t = S.Text();
    if (Offen == ART::Wegpunkt) {
        WEGPUNKTE& w = Wege[Wegpunkt];
        switch (z) {
        case ZIEL::Hoehe:
            w.Hoehe = XmlZahl(t);
            break;
        case ZIEL::Zeit:
            XmlZeitLesen(t, w.Datum, w.Uhrzeit);
            break;
        case ZIEL::Name:
            w.Name = XmlTextLesen(K, t);
            break;
        case ZIEL::Kommentar:
            w.Kommentar = XmlTextLesen(K, t);
            break;
        case ZIEL::Beschreibung:
            w.Beschreibung = XmlTextLesen(K, t);
            break;
        default:
            break;
        }
    } else if (Offen == ART::Trackpunkt || Offen == ART::Routenpunkt) {
        KOORDINATEN& p = OffenerPunkt();
        if (z == ZIEL::Hoehe) {
            p.Hoehe = XmlZahl(t);
            PunktHoehe = true;
        } else if (z == ZIEL::Zeit) {
            XmlZeitLesen(t, p.Datum, p.Uhrzeit);
            PunktZeit = !p.Datum.empty() || !p.Uhrzeit.empty();
        }
    } else if (z == ZIEL::Trackname && Kopf) {
        Name = XmlTextLesen(K, t);
    }
}

void GPXLESER::TrackStarten(TEIL Art) {
    Im = Art;
    Kopf = true;
    Name.clear();
    PunkteImTrack = 0;
}

void GPXLESER::TrackpunktAbschliessen() {
    Offen = ART::Keins;
    KOORDINATEN& p = (*Punkte)[Punkt];
    if (PunkteImTrack == 0) {
        // Erst der erste Punkt macht den Track: er trägt den Namen.
        ++Tracks;
        p.Trackname = std::move(Name);
        Name.clear();
    } else if (!p.Trackname.empty()) {
        p.Trackname.clear();
    }
    ++PunkteImTrack;
    ++Punkt;
    Kopf = false;
    if (PunktHoehe) Vorhanden.HoeheVorhanden = 1;
    if (PunktZeit) Vorhanden.UhrzeitVorhanden = Vorhanden.DatumVorhanden = 1;
    TabelleSetzen();
}

void GPXLESER::RoutenpunktAbschliessen() {
    Offen = ART::Keins;
    ++Routenpunktzahl;
    if (PunkteImTrack++ == 0) {
        Routenlaengen.push_back(0);
        Routenpunkte.back().Trackname = std::move(Name);
        Name.clear();
    }
    ++Routenlaengen.back();
    Kopf = false;
    if (PunktHoehe) Vorhanden.HoeheVorhanden = 1;
    if (PunktZeit) Vorhanden.UhrzeitVorhanden = Vorhanden.DatumVorhanden = 1;
}

// Am Ende: jede Route mit Punkten als Track hinter allen Tracks.
void GPXLESER::RoutenAnhaengen() {
    std::size_t j = 0;
    for (std::int32_t Laenge : Routenlaengen) {
        for (std::int32_t i = 0; i < Laenge; ++i) {
            TrackpunktBereitstellen();
            (*Punkte)[Punkt++] = std::move(Routenpunkte[j++]);
        }
        ++Tracks;
        PunkteImTrack = Laenge;
        TabelleSetzen();
    }
    Routenpunkte = {};
    Routenlaengen = {};
}

void GPXLESER::WegpunktAbschliessen() {
    Offen = ART::Keins;
    ++Wegpunkt;
}

// ---- Schreiben ----

void Zeile(std::string& B, std::string_view Text) {
    B.append(Text);
    B.append("\r\n");
}

void Kopf(std::string& B, std::string_view Zeit, bool NurWegpunkte) {
    Zeile(B, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>");
    Zeile(B, "<gpx");
    Zeile(B, "  version=\"1.1\"");
    B.append("  creator=\"Pistrano - ");
    B.append(Programm::Homepage);
    Zeile(B, "\"");
    Zeile(B, "  xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"  "
             "xmlns:topografix=\"http://www.topografix.com/GPX/Private/TopoGrafix/0/1\"");
    Zeile(B, "  xmlns=\"http://www.topografix.com/GPX/1/1\"");
    Zeile(B, "  xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 "
             "http://www.topografix.com/GPX/1/1/gpx.xsd\">");
    Zeile(B, NurWegpunkte ? " <metadata>" : "<metadata>");
    B.append("  <time>");
    B.append(Zeit);
    Zeile(B, "</time>");
    Zeile(B, NurWegpunkte ? " </metadata>" : "</metadata>");
}

void Fuss(std::string& B, bool NurWegpunkte) {
    Zeile(B, NurWegpunkte ? " <extensions>" : "<extensions>");
    Zeile(B, NurWegpunkte ? " </extensions>" : "</extensions>");
    Zeile(B, "</gpx>");
}

void Position(std::string& B, double Breite, double Laenge) {
    B.append("lat=\"");
    XmlZahlAnhaengen(B, Breite, 7, "0");
    B.append("\" lon=\"");
    XmlZahlAnhaengen(B, Laenge, 7, "0");
    B.append("\">\r\n");
}

// Ein Trackpunkt: Zahlen und Zeit über die schnellen Wege direkt in einen
// Puffer und der ganze Punkt mit einem append; wo ein schneller Weg nicht
// greift, geht das Bisherige voraus und der allgemeine Weg hängt an B an.
void TrackpunktSchreiben(std::string& B, const KOORDINATEN& p, bool MitHoehe, bool MitDatum,
                         bool MitUhrzeit) {
    char Puffer[320];
    char* z = Puffer;
    auto Text = [&](std::string_view t) {
        std::memcpy(z, t.data(), t.size());
        z += t.size();
    };
    auto Umweg = [&]() {
        B.append(Puffer, std::size_t(z - Puffer));
        z = Puffer;
    };
    auto Zahl = [&](double w, int Dezimalen) {
        int n = ZahlZuTextFestSchnell(z, w, 10, Dezimalen, '.');
        if (n > 0) {
            z += n;
            return;
        }
        Umweg();
        XmlZahlAnhaengen(B, w, Dezimalen, "0");
    };
    Text("    <trkpt lat=\"");
    Zahl(p.Breitengrad, 7);
    Text("\" lon=\"");
    Zahl(p.Laengengrad, 7);
    Text("\">\r\n");
    if (MitHoehe && HoeheBekannt(p.Hoehe)) {
        Text("       <ele>");
        Zahl(p.Hoehe, 6);
        Text("</ele>\r\n");
    }
    std::string_view Datum = MitDatum ? std::string_view(p.Datum) : std::string_view();
    std::string_view Uhrzeit = MitUhrzeit ? std::string_view(p.Uhrzeit) : std::string_view();
    if (XmlZeitBekannt(Datum, Uhrzeit)) {
        Text("       <time>");
        if (XmlZeitSchnell(z, Datum, Uhrzeit, {}, {})) {
            z += 20;
        } else {
            Umweg();
            XmlZeitAnhaengen(B, Datum, Uhrzeit, {}, {});
        }
        Text("</time>\r\n");
    }
    Text("       <type>Trackpoint</type>\r\n    </trkpt>\r\n");
    B.append(Puffer, std::size_t(z - Puffer));
}

void Wegpunkt(std::string& B, const WEGPUNKTE& w) {
    B.append("    <wpt ");
    Position(B, w.Breitengrad, w.Laengengrad);
    if (HoeheBekannt(w.Hoehe)) {
        B.append("       <ele>");
        XmlZahlAnhaengen(B, w.Hoehe, 6, "0");
        Zeile(B, "</ele>");
    }
    if (XmlZeitBekannt(w.Datum, w.Uhrzeit)) {
        B.append("       <time>");
        XmlZeitAnhaengen(B, w.Datum, w.Uhrzeit, {}, {});
        Zeile(B, "</time>");
    }
    B.append("       <name>");
    XmlTextLatin1Anhaengen(B, w.Name);
    Zeile(B, "</name>");
    if (!w.Kommentar.empty()) {
        B.append("       <cmt>");
        XmlTextLatin1Anhaengen(B, w.Kommentar);
        Zeile(B, "</cmt>");
    }
    if (!w.Beschreibung.empty()) {
        B.append("       <desc>");
        XmlTextLatin1Anhaengen(B, w.Beschreibung);
        Zeile(B, "</desc>");
    }
    Zeile(B, "       <type>Waypoint</type>");
    Zeile(B, "    </wpt>");
}

std::string Jetztzeit(std::string_view Heute, std::string_view Jetzt) {
    std::string z;
    XmlZeitAnhaengen(z, Heute, Jetzt, Heute, Jetzt);
    return z;
}

} // namespace

Ergebnis TRACKKONVERTIERUNG::GpxTrackLesen(TRACKPUNKTLISTE& Trackpunkte, std::int32_t& AnzahlTracks,
                                           WEGPUNKTLISTE& Wegpunkte, std::int32_t& AnzahlWegpunkte,
                                           std::string Dateiname, VORHANDEN& Vorhanden,
                                           std::int32_t& TrackpunktPlaetze,
                                           std::int32_t WegpunktPlaetze) const {
    Vorhanden = {1, 1, 1};
    AnzahlTracks = 0;
    AnzahlWegpunkte = 0;
    BLOCKLESER Datei(Dateiname);
    if (!Datei.Offen()) return Ergebnis::NichtLesbar;
    Vorhanden = {};
    // Unberührte Reserve kostet nichts; ein Trackpunkt braucht mindestens
    // etwa 30 Bytes in der Datei.
    PunktlisteVorreservieren(Trackpunkte, Datei.Groesse(), 30);
    GPXLESER L(*this, &Trackpunkte, &TrackpunktPlaetze, Wegpunkte, WegpunktPlaetze, true);
    if (L.Lesen(Datei) != Ergebnis::Erfolg) return Ergebnis::KeineDaten;
    if (L.Punkt == 0 && L.Wegpunkt == 0) return Ergebnis::KeineDaten;
    Vorhanden = L.Vorhanden;
    AnzahlTracks = L.Tracks;
    AnzahlWegpunkte = std::int32_t(L.Wegpunkt);
    return Ergebnis::Erfolg;
}

Ergebnis TRACKKONVERTIERUNG::GpxWegpunkteLesen(WEGPUNKTLISTE& Wegpunkte,
                                               std::int32_t& AnzahlWegpunkte,
                                               std::int32_t WegpunktPlaetze,
                                               std::string Dateiname) const {
    AnzahlWegpunkte = 0;
    BLOCKLESER Datei(Dateiname);
    if (!Datei.Offen()) return Ergebnis::KeineDaten;
    GPXLESER L(*this, nullptr, nullptr, Wegpunkte, WegpunktPlaetze, false);
    L.Lesen(Datei);
    AnzahlWegpunkte = std::int32_t(L.Wegpunkt);
    return AnzahlWegpunkte > 0 ? Ergebnis::Erfolg : Ergebnis::KeineDaten;
}

Ergebnis TRACKKONVERTIERUNG::GpxTrackSchreiben(const TRACKPUNKTLISTE& Trackpunkte,
                                               std::int32_t AnzahlTracks,
                                               const WEGPUNKTLISTE& Wegpunkte,
                                               std::int32_t AnzahlWegpunkte, std::string& Zieldatei,
                                               VORHANDEN Vorhanden) const {
    DATEISCHREIBER Datei;
    if (!ZieldateiAnlegen(Datei, Zieldatei)) return Ergebnis::NichtLesbar;
    // Die Zeit des Schreibens steht nur in den Metadaten.
    const std::string Heute = HeuteText(), Jetzt = JetztZeitText();
    std::string B;
    B.reserve(Blockgroesse + 4096);
    Kopf(B, Jetztzeit(Heute, Jetzt), false);
    const bool MitHoehe = Vorhanden.HoeheVorhanden == 1;
    const bool MitDatum = Vorhanden.DatumVorhanden == 1;
    const bool MitUhrzeit = Vorhanden.UhrzeitVorhanden == 1;
    std::size_t nW =
        AnzahlWegpunkte > 0 ? std::min(std::size_t(AnzahlWegpunkte), Wegpunkte.size()) : 0;
    for (std::size_t i = 0; i < nW; ++i) {
        Wegpunkt(B, Wegpunkte[i]);
        if (B.size() > Blockgroesse) {
            Datei.Schreiben(B);
            B.clear();
        }
    }
    const std::vector<TRACKABSCHNITT> Tracks = TrackabschnitteErmitteln(Trackpunkte, AnzahlTracks);
    const std::string Stamm = OhneEndung(DateinameOhneOrdner(Zieldatei));
    for (std::size_t k = 0; k < Tracks.size(); ++k) {
        const TRACKABSCHNITT& T = Tracks[k];
        Zeile(B, "<trk>");
        B.append("  <name>");
        const std::string* Name =
            T.Anfang < Trackpunkte.size() ? &Trackpunkte[T.Anfang].Trackname : nullptr;
        if (Name != nullptr && !Name->empty())
            XmlTextLatin1Anhaengen(B, *Name);
        else
            XmlTextLatin1Anhaengen(B,
                                   "Track_" + (Tracks.size() == 1 ? Stamm : std::to_string(k + 1)));
        Zeile(B, "</name>");
        Zeile(B, "  <trkseg>");
        for (std::size_t i = T.Anfang; i < T.Anfang + T.Anzahl; ++i) {
            TrackpunktSchreiben(B, Trackpunkte[i], MitHoehe, MitDatum, MitUhrzeit);
            if (B.size() > Blockgroesse) {
                Datei.Schreiben(B);
                B.clear();
            }
        }
        Zeile(B, "  </trkseg>");
        Zeile(B, "</trk>");
    }
    Fuss(B, false);
    Datei.Schreiben(B);
    return Datei.Schliessen() ? Ergebnis::Erfolg : Ergebnis::NichtLesbar;
}

Ergebnis TRACKKONVERTIERUNG::GpxWegpunkteSchreiben(const WEGPUNKTLISTE& Wegpunkte,
                                                   std::int32_t AnzahlWegpunkte,
                                                   std::string Zieldatei) const {
    DATEISCHREIBER Datei;
    if (!ZieldateiAnlegen(Datei, Zieldatei)) return Ergebnis::NichtLesbar;
    const std::string Heute = HeuteText(), Jetzt = JetztZeitText();
    std::string B;
    Kopf(B, Jetztzeit(Heute, Jetzt), true);
    std::size_t nW =
        AnzahlWegpunkte > 0 ? std::min(std::size_t(AnzahlWegpunkte), Wegpunkte.size()) : 0;
    for (std::size_t i = 0; i < nW; ++i) {
        Wegpunkt(B, Wegpunkte[i]);
        if (B.size() > Blockgroesse) {
            Datei.Schreiben(B);
            B.clear();
        }
    }
    Fuss(B, true);
    Datei.Schreiben(B);
    return Datei.Schliessen() ? Ergebnis::Erfolg : Ergebnis::NichtLesbar;
}
