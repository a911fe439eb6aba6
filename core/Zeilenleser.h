// Zeilenweises Lesen für alle Textformate und die Kartenlisten. Eine Zeile
// endet an CR, an LF und an CR LF (ein Zeilenende); die letzte Zeile zählt
// auch ohne Zeilenende. Gelesen wird in Blöcken zu 1 MiB.
//
// Lange Zeilen: eine Zeile über der Grenze (Vorgabe 1 MiB) wird gekürzt,
// damit eine große Datei ohne Zeilenenden nicht ganz im Speicher landet.
// Formate, in denen eine so lange Zeile die Datei ungültig macht, lassen sie
// melden: dann endet das Lesen dort, und ZuLang() ist wahr.
// Die Kartenlisten kennen nur CR als Zeilenende (NurCr): ein LF bleibt dort
// in der Zeile.
#pragma once

#include "core/Dateien.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

struct ZEILENOPTIONEN {
    std::size_t Grenze = std::size_t(1) << 20; // längste Zeile ohne Zeilenende
    bool UeberlangMelden = false;              // statt kürzen: Lesen beenden, ZuLang()
    bool NurCr = false;                        // nur CR beendet eine Zeile
};

class ZEILENLESER {
public:
    static constexpr std::size_t Zeilengrenze = ZEILENOPTIONEN{}.Grenze;

    explicit ZEILENLESER(const std::string& Name, ZEILENOPTIONEN Optionen = {})
        : Datei(Name), Grenze(Optionen.Grenze), Melden(Optionen.UeberlangMelden),
          Zweites(Optionen.NurCr ? '\r' : '\n') {}
    bool Offen() const { return Datei.Offen(); }
    // Zahl der bisher gelesenen Bytes der Datei.
    std::uint64_t Bytes() const { return Gelesen; }
    // Bytes der Datei bis einschließlich des ersten Zeichens des Zeilenendes
    // der zuletzt gelieferten Zeile (ohne Zeilenende: bis zu ihrem Ende).
    std::uint64_t Position() const { return Lage; }
    // Die zuletzt gelieferte Zeile hatte ein Zeilenende.
    bool Beendet() const { return MitEnde; }
    // Liest nur bis etwa Grenze Bytes (danach wie am Dateiende), damit ein
    // Leser eine große fremde Datei nicht ganz durchgehen muss. Die letzte
    // Zeile davor kann abgeschnitten sein.
    void LesegrenzeSetzen(std::uint64_t G) { Lesegrenze = G; }
    // Die Grenze hat das Lesen beendet (vor dem wirklichen Dateiende).
    bool LesegrenzeErreicht() const { return Abgeschnitten; }
    // Das Lesen endete an einer Zeile über der Grenze (nur mit UeberlangMelden).
    bool ZuLang() const { return Ueberlang; }

    // Die nächste Zeile ohne Zeilenende; false am Dateiende (oder an einer
    // zu langen Zeile). Die Ansicht gilt bis zum nächsten Aufruf.
    bool Naechste(std::string_view& Zeile) {
        if (Ueberlang) return false;
        for (;;) {
            if (LfFolgt) { // CR gesehen: ein LF direkt danach gehört dazu
                if (Anfang == Puffer.size() && !Dateiende) {
                    Nachladen();
                    continue;
                }
                if (Anfang < Puffer.size() && Puffer[Anfang] == '\n') ++Anfang;
                LfFolgt = false;
                Gesucht = Anfang;
            }
            for (std::size_t i = Gesucht; i < Puffer.size(); ++i) {
                char c = Puffer[i];
                if (c == '\r' || c == Zweites) {
                    std::size_t Laenge = i - Anfang;
                    if (Laenge > Grenze) { // lang, aber schon ganz im Puffer
                        if (Melden) return ZuLangBeenden();
                        Laenge = Grenze;
                    }
                    Zeile = std::string_view(Puffer.data() + Anfang, Laenge);
                    Lage = Gelesen - (Puffer.size() - i) + 1;
                    MitEnde = true;
                    Anfang = Gesucht = i + 1;
                    LfFolgt = c == '\r' && Zweites == '\n';
                    return true;
                }
            }
            Gesucht = Puffer.size();
            if (Melden && Puffer.size() - Anfang > Grenze) return ZuLangBeenden();
            if (Dateiende) {
                if (Anfang == Puffer.size()) return false;
                Zeile = std::string_view(Puffer.data() + Anfang,
                                         std::min(Puffer.size() - Anfang, Grenze));
                Lage = Gelesen;
                MitEnde = false;
                Anfang = Gesucht = Puffer.size();
                return true;
            }
            if (!Melden && Puffer.size() - Anfang >= Grenze) {
                Kuerzen();
            } else {
                Nachladen();
            }
        }
    }

private:
    static constexpr std::size_t Block = std::size_t(1) << 20;

    bool ZuLangBeenden() {
        Ueberlang = true;
        return false;
    }

    bool Erlaubt() {
        if (Gelesen >= Lesegrenze) Abgeschnitten = true;
        return !Abgeschnitten;
    }

    // Verbrauchtes abwerfen und einen Block anhängen.
    void Nachladen() {
        if (Anfang > 0) {
            Puffer.erase(0, Anfang);
            Gesucht -= Anfang;
            Anfang = 0;
        }
        std::size_t Alt = Puffer.size();
        Puffer.resize(Alt + Block);
        std::size_t n = Erlaubt() ? Datei.Lesen(Puffer.data() + Alt, Block) : 0;
        Puffer.resize(Alt + n);
        Gelesen += n;
        if (n == 0) Dateiende = true;
    }

    // Lage des ersten Zeilenendes in Text, sonst npos. Zwei memchr statt
    // find_first_of: eine Datei ohne Zeilenenden (fremde Binärdatei) wird so
    // mit Speichergeschwindigkeit überlesen statt Zeichen für Zeichen.
    std::size_t ZeilenendeSuchen(std::string_view Text) const {
        const char* p = Text.data();
        std::size_t n = Text.size();
        const void* Lf = std::memchr(p, Zweites, n);
        std::size_t Bis = Lf ? std::size_t(static_cast<const char*>(Lf) - p) : n;
        const void* Cr = std::memchr(p, '\r', Bis);
        if (Cr) return std::size_t(static_cast<const char*>(Cr) - p);
        return Lf ? Bis : std::string_view::npos;
    }

    // Die überlange Zeile behält ihre ersten Grenze Bytes; der Rest bis zum
    // Zeilenende wird gelesen und verworfen.
    void Kuerzen() {
        std::size_t Ende = Anfang + Grenze;
        Puffer.resize(Ende);
        for (;;) {
            Puffer.resize(Ende + Block);
            std::size_t n = Erlaubt() ? Datei.Lesen(Puffer.data() + Ende, Block) : 0;
            Puffer.resize(Ende + n);
            Gelesen += n;
            if (n == 0) {
                Dateiende = true;
                break;
            }
            std::size_t i = ZeilenendeSuchen(std::string_view(Puffer).substr(Ende));
            if (i != std::string::npos) {
                Puffer.erase(Ende, i);
                break;
            }
            Puffer.resize(Ende);
        }
        Gesucht = Ende;
    }

    BLOCKLESER Datei;
    std::string Puffer;
    std::size_t Grenze;
    bool Melden;
    char Zweites;            // das zweite Zeilenende neben CR (LF oder wieder CR)
    std::size_t Anfang = 0;  // Beginn der laufenden Zeile im Puffer
    std::size_t Gesucht = 0; // bis hier ist kein Zeilenende
    std::uint64_t Gelesen = 0;
    std::uint64_t Lage = 0;
    std::uint64_t Lesegrenze = UINT64_MAX;
    bool MitEnde = false;
    bool Ueberlang = false;
    bool Abgeschnitten = false;
    bool Dateiende = false;
    bool LfFolgt = false;
};
