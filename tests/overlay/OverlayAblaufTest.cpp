// Die Leserkette der Quellzeile "Overlay" und der Overlay-Schreiber im Ablauf.
#include "OverlayBauen.h"
#include "ablauf/Ablauf.h"
#include "core/Zip.h"

#include <gtest/gtest.h>

#include "Hilfen.h"

namespace {

using namespace ovlbau;

// A minimal ASCII overlay with CR LF endings: one line symbol (Typ=3) with two points and an
// [Overlay] section that declares one symbol. Later tests reuse it both as a source and as a read
// that must yield two points.
const std::string AsciiOvl = "[Symbol 1]\r\nTyp=3\r\nPunkte=2\r\nXKoord0=11.1\r\nYKoord0=47.1\r\n"
                             "XKoord1=11.2\r\nYKoord1=47.2\r\n[Overlay]\r\nSymbols=1\r\n";

// Each Lesen call builds a fresh ABLAUF over the shared Senke and Ohne, reads one file from the
// temporary folder, and copies the track and point counts into Tracks and Punkte so the test can
// check them after that ABLAUF is gone.
class OverlayAblauf : public ::testing::Test {
protected:
    // Tracks and Punkte are overwritten on every call, failed reads included. Only the returned
    // result says whether they came from a successful read.
    Ergebnis Lesen(int Spezial, const std::string& Inhalt) {
        ABLAUF A(Senke, Ohne, Spezial);
        // The file has to exist before TrackdateiLesen runs. Every case writes to the same name,
        // so each call replaces the previous case's content.
        DateiAnlegen(Ordner / "t.ovl", Inhalt);
        A.Quelldatei = Ordner / "t.ovl";
        Ergebnis r = A.TrackdateiLesen(3);
        Tracks = A.AnzahlTracks;
        Punkte = A.PunkteGesamt();
        return r;
    }
    AUFZEICHNUNG Senke;
    OBERFLAECHE Ohne;
    TEMPORDNER Ordner;
    std::int32_t Tracks = 0;
    std::int64_t Punkte = 0;
};

// Every format goes through the same ABLAUF read call. The long-line case wraps 1200 characters in
// an info element before a one-point line and still reads 1 point, so the 1000-character line
// limit of the ASCII reader does not apply to XML.
TEST_F(OverlayAblauf, KetteAsciiXmlBinaer) {
    std::string Xml = XmlDokument(XmlLinie({"", {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}}));
    std::string LangeZeile =
        XmlDokument("<info>" + std::string(1200, 'x') + "</info>" + XmlLinie({"", {{1, 2, 3}}}));
    // A V3.0 header followed by one four-point track record. Expected results: KeineDaten when the
    // third constructor argument is 0, and 4 points when it is 1.
    std::string Bin = Kopf(3) + BinTrack({{1, 2}, {3, 4}, {5, 6}, {7, 8}});
    struct FALL {
        const char* Was;
        int Spezial;
        std::string Inhalt;
        Ergebnis Erwartet;
        std::int64_t Punkte;
    } Faelle[] = {
        {"ASCII", 0, AsciiOvl, Ergebnis::Erfolg, 2},
        {"XML", 0, Xml, Ergebnis::Erfolg, 3},
        {"XML gepackt", 0, *ZipArchivBauen("a.xml", Xml), Ergebnis::Erfolg, 3},
        {"XML mit Zeile über 1000 Zeichen", 0, LangeZeile, Ergebnis::Erfolg, 1},
        {"binär ohne Spezialfunktionen", 0, Bin, Ergebnis::KeineDaten, 0},
        {"binär mit Spezialfunktionen", 1, Bin, Ergebnis::Erfolg, 4},
        {"nichts davon", 1, "Hallo", Ergebnis::NichtLesbar, 0},
    };
    // Point counts are compared only for successful reads; a failed case checks nothing but its
    // result code.
    for (const auto& f : Faelle) {
        EXPECT_EQ(Lesen(f.Spezial, f.Inhalt), f.Erwartet) << f.Was;
        if (f.Erwartet == Ergebnis::Erfolg) {
            EXPECT_EQ(Punkte, f.Punkte) << f.Was;
        }
    }
}

// The source, "/ovl" and "/silent" on the command line give START::Laden with StillModus 1. One
// Ladeschritt then both reads and writes. Because Tour.ovl already exists, the target becomes
// Tour_1.ovl. Coordinates come back with eight decimals, and MapName stays empty.
TEST_F(OverlayAblauf, ErkennungUndEinmalkonvertierungMitSilent) {
    std::string Quelle = Ordner / "Tour.ovl";
    DateiAnlegen(Quelle, AsciiOvl);
    ABLAUF A(Senke, Ohne, 0);
    ASSERT_EQ(A.KommandozeileAuswerten({Quelle, "/ovl", "/silent"}), START::Laden);
    EXPECT_EQ(A.StillModus, 1);
    EXPECT_EQ(A.Ladeschritt("", 0), Ergebnis::Erfolg);
    EXPECT_EQ(A.Quellformat, "Overlay [ASCII] ( *.ovl )");
    EXPECT_EQ(A.Schreibergebnis, Ergebnis::Erfolg);
    EXPECT_EQ(A.Zieldatei, Ordner / "Tour_1.ovl");
    std::string t = DateiInhalt(A.Zieldatei);
    EXPECT_NE(t.find("XKoord1=11.20000000\r\n"), std::string::npos);
    EXPECT_NE(t.find("MapName=\r\n"), std::string::npos);
}

// Col is the colour position plus one, and a line's Size is 100 plus the thickness. So
// VORGABEWAHL("Bayern", 1, "9") gives Col=2 and Size=109.
TEST_F(OverlayAblauf, SchreiberBekommtDieKartenwahlDesAblaufs) {
    ABLAUF A(Senke, Ohne, 0);
    VORGABEWAHL Wahl("Bayern", 1, "9");
    A.Kartenwahl = &Wahl;
    A.Quelldatei = Ordner / "t.ovl";
    DateiAnlegen(A.Quelldatei, AsciiOvl);
    ASSERT_EQ(A.TrackdateiLesen(3), Ergebnis::Erfolg);
    A.Zieldatei = Ordner / "neu.ovl";
    // The second argument is the waypoint count; the silent write below passes 0.
    ASSERT_EQ(A.TrackdateiSchreiben(2, A.AnzahlWegpunkte), Ergebnis::Erfolg);
    std::string t = DateiInhalt(Ordner / "neu.ovl");
    EXPECT_NE(t.find("Col=2\r\nZoom=1\r\nSize=109\r\n"), std::string::npos);
    EXPECT_NE(t.find("MapName=Bayern\r\n"), std::string::npos);
    // Im StillModus gilt der Kartenname nicht, Farbe und Dicke schon.
    A.StillModus = 1;
    A.Zieldatei = Ordner / "still.ovl";
    ASSERT_EQ(A.TrackdateiSchreiben(2, 0), Ergebnis::Erfolg);
    t = DateiInhalt(Ordner / "still.ovl");
    EXPECT_NE(t.find("Size=109\r\n"), std::string::npos);
    EXPECT_NE(t.find("MapName=\r\n"), std::string::npos);
}

// The three overlay variants of the same sample must each read as a single track that matches the
// .trk read point for point. The 5e-9 tolerance is half a unit in the eighth decimal.
TEST_F(OverlayAblauf, BeispieleLesenSichWieDerKompassTrack) {
    ABLAUF Kompass(Senke, Ohne, 0);
    Kompass.Quelldatei = PISTRANO_BEISPIELE "/partnachklamm.trk";
    ASSERT_EQ(Kompass.TrackdateiLesen(2), Ergebnis::Erfolg);
    for (const char* Name :
         {"partnachklamm.ovl", "partnachklamm_xml.ovl", "partnachklamm_binaer.ovl"}) {
        // The third constructor argument is 1 because the binary variant reads only with it (see
        // KetteAsciiXmlBinaer).
        ABLAUF A(Senke, Ohne, 1);
        A.Quelldatei = std::string(PISTRANO_BEISPIELE "/") + Name;
        ASSERT_EQ(A.TrackdateiLesen(3), Ergebnis::Erfolg) << Name;
        ASSERT_EQ(A.AnzahlTracks, 1) << Name;
        ASSERT_EQ(A.PunkteGesamt(), Kompass.PunkteGesamt()) << Name;
        // A's total can be used as the bound because the line above asserted it equals Kompass's
        // total.
        for (std::size_t i = 0; i < std::size_t(A.PunkteGesamt()); ++i) {
            EXPECT_NEAR(A.Trackpunkte[i].Laengengrad, Kompass.Trackpunkte[i].Laengengrad, 5e-9);
            EXPECT_NEAR(A.Trackpunkte[i].Breitengrad, Kompass.Trackpunkte[i].Breitengrad, 5e-9);
        }
    }
}

} // namespace
