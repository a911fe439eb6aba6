// Gemeinsames der Tests der Linienformate: Listen und Zahlen eines Lesers,
// eine gestellte Uhr und Abkürzungen für Dateien im Testordner.
#pragma once

#include "Hilfen.h"
#include "core/DatumZeit.h"
#include "core/Trackkonvertierung.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

// Gleiche Höhen; zwei unbekannte gelten als gleich (für EXPECT_PRED2).
inline bool HoeheGleich(double Ist, double Soll) {
    return HoeheBekannt(Soll) ? Ist == Soll : !HoeheBekannt(Ist);
}

// Ein NMEA-Satz mit "$", richtiger Prüfsumme und CR LF.
inline std::string NmeaSatz(const std::string& Inhalt) {
    unsigned x = 0;
    for (char c : Inhalt)
        x ^= static_cast<unsigned char>(c);
    char Summe[8];
    std::snprintf(Summe, sizeof Summe, "*%02X\r\n", x);
    return "$" + Inhalt + Summe;
}

class LINIENTEST : public ::testing::Test {
protected:
    // Die Uhr steht auf dem 13.12.2026, 12:34:56: "heute" ist 13.12.2026.
    void SetUp() override { UhrStellen(ZEITPUNKT{2026, 12, 13, 12, 34, 56}); }
    void TearDown() override { UhrStellen(std::nullopt); }

    std::string Datei(const std::string& Name, const std::string& Inhalt) {
        std::string Pfad = Ordner / Name;
        DateiAnlegen(Pfad, Inhalt);
        return Pfad;
    }
    static std::string Fixture(const std::string& Name) {
        return std::string(PISTRANO_DATEN) + "/linien/" + Name;
    }
    // Ein Track aus Punkten (Breite, Länge, Höhe, Datum, Uhrzeit).
    static TRACKPUNKTLISTE Track(std::initializer_list<KOORDINATEN> Punkte) {
        TRACKPUNKTLISTE L;
        L.insert(L.end(), Punkte.begin(), Punkte.end());
        if (!L.empty()) L.Track(0).AnzahlTrackpunkte = std::int32_t(L.size());
        return L;
    }
    static KOORDINATEN Punkt(double Breite, double Laenge, double Hoehe = 0, std::string Datum = "",
                             std::string Zeit = "") {
        KOORDINATEN p;
        p.Breitengrad = Breite;
        p.Laengengrad = Laenge;
        p.Hoehe = Hoehe;
        p.Datum = Datum;
        p.Uhrzeit = Zeit;
        return p;
    }
    // Punktzahl des gelesenen Tracks (0 ohne Track).
    std::int32_t Gelesen() const {
        return Tracks > 0 && !Punkte.empty() ? Punkte.AnzahlTrackpunkte(0) : 0;
    }

    TRACKPUNKTLISTE Punkte;
    WEGPUNKTLISTE Wege;
    std::int32_t Tracks = -1, AnzahlWege = -1, Plaetze = -1;
    VORHANDEN Vorhanden{9, 9, 9};
    AUFZEICHNUNG Senke;
    TRACKKONVERTIERUNG K{Senke};
    TEMPORDNER Ordner;
};
