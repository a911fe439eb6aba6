/*
 * Shared helpers for the track conversion: result names, splitting the point list into per-track
 * sections, reserving space, removing points outside the coordinate range, byte-level text
 * helpers, and choosing a free output file name. Tracks occupy consecutive sections of one point
 * list in table order, each as long as its AnzahlTrackpunkte. TrackabschnitteErmitteln and
 * PunkteAusserhalbEntfernen both clip these counts to the list end. Writers call ZieldateiAnlegen
 * for each file; it renumbers the name with DateinameNummerieren until the creation succeeds.
 */
#include "core/Trackkonvertierung.h"

#include "core/Dateien.h"

#include <algorithm>
#include <limits>
#include <new>
#include <ostream>
#include <utility>

std::string_view ErgebnisName(Ergebnis e) {
    switch (e) {
    case Ergebnis::Erfolg:
        return "Erfolg";
    case Ergebnis::NichtLesbar:
        return "NichtLesbar";
    case Ergebnis::KeineDaten:
        return "KeineDaten";
    case Ergebnis::UngueltigerWert:
        return "UngueltigerWert";
    case Ergebnis::Abgelehnt:
        return "Abgelehnt";
    }
    // Reached only for a value outside the listed enumerators.
    return "?";
}

std::ostream& operator<<(std::ostream& Aus, Ergebnis e) {
    return Aus << ErgebnisName(e);
}

// Sections are consecutive: with 5 points and counts 3 and 4, the result is {0,3} and {3,2}. A
// count of zero or less gives an empty section at the current start.
std::vector<TRACKABSCHNITT> TrackabschnitteErmitteln(const TRACKPUNKTLISTE& Trackpunkte,
                                                     std::int32_t AnzahlTracks) {
    std::vector<TRACKABSCHNITT> Abschnitte;
    if (AnzahlTracks <= 0) return Abschnitte;
    Abschnitte.reserve(std::size_t(AnzahlTracks));
    std::size_t Anfang = 0;
    for (std::int32_t k = 0; k < AnzahlTracks; ++k) {
        std::int64_t n = Trackpunkte.AnzahlTrackpunkte(std::size_t(k));
        // Anfang never passes size(), because each Anzahl is clipped to the remainder, so this
        // subtraction cannot wrap.
        std::size_t Rest = Trackpunkte.size() - Anfang;
        std::size_t Anzahl = n <= 0 ? 0 : std::min<std::size_t>(std::size_t(n), Rest);
        Abschnitte.push_back({Anfang, Anzahl});
        Anfang += Anzahl;
    }
    return Abschnitte;
}

void PunktlisteVorreservieren(TRACKPUNKTLISTE& Trackpunkte, std::uint64_t Dateigroesse,
                              std::uint64_t BytesJePunkt) {
    // One extra slot beyond the whole records, so 1600 bytes at 16 per point reserve 101. Sizes
    // that reach the 32-bit point limit reserve nothing.
    std::uint64_t Saetze = Dateigroesse / BytesJePunkt + 1;
    if (Saetze >= std::uint64_t(INT32_MAX)) return;
    try {
        // A failed reservation is ignored; the list then grows on demand while reading.
        Trackpunkte.reserve(std::size_t(Saetze));
    } catch (const std::bad_alloc&) {
    }
}

std::int64_t TRACKKONVERTIERUNG::PunkteAusserhalbEntfernen(TRACKPUNKTLISTE& Trackpunkte,
                                                           std::int32_t& AnzahlTracks,
                                                           WEGPUNKTLISTE& Wegpunkte,
                                                           std::int32_t& AnzahlWegpunkte) const {
    // The returned count covers removed waypoints as well as removed track points.
    std::int64_t Entfernt = WegpunkteAusserhalbEntfernen(Wegpunkte, AnzahlWegpunkte);
    const std::size_t L = Trackpunkte.size();
    const std::int32_t T = std::max(AnzahlTracks, 0);
    // Die Punkte rücken zusammen: gelesen wird bei Lesen, geschrieben bei
    // Schreiben <= Lesen; ebenso die Einträge der Tabelle (Behalten <= k).
    std::size_t Lesen = 0, Schreiben = 0;
    std::int32_t Behalten = 0;
    for (std::int32_t k = 0; k < T; ++k) {
        // Clipped to the unread rest exactly as in TrackabschnitteErmitteln, so Ende never passes
        // L.
        const std::int64_t n = Trackpunkte.AnzahlTrackpunkte(std::size_t(k));
        const std::size_t Ende =
            Lesen + (n <= 0 ? 0 : std::min<std::size_t>(std::size_t(n), L - Lesen));
        const std::size_t Anfang = Schreiben;
        // Segmentgrenzen rücken mit: ein Segment beginnt am ersten Punkt,
        // der von ihm bleibt; ein Segment ohne Punkte fällt weg. Geprüft
        // wird Segment für Segment, damit die Schleife je Punkt schlank bleibt.
        std::vector<std::int32_t> Grenzen;
        if (std::size_t(k) < Trackpunkte.Tracktabelle.size())
            Grenzen.swap(Trackpunkte.Tracktabelle[std::size_t(k)].Segmentanfaenge);
        std::vector<std::int32_t> NeueGrenzen;
        std::size_t SegmentVon = Lesen;
        for (std::size_t g = 0; g <= Grenzen.size(); ++g) {
            // Stored boundaries are relative to the track start. Clamping keeps each segment
            // inside the track and stops it going backwards, so a bad boundary only yields an
            // empty segment.
            const std::size_t SegmentBis =
                g < Grenzen.size()
                    ? std::clamp(Lesen + std::size_t(std::max(Grenzen[g], 0)), SegmentVon, Ende)
                    : Ende;
            const std::size_t Vorher = Schreiben;
            for (std::size_t i = SegmentVon; i < SegmentBis; ++i) {
                const KOORDINATEN& p = Trackpunkte[i];
                if (!KoordinatenImBereich(p.Breitengrad, p.Laengengrad)) {
                    ++Entfernt;
                    continue;
                }
                if (Schreiben != i) Trackpunkte.PunktKopieren(Schreiben, i);
                ++Schreiben;
            }
            // A boundary is recorded only when the segment kept points and something precedes it.
            // Example: a track of 6 points with boundary {3}, where points 1 and 3 are out of
            // range, keeps 0,2 | 4,5 and gets the boundary {2}.
            if (Schreiben > Vorher && Vorher > Anfang)
                NeueGrenzen.push_back(std::int32_t(Vorher - Anfang));
            SegmentVon = SegmentBis;
        }
        if (std::size_t(k) < Trackpunkte.Tracktabelle.size())
            Trackpunkte.Tracktabelle[std::size_t(k)].Segmentanfaenge = std::move(NeueGrenzen);
        Lesen = Ende;
        const std::int64_t Punkte = std::int64_t(Schreiben - Anfang);
        // The entry at k keeps its name here; it is either overwritten by a later moved entry or
        // reset by the loop after this one.
        if (Punkte == 0) continue; // ein leerer Track fällt samt Name weg
        // The entry is touched only when the track moved down or lost points.
        if (Behalten != k || Punkte != n) {
            // Der Name bleibt beim Track, auch wenn sein erster Punkt wegfiel.
            TRACKEINTRAG& t = Trackpunkte.Track(std::size_t(Behalten));
            t.AnzahlTrackpunkte = std::int32_t(Punkte);
            if (Behalten != k) {
                TRACKEINTRAG& Alt = Trackpunkte.Tracktabelle[std::size_t(k)];
                t.Trackname = std::move(Alt.Trackname);
                t.Segmentanfaenge = std::move(Alt.Segmentanfaenge);
            }
        }
        ++Behalten;
    }
    // Nothing was removed from the tracks, so the table and the list stay as they are.
    if (Behalten == T && Schreiben == Lesen) return Entfernt;
    // Hinter den übrigen Tracks leere Einträge (die Tabelle behält ihre
    // Länge: eine gelesene Datei bleibt eine mit Tracktabelle, auch wenn
    // kein Punkt übrig ist), keine frei gewordenen Punkte.
    const std::size_t Ende = std::min(Trackpunkte.Tracktabelle.size(), std::size_t(T));
    for (std::size_t k = std::size_t(Behalten); k < Ende; ++k)
        Trackpunkte.Tracktabelle[k] = TRACKEINTRAG{};
    // Only the freed gap [Schreiben, Lesen) is erased. Points beyond the last track's count stay
    // behind the kept tracks.
    Trackpunkte.erase(Trackpunkte.begin() + std::ptrdiff_t(Schreiben),
                      Trackpunkte.begin() + std::ptrdiff_t(Lesen));
    AnzahlTracks = Behalten;
    return Entfernt;
}

std::int64_t TRACKKONVERTIERUNG::WegpunkteAusserhalbEntfernen(WEGPUNKTLISTE& Wegpunkte,
                                                              std::int32_t& AnzahlWegpunkte) const {
    // Only the first AnzahlWegpunkte entries, clipped to the list size, are examined.
    const std::size_t W =
        std::min<std::size_t>(std::size_t(std::max(AnzahlWegpunkte, 0)), Wegpunkte.size());
    std::size_t Schreiben = 0;
    for (std::size_t i = 0; i < W; ++i) {
        WEGPUNKTE& w = Wegpunkte[i];
        if (!KoordinatenImBereich(w.Breitengrad, w.Laengengrad)) continue;
        // A stable compaction: kept waypoints retain their order.
        if (Schreiben != i) Wegpunkte[Schreiben] = std::move(w);
        ++Schreiben;
    }
    if (Schreiben == W) return 0;
    // Freed tail entries are reset to defaults rather than erased, so the list keeps its length.
    for (std::size_t i = Schreiben; i < W; ++i)
        Wegpunkte[i] = WEGPUNKTE{};
    AnzahlWegpunkte = std::int32_t(Schreiben);
    return std::int64_t(W - Schreiben);
}

void TRACKKONVERTIERUNG::PunkteAusserhalbMelden(std::int64_t Anzahl,
                                                const std::string& Dateiname) const {
    if (Anzahl <= 0) return;
    std::string Text = "In der Datei \"" + DateinameOhneOrdner(Dateiname) + "\" ";
    // Chooses singular or plural wording depending on the count.
    Text += Anzahl == 1 ? "wurde 1 Punkt" : "wurden " + std::to_string(Anzahl) + " Punkte";
    Text += " mit Koordinaten außerhalb des gültigen Bereichs (Breite ±90°, Länge ±180°) "
            "übergangen.";
    Senke.Zeigen("Pistrano - HINWEIS", Text, Symbol::Warnung, Knoepfe::Ok);
}

std::string TRACKKONVERTIERUNG::ZeichenEntfernen(std::string_view Text,
                                                 std::string_view Zeichen) const {
    std::string s;
    s.reserve(Text.size());
    // Drops every occurrence of any character listed in Zeichen.
    for (char c : Text)
        if (Zeichen.find(c) == std::string_view::npos) s += c;
    return s;
}

std::string TRACKKONVERTIERUNG::ZeichenErsetzen(std::string_view Text, char Alt, char Neu) const {
    std::string s(Text);
    for (char& c : s)
        if (c == Alt) c = Neu;
    return s;
}

// Converts only the listed two-byte sequences that begin with 0xC3 into the single byte given in
// each case. All other bytes are copied unchanged.
std::string TRACKKONVERTIERUNG::Utf8UmlauteWandeln(std::string_view Text) const {
    std::string s;
    s.reserve(Text.size());
    bool PaarOffen = false;
    for (unsigned char c : Text) {
        if (!PaarOffen) {
            if (c == 0xC3)
                PaarOffen = true;
            else
                s += char(c);
            continue;
        }
        PaarOffen = false;
        switch (c) {
        case 0xA4:
            s += '\xE4';
            break; // ä
        case 0xB6:
            s += '\xF6';
            break; // ö
        case 0xBC:
            s += '\xFC';
            break; // ü
        case 0x84:
            s += '\xC4';
            break; // Ä
        case 0x96:
            s += '\xD6';
            break; // Ö
        case 0x9C:
            s += '\xDC';
            break; // Ü
        case 0x9F: // ß
        case 0xB8:
            s += '\xDF';
            break; // 0xB8 gilt ebenfalls als ß
        default:
            // Any other byte after 0xC3 discards all conversions made so far and returns the input
            // unchanged.
            return std::string(Text); // andere Zeichen: Text unverändert
        }
    }
    // Ein 0xC3 am Ende ist schon nicht kopiert worden.
    return s;
}

// Repeats until the name is free and reports whether it changed. A stem "Weg" becomes "Weg_1",
// "Weg_9" becomes "Weg_10", and "Weg7" becomes "Weg7_1", since digits count as a number only after
// an underscore.
bool TRACKKONVERTIERUNG::DateinameNummerieren(std::string& Dateiname) const {
    bool Geaendert = false;
    while (PfadBelegt(Dateiname)) {
        Geaendert = true;
        std::string Endung = Dateiendung(Dateiname);
        std::string Stamm = Dateiname.substr(0, Dateiname.size() - Endung.size());
        std::size_t Ziffern = 0;
        while (Ziffern < Stamm.size() && Stamm[Stamm.size() - 1 - Ziffern] >= '0' &&
               Stamm[Stamm.size() - 1 - Ziffern] <= '9')
            ++Ziffern;
        std::int64_t Nummer = 0;
        // A stem consisting only of digits is not treated as numbered. The underscore and the
        // digits are removed before the new number is appended.
        if (Ziffern > 0 && Ziffern < Stamm.size() && Stamm[Stamm.size() - 1 - Ziffern] == '_') {
            for (std::size_t i = Stamm.size() - Ziffern; i < Stamm.size() && Nummer >= 0; ++i) {
                Nummer = Nummer * 10 + (Stamm[i] - '0');
                if (Nummer > std::numeric_limits<std::int32_t>::max()) Nummer = -1;
            }
            // A number above the 32-bit maximum restarts the count, so the next name tried ends in
            // "_1".
            if (Nummer < 0) Nummer = 0; // passt nicht in 32 Bit
            Stamm.resize(Stamm.size() - Ziffern - 1);
        }
        Dateiname = Stamm + "_" + std::to_string(Nummer + 1) + Endung;
    }
    return Geaendert;
}

bool TRACKKONVERTIERUNG::ZieldateiAnlegen(DATEISCHREIBER& Schreiber, std::string& Dateiname) const {
    // Die Schranke verhindert eine Endlosschleife, falls ein anderes Programm
    // jeden neuen Namen sofort belegt.
    for (int Versuch = 0; Versuch < 1000; ++Versuch) {
        // Renumbering is repeated on every attempt because Existiert means the name was taken
        // between the check and the creation.
        DateinameNummerieren(Dateiname);
        // An optional hook that sees each candidate name before creation is tried.
        if (NachDemNummerieren != nullptr) NachDemNummerieren(Dateiname);
        switch (Schreiber.Anlegen(Dateiname)) {
        case DATEISCHREIBER::Anlage::Angelegt:
            // The sink is told only about files that this call actually created.
            Senke.DateiErzeugt(Dateiname);
            return true;
        case DATEISCHREIBER::Anlage::Fehler:
            return false;
        case DATEISCHREIBER::Anlage::Existiert:
            break;
        }
    }
    return false;
}
