// Kleine Hilfen der zeilenweisen Textformate (NMEA, Fugawi, RTK-GPS, PCX5,
// G7ToWin, Alpenvereinskarten, Kompass-Tool- und Glopus-Wegpunkte); das Lesen der
// Zeilen selbst macht der ZEILENLESER.
#pragma once

#include "core/Datensaetze.h"
#include "core/Zeilenleser.h"
#include "core/Zeitfelder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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

// Länge des Texts von Datum bzw. Uhrzeit eines Trackpunkts; gepackte Werte
// sind immer TT.MM.JJJJ bzw. HH:MM:SS, ihr Text muss dafür nicht entstehen.
inline std::size_t TextLaenge(const DATUM& d) {
    return d.Gepackt() ? 10 : d.Text().size();
}
inline std::size_t TextLaenge(const UHRZEIT& u) {
    return u.Gepackt() ? 8 : u.Text().size();
}

// Zwei Ziffern einer Zahl 0..99, führende Null inklusive.
inline void ZweiZiffernAnhaengen(std::string& Ziel, int Wert) {
    Ziel += char('0' + Wert / 10);
    Ziel += char('0' + Wert % 10);
}

// Die Ziffern hinter dem Dezimalpunkt einer Sekunde (nur Ziffern) auf
// Millisekunden gerundet, ab einer halben aufwärts: 0 bis 1000; 1000 ist
// eine ganze Sekunde mehr, der Leser trägt sie in die Uhrzeit über.
inline int MillisekundenRunden(std::string_view Ziffern) {
    int ms = 0;
    for (std::size_t i = 0; i < 3; ++i)
        ms = ms * 10 + (i < Ziffern.size() ? Ziffern[i] - '0' : 0);
    if (Ziffern.size() > 3 && Ziffern[3] >= '5') ++ms;
    return ms;
}

// Die Millisekundenspalte eines Lesers mit Bruchteilen in den Uhrzeiten. Sie
// entsteht erst mit dem ersten Bruchteil, der keine ganze Sekunde ist: eine
// Datei aus ganzen Sekunden hat keine. Dann bekommen auch die Punkte davor,
// die eine Uhrzeit haben, ihre 0; Punkte ohne Uhrzeit bleiben unbekannt.
class MILLISEKUNDENSPALTE {
public:
    explicit MILLISEKUNDENSPALTE(TRACKPUNKTLISTE& Liste) : Liste(Liste) {}
    // Millisekunden (0..999) von Punkt i, der eine Uhrzeit hat.
    void Setzen(std::size_t i, int Millisekunden) {
        if (!Da) {
            if (Millisekunden == 0) return;
            Da = true;
            for (std::size_t k = 0; k < i; ++k)
                if (!Liste[k].Uhrzeit.empty()) Wert(k) = 0;
        }
        Wert(i) = std::uint16_t(Millisekunden);
    }

private:
    std::uint16_t& Wert(std::size_t i) { return Liste.Kanalwert(Liste.Kanaele.Millisekunden, i); }
    TRACKPUNKTLISTE& Liste;
    bool Da = false;
};
