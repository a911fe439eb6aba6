// pistrano-cli: die Konvertierung ohne Fenster, für Terminal, Skripte und
// Dateimanager-Einträge. Meldungen gehen nach stderr, geschriebene Dateien
// (oder mit --info der Bericht der Trackinfo) nach stdout. Exit-Status:
// 0 geschrieben bzw. Bericht gedruckt, 1 Quelle nicht lesbar, 2 falscher
// Aufruf, 3 nichts zu schreiben, 4 Ziel nicht schreibbar.
#include "analysis/Trackinfobericht.h"
#include "app/Ablauf.h"
#include "app/Einstellungsdatei.h"
#include "core/Dateien.h"
#include "core/Programm.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sys/stat.h>

namespace {

enum Status {
    Geschrieben = 0,
    NichtLesbar = 1,
    FalscherAufruf = 2,
    NichtsZuSchreiben = 3,
    ZielFehler = 4
};

class STDERR_MELDUNGEN : public Meldungen {
public:
    std::vector<std::string> Erzeugt;
    Antwort Zeigen(const std::string& Titel, const std::string& Text, Symbol,
                   Knoepfe Auswahl) override {
        std::cerr << Titel << ": " << Text << '\n';
        return SichereAntwort(Auswahl);
    }
    void DateiErzeugt(const std::string& Dateiname) override { Erzeugt.push_back(Dateiname); }
};

void HilfeZeigen(std::ostream& aus) {
    aus << "Pistrano " << Programm::Version
        << " - GPS-Tracks und Wegpunkte zwischen Dateiformaten konvertieren\n\n"
           "Aufruf:\n"
           "  pistrano-cli QUELLDATEI /SCHALTER [/SILENT]\n"
           "      konvertiert QUELLDATEI (Format wird erkannt) in das Format des Schalters;\n"
           "      das Ziel liegt neben der Quelle. /SILENT gilt mit /OVL.\n"
           "  pistrano-cli [--von FORMAT] --nach FORMAT [-o ZIEL] QUELLDATEI...\n"
           "      --von   Quellformat (Nummer oder eindeutiger Namensteil), sonst Erkennung\n"
           "      --nach  Zielformat (Schalter wie GPX oder /GPX, oder Namensteil)\n"
           "      -o      Zieldatei, bei mehreren Quelldateien ein Ordner\n"
           "  pistrano-cli [--von FORMAT] --info QUELLDATEI...\n"
           "      lädt QUELLDATEI und zeigt die Trackinfo (Tracks, Punkte, Distanz,\n"
           "      Geschwindigkeiten, Zeiten, Höhen); schreibt nichts\n"
           "  pistrano-cli --formate      alle Quell- und Zielformate\n"
           "  pistrano-cli --hilfe        diese Hilfe\n"
           "  pistrano-cli --version\n\n"
           "Vorhandene Dateien werden nie überschrieben: der Zielname wird nummeriert\n"
           "(Tour.gpx, Tour_1.gpx, ...). Die Namen der geschriebenen Dateien stehen auf\n"
           "der Standardausgabe.\n\n"
           "Exit-Status: 0 geschrieben (--info: Bericht gezeigt), 1 Quelle nicht lesbar,\n"
           "2 falscher Aufruf, 3 nichts zu schreiben, 4 Ziel nicht schreibbar.\n";
}

void FormateZeigen(const ABLAUF& A) {
    std::cout << "Quellformate (--von):\n";
    for (const auto& z : A.Quellformate)
        std::cout << "  " << (z.Index < 10 ? " " : "") << z.Index << "  " << z.Bezeichnung
                  << (z.Index == 0 ? "  (Formaterkennung, Vorgabe)" : "") << '\n';
    std::cout << "Zielformate (--nach):\n";
    for (const auto& z : A.Zielformate)
        std::cout << "  " << z.Schalter << "  " << z.Bezeichnung << '\n';
}

std::string Klein(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// Zeile einer Tabelle zu einer Angabe: Nummer, Schalter oder ein Namensteil,
// der genau eine Zeile trifft. -1, wenn keine oder mehrere passen.
template <class ZEILE, class SCHALTER>
int ZeileFinden(const std::vector<ZEILE>& Tabelle, const std::string& Angabe, SCHALTER Schalter,
                std::string& Fehler) {
    std::int32_t Nummer;
    if (!Angabe.empty() && Angabe.find_first_not_of("0123456789") == std::string::npos) {
        Nummer = std::stoi(Angabe.substr(0, 4));
        if (std::size_t(Nummer) < Tabelle.size()) return Nummer;
        Fehler = "Es gibt kein Format mit der Nummer " + Angabe + ".";
        return -1;
    }
    std::string Gross = Grossbuchstaben(Angabe);
    for (const auto& z : Tabelle) {
        std::string s = Schalter(z);
        if (!s.empty() && (s == Gross || s == "/" + Gross)) return z.Index;
    }
    std::vector<int> Treffer;
    for (const auto& z : Tabelle)
        if (!Angabe.empty() && Klein(z.Bezeichnung).find(Klein(Angabe)) != std::string::npos)
            Treffer.push_back(z.Index);
    if (Treffer.size() == 1) return Treffer[0];
    Fehler = Treffer.empty() ? "Unbekanntes Format \"" + Angabe + "\"."
                             : "Das Format \"" + Angabe + "\" ist nicht eindeutig:";
    for (int t : Treffer)
        Fehler += "\n  " + std::to_string(t) + "  " + Tabelle[std::size_t(t)].Bezeichnung;
    if (Treffer.empty()) Fehler += " Die Liste zeigt: pistrano-cli --formate";
    return -1;
}

bool IstOrdner(const std::string& Pfad) {
    struct stat s;
    return ::stat(Pfad.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

// Eine Quelldatei laden und schreiben; liefert den Exit-Status.
int Konvertieren(ABLAUF& A, STDERR_MELDUNGEN& M, const std::string& Quelle, int Quellzeile,
                 int Zielzeile, const std::optional<std::string>& Ziel) {
    if (!DateiExistiert(Quelle)) {
        std::cerr << "Pistrano - Fehler: Die Quelldatei \"" << Quelle << "\" existiert nicht.\n";
        return NichtLesbar;
    }
    A.AutomatikModus = 1;
    A.SpeichernFilterindex = Zielzeile + 1;
    A.Zielvorgabe.reset();
    if (Ziel) {
        A.Zielvorgabe = IstOrdner(*Ziel)
                            ? (Ordner(*Ziel + "/") + OhneEndung(DateinameOhneOrdner(Quelle)))
                            : *Ziel;
    }
    // Ohne --von wie von der Befehlszeile: Erkennung mit der Endung der Quelle.
    if (Quellzeile <= 0) A.KommandozeilenDatei = Quelle;
    M.Erzeugt.clear();
    int Lesen = A.Ladeschritt(Quelle, Quellzeile + 1);
    for (const auto& Name : M.Erzeugt)
        std::cout << Name << '\n';
    if (Lesen != 0) return NichtLesbar;
    if (A.Schreibergebnis < 0) {
        std::cerr << "Pistrano - HINWEIS: Die Quelldatei \"" << DateinameOhneOrdner(Quelle)
                  << "\" enthält weder Trackpunkte noch Wegpunkte; es wurde nichts geschrieben.\n";
        return NichtsZuSchreiben;
    }
    if (A.Schreibergebnis != 0) {
        std::cerr << "Pistrano - Fehler: Die Zieldatei \"" << A.Zieldatei
                  << "\" konnte nicht vollständig geschrieben werden.\n";
        return ZielFehler;
    }
    return Geschrieben;
}

// Eine Quelldatei laden, ohne etwas zu schreiben, und die Trackinfo drucken;
// nach einem schon gedruckten Bericht durch eine Leerzeile getrennt.
int InfoZeigen(ABLAUF& A, const std::string& Quelle, int Quellzeile, bool& Gedruckt) {
    if (!DateiExistiert(Quelle)) {
        std::cerr << "Pistrano - Fehler: Die Quelldatei \"" << Quelle << "\" existiert nicht.\n";
        return NichtLesbar;
    }
    A.AutomatikModus = 0;
    if (Quellzeile <= 0) A.KommandozeilenDatei = Quelle;
    if (A.Ladeschritt(Quelle, Quellzeile + 1) != 0) return NichtLesbar;
    // Die Kartenlage kommt dazu, sobald die Kartensuche eingebunden ist.
    std::vector<std::string> Bericht =
        TrackinfoBerichtErstellen(A.Konvertierung, A.Trackpunkte, A.AnzahlTracks, A.AnzahlWegpunkte,
                                  A.Quelldatei, A.Quellformat);
    if (Bericht.empty())
        std::cerr << "Pistrano - HINWEIS: Die Quelldatei \"" << DateinameOhneOrdner(Quelle)
                  << "\" enthält keine Trackpunkte.\n";
    std::string Text = Gedruckt && !Bericht.empty() ? "\n" : "";
    for (const std::string& Zeile : Bericht)
        Text += Zeile + '\n';
    std::cout << Text;
    Gedruckt = Gedruckt || !Bericht.empty();
    return Geschrieben;
}

// Nach der Konvertierung sofort enden: Millionen Datensätze einzeln
// abzubauen kostet nur Zeit, das Betriebssystem gibt den Speicher ohnehin frei.
int Beenden(int Status) {
    std::cout.flush();
    std::cerr.flush();
    std::_Exit(Status);
}

int Falsch(const std::string& Text) {
    std::cerr << "pistrano-cli: " << Text << "\nHilfe: pistrano-cli --hilfe\n";
    return FalscherAufruf;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> Argumente(argv + 1, argv + argc);
    STDERR_MELDUNGEN Senke;
    OBERFLAECHE Ohne;
    ABLAUF A(Senke, Ohne, SpezialLesen(EinstellungsdateiPfad()));
    A.FugawiParameter.Reihenfolge =
        FugawiReihenfolgeLaden(EinstellungsordnerPfad() + FugawiParameterDateiname);

    if (Argumente.empty()) {
        HilfeZeigen(std::cerr);
        return FalscherAufruf;
    }
    const std::string& Erstes = Argumente[0];
    if (Erstes == "--hilfe" || Erstes == "--help" || Erstes == "-h") {
        HilfeZeigen(std::cout);
        return 0;
    }
    if (Erstes == "--version") {
        std::cout << "pistrano-cli " << Programm::Version << '\n';
        return 0;
    }
    if (Erstes == "--formate") {
        FormateZeigen(A);
        return 0;
    }

    // Die Befehlszeile des Fensterprogramms: QUELLDATEI /SCHALTER [/SILENT].
    if (Erstes.rfind("-", 0) != 0) {
        if (Argumente.size() > 3) return Falsch("Zu viele Parameter.");
        START Start = A.KommandozeileAuswerten(Argumente);
        if (A.AutomatikModus == 0)
            return Falsch(Argumente.size() < 2 ? "Kein Zielformat angegeben (z. B. /GPX)."
                                               : "Unbekannter Schalter \"" + Argumente[1] + "\".");
        if (Start != START::Laden) {
            std::cerr << "Pistrano - Fehler: Die Quelldatei \"" << Erstes
                      << "\" existiert nicht.\n";
            return NichtLesbar;
        }
        return Beenden(Konvertieren(A, Senke, A.KommandozeilenDatei, 0, A.SpeichernFilterindex - 1,
                                    std::nullopt));
    }

    // Optionen: [--von FORMAT] --nach FORMAT [-o ZIEL] QUELLDATEI...
    int Quellzeile = 0, Zielzeile = -1;
    std::optional<std::string> Ziel;
    std::vector<std::string> Quellen;
    bool NurDateien = false, Info = false;
    for (std::size_t i = 0; i < Argumente.size(); ++i) {
        const std::string& a = Argumente[i];
        if (NurDateien || a.empty() || a[0] != '-') {
            Quellen.push_back(a);
            continue;
        }
        if (a == "--") {
            NurDateien = true;
            continue;
        }
        if (a == "--info") {
            Info = true;
            continue;
        }
        bool MitWert = a == "--von" || a == "--nach" || a == "-o";
        if (!MitWert) return Falsch("Unbekannte Option \"" + a + "\".");
        if (i + 1 >= Argumente.size()) return Falsch("Zur Option " + a + " fehlt der Wert.");
        const std::string& Wert = Argumente[++i];
        std::string Fehler;
        if (a == "--von") {
            Quellzeile = ZeileFinden(
                A.Quellformate, Wert, [](const auto&) { return std::string(); }, Fehler);
            if (Quellzeile < 0) return Falsch(Fehler);
        } else if (a == "--nach") {
            Zielzeile = ZeileFinden(
                A.Zielformate, Wert, [](const auto& z) { return z.Schalter; }, Fehler);
            if (Zielzeile < 0) return Falsch(Fehler);
        } else {
            Ziel = Wert;
        }
    }
    if (Info) {
        if (Zielzeile >= 0 || Ziel)
            return Falsch("--info schreibt nichts; --nach und -o passen nicht dazu.");
        if (Quellen.empty()) return Falsch("Keine Quelldatei angegeben.");
        int Status = Geschrieben;
        bool Gedruckt = false;
        for (const std::string& Quelle : Quellen)
            Status = std::max(Status, InfoZeigen(A, Quelle, Quellzeile, Gedruckt));
        return Beenden(Status);
    }
    if (Zielzeile < 0) return Falsch("Das Zielformat fehlt (--nach FORMAT).");
    if (Quellen.empty()) return Falsch("Keine Quelldatei angegeben.");
    if (Ziel && Quellen.size() > 1 && !IstOrdner(*Ziel))
        return Falsch("Mit mehreren Quelldateien muss -o ein vorhandener Ordner sein.");

    int Status = Geschrieben;
    for (const std::string& Quelle : Quellen)
        Status = std::max(Status, Konvertieren(A, Senke, Quelle, Quellzeile, Zielzeile, Ziel));
    return Beenden(Status);
}
