// ASCII-Overlays: Schreiben Zeile für Zeile, Lesen der Sonderfälle, Kartenwahl.
#include "OverlayTestbasis.h"
#include "core/Fehler.h"

#include <algorithm>

namespace {

// Punktliste aus Tracks mit ihren Namen.
TRACKPUNKTLISTE Liste(const std::vector<PAARE>& Tracks, const std::vector<std::string>& Namen) {
    // All points of all tracks go into the flat list first, in track order. The track table then
    // gets each track's point count and name, so every track covers a consecutive run of the list.
    TRACKPUNKTLISTE l;
    for (std::size_t t = 0; t < Tracks.size(); ++t)
        for (std::size_t i = 0; i < Tracks[t].size(); ++i) {
            KOORDINATEN p;
            p.Laengengrad = Tracks[t][i].first;
            p.Breitengrad = Tracks[t][i].second;
            l.push_back(p);
        }
    for (std::size_t t = 0; t < Tracks.size(); ++t)
        l.Track(t) = {std::int32_t(Tracks[t].size()), t < Namen.size() ? Namen[t] : ""};
    return l;
}

WEGPUNKTE Wegpunkt(double X, double Y, std::string Name, std::string Kommentar) {
    WEGPUNKTE w;
    w.Laengengrad = X;
    w.Breitengrad = Y;
    w.Name = std::move(Name);
    w.Kommentar = std::move(Kommentar);
    return w;
}

// Splits the text at CR LF. The check after the loop fails the test if anything follows the last
// CR LF, for example a bare LF or a final line without an ending.
std::vector<std::string> Zeilen(const std::string& Text) {
    std::vector<std::string> z;
    std::size_t a = 0;
    for (std::size_t e; (e = Text.find("\r\n", a)) != std::string::npos; a = e + 2)
        z.push_back(Text.substr(a, e - a));
    EXPECT_EQ(a, Text.size()) << "jede Zeile endet mit CR LF";
    return z;
}

// Eine Kartenwahl, die sich erst nach einigen Warteschritten entscheidet.
class TESTWAHL : public KARTENWAHL {
public:
    // Records the file name shown, restarts the step count and sets the defaults: colour position
    // 2 and thickness "3". With these defaults the lines get Col=3 and Size=103.
    void Zeigen(const std::string& Dateiname) override {
        Gezeigt.push_back(Dateiname);
        Schritte = 0;
        Kartenname = Karte;
        Farbposition = 2;
        Liniendicke = "3";
    }
    // The decision comes only on the third call. Only then is Ergebnis set to Antwort and the
    // preset Farbe and Dicke applied. Earlier calls return Ergebnis unchanged, so the writer has
    // to keep waiting (FarbeDickeUndKarteAusDerWahl checks Schritte == 3).
    ERGEBNIS Warten() override {
        if (++Schritte == 3) {
            Ergebnis = Antwort;
            // Farbe "0" becomes colour position 0, which the writer turns into Col=1.
            if (!Farbe.empty()) Farbposition = std::stoi(Farbe);
            // Dicke is passed on as a raw string so that the writer itself has to reject values
            // such as "abc" or "2,5".
            if (!Dicke.empty()) Liniendicke = Dicke;
        }
        return Ergebnis;
    }
    std::vector<std::string> Gezeigt;
    int Schritte = 0;
    ERGEBNIS Antwort = ERGEBNIS::Ok;
    std::string Karte, Farbe, Dicke;
};

class OverlayAscii : public OverlayTest {
protected:
    // Zieldatei is both input and output: the writer may replace it with a numbered name, as in
    // ZweiterExportNummeriertUndLaesstDenErstenStehen. Still defaults to 0, so the selection is
    // shown.
    Ergebnis Schreiben(const std::string& Name, int Still = 0) {
        Zieldatei = Ordner / Name;
        return K.OverlaySchreiben(Quelle, QuellTracks, QuellWege, std::int32_t(QuellWege.size()),
                                  Zieldatei, {}, Wahl, Still);
    }
    void ZweiTracksEinWegpunkt() {
        // The coordinates test eight-decimal rounding: 11.123456789 is written as 11.12345679,
        // 0.000000004 as 0.00000000 and 123.456789012 as 123.45678900. Only the first track gets a
        // name. The waypoint name contains a non-ASCII byte.
        Quelle = Liste({{{7.5, 47.25}, {11.123456789, 47.987654321}, {-0.25, -0.25}},
                        {{123.456789012, 0.000000004}, {10, 50}}},
                       {"Tour"});
        QuellTracks = 2;
        QuellWege = {Wegpunkt(11.2, 47.4, "H\xFCtte", "Rast")};
    }
    TRACKPUNKTLISTE Quelle;
    std::int32_t QuellTracks = 0;
    WEGPUNKTLISTE QuellWege;
    std::string Zieldatei;
    TESTWAHL Wahl;
};

// The expected output is one Typ=3 symbol per track, then a "TR:" text at the named track's first
// point, then one "WP: name, comment" text per waypoint. The unnamed second track gets no label,
// so Symbols=4 counts 2 lines plus 2 texts. Text symbols take Size 115 plus the thickness (118
// here). CenterLat and CenterLong here equal the first track point.
TEST_F(OverlayAscii, ZweiTracksUndEinWegpunktZeileFuerZeileUndZurueck) {
    ZweiTracksEinWegpunkt();
    // Höhe und Zeit kann das Format nicht halten; unbekannte stören nicht.
    Quelle[0].Hoehe = 523;
    Quelle[0].Datum = "01.05.2024";
    Quelle[0].Uhrzeit = "12:00:00";
    ASSERT_EQ(Schreiben("Tour.ovl"), Ergebnis::Erfolg);
    // The selection receives only the file name, not the folder path.
    EXPECT_EQ(Wahl.Gezeigt, std::vector<std::string>{"Tour.ovl"});
    std::vector<std::string> Erwartet = {"[Symbol 1]",
                                         "Typ=3",
                                         "Group=1",
                                         "Col=3",
                                         "Zoom=1",
                                         "Size=103",
                                         "Art=1",
                                         "Punkte=3",
                                         "XKoord0=7.50000000",
                                         "YKoord0=47.25000000",
                                         "XKoord1=11.12345679",
                                         "YKoord1=47.98765432",
                                         "XKoord2=-0.25000000",
                                         "YKoord2=-0.25000000", //
                                         "[Symbol 2]",
                                         "Typ=3",
                                         "Group=1",
                                         "Col=3",
                                         "Zoom=1",
                                         "Size=103",
                                         "Art=1",
                                         "Punkte=2",
                                         "XKoord0=123.45678900",
                                         "YKoord0=0.00000000",
                                         "XKoord1=10.00000000",
                                         "YKoord1=50.00000000", //
                                         "[Symbol 3]",
                                         "Typ=2",
                                         "Group=1",
                                         "Col=1",
                                         "Area=2",
                                         "Zoom=1",
                                         "Size=118",
                                         "Font=1",
                                         "Dir=100",
                                         "XKoord=7.50000000",
                                         "YKoord=47.25000000",
                                         "Text=TR: Tour", //
                                         "[Symbol 4]",
                                         "Typ=2",
                                         "Group=1",
                                         "Col=3",
                                         "Area=2",
                                         "Zoom=1",
                                         "Size=118",
                                         "Font=1",
                                         "Dir=100",
                                         "XKoord=11.20000000",
                                         "YKoord=47.40000000",
                                         "Text=WP: H\xFCtte, Rast", //
                                         "[Overlay]",
                                         "Symbols=4",
                                         "[MapLage]",
                                         "MapName=",
                                         "DimmFC=100",
                                         "ZoomFC=100",
                                         "CenterLat=47.25000000",
                                         "CenterLong=7.50000000",
                                         "RefOn=0"};
    // Besides comparing the lines, Zeilen also fails the test if any line lacks CR LF.
    EXPECT_EQ(Zeilen(DateiInhalt(Zieldatei)), Erwartet);

    // The read-back shows the precision lost to eight decimals, and that the track label returns
    // as a waypoint whose name and comment are both "Tour".
    ASSERT_EQ(LesenDatei(Ascii, Zieldatei), Ergebnis::Erfolg);
    ASSERT_EQ(Tracks, 2);
    EXPECT_EQ(Track(0), (PAARE{{7.5, 47.25}, {11.12345679, 47.98765432}, {-0.25, -0.25}}));
    EXPECT_EQ(Track(1), (PAARE{{123.456789, 0}, {10, 50}}));
    // Plaetze must match the number of points actually read.
    EXPECT_EQ(Plaetze, std::int32_t(Punkte.size()));
    ASSERT_EQ(AnzahlWege, 2); // die Beschriftung des Tracks ist auch ein Wegpunkt
    EXPECT_EQ(Wege[0].Name, "Tour");
    EXPECT_EQ(Wege[0].Kommentar, "Tour");
    EXPECT_EQ(Wege[0].Laengengrad, 7.5);
    EXPECT_EQ(Wege[1].Name, "H\xFCtte");
    EXPECT_EQ(Wege[1].Kommentar, "Rast");
    EXPECT_EQ(Wege[1].Breitengrad, 47.4);
    EXPECT_EQ(Vorhanden.HoeheVorhanden + Vorhanden.DatumVorhanden + Vorhanden.UhrzeitVorhanden, 0);
    // 5 is the 3 + 2 points of the two tracks.
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_FALSE(HoeheBekannt(Punkte[i].Hoehe)) << i;
        EXPECT_TRUE(Punkte[i].Datum.empty() && Punkte[i].Uhrzeit.empty()) << i;
    }
    EXPECT_FALSE(HoeheBekannt(Wege[1].Hoehe));
}

// Colour 0 gives Col=1 and thickness 5 gives Size=105 on the lines and Size=120 on the texts. The
// two text symbols still carry Col=1 and Col=3, just as with the default colour, so the chosen
// colour reaches only the lines.
TEST_F(OverlayAscii, FarbeDickeUndKarteAusDerWahl) {
    ZweiTracksEinWegpunkt();
    Wahl.Karte = "Bayern";
    Wahl.Farbe = "0"; // Rot
    Wahl.Dicke = "5";
    ASSERT_EQ(Schreiben("Tour.ovl"), Ergebnis::Erfolg);
    EXPECT_EQ(Wahl.Schritte, 3); // gewartet, bis entschieden war
    std::string t = DateiInhalt(Zieldatei);
    EXPECT_NE(t.find("Typ=3\r\nGroup=1\r\nCol=1\r\nZoom=1\r\nSize=105\r\n"), std::string::npos);
    EXPECT_NE(t.find("Typ=2\r\nGroup=1\r\nCol=1\r\nArea=2\r\nZoom=1\r\nSize=120\r\n"),
              std::string::npos);
    EXPECT_NE(t.find("Typ=2\r\nGroup=1\r\nCol=3\r\nArea=2\r\nZoom=1\r\nSize=120\r\n"),
              std::string::npos);
    EXPECT_NE(t.find("\r\nMapName=Bayern\r\n"), std::string::npos);
}

// With Still=1 Zeigen is never called, yet the preset colour position 3 and thickness "16" still
// apply (Col=4, Size=116). The preset map name does not: MapName stays empty.
TEST_F(OverlayAscii, StillModusOhneWahlUndOhneKartenbezug) {
    ZweiTracksEinWegpunkt();
    Wahl.Kartenname = "Bayern";
    Wahl.Farbposition = 3;
    Wahl.Liniendicke = "16";
    ASSERT_EQ(Schreiben("Tour.ovl", 1), Ergebnis::Erfolg);
    EXPECT_TRUE(Wahl.Gezeigt.empty());
    std::string t = DateiInhalt(Zieldatei);
    EXPECT_NE(t.find("\r\nCol=4\r\nZoom=1\r\nSize=116\r\n"), std::string::npos);
    EXPECT_NE(t.find("\r\nMapName=\r\n"), std::string::npos);
}

// A cancelled selection gives Abgelehnt; an invalid thickness gives NichtLesbar. Thicknesses 3, 5,
// 9 and 16 pass in other tests, while 0 and 17 fail here along with text, a decimal comma and a
// negative value. In no case is a file left behind.
TEST_F(OverlayAscii, AbbruchUndUngueltigeDickeHinterlassenKeineDatei) {
    ZweiTracksEinWegpunkt();
    Wahl.Antwort = KARTENWAHL::ERGEBNIS::Abgebrochen;
    EXPECT_EQ(Schreiben("Tour.ovl"), Ergebnis::Abgelehnt);
    EXPECT_TRUE(Ordner.Inhalt().empty());
    Wahl.Antwort = KARTENWAHL::ERGEBNIS::Ok;
    for (const char* Dicke : {"0", "17", "abc", "2,5", "-3"}) {
        Wahl.Dicke = Dicke;
        EXPECT_EQ(Schreiben("Tour.ovl"), Ergebnis::NichtLesbar) << Dicke;
    }
    EXPECT_TRUE(Ordner.Inhalt().empty());
    // Ein leerer Zielname: nichts zu tun.
    Zieldatei.clear();
    // With an empty target name the writer reports Erfolg, and the folder is not checked again.
    EXPECT_EQ(K.OverlaySchreiben(Quelle, 2, QuellWege, 1, Zieldatei, {}, Wahl, 0),
              Ergebnis::Erfolg);
}

// Writing again to an existing name moves the output to Tour_1.ovl and leaves the first file byte
// for byte unchanged. The selection is still shown the requested name, Tour.ovl.
TEST_F(OverlayAscii, ZweiterExportNummeriertUndLaesstDenErstenStehen) {
    ZweiTracksEinWegpunkt();
    ASSERT_EQ(Schreiben("Tour.ovl"), Ergebnis::Erfolg);
    std::string Erste = DateiInhalt(Ordner / "Tour.ovl");
    Quelle[0].Laengengrad = 8;
    ASSERT_EQ(Schreiben("Tour.ovl"), Ergebnis::Erfolg);
    EXPECT_EQ(Zieldatei, Ordner / "Tour_1.ovl");
    EXPECT_EQ(DateiInhalt(Ordner / "Tour.ovl"), Erste);
    EXPECT_EQ(Wahl.Gezeigt.back(), "Tour.ovl");
}

// Each waypoint text drops the missing part together with the comma: name and comment, name only,
// comment only, or just "WP: ". With no track, Symbols counts only the four texts and the centre
// is 0,0.
TEST_F(OverlayAscii, TexteDerWegpunkteUndOhneTracks) {
    QuellWege = {Wegpunkt(1, 2, "Name", "Kommentar"), Wegpunkt(1, 2, "Name", ""),
                 Wegpunkt(1, 2, "", "Kommentar"), Wegpunkt(1, 2, "", "")};
    ASSERT_EQ(Schreiben("w.ovl"), Ergebnis::Erfolg);
    std::vector<std::string> z = Zeilen(DateiInhalt(Zieldatei));
    std::vector<std::string> Texte;
    for (const auto& s : z)
        if (s.rfind("Text=", 0) == 0) Texte.push_back(s);
    EXPECT_EQ(Texte, (std::vector<std::string>{"Text=WP: Name, Kommentar", "Text=WP: Name",
                                               "Text=WP: Kommentar", "Text=WP: "}));
    ASSERT_GE(z.size(), 9u);
    // The last nine lines are the fixed trailer: the [Overlay] count plus the [MapLage] block.
    EXPECT_EQ(std::vector<std::string>(z.end() - 9, z.end()),
              (std::vector<std::string>{
                  "[Overlay]", "Symbols=4", "[MapLage]", "MapName=", "DimmFC=100", "ZoomFC=100",
                  "CenterLat=0.00000000", "CenterLong=0.00000000", "RefOn=0"}));
    // Ohne Linie ist die Datei für den Leser kein Overlay mit Daten.
    EXPECT_EQ(LesenDatei(Ascii, Zieldatei), Ergebnis::NichtLesbar);
}

// Each CR and each LF in a text or map name becomes a space, so "Tour\r\nTyp=3" turns into "Tour
// Typ=3". The 2000-character name is cut to 991 characters, so that "Text=WP: " (9) plus the name
// is exactly 1000 characters, the longest line the reader accepts.
TEST_F(OverlayAscii, TexteBleibenEineLesbareZeile) {
    Quelle = Liste({{{1, 2}}}, {"Tour\r\nTyp=3"});
    QuellTracks = 1;
    QuellWege = {Wegpunkt(3, 4, std::string(2000, 'x'), "")};
    Wahl.Karte = "Bay\nern";
    ASSERT_EQ(Schreiben("t.ovl"), Ergebnis::Erfolg);
    std::vector<std::string> z = Zeilen(DateiInhalt(Zieldatei));
    EXPECT_NE(std::find(z.begin(), z.end(), "Text=TR: Tour  Typ=3"), z.end());
    EXPECT_NE(std::find(z.begin(), z.end(), "MapName=Bay ern"), z.end());
    EXPECT_NE(std::find(z.begin(), z.end(), "Text=WP: " + std::string(991, 'x')), z.end());
    ASSERT_EQ(LesenDatei(Ascii, Zieldatei), Ergebnis::Erfolg);
    EXPECT_EQ(Tracks, 1);
    ASSERT_EQ(AnzahlWege, 2);
    // The shortened name comes back whole, which shows the cut line is still within the reader's
    // limit.
    EXPECT_EQ(Wege[1].Name, std::string(991, 'x'));
}

// ---- Lesen ----

std::string Linie(int n, const PAARE& p, bool MitPunkte = true) {
    // With MitPunkte false the Punkte= line is left out. Coordinates use std::to_string and so
    // have six decimals.
    std::string s = "[Symbol " + std::to_string(n) + "]\r\nTyp=3\r\nCol=3\r\n";
    if (MitPunkte) s += "Punkte=" + std::to_string(p.size()) + "\r\n";
    for (std::size_t i = 0; i < p.size(); ++i)
        s += "XKoord" + std::to_string(i) + "=" + std::to_string(p[i].first) + "\r\nYKoord" +
             std::to_string(i) + "=" + std::to_string(p[i].second) + "\r\n";
    return s;
}
std::string Text(int n, const std::string& t, double X = 11, double Y = 47) {
    return "[Symbol " + std::to_string(n) + "]\r\nTyp=2\r\nXKoord=" + std::to_string(X) +
           "\r\nYKoord=" + std::to_string(Y) + "\r\nText=" + t + "\r\n";
}
// Closes the file with the [Overlay] symbol count and an empty map name.
std::string Schluss(int Symbole) {
    return "[Overlay]\r\nSymbols=" + std::to_string(Symbole) + "\r\n[MapLage]\r\nMapName=\r\n";
}

// Symbols=0, a missing [Overlay], a non-numeric count, text symbols only and an empty file all
// give NichtLesbar. A count smaller than the number of lines, or a 1001-character line, gives
// KeineDaten. A 1000-character line passes, and [Overlay] may also come first.
TEST_F(OverlayAscii, ErgebnisseDerSonderfaelle) {
    struct FALL {
        const char* Was;
        std::string Inhalt;
        Ergebnis Erwartet;
    } Faelle[] = {
        {"Symbols=0", Linie(1, {{1, 2}}) + Schluss(0), Ergebnis::NichtLesbar},
        {"ohne [Overlay]", Linie(1, {{1, 2}}), Ergebnis::NichtLesbar},
        {"Symbols= keine Zahl", Linie(1, {{1, 2}}) + "[Overlay]\r\nSymbols=x\r\n",
         Ergebnis::NichtLesbar},
        {"nur Texte", Text(1, "WP: a") + Schluss(1), Ergebnis::NichtLesbar},
        {"weniger Symbole als Linien", Linie(1, {{1, 2}}) + Linie(2, {{3, 4}}) + Schluss(1),
         Ergebnis::KeineDaten},
        {"Zeile mit 1001 Zeichen",
         Linie(1, {{1, 2}}) + std::string(1001, 'a') + "\r\n" + Schluss(1), Ergebnis::KeineDaten},
        {"Zeile mit 1000 Zeichen",
         Linie(1, {{1, 2}}) + std::string(1000, 'a') + "\r\n" + Schluss(1), Ergebnis::Erfolg},
        {"leere Datei", "", Ergebnis::NichtLesbar},
        {"Overlay zuerst", Schluss(1) + Linie(1, {{1, 2}}), Ergebnis::Erfolg},
    };
    for (const auto& f : Faelle) {
        EXPECT_EQ(Lesen(Ascii, f.Inhalt), f.Erwartet) << f.Was;
        if (f.Erwartet != Ergebnis::Erfolg) {
            // A failed read must leave no tracks and no waypoints.
            EXPECT_EQ(Tracks + AnzahlWege, 0) << f.Was;
        }
    }
    // A missing file gives NichtLesbar, while an empty file name gives KeineDaten.
    EXPECT_EQ(LesenDatei(Ascii, Ordner / "fehlt.ovl"), Ergebnis::NichtLesbar);
    EXPECT_EQ(LesenDatei(Ascii, ""), Ergebnis::KeineDaten);
}

// Without a Punkte= line the first line keeps only its first point, {1, 2}; its second point is
// dropped. The following line is unaffected.
TEST_F(OverlayAscii, LinieOhnePunkteZeileHatEinenPunkt) {
    ASSERT_EQ(Lesen(Ascii, Linie(1, {{1, 2}, {3, 4}}, false) + Linie(2, {{5, 6}}) + Schluss(2)),
              Ergebnis::Erfolg);
    ASSERT_EQ(Tracks, 2);
    EXPECT_EQ(Track(0), (PAARE{{1, 2}}));
    EXPECT_EQ(Track(1), (PAARE{{5, 6}}));
}

// Punkte über die angesagte Zahl hinaus (die Zählung beginnt wieder bei 0)
// gehören zu ihrer Linie; die Tracktabelle zählt sie mit, und die folgende
// Linie behält ihre eigenen Punkte.
TEST_F(OverlayAscii, PunkteUeberDieAngesagteZahlBleibenBeiIhrerLinie) {
    // Schluss(5) declares more symbols than there are; only fewer fails.
    std::string s =
        Linie(1, {{1, 2}}) + "XKoord0=3\r\nYKoord0=4\r\n" + Linie(2, {{5, 6}}) + Schluss(5);
    ASSERT_EQ(Lesen(Ascii, s), Ergebnis::Erfolg);
    ASSERT_EQ(Tracks, 2);
    EXPECT_EQ(Track(0), (PAARE{{1, 2}, {3, 4}}));
    EXPECT_EQ(Track(1), (PAARE{{5, 6}}));
}

// A value with a decimal comma, such as 1,5, reads as 1.5. The pair with index 5 is skipped
// because the next expected index is 1.
TEST_F(OverlayAscii, ZeilenendenKommaUndIndexfolge) {
    // LF allein, CR allein, Komma als Dezimaltrenner; ein Punkt außer der
    // Reihe (Index 5) wird übergangen.
    std::string s = "[Symbol 1]\nTyp=3\nPunkte=2\nXKoord0=1,5\nYKoord0=2.5\nXKoord5=9\rYKoord5=9\r"
                    "XKoord1=3\rYKoord1=4\r[Overlay]\nSymbols=1\n";
    ASSERT_EQ(Lesen(Ascii, s), Ergebnis::Erfolg);
    EXPECT_EQ(Track(0), (PAARE{{1.5, 2.5}, {3, 4}}));
    // Letzte Zeile ohne Zeilenende.
    ASSERT_EQ(Lesen(Ascii, Linie(1, {{1, 2}}) + "[Overlay]\r\nSymbols=1"), Ergebnis::Erfolg);
    EXPECT_EQ(Track(0), (PAARE{{1, 2}}));
}

// "WP: " (with its space) splits at the first comma into name and comment. Following empty pieces
// and the spaces before the comment are dropped. Without a comma the comment repeats the name, and
// a trailing comma gives an empty comment. Any other text, including "WP:" or "wp:", becomes the
// comment with an empty name.
TEST_F(OverlayAscii, TextregelnDerWegpunkte) {
    struct FALL {
        std::string Text, Name, Kommentar;
    } Faelle[] = {
        {"WP: Alm, Brotzeit", "Alm", "Brotzeit"},
        {"WP: Alm", "Alm", "Alm"},
        {"TR: Rundweg", "Rundweg", "Rundweg"},
        {"WP: Alm, , ,  Rast, mit Blick", "Alm", "Rast, mit Blick"},
        {"WP: Alm,", "Alm", ""},
        {"Gipfelkreuz, 2000 m", "", "Gipfelkreuz, 2000 m"},
        {"WP:", "", "WP:"},
        {"wp: klein", "", "wp: klein"},
    };
    for (const auto& f : Faelle) {
        ASSERT_EQ(Lesen(Ascii, Linie(1, {{1, 2}}) + Text(2, f.Text, 11.5, 47.25) + Schluss(2)),
                  Ergebnis::Erfolg);
        ASSERT_EQ(AnzahlWege, 1) << f.Text;
        EXPECT_EQ(Wege[0].Name, f.Name) << f.Text;
        EXPECT_EQ(Wege[0].Kommentar, f.Kommentar) << f.Text;
        EXPECT_EQ(Wege[0].Laengengrad, 11.5);
        EXPECT_EQ(Wege[0].Breitengrad, 47.25);
    }
    // Ein Textsymbol ohne Text ist kein Wegpunkt.
    ASSERT_EQ(Lesen(Ascii, Linie(1, {{1, 2}}) + Text(2, "") + Schluss(2)), Ergebnis::Erfolg);
    EXPECT_EQ(AnzahlWege, 0);
}

// A coordinate with trailing characters throws EKonvertierungsfehler out of Lesen instead of
// returning a result code.
TEST_F(OverlayAscii, UngueltigeKoordinateBeendetDasLaden) {
    std::string s = "[Symbol 1]\r\nTyp=3\r\nPunkte=1\r\nXKoord0=1x\r\nYKoord0=2\r\n" + Schluss(1);
    EXPECT_THROW(Lesen(Ascii, s), EKonvertierungsfehler);
}

} // namespace
