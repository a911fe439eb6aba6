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
#include "formats/xml/XmlText.h"

#include <new>

namespace {

class TCXLESER {
public:
    TCXLESER(const TRACKKONVERTIERUNG& K, TRACKPUNKTLISTE* Punkte, std::int32_t* PunktPlaetze,
             WEGPUNKTLISTE& Wege, std::int32_t WegPlaetze, bool Laengengrenze)
        : K(K), Punkte(Punkte), PunktPlaetze(PunktPlaetze), Wege(Wege), WegPlaetze(WegPlaetze),
          Laengengrenze(Laengengrenze) {}

    // 0, oder 2 beim ersten überlangen Tagpuffer.
    Ergebnis Lesen(BLOCKLESER& Datei);

    std::int32_t Tracks = 0;
    std::size_t Punkt = 0;
    std::size_t Wegpunkt = 0;
    VORHANDEN Vorhanden{};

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
    void TextAblegen();
    void TrackStarten();
    void TrackpunktBereitstellen() {
        if (Punkt >= Punkte->size()) *PunktPlaetze = K.TrackpunktAnhaengen(*Punkte);
    }
    void TabelleSetzen() {
        std::size_t k = std::size_t(Tracks - 1);
        while (k >= Punkte->size())
            *PunktPlaetze = K.TrackpunktAnhaengen(*Punkte);
        (*Punkte)[k].AnzahlTrackpunkte = PunkteImTrack;
    }

    const TRACKKONVERTIERUNG& K;
    TRACKPUNKTLISTE* Punkte; // nullptr: nur Kurspunkte lesen
    std::int32_t* PunktPlaetze;
    WEGPUNKTLISTE& Wege;
    std::int32_t WegPlaetze;
    bool Laengengrenze;

    XMLSCANNER S;
    ART Offen = ART::Keins;
    ZIEL Ziel = ZIEL::Keins;
    bool ImTrack = false; // ein Course oder eine Activity hat begonnen
    bool Kopf = false;    // vom Start des Tracks bis zum Ende seines ersten Punkts
    bool HatBreite = false, HatLaenge = false, HatHoehe = false, HatZeit = false;
    double Breite = 0, Laenge = 0;
    // Ein Track zählt erst mit seinem ersten Punkt; bis dahin wartet sein Name.
    std::string Name;
    std::int32_t PunkteImTrack = 0;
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
                if (Laengengrenze) return Ergebnis::KeineDaten;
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
    bool Gefunden = true;
    if (Offen != ART::Keins && t == "<LatitudeDegrees>") {
        Ziel = ZIEL::Breite;
    } else if (Offen != ART::Keins && t == "<LongitudeDegrees>") {
        Ziel = ZIEL::Laenge;
    } else if (Offen != ART::Keins && t == "<AltitudeMeters>") {
        Ziel = ZIEL::Hoehe;
    } else if (Offen != ART::Keins && t == "<Time>") {
        Ziel = ZIEL::Zeit;
    } else if (t == "<Trackpoint>" || t == "<Trackpoint ") {
        if (Punkte != nullptr && ImTrack && Offen == ART::Keins) {
            Offen = ART::Trackpunkt;
            HatBreite = HatLaenge = HatHoehe = HatZeit = false;
            TrackpunktBereitstellen();
            KOORDINATEN& p = (*Punkte)[Punkt];
            p.Hoehe = HoeheUnbekannt;
            p.Datum.clear();
            p.Uhrzeit.clear();
        }
    } else if (t == "</Trackpoint>") {
        if (Offen == ART::Trackpunkt) {
            Offen = ART::Keins;
            if (HatBreite && HatLaenge) {
                KOORDINATEN& p = (*Punkte)[Punkt];
                if (PunkteImTrack == 0) {
                    ++Tracks;
                    p.Trackname = std::move(Name);
                    Name.clear();
                } else {
                    p.Trackname.clear();
                }
                p.Breitengrad = Breite;
                p.Laengengrad = Laenge;
                if (HatHoehe) Vorhanden.HoeheVorhanden = 1;
                if (HatZeit) Vorhanden.UhrzeitVorhanden = Vorhanden.DatumVorhanden = 1;
                ++Punkt;
                ++PunkteImTrack;
                Kopf = false;
                TabelleSetzen();
            }
        }
    } else if (t == "<CoursePoint>" || t == "<CoursePoint ") {
        if (Offen == ART::Keins) {
            Offen = ART::Kurspunkt;
            HatBreite = HatLaenge = false;
            if (Wegpunkt == std::size_t(WegPlaetze) || Wegpunkt >= Wege.size())
                WegPlaetze = K.WegpunktAnhaengen(Wege);
            Wege[Wegpunkt] = WEGPUNKTE{};
        }
    } else if (t == "</CoursePoint>") {
        if (Offen == ART::Kurspunkt) {
            Offen = ART::Keins;
            if (HatBreite && HatLaenge) {
                Wege[Wegpunkt].Breitengrad = Breite;
                Wege[Wegpunkt].Laengengrad = Laenge;
                ++Wegpunkt;
            }
        }
    } else if (Offen == ART::Kurspunkt && t == "<Name>") {
        Ziel = ZIEL::Name;
    } else if (Offen == ART::Kurspunkt && t == "<cmt>") {
        Ziel = ZIEL::Kommentar;
    } else if (Offen == ART::Kurspunkt && t == "<desc>") {
        Ziel = ZIEL::Beschreibung;
    } else if (Punkte != nullptr && Offen == ART::Keins && Kopf && t == "<Name>") {
        Ziel = ZIEL::Trackname;
    } else if (Punkte != nullptr &&
               (t == "<Course>" || t == "<Activity>" || t == "<Activity " || t == "<Course ")) {
        TrackStarten();
    } else {
        Gefunden = false;
    }
    if (Ziel != ZIEL::Keins && !S.Sammelt()) S.SammlungStarten();
    if (Gefunden) S.TagLeeren();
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
        KOORDINATEN& p = (*Punkte)[Punkt];
        if (z == ZIEL::Hoehe) {
            p.Hoehe = XmlZahl(t);
            HatHoehe = true;
        } else if (z == ZIEL::Zeit) {
            XmlZeitLesen(t, p.Datum, p.Uhrzeit);
            HatZeit = true;
        }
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
    PunkteImTrack = 0;
}

} // namespace

Ergebnis TRACKKONVERTIERUNG::CrsTcxTrackLesen(TRACKPUNKTLISTE& Trackpunkte,
                                              std::int32_t& AnzahlTracks, WEGPUNKTLISTE& Wegpunkte,
                                              std::int32_t& AnzahlWegpunkte, std::string Dateiname,
                                              VORHANDEN& Vorhanden, std::int32_t& TrackpunktPlaetze,
                                              std::int32_t WegpunktPlaetze) const {
    Vorhanden = {1, 1, 1};
    AnzahlTracks = 0;
    AnzahlWegpunkte = 0;
    BLOCKLESER Datei(Dateiname);
    if (!Datei.Offen()) return Ergebnis::NichtLesbar;
    Vorhanden = {};
    PunktlisteVorreservieren(Trackpunkte, Datei.Groesse(), 80);
    TCXLESER L(*this, &Trackpunkte, &TrackpunktPlaetze, Wegpunkte, WegpunktPlaetze, true);
    if (L.Lesen(Datei) != Ergebnis::Erfolg) return Ergebnis::KeineDaten;
    if (L.Punkt == 0 && L.Wegpunkt == 0) return Ergebnis::KeineDaten;
    Vorhanden = L.Vorhanden;
    AnzahlTracks = L.Tracks;
    AnzahlWegpunkte = std::int32_t(L.Wegpunkt);
    return Ergebnis::Erfolg;
}

Ergebnis TRACKKONVERTIERUNG::CrsTcxWegpunkteLesen(WEGPUNKTLISTE& Wegpunkte,
                                                  std::int32_t& AnzahlWegpunkte,
                                                  std::int32_t WegpunktPlaetze,
                                                  std::string Dateiname) const {
    AnzahlWegpunkte = 0;
    BLOCKLESER Datei(Dateiname);
    if (!Datei.Offen()) return Ergebnis::KeineDaten;
    TCXLESER L(*this, nullptr, nullptr, Wegpunkte, WegpunktPlaetze, false);
    L.Lesen(Datei);
    AnzahlWegpunkte = std::int32_t(L.Wegpunkt);
    return AnzahlWegpunkte > 0 ? Ergebnis::Erfolg : Ergebnis::KeineDaten;
}
