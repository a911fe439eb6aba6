// PCX5-Textdateien, wie TTQV (*.trk) und die Garmin-Programme (*.grm, *.wpt)
// sie schreiben. Jede Zeile beginnt mit ihrer Satzart:
//   H  Kopf: Titel, Spaltenkopf ("H  LATITUDE    LONGITUDE ...") oder
//      Trackname ("H  TN Name"); jede H-Zeile verwirft die alten Spalten.
//   I  Kennung, M Kartendatum: überlesen.
//   U  Koordinateneinheit: "U  LAT LON DEG" (Grad, unser Format) oder
//      "U  LAT LON DM" (Grad und Minuten, N3620.37360); jede andere Einheit
//      macht die Sätze fehlerhaft, statt Minuten als Grad zu lesen.
//   W  Wegpunkt, T Trackpunkt: feste Spalten.
// Gelesen wird an den Positionen der Schlüsselwörter des letzten Spaltenkopfs
// (IDNT, LATITUDE, LONGITUDE, DATE, TIME, ALT, DESCRIPTION, PROXIMITY), so
// passen auch fremde Spaltenbreiten (6 Zeichen Namen, 40 Zeichen Text). Passt
// ein Satz nicht, werden die Spalten aus dem Satz selbst abgeleitet; sie
// gelten dann bis zur nächsten H-Zeile (Dateien ganz ohne Spaltenkopf).
// TTQV schreibt +49.0123456/-005.5000000, Garmin N49.0123456/W005.5000000;
// der Leser versteht beides. Datum und Zeit: DD-MMM-YY HH:MM:SS, zweistellige
// Jahre 70-99 sind 1970-1999, 00-69 sind 2000-2069. Höhen in ganzen Metern,
// -9999 heißt unbekannt; ebenso eine leere Höhe eines Wegpunkts (ein
// Trackpunkt braucht eine). Zeilenenden CR, LF oder CR LF; geschrieben wird
// CR LF. Ein Track ohne Punkte ("H  TN" und gleich der nächste Trackkopf oder
// das Dateiende) zählt nicht; sein Name landet auf keinem anderen Track.
//
// Schreiben: jede W- und T-Zeile braucht Datum, Zeit und Höhe. Eine
// unbekannte Höhe wird -9999, ein fehlendes Datum bzw. eine fehlende Zeit
// das heutige Datum bzw. die jetzige Zeit.
#include "core/Dateien.h"
#include "core/DatumZeit.h"
#include "core/Programm.h"
#include "core/Trackkonvertierung.h"
#include "core/Tracksammler.h"
#include "core/Zahlen.h"
#include "core/Zeichensatz.h"
#include "core/Zeilenleser.h"
#include "formats/text/Textfelder.h"

#include <algorithm>
#include <array>

namespace {

// ---- Spaltenmodell, gemeinsam für Track- und Wegpunktdateien ----

enum SPALTE { IDNT, LATITUDE, LONGITUDE, DATE, TIME, ALT, DESCRIPTION, PROXIMITY, SYMBOL, SPALTEN };
constexpr std::array<std::string_view, SPALTEN> Schluesselwoerter = {
    "IDNT", "LATITUDE", "LONGITUDE", "DATE", "TIME", "ALT", "DESCRIPTION", "PROXIMITY", "SYMBOL"};

// Anfang jeder Spalte im Satztext, gezählt ab 1 am Zeichen nach dem
// Satzbuchstaben; 0 heißt unbekannt.
struct SPALTENMODELL {
    std::array<std::size_t, SPALTEN> Anfang{};
    std::size_t Vor(SPALTE s) const { return Anfang[s] > 0 ? Anfang[s] - 1 : 0; }
};

enum class EINHEIT { Grad, GradMinuten, Unbekannt };

constexpr std::string_view Monate[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Kennung des Formats für "Höhe unbekannt".
constexpr double UnbekannteHoehe = -9999;

struct SATZ {
    double Breite = 0, Laenge = 0, Hoehe = HoeheUnbekannt;
    std::string Name, Kommentar, Datum, Uhrzeit;
};

bool IstEines(char c, std::string_view Menge) {
    return Menge.find(c) != std::string_view::npos;
}

// Ruft Zeichen(Position, c) für die Positionen S bis E des Satztexts; E wird
// wie beim Spaltenkopf üblich berichtigt (fehlt der rechte Nachbar, läuft das
// Feld bis zum Zeilenende). Position 0 (Spalte unbekannt) kommt mit c = 0.
template <class F>
void FeldDurchlaufen(std::string_view Text, std::size_t S, std::size_t E, F&& Zeichen) {
    const std::size_t L = Text.size();
    if (S > 0 && E < S) E = L;
    if (L < E) E = L;
    for (std::size_t i = S; i <= E; ++i)
        Zeichen(i, i == 0 ? '\0' : Text[i - 1]);
}

// "3620,3736" (Grad und Minuten, Komma als Dezimaltrenner) -> 36,339560 Grad.
bool GradMinutenWandeln(std::string_view Text, double& Wert) {
    bool Negativ = !Text.empty() && Text.front() == '-';
    if (Negativ) Text.remove_prefix(1);
    std::size_t Ganz = std::min(Text.find(','), Text.size());
    if (Ganz == 0) return false;
    for (std::size_t i = 0; i < Ganz; ++i)
        if (Text[i] < '0' || Text[i] > '9') return false;
    std::size_t GradStellen = Ganz >= 2 ? Ganz - 2 : 0;
    double Grad = 0, Minuten = 0;
    if (GradStellen > 0 && !TextIstZahl(Text.substr(0, GradStellen), Grad)) return false;
    if (!TextIstZahl(Text.substr(GradStellen), Minuten)) return false;
    Wert = Grad + Minuten / 60;
    if (Negativ) Wert = -Wert;
    return true;
}

// Liest H-, U-, W- und T-Zeilen einer PCX5-Datei. Hält Spaltenmodell und
// Einheit über die Zeilen hinweg; die Feldpuffer werden wiederverwendet.
class PCX5SATZLESER {
public:
    int LatitudeGesehen = 0;

    // Spaltenkopf oder Trackname; true bei einer TN-Zeile (Name in Name).
    bool KopfLesen(std::string_view Text, std::string& Name) {
        Spalten = {};
        std::string Wort;
        bool TN = false;
        Name.clear();
        for (std::size_t i = 1; i <= Text.size(); ++i) {
            char c = Text[i - 1];
            if (TN) {
                if (c != ' ' || !Name.empty()) Name += c;
                continue;
            }
            if (c != ' ') Wort += c;
            if (Wort == "TN") {
                TN = true;
                continue;
            }
            for (int k = 0; k < SPALTEN; ++k) {
                if (Wort != Schluesselwoerter[std::size_t(k)]) continue;
                Spalten.Anfang[std::size_t(k)] = i + 1 - Wort.size();
                if (k == LATITUDE) ++LatitudeGesehen;
                Wort.clear();
                break;
            }
        }
        return TN;
    }

    void EinheitLesen(std::string_view Text) {
        std::string Worte;
        for (char c : Text)
            Worte += c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        std::size_t a = Worte.find_first_not_of(' ');
        std::size_t e = Worte.find_last_not_of(' ');
        std::string_view t = a == std::string::npos ? std::string_view()
                                                    : std::string_view(Worte).substr(a, e - a + 1);
        if (t == "LAT LON DEG")
            Einheit = EINHEIT::Grad;
        else if (t == "LAT LON DM")
            Einheit = EINHEIT::GradMinuten;
        else
            Einheit = EINHEIT::Unbekannt;
    }

    // Ein W- oder T-Satz; passt er nicht zu den Spalten, ein zweiter Versuch
    // mit Spalten aus dem Satz selbst. false: auch der scheiterte.
    bool SatzLesen(char Art, std::string_view Text, SATZ& Satz) {
        if (Auswerten(Art, Text, Satz)) return true;
        SpaltenAbleiten(Art, Text);
        return Auswerten(Art, Text, Satz);
    }

private:
    SPALTENMODELL Spalten;
    EINHEIT Einheit = EINHEIT::Grad;
    std::string Breite, Laenge, Tag, Monat, Jahr, Hoehe;

    void TextFeld(std::string_view Text, std::size_t S, std::size_t E, std::string& Ziel) {
        Ziel.clear();
        FeldDurchlaufen(Text, S, E, [&](std::size_t i, char c) {
            if (i == 0 || c == '\r' || c == '\n' || (c == ' ' && Ziel.empty())) return;
            Ziel += c;
        });
        while (!Ziel.empty() && Ziel.back() == ' ')
            Ziel.pop_back();
    }

    void KoordinatenFeld(std::string_view Text, SPALTE Spalte, SPALTE Rechts, char Plus, char Minus,
                         std::string& Ziel) {
        Ziel.clear();
        FeldDurchlaufen(Text, Spalten.Anfang[Spalte], Spalten.Vor(Rechts),
                        [&](std::size_t i, char c) {
                            if (i == 0 || c == '+' || c == Plus || c == ' ') return;
                            Ziel += c == '.' ? ',' : c == Minus ? '-' : c;
                        });
    }

    void DatumFeld(std::string_view Text) {
        Tag.clear();
        Monat.clear();
        Jahr.clear();
        std::string* Teile[3] = {&Tag, &Monat, &Jahr};
        int Teil = 0;
        FeldDurchlaufen(Text, Spalten.Anfang[DATE], Spalten.Vor(TIME), [&](std::size_t i, char c) {
            if (i == 0) {
                Tag = "01";
                Monat = "JAN";
                Jahr = "00";
            } else if (c == '-') {
                ++Teil;
            } else if (c != ' ' && Teil < 3) {
                *Teile[Teil] += c;
            }
        });
    }

    void EinfachesFeld(std::string_view Text, SPALTE Spalte, SPALTE Rechts, std::string& Ziel) {
        Ziel.clear();
        FeldDurchlaufen(Text, Spalten.Anfang[Spalte], Spalten.Vor(Rechts),
                        [&](std::size_t i, char c) {
                            if (i != 0 && c != ' ') Ziel += c;
                        });
    }

    bool KoordinateWandeln(const std::string& Text, double& Wert) const {
        switch (Einheit) {
        case EINHEIT::Grad:
            return TextIstZahl(Text, Wert);
        case EINHEIT::GradMinuten:
            return GradMinutenWandeln(Text, Wert);
        case EINHEIT::Unbekannt:
            break;
        }
        return false;
    }

    bool Auswerten(char Art, std::string_view Text, SATZ& Satz) {
        const bool Wegpunkt = Art == 'W';
        if (Wegpunkt) {
            TextFeld(Text, Spalten.Vor(IDNT), Spalten.Vor(LATITUDE), Satz.Name);
            TextFeld(Text, Spalten.Anfang[DESCRIPTION], Spalten.Vor(PROXIMITY), Satz.Kommentar);
        }
        KoordinatenFeld(Text, LATITUDE, LONGITUDE, 'N', 'S', Breite);
        KoordinatenFeld(Text, LONGITUDE, DATE, 'E', 'W', Laenge);
        DatumFeld(Text);
        EinfachesFeld(Text, TIME, ALT, Satz.Uhrzeit);
        EinfachesFeld(Text, ALT, DESCRIPTION, Hoehe);
        // Höhen mit Dezimalpunkt schreiben manche Programme ebenfalls.
        std::replace(Hoehe.begin(), Hoehe.end(), '.', ',');

        if (Wegpunkt) {
            if (Jahr.size() < 2) Jahr = "00";
            if (Monat.size() < 3) Monat = "JAN";
            if (Tag.empty()) Tag = "01";
        }
        if (Jahr.size() < 4) {
            std::int32_t y;
            if (!TextIstGanzzahl(Jahr, y)) return false;
            y += 1900;
            if (y < 1970) y += 100;
            Jahr = std::to_string(y);
        }
        std::string Gross = Grossbuchstaben(Monat);
        for (int m = 0; m < 12; ++m)
            if (Gross == Monate[m]) Gross = {char('0' + (m + 1) / 10), char('0' + (m + 1) % 10)};
        Satz.Datum = Tag;
        Satz.Datum += '.';
        Satz.Datum += Gross;
        Satz.Datum += '.';
        Satz.Datum += Jahr;
        if (!DatumTextGueltig(Satz.Datum) || !ZeitTextGueltig(Satz.Uhrzeit)) return false;

        if (Hoehe.empty() && !Wegpunkt) return false;
        if (!KoordinateWandeln(Breite, Satz.Breite) || !KoordinateWandeln(Laenge, Satz.Laenge))
            return false;
        Satz.Hoehe = HoeheUnbekannt;
        if (!Hoehe.empty()) {
            double h;
            if (!TextIstZahl(Hoehe, h)) return false;
            if (h != UnbekannteHoehe) Satz.Hoehe = h;
        }
        return true;
    }

    // Spalten aus dem Satz selbst: die Lücken zwischen den Feldern. Jedes
    // Zeichen dient höchstens einer Regel, der ersten, die passt.
    void SpaltenAbleiten(char Art, std::string_view Text) {
        Spalten = {};
        auto& A = Spalten.Anfang;
        for (std::size_t i = 1; i <= Text.size(); ++i) {
            const char c = Text[i - 1];
            const bool Blank = c == ' ';
            const bool BlankDavor = i > 1 && Text[i - 2] == ' ';
            if (Art == 'W') {
                if (A[IDNT] == 0 && !Blank) {
                    if (i <= 3) {
                        A[IDNT] = i + 1; // Name beginnt bei i
                        continue;
                    }
                    A[IDNT] = 4; // Name beginnt bei 3, das Zeichen bleibt frei
                }
                if (A[IDNT] != 0 && A[LATITUDE] == 0 && BlankDavor && IstEines(c, "+-NS")) {
                    A[LATITUDE] = i;
                    continue;
                }
                if (A[LATITUDE] != 0 && A[LONGITUDE] == 0 && BlankDavor && IstEines(c, "+-EW")) {
                    A[LONGITUDE] = i;
                    continue;
                }
            } else {
                if (A[LATITUDE] == 0 && IstEines(c, "+-NS")) {
                    A[LATITUDE] = i;
                    continue;
                }
                if (A[LATITUDE] != 0 && A[LONGITUDE] == 0 && IstEines(c, "+-EW")) {
                    A[LONGITUDE] = i;
                    continue;
                }
            }
            // Die folgenden Leerzeichen trennen Datum, Zeit, Höhe und Text.
            if (Blank && A[LONGITUDE] != 0) {
                SPALTE Naechste = A[DATE] == 0   ? DATE
                                  : A[TIME] == 0 ? TIME
                                  : A[ALT] == 0  ? ALT
                                                 : DESCRIPTION;
                if (Naechste != DESCRIPTION || (Art == 'W' && A[DESCRIPTION] == 0)) {
                    A[Naechste] = i + 1;
                    continue;
                }
            }
            if (Art == 'W' && A[DESCRIPTION] != 0 && A[PROXIMITY] == 0 && c == '0')
                A[PROXIMITY] = i;
        }
    }
};

// Liest eine PCX5-Datei Zeile für Zeile: eine Methode je Satzart. Tracks
// nur mit Sammler (der Trackleser); der Wegpunktleser überliest T-Zeilen.
class PCX5LESER {
public:
    PCX5LESER(const TRACKKONVERTIERUNG& K, WEGPUNKTLISTE& Wegpunkte, TRACKSAMMLER* Sammler)
        : K(K), Wegpunkte(Wegpunkte), Sammler(Sammler) {}

    // false: keine PCX5-Datei (zu lange Zeile, oder die ersten 16 MiB ohne
    // Spaltenkopf und lesbaren Satz), dann wird nicht weitergelesen.
    bool Lesen(ZEILENLESER& Datei) {
        std::string_view z;
        while (Datei.Naechste(z)) {
            if (!z.empty()) {
                if (Sammler != nullptr && z.size() > Zeilengrenze(z.front())) return false;
                ZeileLesen(z.front(), z.substr(1));
            }
            if (!Lohnend(Datei.Position())) return false;
        }
        return !Datei.ZuLang();
    }

    // Zeilen über 2048 Zeichen (nach dem Satzbuchstaben) hat keine
    // Trackdatei; Wegpunktdateien dürfen lange Zeilen haben, aber keine über
    // 1 MiB: so eine bliebe ganz im Speicher.
    static ZEILENOPTIONEN Zeilenoptionen(bool Tracks) {
        ZEILENOPTIONEN Optionen;
        Optionen.UeberlangMelden = true;
        if (Tracks) Optionen.Grenze = 2049;
        return Optionen;
    }

    std::size_t Wege = 0;
    int FehlerWege = 0, FehlerPunkte = 0;
    bool SpaltenkopfGesehen() const { return Leser.LatitudeGesehen > 0; }
    std::size_t Punkte() const { return Sammler != nullptr ? Sammler->Punkte() : 0; }

private:
    // Längste Zeile einer Trackdatei nach ihrem ersten Zeichen (H, W und T
    // mit Satzbuchstabe).
    static std::size_t Zeilengrenze(char c) { return IstEines(c, "HWT") ? 2049 : 2048; }

    // Eine PCX5-Datei beginnt mit ihren Köpfen; stehen in den ersten 16 MiB
    // weder ein Spaltenkopf noch ein lesbarer Satz, ist es eine fremde Datei,
    // die nicht bis zum Ende gelesen werden muss.
    bool Lohnend(std::uint64_t Bytes) const {
        return Punkte() + Wege > 0 || SpaltenkopfGesehen() || Bytes < (std::uint64_t(16) << 20);
    }

    void ZeileLesen(char Art, std::string_view Text) {
        if (Art == 'H') {
            Kopf(Text);
        } else if (Art == 'U') {
            Leser.EinheitLesen(Text);
        } else if (Art == 'W' && !Text.empty()) {
            Wegpunkt(Text);
        } else if (Art == 'T' && !Text.empty() && Sammler != nullptr) {
            Trackpunkt(Text);
        }
    }

    void Kopf(std::string_view Text) {
        if (Leser.KopfLesen(Text, KopfName) && Sammler != nullptr) Sammler->TrackBeginnen(KopfName);
    }

    void Wegpunkt(std::string_view Text) {
        if (!Leser.SatzLesen('W', Text, Satz)) {
            ++FehlerWege;
            return;
        }
        while (Wege >= Wegpunkte.size())
            K.WegpunktAnhaengen(Wegpunkte);
        WEGPUNKTE& w = Wegpunkte[Wege++];
        w.Breitengrad = Satz.Breite;
        w.Laengengrad = Satz.Laenge;
        w.Hoehe = Satz.Hoehe;
        w.Name = Satz.Name;
        w.Kommentar = Satz.Kommentar;
        w.Datum = Satz.Datum;
        w.Uhrzeit = Satz.Uhrzeit;
        w.Beschreibung.clear();
    }

    void Trackpunkt(std::string_view Text) {
        if (!Leser.SatzLesen('T', Text, Satz)) {
            ++FehlerPunkte;
            return;
        }
        KOORDINATEN& p = Sammler->PunktAnhaengen();
        p.Breitengrad = Satz.Breite;
        p.Laengengrad = Satz.Laenge;
        p.Hoehe = Satz.Hoehe;
        p.Datum = Satz.Datum;
        p.Uhrzeit = Satz.Uhrzeit;
    }

    const TRACKKONVERTIERUNG& K;
    WEGPUNKTLISTE& Wegpunkte;
    TRACKSAMMLER* Sammler;
    PCX5SATZLESER Leser;
    SATZ Satz;
    std::string KopfName;
};

// Hinweis auf nicht lesbare Sätze ("Wegpunkt" oder "Trackpunkt").
void FehlerhafteMelden(Meldungen& Senke, int Anzahl, const std::string& Was) {
    const std::string n = std::to_string(Anzahl);
    Senke.Zeigen("Pistrano - HINWEIS",
                 Anzahl == 1
                     ? "Es wurde \"" + n + "\" fehlerhafter " + Was + " gefunden.\nDieser " + Was +
                           " konnte nicht ausgewertet werden."
                     : "Es wurden \"" + n + "\" fehlerhafte " + Was + "e gefunden.\nDiese " + Was +
                           "e konnten nicht ausgewertet werden.",
                 Symbol::Warnung, Knoepfe::Ok);
}

// ---- Schreiben ----

// Texte in einer Zeile: ein Zeilenumbruch im Namen oder Kommentar würde die
// Datei zerbrechen (der Rest stünde als eigene Zeile da).
std::string Einzeilig(std::string Text) {
    for (char& c : Text)
        if (c == '\r' || c == '\n') c = ' ';
    return Text;
}

void Auffuellen(std::string& Text, std::size_t Breite) {
    if (Text.size() < Breite) Text.append(Breite - Text.size(), ' ');
}

std::string Punktiert(std::string Text) {
    std::replace(Text.begin(), Text.end(), ',', '.');
    return Text;
}

// Breite (Variante 0 TTQV: Vorzeichen, 1 Garmin: N/S) in 11 Zeichen, Länge in 12.
std::string KoordinateText(double Wert, int Variante, bool Breite) {
    const std::string_view Muster = Breite ? "00.0000000" : "000.0000000";
    if (Variante == 1) {
        std::string Text(1, Wert > 0 ? (Breite ? 'N' : 'E') : (Breite ? 'S' : 'W'));
        Text += Punktiert(ZahlFormatieren(Wert > 0 ? Wert : -Wert, Muster));
        return Text;
    }
    std::string Text = Punktiert(ZahlFormatieren(Wert, Wert <= 0 ? Muster
                                                       : Breite  ? "+00.0000000"
                                                                 : "+000.0000000"));
    // Null steht ohne Vorzeichen; ein Leerzeichen hält die Spalten bündig.
    if (Text.front() != '-' && Text.front() != '+') Text.insert(Text.begin(), ' ');
    return Text;
}

// "01" bis "12" als Zahl, sonst 0.
int MonatsZahl(std::string_view t) {
    if (t.size() != 2 || t[0] < '0' || t[0] > '1' || t[1] < '0' || t[1] > '9') return 0;
    int m = (t[0] - '0') * 10 + (t[1] - '0');
    return m <= 12 ? m : 0;
}

// DD-MMM-YY aus TT.MM.JJJJ.
void DatumAnhaengen(std::string& s, std::string_view D) {
    D = D.substr(0, 10);
    std::string_view Teile[3];
    for (int t = 0; t < 3; ++t) {
        std::size_t p = t < 2 ? D.find('.') : D.size();
        Teile[t] = D.substr(0, p);
        D = p < D.size() ? D.substr(p + 1) : std::string_view();
    }
    s += Teile[0];
    s += '-';
    if (int m = MonatsZahl(Teile[1]); m > 0)
        s += Monate[m - 1];
    else
        s += Teile[1];
    s += '-';
    s += Teile[2].size() == 4 ? Teile[2].substr(2) : Teile[2];
}

// DD-MMM-YY HH:MM:SS aus TT.MM.JJJJ und HH:MM:SS.
std::string DatumZeitText(std::string_view D, std::string_view Z) {
    std::string s;
    DatumAnhaengen(s, D);
    s += ' ';
    s += Z.substr(0, 8);
    return s;
}

// Dasselbe für einen Trackpunkt, ohne Datum bzw. Zeit heute bzw. jetzt. Ein
// gepacktes Datum aus seinen Zahlen, genau wie aus seinem Text: der Monat 01
// bis 12 als Name, sonst seine zwei Ziffern, vom Jahr die letzten zwei.
void DatumZeitAnhaengen(std::string& s, const KOORDINATEN& p, bool MitDatum, bool MitZeit,
                        const std::string& Heute, const std::string& Jetzt) {
    if (MitDatum && p.Datum.Gepackt()) {
        ZweiZiffernAnhaengen(s, p.Datum.Tag());
        s += '-';
        if (int m = p.Datum.Monat(); m >= 1 && m <= 12)
            s += Monate[m - 1];
        else
            ZweiZiffernAnhaengen(s, m);
        s += '-';
        ZweiZiffernAnhaengen(s, p.Datum.Jahr() % 100);
    } else if (MitDatum) {
        DatumAnhaengen(s, p.Datum.Text());
    } else {
        DatumAnhaengen(s, Heute);
    }
    s += ' ';
    // Eine Zeit zählt nur mit genau acht Zeichen.
    if (MitZeit)
        p.Uhrzeit.TextAnhaengen(s);
    else
        s += std::string_view(Jetzt).substr(0, 8);
}

void DateikopfSchreiben(DATEISCHREIBER& Datei, const std::string& Heute, const std::string& Jetzt) {
    Datei.Schreiben("H  SOFTWARE NAME & VERSION\r\n"
                    "I  PCX5 2.08 generated from Pistrano - ");
    Datei.Schreiben(Programm::Homepage);
    Datei.Schreiben(", Date " + Heute + " " + Jetzt + "\r\n");
    Datei.Schreiben("\r\n"
                    "H  R DATUM                IDX DA            DF            DX            DY"
                    "            DZ\r\n"
                    "M  G WGS 84               121 +0.000000e+00 +0.000000e+00 +0.000000e+00 "
                    "+0.000000e+00 +0.000000e+00\r\n"
                    "\r\n"
                    "H  COORDINATE SYSTEM\r\n"
                    "U  LAT LON DEG\r\n");
}

// Höhe in ganzen Metern; unbekannt ist -9999.
std::string HoeheText(double Hoehe) {
    return HoeheBekannt(Hoehe) ? ZahlFormatieren(Hoehe, "0") : "-9999";
}

std::string ErsatzName(std::size_t Position) {
    std::string Zahl = std::to_string(Position);
    if (Zahl.size() < 6) Zahl.insert(0, 6 - Zahl.size(), '0');
    return "WP" + Zahl;
}

// Der Wegpunktblock: zwei Leerzeilen, Spaltenkopf, eine W-Zeile je Wegpunkt.
void WegpunktblockSchreiben(const TRACKKONVERTIERUNG& K, DATEISCHREIBER& Datei,
                            const WEGPUNKTLISTE& Wegpunkte, std::int32_t Anzahl, int Variante,
                            const std::string& Heute, const std::string& Jetzt) {
    const std::size_t W = std::min<std::size_t>(std::size_t(std::max(Anzahl, 0)), Wegpunkte.size());
    if (W == 0) return;
    auto KommentarVon = [](const WEGPUNKTE& w) -> const std::string& {
        return w.Kommentar.empty() ? w.Beschreibung : w.Kommentar;
    };
    std::size_t N = 8, Kb = 11;
    for (std::size_t i = 0; i < W; ++i) {
        const WEGPUNKTE& w = Wegpunkte[i];
        N = std::max(N, w.Name.empty() ? ErsatzName(i + 1).size() : w.Name.size());
        Kb = std::max(Kb, KommentarVon(w).size());
    }
    std::string Zeile = "\r\n\r\nH  IDNT" + std::string(N - 3, ' ') +
                        "LATITUDE    LONGITUDE    DATE      TIME     ALT   DESCRIPTION" +
                        std::string(Kb - 10, ' ') + "PROXIMITY     SYMBOL" +
                        (Variante == 1 ? " ;waypts" : "") + "\r\n";
    Datei.Schreiben(Zeile);
    for (std::size_t i = 0; i < W; ++i) {
        const WEGPUNKTE& w = Wegpunkte[i];
        std::string Name =
            w.Name.empty() ? ErsatzName(i + 1) : Einzeilig(K.Utf8UmlauteWandeln(w.Name));
        Auffuellen(Name, N);
        std::string Hoehe = w.Hoehe == 0 ? "0" : HoeheText(w.Hoehe);
        Hoehe.resize(std::min<std::size_t>(Hoehe.size(), 5));
        Auffuellen(Hoehe, 5);
        std::string Kommentar = Einzeilig(K.Utf8UmlauteWandeln(KommentarVon(w)));
        Auffuellen(Kommentar, Kb);
        Zeile = "W  " + Name + " " + KoordinateText(w.Breitengrad, Variante, true) + " " +
                KoordinateText(w.Laengengrad, Variante, false) + " " +
                DatumZeitText(w.Datum.empty() ? Heute : w.Datum,
                              w.Uhrzeit.empty() ? Jetzt : w.Uhrzeit) +
                " " + Hoehe + " " + Kommentar + " 0.00000e+00   18\r\n";
        Datei.Schreiben(Zeile);
    }
}

} // namespace

// ---- Lesen ----

Ergebnis TRACKKONVERTIERUNG::Pcx5TrackLesen(TRACKPUNKTLISTE& Trackpunkte,
                                            std::int32_t& AnzahlTracks, WEGPUNKTLISTE& Wegpunkte,
                                            std::int32_t& AnzahlWegpunkte,
                                            const std::string& Dateiname, VORHANDEN& Vorhanden,
                                            std::int32_t& TrackpunktPlaetze,
                                            std::int32_t /*WegpunktPlaetze*/) const {
    TRACKSAMMLER Sammler(Trackpunkte, AnzahlTracks, TrackpunktPlaetze, Vorhanden);
    AnzahlWegpunkte = 0;
    if (Dateiname.empty()) return Ergebnis::KeineDaten;
    ZEILENLESER Datei(Dateiname, PCX5LESER::Zeilenoptionen(true));
    if (!Datei.Offen()) return Ergebnis::NichtLesbar;

    PCX5LESER Leser(*this, Wegpunkte, &Sammler);
    if (!Leser.Lesen(Datei)) return Ergebnis::KeineDaten;

    // Fremde Dateien, die die Formaterkennung hier versucht, sollen keine
    // Hinweise auslösen: nur bei gelesenen Sätzen oder einem Spaltenkopf.
    if (Leser.FehlerWege > 0 && (Leser.Wege > 0 || Leser.SpaltenkopfGesehen()))
        FehlerhafteMelden(Senke, Leser.FehlerWege, "Wegpunkt");
    if (Leser.FehlerPunkte > 0 && (Leser.Punkte() > 0 || Leser.SpaltenkopfGesehen()))
        FehlerhafteMelden(Senke, Leser.FehlerPunkte, "Trackpunkt");
    if (Leser.Punkte() == 0 && Leser.Wege == 0) return Ergebnis::KeineDaten;
    Sammler.Abschliessen();
    AnzahlWegpunkte = std::int32_t(Leser.Wege);
    return Ergebnis::Erfolg;
}

Ergebnis TRACKKONVERTIERUNG::Pcx5WegpunkteLesen(WEGPUNKTLISTE& Wegpunkte,
                                                std::int32_t& AnzahlWegpunkte,
                                                std::int32_t /*WegpunktPlaetze*/,
                                                const std::string& Dateiname) const {
    if (Dateiname.empty()) return Ergebnis::KeineDaten;
    ZEILENLESER Datei(Dateiname, PCX5LESER::Zeilenoptionen(false));
    if (!Datei.Offen()) return Ergebnis::NichtLesbar;
    PCX5LESER Leser(*this, Wegpunkte, nullptr);
    if (!Leser.Lesen(Datei) || Leser.Wege == 0) return Ergebnis::KeineDaten;
    AnzahlWegpunkte = std::int32_t(Leser.Wege);
    return Ergebnis::Erfolg;
}

// ---- Schreiben ----

Ergebnis TRACKKONVERTIERUNG::Pcx5TrackSchreiben(
    const TRACKPUNKTLISTE& Trackpunkte, std::int32_t AnzahlTracks, const WEGPUNKTLISTE& Wegpunkte,
    std::int32_t AnzahlWegpunkte, std::string& Zieldatei, VORHANDEN Vorhanden, int Variante) const {
    DATEISCHREIBER Datei;
    if (!ZieldateiAnlegen(Datei, Zieldatei)) return Ergebnis::NichtLesbar;
    const std::string Heute = HeuteText(), Jetzt = JetztZeitText();
    DateikopfSchreiben(Datei, Heute, Jetzt);
    WegpunktblockSchreiben(*this, Datei, Wegpunkte, AnzahlWegpunkte, Variante, Heute, Jetzt);

    const std::string Spaltenkopf =
        Variante == 1 ? "H  LATITUDE    LONGITUDE    DATE      TIME     ALT    ;track\r\n"
                      : "H  LATITUDE    LONGITUDE    DATE      TIME     ALT\r\n";
    const auto Abschnitte = TrackabschnitteErmitteln(Trackpunkte, AnzahlTracks);
    std::string Zeile;
    for (std::size_t k = 0; k < Abschnitte.size(); ++k) {
        const TRACKABSCHNITT& Track = Abschnitte[k];
        std::string Name = Trackpunkte.Trackname(k);
        if (Name.empty())
            Name = AnzahlTracks <= 1 ? Utf8ZuWin1252(OhneEndung(DateinameOhneOrdner(Zieldatei)))
                                     : "Track_" + std::to_string(k + 1);
        Datei.Schreiben("\r\n\r\n\r\nH  TN " + Einzeilig(Name) + "\r\n\r\n" + Spaltenkopf);
        for (std::size_t i = Track.Anfang; i < Track.Anfang + Track.Anzahl; ++i) {
            const KOORDINATEN& p = Trackpunkte[i];
            bool MitDatum = Vorhanden.DatumVorhanden == 1 && TextLaenge(p.Datum) > 7;
            bool MitZeit = Vorhanden.UhrzeitVorhanden == 1 && TextLaenge(p.Uhrzeit) == 8;
            Zeile = "T  ";
            Zeile += KoordinateText(p.Breitengrad, Variante, true);
            Zeile += ' ';
            Zeile += KoordinateText(p.Laengengrad, Variante, false);
            Zeile += ' ';
            DatumZeitAnhaengen(Zeile, p, MitDatum, MitZeit, Heute, Jetzt);
            Zeile += ' ';
            Zeile += HoeheText(Vorhanden.HoeheVorhanden == 1 ? p.Hoehe : HoeheUnbekannt);
            Zeile += "\r\n";
            Datei.Schreiben(Zeile);
        }
    }
    // Auch ohne Track ist die Datei mit Kopf und Wegpunkten vollständig.
    return Datei.Schliessen() ? Ergebnis::Erfolg : Ergebnis::NichtLesbar;
}

Ergebnis TRACKKONVERTIERUNG::Pcx5WegpunkteSchreiben(const WEGPUNKTLISTE& Wegpunkte,
                                                    std::int32_t AnzahlWegpunkte,
                                                    std::string Zieldatei, int Variante) const {
    DATEISCHREIBER Datei;
    if (!ZieldateiAnlegen(Datei, Zieldatei)) return Ergebnis::NichtLesbar;
    const std::string Heute = HeuteText(), Jetzt = JetztZeitText();
    DateikopfSchreiben(Datei, Heute, Jetzt);
    WegpunktblockSchreiben(*this, Datei, Wegpunkte, AnzahlWegpunkte, Variante, Heute, Jetzt);
    return Datei.Schliessen() ? Ergebnis::Erfolg : Ergebnis::NichtLesbar;
}
