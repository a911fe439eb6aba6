// pistrano-cli als eigener Prozess: Ausgaben, Exit-Status und Dateien.
#include "CliLauf.h"
#include "Hilfen.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

class PistranoCli : public ::testing::Test {
protected:
    LAUF Starten(const std::vector<std::string>& Argumente) {
        return CliStarten(Ordner, Argumente);
    }
    TEMPORDNER Ordner;
};

std::string ZweiPunkte() {
    double w[4] = {42.5, -11.25, 42.6, -11.3};
    return std::string(reinterpret_cast<const char*>(w), sizeof w);
}

TEST_F(PistranoCli, SchalterSchreibtNummeriertNebenDieQuelle) {
    std::string Quelle = Ordner / "Tour.trk";
    DateiAnlegen(Quelle, ZweiPunkte());
    LAUF l = Starten({Quelle, "/KOM"});
    EXPECT_EQ(l.Status, 0) << l.Fehler;
    EXPECT_EQ(l.Aus, Ordner / "Tour_1.trk\n");
    l = Starten({Quelle, "/kom"});
    EXPECT_EQ(l.Aus, Ordner / "Tour_2.trk\n");
    EXPECT_EQ(DateiInhalt(Quelle), ZweiPunkte());
    EXPECT_EQ(DateiInhalt(Ordner / "Tour_2.trk"), ZweiPunkte());
}

TEST_F(PistranoCli, FehlerfaelleMitStatusUndDeutscherMeldung) {
    DateiAnlegen(Ordner / "leer.trk", "");
    double NaN[2] = {std::nan(""), 0};
    DateiAnlegen(Ordner / "kaputt.trk", std::string(reinterpret_cast<const char*>(NaN), 16));
    struct FALL {
        std::vector<std::string> Argumente;
        int Status;
        const char* Meldung;
    } Faelle[] = {
        {{Ordner / "fehlt.trk", "/KOM"}, 1, "Die Quelldatei \""},
        {{Ordner / "kaputt.trk", "/KOM"},
         1,
         "Beim Lesen der Quelldatei \"kaputt.trk\" ist ein Fehler aufgetreten!"},
        {{Ordner / "leer.trk", "/KOM"}, 3, "es wurde nichts geschrieben"},
        {{Ordner / "leer.trk", "/XYZ"}, 2, "Unbekannter Schalter \"/XYZ\""},
        {{Ordner / "leer.trk"}, 2, "Kein Zielformat angegeben"},
        {{"--nach", "trk", Ordner / "leer.trk"}, 2, "ist nicht eindeutig"},
        {{"--nach", "KOM"}, 2, "Keine Quelldatei angegeben"},
        {{"--bunt"}, 2, "Unbekannte Option \"--bunt\""},
        {{}, 2, "Aufruf:"},
    };
    for (const auto& f : Faelle) {
        LAUF l = Starten(f.Argumente);
        EXPECT_EQ(l.Status, f.Status) << l.Fehler;
        EXPECT_NE(l.Fehler.find(f.Meldung), std::string::npos) << l.Fehler;
        EXPECT_TRUE(l.Aus.empty());
    }
    EXPECT_EQ(Ordner.Inhalt(), (std::vector<std::string>{"kaputt.trk", "leer.trk"}));
}

TEST_F(PistranoCli, OptionenMitZielordner) {
    std::filesystem::create_directory(Ordner / "aus");
    DateiAnlegen(Ordner / "a.trk", ZweiPunkte());
    DateiAnlegen(Ordner / "b.trk", ZweiPunkte());
    LAUF l = Starten({"--von", "Kompass", "--nach", "kom", "-o", Ordner / "aus", Ordner / "a.trk",
                      Ordner / "b.trk"});
    EXPECT_EQ(l.Status, 0) << l.Fehler;
    EXPECT_EQ(l.Aus, Ordner / "aus/a.trk\n" + Ordner / "aus/b.trk\n");
    l = Starten({"--nach", "/KOM", "-o", Ordner / "neu.trk", Ordner / "a.trk"});
    EXPECT_EQ(l.Aus, Ordner / "neu.trk\n");
}

TEST_F(PistranoCli, FormatlisteUndHilfe) {
    LAUF l = Starten({"--formate"});
    EXPECT_EQ(l.Status, 0);
    for (const char* Text :
         {"Alle Dateien [ASCII][BINÄR] ( *.* )", "G7ToWin [ASCII] ( *.g7t, *.txt )",
          "/KOM  Kompass-Tool [BINÄR] ( *.trk )", "/G7T  G7ToWin [ASCII] ( *.g7t )"})
        EXPECT_NE(l.Aus.find(Text), std::string::npos) << Text;
    EXPECT_EQ(std::count(l.Aus.begin(), l.Aus.end(), '\n'), 2 + 13 + 10);
    EXPECT_EQ(Starten({"--hilfe"}).Status, 0);
    EXPECT_EQ(Starten({"--version"}).Aus, "pistrano-cli 1.24\n");
}

} // namespace
