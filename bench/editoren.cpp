// Misst den Trackpunkteditor ohne Bildschirm an einer großen Datei: Laden
// bis zur gefüllten Tabelle, eine Zelländerung mit Änderungserkennung
// (Schnappschuss und neue Strecken), das Löschen eines Zeilenbereichs und
// das Umkehren. Aufruf: editoren DATEI
#include "app/Pistrano_.h"
#include "editors/Tabellenaufbau.h"
#include "editors/Trackpunkteditor.h"
#include "plattform/SkriptDialoge.h"
#include "plattform/StringGrid.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <sys/resource.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: editoren DATEI\n");
        return 2;
    }
    QApplication App(argc, argv);
    SKRIPT_DIALOGE Dialoge;
    TfrmMain f({}, Dialoge);
    QApplication::processEvents();
    TRACKPUNKTEDITOR& E = *f.Trackpunkteditor;
    StringGrid& g = *f.StringGrid_Trackpunkte;
    using Uhr = std::chrono::steady_clock;
    auto ms = [](Uhr::time_point a, Uhr::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    Dialoge.Auswahlen.push_back({{argv[1]}, 1});
    auto t0 = Uhr::now();
    f.TrackdateiLadenClick();
    QApplication::processEvents();
    auto t1 = Uhr::now();
    const int Zeilen = g.RowCount() - 1;
    // Eine Breite in der Mitte ändern und die Zelle verlassen.
    const int Mitte = Zeilen / 2;
    g.SetCurrent(TP::Breite, Mitte);
    g.SetCell(TP::Breite, Mitte, "47,5");
    auto t2 = Uhr::now();
    g.SetCurrent(TP::Laenge, Mitte);
    QApplication::processEvents();
    auto t3 = Uhr::now();
    // 100.000 Zeilen ab Zeile 100.000 löschen.
    g.SetSelection({1, 100000, 8, std::min(199999, Zeilen)});
    Dialoge.Antworten.push_back(Antwort::Ja);
    E.MarkierteLoeschen();
    QApplication::processEvents();
    auto t4 = Uhr::now();
    E.Umkehren();
    QApplication::processEvents();
    auto t5 = Uhr::now();
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    std::printf("Zeilen:                          %d\n", Zeilen);
    std::printf("Laden und Füllen:                %8.0f ms\n", ms(t0, t1));
    std::printf("Zelle ändern (Schnappschuss, Strecken): %8.0f ms\n", ms(t2, t3));
    std::printf("100.000 Zeilen löschen:          %8.0f ms\n", ms(t3, t4));
    std::printf("Umkehren (mit Zurückschreiben):  %8.0f ms\n", ms(t4, t5));
    std::printf("Spitzenspeicher:                 %8ld MB\n", r.ru_maxrss / 1024);
    return 0;
}
