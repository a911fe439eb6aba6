/*
 * Converts between text as it appears in XML track files and the in-memory form. Reading decodes
 * entities and UTF-8 into single Windows-1252 bytes and keeps each character outside that code
 * page as an "&#N;" reference; writing escapes that form again for Latin-1 or UTF-8 output.
 * XmlEntitaetenWandeln and TextMaskieren share one convention: an "&" of the text that is followed
 * by such a reference is stored as "&#38;". The file also turns ISO 8601 timestamps into
 * "TT.MM.JJJJ"/"HH:MM:SS" or packed DATUM/UHRZEIT values, normalized to UTC, and writes them back.
 * It also parses coordinates, channel values and milliseconds.
 */
#include "formats/xml/XmlText.h"

#include "core/DatumZeit.h"
#include "core/Trackkonvertierung.h"
#include "core/Zahlen.h"
#include "core/Zeichensatz.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

bool Ziffer(char c) {
    return c >= '0' && c <= '9';
}

// Dekodiert eine UTF-8-Folge ab Text[i]; Länge 0 bei ungültiger Folge.
std::size_t Utf8Zeichen(std::string_view Text, std::size_t i, char32_t& z) {
    unsigned char c = static_cast<unsigned char>(Text[i]);
    if (c < 0x80) {
        z = c;
        return 1;
    }
    // Lead bytes C2–DF start two-byte forms, E0–EF three-byte forms and F0–F4 four-byte forms. C0,
    // C1, F5 and above and stray continuation bytes give 0, so overlong two-byte forms never get
    // past this line.
    std::size_t Folge = c >= 0xC2 && c < 0xE0   ? 1
                        : c >= 0xE0 && c < 0xF0 ? 2
                        : c >= 0xF0 && c < 0xF5 ? 3
                                                : 0;
    // The continuation bytes sit at i+1 … i+Folge, so i+Folge must still be inside the text.
    if (Folge == 0 || i + Folge >= Text.size()) return 0;
    z = Folge == 1 ? c & 0x1F : Folge == 2 ? c & 0x0F : c & 0x07;
    for (std::size_t k = 1; k <= Folge; ++k) {
        unsigned char f = static_cast<unsigned char>(Text[i + k]);
        if ((f & 0xC0) != 0x80) return 0;
        z = (z << 6) | (f & 0x3F);
    }
    // Überlange Formen, Ersatzzeichen der UTF-16-Hälften und zu große Werte.
    if ((Folge == 2 && z < 0x800) || (Folge == 3 && (z < 0x10000 || z > 0x10FFFF)) ||
        (z >= 0xD800 && z <= 0xDFFF))
        return 0;
    return Folge + 1;
}

// Windows-1252-Byte eines Zeichens oder -1.
int Win1252Byte(char32_t z) {
    // ASCII and U+00A0–U+00FF have the same byte value in Windows-1252.
    if (z < 0x80 || (z >= 0xA0 && z <= 0xFF)) return int(z);
    // Only table entries at or above U+0100 can match, so a C1 code point such as U+0085 gives -1.
    for (int b = 0x80; b < 0xA0; ++b)
        if (Win1252Tabelle[b] == z && z >= 0x100) return b;
    return -1;
}

void ReferenzAnhaengen(std::string& Ziel, char32_t z) {
    Ziel += "&#";
    // For example, U+03A9 is appended as "&#937;".
    Ziel += std::to_string(std::uint32_t(z));
    Ziel += ';';
}

// The encoded length follows from the thresholds 0x80, 0x800 and 0x10000; for example, U+03A9
// gives the bytes 0xCE 0xA9.
void Utf8Anhaengen(std::string& s, char32_t z) {
    if (z < 0x80) {
        s += char(z);
    } else if (z < 0x800) {
        s += char(0xC0 | (z >> 6));
        s += char(0x80 | (z & 0x3F));
    } else if (z < 0x10000) {
        s += char(0xE0 | (z >> 12));
        s += char(0x80 | ((z >> 6) & 0x3F));
        s += char(0x80 | (z & 0x3F));
    } else {
        s += char(0xF0 | (z >> 18));
        s += char(0x80 | ((z >> 12) & 0x3F));
        s += char(0x80 | ((z >> 6) & 0x3F));
        s += char(0x80 | (z & 0x3F));
    }
}

// Länge des Rests "#N;" / "#xH;" einer wohlgeformten Zeichenreferenz ab
// Text[i] (also nach dem "&"; 0 wenn keiner) und ihr Zeichen.
std::size_t ReferenzRest(std::string_view Text, std::size_t i, char32_t& z) {
    // At least "#", one digit and ";" must fit.
    if (i + 2 >= Text.size() || Text[i] != '#') return 0;
    std::size_t j = i + 1;
    bool Hex = Text[j] == 'x' || Text[j] == 'X';
    if (Hex) ++j;
    std::uint32_t Wert = 0;
    std::size_t Anfang = j;
    // At most 8 digits are read, so Wert stays within uint32. A longer run leaves a digit at j,
    // and the ';' test fails.
    for (; j < Text.size() && j - Anfang < 8; ++j) {
        char c = Text[j];
        int d = Ziffer(c)                     ? c - '0'
                : Hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                : Hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                              : -1;
        if (d < 0) break;
        Wert = Wert * (Hex ? 16 : 10) + std::uint32_t(d);
    }
    if (j == Anfang || j >= Text.size() || Text[j] != ';') return 0;
    if (Wert == 0 || Wert > 0x10FFFF || (Wert >= 0xD800 && Wert <= 0xDFFF)) return 0;
    z = Wert;
    // For example, "#937;" returns 5, counted from '#' through ';'.
    return j + 1 - i;
}

// Länge einer wohlgeformten Zeichenreferenz "&#N;" / "&#xH;" ab Text[i]
// (0 wenn keine) und ihr Zeichen.
std::size_t ReferenzLaenge(std::string_view Text, std::size_t i, char32_t& z) {
    if (i >= Text.size() || Text[i] != '&') return 0;
    std::size_t n = ReferenzRest(Text, i + 1, z);
    return n > 0 ? n + 1 : 0;
}

// Im Speicher steht "&#N;" für ein Zeichen, das Windows-1252 nicht hat. Ein
// "&" des Texts, hinter dem so eine Referenz (oder "#38;") stünde, steht als
// "&#38;": sonst läse jeder Leser das Zeichen statt des Texts ("&amp;#937;"
// ist nicht "Ω"). Andere "&" bleiben, wie sie sind.
bool UndMaskieren(std::string_view Text, std::size_t NachUnd) {
    char32_t z;
    // For example, "#937;" (not in Windows-1252) or "#38;" after the "&" gives true. "#60;" or a
    // plain word gives false.
    return ReferenzRest(Text, NachUnd, z) > 0 && (z == '&' || Win1252Byte(z) < 0);
}

// Ein Zeichen für die Latin-1- bzw. UTF-8-Ausgabe.
void ZeichenMaskieren(std::string& Ziel, char32_t z, bool Attribut, bool Utf8) {
    switch (z) {
    case '&':
        Ziel += "&amp;";
        return;
    case '<':
        Ziel += "&lt;";
        return;
    case '>':
        Ziel += "&gt;";
        return;
    case '"':
        if (Attribut) {
            Ziel += "&quot;";
            return;
        }
        break;
    default:
        break;
    }
    // Control characters other than tab, CR and LF are dropped, because XML 1.0 cannot carry them.
    if (z < 0x20 && z != '\t' && z != '\r' && z != '\n') return;
    // ASCII und (ohne UTF-8) die Zeichen 0xA0 bis 0xFF stehen als ein Byte.
    const bool EinByte = z < 0x80 || (!Utf8 && z >= 0xA0 && z <= 0xFF);
    // In Latin-1 output, U+0080–U+009F and everything above U+00FF become numeric references, so
    // "Ω" is written as "&#937;".
    if (EinByte)
        Ziel += char(z);
    else if (Utf8)
        Utf8Anhaengen(Ziel, z);
    else
        ReferenzAnhaengen(Ziel, z);
}

void TextMaskieren(std::string& Ziel, std::string_view Text, bool Attribut, bool Utf8) {
    // The choice between UTF-8 and Windows-1252 is made once for the whole text, not per
    // character.
    bool AlsUtf8 = IstUtf8(Text);
    for (std::size_t i = 0; i < Text.size();) {
        char32_t z;
        std::size_t n = ReferenzLaenge(Text, i, z);
        // A stored "&#937;" is copied as it is, so readers see "Ω" and not the escaped text
        // "&amp;#937;".
        if (n > 0 && Win1252Byte(z) < 0) { // ein Zeichen außerhalb: die Referenz bleibt
            Ziel.append(Text.substr(i, n));
            i += n;
            continue;
        }
        // A stored "&#38;" is the text's own "&". Writing "&amp;" and then the following "#937;"
        // as plain text gives "&amp;#937;" back.
        if (n > 0 && z == '&') { // ein maskiertes "&" des Texts
            Ziel += "&amp;";
            i += n;
            continue;
        }
        if (AlsUtf8) {
            i += Utf8Zeichen(Text, i, z);
        } else {
            // Each byte is read as Windows-1252 and mapped to its character.
            z = Win1252Tabelle[static_cast<unsigned char>(Text[i])];
            ++i;
        }
        ZeichenMaskieren(Ziel, z, Attribut, Utf8);
    }
}

// Reads exactly Stellen digits and advances i past them. It returns -1 as soon as one is missing
// or not a digit.
int ZahlLesen(std::string_view t, std::size_t& i, std::size_t Stellen) {
    int w = 0;
    for (std::size_t k = 0; k < Stellen; ++k, ++i) {
        if (i >= t.size() || !Ziffer(t[i])) return -1;
        w = w * 10 + (t[i] - '0');
    }
    return w;
}

// Tag, Monat, Jahr, Stunde, Minute, Sekunde einer strengen Form; die Texte
// TT.MM.JJJJ und HH:MM:SS daraus sind die Ziffern, zweistellig bzw. das Jahr
// vierstellig.
struct ZEITZAHLEN {
    int T, M, J, h, m, s;
};

// Die strenge Form; false, wenn der Text nicht so aufgebaut ist.
bool ZeitGenauLesen(std::string_view t, ZEITZAHLEN& Z) {
    std::size_t i = 0;
    // Accepts JJJJ-MM-TT, then T or t, then HH:MM with optional :SS. An optional fraction and an
    // optional Z or ±HH[[:]MM] offset may follow, and nothing else.
    int J = ZahlLesen(t, i, 4);
    if (J < 0 || i >= t.size() || t[i++] != '-') return false;
    int M = ZahlLesen(t, i, 2);
    if (M < 0 || i >= t.size() || t[i++] != '-') return false;
    int T = ZahlLesen(t, i, 2);
    if (T < 0 || i >= t.size() || (t[i] != 'T' && t[i] != 't')) return false;
    ++i;
    int h = ZahlLesen(t, i, 2);
    if (h < 0 || i >= t.size() || t[i++] != ':') return false;
    int m = ZahlLesen(t, i, 2);
    if (m < 0) return false;
    int s = 0;
    if (i < t.size() && t[i] == ':') {
        ++i;
        s = ZahlLesen(t, i, 2);
        if (s < 0) return false;
    }
    // The fraction is skipped here; XmlMillisekunden reads it.
    if (i < t.size() && (t[i] == '.' || t[i] == ',')) {
        ++i;
        while (i < t.size() && Ziffer(t[i]))
            ++i;
    }
    int Versatz = 0; // Minuten östlich von UTC
    if (i < t.size() && (t[i] == 'Z' || t[i] == 'z')) {
        ++i;
    } else if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        int Vorzeichen = t[i++] == '-' ? -1 : 1;
        int vh = ZahlLesen(t, i, 2);
        if (vh < 0) return false;
        int vm = 0;
        // The offset may be "+01", "+0100" or "+01:00". Minutes are read only when characters
        // remain.
        if (i < t.size() && t[i] == ':') ++i;
        if (i < t.size()) {
            vm = ZahlLesen(t, i, 2);
            if (vm < 0) return false;
        }
        if (vh > 23 || vm > 59) return false;
        Versatz = Vorzeichen * (vh * 60 + vm);
    }
    if (i != t.size()) return false;
    if (!KalenderdatumGueltig(J, M, T) || h > 24 || m > 59 || s > 60) return false;
    if (h == 24 && (m != 0 || s != 0)) return false;
    // Schaltsekunde 60 bleibt stehen, 24:00:00 ist der nächste Tag.
    if (Versatz != 0 || h == 24) {
        // For example, "2024-03-01T00:30+01:00" gives 30 - 60 = -30 minutes on that day. The floor
        // division moves this to the previous day at 1410 minutes, that is 2024-02-29 23:30. The
        // seconds are not touched.
        std::int64_t Minuten = TagAusDatum(J, M, T) * 1440 + std::int64_t(h) * 60 + m - Versatz;
        // This is a floor division, so negative minute counts still give 0 ≤ Rest < 1440.
        std::int64_t Tag = Minuten >= 0 ? Minuten / 1440 : -((-Minuten + 1439) / 1440);
        int Rest = int(Minuten - Tag * 1440);
        DatumAusTag(Tag, J, M, T);
        if (J < 1 || J > 9999) return false;
        h = Rest / 60;
        m = Rest % 60;
    }
    Z = {T, M, J, h, m, s};
    return true;
}

// Der häufige Fall "JJJJ-MM-TTTHH:MM:SSZ": Ziffern prüfen, Zahlen bilden.
bool ZeitUtcLesen(std::string_view t, ZEITZAHLEN& Z) {
    // The fixed positions cover only uppercase T and Z with seconds. Everything else, including
    // 24:00:00 (rejected by h ≤ 23 below), goes to ZeitGenauLesen.
    if (t.size() != 20 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' ||
        t[16] != ':' || t[19] != 'Z')
        return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18})
        if (!Ziffer(t[std::size_t(i)])) return false;
    auto Zwei = [&](std::size_t i) { return (t[i] - '0') * 10 + (t[i + 1] - '0'); };
    // ZEITZAHLEN order is day, month, year, then time; the year is built from its two halves.
    Z = {Zwei(8), Zwei(5), Zwei(0) * 100 + Zwei(2), Zwei(11), Zwei(14), Zwei(17)};
    return KalenderdatumGueltig(Z.J, Z.M, Z.T) && Z.h <= 23 && Z.m <= 59 && Z.s <= 60;
}

bool ZeitZahlenLesen(std::string_view t, ZEITZAHLEN& Z) {
    return ZeitUtcLesen(t, Z) || ZeitGenauLesen(t, Z);
}

// Anders aufgebaut: die Teile so übernehmen, wie sie stehen (Jahr, Monat,
// Tag an den "-", die ersten 8 Zeichen nach "T" als Uhrzeit).
void ZeitTeileLesen(std::string_view t, std::string& Datum, std::string& Uhrzeit) {
    // Fallback for text that does not parse. For example, "2024-3-1T8:5:0" gives "1.3.2024" and
    // "8:5:0". Date parts after the third are dropped, and a '-' after T counts but adds no
    // character.
    std::string Teil[3], Uhr;
    int Nr = 0;
    bool NachT = false;
    for (char c : t) {
        if (c == 'T') {
            NachT = true;
        } else if (c == '-') {
            ++Nr;
        } else if (c == 'Z' || c == '<') {
        } else if (!NachT) {
            if (Nr < 3) Teil[Nr] += c;
        } else if (Uhr.size() < 8) {
            Uhr += c;
        }
    }
    Datum = Teil[2] + "." + Teil[1] + "." + Teil[0];
    Uhrzeit = Uhr;
}

} // namespace

bool ATTRIBUTLESER::Position(double& Breite, double& Laenge) const {
    // Both attributes must be present and non-empty after trimming. Otherwise Breite and Laenge
    // are left as they were.
    if (!HatLat || !HatLon) return false;
    std::string_view b = XmlBeschneiden(Lat), l = XmlBeschneiden(Lon);
    if (b.empty() || l.empty()) return false;
    // Der schnelle Weg von XmlZahl direkt, ohne erneutes Beschneiden.
    if (!DezimalzahlSchnellLesen(b, '.', Breite)) Breite = XmlZahl(b);
    if (!DezimalzahlSchnellLesen(l, '.', Laenge)) Laenge = XmlZahl(l);
    return true;
}

bool IstUtf8(std::string_view Text) {
    // Empty or pure ASCII text counts as UTF-8. A single invalid sequence makes the whole text
    // count as not UTF-8.
    for (std::size_t i = 0; i < Text.size();) {
        if (static_cast<unsigned char>(Text[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t z;
        std::size_t n = Utf8Zeichen(Text, i, z);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string XmlEntitaetenWandeln(std::string_view Text) {
    // Without "&" there is nothing to decode, and the text is copied once.
    if (Text.find('&') == std::string_view::npos) return std::string(Text);
    std::string s;
    s.reserve(Text.size());
    for (std::size_t i = 0; i < Text.size();) {
        if (Text[i] != '&') {
            s += Text[i++];
            continue;
        }
        std::string_view Rest = Text.substr(i);
        static constexpr struct {
            std::string_view Name;
            char Zeichen;
        } Vordefiniert[] = {
            {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
        bool Gefunden = false;
        char Zeichen = 0;
        for (const auto& v : Vordefiniert) {
            if (Rest.starts_with(v.Name)) {
                Zeichen = v.Zeichen;
                i += v.Name.size();
                Gefunden = true;
                break;
            }
        }
        char32_t z;
        // Numeric references are tried only when no named entity matched. They are decoded only if
        // their character has a Windows-1252 byte.
        std::size_t n = Gefunden ? 0 : ReferenzLaenge(Text, i, z);
        int b = n > 0 ? Win1252Byte(z) : -1;
        if (n > 0 && b >= 0) {
            Zeichen = char(b);
            i += n;
            Gefunden = true;
        }
        // For example, input "&amp;#937;" gives "&#38;#937;" and not "&#937;", which would later
        // be read as "Ω".
        if (!Gefunden)
            s += Text[i++]; // unbekannt oder ohne Windows-1252-Zeichen: bleibt stehen
        else if (Zeichen == '&' && UndMaskieren(Text, i))
            s += "&#38;";
        else
            s += Zeichen;
    }
    return s;
}

std::string XmlTextLesen(const TRACKKONVERTIERUNG& K, std::string_view Roh) {
    // Pure ASCII skips both UTF-8 passes.
    bool Mehrbyte = false;
    for (char c : Roh)
        if (static_cast<unsigned char>(c) >= 0x80) Mehrbyte = true;
    if (!Mehrbyte) return XmlEntitaetenWandeln(Roh);
    // Non-UTF-8 input with high bytes is passed through K.Utf8UmlauteWandeln before entity
    // decoding.
    if (!IstUtf8(Roh)) return XmlEntitaetenWandeln(K.Utf8UmlauteWandeln(Roh));
    std::string s;
    s.reserve(Roh.size());
    // IstUtf8 has passed, so each step advances by at least one byte. Characters without a
    // Windows-1252 byte become references, which XmlEntitaetenWandeln leaves in place.
    for (std::size_t i = 0; i < Roh.size();) {
        char32_t z;
        i += Utf8Zeichen(Roh, i, z);
        int b = Win1252Byte(z);
        if (b >= 0)
            s += char(b);
        else
            ReferenzAnhaengen(s, z);
    }
    return XmlEntitaetenWandeln(s);
}

double XmlZahl(std::string_view Text) {
    std::string_view t = XmlBeschneiden(Text);
    double w = 0;
    if (DezimalzahlSchnellLesen(t, '.', w)) return w;
    // Der häufige Fall ("47.1234567", "-12.5", "1e3") direkt; alles andere
    // (Komma, Pluszeichen, Fehler mit ihrer Meldung) über TextZuZahl.
    bool Einfach = !t.empty() && t.size() < 40 && t[0] != 'e' && t[0] != 'E';
    for (std::size_t i = 0; Einfach && i < t.size(); ++i) {
        char c = t[i];
        Einfach = Ziffer(c) || c == '.' || c == '-' || c == 'e' || c == 'E';
    }
    if (Einfach) {
        auto [Ende, Fehler] = std::from_chars(t.data(), t.data() + t.size(), w);
        if (Fehler == std::errc() && Ende == t.data() + t.size()) return w;
    }
    char Puffer[64];
    // Up to 64 characters are converted on the stack; longer text is copied to a string. In both
    // cases '.' becomes ','.
    if (t.size() <= sizeof Puffer) {
        for (std::size_t i = 0; i < t.size(); ++i)
            Puffer[i] = t[i] == '.' ? ',' : t[i];
        return TextZuZahl(std::string_view(Puffer, t.size()));
    }
    std::string s(t);
    for (char& c : s)
        if (c == '.') c = ',';
    return TextZuZahl(s);
}

void XmlZeitLesen(std::string_view Roh, std::string& Datum, std::string& Uhrzeit) {
    std::string_view t = XmlBeschneiden(Roh);
    if (t.empty()) { // leeres Element: keine Zeit
        Datum.clear();
        Uhrzeit.clear();
        return;
    }
    ZEITZAHLEN Z;
    // All parsed fields fit two digits (the year four), because the parsers move 24:00 to the next
    // day. So each character below is one digit. For example, 2024-03-05T07:08:09Z gives
    // "05.03.2024" and "07:08:09".
    if (!ZeitZahlenLesen(t, Z)) return ZeitTeileLesen(t, Datum, Uhrzeit);
    // Ohne snprintf: diese Umwandlung läuft einmal je Punkt.
    char d[10] = {char('0' + Z.T / 10),   char('0' + Z.T % 10),       '.',
                  char('0' + Z.M / 10),   char('0' + Z.M % 10),       '.',
                  char('0' + Z.J / 1000), char('0' + Z.J / 100 % 10), char('0' + Z.J / 10 % 10),
                  char('0' + Z.J % 10)};
    char u[8] = {char('0' + Z.h / 10), char('0' + Z.h % 10), ':',
                 char('0' + Z.m / 10), char('0' + Z.m % 10), ':',
                 char('0' + Z.s / 10), char('0' + Z.s % 10)};
    Datum.assign(d, 10);
    Uhrzeit.assign(u, 8);
}

void XmlZeitLesen(std::string_view Roh, DATUM& Datum, UHRZEIT& Uhrzeit) {
    std::string_view t = XmlBeschneiden(Roh);
    if (t.empty()) {
        Datum.clear();
        Uhrzeit.clear();
        return;
    }
    ZEITZAHLEN Z;
    // The strict parsers cap the year at four digits and the hour below 24, so AusZahlen gets only
    // in-range fields.
    if (ZeitZahlenLesen(t, Z)) {
        // Jahr 0..9999 und zweistellige Teile: gepackt, ohne Vorrat.
        Datum = DATUM::AusZahlen(Z.T, Z.M, Z.J);
        Uhrzeit = UHRZEIT::AusZahlen(Z.h, Z.m, Z.s);
        return;
    }
    std::string d, u;
    ZeitTeileLesen(t, d, u);
    Datum = d;
    Uhrzeit = u;
}

void XmlZeitAnhaengen(std::string& Ziel, std::string_view Datum, std::string_view Uhrzeit,
                      std::string_view Heute, std::string_view Jetzt) {
    char z[20];
    // XmlZeitSchnell handles the common case straight into a fixed 20-character buffer.
    if (XmlZeitSchnell(z, Datum, Uhrzeit, Heute, Jetzt)) {
        Ziel.append(z, 20);
        return;
    }
    // A date shorter than 8 characters falls back to Heute, and a time that is not exactly 8
    // characters falls back to Jetzt.
    std::string_view d = Datum.size() >= 8 ? Datum : Heute;
    std::string_view u = Uhrzeit.size() == 8 ? Uhrzeit : Jetzt;
    std::string_view p[3];
    // The date is split at its first two dots into day, month and year, with no zero padding. For
    // example, "5.3.2024" with "07:08:09" gives "2024-3-5T07:08:09Z". Without dots, the whole date
    // lands in the day part.
    std::size_t a = d.find('.');
    std::size_t b = a == std::string_view::npos ? a : d.find('.', a + 1);
    if (a == std::string_view::npos) {
        p[0] = d;
    } else if (b == std::string_view::npos) {
        p[0] = d.substr(0, a);
        p[1] = d.substr(a + 1);
    } else {
        p[0] = d.substr(0, a);
        p[1] = d.substr(a + 1, b - a - 1);
        p[2] = d.substr(b + 1);
    }
    Ziel.append(p[2]);
    Ziel += '-';
    Ziel.append(p[1]);
    Ziel += '-';
    Ziel.append(p[0]);
    Ziel += 'T';
    Ziel.append(u);
    Ziel += 'Z';
}

void XmlPunktzeitAnhaengen(std::string& Ziel, const DATUM& Datum, const UHRZEIT& Uhrzeit,
                           std::string_view Heute, std::string_view Jetzt) {
    char z[20];
    // The packed values are tried first; their texts go through the general string path only as a
    // fallback.
    if (XmlPunktzeitSchnell(z, Datum, Uhrzeit)) {
        Ziel.append(z, 20);
        return;
    }
    XmlZeitAnhaengen(Ziel, Datum.Text(), Uhrzeit.Text(), Heute, Jetzt);
}

void XmlTextLatin1Anhaengen(std::string& Ziel, std::string_view Text, bool Attribut) {
    TextMaskieren(Ziel, Text, Attribut, false);
}

void XmlTextUtf8Anhaengen(std::string& Ziel, std::string_view Text, bool Attribut) {
    TextMaskieren(Ziel, Text, Attribut, true);
}

std::uint16_t XmlMillisekunden(std::string_view Roh) {
    // A fraction is read only when seconds are present and a digit follows the '.' or ','.
    // Otherwise the result is KanalUnbekannt.
    const std::string_view t = XmlBeschneiden(Roh);
    // Nur ein Bruchteil ganzer Sekunden: JJJJ-MM-TTTHH:MM:SS.f...
    if (t.size() < 21 || t[16] != ':' || (t[19] != '.' && t[19] != ',') || !Ziffer(t[20]))
        return KanalUnbekannt;
    ZEITZAHLEN Z;
    // The strict parse only validates the timestamp; its fields are not used.
    if (!ZeitGenauLesen(t, Z)) return KanalUnbekannt;
    int ms = 0;
    // Fraction digits sit at fixed positions 20–22, and a non-digit there counts as 0. For
    // example, ".5Z" gives 500.
    std::size_t i = 20;
    for (int Stelle = 0; Stelle < 3; ++Stelle, ++i)
        ms = ms * 10 + (i < t.size() && Ziffer(t[i]) ? t[i] - '0' : 0);
    // Die vierte Stelle rundet; was auf 1000 käme, bleibt 999.
    if (i < t.size() && Ziffer(t[i]) && t[i] >= '5' && Ziffer(t[21]) && Ziffer(t[22])) ++ms;
    // The fourth digit rounds up only after three real digits. For example, ".1235" gives 124, and
    // ".9996" would give 1000, which is capped at 999.
    return std::uint16_t(std::min(ms, 999));
}

double XmlKanalZahl(std::string_view Text) {
    const std::string_view t = XmlBeschneiden(Text);
    double w = 0;
    // A non-finite result from the fast path is reported as GeschwindigkeitUnbekannt.
    if (DezimalzahlSchnellLesen(t, '.', w)) return std::isfinite(w) ? w : GeschwindigkeitUnbekannt;
    const char* Ende = t.data() + t.size();
    // A leading '+' is skipped for from_chars. The whole trimmed text must be consumed, so "12,5"
    // or "12 km/h" gives GeschwindigkeitUnbekannt.
    auto [p, Fehler] = std::from_chars(t.data() + (t.starts_with('+') ? 1 : 0), Ende, w);
    if (t.empty() || Fehler != std::errc() || p != Ende || !std::isfinite(w))
        return GeschwindigkeitUnbekannt;
    return w;
}

std::uint16_t XmlKanalGanzzahl(std::string_view Text) {
    const double w = std::round(XmlKanalZahl(Text));
    // std::round rounds halves away from zero, so 12.5 gives 13. Values below 0 or at
    // KanalUnbekannt and above map to KanalUnbekannt.
    return w >= 0 && w < double(KanalUnbekannt) ? std::uint16_t(w) : KanalUnbekannt;
}
