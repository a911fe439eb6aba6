// Der Kontextmenü-Dialog: die Frage des ersten Starts je Version, Speichern
// und Laden der Wahl unter "MenuviaParamList", An- und Abmelden in den
// Dateimanagern und der Eintrag 0, den nur die Registrierung setzt. Die
// Dateimanager-Ordner liegen in einem Ordner auf Zeit.
#include "shell/Kontextmenue.h"
#include "Hilfen.h"
#include "app/Pistrano_.h"
#include "app/fenster/Dialoglage.h"
#include "core/Programm.h"
#include "plattform/SkriptDialoge.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <map>

namespace fs = std::filesystem;

namespace {

// Stored under FirstStart after the question. A dialog with a different title counts as a new
// version and asks again, as the test with "Pistrano V1.25" shows.
const char* const Titel = "Pistrano V1.24 ALPHA 8";
const std::string Gpx = "Mit Pistrano zu GPX ( *.gpx ) konvertieren";

// Each call opens a new object on the same native user-scope store, so values written through one
// call are seen by later calls.
QSettings Einstellungen() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "KVEX-Software", "Pistrano");
}

// Fixture for the dialog alone. SetUp wipes the store and syncs, so each test starts without
// FirstStart or a saved choice. Orte points both file-manager roots into the temporary folder, so
// registration writes only there.
class Kontextmenue : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings s = Einstellungen();
        s.clear();
        s.sync();
        // Ordner is declared before Orte, so it already exists when this line runs.
        Orte = {Ordner / "daten", Ordner / "konfig"};
    }

    std::unique_ptr<TfrmKontextmenue> Dialog(const char* Ueberschrift = Titel) {
        // Every dialog gets Haupt as its parent, the fixed program path /usr/bin/pistrano and the
        // temporary Orte.
        return std::make_unique<TfrmKontextmenue>(&Haupt, QString::fromUtf8(Ueberschrift),
                                                  "/usr/bin/pistrano", Orte);
    }

    // Maps each label to its switch from the MenuviaParamList group. std::map makes the comparison
    // with expected maps independent of order.
    static std::map<std::string, std::string> Werte() {
        std::map<std::string, std::string> m;
        QSettings s = Einstellungen();
        s.beginGroup("MenuviaParamList");
        for (const QString& k : s.childKeys())
            m[k.toStdString()] = s.value(k).toString().toStdString();
        return m;
    }

    // Alles, was der Dialog hinterlässt: Einstellungen und Dateimanager-Dateien.
    std::string Stand() const {
        // An empty result means no settings key and no file in the temporary folder. Tests compare
        // two results to prove that a step changed nothing.
        std::string t;
        QSettings s = Einstellungen();
        for (const QString& k : s.allKeys())
            t += k.toStdString() + "=" + s.value(k).toString().toStdString() + "\n";
        for (const auto& e : fs::recursive_directory_iterator(Ordner.Pfad))
            if (e.is_regular_file())
                t += e.path().string() + ":\n" + DateiInhalt(e.path().string()) + "\n";
        return t;
    }

    // Ein Dialog, dessen erster Start mit Antwort beantwortet wurde.
    std::unique_ptr<TfrmKontextmenue> Gestartet(Antwort a, const char* Ueberschrift = Titel) {
        // The answer is queued before the question, so ErstenStartFragen can take it from D. D
        // records every shown message in Meldungen_.
        D.Antworten.push_back(a);
        auto d = Dialog(Ueberschrift);
        d->ErstenStartFragen(D);
        return d;
    }

    bool Skript(const std::string& Beschriftung) const {
        // A registered entry shows up as a script file named exactly after its label.
        return fs::exists(Orte.Daten + "/nautilus/scripts/" + Beschriftung);
    }

    // One value per row, including row 0, so a full list has 11 values.
    static std::vector<bool> Haken(const TfrmKontextmenue& d) {
        std::vector<bool> v;
        for (int i = 0; i < d.Eintragsliste->count(); ++i)
            v.push_back(d.Eintragsliste->item(i)->checkState() == Qt::Checked);
        return v;
    }

    QWidget Haupt;
    TEMPORDNER Ordner;
    DATEIMANAGER_ORTE Orte;
    // D is shared by all dialogs of one test, so Meldungen_ counts add up across Gestartet calls.
    SKRIPT_DIALOGE D;
};

// Row 0 plus ten conversions, with labels in the same order as KontexteintraegeBauen over
// ZielformateBauen.
TEST_F(Kontextmenue, DialogZeigtElfEintraegeUndDieBedienelemente) {
    auto d = Dialog();
    ASSERT_EQ(d->Eintragsliste->count(), 11);
    std::vector<KONTEXTEINTRAG> e = KontexteintraegeBauen(ZielformateBauen());
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(d->Eintragsliste->item(i)->text().toStdString(), e[std::size_t(i)].Beschriftung);
    EXPECT_EQ(d->Eintragsliste->toolTip().toStdString(),
              "Aktivieren Sie die Einträge, die im Kontextmenü der\nrechten Maustaste im "
              "Dateimanager zur Verfügung stehen sollen");
    EXPECT_EQ(d->chkKontextmenueZeigen->text().toStdString(), "Zeige Kontextmenü");
    EXPECT_EQ(d->cmdAlleAktivieren->text().toStdString(), "Alle &aktivieren");
    EXPECT_EQ(d->cmdAlleDeaktivieren->text().toStdString(), "Alle &deaktivieren");
    EXPECT_EQ(d->cmdSchliessen->text().toStdString(), "&Schließen");
    // Eintrag 0 kann der Benutzer weder anklicken noch abhaken.
    Qt::ItemFlags f = d->Eintragsliste->item(0)->flags();
    // Row 0 is neither enabled nor checkable. Its check state follows the registration, as the
    // test of the show-menu box shows.
    EXPECT_FALSE(f & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(f & Qt::ItemIsEnabled);
    EXPECT_TRUE(d->Eintragsliste->item(1)->flags() & Qt::ItemIsUserCheckable);
}

TEST_F(Kontextmenue, ErsterStartFragtUndTraegtNurNachJaEin) {
    // Ohne Frage (nur angelegt) schreibt der Dialog nichts.
    Dialog();
    EXPECT_TRUE(Stand().empty());

    auto d = Gestartet(Antwort::Ja);
    ASSERT_EQ(D.Meldungen_.size(), 1u);
    EXPECT_EQ(D.Meldungen_[0].Titel, "Pistrano - Kontextmenü");
    EXPECT_EQ(D.Meldungen_[0].Text, "Pistrano kann seine Konvertierungen in die Kontextmenüs der "
                                    "Dateimanager eintragen. Jetzt eintragen?");
    EXPECT_EQ(D.Meldungen_[0].Art, Symbol::Frage);
    EXPECT_EQ(D.Meldungen_[0].Auswahl, Knoepfe::JaNein);
    EXPECT_EQ(Einstellungen().value("FirstStart").toString().toStdString(), Titel);
    std::map<std::string, std::string> Erwartet;
    for (const KONTEXTEINTRAG& e : KontexteintraegeBauen(ZielformateBauen()))
        if (!e.Schalter.empty()) Erwartet[e.Beschriftung] = e.Schalter;
    EXPECT_EQ(Werte(), Erwartet);
    EXPECT_EQ(Erwartet.size(), 10u);
    EXPECT_TRUE(KontextmenueRegistriert(Orte));
    EXPECT_TRUE(d->chkKontextmenueZeigen->isChecked());
    // "Yes" checks all 11 rows, including row 0 for the registration.
    EXPECT_EQ(Haken(*d), std::vector<bool>(11, true));
    for (const auto& [Name, Schalter] : Erwartet)
        EXPECT_TRUE(Skript(Name)) << Name;
    EXPECT_TRUE(Skript("Mit Pistrano öffnen"));
}

TEST_F(Kontextmenue, NeinVermerktDieVersionUndSchreibtNichts) {
    auto d = Gestartet(Antwort::Nein);
    ASSERT_EQ(D.Meldungen_.size(), 1u);
    EXPECT_EQ(Einstellungen().value("FirstStart").toString().toStdString(), Titel);
    EXPECT_TRUE(Werte().empty());
    EXPECT_FALSE(KontextmenueRegistriert(Orte));
    // "No" stores only the version. Not even the file-manager folders are created.
    EXPECT_FALSE(fs::exists(Orte.Daten));
    EXPECT_FALSE(fs::exists(Orte.Konfig));
    EXPECT_EQ(Haken(*d), std::vector<bool>(11, false));

    // Dieselbe Version fragt nicht wieder, auch mit "Ja" in Reserve.
    const std::string Vorher = Stand();
    // FirstStart already equals Titel, so the queued "Yes" is never taken. The message count stays
    // at 1 and Stand stays the same.
    Gestartet(Antwort::Ja);
    EXPECT_EQ(D.Meldungen_.size(), 1u);
    EXPECT_EQ(Stand(), Vorher);
    EXPECT_FALSE(KontextmenueRegistriert(Orte));
}

TEST_F(Kontextmenue, ZweiterStartAendertNichtsNeueVersionFragtWieder) {
    {
        auto d = Gestartet(Antwort::Ja);
        d->show();
        d->Eintragsliste->item(3)->setCheckState(Qt::Unchecked); // GPX
        d->close();
    }
    const std::string Vorher = Stand();
    EXPECT_EQ(Werte().count(Gpx), 0u);
    Gestartet(Antwort::Ja);
    EXPECT_EQ(Stand(), Vorher);
    EXPECT_EQ(D.Meldungen_.size(), 1u);
    // Eine neue Version fragt; "Ja" hakt wieder alle an.
    auto d = Gestartet(Antwort::Ja, "Pistrano V1.25");
    EXPECT_EQ(D.Meldungen_.size(), 2u);
    EXPECT_EQ(Einstellungen().value("FirstStart").toString(), "Pistrano V1.25");
    EXPECT_EQ(Werte().size(), 10u);
    EXPECT_EQ(Werte()[Gpx], "/GPX");
    EXPECT_TRUE(Skript(Gpx));
}

TEST_F(Kontextmenue, ModalUeberDemHauptfensterUndAlleEintraegeGanzSichtbar) {
    Haupt.resize(500, 400);
    Haupt.show();
    auto d = Dialog();
    d->show();
    ModalMittigUeber(*d, Haupt);
    // Jede Zeile in voller Breite, ohne Rollen.
    const QListWidget& l = *d->Eintragsliste;
    EXPECT_FALSE(l.horizontalScrollBar()->isVisible());
    EXPECT_FALSE(l.verticalScrollBar()->isVisible());
    for (int i = 0; i < l.count(); ++i) {
        const QRect Zeile = l.visualItemRect(l.item(i));
        EXPECT_TRUE(l.viewport()->rect().contains(Zeile)) << i;
        EXPECT_GE(Zeile.width(), l.sizeHintForColumn(0)) << i;
    }
    // Buttons at least as wide as their size hint keep their labels whole.
    for (const QPushButton* k : {d->cmdAlleAktivieren, d->cmdAlleDeaktivieren, d->cmdSchliessen})
        EXPECT_GE(k->width(), k->sizeHint().width()) << k->text().toStdString();
    d->close();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(Kontextmenue, AbwaehlenUndSchliessenEntferntGenauDiesenEintrag) {
    auto d = Gestartet(Antwort::Ja);
    d->show();
    // Row 3 is GPX. Closing saves the choice and rewrites the file-manager entries, so per-format
    // files disappear for GPX only. The shared menu files no longer contain its switch but keep
    // the others.
    d->Eintragsliste->item(3)->setCheckState(Qt::Unchecked);
    d->cmdSchliessen->click();
    EXPECT_FALSE(d->isVisible());
    std::map<std::string, std::string> w = Werte();
    EXPECT_EQ(w.size(), 9u);
    EXPECT_EQ(w.count(Gpx), 0u);
    EXPECT_FALSE(Skript(Gpx));
    EXPECT_TRUE(Skript("Mit Pistrano zu Google Earth ( *.kmz ) konvertieren"));
    EXPECT_FALSE(fs::exists(Orte.Daten + "/nemo/actions/pistrano-kontextmenue-gpx.nemo_action"));
    EXPECT_TRUE(fs::exists(Orte.Daten + "/nemo/actions/pistrano-kontextmenue-goz.nemo_action"));
    std::string Kde = DateiInhalt(Orte.Daten + "/kio/servicemenus/pistrano-kontextmenue.desktop");
    EXPECT_EQ(Kde.find("/GPX"), std::string::npos);
    EXPECT_NE(Kde.find("/G7T"), std::string::npos);
    std::string Uca = DateiInhalt(Orte.Konfig + "/Thunar/uca.xml");
    EXPECT_EQ(Uca.find("/GPX"), std::string::npos);
    EXPECT_NE(Uca.find("/KOM"), std::string::npos);

    // Ein zweites Schließen mit dem fehlenden Wert ist harmlos; Zeigen lädt
    // die Wahl, ohne Haken zu löschen.
    d->show();
    // Showing the dialog again reloads the saved choice: GPX stays unchecked and its neighbour
    // stays checked.
    EXPECT_FALSE(Haken(*d)[3]);
    EXPECT_TRUE(Haken(*d)[4]);
    d->close();
    EXPECT_EQ(Werte(), w);
}

TEST_F(Kontextmenue, ZeigeKontextmenueMeldetAnUndAb) {
    // The box registers and unregisters at once on click, not on close. Switching it off disables
    // the list and both bulk buttons but keeps the stored choice.
    auto d = Gestartet(Antwort::Ja);
    d->show();
    d->chkKontextmenueZeigen->click(); // aus
    EXPECT_FALSE(KontextmenueRegistriert(Orte));
    EXPECT_FALSE(Haken(*d)[0]);
    EXPECT_FALSE(d->Eintragsliste->isEnabled());
    EXPECT_FALSE(d->cmdAlleAktivieren->isEnabled());
    EXPECT_FALSE(d->cmdAlleDeaktivieren->isEnabled());
    EXPECT_EQ(Werte().size(), 10u); // die Wahl bleibt
    d->close();
    EXPECT_FALSE(KontextmenueRegistriert(Orte)); // Schließen meldet nicht an
    EXPECT_FALSE(fs::exists(Orte.Daten + "/nautilus/scripts/" + Gpx));

    d->show();
    EXPECT_FALSE(d->chkKontextmenueZeigen->isChecked());
    EXPECT_FALSE(d->Eintragsliste->isEnabled());
    d->chkKontextmenueZeigen->click(); // an
    EXPECT_TRUE(KontextmenueRegistriert(Orte));
    EXPECT_TRUE(Haken(*d)[0]);
    EXPECT_TRUE(d->Eintragsliste->isEnabled());
    EXPECT_TRUE(Skript(Gpx));

    // "Deactivate all" unchecks rows 1 to 10 only. Row 0 keeps showing the active registration, so
    // after closing no value is stored, yet the open entry stays.
    d->cmdAlleDeaktivieren->click();
    EXPECT_EQ(Haken(*d), (std::vector<bool>{true, false, false, false, false, false, false, false,
                                            false, false, false}));
    d->close();
    EXPECT_TRUE(Werte().empty());
    EXPECT_TRUE(Skript("Mit Pistrano öffnen")); // angemeldet bleibt "öffnen"
    EXPECT_FALSE(Skript(Gpx));
}

TEST_F(Kontextmenue, OhneErstenStartNurGespeicherteWahlUndUnbekanntesIgnoriert) {
    {
        // FirstStart is preset, so no question is asked. One known label and one unknown label are
        // stored as the choice.
        QSettings s = Einstellungen();
        s.setValue("FirstStart", Titel);
        s.setValue("MenuviaParamList/" + QString::fromStdString(Gpx), "/GPX");
        s.setValue("MenuviaParamList/Unbekannt", "/XYZ");
    }
    auto d = Dialog();
    // Without the question, constructing the dialog does not register the saved choice.
    EXPECT_FALSE(KontextmenueRegistriert(Orte));
    d->show();
    // Only the row of the known label is checked. The unknown key gets no row.
    EXPECT_EQ(Haken(*d), (std::vector<bool>{false, false, false, true, false, false, false, false,
                                            false, false, false}));
    EXPECT_FALSE(d->chkKontextmenueZeigen->isChecked());
    // Registering now writes the open entry and GPX only. "/XYZ" from the unknown key appears in
    // no file.
    d->chkKontextmenueZeigen->click();
    // Nur "öffnen" und GPX; der Schalter kommt aus der Formattabelle.
    EXPECT_TRUE(Skript(Gpx));
    EXPECT_FALSE(Skript("Mit Pistrano zu Kompass ( *.trk ) konvertieren"));
    EXPECT_EQ(DateiInhalt(Orte.Konfig + "/Thunar/uca.xml").find("XYZ"), std::string::npos);
    d->close();
}

// Das Hauptfenster mit den echten Ordnern der Dateimanager (bei den Tests in
// einem Ordner auf Zeit): der erste Start fragt, die Befehlszeile nicht.
class KontextmenueImHauptfenster : public ::testing::Test {
protected:
    // Each test starts and ends with a cleared store and no registration in the roots returned by
    // DateimanagerOrteErmitteln.
    void SetUp() override { Zuruecksetzen(); }
    void TearDown() override { KontextmenueEntfernen(DateimanagerOrteErmitteln()); }
    void Zuruecksetzen() {
        QSettings s = Einstellungen();
        s.clear();
        s.sync();
        KontextmenueEntfernen(DateimanagerOrteErmitteln());
        D.Meldungen_.clear();
    }
    // Counts only first-start questions, so other messages of the main window do not disturb the
    // counts.
    static size_t Fragen(const SKRIPT_DIALOGE& D) {
        return size_t(
            std::count_if(D.Meldungen_.begin(), D.Meldungen_.end(), [](const SKRIPT_MELDUNG& m) {
                return m.Text.find("Jetzt eintragen?") != std::string::npos;
            }));
    }
    SKRIPT_DIALOGE D;
};

TEST_F(KontextmenueImHauptfenster, ErsterStartFragtEinmalJeVersion) {
    for (Antwort a : {Antwort::Nein, Antwort::Ja}) {
        SCOPED_TRACE(a == Antwort::Ja ? "Ja" : "Nein");
        Zuruecksetzen();
        D.Antworten = {a};
        {
            TfrmMain f({}, D);
            EXPECT_EQ(Fragen(D), 1u);
            EXPECT_EQ(Einstellungen().value("FirstStart").toString(), f.windowTitle());
            EXPECT_EQ(KontextmenueRegistriert(DateimanagerOrteErmitteln()), a == Antwort::Ja);
        }
        // Der nächste Start derselben Version fragt nicht und ändert nichts.
        D.Antworten = {a == Antwort::Ja ? Antwort::Nein : Antwort::Ja};
        TfrmMain g({}, D);
        EXPECT_EQ(Fragen(D), 1u);
        EXPECT_EQ(KontextmenueRegistriert(DateimanagerOrteErmitteln()), a == Antwort::Ja);
    }
}

TEST_F(KontextmenueImHauptfenster, BefehlszeileFragtNichtUndLaesstDieFrageStehen) {
    TEMPORDNER Ordner;
    const std::string Quelle = Ordner / "Tour.trk";
    fs::copy_file(PISTRANO_BEISPIELE "/partnachklamm.trk", Quelle);
    {
        // A source file with "/GPX" starts automatic mode. The window emits Beendet when done, and
        // the wait allows up to 5 seconds.
        TfrmMain f({Quelle, "/GPX"}, D);
        ASSERT_EQ(f.Ablauf().AutomatikModus, 1);
        QSignalSpy Ende(&f, &TfrmMain::Beendet);
        ASSERT_TRUE(Ende.wait(5000));
    }
    EXPECT_EQ(D.Erzeugt, std::vector<std::string>{Ordner / "Tour.gpx"});
    EXPECT_EQ(Fragen(D), 0u);
    // Without a question, no FirstStart is stored, so the next start with a window still asks.
    EXPECT_FALSE(Einstellungen().contains("FirstStart"));
    EXPECT_FALSE(KontextmenueRegistriert(DateimanagerOrteErmitteln()));
    // Der nächste Start mit Fenster holt die Frage nach.
    TfrmMain g({}, D);
    EXPECT_EQ(Fragen(D), 1u);
}

TEST_F(KontextmenueImHauptfenster, MenueZeigtDenDialogModalUeberDemHauptfenster) {
    TfrmMain f({}, D);
    ASSERT_NE(f.frmKontextmenue, nullptr);
    // The menu action shows the dialog that the main window created in its constructor.
    f.mnuKontextmenue->trigger();
    EXPECT_TRUE(f.frmKontextmenue->isVisible());
    ModalMittigUeber(*f.frmKontextmenue, f);
    f.frmKontextmenue->close();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
