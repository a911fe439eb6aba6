// Garmin Training Center: Kursdateien (*.crs) und Trainingsdateien (*.tcx),
// nur lesen.
//
// Ein Byte-Scanner mit Tagpuffer (siehe XmlText.h) liest die Elemente so,
// wie Garmin sie schreibt, ohne Namensraum-Präfix, in einem Durchgang. Jedes
// <Course> beginnt einen Track (sein <Name> vor dem ersten Punkt ist der
// Trackname), ebenso jede <Activity> (ohne Namen); alle <Trackpoint> bis zum
// nächsten Track gehören dazu. Ein Trackpoint ohne Position (Pausen, reine
// Pulsmessungen) wird weder gespeichert noch gezählt; ein Track ohne Punkte
// fällt ganz weg, sein Name geht auf keinen anderen über. <CoursePoint> sind
// Wegpunkte. Zeiten mit Zonenversatz werden nach UTC umgerechnet, ihre
// Bruchteile sind die Millisekunden des Punkts (".000" ist keine: die ganze
// Sekunde, wie ohne Bruchteil).
//
// Segmente: Runden (<Lap>) teilen eine Aktivität nur ein (etwa jeden
// Kilometer), die Aufzeichnung läuft durch; die erste <Track> einer Runde
// setzt das laufende Segment fort. Jede weitere <Track> derselben Runde
// (das Gerät war angehalten) beginnt ein neues Segment, ebenso jede weitere
// <Track> eines Kurses.
//
// Kanäle je Trackpoint: <HeartRateBpm><Value> (Puls), <Cadence> (Kadenz;
// ohne sie <RunCadence> der Erweiterung), in <Extensions> die Erweiterung
// TPX mit <Speed> (m/s) und <Watts> (Leistung), mit beliebigem Präfix (ns3:TPX,
// ax:Watts). Ein leerer oder fremder Wert bleibt unbekannt.
#include "core/Dateien.h"
#include "core/Trackkonvertierung.h"
#include "core/Tracksammler.h"
#include "formats/xml/XmlText.h"

#include <new>

namespace {

class TCXLESER {
public:
    TCXLESER(const TRACKKONVERTIERUNG& K, TRACKSAMMLER* Sammler, WEGPUNKTLISTE& Wege,
             std::int32_t WegPlaetze, bool Laengengrenze)
        : K(K), Sammler(Sammler), Wege(Wege), WegPlaetze(WegPlaetze), Laengengrenze(Laengengrenze) {
    }

    // 0, oder 2 beim ersten überlangen Tagpuffer vor der Wurzel
    // <TrainingCenterDatabase>; danach zählt ein Überlauf nicht.
    Ergebnis Lesen(BLOCKLESER& Datei);

    std::size_t Wegpunkt = 0;

private:
    enum class ART { Keins, Kurspunkt, Trackpunkt };
    enum class ZIEL {
        Keins,
        Breite,
        Laenge,
        Hoehe,
        Zeit,
        Name,
        Kommentar,
        Beschreibung,
        Trackname,
        Puls,
        Kadenz,
        Laufkadenz,
        Geschwindigkeit,
        Leistung
    };

    void TagPruefen();
    bool PunkttagPruefen(std::string_view t);
    bool KanaltagPruefen(std::string_view t);
    bool ErweiterungstagPruefen(std::string_view t);
    void TrackelementBeginnen();
    void TextAblegen();
    void TrackpunkttextAblegen(ZIEL z, const std::string& t);
    void TrackStarten();
    void TrackpunktBeginnen();
    void TrackpunktEnde();
    void KurspunktBeginnen();
    void KurspunktEnde();

    const TRACKKONVERTIERUNG& K;
    TRACKSAMMLER* Sammler; // nullptr: nur Kurspunkte lesen
    WEGPUNKTLISTE& Wege;
    std::int32_t WegPlaetze;
    bool Laengengrenze;
    bool Wurzel = false;

    XMLSCANNER S;
    ART Offen = ART::Keins;
    ZIEL Ziel = ZIEL::Keins;
    bool ImTrack = false; // ein Course oder eine Activity hat begonnen
    bool Kopf = false;    // vom Start des Tracks bis zum Ende seines ersten Punkts
    bool HatBreite = false, HatLaenge = false;
    double Breite = 0, Laenge = 0;
    // Höhe, Zeit und Kanäle des offenen Trackpoints; er zählt erst mit
    // seinem End-Tag und nur mit Position.
    KOORDINATEN Offener;
    struct KANALWERTE {
        std::uint16_t Puls = KanalUnbekannt, Kadenz = KanalUnbekannt, Laufkadenz = KanalUnbekannt,
                      Leistung = KanalUnbekannt, Millisekunden = KanalUnbekannt;
        double Geschwindigkeit = GeschwindigkeitUnbekannt;
    } Kanaele;
    bool ImPuls = false; // in <HeartRateBpm> des offenen Trackpoints
    bool ImTpx = false;  // in der Erweiterung TPX des offenen Trackpoints
    // Eine <Track> der laufenden Runde (bzw. des Kurses) gab es schon: die
    // nächste beginnt ein Segment.
    bool TrackInRunde = false;
    // Ein Track zählt erst mit seinem ersten Punkt; bis dahin wartet sein Name.
    std::string Name;
    bool NeuerTrack = true; // der nächste Punkt beginnt den Track
};

Ergebnis TCXLESER::Lesen(BLOCKLESER& Datei) {
    char Block[1 << 16];
    for (std::size_t n; (n = Datei.Lesen(Block, sizeof Block)) > 0;) {
        for (std::size_t i = 0; i < n; ++i) {
            i += S.Zwischenraum(Block + i, n - i);
            i += S.Textstueck(Block + i, n - i);
            if (i == n) break;
            unsigned char c = static_cast<unsigned char>(Block[i]);
            int r = S.Byte(c);
            if (r == XMLSCANNER::Nichts) continue;
            if (r & XMLSCANNER::Ueberlauf) {
                if (Laengengrenze && !Wurzel) return Ergebnis::KeineDaten;
                continue;
            }
            if (r & XMLSCANNER::TextFertig) TextAblegen();
            if (c == '>' || c == ' ') TagPruefen();
        }
    }
    return Ergebnis::Erfolg;
}

void TCXLESER::TagPruefen() {
    const std::string_view t = S.Tag();
    if (t.size() < 4) return;
    if (!Wurzel && (t == "<TrainingCenterDatabase " || t == "<TrainingCenterDatabase>"))
        Wurzel = true;
    bool Gefunden = true;
    if (Offen != ART::Keins && t == "<LatitudeDegrees>") {
        Ziel = ZIEL::Breite;
    } else if (Offen != ART::Keins && t == "<LongitudeDegrees>") {
        Ziel = ZIEL::Laenge;
    } else if (Offen != ART::Keins && t == "<AltitudeMeters>") {
        Ziel = ZIEL::Hoehe;
    } else if (Offen != ART::Keins && t == "<Time>") {
        Ziel = ZIEL::Zeit;
    } else if (PunkttagPruefen(t) || (Offen == ART::Trackpunkt && KanaltagPruefen(t))) {
        // erledigt
    } else if (Offen == ART::Kurspunkt && t == "<Name>") {
        Ziel = ZIEL::Name;
    } else if (Offen == ART::Kurspunkt && t == "<cmt>") {
        Ziel = ZIEL::Kommentar;
    } else if (Offen == ART::Kurspunkt && t == "<desc>") {
        Ziel = ZIEL::Beschreibung;
    } else if (Sammler != nullptr && Offen == ART::Keins && Kopf && t == "<Name>") {
        Ziel = ZIEL::Trackname;
    } else if (Sammler != nullptr &&
               (t == "<Course>" || t == "<Activity>" || t == "<Activity " || t == "<Course ")) {
        TrackStarten();
    } else if (Sammler != nullptr && Offen == ART::Keins && (t == "<Lap>" || t == "<Lap ")) {
        TrackInRunde = false;
    } else if (Sammler != nullptr && Offen == ART::Keins && (t == "<Track>" || t == "<Track ")) {
        TrackelementBeginnen();
    } else {
        Gefunden = false;
    }
    if (Ziel != ZIEL::Keins && !S.Sammelt()) S.SammlungStarten();
    if (Gefunden) S.TagLeeren();
}

// Start- und End-Tags von Trackpoint und CoursePoint; true, wenn t eins war.
bool TCXLESER::PunkttagPruefen(std::string_view t) {
    if (t == "<Trackpoint>" || t == "<Trackpoint ")
        TrackpunktBeginnen();
    else if (t == "</Trackpoint>")
        TrackpunktEnde();
    else if (t == "<CoursePoint>" || t == "<CoursePoint ")
        KurspunktBeginnen();
    else if (t == "</CoursePoint>")
        KurspunktEnde();
    else
        return false;
    return true;
}

// Der Name eines Elements der Erweiterung ohne Präfix ("<ns3:Watts>" ->
// "Watts"), mit Ende: "<...>", "</...>" oder "<... " (Attribute folgen).
std::string_view OhnePraefix(std::string_view t, bool& EndTag) {
    EndTag = t.starts_with("</");
    t.remove_prefix(EndTag ? 2 : 1);
    const std::size_t d = t.find(':');
    if (d != std::string_view::npos && d < t.find_first_of(" >")) t.remove_prefix(d + 1);
    return t;
}

// Kanäle im offenen Trackpoint; true, wenn t ein Tag davon war.
bool TCXLESER::KanaltagPruefen(std::string_view t) {
    if (t == "<HeartRateBpm>" || t == "<HeartRateBpm ") {
        ImPuls = true;
    } else if (t == "</HeartRateBpm>") {
        ImPuls = false;
    } else if (ImPuls && t == "<Value>") {
        Ziel = ZIEL::Puls;
    } else if (t == "<Cadence>") {
        Ziel = ZIEL::Kadenz;
    } else {
        return ErweiterungstagPruefen(t);
    }
    return true;
}

// Elemente der Erweiterung TPX mit beliebigem Präfix.
bool TCXLESER::ErweiterungstagPruefen(std::string_view t) {
    bool Ende = false;
    const std::string_view n = OhnePraefix(t, Ende);
    if (n == "TPX>" || n == "TPX ") {
        ImTpx = !Ende;
        return true;
    }
    if (!ImTpx || Ende) return false;
    if (n == "Speed>")
        Ziel = ZIEL::Geschwindigkeit;
    else if (n == "Watts>")
        Ziel = ZIEL::Leistung;
    else if (n == "RunCadence>")
        Ziel = ZIEL::Laufkadenz;
    else
        return false;
    return true;
}

void TCXLESER::TrackelementBeginnen() {
    if (TrackInRunde) Sammler->SegmentBeginnen();
    TrackInRunde = true;
}

void TCXLESER::TrackpunktBeginnen() {
    if (Sammler == nullptr || !ImTrack || Offen != ART::Keins) return;
    Offen = ART::Trackpunkt;
    HatBreite = HatLaenge = false;
    Offener = KOORDINATEN{};
    Kanaele = KANALWERTE{};
    ImPuls = ImTpx = false;
}

void TCXLESER::TrackpunktEnde() {
    if (Offen != ART::Trackpunkt) return;
    Offen = ART::Keins;
    if (!HatBreite || !HatLaenge) return;
    if (NeuerTrack) {
        Sammler->TrackBeginnen(std::move(Name));
        Name.clear();
        NeuerTrack = false;
    }
    KOORDINATEN& p = Sammler->PunktAnhaengen();
    p.Breitengrad = Breite;
    p.Laengengrad = Laenge;
    p.Hoehe = Offener.Hoehe;
    p.Datum = Offener.Datum;
    p.Uhrzeit = Offener.Uhrzeit;
    Kopf = false;
    const KANALWERTE& w = Kanaele;
    if (KanalBekannt(w.Puls)) Sammler->KanalSetzen(&KANAELE::Puls, w.Puls);
    const std::uint16_t Kadenz = KanalBekannt(w.Kadenz) ? w.Kadenz : w.Laufkadenz;
    if (KanalBekannt(Kadenz)) Sammler->KanalSetzen(&KANAELE::Kadenz, Kadenz);
    if (KanalBekannt(w.Leistung)) Sammler->KanalSetzen(&KANAELE::Leistung, w.Leistung);
    if (KanalBekannt(w.Geschwindigkeit))
        Sammler->KanalSetzen(&KANAELE::Geschwindigkeit, w.Geschwindigkeit);
    // ".000" ist die ganze Sekunde: keine Spalte für Dateien, die jede Zeit so schreiben.
    if (KanalBekannt(w.Millisekunden) && w.Millisekunden != 0)
        Sammler->KanalSetzen(&KANAELE::Millisekunden, w.Millisekunden);
}

void TCXLESER::KurspunktBeginnen() {
    if (Offen != ART::Keins) return;
    Offen = ART::Kurspunkt;
    HatBreite = HatLaenge = false;
    if (Wegpunkt == std::size_t(WegPlaetze) || Wegpunkt >= Wege.size())
        WegPlaetze = K.WegpunktAnhaengen(Wege);
    Wege[Wegpunkt] = WEGPUNKTE{};
}

void TCXLESER::KurspunktEnde() {
    if (Offen != ART::Kurspunkt) return;
    Offen = ART::Keins;
    if (!HatBreite || !HatLaenge) return;
    Wege[Wegpunkt].Breitengrad = Breite;
    Wege[Wegpunkt].Laengengrad = Laenge;
    ++Wegpunkt;
}

void TCXLESER::TextAblegen() {
    ZIEL z = Ziel;
    Ziel = ZIEL::Keins;
    const std::string& t = S.Text();
    if (z == ZIEL::Trackname) {
        if (Kopf) Name = XmlTextLesen(K, t);
        return;
    }
    if (Offen == ART::Keins) return;
    switch (z) {
    case ZIEL::Breite:
        Breite = XmlZahl(t);
        HatBreite = true;
        return;
    case ZIEL::Laenge:
        Laenge = XmlZahl(t);
        HatLaenge = true;
        return;
    default:
        break;
    }
    if (Offen == ART::Trackpunkt) {
        TrackpunkttextAblegen(z, t);
        return;
    }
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
}

void TCXLESER::TrackpunkttextAblegen(ZIEL z, const std::string& t) {
    switch (z) {
    case ZIEL::Hoehe:
        Offener.Hoehe = XmlZahl(t);
        break;
    case ZIEL::Zeit:
        XmlZeitLesen(t, Offener.Datum, Offener.Uhrzeit);
        Kanaele.Millisekunden = XmlMillisekunden(t);
        break;
    case ZIEL::Puls:
        Kanaele.Puls = XmlKanalGanzzahl(t);
        break;
    case ZIEL::Kadenz:
        Kanaele.Kadenz = XmlKanalGanzzahl(t);
        break;
    case ZIEL::Laufkadenz:
        Kanaele.Laufkadenz = XmlKanalGanzzahl(t);
        break;
    case ZIEL::Leistung:
        Kanaele.Leistung = XmlKanalGanzzahl(t);
        break;
    case ZIEL::Geschwindigkeit:
        Kanaele.Geschwindigkeit = XmlKanalZahl(t);
        break;
    default:
        break;
    }
}

void TCXLESER::TrackStarten() {
    ImTrack = Kopf = true;
    Name.clear();
    NeuerTrack = true;
    TrackInRunde = false;
}

} // namespace

Ergebnis TRACKKONVERTIERUNG::CrsTcxTrackLesen(TRACKPUNKTLISTE& Trackpunkte,
                                              std::int32_t& AnzahlTracks, WEGPUNKTLISTE& Wegpunkte,
                                              std::int32_t& AnzahlWegpunkte,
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
    PunktlisteVorreservieren(Trackpunkte, Datei.Groesse(), 80);
    TCXLESER L(*this, &Sammler, Wegpunkte, WegpunktPlaetze, true);
    if (L.Lesen(Datei) != Ergebnis::Erfolg) return Ergebnis::KeineDaten;
    if (Sammler.Punkte() == 0 && L.Wegpunkt == 0) return Ergebnis::KeineDaten;
    Sammler.Abschliessen();
    Vorhanden = Gelesen;
    AnzahlWegpunkte = std::int32_t(L.Wegpunkt);
    return Ergebnis::Erfolg;
}

Ergebnis TRACKKONVERTIERUNG::CrsTcxWegpunkteLesen(WEGPUNKTLISTE& Wegpunkte,
                                                  std::int32_t& AnzahlWegpunkte,
                                                  std::int32_t WegpunktPlaetze,
                                                  const std::string& Dateiname) const {
    AnzahlWegpunkte = 0;
    BLOCKLESER Datei(Dateiname);
    if (!Datei.Offen()) return Ergebnis::KeineDaten;
    TCXLESER L(*this, nullptr, Wegpunkte, WegpunktPlaetze, false);
    L.Lesen(Datei);
    AnzahlWegpunkte = std::int32_t(L.Wegpunkt);
    return AnzahlWegpunkte > 0 ? Ergebnis::Erfolg : Ergebnis::KeineDaten;
}
