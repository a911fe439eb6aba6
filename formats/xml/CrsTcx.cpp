// Garmin Training Center: Kursdateien (*.crs) und Trainingsdateien (*.tcx),
// nur lesen.
//
// Ein Byte-Scanner mit Tagpuffer (siehe XmlText.h) liest die Elemente so,
// wie Garmin sie schreibt, ohne Namensraum-Präfix, in einem Durchgang. Jedes
// <Course> beginnt einen Track (sein <Name> vor dem ersten Punkt ist der
// Trackname), ebenso jede <Activity> (ohne Namen); alle <Trackpoint> bis zum
// nächsten Track gehören dazu, egal welche Lap- oder Track-Elemente
// dazwischen liegen. Ein Trackpoint ohne Position (Pausen, reine Puls-
// messungen) wird weder gespeichert noch gezählt; ein Track ohne Punkte
// fällt ganz weg, sein Name geht auf keinen anderen über. <CoursePoint> sind
// Wegpunkte. Zeiten mit Zonenversatz werden nach UTC umgerechnet.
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
        Trackname
    };

    void TagPruefen();
    bool PunkttagPruefen(std::string_view t);
    void TextAblegen();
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
    // Höhe und Zeit des offenen Trackpoints; er zählt erst mit seinem End-Tag
    // und nur mit Position.
    KOORDINATEN Offener;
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
    } else if (PunkttagPruefen(t)) {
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

void TCXLESER::TrackpunktBeginnen() {
    if (Sammler == nullptr || !ImTrack || Offen != ART::Keins) return;
    Offen = ART::Trackpunkt;
    HatBreite = HatLaenge = false;
    Offener = KOORDINATEN{};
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
        if (z == ZIEL::Hoehe)
            Offener.Hoehe = XmlZahl(t);
        else if (z == ZIEL::Zeit)
            XmlZeitLesen(t, Offener.Datum, Offener.Uhrzeit);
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

void TCXLESER::TrackStarten() {
    ImTrack = Kopf = true;
    Name.clear();
    NeuerTrack = true;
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
