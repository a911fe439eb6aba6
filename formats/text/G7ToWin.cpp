// G7ToWin-Textdateien (*.g7t, *.txt): Wegpunkte und Tracks in einer Datei.
// Der Kopf nennt die Schreibweise der Koordinaten ("M DDD" Grad, "M DMM" Grad
// und Minuten, "M DMS" Grad, Minuten, Sekunden) und die Höheneinheit
// ("A Meters ..." oder "A Feet ..."); ohne "M "-Zeile zählen N-, T- und
// W-Zeilen nicht. Danach:
//   N  New Track Log Start - Name,Default Color,1   neuer Track
//   T  N49.1234567 E008.1234567 Tue Dec 24 17:14:45 2013 ;123.4;...   Punkt
//   W  Name            N49.1 E008.2 Tue Dec 24 17:14:45 2013 Text ^...  Wegpunkt
//   c5 123.4, ...   Höhe des Wegpunkts davor (auch "CC "); c6, cA... überlesen
// Felder trennt je ein Leerzeichen. Der Wegpunktname reicht bis zum ersten
// "N"/"S" mit Ziffer dahinter und Leerzeichen davor (so bleibt HAUS5 ganz).
// Fehlende oder ungültige Zeiten, Daten und Höhen bleiben unbekannt, Punkte
// mit unlesbaren Koordinaten fallen still heraus. Ein Track ohne Punkte (eine
// "N"-Zeile ohne "T"-Zeilen) zählt nicht und gibt seinen Namen nicht weiter.
// Wie bei Garmin heißt eine Höhe von 1e25 "unbekannt" (so steht auch die
// Tiefe in jeder Zeile).
// Geschrieben wird immer DDD und Meter; jede W- und T-Zeile braucht Datum und
// Zeit, fehlende werden heute und jetzt, eine unbekannte Höhe wird 1e25.
// Zeilenenden beim Lesen CR, LF oder CR LF, beim Schreiben CR LF.
#include "core/Dateien.h"
#include "core/DatumZeit.h"
#include "core/Fehler.h"
#include "core/Programm.h"
#include "core/Trackkonvertierung.h"
#include "core/Tracksammler.h"
#include "core/Zahlen.h"
#include "core/Zeichensatz.h"
#include "core/Zeilenleser.h"
#include "formats/text/Textfelder.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

enum class NOTATION { Keine, DDD, DMM, DMS };

// Fuß in Meter, wie G7ToWin-Dateien sie seit jeher umrechnen.
constexpr double MeterJeFuss = 0.3048000000012192;

// Höhe und Tiefe "unbekannt" (Garmin schreibt 1e25; als float gerundet steht
// auch 9.99999e24 in Dateien, darum eine Schwelle).
constexpr std::string_view UnbekanntText = "1e25";
constexpr double UnbekanntAb = 1e24;

bool Beginnt(std::string_view Text, std::string_view Anfang) {
    return Text.substr(0, Anfang.size()) == Anfang;
}

// Jedes Leerzeichen beendet ein Feld; zwei hintereinander ergeben ein leeres.
void FelderTeilen(std::string_view Text, std::vector<std::string_view>& Felder) {
    Felder.clear();
    std::size_t a = 0;
    for (;;) {
        std::size_t b = Text.find(' ', a);
        Felder.push_back(Text.substr(a, b == std::string_view::npos ? b : b - a));
        if (b == std::string_view::npos) return;
        a = b + 1;
    }
}

std::string_view Feld(const std::vector<std::string_view>& Felder, std::size_t i) {
    return i < Felder.size() ? Felder[i] : std::string_view();
}

std::string MitKomma(std::string_view Text) {
    std::string s(Text);
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

// Eine Koordinate aus ihren 1 bis 3 Feldern ab Erstes. Im ersten Feld fallen
// Plus und Minus (N/S bzw. E/W) weg; Minus macht den Wert negativ.
bool KoordinateLesen(const std::vector<std::string_view>& Felder, std::size_t Erstes,
                     NOTATION Notation, char Plus, char Minus, double& Wert) {
    bool Negativ = false;
    std::string Grad;
    for (char c : Feld(Felder, Erstes)) {
        if (c == Minus) Negativ = true;
        if (c != Plus && c != Minus) Grad += c;
    }
    double g = 0, m = 0, s = 0;
    switch (Notation) {
    case NOTATION::DDD:
        if (!TextIstZahl(MitKomma(Grad), g)) return false;
        break;
    case NOTATION::DMM: {
        std::string_view Minuten = Feld(Felder, Erstes + 1);
        if (Grad.empty() || Minuten.empty() || !TextIstZahl(Grad, g) ||
            !TextIstZahl(MitKomma(Minuten), m))
            return false;
        break;
    }
    case NOTATION::DMS: {
        std::string_view Minuten = Feld(Felder, Erstes + 1);
        if (Grad.empty() || Minuten.empty() || !TextIstZahl(Grad, g) || !TextIstZahl(Minuten, m) ||
            !TextIstZahl(MitKomma(Feld(Felder, Erstes + 2)), s))
            return false;
        break;
    }
    case NOTATION::Keine:
        return false;
    }
    Wert = g + m / 60 + s / 3600;
    if (Negativ) Wert = -Wert;
    return true;
}

std::size_t KoordinatenFelder(NOTATION n) {
    return n == NOTATION::DMS ? 3 : n == NOTATION::DMM ? 2 : 1;
}

// Zeit HH:MM:SS; eine leere oder ungültige bleibt leer.
std::string ZeitLesen(std::string_view Text) {
    if (Text.empty() || ZeitTextGueltig(Text)) return std::string(Text);
    try {
        return TagesbruchteilZuZeitText(ZeitZuTagesbruchteil(Text)); // 7:05:09 -> 07:05:09
    } catch (const EKonvertierungsfehler&) {
        return {};
    }
}

// Datum TT.MM.JJJJ aus Tag, Monatsname und Jahr; fehlt ein Teil oder ist es
// kein Kalendertag, leer.
std::string DatumLesen(std::string_view Tag, std::string_view Monat, std::string_view Jahr) {
    if (Tag.empty() || Monat.empty() || Jahr.empty()) return {};
    static constexpr std::string_view Monate[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                    "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    std::string m = Grossbuchstaben(Monat);
    for (int i = 0; i < 12; ++i)
        if (m == Monate[i]) m = {char('0' + (i + 1) / 10), char('0' + (i + 1) % 10)};
    std::string Text(Tag);
    Text += '.';
    Text += m;
    Text += '.';
    Text += Jahr;
    if (DatumTextGueltig(Text)) return Text;
    try {
        return TagZuDatumText(DatumZuTag(Text)); // einstelliger Tag: 4.12.2013 -> 04.12.2013
    } catch (const EKonvertierungsfehler&) {
        return {};
    }
}

// Leer, keine Zahl oder die Kennung 1e25: unbekannt.
double HoeheWandeln(const std::string& Text, bool Fuss) {
    double h;
    if (!TextIstZahl(Text, h) || std::fabs(h) >= UnbekanntAb) return HoeheUnbekannt;
    return Fuss ? h * MeterJeFuss : h;
}

// Liest die Zeilen einer G7ToWin-Datei: eine Methode je Satzart.
class G7TLESER {
public:
    // Längste Zeile ohne ihre Satzkennung.
    static constexpr std::size_t Grenze = 1000;

    G7TLESER(const TRACKKONVERTIERUNG& K, TRACKSAMMLER& Sammler, WEGPUNKTLISTE& Wegpunkte)
        : K(K), Sammler(Sammler), Wegpunkte(Wegpunkte) {}

    std::size_t Wege = 0;

    // Eine nicht leere Zeile; false, wenn sie zu lang ist (keine G7ToWin-Datei).
    bool ZeileLesen(std::string_view z) {
        if (Notation == NOTATION::Keine && Beginnt(z, "M ")) {
            NotationLesen(z.substr(2));
            return z.size() - 2 <= Grenze;
        }
        if (!EinheitGelesen && Beginnt(z, "A ")) {
            EinheitLesen(z.substr(2));
            return z.size() - 2 <= Grenze;
        }
        if (Notation != NOTATION::Keine && z.size() >= 3 && z[1] == ' ' && z[2] == ' ') {
            std::string_view Rest = z.substr(3);
            if (z[0] == 'N') {
                TrackkopfLesen(Rest);
                return Rest.size() <= Grenze;
            }
            if (z[0] == 'T' || z[0] == 'W') {
                if (Rest.size() > Grenze) return false;
                if (z[0] == 'T')
                    Trackpunkt(Rest);
                else
                    Wegpunkt(Rest);
                return true;
            }
        }
        std::string Anfang = Grossbuchstaben(z.substr(0, 3));
        if (Anfang == "CC " || Anfang == "C5 ") {
            Hoehenzeile(z.substr(3));
            return z.size() - 3 <= Grenze;
        }
        return z.size() <= Grenze;
    }

private:
    void NotationLesen(std::string_view r) {
        while (!r.empty() && r.back() == ' ')
            r.remove_suffix(1);
        Notation = r == "DDD"   ? NOTATION::DDD
                   : r == "DMM" ? NOTATION::DMM
                   : r == "DMS" ? NOTATION::DMS
                                : NOTATION::Keine;
    }

    void EinheitLesen(std::string_view r) {
        r = r.substr(0, r.find_first_of(" -"));
        Fuss = r == "Feet";
        EinheitGelesen = Fuss || r == "Meters";
    }

    // "New Track Log Start - Name,Default Color,1": der Name steht zwischen
    // dem ersten "-" und dem folgenden Komma.
    void TrackkopfLesen(std::string_view Rest) {
        std::string Name;
        std::size_t Strich = Rest.find('-');
        if (Strich != std::string_view::npos) {
            for (char c : Rest.substr(Strich + 1, Rest.find(',', Strich) - Strich - 1))
                if (c != ' ' || !Name.empty()) Name += c;
        }
        Sammler.TrackBeginnen(K.Utf8UmlauteWandeln(Name));
    }

    // Datum und Zeit ab dem Wochentagsfeld O, in einen Trackpunkt oder
    // einen Wegpunkt.
    template <class D, class U> void DatumZeit(std::size_t O, D& Datum, U& Uhrzeit) const {
        Uhrzeit = ZeitLesen(Feld(Felder, O + 3));
        Datum = DatumLesen(Feld(Felder, O + 2), Feld(Felder, O + 1), Feld(Felder, O + 4));
    }

    // Breite und Länge aus den Feldern; false, wenn eine nicht lesbar ist.
    bool Position(double& b, double& l) const {
        const std::size_t n = KoordinatenFelder(Notation);
        return KoordinateLesen(Felder, 0, Notation, 'N', 'S', b) &&
               KoordinateLesen(Felder, n, Notation, 'E', 'W', l);
    }

    void Trackpunkt(std::string_view Rest) {
        FelderTeilen(Rest, Felder);
        double b, l;
        if (!Position(b, l)) return;
        const std::size_t n = KoordinatenFelder(Notation);
        KOORDINATEN& p = Sammler.PunktAnhaengen();
        p.Breitengrad = b;
        p.Laengengrad = l;
        DatumZeit(2 * n, p.Datum, p.Uhrzeit);
        std::string h;
        for (char c : Feld(Felder, 2 * n + 5))
            if (c != ';') h += c == '.' ? ',' : c;
        p.Hoehe = HoeheWandeln(h, Fuss);
    }

    void Wegpunkt(std::string_view Rest) {
        std::size_t p = 1;
        while (p + 1 < Rest.size() && !((Rest[p] == 'N' || Rest[p] == 'S') && Rest[p - 1] == ' ' &&
                                        Rest[p + 1] >= '0' && Rest[p + 1] <= '9'))
            ++p;
        if (p + 1 >= Rest.size()) return;
        std::string_view Name = Rest.substr(0, p);
        while (!Name.empty() && Name.back() == ' ')
            Name.remove_suffix(1);
        std::string_view Daten = Rest.substr(p);
        FelderTeilen(Daten, Felder);
        double b, l;
        if (!Position(b, l)) return;
        const std::size_t n = KoordinatenFelder(Notation);
        // Der Text folgt dem Jahresfeld und reicht bis zum ersten "^".
        std::size_t Anfang = 0;
        for (std::size_t f = 0; f < 2 * n + 5 && Anfang <= Daten.size(); ++f)
            Anfang += Feld(Felder, f).size() + 1;
        std::size_t Ende = std::min(Daten.find('^'), Daten.size());
        std::string_view Text =
            Anfang < Ende ? Daten.substr(Anfang, Ende - Anfang) : std::string_view();
        while (!Text.empty() && Text.front() == ' ')
            Text.remove_prefix(1);
        while (!Text.empty() && Text.back() == ' ')
            Text.remove_suffix(1);

        while (Wege >= Wegpunkte.size())
            K.WegpunktAnhaengen(Wegpunkte);
        WEGPUNKTE& w = Wegpunkte[Wege++];
        w.Breitengrad = b;
        w.Laengengrad = l;
        w.Hoehe = HoeheUnbekannt; // bis eine Höhenzeile folgt
        w.Name = K.Utf8UmlauteWandeln(Name);
        w.Kommentar.clear();
        w.Beschreibung = K.Utf8UmlauteWandeln(Text);
        DatumZeit(2 * n, w.Datum, w.Uhrzeit);
    }

    // "c5 123.4, ...": die Höhe des Wegpunkts davor.
    void Hoehenzeile(std::string_view Rest) {
        std::string h;
        for (char c : Rest) {
            if (c == ',' || c == '|' || c == ';') break;
            if (c == ' ') continue;
            if (c == '.') c = ',';
            if ((c >= '0' && c <= '9') || c == ',' || (c == '-' && h.empty())) {
                h += c;
                continue;
            }
            h.clear();
            break;
        }
        if (Wege > 0) Wegpunkte[Wege - 1].Hoehe = HoeheWandeln(h, Fuss);
    }

    const TRACKKONVERTIERUNG& K;
    TRACKSAMMLER& Sammler;
    WEGPUNKTLISTE& Wegpunkte;
    NOTATION Notation = NOTATION::Keine;
    bool EinheitGelesen = false, Fuss = false;
    std::vector<std::string_view> Felder;
};

// ---- Schreiben ----

std::string Einzeilig(std::string Text) {
    for (char& c : Text)
        if (c == '\r' || c == '\n') c = ' ';
    return Text;
}

std::string Punktiert(std::string Text) {
    std::replace(Text.begin(), Text.end(), ',', '.');
    return Text;
}

// Ab Null steht der Wert mit dem südlichen bzw. westlichen Buchstaben.
std::string Koordinate(double Wert, char Plus, char Minus, std::string_view Muster) {
    std::string s(1, Wert > 0 ? Plus : Minus);
    s += Punktiert(ZahlFormatieren(Wert > 0 ? Wert : -Wert, Muster));
    return s;
}
std::string Breite(double Wert) {
    return Koordinate(Wert, 'N', 'S', "00.0000000");
}
std::string Laenge(double Wert) {
    return Koordinate(Wert, 'E', 'W', "000.0000000");
}

// "01" bis "12" als Zahl, sonst 0.
int MonatsZahl(std::string_view t) {
    if (t.size() != 2 || t[0] < '0' || t[0] > '1' || t[1] < '0' || t[1] > '9') return 0;
    int m = (t[0] - '0') * 10 + (t[1] - '0');
    return m <= 12 ? m : 0;
}

constexpr std::string_view Monatsnamen[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Der Wochentag einer Tageszahl; Tag 0 (30.12.1899) war ein Samstag.
std::string_view Wochentag(std::int64_t Tagzahl) {
    static constexpr std::string_view Wochentage[7] = {"Sun", "Mon", "Tue", "Wed",
                                                       "Thu", "Fri", "Sat"};
    return Wochentage[(Tagzahl % 7 + 13) % 7];
}

// "Tue Dec 24 17:14:45 2013" aus TT.MM.JJJJ und HH:MM:SS. Der Wochentag ist
// der des Datums, bei einem ungültigen der von heute.
void DatumZeitAnhaengen(std::string& s, std::string_view D, std::string_view Z,
                        const std::string& Heute) {
    D = D.substr(0, 10);
    Z = Z.substr(0, 8);
    double Tagzahl;
    try {
        Tagzahl = DatumZuTag(D);
    } catch (const EKonvertierungsfehler&) {
        Tagzahl = DatumZuTag(Heute);
    }
    std::string_view Teile[3];
    std::string_view Rest = D;
    for (int t = 0; t < 3; ++t) {
        std::size_t p = t < 2 ? Rest.find('.') : Rest.size();
        Teile[t] = Rest.substr(0, p);
        Rest = p < Rest.size() ? Rest.substr(p + 1) : std::string_view();
    }
    s += Wochentag(std::int64_t(Tagzahl));
    s += ' ';
    if (int m = MonatsZahl(Teile[1]); m > 0)
        s += Monatsnamen[m - 1];
    else
        s += Teile[1];
    s += ' ';
    s += Teile[0];
    s += ' ';
    s += Z;
    s += ' ';
    s += Teile[2];
}
std::string DatumZeitText(std::string_view D, std::string_view Z, const std::string& Heute) {
    std::string s;
    DatumZeitAnhaengen(s, D, Z, Heute);
    return s;
}

// Dasselbe für einen Trackpunkt, ohne Datum bzw. Zeit heute bzw. jetzt. Ein
// gepacktes Datum aus seinen Zahlen, genau wie aus seinem Text: der Monat 01
// bis 12 als Name, sonst seine zwei Ziffern; der Wochentag bei einem Datum,
// das kein Kalendertag ist (31.02.), der von heute.
void DatumZeitAnhaengen(std::string& s, const KOORDINATEN& p, bool MitDatum, bool MitZeit,
                        const std::string& Heute, const std::string& Jetzt) {
    // Eine Zeit zählt nur mit genau acht Zeichen.
    std::string Zeit; // ihr Text: gepackt ohne Heap
    if (MitZeit) p.Uhrzeit.TextAnhaengen(Zeit);
    const std::string_view Z = MitZeit ? std::string_view(Zeit) : std::string_view(Jetzt);
    if (!MitDatum) return DatumZeitAnhaengen(s, Heute, Z, Heute);
    if (!p.Datum.Gepackt()) return DatumZeitAnhaengen(s, p.Datum.Text(), Z, Heute);
    const int Tag = p.Datum.Tag(), Monat = p.Datum.Monat(), Jahr = p.Datum.Jahr();
    s += Wochentag(KalenderdatumGueltig(Jahr, Monat, Tag) ? TagAusDatum(Jahr, Monat, Tag)
                                                          : std::int64_t(DatumZuTag(Heute)));
    s += ' ';
    if (Monat >= 1 && Monat <= 12)
        s += Monatsnamen[Monat - 1];
    else
        ZweiZiffernAnhaengen(s, Monat);
    s += ' ';
    ZweiZiffernAnhaengen(s, Tag);
    s += ' ';
    s += Z.substr(0, 8);
    s += ' ';
    ZweiZiffernAnhaengen(s, Jahr / 100);
    ZweiZiffernAnhaengen(s, Jahr % 100);
}

// Höhe mit Dezimalen Nachkommastellen, 0 als "0", unbekannt als 1e25.
std::string HoeheText(double Hoehe, int Dezimalen) {
    if (!HoeheBekannt(Hoehe)) return std::string(UnbekanntText);
    return Hoehe != 0 ? Punktiert(ZahlZuTextFest(Hoehe, 15, Dezimalen)) : "0";
}

std::string Feldbreite(std::string Text, std::size_t Breite) {
    Text.resize(Breite, ' ');
    return Text;
}

} // namespace

Ergebnis TRACKKONVERTIERUNG::G7ToWinTrackLesen(TRACKPUNKTLISTE& Trackpunkte,
                                               std::int32_t& AnzahlTracks, WEGPUNKTLISTE& Wegpunkte,
                                               std::int32_t& AnzahlWegpunkte,
                                               const std::string& Dateiname, VORHANDEN& Vorhanden,
                                               std::int32_t& TrackpunktPlaetze,
                                               std::int32_t /*WegpunktPlaetze*/) const {
    TRACKSAMMLER Sammler(Trackpunkte, AnzahlTracks, TrackpunktPlaetze, Vorhanden);
    AnzahlWegpunkte = 0;
    if (Dateiname.empty()) return Ergebnis::KeineDaten;
    ZEILENOPTIONEN Optionen;
    Optionen.Grenze = G7TLESER::Grenze + 3;
    Optionen.UeberlangMelden = true;
    ZEILENLESER Datei(Dateiname, Optionen);
    if (!Datei.Offen()) return Ergebnis::NichtLesbar;

    G7TLESER Leser(*this, Sammler, Wegpunkte);
    std::string_view z;
    while (Datei.Naechste(z))
        if (!z.empty() && !Leser.ZeileLesen(z)) return Ergebnis::KeineDaten;
    if (Datei.ZuLang()) return Ergebnis::KeineDaten;

    if (Sammler.Punkte() == 0 && Leser.Wege == 0) return Ergebnis::KeineDaten;
    Sammler.Abschliessen();
    AnzahlWegpunkte = std::int32_t(Leser.Wege);
    return Ergebnis::Erfolg;
}

Ergebnis TRACKKONVERTIERUNG::G7ToWinTrackSchreiben(
    const TRACKPUNKTLISTE& Trackpunkte, std::int32_t AnzahlTracks, const WEGPUNKTLISTE& Wegpunkte,
    std::int32_t AnzahlWegpunkte, std::string& Zieldatei, VORHANDEN Vorhanden) const {
    DATEISCHREIBER Datei;
    if (!ZieldateiAnlegen(Datei, Zieldatei)) return Ergebnis::NichtLesbar;
    const std::string Heute = HeuteText(), Jetzt = JetztZeitText();
    Datei.Schreiben("Version 2:G7T\r\n#Generated from Pistrano - ");
    Datei.Schreiben(Programm::Homepage);
    Datei.Schreiben(", Date " + Heute + ", Time " + Jetzt + "\r\n");
    Datei.Schreiben("D WGS-84\r\n"
                    "M DDD\r\n"
                    "Z 0.000000\r\n"
                    "A Meters ->Altitude/Depth units for this file\r\n"
                    "! -r cblack -r tt -r sn\r\n"
                    "! -w coblack -w ctblue -w sovs -w stvs -w ane\r\n"
                    "! -t cblack -t wt -t sn\r\n"
                    "! -p ly -p fn -p cblack -p wt -p ablack -p sn\r\n"
                    "\r\n");

    const std::size_t W =
        std::min<std::size_t>(std::size_t(std::max(AnzahlWegpunkte, 0)), Wegpunkte.size());
    for (std::size_t i = 0; i < W; ++i) {
        const WEGPUNKTE& w = Wegpunkte[i];
        std::string Name = Einzeilig(Utf8UmlauteWandeln(w.Name));
        if (w.Name.empty()) {
            std::string Zahl = std::to_string(i + 1);
            Name = "WP" + std::string(Zahl.size() < 6 ? 6 - Zahl.size() : 0, '0') + Zahl;
        }
        Name = Feldbreite(Name, 15);
        std::string Kommentar =
            Einzeilig(Utf8UmlauteWandeln(w.Kommentar.empty() ? w.Beschreibung : w.Kommentar));
        std::string Kurz = Name;
        while (!Kurz.empty() && Kurz.back() == ' ')
            Kurz.pop_back();
        Datei.Schreiben("W  " + Name + " " + Breite(w.Breitengrad) + " " + Laenge(w.Laengengrad) +
                        " " +
                        DatumZeitText(w.Datum.empty() ? Heute : w.Datum,
                                      w.Uhrzeit.empty() ? Jetzt : w.Uhrzeit, Heute) +
                        " " + Feldbreite(Kommentar, 50) + " ^   18^Black       ^S+N^0\r\n");
        Datei.Schreiben("c5 " + HoeheText(w.Hoehe, 6) +
                        ", 1e25, FF 00 00 00 00 00 00 FF FF FF FF FF FF FF FF FF FF FF FF\r\n");
        Datei.Schreiben("c6 " + Kurz + ";;;;;108;\r\n");
    }

    const auto Abschnitte = TrackabschnitteErmitteln(Trackpunkte, AnzahlTracks);
    std::string Zeile;
    for (std::size_t k = 0; k < Abschnitte.size(); ++k) {
        const TRACKABSCHNITT& Track = Abschnitte[k];
        std::string Name = Trackpunkte.Trackname(k);
        if (Name.empty())
            Name = AnzahlTracks <= 1 ? Utf8ZuWin1252(OhneEndung(DateinameOhneOrdner(Zieldatei)))
                                     : "Track_" + std::to_string(k + 1);
        Datei.Schreiben("\r\nN  New Track Log Start - " + Einzeilig(Name) +
                        ",Default Color,1\r\n\r\n");
        for (std::size_t i = Track.Anfang; i < Track.Anfang + Track.Anzahl; ++i) {
            const KOORDINATEN& p = Trackpunkte[i];
            bool MitDatum = Vorhanden.DatumVorhanden == 1 && TextLaenge(p.Datum) > 7;
            bool MitZeit = Vorhanden.UhrzeitVorhanden == 1 && TextLaenge(p.Uhrzeit) == 8;
            Zeile = "T  ";
            Zeile += Breite(p.Breitengrad);
            Zeile += ' ';
            Zeile += Laenge(p.Laengengrad);
            Zeile += ' ';
            DatumZeitAnhaengen(Zeile, p, MitDatum, MitZeit, Heute, Jetzt);
            Zeile += " ;";
            Zeile += HoeheText(p.Hoehe, 7);
            Zeile += ";      1e25;  M;\r\n";
            Datei.Schreiben(Zeile);
        }
    }
    // Auch ohne Track ist die Datei mit Kopf und Wegpunkten vollständig.
    return Datei.Schliessen() ? Ergebnis::Erfolg : Ergebnis::NichtLesbar;
}
