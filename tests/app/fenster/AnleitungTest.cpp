// Die beim Bauen gesetzte Anleitung: ein PDF, dessen Text (pdftotext) jeden
// Befehl der Menüs des Hauptfensters, des Höhendiagramms und der Karte nennt.
#include "analysis/Hoehendiagramm.h"
#include "app/Karte.h"
#include "app/Pistrano_.h"
#include "plattform/SkriptDialoge.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <fstream>

namespace {

// Text ohne Zeilenumbrüche und doppelte Leerzeichen.
QString Einzeilig(QString t) {
    return t.replace(QRegularExpression("\\s+"), " ");
}

TEST(Anleitung, IstEinPdfUndNenntJedenMenuebefehl) {
    std::ifstream Datei(PISTRANO_ANLEITUNG, std::ios::binary);
    ASSERT_TRUE(Datei.good()) << PISTRANO_ANLEITUNG;
    char Kopf[5] = {};
    Datei.read(Kopf, 5);
    EXPECT_EQ(std::string(Kopf, 5), "%PDF-");

    QProcess Umwandlung;
    Umwandlung.start("pdftotext", {"-enc", "UTF-8", PISTRANO_ANLEITUNG, "-"});
    ASSERT_TRUE(Umwandlung.waitForFinished(60000)) << "pdftotext (poppler-utils) fehlt";
    ASSERT_EQ(Umwandlung.exitCode(), 0);
    const QString Text = Einzeilig(QString::fromUtf8(Umwandlung.readAllStandardOutput()));
    ASSERT_GT(Text.size(), 10000); // eine echte Anleitung, kein Platzhalter

    SKRIPT_DIALOGE D;
    TfrmMain f({}, D);
    QStringList Befehle;
    for (QAction* Menue : f.menuBar()->actions()) {
        Befehle << Menue->text().remove('&');
        for (QAction* a : Menue->menu()->actions())
            if (!a->isSeparator() && !a->text().contains("-=[")) Befehle << a->text().remove('&');
    }
    for (QMenu* m : {f.Hoehendiagramm->Kontextmenue, f.Karte->Kontextmenue})
        for (QAction* a : m->actions())
            Befehle << a->text().remove('&');
    ASSERT_GE(Befehle.size(), 14);
    for (const QString& b : Befehle)
        EXPECT_TRUE(Text.contains(Einzeilig(b))) << b.toStdString();
    f.close();
}

} // namespace
