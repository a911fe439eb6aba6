// Was ein Benutzer nicht verlieren darf: ungespeicherte Änderungen beim
// Schließen und Laden, gescheitertes Speichern, Quellen, die keine Dateien
// sind, und der Lauf ohne Fenster mit seinem Exit-Status. Fragen und
// Dateidialoge werden hier mit echten Tasten auf den echten Qt-Fenstern
// bedient, wo die Drehbuch-Dialoge einen Fehler verdecken könnten.
#include "Fallenlassen.h"
#include "Hilfen.h"
#include "app/Einstellungsdatei.h"
#include "app/Pistrano_.h"
#include "core/Dateien.h"
#include "core/Programm.h"
#include "editors/Tabellenaufbau.h"
#include "editors/Wegpunkteditor.h"
#include "plattform/QtDialoge.h"
#include "plattform/SkriptDialoge.h"
#include "plattform/StringGrid.h"
#include "shell/Kontextmenue.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <csignal>
#include <deque>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

const std::string Beispiel = PISTRANO_BEISPIELE "/partnachklamm.trk";
constexpr int BeispielPunkte = 416;

// Was ein Meldungsfenster oder Dateidialog zeigte.
struct GESEHEN {
    QString Titel, Text;
    QMessageBox::StandardButtons Knoepfe;
    bool Dateidialog = false;
};

// Bedient die modalen Fenster der Reihe nach mit je einem Schritt, sobald sie
// stehen. Ein Fenster ohne vorbereiteten Schritt bekommt Escape, damit kein
// Test hängen bleibt.
class BEDIENER : public QObject {
public:
    using SCHRITT = std::function<void(QWidget&)>;
    explicit BEDIENER(std::vector<SCHRITT> s = {}) : Schritte(s.begin(), s.end()) {
        connect(&Uhr, &QTimer::timeout, this, [this] { Pruefen(); });
        Uhr.start(10);
    }
    std::vector<GESEHEN> Gesehen;
    std::deque<SCHRITT> Schritte;

private:
    void Pruefen() {
        QWidget* m = QApplication::activeModalWidget();
        if (m == nullptr || !m->isVisible() || m->property("bedient").toBool()) return;
        m->setProperty("bedient", true);
        GESEHEN g;
        if (auto* b = qobject_cast<QMessageBox*>(m)) {
            g = {b->windowTitle(), b->text(), b->standardButtons(), false};
        } else {
            g.Dateidialog = qobject_cast<QFileDialog*>(m) != nullptr;
        }
        Gesehen.push_back(g);
        if (Schritte.empty()) {
            QTest::keyClick(m, Qt::Key_Escape);
            return;
        }
        SCHRITT s = std::move(Schritte.front());
        Schritte.pop_front();
        s(*m);
    }
    QTimer Uhr;
};

BEDIENER::SCHRITT Taste(Qt::Key k) {
    return [k](QWidget& w) { QTest::keyClick(&w, k); };
}

// Der Knopf über seinen Buchstaben ("&Ja": J), wie man ihn im
// Meldungsfenster ohne Alt drückt.
BEDIENER::SCHRITT Knopf(QMessageBox::StandardButton k) {
    return [k](QWidget& w) {
        auto& Box = dynamic_cast<QMessageBox&>(w);
        QAbstractButton* b = Box.button(k);
        ASSERT_NE(b, nullptr);
        const QKeySequence s = b->shortcut();
        if (!s.isEmpty()) {
            QTest::keyClick(&Box, Qt::Key(s[0].key()));
        } else {
            b->setFocus();
            QTest::keyClick(b, Qt::Key_Space);
        }
    };
}

// Die Schließen-Taste der Fensterleiste.
BEDIENER::SCHRITT Schliessen() {
    return [](QWidget& w) { w.close(); };
}

// Im Dateidialog einen Namen eintragen und mit der Eingabetaste bestätigen.
BEDIENER::SCHRITT Eintragen(const std::string& Datei) {
    return [Datei](QWidget& w) {
        auto* Feld = w.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(Feld, nullptr);
        Feld->setText(QString::fromStdString(Datei));
        QTest::keyClick(Feld, Qt::Key_Return);
    };
}

const char* const TitelFrage = "Pistrano - Änderungen speichern?";
const char* const FrageBeenden =
    "Sie haben Änderungen vorgenommen, die noch nicht gespeiert wurden!\n"
    "Möchten Sie die Änderungen speichern, bevor Sie das Programm beenden?";
const char* const FrageLaden =
    "Sie haben Änderungen vorgenommen, die noch nicht gespeichert wurden!\n"
    "Möchten Sie die Änderungen speichern, bevor Sie eine andere Datei laden?";
const QMessageBox::StandardButtons JaNeinAbbrechen =
    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;

// Begrenzt die Dateigröße des Prozesses: ein Schreiber bricht mitten in der
// Datei ab wie auf einem vollen Datenträger (gilt auch für root).
class GROESSENGRENZE {
public:
    explicit GROESSENGRENZE(rlim_t Bytes) {
        Signal = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &Vorher);
        rlimit Grenze = Vorher;
        Grenze.rlim_cur = Bytes;
        ::setrlimit(RLIMIT_FSIZE, &Grenze);
    }
    ~GROESSENGRENZE() {
        ::setrlimit(RLIMIT_FSIZE, &Vorher);
        std::signal(SIGXFSZ, Signal);
    }
    GROESSENGRENZE(const GROESSENGRENZE&) = delete;
    GROESSENGRENZE& operator=(const GROESSENGRENZE&) = delete;

private:
    rlimit Vorher{};
    void (*Signal)(int) = nullptr;
};

// Eine GPX-Datei mit Anzahl Tracks zu je einem Punkt.
std::string VieleTracks(int Anzahl) {
    std::string s = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\">\n";
    for (int i = 0; i < Anzahl; ++i)
        s += "<trk><name>T" + std::to_string(i) + "</name><trkseg><trkpt lat=\"47." +
             std::to_string(i) + "\" lon=\"11\"/></trkseg></trk>\n";
    return s + "</gpx>\n";
}

// Tippt Text in eine Zelle wie ein Benutzer: Zelleditor öffnen, alles
// ersetzen, mit der Eingabetaste (oder offen lassen) abschließen.
void ZelleTippen(QWidget& Fenster, StringGrid& g, int Spalte, int Zeile, const QString& Text,
                 bool Abschliessen = true) {
    Fenster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Fenster));
    g.setFocus(Qt::OtherFocusReason);
    g.SetCurrent(Spalte, Zeile);
    QTest::keyClick(&g, Qt::Key_F2);
    QApplication::processEvents();
    QLineEdit* Editor = nullptr;
    for (QLineEdit* e : g.findChildren<QLineEdit*>())
        if (e->isVisible()) Editor = e;
    ASSERT_NE(Editor, nullptr);
    Editor->setFocus();
    Editor->selectAll();
    QTest::keyClicks(Editor, Text);
    if (Abschliessen) QTest::keyClick(Editor, Qt::Key_Return);
}

class Aenderungen : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove_all(std::filesystem::path(EinstellungsdateiPfad()).parent_path());
        ErstenStartVermerken(Programm::Titel);
    }
    // Mit den echten Qt-Fenstern.
    std::unique_ptr<TfrmMain> Echt(const std::vector<std::string>& Parameter = {}) {
        auto f = std::make_unique<TfrmMain>(Parameter, Q);
        Q.ElternSetzen(f.get());
        return f;
    }
    // Mit Drehbuch-Dialogen.
    std::unique_ptr<TfrmMain> Skript(const std::vector<std::string>& Parameter = {}) {
        return std::make_unique<TfrmMain>(Parameter, D);
    }
    std::string Kopie(const std::string& Name) {
        std::string Ziel = Ordner / Name;
        std::filesystem::copy_file(Beispiel, Ziel);
        return Ziel;
    }
    // Lädt a.trk (ohne Nachfrage) und ändert eine Breite in der Tabelle.
    void LadenUndAendern(TfrmMain& f, SKRIPT_DIALOGE* Skript = nullptr) {
        f.Ablauf().KommandozeilenDatei = Kopie("a.trk");
        if (Skript == nullptr) {
            BEDIENER Keiner;
            f.TrackdateiLadenClick();
            EXPECT_TRUE(Keiner.Gesehen.empty());
        } else {
            f.TrackdateiLadenClick();
        }
        ASSERT_EQ(f.Statustext(0), "Datei: a.trk");
        ZelleTippen(f, *f.StringGrid_Trackpunkte, TP::Breite, 1, "47,5");
        ASSERT_EQ(f.AenderungenOffen, 1);
    }
    QT_DIALOGE Q;
    SKRIPT_DIALOGE D;
    TEMPORDNER Ordner;
};

// ---- Schließen ----

// Die Frage beim Schließen hat "Abbrechen"; Escape und die Schließen-Taste
// heißen Abbrechen. Ja speichert und lässt das Fenster offen, Nein schließt.
TEST_F(Aenderungen, SchliessfrageMitEchtenTasten) {
    struct FALL {
        const char* Name;
        std::vector<BEDIENER::SCHRITT> Schritte;
        bool Geschlossen;
        std::vector<std::string> Dateien; // neben a.trk
    } Faelle[] = {
        {"Escape", {Taste(Qt::Key_Escape)}, false, {}},
        {"Schließen-Taste", {Schliessen()}, false, {}},
        {"Abbrechen", {Knopf(QMessageBox::Cancel)}, false, {}},
        {"Ja, Speicherdialog mit Escape",
         {Knopf(QMessageBox::Yes), Taste(Qt::Key_Escape)},
         false,
         {}},
        {"Ja, gespeichert",
         {Knopf(QMessageBox::Yes), Eintragen(Ordner / "Sicherung.trk")},
         false,
         {"Sicherung.trk"}},
        {"Nein", {Knopf(QMessageBox::No)}, true, {}},
    };
    for (FALL& Fall : Faelle) {
        SCOPED_TRACE(Fall.Name);
        std::filesystem::remove(Ordner / "Sicherung.trk");
        std::filesystem::remove(Ordner / "a.trk");
        auto f = Echt();
        LadenUndAendern(*f);
        QSignalSpy Ende(f.get(), &TfrmMain::Beendet);
        {
            BEDIENER B(Fall.Schritte);
            EXPECT_EQ(f->close(), Fall.Geschlossen);
            QTRY_VERIFY(B.Schritte.empty());
            ASSERT_FALSE(B.Gesehen.empty());
            EXPECT_EQ(B.Gesehen[0].Titel, TitelFrage);
            EXPECT_EQ(B.Gesehen[0].Text, FrageBeenden);
            EXPECT_EQ(B.Gesehen[0].Knoepfe, JaNeinAbbrechen);
            EXPECT_EQ(B.Gesehen.size(), Fall.Schritte.size());
        }
        EXPECT_EQ(Ende.size(), Fall.Geschlossen ? 1 : 0);
        EXPECT_EQ(f->isVisible(), !Fall.Geschlossen);
        std::vector<std::string> Dateien = {"a.trk"};
        Dateien.insert(Dateien.begin(), Fall.Dateien.begin(), Fall.Dateien.end());
        std::sort(Dateien.begin(), Dateien.end());
        EXPECT_EQ(Ordner.Inhalt(), Dateien);
        if (Fall.Geschlossen) continue;
        // Offen geblieben: die Änderung steht noch da und gilt nur nach dem
        // Speichern als gespeichert.
        EXPECT_EQ(f->StringGrid_Trackpunkte->ZelleUtf8(TP::Breite, 1), "47,5");
        EXPECT_EQ(f->AenderungenOffen, Fall.Dateien.empty() ? 1 : 0);
        f->AenderungenOffen = 0;
        f->close();
    }
}

// ---- Laden mit offenen Änderungen ----

// Geladen wird erst, wenn die Änderungen gespeichert sind oder der Benutzer
// sie verwirft; Escape, ein abgebrochener oder gescheiterter Speicherdialog
// lassen Tabelle und Änderung stehen. Über das Menü wie beim Fallenlassen.
TEST_F(Aenderungen, LadefrageMitEchtenTasten) {
    const std::string Weg = Ordner / "weg/Sicherung.trk"; // Ordner gibt es nicht
    struct FALL {
        const char* Name;
        std::vector<BEDIENER::SCHRITT> Schritte;
        bool Geladen;
        bool Gespeichert;
    } Faelle[] = {
        {"Escape", {Taste(Qt::Key_Escape)}, false, false},
        {"Schließen-Taste", {Schliessen()}, false, false},
        {"Ja, Speicherdialog mit Escape",
         {Knopf(QMessageBox::Yes), Taste(Qt::Key_Escape)},
         false,
         false},
        {"Ja, Speichern scheitert",
         {Knopf(QMessageBox::Yes), Eintragen(Weg), Taste(Qt::Key_Return)},
         false,
         false},
        {"Ja, gespeichert",
         {Knopf(QMessageBox::Yes), Eintragen(Ordner / "Sicherung.trk")},
         true,
         true},
        {"Nein", {Knopf(QMessageBox::No)}, true, false},
    };
    for (bool Menue : {false, true}) {
        for (FALL& Fall : Faelle) {
            SCOPED_TRACE(std::string(Fall.Name) + (Menue ? " (Menü)" : " (fallen gelassen)"));
            for (const std::string& n : Ordner.Inhalt())
                std::filesystem::remove(Ordner / n);
            auto f = Echt();
            LadenUndAendern(*f);
            const std::string Neu = Kopie("b.trk");
            std::vector<BEDIENER::SCHRITT> Schritte = Fall.Schritte;
            // Über das Menü fragt danach der Öffnen-Dialog nach der Datei.
            if (Menue && Fall.Geladen) Schritte.push_back(Eintragen(Neu));
            BEDIENER B(Schritte);
            if (Menue) {
                f->mnuTrackLaden->trigger();
            } else {
                Fallenlassen(*f, {Neu});
            }
            QTRY_VERIFY(B.Schritte.empty());
            ASSERT_FALSE(B.Gesehen.empty());
            EXPECT_EQ(B.Gesehen[0].Titel, TitelFrage);
            EXPECT_EQ(B.Gesehen[0].Text, FrageLaden);
            EXPECT_EQ(B.Gesehen[0].Knoepfe, JaNeinAbbrechen);
            // Nur was vorbereitet war, ist erschienen (kein Öffnen-Dialog
            // nach einem Abbruch).
            EXPECT_EQ(B.Gesehen.size(), Schritte.size());
            if (std::string(Fall.Name) == "Ja, Speichern scheitert") {
                ASSERT_EQ(B.Gesehen.size(), 3u);
                EXPECT_EQ(B.Gesehen[2].Titel, "Pistrano - Fehler");
                EXPECT_TRUE(B.Gesehen[2].Text.contains(QString::fromStdString(Weg) +
                                                       "\" konnte nicht angelegt werden."))
                    << B.Gesehen[2].Text.toStdString();
            }
            EXPECT_EQ(f->Statustext(0), Fall.Geladen ? "Datei: b.trk" : "Datei: a.trk");
            EXPECT_EQ(std::filesystem::exists(Ordner / "Sicherung.trk"), Fall.Gespeichert);
            if (!Fall.Geladen) {
                EXPECT_EQ(f->StringGrid_Trackpunkte->ZelleUtf8(TP::Breite, 1), "47,5");
                EXPECT_EQ(f->AenderungenOffen, 1);
            } else {
                EXPECT_EQ(f->AenderungenOffen, 0);
            }
            EXPECT_TRUE(f->Ablauf().KommandozeilenDatei.empty());
            EXPECT_TRUE(f->mnuTrackLaden->isEnabled());
            EXPECT_TRUE(f->isEnabled());
            f->AenderungenOffen = 0;
            f->close();
        }
    }
}

// ---- Gescheitertes Speichern ----

// Jeder Fehler des Schreibers erreicht das Fenster: eine Meldung mit Datei
// und Grund, die Änderungen bleiben ungespeichert, das Schließen fragt.
TEST_F(Aenderungen, GescheitertesSpeichernMeldetDateiUndGrund) {
    DateiAnlegen(Ordner / "datei", "kein Ordner");
    std::filesystem::create_directory(Ordner / "bald_weg");
    struct FALL {
        std::string Ziel; // gewählt, ohne Endung
        std::string Text;
        bool Voll = false; // der Datenträger läuft mitten im Schreiben voll
    } Faelle[] = {
        // Der Ordner wurde gelöscht, während der Dialog offen war.
        {Ordner / "bald_weg/Tour", "Die Zieldatei \"" + Ordner / "bald_weg/Tour.gpx" +
                                       "\" konnte nicht angelegt werden. Den Zielordner \"" +
                                       Ordner / "bald_weg" + "\" gibt es nicht (mehr)."},
        {Ordner / "datei/Tour", "Die Zieldatei \"" + Ordner / "datei/Tour.gpx" +
                                    "\" konnte nicht angelegt werden. \"" + Ordner / "datei" +
                                    "\" ist kein Ordner."},
        {Ordner / "Tour",
         "Die Zieldatei \"" + Ordner / "Tour.gpx" +
             "\" konnte nicht vollständig geschrieben werden (ist der Datenträger voll?); der "
             "unvollständige Rest wurde gelöscht.",
         true},
    };
    for (const FALL& Fall : Faelle) {
        SCOPED_TRACE(Fall.Ziel);
        auto f = Skript();
        LadenUndAendern(*f, &D);
        D.Meldungen_.clear();
        std::filesystem::remove_all(Ordner / "bald_weg");
        D.Auswahlen.push_back({{Fall.Ziel}, 3}); // GPX
        {
            std::optional<GROESSENGRENZE> Grenze;
            if (Fall.Voll) Grenze.emplace(4096);
            EXPECT_FALSE(f->TrackdateiSpeichern());
        }
        ASSERT_EQ(D.Meldungen_.size(), 1u);
        EXPECT_EQ(D.Meldungen_[0].Titel, "Pistrano - Fehler");
        EXPECT_EQ(D.Meldungen_[0].Text, Fall.Text);
        EXPECT_EQ(D.Meldungen_[0].Art, Symbol::Fehler);
        EXPECT_EQ(f->AenderungenOffen, 1);
        EXPECT_TRUE(f->statusBar()->currentMessage().isEmpty());
        EXPECT_EQ(Ordner.Inhalt(), (std::vector<std::string>{"a.trk", "datei"}));
        // "Beenden" fragt weiter; Nein schließt.
        D.Antworten.push_back(Antwort::Nein);
        EXPECT_TRUE(f->close());
        ASSERT_EQ(D.Meldungen_.size(), 2u);
        EXPECT_EQ(D.Meldungen_[1].Titel, TitelFrage);
        EXPECT_EQ(D.Meldungen_[1].Auswahl, Knoepfe::JaNeinAbbrechen);
        std::filesystem::remove(Ordner / "a.trk");
    }
}

// ---- Wegpunkte ----

// Eine Änderung in der Wegpunkttabelle zählt wie eine an den Trackpunkten;
// das Übernehmen der Wegpunkte einer geladenen Datei ist keine.
TEST_F(Aenderungen, UmbenannterWegpunktWirdErfragt) {
    const std::string Quelle = Ordner / "punkte.gpx";
    std::filesystem::copy_file(PISTRANO_DATEN "/xml/punkte.gpx", Quelle);
    auto f = Skript();
    f->Ablauf().KommandozeilenDatei = Quelle;
    f->TrackdateiLadenClick();
    ASSERT_EQ(f->Statustext(0), "Datei: punkte.gpx");
    f->Seiten->setCurrentIndex(1);
    StringGrid& W = *f->StringGrid_Wegpunkte;
    ASSERT_EQ(W.ZelleUtf8(WP::Name, 1), "Münchner Hütte");
    f->Seiten->setCurrentIndex(0);
    EXPECT_FALSE(f->AenderungenUngespeichert());

    // Umbenennen mit der Tastatur, ohne den Zelleditor zu verlassen.
    f->Seiten->setCurrentIndex(1);
    ZelleTippen(*f, W, WP::Name, 1, "Alm", false);
    EXPECT_EQ(f->AenderungenOffen, 0); // die Trackpunkte sind unverändert
    EXPECT_FALSE(f->close());          // Frage, sichere Antwort: Abbrechen
    ASSERT_EQ(D.Meldungen_.size(), 1u);
    EXPECT_EQ(D.Meldungen_[0].Titel, TitelFrage);
    EXPECT_EQ(W.ZelleUtf8(WP::Name, 1), "Alm");

    // Ja speichert (auch von der Wegpunktseite aus mit dem neuen Namen);
    // danach ist nichts mehr offen.
    D.Antworten.push_back(Antwort::Ja);
    D.Auswahlen.push_back({{Ordner / "Sicherung"}, 3});
    EXPECT_FALSE(f->close());
    EXPECT_NE(DateiInhalt(Ordner / "Sicherung.gpx").find("<name>Alm</name>"), std::string::npos);
    EXPECT_FALSE(f->AenderungenUngespeichert());
    D.Meldungen_.clear();
    EXPECT_TRUE(f->close());
    EXPECT_TRUE(D.Meldungen_.empty());
}

// ---- Quellen, die keine Dateien sind ----

// Eine Pipe oder ein Gerät wird abgelehnt, bevor irgendetwas sie öffnet (eine
// Pipe ohne Schreiber hielte das Öffnen an, /dev/zero endete nie): gewählt,
// fallen gelassen und auf der Befehlszeile. Die geladene Datei bleibt.
TEST_F(Aenderungen, PipeUndGeraetWerdenAbgelehnt) {
    const std::string Pipe = Ordner / "pipe.gpx";
    ASSERT_EQ(::mkfifo(Pipe.c_str(), 0600), 0);
    for (const std::string& Quelle : {Pipe, std::string("/dev/zero")}) {
        SCOPED_TRACE(Quelle);
        const std::string Text =
            "\"" + Quelle + "\" ist keine gewöhnliche Datei und keine Quelldatei.";
        for (int Weg = 0; Weg < 3; ++Weg) {
            D.Meldungen_.clear();
            std::unique_ptr<TfrmMain> f;
            if (Weg == 2) {
                f = Skript({Quelle});
                QTRY_COMPARE(D.Meldungen_.size(), std::size_t(1));
            } else {
                f = Skript();
                f->Ablauf().KommandozeilenDatei = Kopie("a.trk");
                f->TrackdateiLadenClick();
                if (Weg == 0) {
                    D.Auswahlen.push_back({{Quelle}, 1});
                    f->mnuTrackLaden->trigger();
                } else {
                    Fallenlassen(*f, {Quelle});
                }
                EXPECT_EQ(f->Statustext(0), "Datei: a.trk");
                EXPECT_EQ(f->StringGrid_Trackpunkte->RowCount(), BeispielPunkte + 1);
                std::filesystem::remove(Ordner / "a.trk");
            }
            ASSERT_EQ(D.Meldungen_.size(), 1u);
            EXPECT_EQ(D.Meldungen_[0].Titel, "Pistrano - Fehler");
            EXPECT_EQ(D.Meldungen_[0].Text, Text);
            EXPECT_TRUE(f->isEnabled());
            EXPECT_TRUE(f->mnuTrackLaden->isEnabled());
            EXPECT_EQ(f->Exitstatus, 0);
            f->close();
        }
    }
}

// ---- Ohne Fenster: Exit-Status und Meldungen ----

// pistrano DATEI /SCHALTER endet wie pistrano-cli: 0 geschrieben, 1 Quelle
// nicht lesbar (mit Meldung, die sie nennt), 3 nichts zu schreiben, 4 Ziel
// nicht geschrieben. Mehr als 100 Dateien (ein Track je Datei) schreibt der
// Lauf ohne Fenster nicht.
TEST_F(Aenderungen, AutomatikmodusEndetMitStatusUndMeldung) {
    struct FALL {
        const char* Name;
        std::function<std::string()> Quelle;
        const char* Schalter;
        int Status;
        std::string Meldung; // Anfang des Titels und ein Teil des Textes
        std::size_t Dateien; // neu im Ordner
        bool Voll = false;
    };
    const std::vector<FALL> Faelle = {
        {"gelesen und geschrieben", [this] { return Kopie("Tour.trk"); }, "/GPX", 0, "", 1},
        {"leer",
         [this] {
             DateiAnlegen(Ordner / "leer.trk", "");
             return Ordner / "leer.trk";
         },
         "/GPX", 3, "", 0},
        {"keine Trackdatei",
         [this] {
             DateiAnlegen(Ordner / "kaputt.trk", std::string(16, '\xFF'));
             return Ordner / "kaputt.trk";
         },
         "/KOM", 1, "Pistrano - Fehler|\"kaputt.trk\"", 0},
        {"fehlt", [this] { return Ordner / "fehlt.trk"; }, "/GPX", 1,
         "Pistrano - Fehler|Die Quelldatei \"" + Ordner / "fehlt.trk" + "\" existiert nicht.", 0},
        {"Ordner",
         [this] {
             std::filesystem::create_directory(Ordner / "Touren.gpx");
             return Ordner / "Touren.gpx";
         },
         "/KOM", 1, "Pistrano - Fehler|\"" + Ordner / "Touren.gpx" + "\" ist ein Ordner", 0},
        {"Pipe",
         [this] {
             ::mkfifo((Ordner / "pipe.gpx").c_str(), 0600);
             return Ordner / "pipe.gpx";
         },
         "/KOM", 1, "Pistrano - Fehler|\"" + Ordner / "pipe.gpx" + "\" ist keine gewöhnliche Datei",
         0},
        {"Gerät", [] { return std::string("/dev/zero"); }, "/KOM", 1,
         "Pistrano - Fehler|\"/dev/zero\" ist keine gewöhnliche Datei", 0},
        {"Datenträger voll", [this] { return Kopie("Tour.trk"); }, "/GPX", 4,
         "Pistrano - Fehler|\"" + Ordner / "Tour.gpx" + "\" konnte nicht vollständig geschrieben",
         0, true},
        {"101 Tracks, ein Track je Datei",
         [this] {
             DateiAnlegen(Ordner / "viele.gpx", VieleTracks(101));
             return Ordner / "viele.gpx";
         },
         "/KOM", 4, "Pistrano - ACHTUNG|befinden sich \"101\" einzelne Tracks", 0},
        {"100 Tracks, ein Track je Datei",
         [this] {
             DateiAnlegen(Ordner / "viele.gpx", VieleTracks(100));
             return Ordner / "viele.gpx";
         },
         "/KOM", 0, "", 100},
        {"101 Tracks in eine Datei",
         [this] {
             DateiAnlegen(Ordner / "viele.gpx", VieleTracks(101));
             return Ordner / "viele.gpx";
         },
         "/GOO", 0, "", 1},
    };
    for (const FALL& Fall : Faelle) {
        SCOPED_TRACE(Fall.Name);
        std::filesystem::remove_all(Ordner.Pfad);
        std::filesystem::create_directory(Ordner.Pfad);
        const std::string Quelle = Fall.Quelle();
        const std::size_t Vorher = Ordner.Inhalt().size();
        D.Meldungen_.clear();
        std::optional<GROESSENGRENZE> Grenze;
        if (Fall.Voll) Grenze.emplace(4096);
        auto f = Skript({Quelle, Fall.Schalter});
        QSignalSpy Ende(f.get(), &TfrmMain::Beendet);
        ASSERT_TRUE(Ende.wait(10000));
        Grenze.reset();
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(f->Exitstatus, Fall.Status);
        EXPECT_EQ(Ordner.Inhalt().size(), Vorher + Fall.Dateien);
        if (Fall.Meldung.empty()) {
            EXPECT_TRUE(D.Meldungen_.empty()) << D.Meldungen_[0].Text;
            continue;
        }
        ASSERT_EQ(D.Meldungen_.size(), 1u);
        const std::string Titel = Fall.Meldung.substr(0, Fall.Meldung.find('|'));
        EXPECT_EQ(D.Meldungen_[0].Titel, Titel);
        EXPECT_NE(D.Meldungen_[0].Text.find(Fall.Meldung.substr(Titel.size() + 1)),
                  std::string::npos)
            << D.Meldungen_[0].Text;
    }
}

// Im Fenster fragt nichts nach einer Grenze: der Hinweis sagt, wie viele
// Dateien es werden, und alle werden geschrieben.
TEST_F(Aenderungen, ImFensterSchreibenAuchVieleTracksJeEineDatei) {
    DateiAnlegen(Ordner / "viele.gpx", VieleTracks(101));
    auto f = Skript();
    f->Ablauf().KommandozeilenDatei = Ordner / "viele.gpx";
    f->TrackdateiLadenClick();
    ASSERT_EQ(f->Statustext(1), "Tracks: 101");
    D.Auswahlen.push_back({{Ordner / "viele"}, 1});
    EXPECT_TRUE(f->TrackdateiSpeichern());
    ASSERT_EQ(D.Meldungen_.size(), 1u);
    EXPECT_EQ(D.Meldungen_[0].Titel, "Pistrano - HINWEIS");
    EXPECT_EQ(Ordner.Inhalt().size(), 102u);
    f->close();
}

// Das Programm selbst: Dateinamen der Befehlszeile sind Bytes (ein Name, der
// kein UTF-8 ist, wird konvertiert wie von pistrano-cli), und der Exit-Status
// kommt beim Aufrufer an.
TEST_F(Aenderungen, ProgrammNimmtDateinamenAlsBytesUndEndetMitStatus) {
    const std::string Name = "M\xFC"
                             "nchen";
    std::filesystem::copy_file(Beispiel, Ordner / (Name + ".trk"));
    DateiAnlegen(Ordner / "leer.trk", "");
    auto Lauf = [this](const std::string& Quelle) {
        const std::string Befehl =
            "cd '" + Ordner.Pfad + "' && XDG_CONFIG_HOME='" + Ordner.Pfad +
            "/.konfig' XDG_DATA_HOME='" + Ordner.Pfad +
            "/.daten' QT_QPA_PLATFORM=offscreen timeout 60 '" PISTRANO_PROGRAMM "' '" + Quelle +
            "' /GPX >/dev/null 2>&1";
        const int s = std::system(Befehl.c_str());
        return WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    };
    EXPECT_EQ(Lauf(Ordner / (Name + ".trk")), 0);
    EXPECT_EQ(Lauf(Ordner / "leer.trk"), 3);
    std::vector<std::string> Inhalt;
    for (const std::string& n : Ordner.Inhalt())
        if (n[0] != '.') Inhalt.push_back(n);
    EXPECT_EQ(Inhalt, (std::vector<std::string>{Name + ".gpx", Name + ".trk", "leer.trk"}));
    AUFZEICHNUNG s;
    TRACKKONVERTIERUNG K(s);
    TRACKPUNKTLISTE l;
    WEGPUNKTLISTE w;
    std::int32_t T, W, P;
    VORHANDEN v;
    ASSERT_EQ(K.GpxTrackLesen(l, T, w, W, Ordner / (Name + ".gpx"), v, P, 0), Ergebnis::Erfolg);
    EXPECT_EQ(l.AnzahlTrackpunkte(0), BeispielPunkte);
}

} // namespace
