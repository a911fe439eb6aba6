// Der Dialog der Fugawi-Spaltenreihenfolge: Knopfregeln, OK und Abbrechen,
// Standard, FugPara.cfg, und dass der Leser die Reihenfolge des Dialogs nimmt.
#include "Hilfen.h"
#include "app/Einstellungsdatei.h"
#include "app/Pistrano_.h"
#include "app/fenster/Dialoglage.h"
#include "core/Programm.h"
#include "formats/text/FugawiParameter_.h"
#include "plattform/SkriptDialoge.h"
#include "shell/Kontextmenue.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

// File name of the column order, appended to the settings folder path to get the file's expected
// location.
const std::string Cfg = "FugPara.cfg";

class FugawiDialog : public ::testing::Test {
protected:
    void SetUp() override {
        // Removing the settings folder means each test starts without FugPara.cfg, so new windows
        // begin with the standard order.
        std::filesystem::remove_all(std::filesystem::path(EinstellungsdateiPfad()).parent_path());
        // Die Frage des ersten Starts nach dem Kontextmenü ist hier kein Thema.
        ErstenStartVermerken(Programm::Titel);
        // Expected save location of the order file. The dialog's Konfigurationsdatei must equal
        // it.
        Datei = EinstellungsordnerPfad() + Cfg;
    }
    // Each call builds a fresh main window with no files to open and the scripted dialogs D.
    // Messages are recorded in D.Meldungen_ and answered from D.Antworten instead of being shown.
    std::unique_ptr<TfrmMain> Starten() {
        return std::make_unique<TfrmMain>(std::vector<std::string>{}, D);
    }
    // Returns the texts of all rows in display order, for comparing whole lists at once.
    static std::vector<std::string> Liste(const QListWidget* l) {
        std::vector<std::string> t;
        for (int i = 0; i < l->count(); ++i)
            t.push_back(l->item(i)->text().toStdString());
        return t;
    }
    // Zeilen auswählen; danach einen Schlag des Timers, der die Knöpfe
    // nachführt (wie nach spätestens 100 ms).
    static void Waehlen(TfrmFugawiParameter& d, QListWidget* l, const std::vector<int>& Zeilen) {
        // Clearing first makes the selection exactly the given rows, whatever was selected before.
        l->clearSelection();
        for (int z : Zeilen)
            l->item(z)->setSelected(true);
        d.KnoepfeFreigeben();
    }
    // Liest Datei mit der Reihenfolge, die Ablauf gerade hat.
    Ergebnis Lesen(TfrmMain& f, const std::string& Quelle) {
        // Clearing the lists first keeps results of an earlier read out of the counts. The reader
        // gets the current FugawiParameter, which holds both the column order and the DialogOffen
        // flag.
        ABLAUF& A = f.Ablauf();
        A.Quelldatei = Quelle;
        A.ListenLeeren();
        return A.Konvertierung.FugawiLesen(A.Trackpunkte, A.AnzahlTracks, A.Wegpunkte,
                                           A.AnzahlWegpunkte, Quelle, A.FugawiParameter,
                                           A.Vorhanden, A.TrackpunktPlaetze, A.WegpunktPlaetze);
    }
    SKRIPT_DIALOGE D;
    TEMPORDNER Ordner;
    std::string Datei;
    // Standard order, in effect while no FugPara.cfg exists. The available list holds these five
    // plus <Füllparameter>.
    const std::vector<std::string> Standard{"Breitengrad", "Längengrad", "Höhe", "Datum",
                                            "Uhrzeit"};
};

TEST_F(FugawiDialog, AufbauTexteUndHinweise) {
    auto f = Starten();
    TfrmFugawiParameter& d = *f->frmFugawiParameter;
    EXPECT_EQ(d.windowTitle(), "Leseparameter von Fugawi-Datein anpassen");
    EXPECT_EQ(d.Konfigurationsdatei, Datei);
    // Building the main window creates the dialog hidden. Only the menu action shows it.
    EXPECT_FALSE(d.isVisible());
    std::vector<std::string> Verfuegbar = Standard;
    Verfuegbar.push_back("<Füllparameter>");
    EXPECT_EQ(Liste(d.lbxVerfuegbareParameter), Verfuegbar);
    EXPECT_EQ(Liste(d.lbxParameterReihenfolge), Standard); // ohne FugPara.cfg
    // Extended selection allows several rows to be removed at once, as the test with rows 0 and 2
    // does.
    EXPECT_EQ(d.lbxParameterReihenfolge->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(d.lbxVerfuegbareParameter->toolTip(), "Zeigt die Liste verfügbarer Parameter");
    EXPECT_EQ(d.lbxParameterReihenfolge->toolTip(), "Zeigt die aktuelle Parameterreihenfolge");
    struct KNOPF {
        QPushButton* k;
        const char *Text, *Hinweis;
    };
    // The & in each text marks the keyboard mnemonic, so the expected strings include it.
    for (const KNOPF& k : std::vector<KNOPF>{
             {d.cmdHinzufuegen, "&>>", "Fügt den ausgewählten Parameter der Parameterliste hinzu"},
             {d.cmdEntfernen, "&<<", "Entfernt den ausgewählten Parameter aus der Parameterliste"},
             {d.cmdOK, "&OK", "Bestätigen"},
             {d.cmdAbbrechen, "&Abbrechen", "Vorgang abbrechen"},
             {d.cmdStandard, "&Standard", "Parameterreihenfolge auf Standard einstellen"}}) {
        EXPECT_EQ(k.k->text().toStdString(), k.Text);
        EXPECT_EQ(k.k->toolTip().toStdString(), k.Hinweis);
    }
    std::vector<std::string> Beschriftungen;
    // Labels are found among all children by their text, since no members are named for them.
    for (const QLabel* l : d.findChildren<QLabel*>())
        Beschriftungen.push_back(l->text().toStdString());
    for (const char* t : {"Verfügbare Parameter", "Verwendete Parameterreihenfolge"})
        EXPECT_NE(std::find(Beschriftungen.begin(), Beschriftungen.end(), t), Beschriftungen.end())
            << t;
    // Equal minimum and maximum size means the dialog cannot be resized.
    EXPECT_EQ(d.minimumSize(), d.maximumSize()); // feste Größe
    // The button timer runs only while the dialog is shown.
    EXPECT_FALSE(d.TimerKnoepfe.isActive());
}

TEST_F(FugawiDialog, NichtsAbgeschnittenInDerSchriftDesSystems) {
    auto f = Starten();
    TfrmFugawiParameter& d = *f->frmFugawiParameter;
    f->mnuFugawi->trigger();
    // Jeder verfügbare Parameter ganz, ohne Rollen; die Reihenfolge ebenso breit.
    const QListWidget& l = *d.lbxVerfuegbareParameter;
    // Both lists must have the same size.
    EXPECT_EQ(d.lbxParameterReihenfolge->size(), l.size());
    for (int i = 0; i < l.count(); ++i) {
        const QRect Zeile = l.visualItemRect(l.item(i));
        // Each row lies inside the visible area, so no scrolling is needed to see any entry.
        EXPECT_TRUE(l.viewport()->rect().contains(Zeile)) << i;
        EXPECT_GE(Zeile.width(), l.fontMetrics().horizontalAdvance(l.item(i)->text())) << i;
    }
    for (const QWidget* w : d.findChildren<QWidget*>()) {
        // Only labels and buttons are checked. Each must be at least as wide as its size hint, so
        // its text is not cut off.
        if (qobject_cast<const QLabel*>(w) != nullptr || qobject_cast<const QPushButton*>(w)) {
            EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
        }
    }
    // Closing the modal dialog keeps it from staying the active modal widget after the test.
    d.close();
}

TEST_F(FugawiDialog, MenueZeigtDialogSperrtHauptfensterUndDerLeserWartet) {
    auto f = Starten();
    TfrmFugawiParameter& d = *f->frmFugawiParameter;
    f->mnuFugawi->trigger();
    EXPECT_TRUE(d.isVisible());
    // Checks parent, modality, focus and centring over the main window.
    ModalMittigUeber(d, *f);
    EXPECT_TRUE(d.TimerKnoepfe.isActive());
    EXPECT_EQ(d.TimerKnoepfe.interval(), 100);
    // The flag is set while the dialog is shown. The reader checks it, as the next read shows.
    EXPECT_TRUE(f->Ablauf().FugawiParameter.DialogOffen);
    // Offen: der Leser liest nicht und meldet nichts.
    const std::string Quelle = PISTRANO_BEISPIELE "/herzogstand.txt";
    // While the dialog is open, the file is rejected without being read: no tracks and, as checked
    // at the end, no message.
    EXPECT_EQ(Lesen(*f, Quelle), Ergebnis::Abgelehnt);
    EXPECT_EQ(f->Ablauf().AnzahlTracks, 0);

    // Cancelling hides the dialog, stops the timer and clears the flag, so the same file then
    // reads successfully.
    d.cmdAbbrechen->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(d.TimerKnoepfe.isActive());
    EXPECT_FALSE(f->Ablauf().FugawiParameter.DialogOffen);
    EXPECT_EQ(Lesen(*f, Quelle), Ergebnis::Erfolg);
    EXPECT_GT(f->Ablauf().Trackpunkte.AnzahlTrackpunkte(0), 0);
    EXPECT_TRUE(D.Meldungen_.empty());
}

TEST_F(FugawiDialog, KnopfregelnFolgenDenListen) {
    auto f = Starten();
    TfrmFugawiParameter& d = *f->frmFugawiParameter;
    f->mnuFugawi->trigger();
    // Nichts gewählt: weder hinzufügen noch entfernen; OK mit beiden Koordinaten.
    EXPECT_TRUE(d.cmdOK->isEnabled());
    EXPECT_FALSE(d.cmdHinzufuegen->isEnabled());
    EXPECT_FALSE(d.cmdEntfernen->isEnabled());

    // Längengrad entfernen: OK aus, solange er fehlt.
    Waehlen(d, d.lbxParameterReihenfolge, {1});
    EXPECT_TRUE(d.cmdEntfernen->isEnabled());
    d.cmdEntfernen->click();
    EXPECT_EQ(Liste(d.lbxParameterReihenfolge),
              (std::vector<std::string>{"Breitengrad", "Höhe", "Datum", "Uhrzeit"}));
    EXPECT_FALSE(d.cmdOK->isEnabled());

    // Wieder hinzufügen (hinten): OK wieder frei; der Timer hält die Regel.
    d.lbxVerfuegbareParameter->item(1)->setSelected(true);
    EXPECT_FALSE(d.cmdHinzufuegen->isEnabled());
    QTest::qWait(250);
    EXPECT_TRUE(d.cmdHinzufuegen->isEnabled());
    d.cmdHinzufuegen->click();
    // Added entries go to the end of the list.
    EXPECT_EQ(Liste(d.lbxParameterReihenfolge).back(), "Längengrad");
    EXPECT_TRUE(d.cmdOK->isEnabled());

    // Mehrere auf einmal entfernen, Breitengrad mit: OK aus.
    Waehlen(d, d.lbxParameterReihenfolge, {0, 2});
    d.cmdEntfernen->click();
    EXPECT_EQ(Liste(d.lbxParameterReihenfolge),
              (std::vector<std::string>{"Höhe", "Uhrzeit", "Längengrad"}));
    EXPECT_FALSE(d.cmdOK->isEnabled());
    // Removing clears the selection, so Entfernen switches off at once.
    EXPECT_FALSE(d.cmdEntfernen->isEnabled()); // nichts mehr gewählt

    // Ein Name darf mehrfach stehen.
    Waehlen(d, d.lbxVerfuegbareParameter, {0});
    d.cmdHinzufuegen->click();
    d.cmdHinzufuegen->click();
    EXPECT_EQ(Liste(d.lbxParameterReihenfolge).size(), 5u);
    EXPECT_TRUE(d.cmdOK->isEnabled());

    // Leere Liste: nichts zu entfernen, kein OK.
    d.lbxParameterReihenfolge->selectAll();
    // selectAll does not update the buttons, so KnoepfeFreigeben runs before Entfernen is clicked.
    d.KnoepfeFreigeben();
    d.cmdEntfernen->click();
    EXPECT_EQ(d.lbxParameterReihenfolge->count(), 0);
    EXPECT_FALSE(d.cmdEntfernen->isEnabled());
    EXPECT_FALSE(d.cmdOK->isEnabled());
    d.close();
}

TEST_F(FugawiDialog, OkSpeichertFugParaUndDerLeserNimmtDieNeueReihenfolge) {
    auto f = Starten();
    TfrmFugawiParameter& d = *f->frmFugawiParameter;
    f->mnuFugawi->trigger();
    // Starting from an empty list makes the order exactly the three added entries.
    d.lbxParameterReihenfolge->clear();
    for (int Zeile : {5, 1, 0}) { // <Füllparameter>, Längengrad, Breitengrad
        Waehlen(d, d.lbxVerfuegbareParameter, {Zeile});
        d.cmdHinzufuegen->click();
    }
    d.cmdOK->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(f->Ablauf().FugawiParameter.DialogOffen);
    // The file holds one entry per line, each ending in CR LF, in the order chosen.
    EXPECT_EQ(DateiInhalt(Datei), "<F\xFCllparameter>\r\nL\xE4ngengrad\r\nBreitengrad\r\n");
    // The order in use is updated to the same entries as the file, without waiting for a restart.
    EXPECT_EQ(f->Ablauf().FugawiParameter.Reihenfolge,
              (std::vector<std::string>{"<F\xFCllparameter>", "L\xE4ngengrad", "Breitengrad"}));

    const std::string Quelle = Ordner / "spalten.txt";
    // A header line and one data row. With the order filler, Längengrad, Breitengrad, the 7 is
    // skipped, 11.5 is the longitude and 47.25 the latitude.
    DateiAnlegen(Quelle, "# Kopf\r\n7,11.5,47.25\r\n");
    ASSERT_EQ(Lesen(*f, Quelle), Ergebnis::Erfolg);
    const KOORDINATEN& p = f->Ablauf().Trackpunkte[0];
    EXPECT_DOUBLE_EQ(p.Breitengrad, 47.25);
    EXPECT_DOUBLE_EQ(p.Laengengrad, 11.5);
    // The order has no Datum column, so no date is read and DatumVorhanden stays 0.
    EXPECT_EQ(p.Datum.Text(), "");
    EXPECT_EQ(f->Ablauf().Vorhanden.DatumVorhanden, 0);

    // Ein neues Fenster (Programmstart) liest die gespeicherte Reihenfolge.
    auto g = Starten();
    EXPECT_EQ(Liste(g->frmFugawiParameter->lbxParameterReihenfolge),
              (std::vector<std::string>{"<Füllparameter>", "Längengrad", "Breitengrad"}));
    EXPECT_EQ(g->Ablauf().FugawiParameter.Reihenfolge, f->Ablauf().FugawiParameter.Reihenfolge);
}

TEST_F(FugawiDialog, AbbrechenVerwirftAenderungen) {
    struct FALL {
        const char* Name;
        bool DateiVorher;
    };
    // One case without an order file and one with an existing file, to check that cancelling
    // neither creates nor changes it.
    for (const FALL& Fall : {FALL{"ohne FugPara.cfg", false}, FALL{"mit FugPara.cfg", true}}) {
        SCOPED_TRACE(Fall.Name);
        // Removing the folder makes the first case start without a file. The second case recreates
        // it with three entries.
        std::filesystem::remove_all(EinstellungsordnerPfad());
        const std::string Vorher = "Datum\r\nBreitengrad\r\nL\xE4ngengrad\r\n";
        if (Fall.DateiVorher) {
            std::filesystem::create_directories(EinstellungsordnerPfad());
            DateiAnlegen(Datei, Vorher);
        }
        auto f = Starten();
        TfrmFugawiParameter& d = *f->frmFugawiParameter;
        const std::vector<std::string> InGebrauch = f->Ablauf().FugawiParameter.Reihenfolge;
        // Three entries from the file, or the five standard entries without one.
        EXPECT_EQ(InGebrauch.size(), Fall.DateiVorher ? 3u : 5u);
        f->mnuFugawi->trigger();
        d.lbxParameterReihenfolge->selectAll();
        d.KnoepfeFreigeben();
        d.cmdEntfernen->click();
        EXPECT_EQ(d.lbxParameterReihenfolge->count(), 0);
        // Row 3 of the available list is Datum.
        Waehlen(d, d.lbxVerfuegbareParameter, {3});
        d.cmdHinzufuegen->click();
        d.cmdAbbrechen->click();
        EXPECT_FALSE(d.isVisible());
        // Cancelling keeps the order in use, refills the list from it and leaves the file as it
        // was.
        EXPECT_EQ(f->Ablauf().FugawiParameter.Reihenfolge, InGebrauch);
        EXPECT_EQ(d.lbxParameterReihenfolge->count(), int(InGebrauch.size()));
        EXPECT_EQ(std::filesystem::exists(Datei), Fall.DateiVorher);
        if (Fall.DateiVorher) {
            EXPECT_EQ(DateiInhalt(Datei), Vorher);
        }
        // Schließen über den Fensterrahmen wirkt wie Abbrechen.
        f->mnuFugawi->trigger();
        d.lbxParameterReihenfolge->clear();
        d.close();
        // Closing the window refilled the list the same way Abbrechen does.
        EXPECT_EQ(d.lbxParameterReihenfolge->count(), int(InGebrauch.size()));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST_F(FugawiDialog, StandardNurNachJa) {
    auto f = Starten();
    TfrmFugawiParameter& d = *f->frmFugawiParameter;
    f->mnuFugawi->trigger();
    d.lbxParameterReihenfolge->clear();
    d.lbxParameterReihenfolge->addItem("Uhrzeit");
    // First answer Nein, second Ja: the first click must leave the list unchanged, and the second
    // must reset it.
    D.Antworten = {Antwort::Nein, Antwort::Ja};
    d.cmdStandard->click();
    ASSERT_EQ(D.Meldungen_.size(), 1u);
    EXPECT_EQ(D.Meldungen_[0].Titel, "Pistrano - Standardparameter einstellen?");
    EXPECT_EQ(D.Meldungen_[0].Text, "Möchten Sie die Fugawi-Parameter jetzt auf die "
                                    "Standard-Parameterreihenfolge einstellen?");
    EXPECT_EQ(D.Meldungen_[0].Art, Symbol::Frage);
    EXPECT_EQ(D.Meldungen_[0].Auswahl, Knoepfe::JaNein);
    EXPECT_EQ(Liste(d.lbxParameterReihenfolge), std::vector<std::string>{"Uhrzeit"});
    d.cmdStandard->click();
    EXPECT_EQ(Liste(d.lbxParameterReihenfolge), Standard);
    EXPECT_TRUE(d.cmdOK->isEnabled());
    // Erst OK speichert.
    EXPECT_FALSE(std::filesystem::exists(Datei));
    d.cmdOK->click();
    // Saving the standard order writes the five standard entries in standard order, each ending in
    // CR LF.
    EXPECT_EQ(DateiInhalt(Datei),
              "Breitengrad\r\nL\xE4ngengrad\r\nH\xF6he\r\nDatum\r\nUhrzeit\r\n");
}

TEST_F(FugawiDialog, NichtGespeichertBleibtOffenUndMeldet) {
    // Der Einstellungsordner ist eine Datei: FugPara.cfg ist nicht anzulegen.
    const std::string Blockiert = Ordner / "blockiert";
    DateiAnlegen(Blockiert, "x");
    auto f = Starten();
    // The dialog is built directly with a path below a regular file, so the order file cannot be
    // created there.
    TfrmFugawiParameter d(f->Ablauf().FugawiParameter, D, f.get(), Blockiert + "/" + Cfg);
    d.show();
    // takeItem hands the row over to the caller, so it is deleted here. Removing Uhrzeit keeps
    // both coordinates, so OK stays enabled.
    delete d.lbxParameterReihenfolge->takeItem(4);
    d.cmdOK->click();
    ASSERT_EQ(D.Meldungen_.size(), 1u);
    EXPECT_EQ(D.Meldungen_[0].Titel, "Pistrano - Fehler");
    EXPECT_EQ(D.Meldungen_[0].Art, Symbol::Fehler);
    // The error message names the path that could not be written.
    EXPECT_NE(D.Meldungen_[0].Text.find(Blockiert + "/" + Cfg), std::string::npos);
    // After a failed save the dialog stays open, the flag stays set and the edited list is kept.
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(f->Ablauf().FugawiParameter.DialogOffen);
    EXPECT_EQ(d.lbxParameterReihenfolge->count(), 4); // die Eingabe bleibt stehen
    d.close();
    // Closing afterwards clears the flag and releases the modal state as usual.
    EXPECT_FALSE(f->Ablauf().FugawiParameter.DialogOffen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
