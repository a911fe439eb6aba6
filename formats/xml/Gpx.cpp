// GPX (*.gpx), Version 1.0 und 1.1 ohne Namensraum-Präfix.
//
// Lesen: kein XML-Parser, sondern ein Byte-Scanner mit Tagpuffer (siehe
// XmlText.h) in einem Durchgang. Jedes <trk> ist ein Track, jedes seiner
// <trkseg> mit Punkten ein Segment davon. Jede <rte> ist ebenfalls ein Track,
// ihre <rtept> tragen Höhe und Zeit wie Trackpunkte; Routen stehen nach allen
// Tracks in Dateifolge (ihre Punkte liegen bis zum Ende beiseite). <wpt> sind
// Wegpunkte; Metadaten und Erweiterungen außer den Messwerten der Punkte
// (unten) werden übergangen. lat und lon dürfen an beliebiger Stelle unter
// den Attributen stehen, in " oder '; ein Punkt ohne brauchbare Position
// wird weder gespeichert noch gezählt. Ein
// Track oder eine Route ohne Punkte fällt ganz weg: er zählt nicht, und sein
// Name geht auf keinen anderen über. Ein <name> im Kopf (vor dem ersten
// Punkt) ist der Trackname, ein <name> innerhalb eines Punkts zählt nicht.
// Zeiten mit Zonenversatz werden nach UTC umgerechnet; Bruchteile von
// Sekunden werden auf Millisekunden gerundet (was auf 1000 rundet, bleibt
// 999: die Sekunde bleibt die der Datei).
//
// Ein Punkt ohne <ele> hat keine Höhe, einer ohne <time> keine Zeit.
//
// Messwerte der Punkte: Puls (hr), Kadenz (cad), Temperatur (atemp),
// Geschwindigkeit (speed) und Leistung (PowerInWatts oder power), wie Garmin
// (TrackPointExtension v1 und v2, PowerExtension), Strava, OsmAnd und andere
// sie unter <extensions> schreiben; gezählt wird der Name ohne das Präfix,
// das die Datei gewählt hat (ns3:hr, gpxtpx:hr, hr). <speed> direkt im Punkt
// (GPX 1.0) ist dieselbe Geschwindigkeit. Puls, Kadenz und Leistung sind
// ganze Zahlen: ein Bruch wird gerundet; was keine Zahl ist oder außerhalb
// 0 bis 65534 liegt, bleibt unbekannt, ebenso nicht endliche Werte. Nennt ein
// Punkt einen Wert zweimal, gilt der letzte brauchbare.
//
// Schreiben: GPX 1.1 mit fester Einrückung und CR LF, erklärt als
// ISO-8859-1; Texte werden maskiert, Zeichen außerhalb von ISO-8859-1 als
// Zeichenreferenz geschrieben. <ele> und <time> stehen nur, wo der Punkt
// Höhe bzw. Datum und Uhrzeit hat: nichts wird ergänzt. Jedes Segment eines
// Tracks ist ein <trkseg>; Millisekunden stehen in der Zeit (".250Z"), wo
// der Punkt sie hat. Messwerte stehen je Punkt, der welche hat, als
// gpxtpx:TrackPointExtension v2 (atemp, hr, cad, speed in der Folge des
// Schemas) und gpxpx:PowerExtension; die Namensräume erklärt die Wurzel nur,
// wenn die Liste solche Spalten hat. Ohne Messwerte, Segmente und
// Millisekunden bleibt die Ausgabe Byte für Byte wie zuvor.
#include "core/Dateien.h"
#include "core/DatumZeit.h"
#include "core/Programm.h"
#include "core/Segmente.h"
#include "core/Trackkonvertierung.h"
#include "core/Tracksammler.h"
#include "core/Zahlen.h"
#include "formats/xml/XmlText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <new>
#include <type_traits>
#include <vector>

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

// Temperatur als float: was darüber hinausgeht, ist unbekannt.
float TemperaturLesen(std::string_view Roh) {
    const double w = XmlKanalZahl(Roh);
    if (!KanalBekannt(w) || std::fabs(w) > double(std::numeric_limits<float>::max()))
        return MesswertUnbekannt;
    return float(w);
}

// Der Name eines Start-Tags ohne Präfix: "<ns3:hr>" und "<hr a='1'>" geben
// "hr"; End-Tags, leere Elemente und Kommentare nichts.
std::string_view LokalerName(std::string_view Tag) {
    if (Tag.size() < 3 || Tag[1] == '/' || Tag[1] == '!' || Tag[1] == '?' ||
        Tag[Tag.size() - 2] == '/')
        return {};
    // Ein Durchgang statt find_first_of: das läuft je Tag eines Punkts.
    std::size_t Anfang = 1, Ende = 1;
    for (; Ende < Tag.size(); ++Ende) {
        const char c = Tag[Ende];
        if (c == ' ' || c == '\t' || c == '>') break;
        if (c == ':') Anfang = Ende + 1;
    }
    return Tag.substr(Anfang, Ende - Anfang);
}

// Ein brauchbarer Wert ersetzt den bisherigen, ein unbekannter nicht.
template <class T> void Uebernehmen(T& Ziel, T Wert) {
    if (KanalBekannt(Wert)) Ziel = Wert;
}

// Die Messwerte des Punkts, dessen Elemente gerade gelesen werden.
struct MESSWERTE {
    std::uint16_t Puls = KanalUnbekannt, Kadenz = KanalUnbekannt, Leistung = KanalUnbekannt;
    float Temperatur = MesswertUnbekannt;
    double Geschwindigkeit = GeschwindigkeitUnbekannt;
    std::uint16_t Millisekunden = KanalUnbekannt;
};

enum class KANAL { Keiner, Puls, Kadenz, Leistung, Temperatur, Geschwindigkeit };

// Der Messwert, dessen Text einem Start-Tag im Punkt folgt, nach dem Namen
// ohne Präfix.
KANAL KanalDesTags(std::string_view Tag) {
    const std::string_view n = LokalerName(Tag);
    if (n == "hr") return KANAL::Puls;
    if (n == "cad") return KANAL::Kadenz;
    if (n == "PowerInWatts" || n == "power") return KANAL::Leistung;
    if (n == "atemp") return KANAL::Temperatur;
    if (n == "speed") return KANAL::Geschwindigkeit;
    return KANAL::Keiner;
}

void MesswertLesen(MESSWERTE& M, KANAL k, std::string_view Text) {
    switch (k) {
    case KANAL::Puls:
        Uebernehmen(M.Puls, XmlKanalGanzzahl(Text));
        break;
    case KANAL::Kadenz:
        Uebernehmen(M.Kadenz, XmlKanalGanzzahl(Text));
        break;
    case KANAL::Leistung:
        Uebernehmen(M.Leistung, XmlKanalGanzzahl(Text));
        break;
    case KANAL::Temperatur:
        Uebernehmen(M.Temperatur, TemperaturLesen(Text));
        break;
    case KANAL::Geschwindigkeit:
        Uebernehmen(M.Geschwindigkeit, XmlKanalZahl(Text));
        break;
    case KANAL::Keiner:
        break;
    }
}

class GPXLESER {
public:
    GPXLESER(const TRACKKONVERTIERUNG& K, TRACKSAMMLER* Sammler, WEGPUNKTLISTE& Wege,
             std::int32_t WegPlaetze, bool Ueberlaufregel)
        : K(K), Sammler(Sammler), Wege(Wege), WegPlaetze(WegPlaetze),
          Ueberlaufregel(Ueberlaufregel) {}

    // 0, oder 2 beim dritten überlangen Tagpuffer vor der Wurzel.
    Ergebnis Lesen(BLOCKLESER& Datei);

    std::size_t Wegpunkt = 0; // nächster Wegpunkt

private:
    enum class ART { Keins, Wegpunkt, Trackpunkt, Routenpunkt, Uebergangen };
    enum class ZIEL {
        Keins,
        Hoehe,
        Zeit,
        Name,
        Kommentar,
        Beschreibung,
        Trackname,
        Messwert, // der Kanal steht in Messkanal
    };
    enum class TEIL { Keiner, Track, Route }; // worin die Punkte gerade liegen

    bool BlockLesen(const char* Block, std::size_t n);
    bool AttributeLesen(const char* Block, std::size_t& i, std::size_t n);
    bool ScannerZug(const char* Block, std::size_t& i, std::size_t n);
    // Vor der Wurzel <gpx> spricht ein Überlauf für eine fremde Datei; danach
    // ist es ein langer Text oder ein langes Tag, das nichts zählt.
    bool UeberlaufZaehlen() { return Ueberlaufregel && !Wurzel && ++Ueberlaeufe >= 3; }
    std::size_t TrackpunktSchnell(const char* p, std::size_t n);
    void TagPruefen(unsigned char c);
    bool StartTagPruefen(std::string_view t);
    void WegpunkttagPruefen(std::string_view t);
    void PunkttagPruefen(std::string_view t);
    void TracktagPruefen(std::string_view t);
    void StartTagEnde(int r);
    void TextAblegen();
    void PunkttextAblegen(ZIEL z, std::string_view t);
    void TrackStarten(TEIL Art);
    KOORDINATEN& PunktAnlegen(bool Route);
    template <class T> void KanalAblegen(bool Route, std::vector<T> KANAELE::*Spalte, T Wert);
    void MesswerteAblegen(bool Route, const MESSWERTE& M);
    void PunktAbschliessen();
    void OffenenPunktAbschliessen() {
        const bool Route = Offen == ART::Routenpunkt;
        PunktAnlegen(Route) = Offener;
        MesswerteAblegen(Route, Werte);
        PunktAbschliessen();
    }
    void RoutenAnhaengen();
    void WegpunktAbschliessen();
    void WegpunktBereitstellen() {
        if (Wegpunkt == std::size_t(WegPlaetze) || Wegpunkt >= Wege.size())
            WegPlaetze = K.WegpunktAnhaengen(Wege);
    }

    const TRACKKONVERTIERUNG& K;
    TRACKSAMMLER* Sammler; // nullptr: nur Wegpunkte lesen
    WEGPUNKTLISTE& Wege;
    std::int32_t WegPlaetze;
    bool Ueberlaufregel;
    int Ueberlaeufe = 0;
    bool Wurzel = false; // <gpx> gesehen

    XMLSCANNER S;
    ATTRIBUTLESER A;
    ART Start = ART::Keins; // Start-Tag, dessen Attribute gerade gelesen werden
    ART Offen = ART::Keins; // Punkt, dessen End-Tag aussteht
    ZIEL Ziel = ZIEL::Keins;
    TEIL Im = TEIL::Keiner;
    bool Kopf = false; // vom Start des Tracks bis zum Ende seines ersten Punkts
    // Der Track- oder Routenpunkt, dessen Elemente gerade gelesen werden:
    // er zählt erst mit seinem End-Tag.
    KOORDINATEN Offener;
    MESSWERTE Werte;
    KANAL Messkanal = KANAL::Keiner;
    // Ein Track zählt erst mit seinem ersten Punkt; bis dahin wartet sein Name.
    std::string Name;
    bool NeuerTrack = true; // der nächste Punkt beginnt einen Track oder eine Route
    // Routen mit Punkten (Name und Punktzahl) und ihre Punkte samt
    // Messwerten hintereinander.
    TRACKPUNKTLISTE Routenpunkte;
    struct ROUTE {
        std::string Name;
        std::int32_t Punkte = 0;
    };
    std::vector<ROUTE> Routen;
};

Ergebnis GPXLESER::Lesen(BLOCKLESER& Datei) {
    // Wünsche von 1 MiB liest BLOCKLESER ohne Zwischenkopie direkt ein.
    std::unique_ptr<char[]> Speicher(new char[Blockgroesse]);
    for (std::size_t n; (n = Datei.Lesen(Speicher.get(), Blockgroesse)) > 0;)
        if (!BlockLesen(Speicher.get(), n)) return Ergebnis::KeineDaten;
    if (Sammler != nullptr) RoutenAnhaengen();
    return Ergebnis::Erfolg;
}

// Was die Schnellwege nicht in einem Zug nehmen, geht Byte für Byte durch
// den Scanner; das Ergebnis ist dasselbe. false beim dritten Überlauf.
bool GPXLESER::BlockLesen(const char* Block, std::size_t n) {
    for (std::size_t i = 0; i < n;) {
        if (Start != ART::Keins) {
            if (!AttributeLesen(Block, i, n)) return false;
            continue;
        }
        if (ScannerZug(Block, i, n)) continue;
        if (i == n) break;
        const unsigned char c = static_cast<unsigned char>(Block[i++]);
        const int r = S.Byte(c);
        if (r == XMLSCANNER::Nichts) continue;
        if (r & XMLSCANNER::Ueberlauf) {
            if (UeberlaufZaehlen()) return false;
            continue;
        }
        if (r & XMLSCANNER::TextFertig) TextAblegen();
        if (c == '>' || c == ' ') TagPruefen(c);
    }
    return true;
}

// Die Attribute eines Punkts in einem Zug, bis zum Ende des Start-Tags oder
// des Blocks. false beim dritten Überlauf.
inline bool GPXLESER::AttributeLesen(const char* Block, std::size_t& i, std::size_t n) {
    std::size_t l;
    const int r = A.Zug(Block + i, n - i, l);
    i += l;
    if (r == ATTRIBUTLESER::Weiter) return true;
    StartTagEnde(r);
    S.TagBeenden();
    if (r != ATTRIBUTLESER::Abbruch) return true;
    if (Block[i - 1] == '<') {
        --i; // das "<" beginnt das nächste Tag
        return true;
    }
    return !UeberlaufZaehlen();
}

// Zwischenraum, Text und Tagzeichen in einem Zug, dann ein ganzer Punkt
// oder ein ganzes Tag; true, wenn eins davon gelesen ist.
inline bool GPXLESER::ScannerZug(const char* Block, std::size_t& i, std::size_t n) {
    i += S.Zwischenraum(Block + i, n - i);
    i += S.Textstueck(Block + i, n - i);
    i += S.Tagstueck(Block + i, n - i);
    if (i == n) return false;
    std::size_t l;
    if (Offen == ART::Keins && Im != TEIL::Keiner && S.Ruht() &&
        (l = TrackpunktSchnell(Block + i, n - i)) > 0) {
        i += l;
        return true;
    }
    const int r = S.TagZug(Block + i, n - i, l);
    if (r == 0) return false;
    i += l;
    if (r & XMLSCANNER::TextFertig) TextAblegen();
    TagPruefen(static_cast<unsigned char>(Block[i - 1]));
    return true;
}

// Ein Zeiger durch einen Block für die schnellen Wege: jeder Schritt prüft
// das Ende und rückt bei Erfolg vor.
struct ZEIGER {
    const char* q;
    const char* Ende;

    bool Folgt(std::string_view t) {
        if (std::size_t(Ende - q) < t.size() || std::memcmp(q, t.data(), t.size()) != 0)
            return false;
        q += t.size();
        return true;
    }
    // Text bis vor das nächste "<", danach muss Schluss folgen.
    bool Inhalt(std::string_view Schluss, std::string_view& Text) {
        const void* k = std::memchr(q, '<', std::size_t(Ende - q));
        if (k == nullptr) return false;
        Text = std::string_view(q, std::size_t(static_cast<const char*>(k) - q));
        q = static_cast<const char*>(k);
        return Folgt(Schluss);
    }
    // Ein Attributwert in " oder ', eine Zahl des schnellen Wegs.
    bool Zahlwert(double& Wert) {
        if (q == Ende || (*q != '"' && *q != '\'')) return false;
        const char Quote = *q;
        const void* k = std::memchr(q + 1, Quote, std::size_t(Ende - q - 1));
        if (k == nullptr) return false;
        std::string_view w(q + 1, std::size_t(static_cast<const char*>(k) - q - 1));
        if (!DezimalzahlSchnellLesen(w, '.', Wert)) return false;
        q += w.size() + 2;
        return true;
    }
};

// Der Rest des Start-Tags eines Punkts: genau lat und lon (in beliebiger
// Folge, durch ein Blank getrennt) und ">". Wert: Breite, Länge.
bool PositionSchnell(ZEIGER& z, double (&Wert)[2]) {
    bool Hat[2] = {false, false};
    for (int k = 0; k < 2; ++k) {
        if (k == 1 && !z.Folgt(" ")) return false;
        const int Nr = z.Folgt("lat=") ? 0 : z.Folgt("lon=") ? 1 : -1;
        if (Nr < 0 || Hat[Nr] || !z.Zahlwert(Wert[Nr])) return false;
        Hat[Nr] = true;
    }
    return z.Folgt(">");
}

// Was zwischen Start- und End-Tag eines Punkts steht: höchstens je ein <ele>
// und <time>, Elemente ohne Attribute (Messwerte darunter) und Leerraum.
struct PUNKTINHALT {
    bool MitHoehe = false, MitZeit = false;
    double Hoehe = 0;
    std::string_view Zeit;
    MESSWERTE Werte;
};

// Ein Start- oder End-Tag ohne Attribute im Punkt, nach dem Start-Tag eines
// Messwerts auch dessen Text, wie der Scanner sie nähme. false für alles,
// was er anders nimmt: Attribute, leere Elemente, Kommentare, CDATA, Zeichen
// außerhalb seines Tagzugs, und <ele>, <time>, <gpx>.
bool ElementSchnell(ZEIGER& z, MESSWERTE& M) {
    if (*z.q != '<') return false;
    const char* p = z.q + 1;
    const bool EndTag = p < z.Ende && *p == '/';
    if (EndTag) ++p;
    const char* Name = p;
    while (p < z.Ende && XmlGewoehnlich.Wert[static_cast<unsigned char>(*p)] && *p != '/' &&
           *p != '!' && *p != '?')
        ++p;
    if (p == z.Ende || *p != '>' || p == Name) return false;
    const std::string_view Tag(z.q, std::size_t(p + 1 - z.q));
    z.q = p + 1;
    if (EndTag) return true;
    if (Tag == "<ele>" || Tag == "<time>" || Tag == "<gpx>") return false;
    const KANAL k = KanalDesTags(Tag);
    if (k == KANAL::Keiner) return true;
    const void* Kleiner = std::memchr(z.q, '<', std::size_t(z.Ende - z.q));
    if (Kleiner == nullptr) return false;
    const std::string_view Text(z.q, std::size_t(static_cast<const char*>(Kleiner) - z.q));
    z.q += Text.size();
    // Ein Kommentar oder CDATA setzt den Text fort: das kann der Scanner.
    if (z.Ende - z.q < 2 || z.q[1] == '!') return false;
    MesswertLesen(M, k, Text);
    return true;
}
bool InhaltSchnell(ZEIGER& z, std::string_view EndTag, PUNKTINHALT& I) {
    std::string_view Text;
    for (;;) {
        z.q = LeerraumUeberspringen(z.q, z.Ende);
        if (z.Folgt(EndTag)) return true;
        if (!I.MitHoehe && z.Folgt("<ele>")) {
            if (!z.Inhalt("</ele>", Text) ||
                !DezimalzahlSchnellLesen(XmlBeschneiden(Text), '.', I.Hoehe))
                return false;
            I.MitHoehe = true;
        } else if (!I.MitZeit && z.Folgt("<time>")) {
            if (!z.Inhalt("</time>", I.Zeit)) return false;
            I.MitZeit = true;
        } else if (z.q == z.Ende || !ElementSchnell(z, I.Werte)) {
            return false;
        }
    }
}

// Ein ganzer Trackpunkt der üblichen Form in einem Zug: <trkpt lat=".." lon="..">
// (auch lon zuerst, auch in '), darin höchstens je ein <ele> und <time>,
// Elemente ohne Attribute wie <extensions> samt Messwerten und sonst nur
// Leerraum, bis </trkpt>, alles in diesem Block; in einer Route
// ebenso <rtept>. Gibt die Länge zurück, oder 0 ohne jede Wirkung für alles
// andere (Zahlen außerhalb des schnellen Wegs, weitere Attribute oder
// Elemente, Kommentare, CDATA, ...): dann liest der Scanner Byte für Byte,
// mit demselben Ergebnis.
std::size_t GPXLESER::TrackpunktSchnell(const char* p, std::size_t n) {
    const bool Route = Im == TEIL::Route;
    // Unter 1000 Zeichen greift keine der Längengrenzen des Scanners.
    ZEIGER z{p, p + std::min(n, std::size_t(900))};
    double Wert[2];
    PUNKTINHALT I;
    if (!z.Folgt(Route ? "<rtept " : "<trkpt ") || !PositionSchnell(z, Wert) ||
        !InhaltSchnell(z, Route ? "</rtept>" : "</trkpt>", I))
        return 0;
    KOORDINATEN& k = PunktAnlegen(Route);
    k.Breitengrad = Wert[0];
    k.Laengengrad = Wert[1];
    if (I.MitHoehe) k.Hoehe = I.Hoehe;
    if (I.MitZeit) {
        XmlZeitLesen(I.Zeit, k.Datum, k.Uhrzeit);
        // Nur hinter einer ganzen Sekunde, die die strenge Form gab.
        if (I.Zeit.size() > 20 && k.Uhrzeit.Gepackt())
            I.Werte.Millisekunden = XmlMillisekunden(I.Zeit);
    }
    MesswerteAblegen(Route, I.Werte);
    PunktAbschliessen();
    S.ElementGelesen();
    return std::size_t(z.q - p);
}

void GPXLESER::TagPruefen(unsigned char c) {
    const std::string_view t = S.Tag();
    if (!Wurzel && (t == "<gpx " || t == "<gpx>")) Wurzel = true;
    if (c == ' ') {
        if (StartTagPruefen(t)) S.TagLeeren();
        return;
    }
    if (Offen == ART::Wegpunkt) {
        WegpunkttagPruefen(t);
    } else if (Offen == ART::Trackpunkt || Offen == ART::Routenpunkt) {
        PunkttagPruefen(t);
    } else if (Offen == ART::Uebergangen) {
        if (t == "</wpt>" || t == "</trkpt>" || t == "</rtept>") Offen = ART::Keins;
    } else if (Sammler != nullptr) {
        TracktagPruefen(t);
    }
    if (Ziel != ZIEL::Keins && !S.Sammelt()) S.SammlungStarten();
    S.TagLeeren();
}

// "<Name " eines Elements, dessen Attribute zählen; true, wenn t eins war.
bool GPXLESER::StartTagPruefen(std::string_view t) {
    if (t == "<wpt ")
        Start = ART::Wegpunkt;
    else if (Im == TEIL::Track && t == "<trkpt ")
        Start = ART::Trackpunkt;
    else if (Im == TEIL::Route && t == "<rtept ")
        Start = ART::Routenpunkt;
    else if (Sammler != nullptr && t == "<trk ")
        TrackStarten(TEIL::Track);
    else if (Sammler != nullptr && t == "<rte ")
        TrackStarten(TEIL::Route);
    else
        return false;
    if (Start != ART::Keins) A.Starten();
    return true;
}

// Im offenen Wegpunkt.
void GPXLESER::WegpunkttagPruefen(std::string_view t) {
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
}

// Im offenen Track- oder Routenpunkt. Die Messwerte nach dem Namen ohne
// Präfix, wo immer sie im Punkt stehen.
void GPXLESER::PunkttagPruefen(std::string_view t) {
    if (t == "<ele>") {
        Ziel = ZIEL::Hoehe;
    } else if (t == "<time>") {
        Ziel = ZIEL::Zeit;
    } else if ((Offen == ART::Trackpunkt && t == "</trkpt>") ||
               (Offen == ART::Routenpunkt && t == "</rtept>")) {
        OffenenPunktAbschliessen();
    } else if ((Messkanal = KanalDesTags(t)) != KANAL::Keiner) {
        Ziel = ZIEL::Messwert;
    }
}

// Außerhalb der Punkte: Beginn und Ende von Tracks und Routen, ihr Name.
void GPXLESER::TracktagPruefen(std::string_view t) {
    if (t == "<trk>") {
        TrackStarten(TEIL::Track);
    } else if (t == "<rte>") {
        TrackStarten(TEIL::Route);
    } else if (t == "</trk>" || t == "</rte>") {
        Im = TEIL::Keiner;
        Kopf = false;
    } else if (Kopf && t == "<name>") {
        Ziel = ZIEL::Trackname;
    } else if (t == "<trkseg>" && Im == TEIL::Track && !NeuerTrack) {
        // Hat der Track schon Punkte, beginnt der nächste ein Segment.
        Sammler->SegmentBeginnen();
    }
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
    } else if (r == ATTRIBUTLESER::LeerEnde) {
        KOORDINATEN& p = PunktAnlegen(Art == ART::Routenpunkt);
        p.Breitengrad = Breite;
        p.Laengengrad = Laenge;
        PunktAbschliessen();
    } else {
        Offen = Art;
        Offener = KOORDINATEN{};
        Werte = MESSWERTE{};
        Offener.Breitengrad = Breite;
        Offener.Laengengrad = Laenge;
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
        PunkttextAblegen(z, t);
    } else if (z == ZIEL::Trackname && Kopf) {
        Name = XmlTextLesen(K, t);
    }
}

void GPXLESER::PunkttextAblegen(ZIEL z, std::string_view t) {
    switch (z) {
    case ZIEL::Hoehe:
        Offener.Hoehe = XmlZahl(t);
        break;
    case ZIEL::Zeit:
        XmlZeitLesen(t, Offener.Datum, Offener.Uhrzeit);
        Werte.Millisekunden = Offener.Uhrzeit.Gepackt() ? XmlMillisekunden(t) : KanalUnbekannt;
        break;
    case ZIEL::Messwert:
        MesswertLesen(Werte, Messkanal, t);
        break;
    default:
        break;
    }
}

void GPXLESER::TrackStarten(TEIL Art) {
    Im = Art;
    Kopf = true;
    Name.clear();
    NeuerTrack = true;
}

// Der nächste Punkt, frisch: im Track beim Sammler, in einer Route beiseite.
// Erst der erste Punkt macht den Track oder die Route und trägt den Namen.
KOORDINATEN& GPXLESER::PunktAnlegen(bool Route) {
    const bool Neu = NeuerTrack;
    NeuerTrack = false;
    if (!Route) {
        if (Neu) Sammler->TrackBeginnen(std::move(Name));
        return Sammler->PunktAnhaengen();
    }
    // Auch ohne neuen Routenbeginn, wenn ein Punkt des Tracks ihn verbraucht hat.
    if (Neu || Routen.empty()) Routen.push_back({std::move(Name), 0});
    ++Routen.back().Punkte;
    return Routenpunkte.emplace_back();
}

// Ein bekannter Wert des zuletzt angelegten Punkts: im Track beim Sammler,
// in einer Route beiseite.
template <class T>
void GPXLESER::KanalAblegen(bool Route, std::vector<T> KANAELE::*Spalte, T Wert) {
    if (!KanalBekannt(Wert)) return;
    if (Route)
        Routenpunkte.Kanalwert(Routenpunkte.Kanaele.*Spalte, Routenpunkte.size() - 1) = Wert;
    else
        Sammler->KanalSetzen(Spalte, Wert);
}

void GPXLESER::MesswerteAblegen(bool Route, const MESSWERTE& M) {
    KanalAblegen(Route, &KANAELE::Puls, M.Puls);
    KanalAblegen(Route, &KANAELE::Kadenz, M.Kadenz);
    KanalAblegen(Route, &KANAELE::Leistung, M.Leistung);
    KanalAblegen(Route, &KANAELE::Temperatur, M.Temperatur);
    KanalAblegen(Route, &KANAELE::Geschwindigkeit, M.Geschwindigkeit);
    KanalAblegen(Route, &KANAELE::Millisekunden, M.Millisekunden);
}

void GPXLESER::PunktAbschliessen() {
    Offen = ART::Keins;
    Kopf = false;
    Name.clear();
}

// Am Ende: jede Route mit Punkten als Track hinter allen Tracks.
void GPXLESER::RoutenAnhaengen() {
    const KANAELE& Spalten = Routenpunkte.Kanaele;
    const bool MitWerten = !Spalten.Leer();
    // Der Wert von Punkt j einer Spalte, unbekannt ohne Spalte.
    auto Wert = [](const auto& Spalte, std::size_t j) {
        using W = typename std::remove_reference_t<decltype(Spalte)>::value_type;
        return Spalte.empty() ? KanalMarke<W>() : Spalte[j];
    };
    std::size_t j = 0;
    for (ROUTE& R : Routen) {
        Sammler->TrackBeginnen(std::move(R.Name));
        for (std::int32_t i = 0; i < R.Punkte; ++i, ++j) {
            Sammler->PunktAnhaengen() = Routenpunkte[j];
            if (!MitWerten) continue;
            MesswerteAblegen(false,
                             {Wert(Spalten.Puls, j), Wert(Spalten.Kadenz, j),
                              Wert(Spalten.Leistung, j), Wert(Spalten.Temperatur, j),
                              Wert(Spalten.Geschwindigkeit, j), Wert(Spalten.Millisekunden, j)});
        }
    }
    Routenpunkte = {};
    Routen = {};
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

// Die Spalten der Liste für den Schreiber, nullptr für jede, die fehlt.
struct SPALTEN {
    explicit SPALTEN(const KANAELE& K)
        : Puls(Daten(K.Puls)), Kadenz(Daten(K.Kadenz)), Leistung(Daten(K.Leistung)),
          Millisekunden(Daten(K.Millisekunden)), Temperatur(Daten(K.Temperatur)),
          Geschwindigkeit(Daten(K.Geschwindigkeit)) {}
    template <class T> static const T* Daten(const std::vector<T>& v) {
        return v.empty() ? nullptr : v.data();
    }
    // Erweiterungen, die die Wurzel erklären muss.
    bool Tpx() const { return Puls || Kadenz || Temperatur || Geschwindigkeit; }
    bool Messwerte() const { return Tpx() || Leistung; }
    const std::uint16_t *Puls, *Kadenz, *Leistung, *Millisekunden;
    const float* Temperatur;
    const double* Geschwindigkeit;
};

void Kopf(std::string& B, std::string_view Zeit, bool NurWegpunkte, bool Tpx = false,
          bool Leistung = false) {
    Zeile(B, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>");
    Zeile(B, "<gpx");
    Zeile(B, "  version=\"1.1\"");
    B.append("  creator=\"Pistrano - ");
    B.append(Programm::Homepage);
    Zeile(B, "\"");
    Zeile(B, "  xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"  "
             "xmlns:topografix=\"http://www.topografix.com/GPX/Private/TopoGrafix/0/1\"");
    Zeile(B, "  xmlns=\"http://www.topografix.com/GPX/1/1\"");
    if (Tpx) Zeile(B, "  xmlns:gpxtpx=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v2\"");
    if (Leistung) Zeile(B, "  xmlns:gpxpx=\"http://www.garmin.com/xmlschemas/PowerExtension/v1\"");
    B.append("  xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 "
             "http://www.topografix.com/GPX/1/1/gpx.xsd");
    if (Tpx)
        B.append(" http://www.garmin.com/xmlschemas/TrackPointExtension/v2 "
                 "http://www.garmin.com/xmlschemas/TrackPointExtensionv2.xsd");
    if (Leistung)
        B.append(" http://www.garmin.com/xmlschemas/PowerExtension/v1 "
                 "http://www.garmin.com/xmlschemas/PowerExtensionv1.xsd");
    Zeile(B, "\">");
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

// Ein Messwert als kürzester Text, der ihn genau wiedergibt, ohne Exponent;
// z zeigt auf Platz für wenigstens 330 Zeichen (double ohne Exponent).
template <class T> char* MesswertSchreiben(char* z, T Wert) {
    if constexpr (std::is_floating_point_v<T>)
        return std::to_chars(z, z + 330, Wert, std::chars_format::fixed).ptr;
    else
        return std::to_chars(z, z + 330, Wert).ptr;
}

// Die Messwerte von Punkt i als <extensions>, falls er welche hat: Temperatur,
// Puls, Kadenz und Geschwindigkeit in der Folge des Schemas
// TrackPointExtension v2, die Leistung als PowerExtension. Höchstens etwa
// 720 Zeichen (die Geschwindigkeit bis 330).
char* ErweiterungenSchreiben(char* z, const SPALTEN& S, std::size_t i) {
    const std::uint16_t Puls = S.Puls ? S.Puls[i] : KanalUnbekannt;
    const std::uint16_t Kadenz = S.Kadenz ? S.Kadenz[i] : KanalUnbekannt;
    const std::uint16_t Leistung = S.Leistung ? S.Leistung[i] : KanalUnbekannt;
    const float Temperatur = S.Temperatur ? S.Temperatur[i] : MesswertUnbekannt;
    const double Tempo = S.Geschwindigkeit ? S.Geschwindigkeit[i] : GeschwindigkeitUnbekannt;
    const bool Tpx = KanalBekannt(Puls) || KanalBekannt(Kadenz) || KanalBekannt(Temperatur) ||
                     KanalBekannt(Tempo);
    if (!Tpx && !KanalBekannt(Leistung)) return z;
    auto Text = [&](std::string_view t) {
        std::memcpy(z, t.data(), t.size());
        z += t.size();
    };
    auto Element = [&](std::string_view Auf, auto Wert, std::string_view Zu) {
        if (!KanalBekannt(Wert)) return;
        Text(Auf);
        z = MesswertSchreiben(z, Wert);
        Text(Zu);
    };
    Text("       <extensions>\r\n");
    if (Tpx) {
        Text("        <gpxtpx:TrackPointExtension>");
        Element("<gpxtpx:atemp>", Temperatur, "</gpxtpx:atemp>");
        Element("<gpxtpx:hr>", Puls, "</gpxtpx:hr>");
        Element("<gpxtpx:cad>", Kadenz, "</gpxtpx:cad>");
        Element("<gpxtpx:speed>", Tempo, "</gpxtpx:speed>");
        Text("</gpxtpx:TrackPointExtension>\r\n");
    }
    Element("        <gpxpx:PowerExtension><gpxpx:PowerInWatts>", Leistung,
            "</gpxpx:PowerInWatts></gpxpx:PowerExtension>\r\n");
    Text("       </extensions>\r\n");
    return z;
}

// Ein Trackpunkt: Zahlen und Zeit über die schnellen Wege direkt in einen
// Puffer und der ganze Punkt mit einem append; wo ein schneller Weg nicht
// greift, geht das Bisherige voraus und der allgemeine Weg hängt an B an.
// Die Spalten S gelten für Punkt i der Liste.
void TrackpunktSchreiben(std::string& B, const KOORDINATEN& p, bool MitHoehe, bool MitDatum,
                         bool MitUhrzeit, const SPALTEN& S, std::size_t i) {
    // Punkt bis 320 Zeichen, Erweiterungen bis gut 720.
    char Puffer[1536];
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
    // Ohne Datum oder Uhrzeit in der Liste gilt der Punkt als ohne.
    static const DATUM OhneDatum;
    static const UHRZEIT OhneUhrzeit;
    const DATUM& Datum = MitDatum ? p.Datum : OhneDatum;
    const UHRZEIT& Uhrzeit = MitUhrzeit ? p.Uhrzeit : OhneUhrzeit;
    if (XmlPunktzeitBekannt(Datum, Uhrzeit)) {
        Text("       <time>");
        const std::uint16_t ms = S.Millisekunden ? S.Millisekunden[i] : KanalUnbekannt;
        if (XmlPunktzeitSchnell(z, Datum, Uhrzeit)) {
            z += 20;
        } else {
            Umweg();
            XmlPunktzeitAnhaengen(B, Datum, Uhrzeit, {}, {});
        }
        // Die Millisekunden vor das "Z": ".250Z".
        if (KanalBekannt(ms) && ms < 1000) {
            if (z > Puffer)
                --z;
            else
                B.pop_back();
            const char Bruch[5] = {'.', char('0' + ms / 100), char('0' + ms / 10 % 10),
                                   char('0' + ms % 10), 'Z'};
            Text({Bruch, 5});
        }
        Text("</time>\r\n");
    }
    Text("       <type>Trackpoint</type>\r\n");
    if (S.Messwerte()) z = ErweiterungenSchreiben(z, S, i);
    Text("    </trkpt>\r\n");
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
                                           const std::string& Dateiname, VORHANDEN& Vorhanden,
                                           std::int32_t& TrackpunktPlaetze,
                                           std::int32_t WegpunktPlaetze) const {
    Vorhanden = {1, 1, 1};
    AnzahlTracks = 0;
    AnzahlWegpunkte = 0;
    BLOCKLESER Datei(Dateiname);
    if (!Datei.Offen()) return Ergebnis::NichtLesbar;
    Vorhanden = {};
    // Vorhanden gilt nur, wenn das Lesen gelingt.
    VORHANDEN Gelesen;
    TRACKSAMMLER Sammler(Trackpunkte, AnzahlTracks, TrackpunktPlaetze, Gelesen);
    // Unberührte Reserve kostet nichts; ein Trackpunkt braucht mindestens
    // etwa 30 Bytes in der Datei.
    PunktlisteVorreservieren(Trackpunkte, Datei.Groesse(), 30);
    GPXLESER L(*this, &Sammler, Wegpunkte, WegpunktPlaetze, true);
    if (L.Lesen(Datei) != Ergebnis::Erfolg) return Ergebnis::KeineDaten;
    if (Sammler.Punkte() == 0 && L.Wegpunkt == 0) return Ergebnis::KeineDaten;
    Sammler.Abschliessen();
    Vorhanden = Gelesen;
    AnzahlWegpunkte = std::int32_t(L.Wegpunkt);
    return Ergebnis::Erfolg;
}

Ergebnis TRACKKONVERTIERUNG::GpxWegpunkteLesen(WEGPUNKTLISTE& Wegpunkte,
                                               std::int32_t& AnzahlWegpunkte,
                                               std::int32_t WegpunktPlaetze,
                                               const std::string& Dateiname) const {
    AnzahlWegpunkte = 0;
    BLOCKLESER Datei(Dateiname);
    if (!Datei.Offen()) return Ergebnis::KeineDaten;
    GPXLESER L(*this, nullptr, Wegpunkte, WegpunktPlaetze, false);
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
    const SPALTEN Spalten(Trackpunkte.Kanaele);
    Kopf(B, Jetztzeit(Heute, Jetzt), false, Spalten.Tpx(), Spalten.Leistung != nullptr);
    const bool MitHoehe = Vorhanden.HoeheVorhanden == 1;
    const bool MitDatum = Vorhanden.DatumVorhanden == 1;
    const bool MitUhrzeit = Vorhanden.UhrzeitVorhanden == 1;
    std::size_t nW =
        AnzahlWegpunkte > 0 ? std::min(std::size_t(AnzahlWegpunkte), Wegpunkte.size()) : 0;
    for (std::size_t i = 0; i < nW; ++i) {
        Wegpunkt(B, Wegpunkte[i]);
        if (B.size() > Blockgroesse) {
            Datei.BlockAbgeben(B);
        }
    }
    const std::vector<TRACKABSCHNITT> Tracks = TrackabschnitteErmitteln(Trackpunkte, AnzahlTracks);
    const std::string Stamm = OhneEndung(DateinameOhneOrdner(Zieldatei));
    for (std::size_t k = 0; k < Tracks.size(); ++k) {
        const TRACKABSCHNITT& T = Tracks[k];
        Zeile(B, "<trk>");
        B.append("  <name>");
        const std::string& Name = Trackpunkte.Trackname(k);
        if (!Name.empty())
            XmlTextLatin1Anhaengen(B, Name);
        else
            XmlTextLatin1Anhaengen(B,
                                   "Track_" + (Tracks.size() == 1 ? Stamm : std::to_string(k + 1)));
        Zeile(B, "</name>");
        // Je Segment ein <trkseg>.
        SegmenteDurchlaufen(Trackpunkte, k, T, [&](const TRACKABSCHNITT& S) {
            Zeile(B, "  <trkseg>");
            for (std::size_t i = S.Anfang; i < S.Anfang + S.Anzahl; ++i) {
                TrackpunktSchreiben(B, Trackpunkte[i], MitHoehe, MitDatum, MitUhrzeit, Spalten, i);
                if (B.size() > Blockgroesse) {
                    Datei.BlockAbgeben(B);
                }
            }
            Zeile(B, "  </trkseg>");
        });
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
            Datei.BlockAbgeben(B);
        }
    }
    Fuss(B, true);
    Datei.Schreiben(B);
    return Datei.Schliessen() ? Ergebnis::Erfolg : Ergebnis::NichtLesbar;
}
