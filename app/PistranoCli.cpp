// pistrano-cli: die Konvertierung ohne Fenster, für Terminal, Skripte und
// Dateimanager-Einträge. Meldungen gehen nach stderr, geschriebene Dateien
// (oder mit --info der Bericht der Trackinfo) nach stdout. Exit-Status:
// 0 geschrieben bzw. Bericht gedruckt, 1 Quelle nicht lesbar, 2 falscher
// Aufruf, 3 nichts zu schreiben, 4 Ziel nicht schreibbar.
#include "ablauf/Ablauf.h"
#include "ablauf/Wegpunktablauf.h"
#include "analysis/Trackinfobericht.h"
#include "app/Einstellungsdatei.h"
#include "core/Dateien.h"
#include "core/Programm.h"
#include "core/Zahlen.h"
#include "core/Zeichensatz.h"
#include "overlay/Karten.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// main merges several sources with std::max, so the highest number wins: one source written (0)
// and one unreadable (1) gives 1.
enum Status {
    Geschrieben = 0,
    NichtLesbar = 1,
    FalscherAufruf = 2,
    NichtsZuSchreiben = 3,
    ZielFehler = 4
};

// Message sink for the command line: title and text go to stderr, and each question gets whatever
// SichereAntwort picks for the offered buttons, without waiting for input. Erzeugt collects the
// name of every file reported as created; callers clear it before a write and then print only the
// names that still exist.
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

// Goes to stderr when called without arguments (status 2) and to stdout for --hilfe.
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
           "  pistrano-cli --wegpunkte [--von FORMAT] --nach FORMAT [-o ZIEL] QUELLDATEI...\n"
           "      konvertiert Wegpunktdateien zwischen den Wegpunktformaten (--formate);\n"
           "      ohne --von probiert es der Reihe nach alle Leser. Kompass-Tool (/KOM)\n"
           "      schreibt je Wegpunkt eine Datei mit dem Namen des Wegpunkts.\n"
           "  pistrano-cli [--von FORMAT] --info QUELLDATEI...\n"
           "      lädt QUELLDATEI und zeigt die Trackinfo (Tracks, Punkte, Distanz,\n"
           "      Geschwindigkeiten, Zeiten, Höhen); schreibt nichts\n"
           "  Für Overlays (/OVL):\n"
           "      --karte NAME   Kartenname (MapName), sonst ohne Kartenbezug; nicht mit /SILENT\n"
           "      --farbe FARBE  Linienfarbe Rot, Grün, Blau oder Gelb (Vorgabe Blau)\n"
           "      --dicke N      Liniendicke 1 bis 16 (Vorgabe 3)\n"
           "  pistrano-cli --karten QUELLDATEI\n"
           "      nennt die bekannten Karten, auf denen der erste Trackpunkt liegt\n"
           "      (Exit-Status 3, wenn keine passt)\n"
           "  pistrano-cli --formate      alle Quell-, Ziel- und Wegpunktformate\n"
           "  pistrano-cli --hilfe        diese Hilfe\n"
           "  pistrano-cli --version\n\n"
           "Vorhandene Dateien werden nie überschrieben: der Zielname wird nummeriert\n"
           "(Tour.gpx, Tour_1.gpx, ...). Die Namen der geschriebenen Dateien stehen auf\n"
           "der Standardausgabe.\n\n"
           "Exit-Status: 0 geschrieben (--info: Bericht gezeigt), 1 Quelle nicht lesbar,\n"
           "2 falscher Aufruf, 3 nichts zu schreiben, 4 Ziel nicht schreibbar.\n";
}

// Track source numbers are padded to two columns. Waypoint source numbers are printed as Index+1
// because 0 stands for detection there, matching the offset 1 that main passes to ZeileFinden for
// --wegpunkte --von.
void FormateZeigen(const ABLAUF& A) {
    std::cout << "Quellformate (--von):\n";
    for (const auto& z : A.Quellformate)
        std::cout << "  " << (z.Index < 10 ? " " : "") << z.Index << "  " << z.Bezeichnung
                  << (z.Index == 0 ? "  (Formaterkennung, Vorgabe)" : "") << '\n';
    std::cout << "Zielformate (--nach):\n";
    for (const auto& z : A.Zielformate)
        std::cout << "  " << z.Schalter << "  " << z.Bezeichnung << '\n';
    std::cout << "Wegpunktformate lesen (--wegpunkte --von):\n"
                 "   0  (Formaterkennung, Vorgabe)\n";
    for (const auto& z : WegpunktquellenBauen())
        std::cout << "   " << z.Index + 1 << "  " << z.Schalter << "  " << z.Bezeichnung << '\n';
    std::cout << "Wegpunktformate schreiben (--wegpunkte --nach):\n";
    for (const auto& z : WegpunktzieleBauen())
        std::cout << "  " << z.Schalter << "  " << z.Bezeichnung
                  << (z.JeWegpunkt ? "  (eine Datei je Wegpunkt)" : "") << '\n';
}

// Only ASCII letters are lowered; the bytes of UTF-8 umlauts stay as they are, so "Grün" matches
// "grün" but "GRÜN" does not.
std::string Klein(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// Nummer einer Zeile zu einer Angabe: Nummer, Schalter oder ein Namensteil,
// der genau eine Zeile trifft. Die Nummer ist der Index der Zeile plus
// Versatz (Wegpunkttabellen zählen ab 1, 0 ist dort die Erkennung, wenn
// NullErlaubt). -1, wenn keine oder mehrere passen.
template <class ZEILE, class SCHALTER>
int ZeileFinden(const std::vector<ZEILE>& Tabelle, const std::string& Angabe, SCHALTER Schalter,
                std::string& Fehler, int Versatz = 0, bool NullErlaubt = true) {
    std::int32_t Nummer;
    // An all-digit entry counts as a number. Only its first four digits are parsed, so stoi cannot
    // overflow: "00012" reads as "0001", that is 1.
    if (!Angabe.empty() && Angabe.find_first_not_of("0123456789") == std::string::npos) {
        Nummer = std::stoi(Angabe.substr(0, 4));
        // The number itself is returned, not the row. With Versatz 1 and five rows, 1 to 5 pass,
        // and 0 only when NullErlaubt; with Versatz 0, 0 to 4 pass.
        if ((Nummer == 0 && NullErlaubt) ||
            (Nummer >= Versatz && std::size_t(Nummer - Versatz) < Tabelle.size()))
            return Nummer;
        Fehler = "Es gibt kein Format mit der Nummer " + Angabe + ".";
        return -1;
    }
    // The entry in capitals is compared with each row's switch, with and without a leading slash,
    // so "gpx", "GPX" and "/gpx" all hit "/GPX". Rows whose switch comes back empty never match
    // here, which leaves only numbers and name parts for them.
    std::string Gross = Grossbuchstaben(Angabe);
    for (const auto& z : Tabelle) {
        std::string s = Schalter(z);
        if (!s.empty() && (s == Gross || s == "/" + Gross)) return z.Index + Versatz;
    }
    // Name parts are compared case-insensitively in ASCII. Exactly one hit succeeds; two or more
    // give an error listing every candidate with the number to type instead.
    std::vector<int> Treffer;
    for (const auto& z : Tabelle)
        if (!Angabe.empty() && Klein(z.Bezeichnung).find(Klein(Angabe)) != std::string::npos)
            Treffer.push_back(z.Index);
    if (Treffer.size() == 1) return Treffer[0] + Versatz;
    Fehler = Treffer.empty() ? "Unbekanntes Format \"" + Angabe + "\"."
                             : "Das Format \"" + Angabe + "\" ist nicht eindeutig:";
    for (int t : Treffer)
        Fehler += "\n  " + std::to_string(t + Versatz) + "  " + Tabelle[std::size_t(t)].Bezeichnung;
    if (Treffer.empty()) Fehler += " Die Liste zeigt: pistrano-cli --formate";
    return -1;
}

// Die Optionen der Kartenwahl für Overlays.
struct OVLOPTIONEN {
    // Absent when --karte was not given; the UTF-8 text is turned into Windows-1252 in
    // OvlOptionenSetzen, and absence becomes an empty map name.
    std::optional<std::string> Karte; // UTF-8
    // Index into Linienfarben; the help text names blue as the default. OvlOptionenNehmen sets it
    // to -1 while searching.
    int Farbe = 2;
    // Kept as text, the form in which it is handed to VORGABEWAHL.
    std::string Dicke = "3";
    // Set as soon as any of the three options appears, even with a default value, so main can
    // reject them for targets other than /OVL.
    bool Gegeben = false;
};

// Nimmt --karte, --farbe und --dicke (bis "--") aus den Argumenten.
bool OvlOptionenNehmen(std::vector<std::string>& Argumente, OVLOPTIONEN& o, std::string& Fehler) {
    // The options are taken out wherever they stand before "--", so they work before or after the
    // file names in both call forms. Everything from "--" on, the "--" included, is kept untouched
    // so main still sees its terminator.
    std::vector<std::string> Rest;
    for (std::size_t i = 0; i < Argumente.size(); ++i) {
        const std::string& a = Argumente[i];
        if (a == "--") {
            Rest.insert(Rest.end(), Argumente.begin() + std::ptrdiff_t(i), Argumente.end());
            break;
        }
        if (a != "--karte" && a != "--farbe" && a != "--dicke") {
            Rest.push_back(a);
            continue;
        }
        if (i + 1 >= Argumente.size()) {
            Fehler = "Zur Option " + a + " fehlt der Wert.";
            return false;
        }
        // The value is consumed even when it starts with '-'.
        const std::string& Wert = Argumente[++i];
        o.Gegeben = true;
        if (a == "--karte") {
            o.Karte = Wert;
        } else if (a == "--farbe") {
            // Case-insensitive match against Linienfarben; index 1 also accepts "gruen", the
            // spelling without umlaut.
            o.Farbe = -1;
            for (std::size_t f = 0; f < Linienfarben.size(); ++f)
                if (Klein(Wert) == Klein(Linienfarben[f]) || (f == 1 && Klein(Wert) == "gruen"))
                    o.Farbe = int(f);
            if (o.Farbe < 0) {
                Fehler = "Unbekannte Linienfarbe \"" + Wert + "\" (Rot, Grün, Blau oder Gelb).";
                return false;
            }
        } else {
            std::int32_t n;
            // The accepted value is stored in the decimal form std::to_string gives it.
            if (!TextIstGanzzahl(Wert, n) || n < 1 || n > 16) {
                Fehler = "Die Liniendicke muss eine ganze Zahl von 1 bis 16 sein.";
                return false;
            }
            o.Dicke = std::to_string(n);
        }
    }
    // Only on success is the vector replaced by the remaining arguments; on failure main stops
    // with status 2 anyway.
    Argumente = std::move(Rest);
    return true;
}

// Die Kartenwahl aus den Optionen einsetzen; prüft, dass sie zum Ziel passen.
bool OvlOptionenSetzen(ABLAUF& A, const OVLOPTIONEN& o, VORGABEWAHL& Wahl, int Zielzeile,
                       std::string& Fehler) {
    // Without overlay options nothing is checked and A.Kartenwahl stays as it is.
    if (!o.Gegeben) return true;
    // Zielzeile is a zero-based row of A.Zielformate; only the row with switch /OVL takes these
    // options.
    if (Zielzeile < 0 || std::size_t(Zielzeile) >= A.Zielformate.size() ||
        A.Zielformate[std::size_t(Zielzeile)].Schalter != "/OVL") {
        Fehler = "--karte, --farbe und --dicke gelten nur für Overlays (/OVL).";
        return false;
    }
    // StillModus 1 stands for /SILENT here, an overlay without map reference, which contradicts a
    // map name; colour and thickness remain allowed.
    if (o.Karte && A.StillModus == 1) {
        Fehler = "--karte passt nicht zu /SILENT (Overlay ohne Kartenbezug).";
        return false;
    }
    // Wahl belongs to main and A.Kartenwahl only points at it, so it must live until the
    // conversions are done.
    Wahl = VORGABEWAHL(Utf8ZuWin1252(o.Karte.value_or("")), o.Farbe, o.Dicke);
    A.Kartenwahl = &Wahl;
    return true;
}

// Prüft die Quelle vor dem Laden (fehlende Datei, Ordner, Gerät, Pipe,
// keine Leserechte): eine eigene Meldung statt der über ungültige Daten.
bool QuelleBrauchbar(const std::string& Quelle) {
    // An empty text from QuelldateiPruefen means the source can be read.
    const std::string Fehler = QuelldateiPruefen(Quelle);
    if (Fehler.empty()) return true;
    std::cerr << "Pistrano - Fehler: " << Fehler << '\n';
    return false;
}

// --karten: die Karten des ersten Trackpunkts; 0 gefunden, 3 keine.
int KartenZeigen(ABLAUF& A, Meldungen& M, const std::string& Quelle) {
    if (!QuelleBrauchbar(Quelle)) return NichtLesbar;
    A.KommandozeilenDatei = Quelle;
    // Format number 1 is row 0 plus one, the detection, as in Konvertieren without --von;
    // KommandozeilenDatei is set first so detection runs with the source's extension.
    if (A.Ladeschritt(Quelle, 1) != Ergebnis::Erfolg) return NichtLesbar;
    if (A.PunkteGesamt() == 0) {
        std::cerr << "Pistrano - HINWEIS: Die Quelldatei \"" << DateinameOhneOrdner(Quelle)
                  << "\" enthält keine Trackpunkte.\n";
        return NichtsZuSchreiben;
    }
    // KartenSuchen fills up to four names in Windows-1252; empty slots are skipped and the others
    // printed as UTF-8.
    std::array<std::string, 4> Karten;
    // Only the first track point is looked up.
    const KOORDINATEN& p = A.Trackpunkte[0];
    if (!A.Konvertierung.KartenSuchen(DatendateiFinden(KartengrenzenDatei), Karten, p.Breitengrad,
                                      p.Laengengrad)) {
        M.Zeigen("Information", KartensucheKeinTreffer, Symbol::Information, Knoepfe::Ok);
        return NichtsZuSchreiben;
    }
    for (const std::string& k : Karten)
        if (!k.empty()) std::cout << Win1252ZuUtf8(k) << '\n';
    return Geschrieben;
}

bool IstOrdner(const std::string& Pfad) {
    struct stat s;
    // stat follows symbolic links, so a link to a folder counts as a folder; any stat failure,
    // such as a missing path, counts as no folder.
    return ::stat(Pfad.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

// Zielname ohne Endung: -o (ein Ordner nimmt den Namen der Quelle auf) oder
// die Quelle ohne Endung.
std::string Zielname(const std::string& Quelle, const std::optional<std::string>& Ziel) {
    // Example: source "/a/Tour.gpx" without -o gives "/a/Tour"; with -o naming an existing folder,
    // the folder is joined with "Tour"; any other -o is used as it stands.
    if (!Ziel) return OhneEndung(Quelle);
    return IstOrdner(*Ziel) ? Ordner(*Ziel + "/") + OhneEndung(DateinameOhneOrdner(Quelle)) : *Ziel;
}

// Eine Quelldatei laden und schreiben; liefert den Exit-Status. Quelle ist
// eine Kopie: der Ladeschritt leert A.KommandozeilenDatei, die hier als
// Quelle hereinkommen kann.
int Konvertieren(ABLAUF& A, STDERR_MELDUNGEN& M, const std::string Quelle, int Quellzeile,
                 int Zielzeile, const std::optional<std::string>& Ziel) {
    if (!QuelleBrauchbar(Quelle)) return NichtLesbar;
    // With AutomatikModus 1 the load step also writes; its outcome is read from A.Schreibergebnis
    // below.
    A.AutomatikModus = 1;
    // SpeichernFilterindex counts from 1, so target row 0 becomes 1.
    A.SpeichernFilterindex = Zielzeile + 1;
    // Cleared on each call so no earlier target carries over; without -o the target name is left
    // to the writer.
    A.Zielvorgabe.reset();
    if (Ziel) A.Zielvorgabe = Zielname(Quelle, Ziel);
    // Ohne --von wie von der Befehlszeile: Erkennung mit der Endung der Quelle.
    if (Quellzeile <= 0) A.KommandozeilenDatei = Quelle;
    M.Erzeugt.clear();
    // Quellzeile+1: row 0, the detection, becomes format 1, and --von 3 becomes 4.
    Ergebnis Lesen = A.Ladeschritt(Quelle, Quellzeile + 1);
    // Eine Datei, deren Schreiben scheiterte, hat der Schreiber wieder
    // entfernt: genannt werden nur die, die wirklich dastehen.
    bool Entfernt = false;
    // Created files are printed before any status check, so files written before a failure still
    // appear on stdout.
    for (const auto& Name : M.Erzeugt) {
        if (DateiExistiert(Name))
            std::cout << Name << '\n';
        else
            Entfernt = true;
    }
    if (Lesen != Ergebnis::Erfolg) return NichtLesbar;
    // No write result at all means there was nothing to write.
    if (!A.Schreibergebnis) {
        std::cerr << "Pistrano - HINWEIS: Die Quelldatei \"" << DateinameOhneOrdner(Quelle)
                  << "\" enthält weder Trackpunkte noch Wegpunkte; es wurde nichts geschrieben.\n";
        return NichtsZuSchreiben;
    }
    // A cancelled map selection ends as target error, status 4.
    if (A.Schreibergebnis == Ergebnis::Abgelehnt) {
        std::cerr << "Pistrano - HINWEIS: Die Kartenwahl wurde abgebrochen; es wurde nichts "
                     "geschrieben.\n";
        return ZielFehler;
    }
    if (A.Schreibergebnis != Ergebnis::Erfolg) {
        // Entfernt tells a partly written and deleted file apart from one that could not be
        // created at all.
        if (Entfernt)
            std::cerr << "Pistrano - Fehler: Die Zieldatei \"" << A.Zieldatei
                      << "\" konnte nicht vollständig geschrieben werden; der unvollständige Rest "
                         "wurde gelöscht.\n";
        else
            std::cerr << "Pistrano - Fehler: Die Zieldatei \"" << A.Zieldatei
                      << "\" konnte nicht angelegt werden. Gibt es den Zielordner, und darf "
                         "in ihn geschrieben werden?\n";
        return ZielFehler;
    }
    return Geschrieben;
}

// Eine Wegpunktdatei lesen (Quellnummer 0: Erkennung) und in das Format der
// Zielzeile schreiben; liefert den Exit-Status.
int WegpunkteKonvertieren(ABLAUF& A, STDERR_MELDUNGEN& M, const std::string& Quelle,
                          int Quellnummer, int Zielzeile, const std::optional<std::string>& Ziel) {
    if (!QuelleBrauchbar(Quelle)) return NichtLesbar;
    const TRACKKONVERTIERUNG& K = A.Konvertierung;
    // Quellnummer counts from 1 with 0 for detection, hence Quellen[Quellnummer - 1]; main's
    // ZeileFinden with offset 1 keeps it in range.
    const std::vector<WEGPUNKT_QUELLE> Quellen = WegpunktquellenBauen();
    const std::vector<WEGPUNKT_ZIEL> Ziele = WegpunktzieleBauen();
    WEGPUNKTE_GELESEN g;
    // A reader's exception becomes status 1, with its message on stderr through the sink.
    try {
        g = Quellnummer <= 0 ? WegpunktdateiErkennen(K, Quellen, Quelle)
                             : WegpunktdateiLesen(K, Quellen[std::size_t(Quellnummer - 1)], Quelle);
    } catch (const std::exception& e) {
        M.Zeigen(Programm::Titel, e.what(), Symbol::Fehler, Knoepfe::Ok);
        return NichtLesbar;
    }
    if (g.Resultat != Ergebnis::Erfolg) {
        M.Zeigen("Pistrano - Information",
                 "Die Wegpunktdatei \"" + DateinameOhneOrdner(Quelle) +
                     "\" enthält keine gültigen Wegpunktdaten.",
                 Symbol::Warnung, Knoepfe::Ok);
        return NichtLesbar;
    }
    // g.Entfernt is reported before the count check, so the notice appears even when no waypoint
    // is left to write.
    K.PunkteAusserhalbMelden(g.Entfernt, Quelle);
    if (g.Anzahl <= 0) {
        std::cerr << "Pistrano - HINWEIS: Die Wegpunktdatei \"" << DateinameOhneOrdner(Quelle)
                  << "\" enthält keine Wegpunkte; es wurde nichts geschrieben.\n";
        return NichtsZuSchreiben;
    }
    // Unlike Konvertieren, the base name is always built here: without -o it is the source without
    // extension.
    const std::string Name = Zielname(Quelle, Ziel);
    M.Erzeugt.clear();
    const Ergebnis r =
        WegpunkteSchreiben(K, Ziele[std::size_t(Zielzeile)], g.Liste, g.Anzahl, Name);
    for (const auto& Datei : M.Erzeugt)
        if (DateiExistiert(Datei)) std::cout << Datei << '\n';
    if (r != Ergebnis::Erfolg) {
        std::cerr << "Pistrano - Fehler: Die Wegpunkte konnten nicht nach \"" << Name
                  << "\" geschrieben werden. Gibt es den Zielordner, und darf in ihn "
                     "geschrieben werden?\n";
        return ZielFehler;
    }
    return Geschrieben;
}

// Eine Quelldatei laden, ohne etwas zu schreiben, und die Trackinfo drucken;
// nach einem schon gedruckten Bericht durch eine Leerzeile getrennt.
int InfoZeigen(ABLAUF& A, const std::string& Quelle, int Quellzeile, bool& Gedruckt) {
    if (!QuelleBrauchbar(Quelle)) return NichtLesbar;
    // AutomatikModus 0 loads without writing.
    A.AutomatikModus = 0;
    if (Quellzeile <= 0) A.KommandozeilenDatei = Quelle;
    if (A.Ladeschritt(Quelle, Quellzeile + 1) != Ergebnis::Erfolg) return NichtLesbar;
    // Die Kartenlage: die Kartengrenzen liegen neben dem Programm; fehlen sie,
    // warnt die Suche über die Meldungssenke und der Bericht sagt "---".
    KARTENSUCHE Suche = [&A](double Breite, double Laenge) {
        std::array<std::string, 4> Karten;
        std::vector<std::string> Namen;
        if (A.Konvertierung.KartenSuchen(DatendateiFinden(KartengrenzenDatei), Karten, Breite,
                                         Laenge))
            for (const std::string& k : Karten)
                if (!k.empty()) Namen.push_back(k);
        return Namen;
    };
    // Zeile für Zeile in einen Puffer, der in großen Blöcken hinausgeht: bei
    // Millionen Tracks bliebe sonst der ganze Bericht im Speicher.
    std::string Puffer;
    // Blocks of 1 MiB; the extra 4096 bytes of reserve let the line that crosses the threshold
    // usually fit without a reallocation.
    constexpr std::size_t Block = 1 << 20;
    Puffer.reserve(Block + 4096);
    bool Erste = true;
    // A false result means neither track points nor waypoints: a notice goes to stderr, but the
    // status stays 0.
    const bool Bericht = TrackinfoBerichtAusgeben(
        A.Konvertierung, A.Trackpunkte, A.AnzahlTracks, A.AnzahlWegpunkte, A.Quelldatei,
        A.Quellformat, Suche, [&](const std::string& Zeile) {
            // Ein schon gedruckter Bericht davor: durch eine Leerzeile getrennt.
            if (Erste && Gedruckt) Puffer += '\n';
            Erste = false;
            Puffer.append(Zeile).push_back('\n');
            if (Puffer.size() >= Block) {
                std::cout.write(Puffer.data(), std::streamsize(Puffer.size()));
                Puffer.clear();
            }
        });
    if (!Bericht)
        std::cerr << "Pistrano - HINWEIS: Die Quelldatei \"" << DateinameOhneOrdner(Quelle)
                  << "\" enthält weder Trackpunkte noch Wegpunkte.\n";
    // Whatever is left below a full block goes out after the report.
    std::cout.write(Puffer.data(), std::streamsize(Puffer.size()));
    // Only a printed report sets Gedruckt, so the blank line stands only between two reports.
    Gedruckt = Gedruckt || Bericht;
    return Geschrieben;
}

// Nach der Konvertierung sofort enden: Millionen Datensätze einzeln
// abzubauen kostet nur Zeit, das Betriebssystem gibt den Speicher ohnehin frei.
int Beenden(int Status) {
    // std::_Exit runs no destructors or exit handlers and does not flush the streams, so both are
    // flushed here first.
    std::cout.flush();
    std::cerr.flush();
    std::_Exit(Status);
}

// Returns status 2 for main to return directly.
int Falsch(const std::string& Text) {
    std::cerr << "pistrano-cli: " << Text << "\nHilfe: pistrano-cli --hilfe\n";
    return FalscherAufruf;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> Argumente(argv + 1, argv + argc);
    STDERR_MELDUNGEN Senke;
    OBERFLAECHE Ohne;
    // A is built before any argument check, with the settings from the settings file and
    // OBERFLAECHE as user interface.
    ABLAUF A(Senke, Ohne, SpezialLesen(EinstellungsdateiPfad()));
    A.FugawiParameter.Reihenfolge =
        FugawiReihenfolgeLaden(EinstellungsordnerPfad() + FugawiParameterDateiname);

    if (Argumente.empty()) {
        HilfeZeigen(std::cerr);
        return FalscherAufruf;
    }
    // A copy, because OvlOptionenNehmen later replaces the vector.
    const std::string Erstes = Argumente[0];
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
    if (Erstes == "--karten") {
        // Overlay options are not taken out before this check, so with them the argument count is
        // no longer 2 and the call is rejected.
        if (Argumente.size() != 2) return Falsch("Zu --karten gehört genau eine Quelldatei.");
        return Beenden(KartenZeigen(A, Senke, Argumente[1]));
    }
    OVLOPTIONEN Ovl;
    VORGABEWAHL Wahl;
    // The overlay options are removed before either call form is parsed.
    if (std::string Fehler; !OvlOptionenNehmen(Argumente, Ovl, Fehler)) return Falsch(Fehler);
    if (Argumente.empty()) return Falsch("Keine Quelldatei angegeben.");

    // Die Befehlszeile des Fensterprogramms: QUELLDATEI /SCHALTER [/SILENT].
    if (Argumente[0].rfind("-", 0) != 0) {
        if (Argumente.size() > 3) return Falsch("Zu viele Parameter.");
        START Start = A.KommandozeileAuswerten(Argumente);
        // AutomatikModus still 0 after KommandozeileAuswerten means no valid switch; fewer than
        // two arguments means none was given.
        if (A.AutomatikModus == 0)
            return Falsch(Argumente.size() < 2 ? "Kein Zielformat angegeben (z. B. /GPX)."
                                               : "Unbekannter Schalter \"" + Argumente[1] + "\".");
        // SpeichernFilterindex - 1 turns the one-based index back into a target row.
        if (std::string Fehler;
            !OvlOptionenSetzen(A, Ovl, Wahl, A.SpeichernFilterindex - 1, Fehler))
            return Falsch(Fehler);
        if (Start != START::Laden) {
            // Called for its message on stderr; the status is 1 whether or not it prints one.
            QuelleBrauchbar(Argumente[0]);
            return NichtLesbar;
        }
        return Beenden(Konvertieren(A, Senke, A.KommandozeilenDatei, 0, A.SpeichernFilterindex - 1,
                                    std::nullopt));
    }

    // Optionen: [--wegpunkte] [--von FORMAT] --nach FORMAT [-o ZIEL] QUELLDATEI...
    // Mit --wegpunkte gelten --von und --nach den Wegpunkttabellen; dort ist
    // die Quellnummer die Zeile plus 1 (0: Erkennung).
    int Quellzeile = 0, Zielzeile = -1;
    std::optional<std::string> Ziel;
    std::vector<std::string> Quellen;
    bool NurDateien = false, Info = false;
    // --wegpunkte counts only before "--". It is found before the loop because it decides which
    // tables --von and --nach use, whatever the order: "--von 2 --wegpunkte" still uses the
    // waypoint tables.
    const auto Trenner = std::find(Argumente.begin(), Argumente.end(), "--");
    const bool Wegpunkte = std::find(Argumente.begin(), Trenner, "--wegpunkte") != Trenner;
    const std::vector<WEGPUNKT_QUELLE> Wegpunktquellen = WegpunktquellenBauen();
    const std::vector<WEGPUNKT_ZIEL> Wegpunktziele = WegpunktzieleBauen();
    auto Schalter = [](const auto& z) { return z.Schalter; };
    for (std::size_t i = 0; i < Argumente.size(); ++i) {
        const std::string& a = Argumente[i];
        // Each argument not starting with '-', each empty argument and everything after "--" is a
        // source file.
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
        if (a == "--wegpunkte") continue;
        bool MitWert = a == "--von" || a == "--nach" || a == "-o";
        if (!MitWert) return Falsch("Unbekannte Option \"" + a + "\".");
        if (i + 1 >= Argumente.size()) return Falsch("Zur Option " + a + " fehlt der Wert.");
        const std::string& Wert = Argumente[++i];
        std::string Fehler;
        if (a == "--von") {
            // Waypoint sources use offset 1, giving 0 for detection up to the row count. Track
            // sources have no switches for the lookup, so only a number or a name part works;
            // there the number equals the row.
            Quellzeile = Wegpunkte ? ZeileFinden(Wegpunktquellen, Wert, Schalter, Fehler, 1)
                                   : ZeileFinden(
                                         A.Quellformate, Wert,
                                         [](const auto&) { return std::string(); }, Fehler);
            if (Quellzeile < 0) return Falsch(Fehler);
        } else if (a == "--nach") {
            // Waypoint targets allow no 0 and count from 1; subtracting 1 gives the row, and a
            // failed lookup becomes -2, still below 0.
            Zielzeile = Wegpunkte ? ZeileFinden(Wegpunktziele, Wert, Schalter, Fehler, 1, false) - 1
                                  : ZeileFinden(A.Zielformate, Wert, Schalter, Fehler);
            if (Zielzeile < 0) return Falsch(Fehler);
        } else {
            Ziel = Wert;
        }
    }
    if (Wegpunkte && Info) return Falsch("--info zeigt Trackinfos; --wegpunkte passt nicht dazu.");
    if (Info) {
        if (Zielzeile >= 0 || Ziel)
            return Falsch("--info schreibt nichts; --nach und -o passen nicht dazu.");
        if (Quellen.empty()) return Falsch("Keine Quelldatei angegeben.");
        int Status = Geschrieben;
        bool Gedruckt = false;
        // Each source is loaded in turn into the same A; the highest status wins.
        for (const std::string& Quelle : Quellen)
            Status = std::max(Status, InfoZeigen(A, Quelle, Quellzeile, Gedruckt));
        return Beenden(Status);
    }
    if (Zielzeile < 0) return Falsch("Das Zielformat fehlt (--nach FORMAT).");
    // Checked before OvlOptionenSetzen because for --wegpunkte Zielzeile is a row of the waypoint
    // targets, not of A.Zielformate.
    if (Wegpunkte && Ovl.Gegeben)
        return Falsch("--karte, --farbe und --dicke gelten nur für Overlays (/OVL).");
    if (std::string Fehler; !OvlOptionenSetzen(A, Ovl, Wahl, Zielzeile, Fehler))
        return Falsch(Fehler);
    if (Quellen.empty()) return Falsch("Keine Quelldatei angegeben.");
    // With several sources, any -o that is not an existing folder would give each of them the same
    // target name.
    if (Ziel && Quellen.size() > 1 && !IstOrdner(*Ziel))
        return Falsch("Mit mehreren Quelldateien muss -o ein vorhandener Ordner sein.");

    int Status = Geschrieben;
    // Every source is processed even after a failure; the status is the maximum over all of them.
    for (const std::string& Quelle : Quellen)
        Status = std::max(
            Status, Wegpunkte ? WegpunkteKonvertieren(A, Senke, Quelle, Quellzeile, Zielzeile, Ziel)
                              : Konvertieren(A, Senke, Quelle, Quellzeile, Zielzeile, Ziel));
    return Beenden(Status);
}
