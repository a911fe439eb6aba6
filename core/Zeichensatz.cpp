/*
 * Converts text between Windows-1252 bytes and UTF-8 using one table of 256 code points built at
 * compile time. Bytes 0x80 to 0x9F take their code point from Bereich80, and every other byte is
 * its own code point. Win1252ZuUtf8 looks each byte up and encodes it. Utf8ZuWin1252 decodes each
 * sequence and maps the code point back through Win1252Byte, which searches the same Bereich80
 * entries.
 */
#include "core/Zeichensatz.h"

namespace {
// 0x80 bis 0x9F; alles andere ist gleich Latin-1.
constexpr char32_t Bereich80[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Runs as a constant expression, so the table costs nothing at run time; the struct wrapper exists
// because a function cannot return a plain array.
constexpr auto TabelleBauen() {
    struct T {
        char32_t z[256];
    } t{};
    for (int i = 0; i < 256; ++i)
        t.z[i] = (i >= 0x80 && i < 0xA0) ? Bereich80[i - 0x80] : char32_t(i);
    return t;
}
constexpr auto Tabelle = TabelleBauen();

// Writes one to three bytes; every code point from 0x800 up takes the three-byte form.
void Utf8Anhaengen(std::string& s, char32_t z) {
    if (z < 0x80) {
        s += char(z);
    } else if (z < 0x800) {
        s += char(0xC0 | (z >> 6));
        s += char(0x80 | (z & 0x3F));
    } else {
        s += char(0xE0 | (z >> 12));
        s += char(0x80 | ((z >> 6) & 0x3F));
        s += char(0x80 | (z & 0x3F));
    }
}

// A code point outside both direct ranges is found by a linear search over the 32 entries; if none
// matches, the result is '?'.
char Win1252Byte(char32_t z) {
    if (z < 0x80 || (z >= 0xA0 && z <= 0xFF)) return char(z);
    for (int i = 0; i < 32; ++i)
        if (Bereich80[i] == z) return char(0x80 + i);
    return '?';
}
} // namespace

// The exported array needs a brace list of 256 values, so the macros spell out Tabelle.z[0]
// through Tabelle.z[255] in order.
const char32_t Win1252Tabelle[256] = {
#define Z(i) Tabelle.z[(i)]
#define Z8(i)                                                                                      \
    Z((i)), Z((i) + 1), Z((i) + 2), Z((i) + 3), Z((i) + 4), Z((i) + 5), Z((i) + 6), Z((i) + 7)
#define Z64(i)                                                                                     \
    Z8((i)), Z8((i) + 8), Z8((i) + 16), Z8((i) + 24), Z8((i) + 32), Z8((i) + 40), Z8((i) + 48),    \
        Z8((i) + 56)
    Z64(0), Z64(64), Z64(128), Z64(192)
#undef Z64
#undef Z8
#undef Z
};

std::string Win1252ZuUtf8(std::string_view Text) {
    std::string s;
    // Only a lower bound, since each byte from 0x80 up grows to two or three bytes.
    s.reserve(Text.size());
    for (unsigned char c : Text) {
        if (c < 0x80)
            s += char(c);
        else
            Utf8Anhaengen(s, Tabelle.z[c]);
    }
    return s;
}

std::string Utf8ZuWin1252(std::string_view Text) {
    std::string s;
    s.reserve(Text.size());
    size_t i = 0;
    while (i < Text.size()) {
        unsigned char c = Text[i];
        if (c < 0x80) {
            s += char(c);
            ++i;
            continue;
        }
        // Number of continuation bytes expected after the lead byte; -1 marks a byte that cannot
        // start a sequence.
        int Folge = c >= 0xF0 && c < 0xF8 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : -1;
        char32_t z = Folge == 1 ? c & 0x1F : Folge == 2 ? c & 0x0F : c & 0x07;
        bool Gueltig = Folge > 0;
        for (int k = 1; Gueltig && k <= Folge; ++k) {
            if (i + k >= Text.size() || (static_cast<unsigned char>(Text[i + k]) & 0xC0) != 0x80)
                Gueltig = false;
            else
                z = (z << 6) | (static_cast<unsigned char>(Text[i + k]) & 0x3F);
        }
        // Only the lead byte is consumed, so the following byte is examined again as a possible
        // start of its own.
        if (!Gueltig) {
            s += '?';
            ++i;
            continue;
        }
        // Example: C3 A4 gives z = (0x03 << 6) | 0x24 = 0xE4, which Win1252Byte returns unchanged
        // as the byte 0xE4.
        s += Win1252Byte(z);
        i += Folge + 1;
    }
    return s;
}
