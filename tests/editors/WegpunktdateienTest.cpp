/*
 * Tests loading and saving waypoint files through the main window's waypoint menu actions and file
 * drops, with every dialog answered by the scripted SKRIPT_DIALOGE object D. Each test queues file
 * choices with a filter index in D.Auswahlen and answers in D.Antworten, then triggers an action.
 * It then checks the recorded file dialogs in D.Dateidialoge, the messages in D.Meldungen_, the
 * waypoint grid and the files in the temporary folder. Input files come from the conversion
 * object's own Glopus and GPX writers, and saved files are read back with its readers. Each test
 * gets a fresh window, built after the settings folder has been cleared.
 */
#include "editors/Wegpunktdateien.h"
#include "Hilfen.h"
#include "app/Einstellungsdatei.h"
#include "app/Pistrano_.h"
#include "core/Programm.h"
#include "editors/Wegpunkteditor.h"
#include "plattform/SkriptDialoge.h"
#include "plattform/StringGrid.h"
#include "shell/Kontextmenue.h"

#include <QAction>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

class Wegpunktdateien : public ::testing::Test {
protected:
    void SetUp() override {
        // Deletes the whole folder holding the settings file, not just the file, so nothing saved
        // by an earlier test or run reaches the new window.
        std::filesystem::remove_all(std::filesystem::path(EinstellungsdateiPfad()).parent_path());
        // Die Frage des ersten Starts nach dem Kontextmenü ist hier kein Thema.
        ErstenStartVermerken(Programm::Titel);
        // The window is built last, after clearing and the first-start note, without command-line
        // arguments. It gets D, so every file dialog and message goes through the script.
        f = std::make_unique<TfrmMain>(std::vector<std::string>{}, D);
    }
    // Grid columns used here: 0 row number, 1 name, 2 latitude, 3 longitude, 4 height, 5 comment.
    // Data rows start at 1.
    StringGrid& G() { return *f->StringGrid_Wegpunkte; }
    const TRACKKONVERTIERUNG& K() { return f->Ablauf().Konvertierung; }
    // Eine Glopus-Datei mit Wegpunkten dieser Kommentare (Breite 47, 48, ...);
    // Glopus kennt keine Namen.
    std::string Glopus(const std::string& Datei, std::initializer_list<const char*> Namen) {
        WEGPUNKTLISTE l;
        // Latitudes count up from 47, so {"A1", "A2"} gives points at 47 and 48, and a second file
        // starts again at 47.
        double b = 47;
        for (const char* n : Namen) {
            WEGPUNKTE w;
            w.Kommentar = n;
            w.Breitengrad = b++;
            w.Laengengrad = 11.25;
            l.push_back(w);
        }
        std::string Ziel = Ordner / Datei;
        // EXPECT rather than ASSERT: a failed write is recorded, but the path is still returned
        // and the test goes on.
        EXPECT_EQ(K().GlopusWegpunkteSchreiben(l, std::int32_t(l.size()), Ziel), Ergebnis::Erfolg);
        return Ziel;
    }
    // Eine GPX-Datei mit Wegpunkten dieser Namen (Windows-1252), Breite ab Breite.
    std::string Gpx(const std::string& Datei, std::initializer_list<const char*> Namen,
                    double Breite) {
        WEGPUNKTLISTE l;
        for (const char* n : Namen) {
            WEGPUNKTE w;
            w.Name = n;
            // Breite is a copy, so the increment only moves the latitude of the next name;
            // Gpx("b.gpx", {"Gipfel"}, 50) writes one point at 50.
            w.Breitengrad = Breite++;
            w.Laengengrad = 11.5;
            // Every GPX point gets height 812, which the grid shows as "812,0".
            w.Hoehe = 812;
            l.push_back(w);
        }
        std::string Ziel = Ordner / Datei;
        EXPECT_EQ(K().GpxWegpunkteSchreiben(l, std::int32_t(l.size()), Ziel), Ergebnis::Erfolg);
        return Ziel;
    }
    void Zeile(int z, const char* Name, const char* Breite, const char* Laenge, const char* Hoehe) {
        // Grows the grid only when row z does not exist yet. Rows can therefore be filled in any
        // order, and filling a lower row later keeps the row count. Column 0 gets z as the row
        // number.
        if (G().RowCount() <= z) G().SetRowCount(z + 1);
        G().SetCell(0, z, QString::number(z));
        G().SetCell(1, z, QString::fromUtf8(Name));
        G().SetCell(2, z, Breite);
        G().SetCell(3, z, Laenge);
        G().SetCell(4, z, Hoehe);
    }
    // D and Ordner are declared before f, so the window is destroyed first, while the dialog
    // script and the temporary folder still exist.
    SKRIPT_DIALOGE D;
    TEMPORDNER Ordner;
    std::unique_ptr<TfrmMain> f;
};

// Two Glopus files chosen together with filter 2 are appended below the existing row 1, one row
// per waypoint: 1 old + 2 + 1 fills rows 1 to 4, so RowCount is 5.
TEST_F(Wegpunktdateien, ZweiDateienMitDemFilterUntenAnhaengen) {
    std::string a = Glopus("a.asc", {"A1", "A2"}), b = Glopus("b.asc", {"B1"});
    Zeile(1, "Alt", "1", "2", "3");
    // Deliberately set to a value that does not match the grid, to show that loading files leaves
    // the waypoint count alone.
    f->Ablauf().AnzahlWegpunkte = 5;
    D.Auswahlen.push_back({{a, b}, 2});
    f->mnuWegpunkteLaden->trigger();
    ASSERT_EQ(D.Dateidialoge.size(), 1U);
    const DATEIDIALOG& d = D.Dateidialoge[0].Dialog;
    EXPECT_EQ(d.Titel, "Wegpunktdatei laden");
    EXPECT_EQ(d.Filter, WegpunktfilterOeffnen());
    EXPECT_TRUE(d.MehrereDateien);
    EXPECT_TRUE(D.Meldungen_.empty());
    ASSERT_EQ(G().RowCount(), 5);
    // The old row has no comment; the Glopus points carry their texts as comments, since the
    // format has no names.
    const char* Kommentare[] = {"", "A1", "A2", "B1"};
    EXPECT_EQ(G().ZelleUtf8(1, 1), "Alt");
    EXPECT_EQ(G().ZelleUtf8(1, 2), "Wegpunkt 1");
    EXPECT_EQ(G().ZelleUtf8(1, 4), "Wegpunkt 1"); // jede Datei zählt für sich
    for (int z = 1; z <= 4; ++z) {
        EXPECT_EQ(G().ZelleUtf8(5, z), Kommentare[z - 1]);
        EXPECT_EQ(G().ZelleUtf8(0, z), std::to_string(z));
    }
    // Coordinates are written with a decimal comma and eight decimals.
    EXPECT_EQ(G().ZelleUtf8(2, 2), "47,00000000");
    EXPECT_EQ(G().ZelleUtf8(3, 4), "11,25000000");
    // Loading switches to page 1, the waypoint page.
    EXPECT_EQ(f->Seiten->currentIndex(), 1);
    EXPECT_EQ(f->Ablauf().AnzahlWegpunkte, 5); // die Liste folgt erst der Trackseite
    // The load dialog remembers the folder of the chosen files, with a trailing separator (Ordner
    // / ""), and the chosen filter index.
    EXPECT_EQ(f->WegpunktdialogLaden().Ordner, Ordner / "");
    EXPECT_EQ(f->WegpunktdialogLaden().Filterindex, 2);
}

TEST_F(Wegpunktdateien, ZweiGpxDateienJederWegpunktEinmalInDerReihe) {
    // The names are written to the GPX file in Windows-1252; "Hütte" in Pruefen shows they come
    // back in the grid as UTF-8.
    std::string a = Gpx("a.gpx", {"H\xFCtte", "Alm"}, 47), b = Gpx("b.gpx", {"Gipfel"}, 50);
    Zeile(1, "Alt", "1", "2", "3");
    D.Auswahlen.push_back({{a, b}, 6});
    f->mnuWegpunkteLaden->trigger();
    EXPECT_TRUE(D.Meldungen_.empty());
    EXPECT_EQ(f->WegpunktdialogLaden().Filterindex, 6);
    // Run before and after the round trip over the track page, so the same four rows must survive
    // it. Latitudes 47 and 48 come from a.gpx and 50 from b.gpx.
    auto Pruefen = [&] {
        const char* Namen[] = {"Alt", "Hütte", "Alm", "Gipfel"};
        const char* Breiten[] = {"1", "47,00000000", "48,00000000", "50,00000000"};
        ASSERT_EQ(G().RowCount(), 5);
        for (int z = 1; z <= 4; ++z) {
            SCOPED_TRACE(z);
            EXPECT_EQ(G().ZelleUtf8(0, z), std::to_string(z));
            EXPECT_EQ(G().ZelleUtf8(1, z), Namen[z - 1]);
            EXPECT_EQ(G().ZelleUtf8(2, z), Breiten[z - 1]);
        }
        EXPECT_EQ(G().ZelleUtf8(3, 4), "11,50000000");
        EXPECT_EQ(G().ZelleUtf8(4, 4), "812,0");
    };
    Pruefen();
    EXPECT_EQ(f->Seiten->currentIndex(), 1);
    // Hin und zurück über die Trackseite: die Liste folgt der Tabelle, die
    // Tabelle bekommt nichts doppelt.
    f->Seiten->setCurrentIndex(0);
    // Only showing the track page copies the grid into the list: the old row plus three loaded
    // points gives 4, with "Gipfel" last.
    EXPECT_EQ(f->Ablauf().AnzahlWegpunkte, 4);
    EXPECT_EQ(f->Ablauf().Wegpunkte[3].Name, "Gipfel");
    f->Seiten->setCurrentIndex(1);
    Pruefen();
}

TEST_F(Wegpunktdateien, FallenGelasseneAscDateiWirdErkannt) {
    std::string a = Glopus("x.asc", {"Quelle"});
    // Dropping a file while the waypoint page is shown loads it as waypoints by its .asc ending,
    // without a dialog, and does not make it the command-line file.
    f->Seiten->setCurrentIndex(1);
    f->DateienFallenLassen({a});
    EXPECT_TRUE(D.Dateidialoge.empty());
    EXPECT_TRUE(D.Meldungen_.empty());
    EXPECT_EQ(G().ZelleUtf8(5, 1), "Quelle");
    EXPECT_EQ(G().RowCount(), 2);
    EXPECT_TRUE(f->Ablauf().KommandozeilenDatei.empty());
}

TEST_F(Wegpunktdateien, UnlesbareDateiMeldenUndWeiterlesen) {
    std::string Kaputt = Ordner / "kaputt.asc";
    // A file without a valid line gives one warning that names only its file name.
    DateiAnlegen(Kaputt, "kein Wegpunkt\r\n");
    std::string b = Glopus("b.asc", {"B1"});
    D.Auswahlen.push_back({{Kaputt, b}, 2});
    f->mnuWegpunkteLaden->trigger();
    ASSERT_EQ(D.Meldungen_.size(), 1U);
    EXPECT_EQ(D.Meldungen_[0].Titel, "Pistrano - Information");
    EXPECT_EQ(D.Meldungen_[0].Text,
              "Die Wegpunktdatei \"kaputt.asc\" enthält keine gültigen Wegpunktdaten.");
    EXPECT_EQ(D.Meldungen_[0].Art, Symbol::Warnung);
    // The next chosen file still loads, into row 1, since nothing from the broken file was added.
    EXPECT_EQ(G().ZelleUtf8(5, 1), "B1");
}

// Wegpunkte außerhalb der Erde fallen nach dem Lesen weg, mit einem Hinweis
// je Datei, mit gewähltem Filter wie beim Fallenlassen; bleibt keiner, hat
// die Datei keine gültigen Wegpunkte.
TEST_F(Wegpunktdateien, WegpunkteAusserhalbFallenWeg) {
    const std::string Datei = std::string(PISTRANO_DATEN) + "/text/ausserhalb_wegpunkte.asc";
    std::string Weit = Ordner / "weit.asc";
    // The only point has a coordinate out of range. Once it is dropped nothing is left, so this
    // file gets the no-valid-data message instead of the hint.
    DateiAnlegen(Weit, "200.0,47.5,\"Nirgends\"\r\n");
    D.Auswahlen.push_back({{Datei, Weit}, 2});
    f->mnuWegpunkteLaden->trigger();
    // Dropping the same data file again appends its two kept points a second time and repeats the
    // hint. The messages are therefore hint, error, hint.
    f->DateienFallenLassen({Datei});
    ASSERT_EQ(D.Meldungen_.size(), 3U);
    const std::string Hinweis =
        "In der Datei \"ausserhalb_wegpunkte.asc\" wurde 1 Punkt mit Koordinaten außerhalb des "
        "gültigen Bereichs (Breite ±90°, Länge ±180°) übergangen.";
    EXPECT_EQ(D.Meldungen_[0].Titel, "Pistrano - HINWEIS");
    EXPECT_EQ(D.Meldungen_[0].Text, Hinweis);
    EXPECT_EQ(D.Meldungen_[1].Text,
              "Die Wegpunktdatei \"weit.asc\" enthält keine gültigen Wegpunktdaten.");
    EXPECT_EQ(D.Meldungen_[2].Text, Hinweis);
    // Two kept points per load, loaded twice, give rows 1 to 4. The point exactly at latitude -90
    // is kept, so the range includes its ends.
    ASSERT_EQ(G().RowCount(), 5);
    const char* Kommentare[] = {"Gut", "Suedpol-Breite", "Gut", "Suedpol-Breite"};
    for (int z = 1; z <= 4; ++z)
        EXPECT_EQ(G().ZelleUtf8(5, z), Kommentare[z - 1]) << z;
    EXPECT_EQ(G().ZelleUtf8(2, 2), "-90,00000000");
}

// Saving three selected rows with filter 1 writes one .pos file per waypoint into the folder of
// the chosen name; the chosen file name itself is not used.
TEST_F(Wegpunktdateien, DreiZeilenAlsKompassDateien) {
    Zeile(1, "Hütte", "47,1", "11,2", "1700,0");
    Zeile(2, "Gipfel/Kreuz", "47,2", "11,3", "2100,0");
    Zeile(3, "", "47,3", "11,4", "900,0");
    // Columns 1 to 8, rows 1 to 3.
    G().SetSelection({1, 1, 8, 3});
    D.Auswahlen.push_back({{Ordner / "egal.pos"}, 1});
    f->mnuWegpunkteSpeichern->trigger();
    ASSERT_EQ(D.Dateidialoge.size(), 1U);
    EXPECT_EQ(D.Dateidialoge[0].Dialog.Dateiname, "3 Wegpunkte");
    EXPECT_EQ(D.Dateidialoge[0].Dialog.Titel, "Wegpunktdatei speichern");
    EXPECT_EQ(D.Dateidialoge[0].Dialog.Filter, WegpunktfilterSpeichern());
    EXPECT_TRUE(D.Meldungen_.empty());
    // File names come from the waypoint names: the slash is dropped from "Gipfel/Kreuz", and the
    // unnamed row 3 becomes "Wegpunkt 3".
    EXPECT_EQ(Ordner.Inhalt(),
              (std::vector<std::string>{"GipfelKreuz.pos", "Hütte.pos", "Wegpunkt 3.pos"}));
    EXPECT_EQ(f->WegpunktdialogSpeichern().Ordner, Ordner / "");
    EXPECT_EQ(f->WegpunktdialogSpeichern().Filterindex, 1);
    // Zurückgelesen: Name aus dem Dateinamen, Koordinaten aus der Zeile.
    WEGPUNKTLISTE l;
    std::int32_t n = 0;
    // Reading back gives one waypoint whose coordinates come from the file's contents, not from
    // its name.
    ASSERT_EQ(K().KompassWegpunkteLesen(l, n, 0, Ordner / "Hütte.pos"), Ergebnis::Erfolg);
    ASSERT_EQ(n, 1);
    EXPECT_NEAR(l[0].Breitengrad, 47.1, 1e-6);
}

// Namen über die Grenze des Ordners: gekürzt an einer Zeichengrenze, die
// Endung bleibt, ein gleicher Name bekommt die Nummer. Scheitert eine Datei,
// nennt die Meldung den Wegpunkt.
TEST_F(Wegpunktdateien, LangeNamenAlsKompassDateien) {
    // 150 times "ä", two bytes each in UTF-8, so "x" + Umlaute is 301 bytes.
    std::string Umlaute;
    for (int i = 0; i < 150; ++i)
        Umlaute += "ä";
    const std::string Lang(300, 'A');
    Zeile(1, Lang.c_str(), "47,1", "11,2", "1");
    Zeile(2, Lang.c_str(), "47,2", "11,2", "1");
    Zeile(3, ("x" + Umlaute).c_str(), "47,3", "11,2", "1");
    G().SetSelection({1, 1, 8, 3});
    D.Auswahlen.push_back({{Ordner / "egal.pos"}, 1});
    f->mnuWegpunkteSpeichern->trigger();
    EXPECT_TRUE(D.Meldungen_.empty());
    // 300 'A' are cut to 240 bytes, and the second equal name gets "_1". The umlaut name is cut to
    // "x" plus 238 bytes, 239 in all, because a cut at 240 bytes would split the 120th "ä".
    EXPECT_EQ(Ordner.Inhalt(), (std::vector<std::string>{std::string(240, 'A') + ".pos",
                                                         std::string(240, 'A') + "_1.pos",
                                                         "x" + Umlaute.substr(0, 238) + ".pos"}));

    // Saving again into a subfolder that does not exist fails for all three files, each with its
    // own message. The third message names the full waypoint name but the shortened path.
    D.Auswahlen.push_back({{Ordner / "fehlt/egal.pos"}, 1});
    f->mnuWegpunkteSpeichern->trigger();
    ASSERT_EQ(D.Meldungen_.size(), 3u);
    EXPECT_EQ(D.Meldungen_[2].Text,
              "Der Wegpunkt \"x" + Umlaute + "\" konnte nicht in die Datei \"" + Ordner.Pfad +
                  "/fehlt/x" + Umlaute.substr(0, 238) + ".pos\" geschrieben werden.");
}

// With a single current row and no selection, the save dialog suggests that row's name. "?" is
// left out of "Rast?", and an empty name becomes "Wegpunkt" plus the row number.
TEST_F(Wegpunktdateien, EinzelneZeileSchlaegtIhrenNamenVor) {
    Zeile(1, "Rast?", "47,1", "11,2", "1");
    Zeile(2, "", "47,1", "11,2", "1");
    G().SetCurrent(2, 1);
    f->mnuWegpunkteSpeichern->trigger(); // Dialog abgebrochen: nichts geschrieben
    ASSERT_EQ(D.Dateidialoge.size(), 1U);
    EXPECT_EQ(D.Dateidialoge[0].Dialog.Dateiname, "Rast");
    G().SetCurrent(2, 2);
    f->mnuWegpunkteSpeichern->trigger();
    EXPECT_EQ(D.Dateidialoge[1].Dialog.Dateiname, "Wegpunkt 2");
    EXPECT_TRUE(Ordner.Inhalt().empty());
}

// One empty row among the selected rows stops the whole save with an error, so even the valid row
// A is not written.
TEST_F(Wegpunktdateien, UngueltigeLetzteZeileSchreibtNichts) {
    Zeile(1, "A", "47,1", "11,2", "1");
    Zeile(2, "", "", "", "");
    G().SetSelection({1, 1, 8, 2});
    D.Auswahlen.push_back({{Ordner / "alle.asc"}, 2});
    f->mnuWegpunkteSpeichern->trigger();
    ASSERT_EQ(D.Meldungen_.size(), 1U);
    EXPECT_EQ(D.Meldungen_[0].Titel, "Fehler");
    EXPECT_EQ(D.Meldungen_[0].Text, "Ein zum Speichern markierter Wegpunkt enthält fehlerhafte "
                                    "Parameter.\nBitte prüfen Sie nochmals alle Parameter des "
                                    "Wegpunktes.");
    EXPECT_TRUE(Ordner.Inhalt().empty());
}

// Ein Ordner, den es beim Schreiben nicht mehr gibt: die Meldung nennt Datei
// und Grund, statt still nichts zu schreiben.
TEST_F(Wegpunktdateien, ScheiterndesSpeichernWirdGemeldet) {
    Zeile(1, "A", "47,1", "11,2", "1");
    Zeile(2, "B", "47,2", "11,3", "2");
    G().SetSelection({1, 1, 8, 2});
    // The subfolder "weg" is never created.
    const std::string Ziel = std::string(Ordner / "weg") + "/alle.asc";
    D.Auswahlen.push_back({{Ziel}, 2});
    f->mnuWegpunkteSpeichern->trigger();
    ASSERT_EQ(D.Meldungen_.size(), 1U);
    EXPECT_EQ(D.Meldungen_[0].Titel, "Pistrano - Fehler");
    EXPECT_NE(D.Meldungen_[0].Text.find("\"" + Ziel + "\""), std::string::npos);
    EXPECT_NE(D.Meldungen_[0].Text.find("gibt es nicht (mehr)"), std::string::npos);
    EXPECT_TRUE(Ordner.Inhalt().empty());
}

// A row whose latitude is "x" is skipped with one message. The file holds only A and C, so the
// second point read back has latitude 47.3.
TEST_F(Wegpunktdateien, UngueltigeZeileInDerMitteFehltNurInDerDatei) {
    Zeile(1, "A", "47,1", "11,2", "1");
    Zeile(2, "B", "x", "11,2", "1");
    Zeile(3, "C", "47,3", "11,2", "1");
    G().SetSelection({1, 1, 8, 3});
    D.Auswahlen.push_back({{Ordner / "alle.asc"}, 2});
    f->mnuWegpunkteSpeichern->trigger();
    EXPECT_EQ(D.Meldungen_.size(), 1U);
    WEGPUNKTLISTE l;
    std::int32_t n = 0;
    ASSERT_EQ(K().GlopusWegpunkteLesen(l, n, 0, Ordner / "alle.asc"), Ergebnis::Erfolg);
    ASSERT_EQ(n, 2);
    EXPECT_NEAR(l[1].Breitengrad, 47.3, 1e-5);
}

// The ending check is case-sensitive: ".ASC" does not count as the filter's ".asc", which is
// appended.
TEST_F(Wegpunktdateien, EndungInGrossbuchstabenBekommtDieDesFilters) {
    Zeile(1, "A", "47,1", "11,2", "1");
    G().SetCurrent(1, 1);
    D.Auswahlen.push_back({{Ordner / "Punkte.ASC"}, 2});
    f->mnuWegpunkteSpeichern->trigger();
    EXPECT_EQ(Ordner.Inhalt(), std::vector<std::string>{"Punkte.ASC.asc"});
}

TEST_F(Wegpunktdateien, GpxEndungWirdGenauVerglichen) {
    // Nur die genau geschriebene Endung des Filters gilt als vorhanden.
    struct FALL {
        const char *Gewaehlt, *Datei;
    } Faelle[] = {{"Punkte.GPX", "Punkte.GPX.gpx"},
                  {"Punkte.gpx", "Punkte.gpx"},
                  {"Punkte", "Punkte.gpx"},
                  {"Punkte.gpx.txt", "Punkte.gpx.txt.gpx"}};
    Zeile(1, "A", "47,1", "11,2", "1");
    Zeile(2, "B", "47,2", "11,3", "2");
    G().SetSelection({1, 1, 8, 2});
    for (const FALL& Fall : Faelle) {
        SCOPED_TRACE(Fall.Gewaehlt);
        // A new folder per case, so Inhalt lists only the file this case wrote.
        TEMPORDNER Ziel;
        // Filter index 6 is the one used with GPX files in these tests, and each result is read
        // back with the GPX reader.
        D.Auswahlen.push_back({{Ziel / Fall.Gewaehlt}, 6});
        f->mnuWegpunkteSpeichern->trigger();
        ASSERT_EQ(Ziel.Inhalt(), std::vector<std::string>{Fall.Datei});
        WEGPUNKTLISTE l;
        std::int32_t n = 0;
        ASSERT_EQ(K().GpxWegpunkteLesen(l, n, 0, Ziel / Fall.Datei), Ergebnis::Erfolg);
        ASSERT_EQ(n, 2);
        EXPECT_EQ(l[0].Name, "A");
        EXPECT_EQ(l[1].Name, "B");
        EXPECT_NEAR(l[1].Laengengrad, 11.3, 1e-7);
    }
    EXPECT_TRUE(D.Meldungen_.empty());
    EXPECT_EQ(f->WegpunktdialogSpeichern().Filterindex, 6);
}

// Loading several files is one undo step. A single undo removes all three added rows and leaves
// nothing more to undo, and redo restores them with their row numbers.
TEST_F(Wegpunktdateien, HinzufuegenMehrererDateienIstEinSchritt) {
    Zeile(1, "Alt", "1,0", "2,0", "3,0");
    const std::string a = Glopus("a.asc", {"A1", "A2"});
    const std::string b = Glopus("b.asc", {"B1"});
    D.Auswahlen.push_back({{a, b}, 2});
    f->mnuWegpunkteLaden->trigger();
    ASSERT_EQ(G().RowCount(), 5);
    EXPECT_EQ(G().ZelleUtf8(5, 4), "B1");
    WEGPUNKTEDITOR& E = *f->Wegpunkteditor;
    E.mnuRueckgaengig->trigger();
    EXPECT_EQ(G().RowCount(), 2);
    EXPECT_EQ(G().ZelleUtf8(1, 1), "Alt");
    EXPECT_FALSE(E.Verlauf.KannRueckgaengig());
    E.mnuWiederholen->trigger();
    ASSERT_EQ(G().RowCount(), 5);
    EXPECT_EQ(G().ZelleUtf8(5, 2), "A1");
    EXPECT_EQ(G().ZelleUtf8(0, 4), "4");
}

TEST_F(Wegpunktdateien, TrackLadenFragtNachWegpunktenAusDateien) {
    // Hinzugefügte Wegpunkte stehen nur in der Tabelle; das Laden einer
    // Trackdatei darf sie nicht ungefragt verwerfen.
    std::string a = Glopus("a.asc", {"A1"});
    D.Auswahlen.push_back({{a}, 2});
    f->mnuWegpunkteLaden->trigger();
    // After loading, the waypoints exist only in the grid and the list is still empty; the
    // question on loading the track counts the grid row ("bereits "1" Wegpunkte").
    ASSERT_EQ(f->Ablauf().AnzahlWegpunkte, 0);
    std::string Track = Ordner / "t.trk";
    std::filesystem::copy_file(PISTRANO_BEISPIELE "/partnachklamm.trk", Track);
    // Zuerst die Frage nach den ungespeicherten Änderungen der Tabelle
    // (Nein: nicht speichern), dann die nach ihren Wegpunkten (Nein: behalten).
    D.Antworten.push_back(Antwort::Nein);
    D.Antworten.push_back(Antwort::Nein);
    D.Auswahlen.push_back({{Track}, 1});
    f->mnuTrackLaden->trigger();
    ASSERT_EQ(D.Meldungen_.size(), 2U);
    EXPECT_EQ(D.Meldungen_[0].Titel, "Pistrano - Änderungen speichern?");
    EXPECT_EQ(D.Meldungen_[1].Titel, "Pistrano - ACHTUNG");
    EXPECT_NE(D.Meldungen_[1].Text.find("bereits \"1\" Wegpunkte"), std::string::npos);
    // With "Nein" to both questions, the loaded waypoint stays in row 1.
    EXPECT_EQ(G().ZelleUtf8(5, 1), "A1");
    EXPECT_GE(f->Ablauf().AnzahlWegpunkte, 1);
}

// Every reader returned by WegpunktquellenBauen must fail on a file that does not exist. A failure
// names the reader by its Bezeichnung.
TEST(WegpunktdateiLesen, ReiheDerLeser) {
    // AUFZEICHNUNG only serves as the sink that the conversion object needs; no window is built
    // here.
    AUFZEICHNUNG Senke;
    TRACKKONVERTIERUNG K(Senke);
    TEMPORDNER Ordner;
    std::string Datei = Ordner / "fehlt.wpt";
    for (const WEGPUNKT_QUELLE& Zeile : WegpunktquellenBauen())
        EXPECT_NE(WegpunktdateiLesen(K, Zeile, Datei).Resultat, Ergebnis::Erfolg)
            << Zeile.Bezeichnung;
}

} // namespace
