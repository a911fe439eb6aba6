// Datum und Uhrzeit eines Trackpunkts in je vier Bytes.
//
// Ein Punkt hält seine Zeit als Zahl, nicht als Text: "TT.MM.JJJJ" und
// "HH:MM:SS" aus Ziffern werden gepackt (Tag, Monat, Jahr bzw. Stunde,
// Minute, Sekunde, jede Ziffernfolge so, wie sie stand – auch 31.02.), 0 heißt
// unbekannt. Was eine Datei anders schreibt ("5.1.2020", "8:00:00+"), geht
// nicht verloren: solche Texte liegen einmal in einem gemeinsamen Vorrat, der
// Punkt hält ihre Nummer. Gleiche Texte haben so immer denselben Wert, und
// Text() gibt jeden Text Byte für Byte zurück, wie er abgelegt wurde.
//
// Die Texte "TT.MM.JJJJ" und "HH:MM:SS" entstehen erst dort, wo sie gezeigt
// oder geschrieben werden: mit Text() oder TextAnhaengen(), sonst nirgends.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace zeitfelder {
// Legt einen Text, der sich nicht packen lässt, in den Vorrat (einmal je
// Text) und liefert seine Nummer; Nummer -> Text.
std::uint32_t VorratAblegen(std::string_view Text);
void VorratAnhaengen(std::uint32_t Nummer, std::string& Ziel);
// "a.b.c" bzw. "a:b:c" mit zweistelligen a, b und LetzteStellen-stelligem c
// (mehr Ziffern, wenn nötig) in den Vorrat.
std::uint32_t ZahlenAblegen(int a, char Trenner, int b, int c, int LetzteStellen);
inline constexpr std::uint32_t VorratMarke = 0x80000000u;

inline bool Ziffer(char c) {
    return c >= '0' && c <= '9';
}
inline std::uint32_t Zwei(const char* t) {
    return std::uint32_t(t[0] - '0') * 10 + std::uint32_t(t[1] - '0');
}
inline void ZweiSchreiben(char* z, std::uint32_t w) {
    z[0] = char('0' + w / 10);
    z[1] = char('0' + w % 10);
}
} // namespace zeitfelder

// TT.MM.JJJJ oder leer (unbekannt).
class DATUM {
public:
    DATUM() = default;
    DATUM(std::string_view Text) { operator=(Text); } // NOLINT: wie ein Text zuzuweisen
    DATUM(const std::string& Text) : DATUM(std::string_view(Text)) {}
    DATUM(const char* Text) : DATUM(std::string_view(Text)) {}
    // Aus Zahlen: wie der Text TT.MM.JJJJ mit diesen Ziffern (Tag und Monat
    // zweistellig, das Jahr vierstellig; außerhalb 0..99 bzw. 0..9999 steht
    // der Text mit allen Ziffern im Vorrat).
    static DATUM AusZahlen(int Tag, int Monat, int Jahr) {
        DATUM d;
        if (Tag < 0 || Tag > 99 || Monat < 0 || Monat > 99 || Jahr < 0 || Jahr > 9999) {
            d.Code = zeitfelder::VorratMarke | zeitfelder::ZahlenAblegen(Tag, '.', Monat, Jahr, 4);
            return d;
        }
        d.Code = 1 + (std::uint32_t(Jahr) * 100 + std::uint32_t(Monat)) * 100 + std::uint32_t(Tag);
        return d;
    }

    DATUM& operator=(std::string_view t) {
        using namespace zeitfelder;
        if (t.empty()) {
            Code = 0;
        } else if (t.size() == 10 && t[2] == '.' && t[5] == '.' && Ziffer(t[0]) && Ziffer(t[1]) &&
                   Ziffer(t[3]) && Ziffer(t[4]) && Ziffer(t[6]) && Ziffer(t[7]) && Ziffer(t[8]) &&
                   Ziffer(t[9])) {
            *this =
                AusZahlen(int(Zwei(&t[0])), int(Zwei(&t[3])), int(Zwei(&t[6]) * 100 + Zwei(&t[8])));
        } else {
            Code = VorratMarke | VorratAblegen(t);
        }
        return *this;
    }
    DATUM& operator=(const std::string& t) { return operator=(std::string_view(t)); }
    DATUM& operator=(const char* t) { return operator=(std::string_view(t)); }

    bool empty() const { return Code == 0; }
    void clear() { Code = 0; }
    // Gepackt: Tag, Monat und Jahr sind die Zahlen des Texts TT.MM.JJJJ.
    bool Gepackt() const { return Code != 0 && (Code & zeitfelder::VorratMarke) == 0; }
    int Tag() const { return int((Code - 1) % 100); }
    int Monat() const { return int((Code - 1) / 100 % 100); }
    int Jahr() const { return int((Code - 1) / 10000); }

    // Der Text, Byte für Byte wie abgelegt ("" für unbekannt).
    void TextAnhaengen(std::string& Ziel) const {
        using namespace zeitfelder;
        if (Code == 0) return;
        if (!Gepackt()) return VorratAnhaengen(Code & ~VorratMarke, Ziel);
        char z[10];
        ZweiSchreiben(z, std::uint32_t(Tag()));
        z[2] = '.';
        ZweiSchreiben(z + 3, std::uint32_t(Monat()));
        z[5] = '.';
        ZweiSchreiben(z + 6, std::uint32_t(Jahr()) / 100);
        ZweiSchreiben(z + 8, std::uint32_t(Jahr()) % 100);
        Ziel.append(z, 10);
    }
    std::string Text() const {
        std::string t;
        TextAnhaengen(t);
        return t;
    }
    bool operator==(const DATUM&) const = default;
    friend std::ostream& operator<<(std::ostream& Aus, const DATUM& d);

private:
    std::uint32_t Code = 0;
};

// HH:MM:SS oder leer (unbekannt).
class UHRZEIT {
public:
    UHRZEIT() = default;
    UHRZEIT(std::string_view Text) { operator=(Text); } // NOLINT: wie ein Text zuzuweisen
    UHRZEIT(const std::string& Text) : UHRZEIT(std::string_view(Text)) {}
    UHRZEIT(const char* Text) : UHRZEIT(std::string_view(Text)) {}
    // Aus Zahlen: wie der Text HH:MM:SS mit diesen Ziffern (je zweistellig;
    // außerhalb 0..99 steht der Text mit allen Ziffern im Vorrat).
    static UHRZEIT AusZahlen(int Stunde, int Minute, int Sekunde) {
        UHRZEIT u;
        if (Stunde < 0 || Stunde > 99 || Minute < 0 || Minute > 99 || Sekunde < 0 || Sekunde > 99) {
            u.Code = zeitfelder::VorratMarke |
                     zeitfelder::ZahlenAblegen(Stunde, ':', Minute, Sekunde, 2);
            return u;
        }
        u.Code = 1 + (std::uint32_t(Stunde) * 100 + std::uint32_t(Minute)) * 100 +
                 std::uint32_t(Sekunde);
        return u;
    }

    UHRZEIT& operator=(std::string_view t) {
        using namespace zeitfelder;
        if (t.empty()) {
            Code = 0;
        } else if (t.size() == 8 && t[2] == ':' && t[5] == ':' && Ziffer(t[0]) && Ziffer(t[1]) &&
                   Ziffer(t[3]) && Ziffer(t[4]) && Ziffer(t[6]) && Ziffer(t[7])) {
            *this = AusZahlen(int(Zwei(&t[0])), int(Zwei(&t[3])), int(Zwei(&t[6])));
        } else {
            Code = VorratMarke | VorratAblegen(t);
        }
        return *this;
    }
    UHRZEIT& operator=(const std::string& t) { return operator=(std::string_view(t)); }
    UHRZEIT& operator=(const char* t) { return operator=(std::string_view(t)); }

    bool empty() const { return Code == 0; }
    void clear() { Code = 0; }
    // Gepackt: Stunde, Minute und Sekunde sind die Zahlen des Texts HH:MM:SS.
    bool Gepackt() const { return Code != 0 && (Code & zeitfelder::VorratMarke) == 0; }
    int Stunde() const { return int((Code - 1) / 10000); }
    int Minute() const { return int((Code - 1) / 100 % 100); }
    int Sekunde() const { return int((Code - 1) % 100); }

    void TextAnhaengen(std::string& Ziel) const {
        using namespace zeitfelder;
        if (Code == 0) return;
        if (!Gepackt()) return VorratAnhaengen(Code & ~VorratMarke, Ziel);
        char z[8];
        ZweiSchreiben(z, std::uint32_t(Stunde()));
        z[2] = ':';
        ZweiSchreiben(z + 3, std::uint32_t(Minute()));
        z[5] = ':';
        ZweiSchreiben(z + 6, std::uint32_t(Sekunde()));
        Ziel.append(z, 8);
    }
    std::string Text() const {
        std::string t;
        TextAnhaengen(t);
        return t;
    }
    bool operator==(const UHRZEIT&) const = default;
    friend std::ostream& operator<<(std::ostream& Aus, const UHRZEIT& u);

private:
    std::uint32_t Code = 0;
};
