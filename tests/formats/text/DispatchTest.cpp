// Die Linienformate in der Verteilung des Ablaufs und in pistrano-cli.
#include "LinienHilfen.h"
#include "app/Ablauf.h"
#include "formats/text/FugawiParameter.h"

#include <sys/wait.h>

namespace {

class Linienverteilung : public LINIENTEST {
protected:
    OBERFLAECHE Ohne;
    ABLAUF A{Senke, Ohne, 0};
};

std::string Beispiel(const std::string& Name) {
    return std::string(PISTRANO_BEISPIELE) + "/" + Name;
}

TEST_F(Linienverteilung, BeispieleWerdenErkannt) {
    struct FALL {
        const char* Datei;
        const char* Format;
        std::int64_t Punkte;
    } Faelle[] = {
        {"eibsee.nmea", "NMEA Daten [ASCII] ( *.* )", 360},
        {"herzogstand.txt", "Fugawi [ASCII] ( *.txt )", 180},
        {"rtk_messfahrt.pos", "RTK-GPS [ASCII] ( *.pos )", 240},
        {"wank.tk", "Alpenvereinskarten [ASCII] ( *.tk )", 150},
    };
    for (const auto& f : Faelle) {
        EXPECT_EQ(A.Ladeschritt(Beispiel(f.Datei), 1), 0) << f.Datei;
        EXPECT_EQ(A.Quellformat, f.Format) << f.Datei;
        EXPECT_EQ(A.PunkteGesamt(), f.Punkte) << f.Datei;
    }
    EXPECT_TRUE(Senke.Gezeigt.empty());
}

TEST_F(Linienverteilung, LeserUndSchreiberNachTyp) {
    A.Quelldatei = Beispiel("wank.tk");
    EXPECT_EQ(A.TrackdateiLesen(10), 0);
    EXPECT_EQ(A.PunkteGesamt(), 150);
    for (int Typ : {8, 9, 11}) { // Fugawi, RTK-GPS, NMEA lesen keine .tk-Datei
        A.ListenLeeren();
        EXPECT_NE(A.TrackdateiLesen(Typ), 0) << Typ;
    }
    A.ListenLeeren();
    A.Quelldatei = Beispiel("rtk_messfahrt.pos");
    ASSERT_EQ(A.TrackdateiLesen(9), 0);
    A.Zieldatei = Ordner / "r.txt";
    EXPECT_EQ(A.TrackdateiSchreiben(6, 0), 0);
    A.Zieldatei = Ordner / "r.tk";
    EXPECT_EQ(A.TrackdateiSchreiben(7, 0), 0);
    EXPECT_EQ(Ordner.Inhalt(), (std::vector<std::string>{"r.tk", "r.txt"}));
    A.ListenLeeren();
    A.Quelldatei = Ordner / "r.txt";
    EXPECT_EQ(A.TrackdateiLesen(8), 0);
    EXPECT_EQ(A.PunkteGesamt(), 240);
    EXPECT_EQ(A.Vorhanden.DatumVorhanden + A.Vorhanden.UhrzeitVorhanden, 2);
}

TEST_F(Linienverteilung, OffenerFugawiDialogBleibtStumm) {
    A.FugawiParameter.DialogOffen = true;
    EXPECT_EQ(A.Ladeschritt(Beispiel("herzogstand.txt"), 8), 99);
    EXPECT_TRUE(Senke.Gezeigt.empty());
    A.FugawiParameter.DialogOffen = false;
    EXPECT_EQ(A.Ladeschritt(Beispiel("herzogstand.txt"), 8), 0);
}

// pistrano-cli liest die Spaltenreihenfolge aus FugPara.cfg im
// Einstellungsordner; ohne die Datei gilt die Standardreihenfolge.
TEST_F(Linienverteilung, CliLiestFugParaCfg) {
    std::string Quelle = Datei("lang.txt", "# Länge zuerst\r\nx,11.5,47.25\r\ny,12.5,48.25\r\n");
    auto Starten = [&](const std::string& Ziel) {
        std::string Befehl = "XDG_CONFIG_HOME='" + Ordner.Pfad +
                             "' '" PISTRANO_CLI "' --von Fugawi --nach ALP -o '" + Ziel + "' '" +
                             Quelle + "' >/dev/null 2>&1";
        int s = std::system(Befehl.c_str());
        return WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    };
    EXPECT_EQ(Starten(Ordner / "a.tk"), 1); // Standard: "x" ist keine Breite
    ASSERT_TRUE(FugawiReihenfolgeSpeichern(
        {FugawiSpalte::Fuellparameter, FugawiSpalte::Laengengrad, FugawiSpalte::Breitengrad},
        Ordner / "KVEX-Software/FugPara.cfg"));
    ASSERT_EQ(Starten(Ordner / "b.tk"), 0);
    EXPECT_EQ(DateiInhalt(Ordner / "b.tk"), "47.2500000,11.5000000\r\n48.2500000,12.5000000\r\n");
}

TEST_F(Linienverteilung, RunShMitNmeaBeispiel) {
    std::string Kopie = Datei("eibsee.nmea", DateiInhalt(Beispiel("eibsee.nmea")));
    std::string Befehl = "'" PISTRANO_CLI "' '" + Kopie + "' /KOM >/dev/null 2>&1";
    ASSERT_EQ(std::system(Befehl.c_str()), 0);
    EXPECT_EQ(DateiInhalt(Ordner / "eibsee.trk").size(), 360u * 16);
}

} // namespace
