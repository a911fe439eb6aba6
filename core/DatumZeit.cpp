/*
 * Converts between date texts "TT.MM.JJJJ", time texts "HH:MM:SS", calendar fields, day numbers
 * and second counts. Day numbers put 01.01.1970 at 25569, with the time of day as a fraction of a
 * day. SekundenAusZeitpunkt and ZeitpunktAusSekunden use that same day-number scale times 86400,
 * not seconds since 1970. The GPS helpers work on that scale too. The current time comes from the
 * system clock unless UhrStellen has set a fixed one.
 */
#include "core/DatumZeit.h"

#include "core/Fehler.h"
#include "core/Zeichensatz.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <iterator>

namespace {

bool Ziffer(char c) {
    return c >= '0' && c <= '9';
}

// This does not check for digits; every caller has already verified both characters.
int Zahl2(std::string_view t, size_t i) {
    return (t[i] - '0') * 10 + (t[i + 1] - '0');
}

// Only spaces are removed; tabs stay and make a text invalid.
std::string_view Beschneiden(std::string_view t) {
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    return t;
}

// Liest bis zu MaxStellen Ziffern ab Position i; false, wenn keine da ist.
bool ZahlLesen(std::string_view t, size_t& i, int MaxStellen, int& Wert) {
    size_t Anfang = i;
    Wert = 0;
    // MaxStellen caps the digits read. For a day in "123.04.2024", only "12" is read, and the '3'
    // then fails the '.' check.
    while (i < t.size() && Ziffer(t[i]) && int(i - Anfang) < MaxStellen)
        Wert = Wert * 10 + (t[i++] - '0');
    return i > Anfang;
}

// Tage vom 1.1.1970 (proleptischer gregorianischer Kalender).
std::int64_t TageSeit1970(int j, int m, int t) {
    // Counts the year from March, so a leap day is the year's last day. Tracing 1.1.1970: j=1969,
    // Aera=4, JdA=369, TdJ=306, TdA=135080, giving 584388+135080-719468 = 0.
    j -= m <= 2;
    // This rounds down for negative years, so JdA stays in 0..399.
    const std::int64_t Aera = (j >= 0 ? j : j - 399) / 400;
    const unsigned JdA = unsigned(j - Aera * 400);
    const unsigned TdJ = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + t - 1;
    const unsigned TdA = JdA * 365 + JdA / 4 - JdA / 100 + TdJ;
    return Aera * 146097 + std::int64_t(TdA) - 719468;
}

constexpr std::int64_t Tag1970 = 25569; // 01.01.1970 als Tageszahl

std::optional<ZEITPUNKT> GestellteZeit;

// Throws a conversion error whose text quotes the input, converted from Windows-1252 to UTF-8.
[[noreturn]] void Ungueltig(std::string_view Text, const char* Art) {
    throw EKonvertierungsfehler("'" + Win1252ZuUtf8(Text) + "' " + Art);
}

} // namespace

bool KalenderdatumGueltig(int Jahr, int Monat, int Tag) {
    static constexpr int Tage[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (Jahr < 1 || Jahr > 9999 || Monat < 1 || Monat > 12 || Tag < 1) return false;
    bool Schaltjahr = (Jahr % 4 == 0 && Jahr % 100 != 0) || Jahr % 400 == 0;
    return Tag <= Tage[Monat - 1] + (Monat == 2 && Schaltjahr);
}

// This accepts only the fixed form, with two digits each for day and month, so "1.2.2024" fails
// here but passes TextIstDatum.
bool DatumTextGueltig(std::string_view t) {
    if (t.size() != 10 || t[2] != '.' || t[5] != '.') return false;
    for (size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!Ziffer(t[i])) return false;
    // The year is built from two two-digit pieces, so "20" and "24" give 2024.
    return KalenderdatumGueltig(Zahl2(t, 6) * 100 + Zahl2(t, 8), Zahl2(t, 3), Zahl2(t, 0));
}

bool ZeitTextGueltig(std::string_view t) {
    if (t.size() != 8 || t[2] != ':' || t[5] != ':') return false;
    for (size_t i : {0, 1, 3, 4, 6, 7})
        if (!Ziffer(t[i])) return false;
    return Zahl2(t, 0) < 24 && Zahl2(t, 3) < 60 && Zahl2(t, 6) < 60;
}

std::int64_t TagAusDatum(int Jahr, int Monat, int Tag) {
    return TageSeit1970(Jahr, Monat, Tag) + Tag1970;
}

void DatumAusTag(std::int64_t Tagzahl, int& Jahr, int& Monat, int& Tag) {
    // Inverts TageSeit1970. For 25569: z=719468, Aera=4, TdA=135080, JdA=369, TdJ=306, mp=10,
    // which gives day 1, month 1 and year 369+1600+1 = 1970.
    std::int64_t z = Tagzahl - Tag1970 + 719468;
    const std::int64_t Aera = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned TdA = unsigned(z - Aera * 146097);
    const unsigned JdA = (TdA - TdA / 1460 + TdA / 36524 - TdA / 146096) / 365;
    const unsigned TdJ = TdA - (365 * JdA + JdA / 4 - JdA / 100);
    const unsigned mp = (5 * TdJ + 2) / 153;
    Tag = int(TdJ - (153 * mp + 2) / 5 + 1);
    Monat = int(mp < 10 ? mp + 3 : mp - 9);
    Jahr = int(std::int64_t(JdA) + Aera * 400 + (Monat <= 2));
}

double DatumZuTag(std::string_view Text) {
    double Tagzahl;
    if (!TextIstDatum(Text, Tagzahl)) Ungueltig(Text, "ist kein gültiges Datum");
    return Tagzahl;
}

double ZeitZuTagesbruchteil(std::string_view Text) {
    double Bruchteil;
    if (!TextIstZeit(Text, Bruchteil)) Ungueltig(Text, "ist keine gültige Zeit");
    return Bruchteil;
}

bool TextIstDatum(std::string_view Text, double& Tagzahl) {
    // This is lenient: surrounding spaces are allowed, day and month may have one or two digits,
    // but the year needs exactly four. "1.2.2024" passes; "01.02.24" fails.
    std::string_view t = Beschneiden(Text);
    size_t i = 0;
    int Tag, Monat, Jahr;
    if (!ZahlLesen(t, i, 2, Tag) || i >= t.size() || t[i++] != '.' || !ZahlLesen(t, i, 2, Monat) ||
        i >= t.size() || t[i++] != '.') {
        return false;
    }
    size_t JahrAnfang = i;
    if (!ZahlLesen(t, i, 4, Jahr) || i != t.size() || i - JahrAnfang != 4 ||
        !KalenderdatumGueltig(Jahr, Monat, Tag)) {
        return false;
    }
    Tagzahl = double(TagAusDatum(Jahr, Monat, Tag));
    return true;
}

bool TextIstZeit(std::string_view Text, double& Tagesbruchteil) {
    std::string_view t = Beschneiden(Text);
    size_t i = 0;
    int h = 0, m = 0, s = 0;
    bool Gut = ZahlLesen(t, i, 2, h) && i < t.size() && t[i++] == ':' && ZahlLesen(t, i, 2, m);
    // Seconds are optional. "7:05" gives (25200+300)/86400, about 0.2951.
    if (Gut && i < t.size()) Gut = t[i++] == ':' && ZahlLesen(t, i, 2, s);
    if (!Gut || i != t.size() || h > 23 || m > 59 || s > 59) return false;
    Tagesbruchteil = (h * 3600 + m * 60 + s) / 86400.0;
    return true;
}

std::string DatumText(int Jahr, int Monat, int Tag) {
    char p[16];
    std::snprintf(p, sizeof p, "%02d.%02d.%04d", Tag, Monat, Jahr);
    return p;
}

std::string ZeitText(int Stunde, int Minute, int Sekunde) {
    char p[16];
    std::snprintf(p, sizeof p, "%02d:%02d:%02d", Stunde, Minute, Sekunde);
    return p;
}

std::string TagZuDatumText(double Tagzahl) {
    int j, m, t;
    // Rounding down puts a negative fraction on the earlier day.
    DatumAusTag(std::int64_t(std::floor(Tagzahl)), j, m, t);
    return DatumText(j, m, t);
}

std::string TagesbruchteilZuZeitText(double Tagzahl) {
    double Bruch = std::fabs(Tagzahl - std::trunc(Tagzahl));
    // This rounds to milliseconds and wraps a full day to 00:00:00. A fraction of 0.5 gives
    // 43200000 ms, which is 12:00:00.
    auto ms = std::int64_t(std::llround(Bruch * 86400000.0)) % 86400000;
    auto s = int(ms / 1000);
    return ZeitText(s / 3600, s / 60 % 60, s % 60);
}

std::int64_t SekundenAusZeitpunkt(const ZEITPUNKT& z) {
    return TagAusDatum(z.Jahr, z.Monat, z.Tag) * 86400 + std::int64_t(z.Stunde) * 3600 +
           std::int64_t(z.Minute) * 60 + z.Sekunde;
}

ZEITPUNKT ZeitpunktAusSekunden(std::int64_t Sekunden) {
    // This rounds down for negative counts. -1 gives day -1 and s=86399, which is 23:59:59 of the
    // previous day.
    std::int64_t Tag = Sekunden >= 0 ? Sekunden / 86400 : -((-Sekunden + 86399) / 86400);
    auto s = int(Sekunden - Tag * 86400);
    ZEITPUNKT z;
    DatumAusTag(Tag, z.Jahr, z.Monat, z.Tag);
    z.Stunde = s / 3600;
    z.Minute = s / 60 % 60;
    z.Sekunde = s % 60;
    return z;
}

std::int64_t GpsZeitZuUtc(std::int64_t GpsSekunden) {
    // Tage (UTC), ab denen GPS der UTC eine Sekunde mehr voraus ist.
    static constexpr ZEITPUNKT Schalttage[] = {
        {1981, 7, 1}, {1982, 7, 1}, {1983, 7, 1}, {1985, 7, 1}, {1988, 1, 1}, {1990, 1, 1},
        {1991, 1, 1}, {1992, 7, 1}, {1993, 7, 1}, {1994, 7, 1}, {1996, 1, 1}, {1997, 7, 1},
        {1999, 1, 1}, {2006, 1, 1}, {2009, 1, 1}, {2012, 7, 1}, {2015, 7, 1}, {2017, 1, 1},
    };
    // Tries the largest offset first. Each candidate UTC value GpsSekunden - n is compared with
    // the n-th date, so the first match gives the full count of dates already passed.
    for (std::int64_t n = std::size(Schalttage); n > 0; --n)
        if (GpsSekunden - n >= SekundenAusZeitpunkt(Schalttage[n - 1])) return GpsSekunden - n;
    return GpsSekunden;
}

std::int64_t GpsWocheZuSekunden(std::int64_t Woche, std::int64_t SekundeDerWoche) {
    // Computed once, on the same scale as SekundenAusZeitpunkt; GPS week 0 begins at this date.
    static const std::int64_t Beginn = SekundenAusZeitpunkt({1980, 1, 6});
    return Beginn + Woche * 7 * 86400 + SekundeDerWoche;
}

ZEITPUNKT UhrJetzt() {
    // A time set by UhrStellen wins over the clock until UhrStellen(nullopt) resets it. Otherwise
    // the clock is read as local time.
    if (GestellteZeit) return *GestellteZeit;
    std::time_t Jetzt = std::time(nullptr);
    std::tm Ort{};
    localtime_r(&Jetzt, &Ort);
    return {Ort.tm_year + 1900, Ort.tm_mon + 1, Ort.tm_mday, Ort.tm_hour, Ort.tm_min, Ort.tm_sec};
}

void UhrStellen(std::optional<ZEITPUNKT> Zeit) {
    GestellteZeit = Zeit;
}

std::string HeuteText() {
    ZEITPUNKT z = UhrJetzt();
    return DatumText(z.Jahr, z.Monat, z.Tag);
}

std::string JetztZeitText() {
    ZEITPUNKT z = UhrJetzt();
    return ZeitText(z.Stunde, z.Minute, z.Sekunde);
}
