// Der Kontextmenü-Dialog: erster Start je Version, Speichern und Laden der
// Wahl unter "MenuviaParamList", An- und Abmelden in den Dateimanagern und
// der Eintrag 0, den nur die Registrierung setzt. Die Dateimanager-Ordner
// liegen in einem Ordner auf Zeit.
#include "shell/Kontextmenue.h"
#include "Hilfen.h"
#include "app/Pistrano_.h"
#include "plattform/SkriptDialoge.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <gtest/gtest.h>

#include <map>

namespace fs = std::filesystem;

namespace {

const char* const Titel = "Pistrano V1.24 ALPHA 8";
const std::string Gpx = "Mit Pistrano zu GPX ( *.gpx ) konvertieren";

QSettings Einstellungen() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "KVEX-Software", "Pistrano");
}

class Kontextmenue : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings s = Einstellungen();
        s.clear();
        s.sync();
        Orte = {Ordner / "daten", Ordner / "konfig"};
    }

    std::unique_ptr<TfrmKontextmenue> Dialog(const char* Ueberschrift = Titel) {
        return std::make_unique<TfrmKontextmenue>(&Haupt, QString::fromUtf8(Ueberschrift),
                                                  "/usr/bin/pistrano", Orte);
    }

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
        std::string t;
        QSettings s = Einstellungen();
        for (const QString& k : s.allKeys())
            t += k.toStdString() + "=" + s.value(k).toString().toStdString() + "\n";
        for (const auto& e : fs::recursive_directory_iterator(Ordner.Pfad))
            if (e.is_regular_file())
                t += e.path().string() + ":\n" + DateiInhalt(e.path().string()) + "\n";
        return t;
    }

    bool Skript(const std::string& Beschriftung) const {
        return fs::exists(Orte.Daten + "/nautilus/scripts/" + Beschriftung);
    }

    static std::vector<bool> Haken(const TfrmKontextmenue& d) {
        std::vector<bool> v;
        for (int i = 0; i < d.CheckListBox1->count(); ++i)
            v.push_back(d.CheckListBox1->item(i)->checkState() == Qt::Checked);
        return v;
    }

    QWidget Haupt;
    TEMPORDNER Ordner;
    DATEIMANAGER_ORTE Orte;
};

TEST_F(Kontextmenue, DialogZeigtElfEintraegeUndDieBedienelemente) {
    auto d = Dialog();
    ASSERT_EQ(d->CheckListBox1->count(), 11);
    std::vector<KONTEXTEINTRAG> e = KontexteintraegeBauen(ZielformateBauen());
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(d->CheckListBox1->item(i)->text().toStdString(), e[std::size_t(i)].Beschriftung);
    EXPECT_EQ(d->CheckListBox1->toolTip().toStdString(),
              "Aktivieren Sie die Einträge, die im Kontextmenü der\nrechten Maustaste im "
              "Dateimanager zur Verfügung stehen sollen");
    EXPECT_EQ(d->chkShowContMenu->text().toStdString(), "Zeige Kontextmenü");
    EXPECT_EQ(d->cmdAlleAktivieren->text().toStdString(), "Alle &aktivieren");
    EXPECT_EQ(d->cmdAlleDeaktivieren->text().toStdString(), "Alle &deaktivieren");
    EXPECT_EQ(d->cmdSchliessen->text().toStdString(), "&Schließen");
    // Eintrag 0 kann der Benutzer weder anklicken noch abhaken.
    Qt::ItemFlags f = d->CheckListBox1->item(0)->flags();
    EXPECT_FALSE(f & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(f & Qt::ItemIsEnabled);
    EXPECT_TRUE(d->CheckListBox1->item(1)->flags() & Qt::ItemIsUserCheckable);
}

TEST_F(Kontextmenue, ErsterStartAktiviertUndSpeichertAlleZehn) {
    auto d = Dialog();
    EXPECT_EQ(Einstellungen().value("FirstStart").toString().toStdString(), Titel);
    std::map<std::string, std::string> Erwartet;
    for (const KONTEXTEINTRAG& e : KontexteintraegeBauen(ZielformateBauen()))
        if (!e.Schalter.empty()) Erwartet[e.Beschriftung] = e.Schalter;
    EXPECT_EQ(Werte(), Erwartet);
    EXPECT_EQ(Erwartet.size(), 10u);
    EXPECT_TRUE(KontextmenueRegistriert(Orte));
    EXPECT_TRUE(d->chkShowContMenu->isChecked());
    EXPECT_EQ(Haken(*d), std::vector<bool>(11, true));
    for (const auto& [Name, Schalter] : Erwartet)
        EXPECT_TRUE(Skript(Name)) << Name;
    EXPECT_TRUE(Skript("Mit Pistrano öffnen"));
}

TEST_F(Kontextmenue, ZweiterStartAendertNichtsNeueVersionAktiviertWieder) {
    {
        auto d = Dialog();
        d->show();
        d->CheckListBox1->item(3)->setCheckState(Qt::Unchecked); // GPX
        d->close();
    }
    const std::string Vorher = Stand();
    EXPECT_EQ(Werte().count(Gpx), 0u);
    {
        auto d = Dialog();
        EXPECT_EQ(Stand(), Vorher);
    }
    auto d = Dialog("Pistrano V1.25");
    EXPECT_EQ(Einstellungen().value("FirstStart").toString(), "Pistrano V1.25");
    EXPECT_EQ(Werte().size(), 10u);
    EXPECT_EQ(Werte()[Gpx], "/GPX");
    EXPECT_TRUE(Skript(Gpx));
}

TEST_F(Kontextmenue, AbwaehlenUndSchliessenEntferntGenauDiesenEintrag) {
    auto d = Dialog();
    d->show();
    EXPECT_FALSE(Haupt.isEnabled());
    d->CheckListBox1->item(3)->setCheckState(Qt::Unchecked);
    d->cmdSchliessen->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(Haupt.isEnabled());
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
    EXPECT_FALSE(Haken(*d)[3]);
    EXPECT_TRUE(Haken(*d)[4]);
    d->close();
    EXPECT_EQ(Werte(), w);
}

TEST_F(Kontextmenue, ZeigeKontextmenueMeldetAnUndAb) {
    auto d = Dialog();
    d->show();
    d->chkShowContMenu->click(); // aus
    EXPECT_FALSE(KontextmenueRegistriert(Orte));
    EXPECT_FALSE(Haken(*d)[0]);
    EXPECT_FALSE(d->CheckListBox1->isEnabled());
    EXPECT_FALSE(d->cmdAlleAktivieren->isEnabled());
    EXPECT_FALSE(d->cmdAlleDeaktivieren->isEnabled());
    EXPECT_EQ(Werte().size(), 10u); // die Wahl bleibt
    d->close();
    EXPECT_FALSE(KontextmenueRegistriert(Orte)); // Schließen meldet nicht an
    EXPECT_FALSE(fs::exists(Orte.Daten + "/nautilus/scripts/" + Gpx));

    d->show();
    EXPECT_FALSE(d->chkShowContMenu->isChecked());
    EXPECT_FALSE(d->CheckListBox1->isEnabled());
    d->chkShowContMenu->click(); // an
    EXPECT_TRUE(KontextmenueRegistriert(Orte));
    EXPECT_TRUE(Haken(*d)[0]);
    EXPECT_TRUE(d->CheckListBox1->isEnabled());
    EXPECT_TRUE(Skript(Gpx));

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
        QSettings s = Einstellungen();
        s.setValue("FirstStart", Titel);
        s.setValue("MenuviaParamList/" + QString::fromStdString(Gpx), "/GPX");
        s.setValue("MenuviaParamList/Unbekannt", "/XYZ");
    }
    auto d = Dialog();
    EXPECT_FALSE(KontextmenueRegistriert(Orte));
    d->show();
    EXPECT_EQ(Haken(*d), (std::vector<bool>{false, false, false, true, false, false, false, false,
                                            false, false, false}));
    EXPECT_FALSE(d->chkShowContMenu->isChecked());
    d->chkShowContMenu->click();
    // Nur "öffnen" und GPX; der Schalter kommt aus der Formattabelle.
    EXPECT_TRUE(Skript(Gpx));
    EXPECT_FALSE(Skript("Mit Pistrano zu Kompass ( *.trk ) konvertieren"));
    EXPECT_EQ(DateiInhalt(Orte.Konfig + "/Thunar/uca.xml").find("XYZ"), std::string::npos);
    d->close();
}

TEST(KontextmenueImHauptfenster, MenueZeigtDenDialogUndSperrtDasHauptfenster) {
    SKRIPT_DIALOGE D;
    TfrmMain f({}, D);
    ASSERT_NE(f.frmKontextmenue, nullptr);
    f.mnuKontextmenue->trigger();
    EXPECT_TRUE(f.frmKontextmenue->isVisible());
    EXPECT_FALSE(f.isEnabled());
    f.frmKontextmenue->close();
    EXPECT_TRUE(f.isEnabled());
}

} // namespace
