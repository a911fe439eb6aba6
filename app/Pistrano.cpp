// pistrano: das Fensterprogramm. "pistrano DATEI /SCHALTER [/SILENT]"
// konvertiert mit Wartefenster und endet (Exit-Status wie pistrano-cli);
// "pistrano DATEI" öffnet das Fenster und lädt die Datei.
#include "app/Pistrano_.h"
#include "app/Uebersetzung.h"
#include "plattform/QtDialoge.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication App(argc, argv);
    QtTexteDeutschLaden(App);
    App.setQuitOnLastWindowClosed(false);
    // Die Parameter als Bytes, wie das Dateisystem sie kennt: QApplication
    // hat seine eigenen Optionen schon aus argv genommen. Über QString ginge
    // ein Name, der kein UTF-8 ist (M\xFCnchen.gpx), mit U+FFFD verloren.
    std::vector<std::string> Parameter(argv + 1, argv + argc);
    QT_DIALOGE Dialoge;
    TfrmMain frmMain(Parameter, Dialoge);
    Dialoge.ElternSetzen(&frmMain);
    QObject::connect(
        &frmMain, &TfrmMain::Beendet, &App,
        [&frmMain] { QCoreApplication::exit(frmMain.Exitstatus); }, Qt::QueuedConnection);
    return App.exec();
}
