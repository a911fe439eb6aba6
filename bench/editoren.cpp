// Misst den Trackpunkteditor ohne Bildschirm an einer großen Datei: Laden
// bis zur gefüllten Tabelle, erneutes Füllen aus der Punktliste, eine
// Zelländerung mit Änderungserkennung (Schnappschuss und neue Strecken), das
// Löschen von 100.000 Zeilen (mit neuen Strecken) und das Umkehren (mit
// Zurückschreiben und Füllen), dazu Rückgängig und Wiederholen je einer
// Zelle, der gelöschten Zeilen, des Umkehrens und eines eingefügten Tracks
// von 1.000 Punkten. Gibt je Schritt eine Zeile
// "Schritt;Wanduhr-ms;CPU-ms" aus, zum Schluss "Spitzenspeicher;MB".
//
// Mit --kanaele dieselbe Datei mit vier Kanälen je Punkt (Puls, Kadenz,
// Leistung, Temperatur), in einem eigenen Lauf, damit der Spitzenspeicher
// der Läufe ohne Kanäle vergleichbar bleibt: Füllen, Zelländerung, eine
// geänderte Pulszelle mit Rückgängig und Wiederholen, Zurückschreiben,
// Löschen und Umkehren. Eine KANALDATEI, deren Leser die Kanäle liefert, wird
// zusätzlich geladen und gefüllt ("Laden und Füllen").
// Aufruf: editoren-messen DATEI [--kanaele [KANALDATEI]]
#include "app/Pistrano_.h"
#include "editors/Tabellenaufbau.h"
#include "editors/Trackpunkteditor.h"
#include "plattform/SkriptDialoge.h"
#include "plattform/StringGrid.h"

#include <QAction>
#include <QApplication>
#include <QDir>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string_view>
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

// Misst einen Schritt samt der Nachrichten, die er auslöst.
template <typename F> void Messen(const char* Schritt, F Tun) {
    MESSPUNKT a = Jetzt();
    Tun();
    QApplication::processEvents();
    Melden(Schritt, a, Jetzt());
}

// Den jüngsten Schritt zurücknehmen und wiederholen, je gemessen.
void HinUndZurueck(const char* Rueckgaengig, const char* Wiederholen, VERLAUF& v) {
    Messen(Rueckgaengig, [&] { v.Rueckgaengig(); });
    Messen(Wiederholen, [&] { v.Wiederholen(); });
}

// Vier Kanäle an jedem Punkt, Werte wie bei einer Radfahrt.
void KanaeleSetzen(TRACKPUNKTLISTE& l) {
    KANAELE& k = l.Kanaele;
    for (std::size_t i = 0; i < l.size(); ++i) {
        l.Kanalwert(k.Puls, i) = std::uint16_t(90 + i % 90);
        l.Kanalwert(k.Kadenz, i) = std::uint16_t(60 + i % 40);
        l.Kanalwert(k.Leistung, i) = std::uint16_t(100 + i % 300);
        l.Kanalwert(k.Temperatur, i) = 12.5F + float(i % 20) * 0.5F;
    }
}

void DateiLaden(TfrmMain& f, SKRIPT_DIALOGE& Dialoge, const char* Datei) {
    Dialoge.Auswahlen.push_back({{Datei}, 1});
    f.TrackdateiLadenClick();
    QApplication::processEvents();
}

// Der Lauf mit vier Kanälen je Punkt.
int KanaeleMessen(TfrmMain& f, SKRIPT_DIALOGE& Dialoge, const char* Datei, const char* Kanaldatei) {
    TRACKPUNKTEDITOR& E = *f.Trackpunkteditor;
    StringGrid& g = *f.StringGrid_Trackpunkte;
    if (Kanaldatei != nullptr) {
        const MESSPUNKT t0 = Jetzt();
        DateiLaden(f, Dialoge, Kanaldatei);
        Melden("Kanäle: Laden und Füllen", t0, Jetzt());
    }
    // Die Datei ohne Kanäle laden, dann die Kanäle in der Punktliste setzen
    // und die Tabelle wie für eine neue Datei leeren.
    DateiLaden(f, Dialoge, Datei);
    // Zum Vergleich: dieselbe leere Tabelle ohne Kanäle füllen.
    TrackpunkttabelleZuruecksetzen(g);
    Messen("Ohne Kanäle: Füllen der leeren Tabelle", [&] { f.TrackpunkttabelleNeuFuellen(); });
    KanaeleSetzen(f.Ablauf().Trackpunkte);
    TrackpunkttabelleZuruecksetzen(g);
    E.Verlauf.Leeren();
    Messen("Kanäle: Füllen der leeren Tabelle", [&] { f.TrackpunkttabelleNeuFuellen(); });
    Messen("Kanäle: Füllen aus der Punktliste", [&] { f.TrackpunkttabelleNeuFuellen(); });
    const int Zeilen = g.RowCount() - 1;
    const int Mitte = Zeilen / 2;
    const int Puls = Zusatzspalte(g, ZUSATZ::Puls);

    g.SetCurrent(TP::Breite, Mitte);
    g.SetCell(TP::Breite, Mitte, "47,5");
    Messen("Kanäle: Zelle ändern (Schnappschuss, Strecken)",
           [&] { g.SetCurrent(TP::Laenge, Mitte); });

    // Eine Pulszelle leeren (ein Befehl, ein Schritt).
    g.SetCurrent(Puls, Mitte + 1);
    Messen("Kanäle: Pulszelle leeren", [&] { E.mnuLoeschen->trigger(); });
    HinUndZurueck("Kanäle: Rückgängig: Pulszelle", "Kanäle: Wiederholen: Pulszelle", E.Verlauf);
    Messen("Kanäle: Zurückschreiben", [&] { f.TrackpunkteZurueckschreiben(); });

    g.SetSelection({1, 100000, g.ColCount() - 1, std::min(199999, Zeilen)});
    Dialoge.Antworten.push_back(Antwort::Ja);
    Messen("Kanäle: 100.000 Zeilen löschen (Strecken)", [&] { E.MarkierteLoeschen(); });
    HinUndZurueck("Kanäle: Rückgängig: 100.000 Zeilen", "Kanäle: Wiederholen: 100.000 Zeilen",
                  E.Verlauf);
    Messen("Kanäle: Umkehren (Zurückschreiben, Füllen)", [&] { E.Umkehren(); });
    HinUndZurueck("Kanäle: Rückgängig: Umkehren", "Kanäle: Wiederholen: Umkehren", E.Verlauf);

    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    std::printf("Zeilen;%d\n", Zeilen);
    std::printf("Spitzenspeicher;%ld\n", r.ru_maxrss / 1024);
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    const bool Kanaele = argc >= 3 && std::string_view(argv[2]) == "--kanaele";
    if (argc < 2 || argc > 4 || (argc >= 3 && !Kanaele)) {
        std::fprintf(stderr, "Aufruf: editoren-messen DATEI [--kanaele [KANALDATEI]]\n");
        return 2;
    }
    QApplication App(argc, argv);
    SKRIPT_DIALOGE Dialoge;
    TfrmMain f({}, Dialoge);
    QApplication::processEvents();
    if (Kanaele) return KanaeleMessen(f, Dialoge, argv[1], argc == 4 ? argv[3] : nullptr);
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

    HinUndZurueck("Rückgängig: 100.000 Zeilen", "Wiederholen: 100.000 Zeilen", E.Verlauf);

    t0 = Jetzt();
    E.Umkehren();
    QApplication::processEvents();
    t1 = Jetzt();
    Melden("Umkehren (Zurückschreiben, Füllen)", t0, t1);
    HinUndZurueck("Rückgängig: Umkehren", "Wiederholen: Umkehren", E.Verlauf);

    // Eine Zelle leeren (ein Befehl, ein Schritt).
    g.SetCurrent(TP::Hoehe, Mitte);
    E.mnuLoeschen->trigger();
    QApplication::processEvents();
    HinUndZurueck("Rückgängig: Zelle", "Wiederholen: Zelle", E.Verlauf);

    // Einen Track von 1.000 Punkten in der Mitte einfügen.
    std::string Klein = QDir::tempPath().toStdString() + "/editoren-messen-einfuegen.trk";
    {
        TRACKPUNKTLISTE l(1000);
        for (std::size_t i = 0; i < l.size(); ++i) {
            l[i].Breitengrad = 47 + 0.001 * double(i);
            l[i].Laengengrad = 11;
            l[i].Hoehe = 700;
        }
        l.Track(0).AnzahlTrackpunkte = 1000;
        std::remove(Klein.c_str());
        f.Ablauf().Konvertierung.KompassTrackSchreiben(l, 1, {}, 0, Klein, {});
    }
    g.SetCurrent(TP::Breite, Mitte);
    Dialoge.Auswahlen.push_back({{Klein}, 1});
    Messen("Track einfügen (1.000 Punkte)", [&] { E.TrackEinfuegen(false); });
    HinUndZurueck("Rückgängig: Einfügen", "Wiederholen: Einfügen", E.Verlauf);
    std::remove(Klein.c_str());

    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    std::printf("Zeilen;%d\n", Zeilen);
    std::printf("Spitzenspeicher;%ld\n", r.ru_maxrss / 1024);
    return 0;
}
