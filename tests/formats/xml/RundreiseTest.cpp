// Rundreisen über Formatgrenzen: was GPX, TCX und KML an Kanälen, Segmenten
// und Millisekunden tragen, kommt über GPX bzw. KML → GPX unverändert zurück.
#include "KanalText.h"
#include "XmlLeser.h"

namespace {

class Rundreise : public XMLTEST {
protected:
    // Schreibt die gelesene Liste in das Format und liest sie wieder.
    void UeberGpx() {
        std::string Ziel = Ordner / ("r" + std::to_string(++Nummer) + ".gpx");
        ASSERT_EQ(K.GpxTrackSchreiben(Punkte, Tracks, Wege, AnzahlWege, Ziel, Vorhanden),
                  Ergebnis::Erfolg);
        ASSERT_EQ(LesenDatei(&TRACKKONVERTIERUNG::GpxTrackLesen, Ziel), Ergebnis::Erfolg);
    }
    void UeberKml() {
        std::string Ziel = Ordner / ("r" + std::to_string(++Nummer) + ".kml");
        ASSERT_EQ(K.KmlTrackSchreiben(Punkte, Tracks, Wege, AnzahlWege, Ziel, 0, Vorhanden),
                  Ergebnis::Erfolg);
        ASSERT_EQ(LesenDatei(&TRACKKONVERTIERUNG::KmlTrackLesen, Ziel), Ergebnis::Erfolg);
    }
    int Nummer = 0;
};

std::string OhneNullMs(std::string t) {
    if (t.ends_with("/0")) t.replace(t.size() - 1, 1, "-");
    return t;
}

// Punktweise gleich: Lage, Höhe, Zeit, Kanäle; dazu Tracks und Segmente.
void GleichPruefen(const TRACKPUNKTLISTE& Soll, std::int32_t SollTracks, const TRACKPUNKTLISTE& Ist,
                   std::int32_t IstTracks) {
    ASSERT_EQ(IstTracks, SollTracks);
    for (std::int32_t k = 0; k < SollTracks; ++k) {
        SCOPED_TRACE("Track " + std::to_string(k));
        EXPECT_EQ(Ist.AnzahlTrackpunkte(std::size_t(k)), Soll.AnzahlTrackpunkte(std::size_t(k)));
        EXPECT_EQ(Ist.Tracktabelle.at(std::size_t(k)).Segmentanfaenge,
                  Soll.Tracktabelle.at(std::size_t(k)).Segmentanfaenge);
    }
    ASSERT_EQ(Ist.size(), Soll.size());
    for (std::size_t i = 0; i < Soll.size(); ++i) {
        SCOPED_TRACE("Punkt " + std::to_string(i));
        EXPECT_NEAR(Ist[i].Breitengrad, Soll[i].Breitengrad, 1e-9);
        EXPECT_NEAR(Ist[i].Laengengrad, Soll[i].Laengengrad, 1e-9);
        // Höhen schreibt jedes Format mit seinen Nachkommastellen wie immer.
        EXPECT_EQ(HoeheBekannt(Ist[i].Hoehe), HoeheBekannt(Soll[i].Hoehe));
        if (HoeheBekannt(Soll[i].Hoehe)) {
            EXPECT_NEAR(Ist[i].Hoehe, Soll[i].Hoehe, 1e-4);
        }
        EXPECT_EQ(Ist[i].Datum, Soll[i].Datum);
        EXPECT_EQ(Ist[i].Uhrzeit, Soll[i].Uhrzeit);
        // ".000" und keine Nachkommastellen sind derselbe Zeitpunkt: KML
        // legt für ganze Sekunden keine Spalte an.
        EXPECT_EQ(OhneNullMs(KanalText(Ist, i)), OhneNullMs(KanalText(Soll, i)));
    }
}

TEST_F(Rundreise, KanaeleSegmenteUndMillisekundenUeberstehenJedenWeg) {
    const struct {
        const char* Datei;
        TRACKLESER Leser;
        const char* Weg; // "G": über GPX, "K": über KML, der Reihe nach
        const char* Hat; // was die Quelle mindestens haben muss: Kanäle, Segmente, Millisekunden
    } Faelle[] = {
        {"garmin_connect.gpx", &TRACKKONVERTIERUNG::GpxTrackLesen, "G", "K"},
        {"strava.gpx", &TRACKKONVERTIERUNG::GpxTrackLesen, "G", "K"},
        {"wahoo.gpx", &TRACKKONVERTIERUNG::GpxTrackLesen, "G", "KS"},
        {"osmand.gpx", &TRACKKONVERTIERUNG::GpxTrackLesen, "G", "K"},
        {"punkte.gpx", &TRACKKONVERTIERUNG::GpxTrackLesen, "G", "SM"},
        {"wahoo.gpx", &TRACKKONVERTIERUNG::GpxTrackLesen, "KG", "KS"},
        {"garmin_connect.gpx", &TRACKKONVERTIERUNG::GpxTrackLesen, "KG", "K"},
        {"kanaele_garmin.tcx", &TRACKKONVERTIERUNG::CrsTcxTrackLesen, "G", "KS"},
        {"kanaele_wahoo.tcx", &TRACKKONVERTIERUNG::CrsTcxTrackLesen, "G", "KM"},
        {"kanaele_earth.kml", &TRACKKONVERTIERUNG::KmlTrackLesen, "G", "KS"},
        {"kanaele_earth.kml", &TRACKKONVERTIERUNG::KmlTrackLesen, "KG", "KS"},
    };
    for (const auto& f : Faelle) {
        SCOPED_TRACE(std::string(f.Datei) + " über " + f.Weg);
        ASSERT_EQ(LesenDatei(f.Leser, Daten(f.Datei)), Ergebnis::Erfolg);
        // Die Quelle trägt, was der Fall prüfen soll (sonst prüfte er nichts).
        const std::string Hat = f.Hat;
        bool Segmente = false;
        for (std::int32_t k = 0; k < Tracks; ++k)
            Segmente = Segmente || !Punkte.Tracktabelle[std::size_t(k)].Segmentanfaenge.empty();
        const KANAELE& c = Punkte.Kanaele;
        const bool HatKanaele =
            !c.Puls.empty() || !c.Kadenz.empty() || !c.Leistung.empty() || !c.Temperatur.empty();
        EXPECT_TRUE(Hat.find('K') == std::string::npos || HatKanaele);
        EXPECT_TRUE(Hat.find('S') == std::string::npos || Segmente);
        EXPECT_TRUE(Hat.find('M') == std::string::npos || !c.Millisekunden.empty());
        const TRACKPUNKTLISTE Soll = Punkte;
        const std::int32_t SollTracks = Tracks;
        for (const char* w = f.Weg; *w != '\0'; ++w) {
            if (*w == 'G') UeberGpx();
            if (*w == 'K') UeberKml();
        }
        GleichPruefen(Soll, SollTracks, Punkte, Tracks);
    }
}

} // namespace
