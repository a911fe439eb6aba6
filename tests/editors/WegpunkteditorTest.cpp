/*
 * Tests the main window's waypoint table editor. It checks how grid rows become the run's waypoint
 * list when the track page is shown, and how incomplete or invalid rows are kept, cleared or
 * reported. It also checks how new waypoints, key presses and leaving the table fill in and
 * correct cells. Each kind of change must form exactly one undo step, and the context menu's
 * entries and shortcuts are checked. The fixture sets a fixed clock before building the window, so
 * new rows get a known date and time, and resets the clock in TearDown.
 */
#include "editors/Wegpunkteditor.h"
#include "Hilfen.h"
#include "app/Einstellungsdatei.h"
#include "app/Pistrano_.h"
#include "core/DatumZeit.h"
#include "core/Programm.h"
#include "editors/Tabellenaufbau.h"
#include "editors/Tabellenstand.h"
#include "editors/Trackpunkteditor.h"
#include "plattform/SkriptDialoge.h"
#include "plattform/StringGrid.h"
#include "shell/Kontextmenue.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

class Wegpunkteditor : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears the settings folder so each window starts without state saved by an earlier run.
        std::filesystem::remove_all(std::filesystem::path(EinstellungsdateiPfad()).parent_path());
        // Die Frage des ersten Starts nach dem Kontextmenü ist hier kein Thema.
        ErstenStartVermerken(Programm::Titel);
        // NeuerWegpunkt fills date and time from this clock, as NeuerWegpunktZweimal checks.
        UhrStellen(ZEITPUNKT{2024, 3, 5, 14, 15, 16});
        f = std::make_unique<TfrmMain>(std::vector<std::string>{}, D);
        // E points into f and must be read again whenever f is rebuilt, as calling SetUp does.
        E = f->Wegpunkteditor;
        // An ASSERT in SetUp ends the test before a null editor can be used.
        ASSERT_NE(E, nullptr);
    }
    // Resets the clock so the fixed time does not carry over into later tests.
    void TearDown() override { UhrStellen(std::nullopt); }
    StringGrid& G() { return *f->StringGrid_Wegpunkte; }
    // Zeile z: Name, Breite, Länge, Höhe.
    void Zeile(int z, const char* Name, const char* Breite, const char* Laenge, const char* Hoehe) {
        if (G().RowCount() <= z) G().SetRowCount(z + 1);
        G().SetCell(0, z, QString::number(z));
        G().SetCell(1, z, QString::fromUtf8(Name));
        G().SetCell(2, z, Breite);
        G().SetCell(3, z, Laenge);
        G().SetCell(4, z, Hoehe);
    }
    // Goes through page 1 first: setting the index a QTabWidget already shows emits no change, so
    // this makes the track-page handling run even when page 0 is current.
    void Trackseite() {
        f->Seiten->setCurrentIndex(1);
        f->Seiten->setCurrentIndex(0);
    }
    static WEGPUNKTLISTE Liste(std::initializer_list<const char*> Namen) {
        WEGPUNKTLISTE l;
        double b = 47;
        for (const char* n : Namen) {
            WEGPUNKTE w;
            w.Name = n;
            w.Breitengrad = b++;
            w.Laengengrad = 11.5;
            // 812.25 shows in the grid with one decimal, as "812,3".
            w.Hoehe = 812.25;
            w.Datum = "01.02.2024";
            l.push_back(w);
        }
        return l;
    }
    SKRIPT_DIALOGE D;
    TEMPORDNER Ordner;
    std::unique_ptr<TfrmMain> f;
    WEGPUNKTEDITOR* E = nullptr;
};

TEST_F(Wegpunkteditor, UnvollstaendigeZeileInDerMitteBleibtUndZaehltNicht) {
    f->Seiten->setCurrentIndex(1);
    Zeile(1, "A", "47,1", "11,2", "700,0");
    // Row 2 lacks longitude and height. It stays in the grid (4 rows) but is left out of the list,
    // so C becomes the second waypoint, and no message is shown for it.
    Zeile(2, "B", "47,2", "", "");
    Zeile(3, "C", "47,3", "11,4", "900,5");
    f->Seiten->setCurrentIndex(0);
    ABLAUF& A = f->Ablauf();
    EXPECT_EQ(G().RowCount(), 4);
    ASSERT_EQ(A.AnzahlWegpunkte, 2);
    EXPECT_EQ(A.Wegpunkte[0].Name, "A");
    EXPECT_EQ(A.Wegpunkte[1].Name, "C");
    EXPECT_DOUBLE_EQ(A.Wegpunkte[1].Hoehe, 900.5);
    EXPECT_TRUE(D.Meldungen_.empty());
}

TEST_F(Wegpunkteditor, UnbekannteHoeheDatumUndUhrzeitBleibenUnbekannt) {
    WEGPUNKTLISTE l = Liste({"Michel", "Polder"});
    l[0].Hoehe = HoeheUnbekannt;
    l[0].Datum.clear();
    l[1].Hoehe = -5.5;
    l[1].Uhrzeit = "08:09:10";
    // HoeheUnbekannt, an empty date and a missing time all appear as empty cells.
    E->WegpunkteAnhaengen(l, 2);
    ASSERT_EQ(G().RowCount(), 3);
    EXPECT_EQ(G().ZelleUtf8(WP::Hoehe, 1), "");
    EXPECT_EQ(G().ZelleUtf8(WP::Datum, 1), "");
    EXPECT_EQ(G().ZelleUtf8(WP::Uhrzeit, 1), "");
    EXPECT_EQ(G().ZelleUtf8(WP::Hoehe, 2), "-5,5");
    // Eine geleerte Höhe wird unbekannt; die Prüfungen beim Verlassen lassen
    // die leeren Zellen leer.
    G().SetCell(WP::Hoehe, 2, "");
    E->TabelleVerlassen();
    EXPECT_EQ(G().ZelleUtf8(WP::Hoehe, 2), "");
    EXPECT_EQ(G().ZelleUtf8(WP::Datum, 1), "");
    EXPECT_EQ(G().ZelleUtf8(WP::Uhrzeit, 1), "");
    // Both rows still count as complete although row 2's height is now empty, so a height is not
    // needed.
    EXPECT_EQ(E->VollstaendigeZeilen(), 2);
    Trackseite();
    ABLAUF& A = f->Ablauf();
    ASSERT_EQ(A.AnzahlWegpunkte, 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(HoeheBekannt(A.Wegpunkte[std::size_t(i)].Hoehe)) << i;
    EXPECT_EQ(A.Wegpunkte[0].Datum, "");
    EXPECT_EQ(A.Wegpunkte[0].Uhrzeit, "");
    EXPECT_EQ(A.Wegpunkte[1].Datum, "01.02.2024");
    EXPECT_EQ(A.Wegpunkte[1].Uhrzeit, "08:09:10");
    EXPECT_TRUE(D.Meldungen_.empty());
    // Ein neuer Wegpunkt kommt in eine neue Zeile, statt der Zeile ohne Höhe
    // eine auszudenken.
    E->NeuerWegpunkt();
    ASSERT_EQ(G().RowCount(), 4);
    EXPECT_EQ(G().ZelleUtf8(WP::Hoehe, 2), "");
    EXPECT_EQ(G().ZelleUtf8(WP::Name, 3), "Wegpunkt 3");
}

TEST_F(Wegpunkteditor, LeereZeilenUntenFallenWeg) {
    f->Seiten->setCurrentIndex(1);
    Zeile(1, "A", "47,1", "11,2", "700,0");
    // Trailing rows without coordinates are cut off when the track page is shown, even one that
    // has a name, leaving 3 rows.
    Zeile(2, "B", "47,2", "11,3", "1");
    Zeile(3, "", "", "", "");
    Zeile(4, "Wegpunkt 4", "", "", "");
    f->Seiten->setCurrentIndex(0);
    EXPECT_EQ(G().RowCount(), 3);
    EXPECT_EQ(f->Ablauf().AnzahlWegpunkte, 2);
}

TEST_F(Wegpunkteditor, EinzigeUnvollstaendigeZeileWirdGeleert) {
    f->Seiten->setCurrentIndex(1);
    Zeile(1, "Halb", "47,1", "", "");
    // The only row is incomplete, so it is emptied in columns 1 to 8, including this note in
    // column 6. The row itself stays, and the list gets no waypoint.
    G().SetCell(6, 1, "Notiz");
    G().SetCurrent(1, 1);
    f->Seiten->setCurrentIndex(0);
    EXPECT_EQ(G().RowCount(), 2);
    for (int s = 1; s <= 8; ++s)
        EXPECT_EQ(G().ZelleUtf8(s, 1), "") << s;
    EXPECT_EQ(f->Ablauf().AnzahlWegpunkte, 0);
}

TEST_F(Wegpunkteditor, UngueltigeZahlWirdGemeldetUndBleibtInDerTabelle) {
    f->Seiten->setCurrentIndex(1);
    Zeile(1, "A", "47,1", "11,2", "700,0");
    // "4x" is not a number. The row stays, the list takes A and C, and one error names row number
    // 2.
    Zeile(2, "B", "4x", "11,3", "1");
    Zeile(3, "C", "47,3", "11,4", "2");
    f->Seiten->setCurrentIndex(0);
    EXPECT_EQ(G().RowCount(), 4);
    ASSERT_EQ(f->Ablauf().AnzahlWegpunkte, 2);
    EXPECT_EQ(f->Ablauf().Wegpunkte[1].Name, "C");
    ASSERT_EQ(D.Meldungen_.size(), 1U);
    EXPECT_EQ(D.Meldungen_[0].Titel, "Pistrano - FEHLER");
    EXPECT_EQ(D.Meldungen_[0].Text, "Der Wegpunkt Nr.: \"2\" enthält ungültige Daten\nund konnte "
                                    "aus diesem Grund nicht übernommen werden!");
}

TEST_F(Wegpunkteditor, NeuerWegpunktZweimal) {
    f->Seiten->setCurrentIndex(1);
    // A new row gets 90 and 180 as coordinates, height 0, empty columns 5 and 6, and the clock's
    // date and time. The cursor goes to the name cell of that row.
    E->mnuNeu->trigger();
    EXPECT_EQ(G().RowCount(), 2);
    const char* Erwartet[] = {"1", "Wegpunkt 1", "90,00000000", "180,00000000", "0,0",
                              "",  "",           "05.03.2024",  "14:15:16"};
    for (int s = 0; s < 9; ++s)
        EXPECT_EQ(G().ZelleUtf8(s, 1), Erwartet[s]) << s;
    EXPECT_EQ(G().Row(), 1);
    EXPECT_EQ(G().Col(), 1);
    // The second new row is added below and is numbered and named 2.
    E->mnuNeu->trigger();
    ASSERT_EQ(G().RowCount(), 3);
    EXPECT_EQ(G().ZelleUtf8(1, 2), "Wegpunkt 2");
    EXPECT_EQ(G().ZelleUtf8(2, 2), "90,00000000");
    EXPECT_EQ(G().ZelleUtf8(0, 2), "2");
    EXPECT_EQ(G().Row(), 2);
}

TEST_F(Wegpunkteditor, NeuerWegpunktLaesstGefuellteZellenStehen) {
    Zeile(1, "Eigener", "12,5", "", "");
    // The only row is incomplete, so NeuerWegpunkt completes it instead of adding a row: the name
    // and latitude stay, and only the empty cells get defaults.
    E->NeuerWegpunkt();
    EXPECT_EQ(G().RowCount(), 2);
    EXPECT_EQ(G().ZelleUtf8(1, 1), "Eigener");
    EXPECT_EQ(G().ZelleUtf8(2, 1), "12,5");
    EXPECT_EQ(G().ZelleUtf8(3, 1), "180,00000000");
}

TEST_F(Wegpunkteditor, LeererNameBeimWaehlenWirdWegpunktN) {
    f->Seiten->setCurrentIndex(1);
    for (int z = 1; z <= 4; ++z)
        Zeile(z, z == 4 ? "" : "X", "1", "2", "3");
    // Moving onto column 2 leaves the empty name alone. Only moving onto the name column fills it
    // with "Wegpunkt" and the row number, and selecting the cell sets Frisch to 1.
    G().SetCurrent(2, 4);
    EXPECT_EQ(G().ZelleUtf8(1, 4), "");
    G().SetCurrent(1, 4);
    EXPECT_EQ(G().ZelleUtf8(1, 4), "Wegpunkt 4");
    EXPECT_EQ(E->Frisch, 1);
}

TEST_F(Wegpunkteditor, FrischeZelleNimmtMinusUndZiffernAn) {
    Zeile(1, "A", "9", "11", "1");
    G().SetCurrent(2, 1);
    // Frisch gewählt: der alte Text wird ersetzt, "-" und "5" gehen durch.
    char32_t Taste = U'-';
    // The key is passed by reference and set to 0 when rejected. After the first key Frisch is 0,
    // so the next key is checked against the cell's text instead of replacing it.
    E->TasteGedrueckt(Taste);
    EXPECT_EQ(Taste, U'-');
    EXPECT_EQ(E->Frisch, 0);
    Taste = U'1';
    E->TasteGedrueckt(Taste); // nun gegen "9": 91 > 90
    EXPECT_EQ(Taste, 0U);
}

TEST_F(Wegpunkteditor, VerlassenPrueftDieSpalten) {
    Zeile(1, "A", "95,5", "11.5", "1,");
    G().SetCell(7, 1, "1.2.13");
    G().SetCell(8, 1, "7:5");
    // Leaving the table clamps latitude 95.5 to 90 with eight decimals and turns the point in
    // "11.5" into a comma. It completes "1," to "1,0" and pads date and time to two digits,
    // reading year 13 as 2013.
    E->TabelleVerlassen();
    EXPECT_EQ(G().ZelleUtf8(2, 1), "90,00000000");
    EXPECT_EQ(G().ZelleUtf8(3, 1), "11,5");
    EXPECT_EQ(G().ZelleUtf8(4, 1), "1,0");
    EXPECT_EQ(G().ZelleUtf8(7, 1), "01.02.2013");
    EXPECT_EQ(G().ZelleUtf8(8, 1), "07:05:00");
}

TEST_F(Wegpunkteditor, WegpunkteDerTrackdateiKommenEinmalInDieTabelle) {
    ABLAUF& A = f->Ablauf();
    A.Wegpunkte = Liste({"H\xFCtte", "Gipfel"});
    A.AnzahlWegpunkte = 2;
    // Waypoints already in the list are copied into the grid on the first showing, with heights
    // rounded to one decimal and the Windows-1252 name shown as UTF-8. Going back keeps 3 rows and
    // 2 waypoints, and the list's name bytes are unchanged.
    f->Seiten->setCurrentIndex(1);
    EXPECT_TRUE(f->Wegpunkteditor->SeiteGezeigt);
    EXPECT_TRUE(f->Wegpunkteditor->ListeUebernommen);
    ASSERT_EQ(G().RowCount(), 3);
    EXPECT_EQ(G().ZelleUtf8(1, 1), "Hütte");
    EXPECT_EQ(G().ZelleUtf8(2, 1), "47,00000000");
    EXPECT_EQ(G().ZelleUtf8(3, 1), "11,50000000");
    EXPECT_EQ(G().ZelleUtf8(4, 1), "812,3");
    EXPECT_EQ(G().ZelleUtf8(7, 2), "01.02.2024");
    EXPECT_EQ(G().ZelleUtf8(0, 2), "2");
    EXPECT_FALSE(G().toolTip().isEmpty());
    Trackseite();
    EXPECT_EQ(G().RowCount(), 3);
    ASSERT_EQ(A.AnzahlWegpunkte, 2);
    EXPECT_EQ(A.Wegpunkte[0].Name, "H\xFCtte");
}

TEST_F(Wegpunkteditor, TrackseiteUebernimmtNochNichtGezeigteWegpunkte) {
    // Die Wegpunkte einer frisch geladenen Datei stehen nur in der Liste;
    // das Zeigen der Trackseite darf sie nicht durch die alte Tabelle ersetzen.
    f->Seiten->setCurrentIndex(1);
    Zeile(1, "Alt", "1", "2", "3");
    ABLAUF& A = f->Ablauf();
    A.Wegpunkte = Liste({"Neu1", "Neu2"});
    A.AnzahlWegpunkte = 2;
    // Marks the list as not yet shown, as after loading a file.
    f->Wegpunkteditor->ListeUebernommen = false;
    f->Seiten->setCurrentIndex(0);
    // The grid row comes first, then the two list waypoints: 3 in all.
    ASSERT_EQ(A.AnzahlWegpunkte, 3);
    EXPECT_EQ(A.Wegpunkte[0].Name, "Alt");
    EXPECT_EQ(A.Wegpunkte[2].Name, "Neu2");
    f->Seiten->setCurrentIndex(1);
    EXPECT_EQ(G().RowCount(), 4); // nicht doppelt
}

TEST_F(Wegpunkteditor, AllesMarkierenUndUmkehren) {
    for (int z = 1; z <= 3; ++z)
        Zeile(z, "X", "1", "2", "3");
    // Column 4 is current, and select-all remembers it in Bedienung->GemerkteSpalte.
    G().SetCurrent(4, 2);
    E->mnuAllesMarkieren->trigger();
    EXPECT_EQ(G().Selection(), (GRIDRECT{1, 1, 8, 3}));
    EXPECT_EQ(E->Bedienung->GemerkteSpalte, 4);
    E->mnuMarkierungUmkehren->trigger();
    // Inverting a full selection leaves only the single cell {1, 1, 1, 1}.
    EXPECT_EQ(G().Selection(), (GRIDRECT{1, 1, 1, 1}));
}

TEST_F(Wegpunkteditor, JedeSchrittartZurueckUndWieder) {
    struct FALL {
        const char* Name;
        std::function<void()> Aendern;
        // Optional grid edits made before the snapshot, so they are not part of the step under
        // test.
        std::function<void()> Vorbereiten = [] {};
    };
    const FALL Faelle[] = {
        {"neuer Wegpunkt", [this] { E->mnuNeu->trigger(); }},
        {"leerer Name beim Wählen", [this] { G().SetCurrent(WP::Name, 3); }},
        {"Wegpunkte aus der Trackdatei übernehmen",
         [this] {
             f->Ablauf().Wegpunkte = Liste({"Neu1", "Neu2"});
             f->Ablauf().AnzahlWegpunkte = 2;
             f->Wegpunkteditor->ListeUebernommen = false;
             f->WegpunkteInsGrid(); // die Seite wird gezeigt
         }},
        {"markierte Trackpunkte kopieren",
         [this] {
             StringGrid& T = *f->StringGrid_Trackpunkte;
             T.SetRowCount(3);
             T.SetCell(TP::Breite, 1, "47,5");
             T.SetCell(TP::Laenge, 1, "11,5");
             T.SetCell(TP::Breite, 2, "47,6");
             T.SetCell(TP::Laenge, 2, "11,6");
             T.SetSelection({1, 1, 8, 2});
             f->Trackpunkteditor->MarkierteInWegpunkte();
         }},
        {"Trackseite schneidet unvollständige Zeilen ab", [this] { f->Seiten->setCurrentIndex(0); },
         [this] { G().SetCell(WP::Breite, 3, ""); }},
        {"alle Wegpunkte löschen",
         [this] {
             D.Antworten.push_back(Antwort::Ja);
             E->mnuAlleLoeschen->trigger();
         }},
        {"Spalten aufräumen beim Verlassen", [this] { E->TabelleVerlassen(); },
         [this] { G().SetCell(WP::Uhrzeit, 2, "7:5"); }},
    };
    for (const FALL& c : Faelle) {
        SCOPED_TRACE(c.Name);
        // Calls SetUp again to build a new window per case, so the undo history starts empty. D is
        // kept across cases.
        SetUp();
        f->Seiten->setCurrentIndex(1);
        Zeile(1, "A", "47,1", "11,2", "700,0");
        Zeile(2, "B", "47,2", "11,3", "");
        // Row 2 without a height and row 3 without a name give several cases something to change.
        Zeile(3, "", "47,3", "11,4", "900,5");
        c.Vorbereiten();
        const auto Vorher = Stand(G());
        c.Aendern();
        const auto Nachher = Stand(G());
        // Each case must change the grid in exactly one step. Undo must then restore the snapshot
        // Vorher exactly, and redo must bring back Nachher.
        ASSERT_NE(Nachher, Vorher);
        ASSERT_EQ(E->Verlauf.Schritte(), 1U);
        EXPECT_TRUE(E->mnuRueckgaengig->isEnabled());
        E->mnuRueckgaengig->trigger();
        EXPECT_EQ(Stand(G()), Vorher);
        EXPECT_FALSE(E->mnuRueckgaengig->isEnabled());
        EXPECT_TRUE(E->mnuWiederholen->isEnabled());
        E->mnuWiederholen->trigger();
        EXPECT_EQ(Stand(G()), Nachher);
    }
}

TEST_F(Wegpunkteditor, TrackLadenMitLeerenBeginntNeuMitBehaltenNicht) {
    std::string Datei = Ordner / "t.trk";
    std::filesystem::copy_file(PISTRANO_BEISPIELE "/partnachklamm.trk", Datei);
    f->Seiten->setCurrentIndex(1);
    E->mnuNeu->trigger();
    // Der neue Wegpunkt ist eine ungespeicherte Änderung: "Nein" auf das
    // Speichern, dann behalten ("Nein" auf die Frage nach dem Löschen): der
    // Verlauf bleibt.
    D.Antworten.push_back(Antwort::Nein);
    D.Antworten.push_back(Antwort::Nein);
    D.Auswahlen.push_back({{Datei}, 1});
    f->TrackdateiLadenClick();
    EXPECT_TRUE(E->Verlauf.KannRueckgaengig());
    f->Seiten->setCurrentIndex(1);
    D.Antworten.push_back(Antwort::Nein);
    D.Antworten.push_back(Antwort::Ja);
    D.Auswahlen.push_back({{Datei}, 1});
    f->TrackdateiLadenClick();
    EXPECT_FALSE(E->Verlauf.KannRueckgaengig());
    EXPECT_FALSE(E->Verlauf.KannWiederholen());
}

TEST_F(Wegpunkteditor, KontextmenueMitUeberschriftenUndKuerzeln) {
    std::vector<std::string> Texte;
    for (QAction* a : E->Kontextmenue->actions())
        if (!a->isSeparator()) Texte.push_back(a->text().toStdString());
    // 14 entries besides separators, including headings at 0 and 7 that are padded with spaces;
    // the first heading is disabled, so it cannot be chosen.
    ASSERT_EQ(Texte.size(), 14U);
    EXPECT_EQ(Texte[0], "                   -=[ Zelle bearbeiten ]=-");
    EXPECT_EQ(Texte[1], "&Rückgängig");
    EXPECT_EQ(Texte[2], "&Wiederholen");
    EXPECT_EQ(Texte[7], "             -=[ Wegpunkt(e) bearbeiten ]=-");
    EXPECT_FALSE(E->Kontextmenue->actions()[0]->isEnabled());
    EXPECT_EQ(E->mnuRueckgaengig->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(E->mnuWiederholen->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
    EXPECT_EQ(E->mnuNeu->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    EXPECT_EQ(E->mnuAlleLoeschen->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    EXPECT_EQ(E->mnuMarkierungUmkehren->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A));
    // mnuSpeichern exists but is hidden in this menu.
    EXPECT_FALSE(E->mnuSpeichern->isVisible());
}

} // namespace
