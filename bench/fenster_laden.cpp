// Misst den Ladeweg des Fensters ohne Bildschirm: Menü "Trackdatei laden"
// mit Formaterkennung bis zur gefüllten Trackpunkttabelle, dann ein Sprung
// ans Tabellenende mit Neuzeichnen. Gibt Zeiten und Spitzenspeicher aus.
// Aufruf: fenster-laden DATEI
#include "app/Pistrano_.h"
#include "editors/Tabellenaufbau.h"
#include "plattform/SkriptDialoge.h"
#include "plattform/StringGrid.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <sys/resource.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: fenster-laden DATEI\n");
        return 2;
    }
    QApplication App(argc, argv);
    SKRIPT_DIALOGE Dialoge;
    TfrmMain f({}, Dialoge);
    QApplication::processEvents();
    Dialoge.Auswahlen.push_back({{argv[1]}, 1});
    using Uhr = std::chrono::steady_clock;
    auto t0 = Uhr::now();
    f.TrackdateiLadenClick();
    auto t1 = Uhr::now();
    StringGrid& g = *f.StringGrid_Trackpunkte;
    g.SetTopRow(g.RowCount() - 1);
    g.repaint();
    QApplication::processEvents();
    auto t2 = Uhr::now();
    // Wie beim Öffnen des Dateimenüs nach einer Änderung: alle Zeilen zurück.
    g.SetCell(TP::Hoehe, 1, "1,0");
    f.TrackpunkteZurueckschreiben();
    auto t3 = Uhr::now();
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    auto s = [](auto a, auto b) { return std::chrono::duration<double>(b - a).count(); };
    std::printf("Zeilen: %d\nLaden bis Tabelle gefüllt: %.3f s\nSprung ans Ende: %.3f s\n"
                "Zurückschreiben: %.3f s\nSpitzenspeicher: %.0f MB\n",
                g.RowCount() - 1, s(t0, t1), s(t1, t2), s(t2, t3), double(r.ru_maxrss) / 1024.0);
    for (const auto& m : Dialoge.Meldungen_)
        std::printf("Meldung: %s\n", m.Text.c_str());
    f.close();
    return Dialoge.Meldungen_.empty() ? 0 : 1;
}
