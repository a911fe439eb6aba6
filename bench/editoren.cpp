// Misst den Trackpunkteditor ohne Bildschirm an einer großen Datei: Laden
// bis zur gefüllten Tabelle, erneutes Füllen aus der Punktliste, eine
// Zelländerung mit Änderungserkennung (Schnappschuss und neue Strecken), das
// Löschen von 100.000 Zeilen (mit neuen Strecken) und das Umkehren (mit
// Zurückschreiben und Füllen). Gibt je Schritt eine Zeile
// "Schritt;Wanduhr-ms;CPU-ms" aus, zum Schluss "Spitzenspeicher;MB".
// Aufruf: editoren-messen DATEI
#include "app/Pistrano_.h"
#include "editors/Tabellenaufbau.h"
#include "editors/Trackpunkteditor.h"
#include "plattform/SkriptDialoge.h"
#include "plattform/StringGrid.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

namespace {
struct MESSPUNKT {
    std::chrono::steady_clock::time_point Wand;
    double Cpu;
};

MESSPUNKT Jetzt() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return {std::chrono::steady_clock::now(), double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6};
}

void Melden(const char* Schritt, const MESSPUNKT& a, const MESSPUNKT& b) {
    std::printf("%s;%.0f;%.0f\n", Schritt,
                std::chrono::duration<double, std::milli>(b.Wand - a.Wand).count(), b.Cpu - a.Cpu);
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: editoren-messen DATEI\n");
        return 2;
    }
    QApplication App(argc, argv);
    SKRIPT_DIALOGE Dialoge;
    TfrmMain f({}, Dialoge);
    QApplication::processEvents();
    TRACKPUNKTEDITOR& E = *f.Trackpunkteditor;
    StringGrid& g = *f.StringGrid_Trackpunkte;

    Dialoge.Auswahlen.push_back({{argv[1]}, 1});
    MESSPUNKT t0 = Jetzt();
    f.TrackdateiLadenClick();
    QApplication::processEvents();
    MESSPUNKT t1 = Jetzt();
    Melden("Laden und Füllen", t0, t1);
    const int Zeilen = g.RowCount() - 1;

    t0 = Jetzt();
    f.TrackpunkttabelleNeuFuellen();
    QApplication::processEvents();
    t1 = Jetzt();
    Melden("Füllen aus der Punktliste", t0, t1);

    // Eine Breite in der Mitte ändern und die Zelle verlassen.
    const int Mitte = Zeilen / 2;
    g.SetCurrent(TP::Breite, Mitte);
    g.SetCell(TP::Breite, Mitte, "47,5");
    t0 = Jetzt();
    g.SetCurrent(TP::Laenge, Mitte);
    QApplication::processEvents();
    t1 = Jetzt();
    Melden("Zelle ändern (Schnappschuss, Strecken)", t0, t1);

    // 100.000 Zeilen ab Zeile 100.000 löschen.
    g.SetSelection({1, 100000, 8, std::min(199999, Zeilen)});
    Dialoge.Antworten.push_back(Antwort::Ja);
    t0 = Jetzt();
    E.MarkierteLoeschen();
    QApplication::processEvents();
    t1 = Jetzt();
    Melden("100.000 Zeilen löschen (Strecken)", t0, t1);

    t0 = Jetzt();
    E.Umkehren();
    QApplication::processEvents();
    t1 = Jetzt();
    Melden("Umkehren (Zurückschreiben, Füllen)", t0, t1);

    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    std::printf("Zeilen;%d\n", Zeilen);
    std::printf("Spitzenspeicher;%ld\n", r.ru_maxrss / 1024);
    return 0;
}
