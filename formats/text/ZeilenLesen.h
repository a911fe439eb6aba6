// Zeilenweises Lesen der Textformate (NMEA, Fugawi, RTK-GPS, Alpenvereins-
// karten, Kompass-Tool- und Glopus-Wegpunkte). Eine Zeile endet an CR, an LF
// und an CR LF (ein Zeilenende); die letzte Zeile zählt auch ohne Zeilenende.
// Gelesen wird in Blöcken zu 1 MiB. Eine Zeile über 1 MiB ist in keinem dieser
// Formate gültig: sie wird auf 1 MiB gekürzt, damit eine große Datei ohne
// Zeilenenden nicht ganz im Speicher landet.
#pragma once

#include "core/Dateien.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class ZEILENLESER {
public:
    static constexpr std::size_t Zeilengrenze = std::size_t(1) << 20;

    explicit ZEILENLESER(const std::string& Name) : Datei(Name) {}
    bool Offen() const { return Datei.Offen(); }
    // Zahl der bisher gelesenen Bytes der Datei.
    std::uint64_t Bytes() const { return Gelesen; }
    // Liest nur bis etwa Grenze Bytes (danach wie am Dateiende), damit ein
    // Leser eine große fremde Datei nicht ganz durchgehen muss. Die letzte
    // Zeile davor kann abgeschnitten sein.
    void LesegrenzeSetzen(std::uint64_t Grenze) { Lesegrenze = Grenze; }
    // Die Grenze hat das Lesen beendet (vor dem wirklichen Dateiende).
    bool LesegrenzeErreicht() const { return Abgeschnitten; }

    // Die nächste Zeile ohne Zeilenende; false am Dateiende. Die Ansicht gilt
    // bis zum nächsten Aufruf.
    bool Naechste(std::string_view& Zeile) {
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
                if (c == '\r' || c == '\n') {
                    Zeile = std::string_view(Puffer.data() + Anfang, i - Anfang);
                    Anfang = Gesucht = i + 1;
                    LfFolgt = c == '\r';
                    return true;
                }
            }
            Gesucht = Puffer.size();
            if (Dateiende) {
                if (Anfang == Puffer.size()) return false;
                Zeile = std::string_view(Puffer.data() + Anfang, Puffer.size() - Anfang);
                Anfang = Gesucht = Puffer.size();
                return true;
            }
            if (Puffer.size() - Anfang >= Zeilengrenze) {
                Kuerzen();
            } else {
                Nachladen();
            }
        }
    }

private:
    static constexpr std::size_t Block = std::size_t(1) << 20;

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

    // Lage des ersten CR oder LF in Text, sonst npos. Zwei memchr statt
    // find_first_of: eine Datei ohne Zeilenenden (fremde Binärdatei) wird so
    // mit Speichergeschwindigkeit überlesen statt Zeichen für Zeichen.
    static std::size_t ZeilenendeSuchen(std::string_view Text) {
        const char* p = Text.data();
        std::size_t n = Text.size();
        const void* Lf = std::memchr(p, '\n', n);
        std::size_t Bis = Lf ? std::size_t(static_cast<const char*>(Lf) - p) : n;
        const void* Cr = std::memchr(p, '\r', Bis);
        if (Cr) return std::size_t(static_cast<const char*>(Cr) - p);
        return Lf ? Bis : std::string_view::npos;
    }

    // Die überlange Zeile behält ihre ersten Zeilengrenze Bytes; der Rest bis
    // zum Zeilenende wird gelesen und verworfen.
    void Kuerzen() {
        std::size_t Ende = Anfang + Zeilengrenze;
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
    std::size_t Anfang = 0;  // Beginn der laufenden Zeile im Puffer
    std::size_t Gesucht = 0; // bis hier ist kein Zeilenende
    std::uint64_t Gelesen = 0;
    std::uint64_t Lesegrenze = UINT64_MAX;
    bool Abgeschnitten = false;
    bool Dateiende = false;
    bool LfFolgt = false;
};

// Nur Leerzeichen und Tabulatoren (oder gar nichts).
inline bool IstLeerzeile(std::string_view Zeile) {
    return Zeile.find_first_not_of(" \t") == std::string_view::npos;
}

// Text mit Dezimalpunkt -> Text mit Dezimalkomma, wie TextZuZahl ihn liest.
inline std::string PunktZuKomma(std::string_view Text) {
    std::string s(Text);
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}
