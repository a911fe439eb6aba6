// Gemeinsames der XML-Formate (GPX, KML/KMZ, Garmin CRS/TCX): der Byte-
// Scanner mit Tagpuffer, die Sammlung von Elementtexten (auch als CDATA),
// Zeichensatz und Entitäten beim Lesen, Maskierung beim Schreiben und die
// Zeitregel für XML-Zeitstempel.
//
// Der Tagpuffer hält die Zeichen seit dem letzten "<" (ohne CR und LF; ein
// LF leert ihn) und wird mit festen Tagtexten verglichen. Kommentare und
// CDATA-Abschnitte gelangen nie in den Puffer, so dass ein "<trkpt " in einem
// Kommentar keinen Punkt anlegt. Gesammelte Elementtexte ebenfalls nicht; ein
// Kommentar in einem Elementtext fällt heraus, der Text geht danach weiter.
//
// Überlauf: ein Tag über 1000 Zeichen oder ein Text zwischen zwei Tags über
// 1000 Zeichen ohne Zeilenwechsel, der nicht gesammelt wird. Die Zeilenlänge
// zählt dabei nicht: jedes Tag beginnt einen neuen Lauf, eine Datei auf
// einer einzigen Zeile liest sich wie mit Zeilenwechseln. Die Leser nehmen
// einen Überlauf nur vor der Wurzel ihres Formats als Zeichen einer fremden
// Datei (so lehnt die Erkennung große Dateien ohne Tags rasch ab); danach
// übergehen sie ihn. Gesammelte Texte enden bei Textgrenze Bytes, damit ein
// riesiger Text (etwa ein entpackter Archiveintrag) den Speicher nicht füllt.
#pragma once

#include "core/Datensaetze.h"
#include "core/Zahlen.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class TRACKKONVERTIERUNG;

// Zeichen, die der Scanner in einem Tag ohne besondere Behandlung nur in
// den Tagpuffer übernimmt (alle außer < > Blank CR LF - [), als Tabelle,
// weil es je Byte gefragt wird.
struct XMLZEICHENTABELLE {
    bool Wert[256];
    constexpr XMLZEICHENTABELLE() : Wert() {
        for (int c = 0; c < 256; ++c)
            Wert[c] =
                c != '<' && c != '>' && c != ' ' && c != '\r' && c != '\n' && c != '-' && c != '[';
    }
};
inline constexpr XMLZEICHENTABELLE XmlGewoehnlich{};

// Der Tagpuffer: höchstens gut 1000 Zeichen (darüber leert ihn der Scanner),
// also ein festes Feld statt std::string. Die Grenzen des Felds hält er
// trotzdem selbst ein: was nicht mehr passt, fällt weg.
class TAGPUFFER {
public:
    void clear() { Laenge = 0; }
    std::size_t size() const { return Laenge; }
    void append(const char* p, std::size_t n) {
        n = std::min(n, sizeof Daten - Laenge);
        std::memcpy(Daten + Laenge, p, n);
        Laenge += n;
    }
    void assign(const char* p, std::size_t n) {
        Laenge = 0;
        append(p, n);
    }
    TAGPUFFER& operator+=(char c) {
        if (Laenge < sizeof Daten) Daten[Laenge++] = c;
        return *this;
    }
    operator std::string_view() const { return {Daten, Laenge}; }
    bool operator==(std::string_view t) const { return std::string_view(*this) == t; }

private:
    char Daten[1024];
    std::size_t Laenge = 0;
};

class XMLSCANNER {
public:
    // Ergebnis eines Bytes (Bits).
    static constexpr int Nichts = 0;
    static constexpr int Pruefen = 1;    // Byte kam in den Tagpuffer: Tagtests machen
    static constexpr int TextFertig = 2; // die Sammlung ist zu Ende, Text() gilt
    static constexpr int Ueberlauf = 4;  // der Puffer hatte über 1000 Zeichen und ist leer

    // Längster gesammelter Text; was darüber hinausgeht, fällt weg.
    static constexpr std::size_t Textgrenze = std::size_t(16) << 20;

    XMLSCANNER() { Gesammelt.reserve(256); }

    // Startet die Sammlung des Elementtexts bis zum nächsten "<" (CDATA-
    // Abschnitte zählen zum Text, Kommentare werden übersprungen).
    void SammlungStarten() {
        Sammeln = true;
        NachKleiner = false;
        Gesammelt.clear();
    }
    bool Sammelt() const { return Sammeln; }
    // Der gesammelte Text, roh: Entitäten stehen noch darin, ein "&" aus
    // CDATA ist als "&amp;" eingetragen.
    const std::string& Text() const { return Gesammelt; }
    std::string_view Tag() const { return Puffer; }
    bool TagIst(std::string_view t) const { return Puffer == t; }
    void TagLeeren() { Puffer.clear(); }
    // Das Start-Tag hat ein anderer zu Ende gelesen (Attribute eines Punkts).
    void TagBeenden() {
        Puffer.clear();
        ImTag = false;
        Lauf = 0;
    }

    // Ruht der Scanner zwischen zwei Tags (kein Tag offen, keine Sammlung,
    // kein Kommentar oder CDATA)? Dann darf ein Leser ein ganzes Element, das
    // dort beginnt, selbst lesen und danach ElementGelesen() melden.
    bool Ruht() const { return Modus == NORMAL && !ImTag && !Sammeln; }
    // Zustand wie nach dem End-Tag eines selbst gelesenen Elements.
    void ElementGelesen() {
        Puffer.clear();
        Lauf = 0;
    }
    // Zählt einen Lauf zwischen Tags (p, l) wie Zwischenraum(): Zeichen seit
    // dem letzten Tag oder LF, ohne CR. false, wenn die Grenze von 1000
    // erreicht werden könnte (das regelt dann der Scanner).
    static bool LaufZaehlen(const char* p, std::size_t l, std::size_t& Lauf) {
        if (Lauf + l > 1000) return false;
        const void* lf = ::memrchr(p, '\n', l);
        std::size_t Ab = lf ? std::size_t(static_cast<const char*>(lf) - p) + 1 : 0;
        if (lf) Lauf = 0;
        for (std::size_t i = Ab; i < l; ++i)
            Lauf += p[i] != '\r';
        return true;
    }

    // Wie viele Bytes ab p zwischen den Tags liegen und nichts bewirken (bis
    // vor das nächste "<"); sie sind damit verarbeitet. 0, wenn p nicht
    // zwischen Tags liegt oder der Lauf zu lang würde (das regelt Byte()).
    std::size_t Zwischenraum(const char* p, std::size_t n) {
        if (ImTag || Sammeln || Modus != NORMAL) return 0;
        const void* k = std::memchr(p, '<', n);
        std::size_t Laenge = k ? std::size_t(static_cast<const char*>(k) - p) : n;
        // Kann nicht überlaufen: nur die Länge des letzten Laufs zählen.
        if (LaufZaehlen(p, Laenge, Lauf)) return Laenge;
        std::size_t Neu = Lauf;
        for (std::size_t i = 0; i < Laenge; ++i) {
            if (p[i] == '\n')
                Neu = 0;
            else if (p[i] != '\r' && ++Neu > 1000)
                return 0;
        }
        Lauf = Neu;
        return Laenge;
    }

    // Wie viele Bytes ab p zum gesammelten Text gehören (bis vor das nächste
    // "<"); sie sind damit gesammelt. 0, wenn gerade nicht gesammelt wird.
    std::size_t Textstueck(const char* p, std::size_t n) {
        if (!Sammeln || NachKleiner || Modus != NORMAL) return 0;
        const void* k = std::memchr(p, '<', n);
        std::size_t Laenge = k ? std::size_t(static_cast<const char*>(k) - p) : n;
        TextAnhaengen(p, Laenge);
        return Laenge;
    }

    // Wie viele Bytes ab p gewöhnliche Zeichen eines Tags sind (keine, die
    // Byte() besonders behandelt); sie stehen damit im Tagpuffer. 0 außerhalb
    // eines Tags, während einer Sammlung oder wenn der Puffer voll ist.
    std::size_t Tagstueck(const char* p, std::size_t n) {
        if (!ImTag || Sammeln || Modus != NORMAL) return 0;
        std::size_t Grenze = std::min(n, 1000 - Puffer.size());
        std::size_t l = 0;
        while (l < Grenze && Gewoehnlich(static_cast<unsigned char>(p[l])))
            ++l;
        Puffer.append(p, l);
        return l;
    }

    // Ein ganzes Tag ab p[0] == '<' bis einschließlich des ersten ">" oder
    // " " in einem Zug, wenn dazwischen nur gewöhnliche Zeichen stehen und es
    // im Block endet; sonst 0 (dann regelt es Byte()). Ergebnis und Zustand
    // wie nach Byte() für jedes dieser Bytes; Laenge ist die Zahl der Bytes.
    // Beendet es eine Sammlung, ist TextFertig gesetzt.
    int TagZug(const char* p, std::size_t n, std::size_t& Laenge) {
        if (Modus != NORMAL || NachKleiner || n < 2 || p[0] != '<') return 0;
        // Eine Sammlung endet erst am Zeichen nach "<", und nur, wenn dort
        // kein CDATA-Abschnitt beginnt.
        if (Sammeln && (p[1] == '!' || !Gewoehnlich(static_cast<unsigned char>(p[1])))) return 0;
        std::size_t Grenze = std::min(n, std::size_t(1000));
        std::size_t j = 1;
        while (j < Grenze && Gewoehnlich(static_cast<unsigned char>(p[j])))
            ++j;
        if (j == Grenze || (p[j] != '>' && p[j] != ' ')) return 0;
        Puffer.assign(p, j + 1);
        ImTag = p[j] == ' ';
        Lauf = 0;
        Laenge = j + 1;
        if (!Sammeln) return Pruefen;
        Sammeln = false;
        return TextFertig | Pruefen;
    }

    int Byte(unsigned char c) {
        if (Modus != NORMAL) return Ueberspringen(c);
        if (Sammeln) {
            if (!NachKleiner) {
                if (c == '<') {
                    NachKleiner = true;
                    ImTag = true;
                    Lauf = 0;
                    Puffer.clear();
                    Puffer += '<';
                } else {
                    TextAnhaengen(char(c));
                }
                return Nichts;
            }
            if (c != '\r' && c != '\n') Puffer += char(c);
            if (CdataPruefen()) return Nichts;
            if (Puffer == "<!--") {
                // Ein Kommentar mitten im Text: danach geht die Sammlung weiter.
                Modus = KOMMENTAR;
                Vor1 = Vor2 = 0;
                Puffer.clear();
                NachKleiner = false;
                return Nichts;
            }
            if (std::string_view("<![CDATA[").starts_with(std::string_view(Puffer)) ||
                std::string_view("<!--").starts_with(std::string_view(Puffer)))
                return Nichts;
            Sammeln = NachKleiner = false;
            return TextFertig | Pruefen;
        }
        if (c == '<') {
            Puffer.clear();
            Puffer += '<';
            ImTag = true;
            Lauf = 0;
            return Nichts;
        }
        if (!ImTag) {
            // Zwischen den Tags zählt nur die Länge des Laufs: keine Tagtests.
            if (c == '\n')
                Lauf = 0;
            else if (c != '\r' && ++Lauf > 1000) {
                Lauf = 0;
                return Ueberlauf;
            }
            return Nichts;
        }
        if (c == '\n') {
            Puffer.clear();
            return Nichts;
        }
        if (c == '\r') return Nichts;
        Puffer += char(c);
        if (Puffer.size() > 1000) {
            Puffer.clear();
            ImTag = false;
            Lauf = 0;
            return Ueberlauf;
        }
        if (c == '>') ImTag = false;
        if (c == '-' && Puffer == "<!--") {
            Modus = KOMMENTAR;
            Vor1 = Vor2 = 0;
            Puffer.clear();
            return Nichts;
        }
        if (c == '[' && CdataPruefen()) return Nichts;
        return Pruefen;
    }

private:
    static bool Gewoehnlich(unsigned char c) { return XmlGewoehnlich.Wert[c]; }
    void TextAnhaengen(const char* p, std::size_t n) {
        Gesammelt.append(p, std::min(n, Textgrenze - std::min(Textgrenze, Gesammelt.size())));
    }
    void TextAnhaengen(char c) {
        if (Gesammelt.size() < Textgrenze) Gesammelt += c;
    }
    bool CdataPruefen() {
        if (Puffer != "<![CDATA[") return false;
        Modus = CDATA;
        Vor1 = Vor2 = 0;
        Puffer.clear();
        NachKleiner = false;
        return true;
    }
    int Ueberspringen(unsigned char c) {
        char Ende = Modus == KOMMENTAR ? '-' : ']';
        bool Sammelnd = Modus == CDATA && Sammeln;
        if (c == '>' && Vor1 == Ende && Vor2 == Ende) {
            // Die beiden "]" standen schon im Text (außer an der Textgrenze).
            if (Sammelnd && Gesammelt.size() < Textgrenze) Gesammelt.resize(Gesammelt.size() - 2);
            Modus = NORMAL;
            Puffer.clear();
            ImTag = false;
            Lauf = 0;
            return Nichts;
        }
        if (Sammelnd) {
            if (c == '&')
                TextAnhaengen("&amp;", 5);
            else
                TextAnhaengen(char(c));
        }
        Vor2 = Vor1;
        Vor1 = char(c);
        return Nichts;
    }

    enum { NORMAL, KOMMENTAR, CDATA } Modus = NORMAL;
    TAGPUFFER Puffer;
    std::string Gesammelt;
    bool Sammeln = false;
    bool NachKleiner = false;
    bool ImTag = false;   // nach "<", vor ">"
    std::size_t Lauf = 0; // Zeichen zwischen den Tags seit "<", ">" oder LF
    char Vor1 = 0, Vor2 = 0;
};

// Attribute eines Start-Tags (nach "<trkpt " oder "<wpt "): lat und lon an
// beliebiger Stelle, in doppelten oder einfachen Anführungszeichen.
class ATTRIBUTLESER {
public:
    static constexpr int Weiter = 0;
    static constexpr int Ende = 1;     // ">" : Element offen
    static constexpr int LeerEnde = 2; // "/>": Element ohne Inhalt
    static constexpr int Abbruch = 3;  // "<" im Tag oder Tag zu lang: kein Element

    void Starten() {
        Zustand = ZWISCHEN;
        NameLaenge = 0;
        Lat.clear();
        Lon.clear();
        HatLat = HatLon = false;
        Schraeg = false;
        Laenge = 0;
    }
    int Byte(unsigned char c);
    // Wie viele Bytes ab p zum Wert des gerade gelesenen Attributs gehören
    // (bis vor das schließende Anführungszeichen); sie sind damit gelesen.
    std::size_t Wertstueck(const char* p, std::size_t n) {
        if (Zustand != WERT) return 0;
        const void* k = std::memchr(p, Quote, n);
        std::size_t l = k ? std::size_t(static_cast<const char*>(k) - p) : n;
        if (Laenge + l > 1000 || std::memchr(p, '<', l) != nullptr) return 0; // regelt Byte()
        Laenge += l;
        if (Ziel == 1) Lat.append(p, l);
        if (Ziel == 2) Lon.append(p, l);
        return l;
    }
    // Liest ab p, solange Byte() Weiter meldet (Werte in einem Zug); l ist
    // die Zahl der verarbeiteten Bytes, das letzte davon beendete das Tag,
    // außer das Ergebnis ist Weiter (dann ist der Block zu Ende).
    int Zug(const char* p, std::size_t n, std::size_t& l) {
        for (std::size_t i = 0; i < n; ++i) {
            i += Wertstueck(p + i, n - i);
            if (i == n) break;
            int r = Byte(static_cast<unsigned char>(p[i]));
            if (r != Weiter) {
                l = i + 1;
                return r;
            }
        }
        l = n;
        return Weiter;
    }
    // Breite und Länge, falls beide angegeben und nicht leer; wirft
    // EKonvertierungsfehler bei einem Text, der keine Zahl ist.
    bool Position(double& Breite, double& Laenge) const;

private:
    enum { ZWISCHEN, NAME, NACH_NAME, NACH_GLEICH, WERT } Zustand = ZWISCHEN;
    char Name[3] = {};
    std::size_t NameLaenge = 0;
    std::string Lat, Lon;
    char Quote = '"';
    int Ziel = 0; // 1 lat, 2 lon, 0 anderes Attribut
    bool HatLat = false, HatLon = false, Schraeg = false;
    std::size_t Laenge = 0;
};

// Im Header, weil es je Attributbyte läuft.
inline int ATTRIBUTLESER::Byte(unsigned char c) {
    if (++Laenge > 1000 || c == '<') return Abbruch;
    switch (Zustand) {
    case WERT:
        if (c == static_cast<unsigned char>(Quote)) {
            Zustand = ZWISCHEN;
            if (Ziel == 1) HatLat = true;
            if (Ziel == 2) HatLon = true;
        } else if (Ziel == 1) {
            Lat += char(c);
        } else if (Ziel == 2) {
            Lon += char(c);
        }
        return Weiter;
    case NACH_GLEICH:
        if (c == '"' || c == '\'') {
            Quote = char(c);
            Zustand = WERT;
            if (Ziel == 1) Lat.clear();
            if (Ziel == 2) Lon.clear();
        } else if (c == '>') {
            return Ende;
        }
        return Weiter;
    default:
        break;
    }
    if (c == '>') return Schraeg ? LeerEnde : Ende;
    Schraeg = c == '/';
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/') {
        if (Zustand == NAME) Zustand = NACH_NAME;
        return Weiter;
    }
    if (c == '=') {
        std::string_view n(Name, NameLaenge <= 3 ? NameLaenge : 0);
        Ziel = n == "lat" ? 1 : n == "lon" ? 2 : 0;
        NameLaenge = 0;
        Zustand = NACH_GLEICH;
        return Weiter;
    }
    if (Zustand != NAME) {
        NameLaenge = 0;
        Zustand = NAME;
    }
    // Nur die ersten drei Zeichen zählen; längere Namen sind weder lat noch lon.
    if (NameLaenge < 3) Name[NameLaenge] = char(c);
    ++NameLaenge;
    return Weiter;
}

// Elementtext -> Windows-1252: gültiges UTF-8 mit Mehrbytefolgen wird ganz
// gewandelt (Zeichen, die Windows-1252 nicht kennt, bleiben als "&#N;"),
// anderes geht durch Utf8UmlauteWandeln; danach werden die vordefinierten
// Entitäten und Zeichenreferenzen aufgelöst. Ein "&" des Texts, dem "#N;"
// eines solchen Zeichens (oder "#38;") folgt, wird "&#38;": so bleibt der
// Text "&#937;" von einem "Ω" unterscheidbar.
std::string XmlTextLesen(const TRACKKONVERTIERUNG& K, std::string_view Roh);
// Nur die Entitäten und Zeichenreferenzen auflösen (Ergebnis Windows-1252;
// eine Referenz auf ein Zeichen außerhalb bleibt stehen, ebenso Unbekanntes).
std::string XmlEntitaetenWandeln(std::string_view Text);
// Ohne Leerraum (Blank, Tab, CR, LF) am Anfang und Ende. Im Header, weil es
// je Zahl und Zeit eines Punkts läuft.
inline std::string_view XmlBeschneiden(std::string_view Text) {
    auto Leer = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!Text.empty() && Leer(Text.front()))
        Text.remove_prefix(1);
    while (!Text.empty() && Leer(Text.back()))
        Text.remove_suffix(1);
    return Text;
}
// Zahl eines Elementtexts oder Attributs: beschnitten, "." wird ",";
// wirft EKonvertierungsfehler wie TextZuZahl.
double XmlZahl(std::string_view Text);

// XML-Zeit "JJJJ-MM-TTTHH:MM:SS[.fff][Z|±HH:MM]" -> Datum TT.MM.JJJJ und
// Uhrzeit HH:MM:SS in UTC (Bruchteile fallen weg). Texte, die nicht so
// aufgebaut sind, werden teilweise übernommen wie zuvor: Jahr, Monat, Tag an
// den "-", die ersten 8 Zeichen nach "T" als Uhrzeit. Ein leerer Text gibt
// weder Datum noch Uhrzeit.
void XmlZeitLesen(std::string_view Roh, std::string& Datum, std::string& Uhrzeit);
// Dasselbe für einen Trackpunkt: die strengen Formen legen die Zahlen direkt
// ab, ohne Texte zu bauen; alles andere als derselbe Text wie oben.
void XmlZeitLesen(std::string_view Roh, DATUM& Datum, UHRZEIT& Uhrzeit);
// Ein Zeitpunkt, den XML schreiben kann: Datum und Uhrzeit sind beide
// vorhanden (in der Form, die XmlZeitAnhaengen ohne Ergänzung übernimmt).
inline bool XmlZeitBekannt(std::string_view Datum, std::string_view Uhrzeit) {
    return Datum.size() >= 8 && Uhrzeit.size() == 8;
}
// Zeittext zum Schreiben: JJJJ-MM-TTTHH:MM:SSZ aus Datum (TT.MM.JJJJ) und
// Uhrzeit; ein Datum unter 8 Zeichen wird Heute, eine Uhrzeit, die nicht genau
// 8 Zeichen hat, wird Jetzt.
void XmlZeitAnhaengen(std::string& Ziel, std::string_view Datum, std::string_view Uhrzeit,
                      std::string_view Heute, std::string_view Jetzt);
// Der häufige Fall davon (TT.MM.JJJJ und HH:MM:SS, wie die Leser sie ablegen)
// als genau 20 Zeichen nach z; false für alle anderen Formen.
inline bool XmlZeitSchnell(char* z, std::string_view Datum, std::string_view Uhrzeit,
                           std::string_view Heute, std::string_view Jetzt) {
    std::string_view d = Datum.size() >= 8 ? Datum : Heute;
    std::string_view u = Uhrzeit.size() == 8 ? Uhrzeit : Jetzt;
    if (d.size() != 10 || d[2] != '.' || d[5] != '.' || u.size() != 8) return false;
    std::memcpy(z, d.data() + 6, 4);
    z[4] = '-';
    std::memcpy(z + 5, d.data() + 3, 2);
    z[7] = '-';
    std::memcpy(z + 8, d.data(), 2);
    z[10] = 'T';
    std::memcpy(z + 11, u.data(), 8);
    z[19] = 'Z';
    return true;
}

// Datum und Uhrzeit eines Trackpunkts: gepackt ist das TT.MM.JJJJ und
// HH:MM:SS, also der häufige Fall von XmlZeitSchnell, direkt aus den Zahlen
// (je Punkt ohne Text). false, wenn eins davon nicht gepackt ist.
inline bool XmlPunktzeitSchnell(char* z, const DATUM& Datum, const UHRZEIT& Uhrzeit) {
    if (!Datum.Gepackt() || !Uhrzeit.Gepackt()) return false;
    const std::uint32_t J = std::uint32_t(Datum.Jahr());
    zeitfelder::ZweiSchreiben(z, J / 100);
    zeitfelder::ZweiSchreiben(z + 2, J % 100);
    z[4] = '-';
    zeitfelder::ZweiSchreiben(z + 5, std::uint32_t(Datum.Monat()));
    z[7] = '-';
    zeitfelder::ZweiSchreiben(z + 8, std::uint32_t(Datum.Tag()));
    z[10] = 'T';
    zeitfelder::ZweiSchreiben(z + 11, std::uint32_t(Uhrzeit.Stunde()));
    z[13] = ':';
    zeitfelder::ZweiSchreiben(z + 14, std::uint32_t(Uhrzeit.Minute()));
    z[16] = ':';
    zeitfelder::ZweiSchreiben(z + 17, std::uint32_t(Uhrzeit.Sekunde()));
    z[19] = 'Z';
    return true;
}
// XmlZeitBekannt und XmlZeitAnhaengen für einen Trackpunkt: gepackt über
// XmlPunktzeitSchnell, sonst mit den Texten, Byte für Byte wie dort.
inline bool XmlPunktzeitBekannt(const DATUM& Datum, const UHRZEIT& Uhrzeit) {
    if (Datum.Gepackt() && Uhrzeit.Gepackt()) return true;
    if (Datum.empty() || Uhrzeit.empty()) return false;
    return XmlZeitBekannt(Datum.Text(), Uhrzeit.Text());
}
void XmlPunktzeitAnhaengen(std::string& Ziel, const DATUM& Datum, const UHRZEIT& Uhrzeit,
                           std::string_view Heute, std::string_view Jetzt);

// Zahl mit Dezimalpunkt: auf 10 gültige Ziffern, dann genau Dezimalen
// Nachkommastellen; nicht Darstellbares (NaN) wird Ersatz.
inline void XmlZahlAnhaengen(std::string& Ziel, double Wert, int Dezimalen,
                             std::string_view Ersatz) {
    char Puffer[40];
    int n = ZahlZuTextFestSchnell(Puffer, Wert, 10, Dezimalen, '.');
    if (n > 0)
        Ziel.append(Puffer, std::size_t(n));
    else if (!std::isfinite(Wert))
        Ziel.append(Ersatz);
    else
        ZahlZuTextFestLangsamAnhaengen(Ziel, Wert, 10, Dezimalen, '.');
}

// Datentext maskiert anhängen ("&", "<", ">", im Attribut auch "\"").
// Wohlgeformte Zeichenreferenzen "&#N;" / "&#xH;" auf Zeichen, die
// Windows-1252 nicht kennt, bleiben stehen: so hält das Programm sie. "&#38;"
// ist ein "&" des Texts und wird "&amp;", ebenso jedes andere "&". Steuerzeichen außer
// Tab, CR und LF sind in XML nicht erlaubt und fallen weg.
// Latin1: nur ISO-8859-1-Bytes, alles andere als "&#N;".
// Utf8: Windows-1252 wird UTF-8, gültiges UTF-8 bleibt.
void XmlTextLatin1Anhaengen(std::string& Ziel, std::string_view Text, bool Attribut = false);
void XmlTextUtf8Anhaengen(std::string& Ziel, std::string_view Text, bool Attribut = false);

// Gültiges UTF-8 (auch reines ASCII).
bool IstUtf8(std::string_view Text);

// Millisekunden einer XML-Zeit mit Bruchteil ("...:05.250Z", auch mit
// Zonenversatz, der die Millisekunden nicht ändert): auf drei Stellen
// gerundet; was auf 1000 käme, bleibt 999, damit ein Bruchteil nie die
// Sekunde der Datei verschiebt. KanalUnbekannt
// ohne Bruchteil und für Texte, die XmlZeitLesen nicht streng liest.
std::uint16_t XmlMillisekunden(std::string_view Roh);
// Kanalwerte aus Elementtexten: eine Zahl (Ganzzahlkanäle gerundet), sonst
// unbekannt; ebenso ein leerer oder fremder Text und Ganzzahlen außerhalb
// 0..65534 (65535 ist die Marke).
std::uint16_t XmlKanalGanzzahl(std::string_view Text);
double XmlKanalZahl(std::string_view Text);
