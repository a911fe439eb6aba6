// pistrano: das Fensterprogramm. "pistrano DATEI /SCHALTER [/SILENT]"
// konvertiert mit Wartefenster und endet; "pistrano DATEI" öffnet das Fenster
// und lädt die Datei.
#include "app/Pistrano_.h"
#include "app/Uebersetzung.h"
#include "plattform/QtDialoge.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication App(argc, argv);
    QtTexteDeutschLaden(App);
    App.setQuitOnLastWindowClosed(false);
    std::vector<std::string> Parameter;
    const QStringList Argumente = QCoreApplication::arguments();
    for (qsizetype i = 1; i < Argumente.size(); ++i)
        Parameter.push_back(Argumente[i].toStdString());
    QT_DIALOGE Dialoge;
    TfrmMain frmMain(Parameter, Dialoge);
    Dialoge.ElternSetzen(&frmMain);
    QObject::connect(&frmMain, &TfrmMain::Beendet, &App, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    return App.exec();
}
