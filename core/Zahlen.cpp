#include "core/Zahlen.h"

#include "core/Fehler.h"
#include "core/Zeichensatz.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Dezimalzahl 0,z1z2...zn * 10^Exponent; Ziffern ohne Nullen am Ende,
// leer für den Wert 0.
struct DEZIMAL {
    bool Negativ = false;
    char Ziffern[24] = {};
    int Anzahl = 0;
    int Exponent = 0;
};

void NullenAbschneiden(DEZIMAL& d) {
    while (d.Anzahl > 0 && d.Ziffern[d.Anzahl - 1] == '0')
        --d.Anzahl;
    if (d.Anzahl == 0) d.Exponent = 0;
}

// Kürzeste Dezimaldarstellung, die den double genau wiedergibt.
DEZIMAL Zerlegen(double Wert) {
    DEZIMAL d;
    d.Negativ = std::signbit(Wert);
    if (Wert == 0) return d;
    char Puffer[40];
    auto [Ende, Fehler] = std::to_chars(Puffer, Puffer + sizeof Puffer, std::fabs(Wert),
                                        std::chars_format::scientific);
    (void)Fehler;
    // Form: d[.ddd]e±XX
    const char* p = Puffer;
    d.Ziffern[d.Anzahl++] = *p++;
    if (*p == '.') {
        ++p;
        while (*p != 'e')
            d.Ziffern[d.Anzahl++] = *p++;
    }
    ++p; // 'e'
    int Exp = 0;
    std::from_chars(*p == '+' ? p + 1 : p, Ende, Exp);
    d.Exponent = Exp + 1;
    NullenAbschneiden(d);
    return d;
}

// Rundet auf die ersten n Ziffern, halb vom Nullpunkt weg.
void Runden(DEZIMAL& d, int n) {
    if (d.Anzahl == 0 || n >= d.Anzahl) return;
    if (n < 0) {
        d.Anzahl = 0;
        d.Exponent = 0;
        return;
    }
    bool Auf = d.Ziffern[n] >= '5';
    d.Anzahl = n;
    if (Auf) {
        int i = n - 1;
        while (i >= 0 && d.Ziffern[i] == '9')
            d.Ziffern[i--] = '0';
        if (i >= 0) {
            ++d.Ziffern[i];
        } else { // Übertrag vor die erste Ziffer: 999 -> 1000
            d.Ziffern[0] = '1';
            d.Anzahl = 1;
            ++d.Exponent;
            if (n == 0) return;
        }
    }
    NullenAbschneiden(d);
}

char Ziffer(const DEZIMAL& d, int i) {
    return i >= 0 && i < d.Anzahl ? d.Ziffern[i] : '0';
}

std::string NichtEndlich(double Wert) {
    if (std::isnan(Wert)) return "NAN";
    return Wert < 0 ? "-INF" : "INF";
}

std::string ExponentForm(const DEZIMAL& d) {
    std::string s;
    if (d.Negativ) s += '-';
    s += d.Ziffern[0];
    if (d.Anzahl > 1) {
        s += ',';
        s.append(d.Ziffern + 1, d.Anzahl - 1);
    }
    s += 'E';
    s += std::to_string(d.Exponent - 1);
    return s;
}

// Vorkommastellen (mindestens MinVorkomma, führende Nullen aufgefüllt).
void VorkommaAnhaengen(std::string& s, const DEZIMAL& d, int MinVorkomma) {
    int Vorkomma = d.Anzahl > 0 && d.Exponent > 0 ? d.Exponent : 0;
    for (int i = Vorkomma; i < MinVorkomma; ++i)
        s += '0';
    for (int i = 0; i < Vorkomma; ++i)
        s += Ziffer(d, i);
}

void NachkommaAnhaengen(std::string& s, const DEZIMAL& d, int Anzahl) {
    for (int i = 0; i < Anzahl; ++i)
        s += Ziffer(d, d.Exponent + i);
}

[[noreturn]] void Ungueltig(std::string_view Text, const char* Art) {
    throw EKonvertierungsfehler("'" + Win1252ZuUtf8(Text) + "' " + Art);
}

std::string_view Beschneiden(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
        t.remove_suffix(1);
    return t;
}

bool IstZiffer(char c) {
    return c >= '0' && c <= '9';
}

// Zweistellige Ziffernfolgen "00" bis "99": halb so viele Divisionen.
struct ZIFFERNPAARE {
    char Wert[200];
    constexpr ZIFFERNPAARE() : Wert() {
        for (std::size_t i = 0; i < 100; ++i) {
            Wert[2 * i] = char('0' + i / 10);
            Wert[2 * i + 1] = char('0' + i % 10);
        }
    }
};
constexpr ZIFFERNPAARE Paare{};

// Schreibt genau Anzahl Ziffern von x < 10^Anzahl (mit führenden Nullen) so,
// dass die letzte vor Ende steht; je Paar eine Division durch 100, unter
// 10^8 in 32 Bit.
inline void ZiffernSchreiben(char* Ende, std::uint64_t x, int Anzahl) {
    for (; Anzahl > 8; Anzahl -= 2) {
        Ende -= 2;
        std::memcpy(Ende, &Paare.Wert[2 * (x % 100)], 2);
        x /= 100;
    }
    std::uint32_t y = std::uint32_t(x);
    for (; Anzahl >= 2; Anzahl -= 2) {
        Ende -= 2;
        std::memcpy(Ende, &Paare.Wert[2 * std::size_t(y % 100)], 2);
        y /= 100;
    }
    if (Anzahl == 1) *--Ende = char('0' + y);
}

int Ziffernzahl(std::uint64_t x) {
    int n = 1;
    for (; x >= 100; x /= 100)
        n += 2;
    return n + (x >= 10);
}

} // namespace

// Schneller Weg der Festkommaform, ohne die kürzeste Dezimaldarstellung:
// y = |Wert| * 10^Dezimalen wird zur nächsten ganzen Zahl gerundet. Das
// gleicht dem Runden der kürzesten Ziffern, solange y klar (mit Abstand über
// allen Rundungsfehlern) neben einer Halbzahl liegt: dann liegen Wert, seine
// kürzeste Darstellung und y auf derselben Seite jeder Rundungsgrenze. Gibt
// die Länge zurück, 0 für den allgemeinen Weg.
int ZahlZuTextFestSchnell(char* Ziel, double Wert, int Stellen, int Dezimalen, char Trenner) {
    static constexpr double Zehner[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (Dezimalen < 0 || Stellen > 15 || Dezimalen >= Stellen) return 0;
    double Betrag = std::fabs(Wert);
    // Unter der Grenze hat auch die kürzeste Darstellung höchstens Stellen -
    // Dezimalen Vorkommastellen; ohne Dezimalen darf zudem kein Übertrag die
    // Stellenzahl sprengen (dann gälte die allgemeine Form).
    double Grenze =
        Dezimalen == 0 ? 0.9 * Zehner[Stellen] : Zehner[Stellen - Dezimalen] * (1 - 0x1p-50);
    // Darüber (mit Dezimalen) begrenzen die Stellen: gerundet wird auf
    // Stellen - v Nachkommastellen (v Vorkommastellen), der Rest sind Nullen.
    // Nur mit Abstand zu jeder Zehnerpotenz, damit v dem Exponenten der
    // kürzesten Darstellung gleicht.
    int Genau = Dezimalen;
    if (!(Betrag < Grenze)) {
        if (Dezimalen == 0 || !(Betrag < 0.9 * Zehner[Stellen - 1])) return 0; // auch NaN
        const int v = Ziffernzahl(std::uint64_t(Betrag));
        const double Potenz = Zehner[v - 1];
        if (Betrag < Potenz * (1 + 0x1p-40) || Betrag > Zehner[v] * (1 - 0x1p-40)) return 0;
        Genau = std::min(Dezimalen, Stellen - v);
    }
    double y = Betrag * Zehner[Genau];
    std::uint64_t k = std::uint64_t(y); // y < 10^15: genau abgeschnitten
    double Rest = y - double(k);
    if (std::fabs(Rest - 0.5) <= y * 0x1p-50) return 0;
    if (Rest > 0.5) ++k;
    static constexpr std::uint64_t Teiler[] = {
        1,           10,           100,           1000,           10000,
        100000,      1000000,      10000000,      100000000,      1000000000,
        10000000000, 100000000000, 1000000000000, 10000000000000, 100000000000000};
    // Vorkommateil ohne Division: die Multiplikation ist monoton und
    // Vor * 10^Dezimalen exakt, also k >= Vor * 10^Dezimalen; nur der
    // Übertrag des Rundens kann einen Rest von 10^Dezimalen ergeben.
    std::uint64_t Vor = std::uint64_t(Betrag);
    std::uint64_t Nach = k - Vor * Teiler[Genau];
    if (Nach >= Teiler[Genau]) {
        ++Vor;
        Nach -= Teiler[Genau];
    }
    int n = 0;
    if (k > 0 && std::signbit(Wert)) Ziel[n++] = '-';
    int v = Ziffernzahl(Vor);
    n += v;
    ZiffernSchreiben(Ziel + n, Vor, v);
    if (Dezimalen > 0) {
        Ziel[n++] = Trenner;
        n += Genau;
        ZiffernSchreiben(Ziel + n, Nach, Genau);
        for (int i = Genau; i < Dezimalen; ++i)
            Ziel[n++] = '0';
    }
    return n;
}

std::string ZahlZuText(double Wert) {
    if (!std::isfinite(Wert)) return NichtEndlich(Wert);
    DEZIMAL d = Zerlegen(Wert);
    Runden(d, 15);
    if (d.Anzahl == 0) return "0";
    if (d.Exponent > 15 || d.Exponent < -3) return ExponentForm(d);
    std::string s;
    if (d.Negativ) s += '-';
    VorkommaAnhaengen(s, d, 1);
    int Nachkomma = d.Anzahl - d.Exponent;
    if (Nachkomma > 0) {
        s += ',';
        NachkommaAnhaengen(s, d, Nachkomma);
    }
    return s;
}

bool ZahlBrauchtExponent(double Wert) {
    double Betrag = std::fabs(Wert);
    if (Betrag == 0 || !std::isfinite(Wert)) return false;
    // Weit genug von den Grenzen entfernt entscheidet der Betrag allein;
    // nur nahe 0,0001 und 10^15 kann die Rundung auf 15 Ziffern kippen.
    if (Betrag >= 0.00011 && Betrag < 9.9e14) return false;
    if (Betrag < 0.00009 || Betrag >= 1.1e15) return true;
    DEZIMAL d = Zerlegen(Wert);
    Runden(d, 15);
    return d.Anzahl > 0 && (d.Exponent > 15 || d.Exponent < -3);
}

std::string ZahlZuTextFestUeberZiffern(double Wert, int Stellen, int Dezimalen) {
    if (!std::isfinite(Wert)) return NichtEndlich(Wert);
    DEZIMAL d = Zerlegen(Wert);
    int n = d.Exponent + Dezimalen;
    Runden(d, n < Stellen ? n : Stellen);
    if (d.Anzahl > 0 && d.Exponent > Stellen) return ZahlZuText(Wert);
    std::string s;
    if (d.Negativ && d.Anzahl > 0) s += '-';
    VorkommaAnhaengen(s, d, 1);
    if (Dezimalen > 0) {
        s += ',';
        NachkommaAnhaengen(s, d, Dezimalen);
    }
    return s;
}

std::string ZahlZuTextFest(double Wert, int Stellen, int Dezimalen) {
    char Puffer[40];
    int n = ZahlZuTextFestSchnell(Puffer, Wert, Stellen, Dezimalen, ',');
    if (n > 0) return std::string(Puffer, std::size_t(n));
    return ZahlZuTextFestUeberZiffern(Wert, Stellen, Dezimalen);
}

void ZahlZuTextFestLangsamAnhaengen(std::string& Ziel, double Wert, int Stellen, int Dezimalen,
                                    char Trenner) {
    std::size_t Anfang = Ziel.size();
    Ziel.append(ZahlZuTextFestUeberZiffern(Wert, Stellen, Dezimalen));
    if (Trenner == ',') return;
    std::size_t Komma = Ziel.find(',', Anfang);
    if (Komma != std::string::npos) Ziel[Komma] = Trenner;
}

std::string ZahlFormatieren(double Wert, std::string_view Muster) {
    if (!std::isfinite(Wert)) return NichtEndlich(Wert);
    // Muster zerlegen: Vorsatz, Vorkommastellen, ".", Nachkommastellen, Nachsatz.
    size_t Anfang = Muster.find_first_of("0#");
    if (Anfang == std::string_view::npos) return std::string(Muster);
    size_t Ende = Anfang;
    int MinVorkomma = 0, MinNachkomma = 0, MaxNachkomma = 0;
    bool Komma = false;
    for (; Ende < Muster.size(); ++Ende) {
        char c = Muster[Ende];
        if (c == '.' && !Komma) {
            Komma = true;
        } else if (c == '0' || c == '#') {
            if (!Komma) {
                MinVorkomma += c == '0';
            } else {
                ++MaxNachkomma;
                if (c == '0') MinNachkomma = MaxNachkomma;
            }
        } else {
            break;
        }
    }
    DEZIMAL d = Zerlegen(Wert);
    Runden(d, d.Exponent + MaxNachkomma);
    std::string s(Muster.substr(0, Anfang));
    if (d.Negativ && d.Anzahl > 0) s += '-';
    VorkommaAnhaengen(s, d, MinVorkomma);
    int Nachkomma = d.Anzahl - d.Exponent;
    if (Nachkomma < MinNachkomma) Nachkomma = MinNachkomma;
    if (Nachkomma > MaxNachkomma) Nachkomma = MaxNachkomma;
    if (Nachkomma > 0) {
        s += ',';
        NachkommaAnhaengen(s, d, Nachkomma);
    }
    s.append(Muster.substr(Ende));
    return s;
}

namespace {
// Liest Ziffern ab p in m, bis Ende oder zur ersten Nichtziffer; gibt die
// Stelle danach zurück. Mehr als 19 Ziffern laufen über: das verwirft der
// Aufrufer an der Zahl der Ziffern.
const char* ZiffernLesen(const char* p, const char* Ende, std::uint64_t& m) {
    for (; p < Ende; ++p) {
        unsigned d = unsigned(static_cast<unsigned char>(*p)) - '0';
        if (d > 9) break;
        m = m * 10 + d;
    }
    return p;
}
} // namespace

bool DezimalzahlSchnellLesen(std::string_view Text, char Trenner, double& Wert) {
    // Höchstens 15 Ziffern: die Ganzzahl ist exakt (< 2^53), ebenso 10^Nachkomma;
    // ihr Quotient ist nach IEEE korrekt gerundet.
    static constexpr double Zehner[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* p = Text.data();
    const char* Ende = p + Text.size();
    bool Negativ = false;
    if (p < Ende && (*p == '-' || *p == '+')) Negativ = *p++ == '-';
    std::uint64_t m = 0;
    const char* Anfang = p;
    p = ZiffernLesen(p, Ende, m);
    std::size_t Vorkomma = std::size_t(p - Anfang), Nachkomma = 0;
    if (Vorkomma == 0) return false;
    if (p < Ende && *p == Trenner) {
        const char* Bruch = ++p;
        p = ZiffernLesen(p, Ende, m);
        Nachkomma = std::size_t(p - Bruch);
        if (Nachkomma == 0) return false;
    }
    if (p != Ende || Vorkomma + Nachkomma > 15) return false;
    double w = double(m) / Zehner[Nachkomma];
    Wert = Negativ ? -w : w;
    return true;
}

bool TextIstZahl(std::string_view Text, double& Wert) {
    std::string_view t = Beschneiden(Text);
    if (DezimalzahlSchnellLesen(t, ',', Wert)) return true;
    // Aufbau prüfen: [Vorzeichen] Ziffern [, Ziffern] [E [Vorzeichen] Ziffern]
    size_t i = 0;
    bool Negativ = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) Negativ = t[i++] == '-';
    const size_t Anfang = i;
    size_t Komma = std::string_view::npos;
    int Ziffern = 0;
    for (; i < t.size(); ++i) {
        if (IstZiffer(t[i])) {
            ++Ziffern;
        } else if (t[i] == ',' && Komma == std::string_view::npos) {
            Komma = i - Anfang;
        } else {
            break;
        }
    }
    if (Ziffern == 0) return false;
    bool ExponentNegativ = false;
    if (i < t.size()) {
        if (t[i] != 'E' && t[i] != 'e') return false;
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ExponentNegativ = t[i++] == '-';
        size_t ExponentAnfang = i;
        while (i < t.size() && IstZiffer(t[i]))
            ++i;
        if (i == ExponentAnfang || i != t.size()) return false;
    }
    // from_chars kennt nur den Punkt; kurze Texte ohne Heap umschreiben.
    std::string_view Rest = t.substr(Anfang);
    char Puffer[64];
    std::string Lang;
    char* p = Puffer;
    if (Rest.size() > sizeof Puffer) {
        Lang.assign(Rest);
        p = Lang.data();
    } else {
        std::memcpy(Puffer, Rest.data(), Rest.size());
    }
    if (Komma != std::string_view::npos) p[Komma] = '.';
    double w = 0;
    auto [Ende, Fehler] = std::from_chars(p, p + Rest.size(), w, std::chars_format::general);
    if (Ende != p + Rest.size()) return false;
    if (Fehler == std::errc::result_out_of_range) {
        if (!ExponentNegativ) return false; // Überlauf
        w = 0;                              // Unterlauf
    } else if (Fehler != std::errc()) {
        return false;
    }
    Wert = Negativ ? -w : w;
    return true;
}

double TextZuZahl(std::string_view Text) {
    double w;
    if (!TextIstZahl(Text, w)) Ungueltig(Text, "ist kein gültiger Gleitkommawert");
    return w;
}

bool TextIstGanzzahl(std::string_view Text, std::int32_t& Wert) {
    std::string_view t = Beschneiden(Text);
    bool Negativ = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        Negativ = t.front() == '-';
        t.remove_prefix(1);
    }
    if (t.empty()) return false;
    std::int64_t w = 0;
    for (char c : t) {
        if (!IstZiffer(c)) return false;
        w = w * 10 + (c - '0');
        if (w > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1) return false;
    }
    if (Negativ) w = -w;
    if (w > std::numeric_limits<std::int32_t>::max()) return false;
    Wert = static_cast<std::int32_t>(w);
    return true;
}

std::int32_t TextZuGanzzahl(std::string_view Text) {
    std::int32_t w;
    if (!TextIstGanzzahl(Text, w)) Ungueltig(Text, "ist kein gültiger Integerwert");
    return w;
}
