// Google Earth KML (*.kml) und KMZ (*.kmz, ein Zip-Archiv mit dem Dokument).
//
// Lesen: Die Datei (in Blöcken) bzw. der erste .kml-Eintrag des Archivs (in
// beliebigem Ordner, beim Lesen blockweise entpackt) wird von einem Byte-Scanner mit
// Tagpuffer (siehe XmlText.h) in einem Durchgang gelesen. Ein Placemark mit
// Point ist ein Wegpunkt (Name, Beschreibung mit ihren Zeilenwechseln, Zeit
// aus timePosition oder when), jede coordinates-Liste eines LineString ein
// Track (der Name des Placemarks steht nur an seinem ersten Track), ebenso
// jeder gx:Track (KML 2.2) bzw. Track (KML 2.3). Ein gx:MultiTrack ist eine
// Fahrt in Abschnitten, eine MultiGeometry ein Objekt aus Teilen: beide sind
// ein Track, jeder Teil darin (gx:Track, LineString) ein Segment. Ein Tupel
// lautet "Länge,Breite[,Höhe]"; Tupel trennt Leerraum, und ein Tag schließt
// das letzte ab. Ein Kommentar in einer Liste fällt heraus, ohne etwas zu
// trennen ("4,<!-- x -->5,6" ist 4,5,6); der Inhalt eines CDATA-Abschnitts
// ist Text der Liste wie jeder andere. KML 2.0 (Wurzel Document) und 2.2 (Wurzel
// kml) werden gleich gelesen. Trackpunkte einer coordinates-Liste haben
// keine Zeit; ein Tupel mit zwei Werten keine Höhe. Ein Track ohne Punkte
// fällt ganz weg.
//
// In einem gx:Track gehört das k-te <when> zum k-ten <gx:coord>, in welcher
// Reihenfolge sie auch stehen (erst alle when, oder Paar um Paar mit der
// Koordinate zuerst). Ein leeres <gx:coord/> (Pause einer Aufzeichnung)
// ergibt keinen Punkt und nimmt sein when mit; Koordinaten ohne when haben
// keine Zeit, when ohne Koordinate fallen weg. Bruchteile der Sekunde im when
// sind die Millisekunden des Punkts (".000" ist die ganze Sekunde). Ebenso
// gehört der k-te Wert einer Wertreihe (ExtendedData/SchemaData/
// gx:SimpleArrayData) zur k-ten Koordinate: heartrate, cadence, power,
// temperature, speed und die Namen in KanalAusName; andere Reihen und
// leere oder fremde Werte bleiben unbekannt.
//
// Schreiben: ein KML-2.0-Dokument mit Wurzel Document, fester Einrückung und
// CR LF, in UTF-8; Texte werden maskiert. Ein Punkt ohne Höhe bekommt ein
// Tupel mit zwei Werten, ein Wegpunkt ohne Zeit kein TimeInstant. Ein Track
// ist eine Linie ohne Zeiten; Segmente, Kanäle und Millisekunden schreibt
// TrackformErmitteln in gx:Track bzw. MultiGeometry, das Dokument wird dann
// KML 2.2 mit dem Schema der Wertreihen. KMZ packt es als einziges Eintrag
// "<Name>.kml" (Deflate Stufe 1) ins Archiv.
#include "core/Dateien.h"
#include "core/Fehler.h"
#include "core/Programm.h"
#include "core/Segmente.h"
#include "core/Trackkonvertierung.h"
#include "core/Tracksammler.h"
#include "core/Zahlen.h"
#include "core/Zip.h"
#include "formats/xml/XmlText.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <utility>

namespace {

// Zeichen, die eine Koordinate in ihren Text aufnimmt (siehe TupelByte), als
// Tabelle, weil es je Byte der Koordinatenlisten gefragt wird.
struct ZAHLZEICHEN {
    bool Wert[256];
    constexpr ZAHLZEICHEN() : Wert() {
        for (int c = 0; c < 256; ++c)
            Wert[c] =
                (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
    }
};
constexpr ZAHLZEICHEN ZahlzeichenTabelle{};
bool Zahlzeichen(unsigned char c) {
    return ZahlzeichenTabelle.Wert[c];
}

bool Leer(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

constexpr std::size_t Blockgroesse = std::size_t(1) << 20;

// Das Start-Tag eines Elements im Tagpuffer: "<Name>" oder "<Name ...>" ist
// offen, "<Name/>" oder "<Name .../>" leer; "<Name " allein (die Attribute
// folgen noch) ist noch keins.
enum class STARTTAG { Nein, Offen, Leer };
STARTTAG StartTag(std::string_view t, std::string_view Name) {
    if (t.size() < Name.size() + 2 || t[0] != '<' || t.substr(1, Name.size()) != Name)
        return STARTTAG::Nein;
    const std::string_view Rest = t.substr(1 + Name.size());
    if (Rest == ">") return STARTTAG::Offen;
    if (Rest == "/>") return STARTTAG::Leer;
    if (Rest[0] != ' ' || Rest.back() != '>') return STARTTAG::Nein;
    return Rest.ends_with("/>") ? STARTTAG::Leer : STARTTAG::Offen;
}

// Namen: Steuerzeichen (auch Zeilenwechsel) fallen weg. Beschreibungen
// (Zeilen = true) behalten Zeilenwechsel und Tabulatoren; CR LF und ein
// einzelnes CR werden LF, wie jeder XML-Leser sie liefert.
std::string Gefiltert(const TRACKKONVERTIERUNG& K, std::string_view Roh, bool Zeilen = false) {
    std::string s;
    s.reserve(Roh.size());
    for (std::size_t i = 0; i < Roh.size(); ++i) {
        const char c = Roh[i];
        const unsigned char u = static_cast<unsigned char>(c);
        if ((u >= 32 && u != 127) || (Zeilen && (c == '\n' || c == '\t')))
            s += c;
        else if (Zeilen && c == '\r' && (i + 1 == Roh.size() || Roh[i + 1] != '\n'))
            s += '\n';
    }
    return XmlTextLesen(K, s);
}

class KMLLESER {
public:
    KMLLESER(const TRACKKONVERTIERUNG& K, TRACKSAMMLER* Sammler, TRACKPUNKTLISTE* Liste,
             WEGPUNKTLISTE& Wege, std::int32_t WegPlaetze, bool Ueberlaufregel)
        : K(K), Sammler(Sammler), Liste(Liste), Wege(Wege), WegPlaetze(WegPlaetze),
          Ueberlaufregel(Ueberlaufregel) {}

    // Datei oder entpackter Archiveintrag, blockweise.
    Ergebnis Lesen(BLOCKLESER& Datei);
    // Punkte eines gx:Track, dessen Ende fehlte.
    void ZeitspurAbschliessen();

    std::size_t Wegpunkt = 0;
    std::uint64_t Bytes = 0;

private:
    enum class GEOMETRIE { Keine, Punkt, Linie, Zeitspur };
    enum class ZIEL { Keins, Name, Beschreibung, Zeit, Wann, Koordinate, Kanalwert };

    bool BlockLesen(const char* Block, std::size_t n);
    bool ScannerZug(const char* Block, std::size_t& i, std::size_t n);
    void KoordinatenZug(const char* Block, std::size_t& i, std::size_t n);
    bool Byte(unsigned char c);
    bool ScannerByte(unsigned char c);
    bool EinschubByte(unsigned char c);
    void TagPruefen();
    void ZeitspurBeginnen();
    void KoordinatenBeginnen();
    void TextAblegen();
    void TupelByte(unsigned char c);
    void TupelFertig();
    void TupelAblegen(double Laenge, double Breite, double Hoehe);
    std::size_t TupelSchnell(const char* p, std::size_t n);
    void PlacemarkStarten();
    void PlacemarkEnde();
    struct SPURZEIT;
    void PunktAblegen(double Laenge, double Breite, double Hoehe, const SPURZEIT* Zeit);
    bool Sammelgeometrie(std::string_view t);
    void TeilBeginnen();
    bool Zeitspurelement(std::string_view t);
    bool Kanalelement(std::string_view t);
    void ZeitspurKoordinate(std::string_view Text);
    void ZeitspurZeit(std::string_view Text);
    void ZeitspurPaaren();
    void SpurpunktAblegen(std::size_t k);
    void KanalwertAblegen(std::string_view Text);
    void KanalwertSetzen(int Kanal, std::size_t k, double Wert);

    const TRACKKONVERTIERUNG& K;
    TRACKSAMMLER* Sammler;  // nullptr: nur Wegpunkte lesen
    TRACKPUNKTLISTE* Liste; // die Liste des Sammlers (Kanalwerte abgelegter Punkte)
    WEGPUNKTLISTE& Wege;
    std::int32_t WegPlaetze;
    bool Ueberlaufregel;
    bool Wurzel = false; // <kml> oder <Document> gesehen

    XMLSCANNER S;
    ZIEL Ziel = ZIEL::Keins;
    GEOMETRIE G = GEOMETRIE::Keine;
    bool InPlacemark = false;
    bool InKoordinaten = false;
    bool Verwerfen = false; // Koordinaten, die nichts ergeben
    std::string PmName, PmBeschreibung, PmDatum, PmUhrzeit;
    bool PmPunkt = false;
    double PmLaenge = 0, PmBreite = 0, PmHoehe = HoeheUnbekannt;
    int PmTracks = 0;
    // Texte der drei Werte eines Tupels, ohne Heap: längere Werte sind keine
    // Zahlen, die ein Programm schreibt, und werden als ungültig gemeldet.
    struct TEIL {
        char z[48];
        std::size_t n = 0;
        bool empty() const { return n == 0; }
        void clear() { n = 0; }
        void Anhaengen(char c) {
            if (n < sizeof z) z[n] = c;
            ++n;
        }
        void Anhaengen(const char* p, std::size_t l) {
            if (n < sizeof z) std::memcpy(z + n, p, std::min(l, sizeof z - n));
            n += l;
        }
        double Zahl() const {
            // Der Text hat keinen Leerraum: der schnelle Weg von XmlZahl direkt.
            double w;
            if (n <= sizeof z && DezimalzahlSchnellLesen(std::string_view(z, n), '.', w)) return w;
            std::string_view t(z, n < sizeof z ? n : sizeof z);
            return XmlZahl(n <= sizeof z ? t : std::string(t) + "...");
        }
    };
    TEIL Teil[3];
    int Nr = 0;
    // "<" in einer Koordinatenliste: ein Kommentar oder CDATA setzt sie fort,
    // alles andere beendet sie. Vorspann hält die Zeichen ab "<", bis das
    // entschieden ist; Vor1/Vor2 die letzten zwei Zeichen im Einschub.
    enum class EINSCHUB { Keiner, Kleiner, Kommentar, Cdata };
    EINSCHUB Einschub = EINSCHUB::Keiner;
    char Vorspann[9] = {};
    std::size_t VorspannLaenge = 0;
    char Vor1 = 0, Vor2 = 0;
    // Koordinaten und Zeiten eines gx:Track, die noch kein Paar sind; die
    // ersten Gepaart davon sind schon abgelegt.
    struct SPURPUNKT {
        double Laenge, Breite, Hoehe;
        bool Leer;
    };
    std::vector<SPURPUNKT> SpurKoordinaten;
    struct SPURZEIT {
        DATUM Datum;
        UHRZEIT Uhrzeit;
        std::uint16_t Millisekunden;
    };
    std::vector<SPURZEIT> SpurZeiten;
    std::size_t Gepaart = 0;
    // Der nächste Punkt beginnt einen Track (neue Liste, neuer gx:Track)
    // bzw. ein Segment (weiterer Teil einer Sammelgeometrie).
    bool NeuerTrack = true;
    bool NeuesSegment = false;
    // gx:MultiTrack und MultiGeometry: Tiefe, und ob ihr erster Teil schon begann.
    int Sammeltiefe = 0;
    bool TeilBegonnen = false;
    // Kanalwerte eines gx:Track (ExtendedData/SchemaData/gx:SimpleArrayData):
    // der k-te Wert gehört zur k-ten Koordinate. Die Punkte der Spur liegen
    // ab SpurAnfang in der Liste; SpurLeere nennt die leeren Koordinaten
    // (Pausen) unter den SpurGelegt schon abgelegten. Werte zu Koordinaten,
    // die noch nicht abgelegt sind, warten bis zum Ende der Spur.
    std::size_t SpurAnfang = 0;
    std::size_t SpurGelegt = 0;
    std::vector<std::size_t> SpurLeere;
    int SpurKanal = -1; // -1: kein bekannter Kanal
    std::size_t SpurWertNr = 0;
    struct WARTENDERWERT {
        int Kanal;
        std::size_t k;
        double Wert;
    };
    std::vector<WARTENDERWERT> Wartende;
};

Ergebnis KMLLESER::Lesen(BLOCKLESER& Datei) {
    // Wünsche von 1 MiB liest BLOCKLESER ohne Zwischenkopie direkt ein.
    std::unique_ptr<char[]> Speicher(new char[Blockgroesse]);
    for (std::size_t n; (n = Datei.Lesen(Speicher.get(), Blockgroesse)) > 0;) {
        Bytes += n;
        if (!BlockLesen(Speicher.get(), n)) return Ergebnis::KeineDaten;
    }
    return Ergebnis::Erfolg;
}

// Was die Schnellwege nicht in einem Zug nehmen, geht Byte für Byte; das
// Ergebnis ist dasselbe. false wie Byte().
bool KMLLESER::BlockLesen(const char* Block, std::size_t n) {
    for (std::size_t i = 0; i < n;) {
        if (!InKoordinaten) {
            if (ScannerZug(Block, i, n)) continue;
        } else if (Einschub == EINSCHUB::Keiner) {
            KoordinatenZug(Block, i, n);
        }
        // Kommentar oder CDATA in einer Liste, ein "<", Besonderes im Tag.
        if (i == n) break;
        if (!Byte(static_cast<unsigned char>(Block[i++]))) return false;
    }
    return true;
}

// Außerhalb der Koordinatenlisten: Zwischenraum, Text und Tagzeichen in
// einem Zug; true, wenn danach ein ganzes Tag gelesen und geprüft ist.
inline bool KMLLESER::ScannerZug(const char* Block, std::size_t& i, std::size_t n) {
    i += S.Zwischenraum(Block + i, n - i);
    i += S.Textstueck(Block + i, n - i);
    i += S.Tagstueck(Block + i, n - i);
    std::size_t l;
    if (i == n) return false;
    int r = S.TagZug(Block + i, n - i, l);
    if (r == 0) return false;
    i += l;
    if (r & XMLSCANNER::TextFertig) TextAblegen();
    TagPruefen();
    return true;
}

// Die Koordinatenliste bis vor das nächste "<" (oder das Blockende).
inline void KMLLESER::KoordinatenZug(const char* Block, std::size_t& i, std::size_t n) {
    const void* k = std::memchr(Block + i, '<', n - i);
    const std::size_t Ende = k ? std::size_t(static_cast<const char*>(k) - Block) : n;
    if (Verwerfen) {
        i = Ende;
        return;
    }
    while (i < Ende) {
        if (Nr == 0 && Teil[0].empty()) {
            std::size_t l = TupelSchnell(Block + i, Ende - i);
            i += l;
            if (l > 0) continue;
        }
        // Zeichen einer Zahl in einem Zug, die Trenner einzeln.
        std::size_t j = i;
        while (j < Ende && Zahlzeichen(static_cast<unsigned char>(Block[j])))
            ++j;
        if (j > i) Teil[Nr].Anhaengen(Block + i, j - i);
        i = j;
        if (i == Ende) break;
        TupelByte(static_cast<unsigned char>(Block[i++]));
        // Leerraum vor einem leeren Wert bewirkt nichts (etwa die Einrückung
        // der nächsten Zeile): in einem Zug.
        while (i < Ende && Teil[Nr].empty() && Leer(Block[i]))
            ++i;
    }
}

// false: überlanger Tagpuffer außerhalb einer Geometrie.
inline bool KMLLESER::Byte(unsigned char c) {
    if (!InKoordinaten) return ScannerByte(c);
    if (Einschub != EINSCHUB::Keiner) return EinschubByte(c);
    if (c != '<') {
        if (!Verwerfen) TupelByte(c);
        return true;
    }
    Einschub = EINSCHUB::Kleiner;
    Vorspann[0] = '<';
    VorspannLaenge = 1;
    return true;
}

// Nach einem "<" in einer Koordinatenliste.
bool KMLLESER::EinschubByte(unsigned char c) {
    if (Einschub != EINSCHUB::Kleiner) {
        const char Ende = Einschub == EINSCHUB::Kommentar ? '-' : ']';
        if (c == '>' && Vor1 == Ende && Vor2 == Ende) {
            Einschub = EINSCHUB::Keiner;
            return true;
        }
        // Der Inhalt eines CDATA-Abschnitts ist Text der Liste; "]" nimmt ein
        // Tupel nicht auf, ebenso wenig wie anderes Fremde.
        if (Einschub == EINSCHUB::Cdata && !Verwerfen) TupelByte(c);
        Vor2 = Vor1;
        Vor1 = char(c);
        return true;
    }
    Vorspann[VorspannLaenge++] = char(c);
    const std::string_view v(Vorspann, VorspannLaenge);
    if (v == "<!--" || v == "<![CDATA[") {
        Einschub = v == "<!--" ? EINSCHUB::Kommentar : EINSCHUB::Cdata;
        Vor1 = Vor2 = 0;
        return true;
    }
    if (std::string_view("<!--").starts_with(v) || std::string_view("<![CDATA[").starts_with(v))
        return true;
    // Ein Tag: das letzte Tupel und die Liste sind zu Ende, der Scanner
    // bekommt die Zeichen ab "<".
    Einschub = EINSCHUB::Keiner;
    InKoordinaten = false;
    if (!Verwerfen && (Nr > 0 || !Teil[0].empty())) TupelFertig();
    for (std::size_t i = 0; i < VorspannLaenge; ++i)
        if (!ScannerByte(static_cast<unsigned char>(Vorspann[i]))) return false;
    return true;
}

inline bool KMLLESER::ScannerByte(unsigned char c) {
    int r = S.Byte(c);
    if (r == XMLSCANNER::Nichts) return true;
    // Vor der Wurzel spricht ein Überlauf für eine fremde Datei.
    if (r & XMLSCANNER::Ueberlauf) return !Ueberlaufregel || Wurzel || G != GEOMETRIE::Keine;
    if (r & XMLSCANNER::TextFertig) TextAblegen();
    if (c == '>' || c == ' ') TagPruefen();
    return true;
}

void KMLLESER::TagPruefen() {
    const std::string_view t = S.Tag();
    if (t.size() < 4) return;
    if (!Wurzel) Wurzel = t == "<kml>" || t == "<kml " || t == "<Document>" || t == "<Document ";
    bool Gefunden = true;
    if (t == "<Placemark>" || t == "<Placemark ") {
        PlacemarkStarten();
    } else if (t == "</Placemark>") {
        PlacemarkEnde();
    } else if (InPlacemark && G == GEOMETRIE::Keine && t == "<name>") {
        Ziel = ZIEL::Name;
    } else if (InPlacemark && G == GEOMETRIE::Keine && t == "<description>") {
        Ziel = ZIEL::Beschreibung;
    } else if (t == "<Point>" || t == "<Point ") {
        G = GEOMETRIE::Punkt;
    } else if (t == "<LineString>" || t == "<LineString ") {
        G = GEOMETRIE::Linie;
    } else if (t == "</Point>" || t == "</LineString>") {
        G = GEOMETRIE::Keine;
    } else if (t == "<gx:Track>" || t == "<gx:Track " || t == "<Track>" || t == "<Track ") {
        ZeitspurBeginnen();
    } else if (t == "</gx:Track>" || t == "</Track>") {
        ZeitspurAbschliessen();
        G = GEOMETRIE::Keine;
    } else if (t == "<coordinates>") {
        KoordinatenBeginnen();
    } else if ((InPlacemark && Sammelgeometrie(t)) ||
               (G == GEOMETRIE::Zeitspur && (Zeitspurelement(t) || Kanalelement(t)))) {
        // erledigt
    } else if (InPlacemark && (t == "<when>" || t == "<timePosition>")) {
        Ziel = ZIEL::Zeit;
    } else {
        Gefunden = false;
    }
    if (Ziel != ZIEL::Keins && !S.Sammelt()) S.SammlungStarten();
    if (Gefunden) S.TagLeeren();
}

void KMLLESER::ZeitspurBeginnen() {
    ZeitspurAbschliessen();
    G = GEOMETRIE::Zeitspur;
    TeilBeginnen();
}

// Ein gx:MultiTrack (eine Fahrt in Abschnitten) bzw. eine MultiGeometry
// (Teile eines Objekts) ist ein Track: jeder weitere Teil darin (gx:Track,
// LineString) beginnt ein Segment. true, wenn t ihr Start- oder End-Tag war.
bool KMLLESER::Sammelgeometrie(std::string_view t) {
    if (t == "<gx:MultiTrack>" || t == "<gx:MultiTrack " || t == "<MultiTrack>" ||
        t == "<MultiTrack " || t == "<MultiGeometry>" || t == "<MultiGeometry ") {
        if (Sammeltiefe++ == 0) TeilBegonnen = false;
        return true;
    }
    if (t == "</gx:MultiTrack>" || t == "</MultiTrack>" || t == "</MultiGeometry>") {
        if (Sammeltiefe > 0 && --Sammeltiefe == 0) TeilBegonnen = false;
        return true;
    }
    return false;
}

// Eine Linie oder Spur beginnt: ein Track, oder in einer Sammelgeometrie
// nach ihrem ersten Teil ein Segment.
void KMLLESER::TeilBeginnen() {
    if (Sammeltiefe > 0 && TeilBegonnen) {
        NeuesSegment = true;
    } else {
        NeuerTrack = true;
        NeuesSegment = false;
    }
    TeilBegonnen = Sammeltiefe > 0;
}

// Listen anderer Geometrien (Polygon, Linie beim reinen Wegpunktlesen) werden
// übergangen, ohne sie zu prüfen; jede Liste einer Linie ist ein Track.
void KMLLESER::KoordinatenBeginnen() {
    InKoordinaten = true;
    Verwerfen = !(G == GEOMETRIE::Punkt || (G == GEOMETRIE::Linie && Sammler != nullptr));
    if (G == GEOMETRIE::Linie) TeilBeginnen();
    Teil[0].clear();
    Teil[1].clear();
    Teil[2].clear();
    Nr = 0;
}

void KMLLESER::TextAblegen() {
    ZIEL z = Ziel;
    Ziel = ZIEL::Keins;
    const std::string& t = S.Text();
    switch (z) {
    case ZIEL::Name:
        PmName = Gefiltert(K, t);
        break;
    case ZIEL::Beschreibung:
        PmBeschreibung = Gefiltert(K, t, true);
        break;
    case ZIEL::Zeit:
        XmlZeitLesen(t, PmDatum, PmUhrzeit);
        break;
    case ZIEL::Wann:
        ZeitspurZeit(t);
        break;
    case ZIEL::Koordinate:
        ZeitspurKoordinate(t);
        break;
    case ZIEL::Kanalwert:
        KanalwertAblegen(t);
        break;
    default:
        break;
    }
}

inline void KMLLESER::TupelByte(unsigned char c) {
    switch (c) {
    case ',':
        if (Nr == 2)
            TupelFertig();
        else if (!Teil[0].empty())
            ++Nr;
        break;
    case ' ':
    case '\t':
    case '\r':
    case '\n':
        if (!Teil[Nr].empty()) TupelFertig();
        break;
    case '-':
    case '+':
    case '.':
    case 'e':
    case 'E':
        Teil[Nr].Anhaengen(char(c));
        break;
    default:
        if (c >= '0' && c <= '9') Teil[Nr].Anhaengen(char(c));
        break;
    }
}

void KMLLESER::TupelFertig() {
    double Laenge = Teil[0].Zahl();
    double Breite = Teil[1].Zahl();
    double Hoehe = Teil[2].empty() ? HoeheUnbekannt : Teil[2].Zahl();
    Teil[0].clear();
    Teil[1].clear();
    Teil[2].clear();
    Nr = 0;
    TupelAblegen(Laenge, Breite, Hoehe);
}

// Ein ganzes Tupel "Länge,Breite[,Höhe]" samt dem Leerraum dahinter in einem
// Zug, direkt aus dem Block. 0 ohne jede Wirkung für alles, was TupelByte()
// anders oder nur mit Meldung liest (fehlender Wert, viertes Komma, fremde
// Zeichen, Zahlen außerhalb des schnellen Wegs, Ende des Blocks).
std::size_t KMLLESER::TupelSchnell(const char* p, std::size_t n) {
    double Wert[3] = {0, 0, HoeheUnbekannt};
    std::size_t i = 0;
    int k = 0;
    for (;; ++k) {
        std::size_t a = i;
        while (i < n && Zahlzeichen(static_cast<unsigned char>(p[i])))
            ++i;
        if (i == a || i == n ||
            !DezimalzahlSchnellLesen(std::string_view(p + a, i - a), '.', Wert[k]))
            return 0;
        if (p[i] != ',') break;
        if (k == 2) return 0;
        ++i;
    }
    if (k == 0 || !Leer(p[i])) return 0;
    while (i < n && Leer(p[i]))
        ++i;
    TupelAblegen(Wert[0], Wert[1], Wert[2]);
    return i;
}

void KMLLESER::TupelAblegen(double Laenge, double Breite, double Hoehe) {
    if (G == GEOMETRIE::Punkt) {
        PmPunkt = true;
        PmLaenge = Laenge;
        PmBreite = Breite;
        PmHoehe = Hoehe;
    } else {
        PunktAblegen(Laenge, Breite, Hoehe, nullptr);
    }
}

void KMLLESER::PunktAblegen(double Laenge, double Breite, double Hoehe, const SPURZEIT* Zeit) {
    if (NeuerTrack) {
        // Erst der erste Punkt macht den Track; den Namen des Placemarks
        // trägt nur sein erster Track mit Punkten.
        Sammler->TrackBeginnen(PmTracks++ == 0 ? PmName : std::string());
        NeuerTrack = NeuesSegment = false;
    } else if (NeuesSegment) {
        Sammler->SegmentBeginnen();
        NeuesSegment = false;
    }
    KOORDINATEN& p = Sammler->PunktAnhaengen();
    p.Laengengrad = Laenge;
    p.Breitengrad = Breite;
    p.Hoehe = Hoehe;
    if (Zeit != nullptr) {
        p.Datum = Zeit->Datum;
        p.Uhrzeit = Zeit->Uhrzeit;
        // ".000" ist die ganze Sekunde: keine Spalte dafür.
        if (KanalBekannt(Zeit->Millisekunden) && Zeit->Millisekunden != 0)
            Sammler->KanalSetzen(&KANAELE::Millisekunden, Zeit->Millisekunden);
    }
}

// <gx:coord>, <coord>, <when> eines gx:Track (auch leer); true, wenn t eins war.
bool KMLLESER::Zeitspurelement(std::string_view t) {
    STARTTAG s = StartTag(t, "when");
    const bool Zeit = s != STARTTAG::Nein;
    if (!Zeit && (s = StartTag(t, "gx:coord")) == STARTTAG::Nein &&
        (s = StartTag(t, "coord")) == STARTTAG::Nein)
        return false;
    if (s == STARTTAG::Offen)
        Ziel = Zeit ? ZIEL::Wann : ZIEL::Koordinate;
    else if (Zeit)
        ZeitspurZeit({});
    else
        ZeitspurKoordinate({});
    return true;
}

void KMLLESER::ZeitspurKoordinate(std::string_view Text) {
    if (Sammler == nullptr) return;
    std::string_view Wert[3];
    int n = 0;
    std::size_t i = 0;
    while (i < Text.size()) {
        while (i < Text.size() && (Text[i] == ' ' || Text[i] == '\t' || Text[i] == '\r' ||
                                   Text[i] == '\n' || Text[i] == ','))
            ++i;
        std::size_t a = i;
        while (i < Text.size() && Text[i] != ' ' && Text[i] != '\t' && Text[i] != '\r' &&
               Text[i] != '\n' && Text[i] != ',')
            ++i;
        if (i > a && n < 3) Wert[n++] = Text.substr(a, i - a);
    }
    // Ein leeres coord ist eine Pause: kein Punkt, aber es zählt mit.
    SPURPUNKT k{0, 0, HoeheUnbekannt, n == 0};
    if (n > 0) {
        k.Laenge = XmlZahl(Wert[0]);
        k.Breite = XmlZahl(Wert[1]);
        if (n > 2) k.Hoehe = XmlZahl(Wert[2]);
    }
    SpurKoordinaten.push_back(k);
    ZeitspurPaaren();
}

void KMLLESER::ZeitspurZeit(std::string_view Text) {
    if (Sammler == nullptr) return;
    SPURZEIT& z = SpurZeiten.emplace_back();
    XmlZeitLesen(Text, z.Datum, z.Uhrzeit);
    z.Millisekunden = XmlMillisekunden(Text);
    ZeitspurPaaren();
}

// Legt jedes Paar aus k-ter Koordinate und k-ter Zeit ab, sobald beide da sind.
void KMLLESER::ZeitspurPaaren() {
    const std::size_t n = std::min(SpurKoordinaten.size(), SpurZeiten.size());
    for (; Gepaart < n; ++Gepaart)
        SpurpunktAblegen(Gepaart);
    if (Gepaart == SpurKoordinaten.size() && Gepaart == SpurZeiten.size()) {
        SpurKoordinaten.clear();
        SpurZeiten.clear();
        Gepaart = 0;
    }
}

// Die Koordinate SpurKoordinaten[i] als Punkt, mit der Zeit gleicher Nummer, falls da.
void KMLLESER::SpurpunktAblegen(std::size_t i) {
    const SPURPUNKT& k = SpurKoordinaten[i];
    if (k.Leer)
        SpurLeere.push_back(SpurGelegt);
    else
        PunktAblegen(k.Laenge, k.Breite, k.Hoehe, i < SpurZeiten.size() ? &SpurZeiten[i] : nullptr);
    ++SpurGelegt;
}

void KMLLESER::ZeitspurAbschliessen() {
    for (; Gepaart < SpurKoordinaten.size(); ++Gepaart)
        SpurpunktAblegen(Gepaart);
    for (const WARTENDERWERT& w : Wartende)
        KanalwertSetzen(w.Kanal, w.k, w.Wert);
    SpurKoordinaten.clear();
    SpurZeiten.clear();
    Gepaart = 0;
    Wartende.clear();
    SpurLeere.clear();
    SpurGelegt = 0;
    SpurKanal = -1;
    SpurAnfang = Sammler != nullptr ? Sammler->Punkte() : 0;
}

// Namen der Wertreihen, wie Google Earth (KML-Referenz), Apps und Geräte sie
// schreiben, ohne Rücksicht auf Groß- und Kleinschreibung; Geschwindigkeit in m/s.
int KanalAusName(std::string_view Name) {
    static constexpr struct {
        std::string_view Name;
        int Kanal;
    } Namen[] = {{"heartrate", 0},   {"heart_rate", 0}, {"heart rate", 0}, {"hr", 0},
                 {"cadence", 1},     {"cad", 1},        {"power", 2},      {"watts", 2},
                 {"temperature", 3}, {"temp", 3},       {"atemp", 3},      {"speed", 4}};
    for (const auto& n : Namen)
        if (n.Name.size() == Name.size() &&
            std::equal(Name.begin(), Name.end(), n.Name.begin(),
                       [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a + 32 : a) == b; }))
            return n.Kanal;
    return -1;
}

// Der Wert des Attributs name="..." (oder '...') in einem Start-Tag.
std::string_view NameAttribut(std::string_view t) {
    for (std::size_t i = t.find("name="); i != std::string_view::npos; i = t.find("name=", i + 5)) {
        if (i == 0 || (t[i - 1] != ' ' && t[i - 1] != '\t')) continue;
        const std::size_t a = i + 5;
        if (a >= t.size() || (t[a] != '"' && t[a] != '\'')) return {};
        const std::size_t e = t.find(t[a], a + 1);
        return e == std::string_view::npos ? std::string_view() : t.substr(a + 1, e - a - 1);
    }
    return {};
}

// <gx:SimpleArrayData name="..."> (auch ohne Präfix, KML 2.3), sein Ende
// und seine <gx:value> in einem gx:Track; true, wenn t eins davon war.
bool KMLLESER::Kanalelement(std::string_view t) {
    if (t.size() > 2 && t[1] != '/' && t.back() == '>') {
        std::string_view n = t.substr(1);
        const std::size_t d = n.find(':');
        if (d != std::string_view::npos && d < n.find_first_of(" >")) n.remove_prefix(d + 1);
        if (n.starts_with("SimpleArrayData ")) {
            SpurKanal = Sammler != nullptr ? KanalAusName(NameAttribut(n)) : -1;
            SpurWertNr = 0;
            return true;
        }
    }
    if (t == "</gx:SimpleArrayData>" || t == "</SimpleArrayData>") {
        SpurKanal = -1;
        return true;
    }
    if (SpurKanal < 0) return false;
    STARTTAG s = StartTag(t, "gx:value");
    if (s == STARTTAG::Nein && (s = StartTag(t, "value")) == STARTTAG::Nein) return false;
    if (s == STARTTAG::Offen)
        Ziel = ZIEL::Kanalwert;
    else
        ++SpurWertNr; // leerer Wert: unbekannt
    return true;
}

void KMLLESER::KanalwertAblegen(std::string_view Text) {
    if (SpurKanal < 0) return;
    const std::size_t k = SpurWertNr++;
    const double w = XmlKanalZahl(Text);
    if (std::isnan(w)) return;
    if (k < SpurGelegt)
        KanalwertSetzen(SpurKanal, k, w);
    else
        Wartende.push_back({SpurKanal, k, w});
}

// Wert für die k-te Koordinate der Spur, falls sie ein Punkt wurde.
void KMLLESER::KanalwertSetzen(int Kanal, std::size_t k, double Wert) {
    if (k >= SpurGelegt || std::binary_search(SpurLeere.begin(), SpurLeere.end(), k)) return;
    const std::size_t Davor =
        std::size_t(std::lower_bound(SpurLeere.begin(), SpurLeere.end(), k) - SpurLeere.begin());
    const std::size_t i = SpurAnfang + k - Davor;
    if (Liste == nullptr || i >= Liste->size()) return;
    KANAELE& s = Liste->Kanaele;
    auto Ganz = [&](std::vector<std::uint16_t>& Spalte) {
        const double r = std::round(Wert);
        if (r >= 0 && r < double(KanalUnbekannt)) Liste->Kanalwert(Spalte, i) = std::uint16_t(r);
    };
    switch (Kanal) {
    case 0:
        Ganz(s.Puls);
        break;
    case 1:
        Ganz(s.Kadenz);
        break;
    case 2:
        Ganz(s.Leistung);
        break;
    case 3:
        Liste->Kanalwert(s.Temperatur, i) = float(Wert);
        break;
    default:
        Liste->Kanalwert(s.Geschwindigkeit, i) = Wert;
        break;
    }
}

void KMLLESER::PlacemarkStarten() {
    ZeitspurAbschliessen();
    InPlacemark = true;
    G = GEOMETRIE::Keine;
    Sammeltiefe = 0;
    TeilBegonnen = false;
    PmName.clear();
    PmBeschreibung.clear();
    PmDatum.clear();
    PmUhrzeit.clear();
    PmPunkt = false;
    PmTracks = 0;
}

void KMLLESER::PlacemarkEnde() {
    ZeitspurAbschliessen();
    if (PmPunkt) {
        if (Wegpunkt == std::size_t(WegPlaetze) || Wegpunkt >= Wege.size())
            WegPlaetze = K.WegpunktAnhaengen(Wege);
        WEGPUNKTE& w = Wege[Wegpunkt++];
        w = WEGPUNKTE{};
        w.Laengengrad = PmLaenge;
        w.Breitengrad = PmBreite;
        w.Hoehe = PmHoehe;
        w.Name = PmName;
        w.Beschreibung = PmBeschreibung;
        w.Datum = PmDatum;
        w.Uhrzeit = PmUhrzeit;
    }
    InPlacemark = false;
    G = GEOMETRIE::Keine;
    PmName.clear();
    PmPunkt = false;
}

// ---- Schreiben ----

void Zeile(std::string& B, std::string_view Text) {
    B.append(Text);
    B.append("\r\n");
}

// Erweitert: KML 2.2 mit dem Namensraum gx (für gx:Track), sonst KML 2.0
// wie immer.
void Kopf(std::string& B, bool Erweitert = false) {
    Zeile(B, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    if (Erweitert) {
        Zeile(B, "<kml xmlns=\"http://www.opengis.net/kml/2.2\" "
                 "xmlns:gx=\"http://www.google.com/kml/ext/2.2\">");
        Zeile(B, " <Document>");
    } else {
        Zeile(B, " <Document xmlns=\"http://earth.google.com/kml/2.0\">");
    }
    B.append("  <name>Pistrano - ");
    XmlTextUtf8Anhaengen(B, Programm::Homepage);
    Zeile(B, "</name>");
    Zeile(B, "   <visibility>1</visibility>");
    Zeile(B, "    <Style id=\"waypoint\">");
    Zeile(B, "     <icon><href>root://icons/bitmap-4.png?x=32&amp;y=160&amp;w=32&amp;h=32</href>"
             "</icon>");
    Zeile(B, "    </Style>");
    Zeile(B, "    <Style id=\"route\">");
    Zeile(B, "     <icon>");
    Zeile(B, "      <href>root://icons/bitmap-4.png?x=160&amp;y=0&amp;w=32&amp;h=32</href>");
    Zeile(B, "     </icon>");
    Zeile(B, "    </Style>");
}

// "Länge,Breite[,Höhe]" eines Punkts: ohne bekannte Höhe zwei Werte; in
// einem gx:coord mit Leerzeichen getrennt.
void TupelAnhaengen(std::string& B, double Laenge, double Breite, double Hoehe,
                    char Trenner = ',') {
    XmlZahlAnhaengen(B, Laenge, 7, "0");
    B += Trenner;
    XmlZahlAnhaengen(B, Breite, 7, "0");
    if (!HoeheBekannt(Hoehe)) return;
    B += Trenner;
    XmlZahlAnhaengen(B, Hoehe, 6, "0.0");
}

void Wegpunktordner(std::string& B, const WEGPUNKTLISTE& Wegpunkte, std::int32_t Anzahl) {
    std::size_t n = Anzahl > 0 ? std::min(std::size_t(Anzahl), Wegpunkte.size()) : 0;
    if (n == 0) return;
    Zeile(B, "    <Folder>");
    Zeile(B, "     <name>Waypoints</name>");
    Zeile(B, "      <visibility>1</visibility>");
    for (std::size_t i = 0; i < n; ++i) {
        const WEGPUNKTE& w = Wegpunkte[i];
        Zeile(B, "       <Placemark>");
        B.append("        <name>");
        XmlTextUtf8Anhaengen(B, w.Name);
        Zeile(B, "</name>");
        B.append("         <description>");
        XmlTextUtf8Anhaengen(B, !w.Kommentar.empty() ? w.Kommentar : w.Beschreibung);
        Zeile(B, "</description>");
        Zeile(B, "          <styleUrl>#waypoint</styleUrl>");
        Zeile(B, "           <Point>");
        B.append("            <coordinates>");
        TupelAnhaengen(B, w.Laengengrad, w.Breitengrad, w.Hoehe);
        Zeile(B, "</coordinates>");
        Zeile(B, "           </Point>");
        if (XmlZeitBekannt(w.Datum, w.Uhrzeit)) {
            Zeile(B, "           <TimeInstant>");
            B.append("            <timePosition>");
            XmlZeitAnhaengen(B, w.Datum, w.Uhrzeit, {}, {});
            Zeile(B, "</timePosition>");
            Zeile(B, "           </TimeInstant>");
        }
        Zeile(B, "       </Placemark>");
    }
    Zeile(B, "    </Folder>");
}

// Die Kanäle als Wertreihen eines gx:Track: Name und Typ im Schema, Anzeige
// in Google Earth. Reihenfolge wie KANAELE (ohne Millisekunden).
struct REIHE {
    const char* Name;
    const char* Typ;
    const char* Anzeige;
};
constexpr REIHE Reihen[] = {{"heartrate", "int", "Puls"},
                            {"cadence", "int", "Kadenz"},
                            {"power", "int", "Leistung"},
                            {"temperature", "float", "Temperatur"},
                            {"speed", "float", "Geschwindigkeit"}};
constexpr int Reihenzahl = int(std::size(Reihen));

// Ruft f(Nummer der Reihe, Spalte) für jede Kanalspalte außer den Millisekunden.
template <class F> void ReihenDurchlaufen(const KANAELE& k, F&& f) {
    f(0, k.Puls);
    f(1, k.Kadenz);
    f(2, k.Leistung);
    f(3, k.Temperatur);
    f(4, k.Geschwindigkeit);
}

// Hat die Spalte in [Von, Bis) einen bekannten Wert?
template <class T> bool WertIn(const std::vector<T>& Spalte, std::size_t Von, std::size_t Bis) {
    if (Spalte.empty()) return false;
    for (std::size_t i = Von; i < Bis; ++i)
        if (KanalBekannt(Spalte[i])) return true;
    return false;
}

// Wie ein Track geschrieben wird. Ein Track mit einem Segment, ohne
// Kanalwerte und Millisekunden bleibt eine Linie wie immer. Segmente werden
// mit Zeiten ein gx:MultiTrack (je Segment ein gx:Track), ohne Zeiten eine
// MultiGeometry (je Segment ein LineString); Kanalwerte und Millisekunden
// brauchen Zeiten (gx:Track), ohne sie bleibt es bei der Linie.
enum class FORM { Linie, Linien, Zeitspur };

struct TRACKFORM {
    FORM Form = FORM::Linie;
    std::vector<std::size_t> Grenzen; // Segmentanfänge in der Liste, dazu das Ende
    bool Reihe[Reihenzahl] = {};      // Wertreihen, die der Track hat
};

TRACKFORM TrackformErmitteln(const TRACKPUNKTLISTE& L, std::size_t k, const TRACKABSCHNITT& T) {
    TRACKFORM F;
    const std::size_t Ende = T.Anfang + T.Anzahl;
    SegmenteDurchlaufen(L, k, T, [&](const TRACKABSCHNITT& S) { F.Grenzen.push_back(S.Anfang); });
    F.Grenzen.push_back(Ende);
    const bool Segmente = F.Grenzen.size() > 2;
    bool Kanaele = WertIn(L.Kanaele.Millisekunden, T.Anfang, Ende);
    ReihenDurchlaufen(L.Kanaele, [&](int r, const auto& Spalte) {
        F.Reihe[r] = WertIn(Spalte, T.Anfang, Ende);
        Kanaele = Kanaele || F.Reihe[r];
    });
    if (!Segmente && !Kanaele) return F;
    bool Zeiten = false;
    for (std::size_t i = T.Anfang; i < Ende && !Zeiten; ++i)
        Zeiten = XmlPunktzeitBekannt(L[i].Datum, L[i].Uhrzeit);
    F.Form = Zeiten ? FORM::Zeitspur : Segmente ? FORM::Linien : FORM::Linie;
    return F;
}

// Das Schema der Wertreihen, die irgendein gx:Track hat.
void SchemaAnhaengen(std::string& B, const std::vector<TRACKFORM>& Formen) {
    bool Reihe[Reihenzahl] = {};
    bool Eine = false;
    for (const TRACKFORM& F : Formen)
        for (int r = 0; r < Reihenzahl; ++r)
            if (F.Form == FORM::Zeitspur && F.Reihe[r]) Reihe[r] = Eine = true;
    if (!Eine) return;
    Zeile(B, "    <Schema id=\"kanaele\">");
    for (int r = 0; r < Reihenzahl; ++r) {
        if (!Reihe[r]) continue;
        B.append("     <gx:SimpleArrayField name=\"").append(Reihen[r].Name);
        B.append("\" type=\"").append(Reihen[r].Typ);
        Zeile(B, "\">");
        B.append("      <displayName>").append(Reihen[r].Anzeige);
        Zeile(B, "</displayName>");
        Zeile(B, "     </gx:SimpleArrayField>");
    }
    Zeile(B, "    </Schema>");
}

// Kanalwerte als Text: Ganzzahlen, Gleitkomma kürzest und genau.
void WertAnhaengen(std::string& B, std::uint16_t w) {
    char z[8];
    B.append(z, std::size_t(std::to_chars(z, z + sizeof z, w).ptr - z));
}
template <class T> void WertAnhaengen(std::string& B, T w) {
    char z[40];
    B.append(z, std::size_t(std::to_chars(z, z + sizeof z, w).ptr - z));
}

// Ein Segment [Von, Bis) als gx:Track: alle Zeiten, alle Koordinaten, dann
// je Wertreihe, die das Segment hat, ein Wert je Punkt (leer: unbekannt).
template <class ABGEBEN>
void ZeitspurAnhaengen(std::string& B, const TRACKPUNKTLISTE& L, std::size_t Von, std::size_t Bis,
                       ABGEBEN&& Abgeben) {
    Zeile(B, "        <gx:Track>");
    const std::vector<std::uint16_t>& ms = L.Kanaele.Millisekunden;
    for (std::size_t i = Von; i < Bis; ++i) {
        const KOORDINATEN& p = L[i];
        if (!XmlPunktzeitBekannt(p.Datum, p.Uhrzeit)) {
            Zeile(B, "         <when/>");
            continue;
        }
        B.append("         <when>");
        XmlPunktzeitAnhaengen(B, p.Datum, p.Uhrzeit, {}, {});
        if (!ms.empty() && KanalBekannt(ms[i]) && ms[i] <= 999) {
            const char Bruch[] = {'.', char('0' + ms[i] / 100), char('0' + ms[i] / 10 % 10),
                                  char('0' + ms[i] % 10), 'Z'};
            B.pop_back();
            B.append(Bruch, sizeof Bruch);
        }
        Zeile(B, "</when>");
        Abgeben();
    }
    for (std::size_t i = Von; i < Bis; ++i) {
        const KOORDINATEN& p = L[i];
        B.append("         <gx:coord>");
        TupelAnhaengen(B, p.Laengengrad, p.Breitengrad, p.Hoehe, ' ');
        Zeile(B, "</gx:coord>");
        Abgeben();
    }
    bool Kopf = false;
    ReihenDurchlaufen(L.Kanaele, [&](int r, const auto& Spalte) {
        if (!WertIn(Spalte, Von, Bis)) return;
        if (!Kopf) {
            Zeile(B, "         <ExtendedData>");
            Zeile(B, "          <SchemaData schemaUrl=\"#kanaele\">");
            Kopf = true;
        }
        B.append("           <gx:SimpleArrayData name=\"").append(Reihen[r].Name);
        Zeile(B, "\">");
        for (std::size_t i = Von; i < Bis; ++i) {
            if (!KanalBekannt(Spalte[i])) {
                Zeile(B, "            <gx:value/>");
                continue;
            }
            B.append("            <gx:value>");
            WertAnhaengen(B, Spalte[i]);
            Zeile(B, "</gx:value>");
            Abgeben();
        }
        Zeile(B, "           </gx:SimpleArrayData>");
    });
    if (Kopf) {
        Zeile(B, "          </SchemaData>");
        Zeile(B, "         </ExtendedData>");
    }
    Zeile(B, "        </gx:Track>");
}

// Die Punkte [Von, Bis) als LineString.
template <class ABGEBEN>
void LinieAnhaengen(std::string& B, const TRACKPUNKTLISTE& L, std::size_t Von, std::size_t Bis,
                    ABGEBEN&& Abgeben) {
    Zeile(B, "        <LineString>");
    Zeile(B, "         <coordinates>");
    for (std::size_t i = Von; i < Bis; ++i) {
        const KOORDINATEN& p = L[i];
        B.append("          ");
        TupelAnhaengen(B, p.Laengengrad, p.Breitengrad, p.Hoehe);
        B.append(" \r\n");
        Abgeben();
    }
    Zeile(B, "         </coordinates>");
    Zeile(B, "        </LineString>");
}

// Baut das Dokument; mit Datei wird blockweise geschrieben, sonst bleibt
// alles in B.
void DokumentBauen(std::string& B, DATEISCHREIBER* Datei, const TRACKPUNKTLISTE& Trackpunkte,
                   std::int32_t AnzahlTracks, const WEGPUNKTLISTE& Wegpunkte,
                   std::int32_t AnzahlWegpunkte, const std::string& Stamm) {
    auto Abgeben = [&] {
        if (Datei != nullptr && B.size() > Blockgroesse) {
            Datei->BlockAbgeben(B);
        }
    };
    const std::vector<TRACKABSCHNITT> Tracks = TrackabschnitteErmitteln(Trackpunkte, AnzahlTracks);
    std::vector<TRACKFORM> Formen;
    Formen.reserve(Tracks.size());
    bool Erweitert = false;
    for (std::size_t k = 0; k < Tracks.size(); ++k) {
        Formen.push_back(TrackformErmitteln(Trackpunkte, k, Tracks[k]));
        Erweitert = Erweitert || Formen.back().Form == FORM::Zeitspur;
    }
    Kopf(B, Erweitert);
    if (Erweitert) SchemaAnhaengen(B, Formen);
    Wegpunktordner(B, Wegpunkte, AnzahlWegpunkte);
    if (!Tracks.empty()) {
        Zeile(B, "    <Folder>");
        Zeile(B, "     <name>Tracklogs</name>");
        Zeile(B, "      <visibility>1</visibility>");
    }
    for (std::size_t k = 0; k < Tracks.size(); ++k) {
        const TRACKABSCHNITT& T = Tracks[k];
        const TRACKFORM& F = Formen[k];
        Zeile(B, "       <Placemark>");
        B.append("        <name>");
        const std::string& Name = Trackpunkte.Trackname(k);
        if (!Name.empty())
            XmlTextUtf8Anhaengen(B, Name);
        else
            XmlTextUtf8Anhaengen(B,
                                 "Track_" + (Tracks.size() == 1 ? Stamm : std::to_string(k + 1)));
        Zeile(B, "</name>");
        Zeile(B, "        <Style>");
        Zeile(B, "         <LineStyle>");
        Zeile(B, "          <color>FFFF0000</color>");
        Zeile(B, "           <width>4</width>");
        Zeile(B, "         </LineStyle>");
        Zeile(B, "        </Style>");
        const std::size_t Segmente = F.Grenzen.size() - 1;
        if (F.Form == FORM::Linie) {
            LinieAnhaengen(B, Trackpunkte, T.Anfang, T.Anfang + T.Anzahl, Abgeben);
        } else {
            const bool Mehrere = Segmente > 1;
            const bool Spur = F.Form == FORM::Zeitspur;
            if (Mehrere) Zeile(B, Spur ? "        <gx:MultiTrack>" : "        <MultiGeometry>");
            for (std::size_t s = 0; s < Segmente; ++s)
                if (Spur)
                    ZeitspurAnhaengen(B, Trackpunkte, F.Grenzen[s], F.Grenzen[s + 1], Abgeben);
                else
                    LinieAnhaengen(B, Trackpunkte, F.Grenzen[s], F.Grenzen[s + 1], Abgeben);
            if (Mehrere) Zeile(B, Spur ? "        </gx:MultiTrack>" : "        </MultiGeometry>");
        }
        Zeile(B, "       </Placemark>");
    }
    if (!Tracks.empty()) Zeile(B, "    </Folder>");
    Zeile(B, Erweitert ? " </Document>" : "</Document>");
    if (Erweitert) Zeile(B, "</kml>");
}

} // namespace

Ergebnis TRACKKONVERTIERUNG::KmlTrackLesen(TRACKPUNKTLISTE& Trackpunkte, std::int32_t& AnzahlTracks,
                                           WEGPUNKTLISTE& Wegpunkte, std::int32_t& AnzahlWegpunkte,
                                           const std::string& Dateiname, VORHANDEN& Vorhanden,
                                           std::int32_t& TrackpunktPlaetze,
                                           std::int32_t WegpunktPlaetze) const {
    Vorhanden = {};
    AnzahlTracks = 0;
    AnzahlWegpunkte = 0;
    // Der Eintrag eines KMZ-Archivs wird beim Lesen entpackt, eine KML-Datei
    // in Blöcken gelesen; derselbe Leser liest beides, nie das Ganze auf einmal.
    std::optional<BLOCKLESER> Quelle;
    std::unique_ptr<BLOCKQUELLE> Eintrag = ZipEintragOeffnen(Dateiname, ".kml");
    const bool Archiv = Eintrag != nullptr;
    if (Archiv)
        Quelle.emplace(std::move(Eintrag));
    else
        Quelle.emplace(Dateiname);
    if (!Quelle->Offen()) return Ergebnis::NichtLesbar;
    // Vorhanden gilt nur, wenn das Lesen gelingt.
    VORHANDEN Gelesen;
    TRACKSAMMLER Sammler(Trackpunkte, AnzahlTracks, TrackpunktPlaetze, Gelesen);
    PunktlisteVorreservieren(Trackpunkte, Quelle->Groesse(), 20);
    KMLLESER L(*this, &Sammler, &Trackpunkte, Wegpunkte, WegpunktPlaetze, true);
    Ergebnis r = Ergebnis::KeineDaten;
    try {
        r = L.Lesen(*Quelle);
    } catch (const EKonvertierungsfehler&) {
        // Ein beschädigter Eintrag liefert vor seinem Fehler verfälschte
        // Bytes: dann ist das Archiv beschädigt, nicht eine Zahl falsch.
        if (!Archiv) throw;
        auto Rest = std::make_unique<char[]>(Blockgroesse);
        while (Quelle->Lesen(Rest.get(), Blockgroesse) > 0) {
        }
        if (!Quelle->Fehlerhaft()) throw;
    }
    if (Quelle->Fehlerhaft()) return Ergebnis::KeineDaten; // beschädigter Eintrag
    if (L.Bytes == 0) return Ergebnis::NichtLesbar;        // keine Bytes zu bekommen
    if (r != Ergebnis::Erfolg) return Ergebnis::KeineDaten;
    L.ZeitspurAbschliessen();
    if (Sammler.Punkte() == 0 && L.Wegpunkt == 0) return Ergebnis::KeineDaten;
    Sammler.Abschliessen();
    Vorhanden = Gelesen;
    AnzahlWegpunkte = std::int32_t(L.Wegpunkt);
    return Ergebnis::Erfolg;
}

Ergebnis TRACKKONVERTIERUNG::KmlWegpunkteLesen(WEGPUNKTLISTE& Wegpunkte,
                                               std::int32_t& AnzahlWegpunkte,
                                               std::int32_t WegpunktPlaetze,
                                               const std::string& Dateiname) const {
    AnzahlWegpunkte = 0;
    BLOCKLESER Datei(Dateiname);
    if (!Datei.Offen()) return Ergebnis::NichtLesbar;
    KMLLESER L(*this, nullptr, nullptr, Wegpunkte, WegpunktPlaetze, false);
    L.Lesen(Datei);
    AnzahlWegpunkte = std::int32_t(L.Wegpunkt);
    return AnzahlWegpunkte > 0 ? Ergebnis::Erfolg : Ergebnis::UngueltigerWert;
}

Ergebnis TRACKKONVERTIERUNG::KmlTrackSchreiben(const TRACKPUNKTLISTE& Trackpunkte,
                                               std::int32_t AnzahlTracks,
                                               const WEGPUNKTLISTE& Wegpunkte,
                                               std::int32_t AnzahlWegpunkte, std::string& Zieldatei,
                                               int Kmz, VORHANDEN Vorhanden) const {
    (void)Vorhanden; // Höhen und Zeiten sagt jeder Punkt selbst
    DATEISCHREIBER Datei;
    std::string B;
    if (Kmz == 0) {
        if (!ZieldateiAnlegen(Datei, Zieldatei)) return Ergebnis::NichtLesbar;
        B.reserve(Blockgroesse + 4096);
        DokumentBauen(B, &Datei, Trackpunkte, AnzahlTracks, Wegpunkte, AnzahlWegpunkte,
                      OhneEndung(DateinameOhneOrdner(Zieldatei)));
        Datei.Schreiben(B);
        return Datei.Schliessen() ? Ergebnis::Erfolg : Ergebnis::NichtLesbar;
    }
    // Der Name muss vor dem Dokument feststehen: er steht im Eintrag und
    // im Namen eines unbenannten Tracks.
    DateinameNummerieren(Zieldatei);
    const std::string Stamm = OhneEndung(DateinameOhneOrdner(Zieldatei));
    DokumentBauen(B, nullptr, Trackpunkte, AnzahlTracks, Wegpunkte, AnzahlWegpunkte, Stamm);
    std::optional<std::string> Archiv = ZipArchivBauen(Stamm + ".kml", B);
    B = std::string();
    if (!Archiv || !ZieldateiAnlegen(Datei, Zieldatei)) return Ergebnis::NichtLesbar;
    Datei.Schreiben(*Archiv);
    return Datei.Schliessen() ? Ergebnis::Erfolg : Ergebnis::NichtLesbar;
}

Ergebnis TRACKKONVERTIERUNG::KmzTrackSchreiben(const TRACKPUNKTLISTE& Trackpunkte,
                                               std::int32_t AnzahlTracks,
                                               const WEGPUNKTLISTE& Wegpunkte,
                                               std::int32_t AnzahlWegpunkte, std::string& Zieldatei,
                                               VORHANDEN Vorhanden) const {
    return KmlTrackSchreiben(Trackpunkte, AnzahlTracks, Wegpunkte, AnzahlWegpunkte, Zieldatei, 1,
                             Vorhanden);
}

Ergebnis TRACKKONVERTIERUNG::KmlWegpunkteSchreiben(const WEGPUNKTLISTE& Wegpunkte,
                                                   std::int32_t AnzahlWegpunkte,
                                                   std::string Zieldatei) const {
    DATEISCHREIBER Datei;
    if (!ZieldateiAnlegen(Datei, Zieldatei)) return Ergebnis::NichtLesbar;
    std::string B;
    Kopf(B);
    Wegpunktordner(B, Wegpunkte, AnzahlWegpunkte);
    Zeile(B, "</Document>");
    Datei.Schreiben(B);
    return Datei.Schliessen() ? Ergebnis::Erfolg : Ergebnis::NichtLesbar;
}
