// Zahlen als Text mit Dezimalkomma, wie das Programm sie überall zeigt und
// schreibt. Gerundet wird kaufmännisch (halb vom Nullpunkt weg) auf der
// kürzesten Dezimaldarstellung des double. Die Locale des Prozesses bleibt
// unberührt.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Allgemeine Form mit höchstens 15 gültigen Ziffern: "47,5", "0,0001",
// "1,5E-5", "1E15". Exponentform genau dann, wenn der auf 15 Ziffern gerundete
// Wert nicht 0 ist und sein Betrag unter 0,0001 oder ab 10^15 liegt.
// NaN und unendlich werden "NAN", "INF", "-INF".
std::string ZahlZuText(double Wert);

// Wahr, wenn ZahlZuText(Wert) ein "E" enthielte (schnell, ohne Text).
bool ZahlBrauchtExponent(double Wert);

// Festkommaform: auf höchstens Stellen gültige Ziffern und zugleich auf
// Dezimalen Nachkommastellen gerundet (ein Rundungsschritt), dann mit genau
// Dezimalen Nachkommastellen geschrieben. Braucht der Wert mehr Vorkomma-
// stellen als Stellen, gilt die allgemeine Form.
std::string ZahlZuTextFest(double Wert, int Stellen, int Dezimalen);
// Der schnelle Weg davon in einen Puffer (mindestens 40 Zeichen), mit Trenner
// statt ",": die Länge, oder 0, wenn der allgemeine Weg nötig ist (auch für
// NaN und Unendlich).
int ZahlZuTextFestSchnell(char* Ziel, double Wert, int Stellen, int Dezimalen, char Trenner);
// Der allgemeine Weg, an Ziel angehängt.
void ZahlZuTextFestLangsamAnhaengen(std::string& Ziel, double Wert, int Stellen, int Dezimalen,
                                    char Trenner);
// ZahlZuTextFest an Ziel angehängt, mit Trenner statt "," (Schreiber mit ".").
// Im Header, weil Schreiber es je Punkt mehrmals rufen.
inline void ZahlZuTextFestAnhaengen(std::string& Ziel, double Wert, int Stellen, int Dezimalen,
                                    char Trenner = ',') {
    char Puffer[40];
    int n = ZahlZuTextFestSchnell(Puffer, Wert, Stellen, Dezimalen, Trenner);
    if (n > 0)
        Ziel.append(Puffer, std::size_t(n));
    else
        ZahlZuTextFestLangsamAnhaengen(Ziel, Wert, Stellen, Dezimalen, Trenner);
}
// Dasselbe, stets über die kürzeste Dezimaldarstellung gerechnet: der
// allgemeine Weg, an dem sich der schnelle Weg von ZahlZuTextFest misst.
std::string ZahlZuTextFestUeberZiffern(double Wert, int Stellen, int Dezimalen);

// Formatmuster wie "00.0000000", "+000.0000000", "0000.0000", "N00.0000000":
// "0" ist eine Ziffernstelle (Mindestzahl der Vorkommastellen bzw. genaue
// Zahl der Nachkommastellen), "#" eine Stelle, die nur bei Bedarf erscheint,
// "." die Stelle des Dezimalkommas; alle anderen Zeichen stehen wörtlich.
// Ein Minuszeichen steht unmittelbar vor der ersten Ziffer.
std::string ZahlFormatieren(double Wert, std::string_view Muster);

// Text -> Zahl mit "," als Dezimaltrenner: Leerzeichen davor und danach,
// Vorzeichen, Ziffern, ",", Ziffern, Exponent ("E", Vorzeichen, Ziffern).
// Alles andere wirft EKonvertierungsfehler
// "'<Text>' ist kein gültiger Gleitkommawert".
double TextZuZahl(std::string_view Text);
// Schneller Weg für die häufige Form: [+|-]Ziffern[Trenner Ziffern] mit
// höchstens 15 Ziffern, ohne Leerraum und Exponent. Das Ergebnis ist genau
// das korrekt gerundete wie bei from_chars; false für jede andere Form (dann
// gilt der allgemeine Weg).
bool DezimalzahlSchnellLesen(std::string_view Text, char Trenner, double& Wert);
// Wie TextZuZahl, ohne Ausnahme: false bei ungültigem Text.
bool TextIstZahl(std::string_view Text, double& Wert);

// Text -> 32-Bit-Ganzzahl; sonst "'<Text>' ist kein gültiger Integerwert".
std::int32_t TextZuGanzzahl(std::string_view Text);
bool TextIstGanzzahl(std::string_view Text, std::int32_t& Wert);
