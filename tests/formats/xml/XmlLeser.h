// Gemeinsamer Rahmen der Tests von GPX, KML und TCX: Listen, Engine,
// Ordner, und ein Trackleser-Aufruf über einen Zeiger auf die Operation.
#pragma once

#include "Hilfen.h"
#include "core/Dateien.h"
#include "core/DatumZeit.h"
#include "core/Trackkonvertierung.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

using TRACKLESER = Ergebnis (TRACKKONVERTIERUNG::*)(TRACKPUNKTLISTE&, std::int32_t&, WEGPUNKTLISTE&,
                                                    std::int32_t&, const std::string&, VORHANDEN&,
                                                    std::int32_t&, std::int32_t) const;

// Fixture shared by the format tests: each test gets fresh point and waypoint lists, a converter,
// a temporary folder and a fixed clock. The counters start at -1 and Vorhanden at 7, so a test can
// tell whether a reader wrote them.
class XMLTEST : public ::testing::Test {
protected:
    // Every test runs against the same fixed clock, and TearDown releases it so nothing outside
    // the fixture sees it.
    void SetUp() override { UhrStellen(ZEITPUNKT{2024, 3, 5, 7, 4, 9}); }
    void TearDown() override { UhrStellen(std::nullopt); }

    // Empties both lists before calling the reader through the member pointer on K, so points from
    // an earlier read in the same test never mix in. Tracks, AnzahlWege, Vorhanden and Plaetze are
    // not reset and only hold what the reader writes into them.
    Ergebnis LesenDatei(TRACKLESER Leser, const std::string& Name) {
        Punkte.clear();
        Wege.clear();
        return (K.*Leser)(Punkte, Tracks, Wege, AnzahlWege, Name, Vorhanden, Plaetze, 0);
    }
    // Writes Inhalt into the temporary folder under Name and reads that path back, so a test can
    // feed literal XML through any reader.
    Ergebnis Lesen(TRACKLESER Leser, const std::string& Inhalt, const std::string& Name = "t.xml") {
        DateiAnlegen(Ordner / Name, Inhalt);
        return LesenDatei(Leser, Ordner / Name);
    }
    // Punktzahl und Name von Track k laut Tracktabelle.
    int Laenge(int k) const { return Punkte.Tracktabelle.at(std::size_t(k)).AnzahlTrackpunkte; }
    // at() throws for a track index past the table, so a bad index fails the test instead of
    // reading out of bounds.
    const std::string& Name(int k) const {
        return Punkte.Tracktabelle.at(std::size_t(k)).Trackname;
    }

    TRACKPUNKTLISTE Punkte;
    WEGPUNKTLISTE Wege;
    std::int32_t Tracks = -1, AnzahlWege = -1, Plaetze = -1;
    VORHANDEN Vorhanden{7, 7, 7};
    AUFZEICHNUNG Senke;
    // Senke is declared before K, so it is already constructed when K is built with a reference to
    // it; swapping the two declarations would hand K an unconstructed object.
    TRACKKONVERTIERUNG K{Senke};
    TEMPORDNER Ordner;
};

// Solange es lebt, liest jeder BLOCKLESER in Stücken dieser Größe.
struct STUECKWEISE {
    // Sets the static limit shared by every BLOCKLESER and puts it back to 0 in the destructor.
    // Copying is deleted, so each limit is reset exactly once, when its one object ends.
    explicit STUECKWEISE(std::size_t n) { BLOCKLESER::Stueckgrenze = n; }
    ~STUECKWEISE() { BLOCKLESER::Stueckgrenze = 0; }
    STUECKWEISE(const STUECKWEISE&) = delete;
    STUECKWEISE& operator=(const STUECKWEISE&) = delete;
};

// Höhe wie erwartet; NaN im Soll heißt "unbekannt".
#define EXPECT_HOEHE(Ist, Soll)                                                                    \
    do {                                                                                           \
        if (std::isnan(Soll))                                                                      \
            EXPECT_FALSE(HoeheBekannt(Ist)) << "Höhe " << (Ist) << " statt unbekannt";             \
        else                                                                                       \
            EXPECT_DOUBLE_EQ(Ist, Soll);                                                           \
    } while (0)

// Sample files lie under the compile-time folder PISTRANO_DATEN in its "xml" subfolder.
inline std::string Daten(const std::string& Name) {
    return std::string(PISTRANO_DATEN) + "/xml/" + Name;
}

// Text mit dem Stück zwischen Anfang und Ende (beide ausgeschlossen) Mal-fach
// hintereinander: aus einer kleinen einzeiligen Datei wird eine große.
inline std::string Vervielfacht(const std::string& Text, std::string_view Anfang,
                                std::string_view Ende, int Mal) {
    // Ende is searched only from Anfang onward, so an Ende that comes earlier is skipped. If
    // either marker is missing, the text comes back unchanged.
    const std::size_t a = Text.find(Anfang);
    const std::size_t e = Text.find(Ende, a);
    if (a == std::string::npos || e == std::string::npos) return Text;
    const std::size_t Von = a + Anfang.size();
    // Example: Text "<a>xy</a>", Anfang "<a>", Ende "</a>", Mal 3 gives a=0, Von=3, e=5, Stueck
    // "xy" and the result "<a>xyxyxy</a>". The piece appears Mal times in total, so Mal 1 returns
    // the text unchanged.
    const std::string Stueck = Text.substr(Von, e - Von);
    std::string s = Text.substr(0, Von);
    s.reserve(Text.size() + Stueck.size() * std::size_t(Mal));
    for (int i = 0; i < Mal; ++i)
        s += Stueck;
    return s + Text.substr(e);
}

inline KOORDINATEN Punkt(double Breite, double Laenge, double Hoehe, std::string_view Datum = "",
                         std::string_view Uhrzeit = "") {
    KOORDINATEN p;
    p.Breitengrad = Breite;
    p.Laengengrad = Laenge;
    p.Hoehe = Hoehe;
    p.Datum = Datum;
    p.Uhrzeit = Uhrzeit;
    return p;
}

// Punkte mit ihrer Tracktabelle (Punktzahl und Name je Track).
inline TRACKPUNKTLISTE Liste(std::initializer_list<KOORDINATEN> Punkte,
                             std::vector<TRACKEINTRAG> Tabelle) {
    // The table is moved in unchecked, so the caller must make its point counts add up to the
    // number of points.
    TRACKPUNKTLISTE L;
    for (const KOORDINATEN& p : Punkte)
        L.push_back(p);
    L.Tracktabelle = std::move(Tabelle);
    return L;
}

inline WEGPUNKTE Wegpunkt(double Breite, double Laenge, double Hoehe, std::string Name,
                          std::string Kommentar = "", std::string Beschreibung = "",
                          std::string Datum = "", std::string Uhrzeit = "") {
    WEGPUNKTE w;
    w.Breitengrad = Breite;
    w.Laengengrad = Laenge;
    w.Hoehe = Hoehe;
    w.Name = std::move(Name);
    w.Kommentar = std::move(Kommentar);
    w.Beschreibung = std::move(Beschreibung);
    w.Datum = std::move(Datum);
    w.Uhrzeit = std::move(Uhrzeit);
    return w;
}

// Zwei Tracks (3 und 2 Punkte) mit Namen, Höhen, Zeiten; Namen mit "&",
// Umlauten (Windows-1252) und Euro; dazu zwei Wegpunkte.
inline void Beispieldaten(TRACKPUNKTLISTE& P, std::int32_t& T, WEGPUNKTLISTE& W, std::int32_t& n) {
    // The table's counts 3 and 2 cover all five points, and T and n are set to match the lists.
    // The points cover both hemispheres, a longitude just short of 180, a negative height and a
    // time that crosses midnight into the next day.
    P = Liste({Punkt(47.4917001, 11.0952002, 708.5, "17.08.2024", "05:45:00"),
               Punkt(47.47, 11.1166, 790.25, "17.08.2024", "05:50:59"),
               Punkt(-47.4123456, -11.0436789, 1370, "17.08.2024", "23:59:59"),
               Punkt(0.0000001, 179.9999999, -12.5, "18.08.2024", "00:00:00"),
               Punkt(89.9, -179.9, 2962, "18.08.2024", "04:30:00")},
              {{3, "M\xFCller & S\xF6hne"}, {2, "Tag 2: <Gipfel> 5\x80"}});
    T = 2;
    W = {Wegpunkt(47.47, 11.1166, 790, "Partnachklamm \"Eingang\"", "Eintritt 7\x80", "",
                  "17.08.2024", "06:00:00"),
         Wegpunkt(47.4128, 11.0436, 1370.5, "Reintalangerh\xFCtte", "",
                  "\xDC"
                  "bernachtung & Fr\xFChst\xFC"
                  "ck",
                  "18.08.2024", "07:08:09")};
    n = 2;
}
