/*
 * Builds the tables of source, target and waypoint formats used by the load and save steps and the
 * file dialogs. Each row holds a dialog filter fragment "Bezeichnung|Muster|", a lookup key
 * (Kennung or Schalter) and plain function pointers. Small templates produce these pointers, each
 * forwarding to a TRACKKONVERTIERUNG member with the row's fixed arguments. A source row may hold
 * several partial readers that QUELL_FORMAT_PARAMETER::Lesen tries in order. Each table is
 * numbered after it is built, so Index equals the row position, and the filter index (Index + 1)
 * maps back to the row.
 */
#include "ablauf/Formattabellen.h"

#include "core/Dateien.h"

namespace {

using T = TRACKKONVERTIERUNG;

// ---- Leser und Schreiber der Zeilen ----
// Jeder ruft die öffentliche Operation der Engine mit den Listen der Zeile.

template <auto Operation>
Ergebnis TrackLesen(const T& K, TRACKLISTEN& L, const std::string& Datei, const FUGAWI_PARAMETER&) {
    // Operation is a member pointer fixed at compile time, so each instantiation is a distinct
    // plain function that fits a table entry. The column order is accepted but not passed on.
    return (K.*Operation)(L.Trackpunkte, L.AnzahlTracks, L.Wegpunkte, L.AnzahlWegpunkte, Datei,
                          L.Vorhanden, L.TrackpunktPlaetze, 0);
}

// Fugawi und RTK-GPS bekommen die Spaltenreihenfolge mit.
template <auto Operation>
Ergebnis TrackLesenMitSpalten(const T& K, TRACKLISTEN& L, const std::string& Datei,
                              const FUGAWI_PARAMETER& P) {
    return (K.*Operation)(L.Trackpunkte, L.AnzahlTracks, L.Wegpunkte, L.AnzahlWegpunkte, Datei, P,
                          L.Vorhanden, L.TrackpunktPlaetze, 0);
}

// Used by every target row whose engine call takes only the lists, the counts, the path and
// Vorhanden.
template <auto Operation> Ergebnis TrackSchreiben(const T& K, const SCHREIBAUFTRAG& S) {
    return (K.*Operation)(S.Trackpunkte, S.AnzahlTracks, S.Wegpunkte, S.AnzahlWegpunkte,
                          S.Zieldatei, S.Vorhanden);
}

// Only the overlay writer receives the map choice and the silent flag.
Ergebnis OverlaySchreiben(const T& K, const SCHREIBAUFTRAG& S) {
    return K.OverlaySchreiben(S.Trackpunkte, S.AnzahlTracks, S.Wegpunkte, S.AnzahlWegpunkte,
                              S.Zieldatei, S.Vorhanden, S.Kartenwahl, S.StillModus);
}

// PCX5: Variante 0 TTQV (Vorzeichen), 1 Garmin (N/S, E/W).
template <int Variante> Ergebnis Pcx5Schreiben(const T& K, const SCHREIBAUFTRAG& S) {
    return K.Pcx5TrackSchreiben(S.Trackpunkte, S.AnzahlTracks, S.Wegpunkte, S.AnzahlWegpunkte,
                                S.Zieldatei, S.Vorhanden, Variante);
}

Ergebnis KmlSchreiben(const T& K, const SCHREIBAUFTRAG& S) {
    return K.KmlTrackSchreiben(S.Trackpunkte, S.AnzahlTracks, S.Wegpunkte, S.AnzahlWegpunkte,
                               S.Zieldatei, 0, S.Vorhanden);
}

template <auto Operation>
Ergebnis WegpunkteLesen(const T& K, WEGPUNKTLISTE& W, std::int32_t& n, const std::string& Datei) {
    // These forwarders let the waypoint tables store one pointer type regardless of the engine
    // member's exact signature.
    return (K.*Operation)(W, n, 0, Datei);
}

template <auto Operation>
Ergebnis WegpunktlisteSchreiben(const T& K, const WEGPUNKTLISTE& W, std::int32_t n,
                                const std::string& Ziel) {
    return (K.*Operation)(W, n, Ziel);
}

template <int Variante>
Ergebnis Pcx5WegpunkteSchreiben(const T& K, const WEGPUNKTLISTE& W, std::int32_t n,
                                const std::string& Ziel) {
    return K.Pcx5WegpunkteSchreiben(W, n, Ziel, Variante);
}

// Schreibt Datensatz 0 der Liste: eine Datei je Wegpunkt.
Ergebnis KompassWegpunktSchreiben(const T& K, const WEGPUNKTLISTE& W, std::int32_t,
                                  const std::string& Ziel) {
    // The count is ignored; the engine member receives only the list and the target path.
    return K.KompassWegpunkteSchreiben(W, Ziel);
}

// Each partial reader pairs a name with its forwarding function. The overlay row combines two or
// three of them.
const TEILLESER KompassLeser{"kompass", TrackLesen<&T::KompassTrackLesen>};
const TEILLESER OverlayAsciiLeser{"overlay_ascii", TrackLesen<&T::OverlayAsciiLesen>};
const TEILLESER OverlayXmlLeser{"overlay_xml", TrackLesen<&T::OverlayXmlLesen>};
const TEILLESER OverlayBinaerLeser{"overlay_binaer", TrackLesen<&T::OverlayBinaerLesen>};
const TEILLESER GpxLeser{"gpx", TrackLesen<&T::GpxTrackLesen>};
const TEILLESER Pcx5Leser{"pcx5", TrackLesen<&T::Pcx5TrackLesen>};
const TEILLESER CrsTcxLeser{"crstcx", TrackLesen<&T::CrsTcxTrackLesen>};
const TEILLESER FugawiLeser{"fugawi", TrackLesenMitSpalten<&T::FugawiLesen>};
const TEILLESER RtkPosLeser{"rtkpos", TrackLesenMitSpalten<&T::RtkPosLesen>};
const TEILLESER AlpenvereinLeser{"alpenverein", TrackLesen<&T::AlpenvereinLesen>};
const TEILLESER NmeaLeser{"nmea", TrackLesen<&T::NmeaLesen>};
const TEILLESER KmlLeser{"kml", TrackLesen<&T::KmlTrackLesen>};
const TEILLESER G7ToWinLeser{"g7towin", TrackLesen<&T::G7ToWinTrackLesen>};

QUELL_FORMAT_PARAMETER Quelle(std::string Kennung, std::string Bezeichnung, std::string_view Muster,
                              std::initializer_list<const char*> Endungen,
                              std::vector<TEILLESER> Leser) {
    QUELL_FORMAT_PARAMETER z;
    // The filter text is built before Bezeichnung is moved, because the move leaves the parameter
    // unusable.
    z.Filter = Bezeichnung + "|" + std::string(Muster) + "|";
    z.Bezeichnung = std::move(Bezeichnung);
    z.Kennung = std::move(Kennung);
    std::size_t i = 0;
    // The endings are written into Endungen by position, so a row may list no more endings than
    // that array holds.
    for (const char* e : Endungen)
        z.Endungen[i++] = e;
    z.Leser = std::move(Leser);
    return z;
}

ZIEL_FORMAT_PARAMETER Ziel(std::string Bezeichnung, std::string Schalter, std::string_view Muster,
                           std::int32_t MehrereTracks, TRACKSCHREIBER Schreiben) {
    ZIEL_FORMAT_PARAMETER z;
    // As in Quelle, the filter is assembled before the move.
    z.Filter = Bezeichnung + "|" + std::string(Muster) + "|";
    z.Bezeichnung = std::move(Bezeichnung);
    z.Schalter = std::move(Schalter);
    z.MehrereTracks = MehrereTracks;
    z.Schreiben = Schreiben;
    return z;
}

WEGPUNKT_QUELLE Wegpunktquelle(std::string Kennung, std::string Schalter, std::string Bezeichnung,
                               std::string_view Muster, WEGPUNKTLESER Lesen) {
    WEGPUNKT_QUELLE z;
    z.Filter = Bezeichnung + "|" + std::string(Muster) + "|";
    z.Bezeichnung = std::move(Bezeichnung);
    z.Schalter = std::move(Schalter);
    z.Kennung = std::move(Kennung);
    z.Lesen = Lesen;
    return z;
}

WEGPUNKT_ZIEL Wegpunktziel(std::string Schalter, std::string Bezeichnung, std::string_view Muster,
                           WEGPUNKTSCHREIBER Schreiben, bool JeWegpunkt = false) {
    WEGPUNKT_ZIEL z;
    z.Filter = Bezeichnung + "|" + std::string(Muster) + "|";
    z.Bezeichnung = std::move(Bezeichnung);
    z.Schalter = std::move(Schalter);
    z.Schreiben = Schreiben;
    z.JeWegpunkt = JeWegpunkt;
    return z;
}

template <class ZEILE> void Nummerieren(std::vector<ZEILE>& t) {
    // Index is what the filter index of the dialogs and of the command line is derived from, as
    // Index + 1.
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i].Index = std::int32_t(i);
}

template <class ZEILE> std::string Dialogfilter(const std::vector<ZEILE>& Tabelle) {
    // The fragments are concatenated in table order, so the result ends with "|".
    std::string f;
    for (const auto& z : Tabelle)
        f += z.Filter;
    return f;
}

} // namespace

void TRACKLISTEN::Leeren() {
    // The counts and TrackpunktPlaetze go to zero together with the lists, so a later reader
    // starts from a consistent empty state.
    Trackpunkte.clear();
    Wegpunkte.clear();
    AnzahlTracks = 0;
    AnzahlWegpunkte = 0;
    TrackpunktPlaetze = 0;
}

Ergebnis QUELL_FORMAT_PARAMETER::Lesen(const TRACKKONVERTIERUNG& K, TRACKLISTEN& Listen,
                                       const std::string& Datei,
                                       const FUGAWI_PARAMETER& Parameter) const {
    // A row without readers, such as the detection row, returns NichtLesbar.
    Ergebnis r = Ergebnis::NichtLesbar; // die Zeile der Erkennung liest nicht selbst
    for (std::size_t i = 0; i < Leser.size(); ++i) {
        // Only the second and later readers get emptied lists; the first sees them as the caller
        // left them. The last reader's result is returned if none succeeds.
        if (i > 0) Listen.Leeren();
        r = Leser[i].Lesen(K, Listen, Datei, Parameter);
        if (r == Ergebnis::Erfolg) break;
    }
    return r;
}

std::vector<QUELL_FORMAT_PARAMETER> QuellformateBauen(int SpezialFunktionen) {
    // Only the value 1 enables the binary overlay reader.
    const bool Spezial = SpezialFunktionen == 1;
    std::vector<TEILLESER> Overlay = {OverlayAsciiLeser, OverlayXmlLeser};
    if (Spezial) Overlay.push_back(OverlayBinaerLeser);
    // Row order matters. Row 0 must stay the detection row because out-of-range filter indices
    // fall back to it, and detection tries rows in this order. ".TRK" appears for kompass and
    // ttqv, and ".TXT" for fugawi and g7towin. For "x.trk", kompass is tried first and then every
    // later row.
    std::vector<QUELL_FORMAT_PARAMETER> t = {
        Quelle("erkennung", std::string(AlleDateien), "*.*", {".*"}, {}),
        Quelle("kompass", "Kompass-Tool [BINÄR] ( *.trk )", "*.trk", {".TRK"}, {KompassLeser}),
        Quelle("overlay",
               Spezial ? "Overlay [ASCII, BINÄR] ( *.ovl )" : "Overlay [ASCII] ( *.ovl )", "*.ovl",
               {".OVL"}, Overlay),
        Quelle("gpx", "GPX [ASCII] ( *.gpx )", "*.gpx", {".GPX"}, {GpxLeser}),
        Quelle("ttqv", "TTQV [PCX5] [ASCII] ( *.trk )", "*.trk", {".TRK"}, {Pcx5Leser}),
        Quelle("garmin", "Garmin [PCX5] [ASCII] ( *.grm )", "*.grm", {".GRM"}, {Pcx5Leser}),
        Quelle("crstcx", "Garmin [ASCII] ( *.crs, *.tcx )", "*.crs;*.tcx", {".CRS", ".TCX"},
               {CrsTcxLeser}),
        Quelle("fugawi", "Fugawi [ASCII] ( *.txt )", "*.txt", {".TXT"}, {FugawiLeser}),
        Quelle("rtkpos", "RTK-GPS [ASCII] ( *.pos )", "*.pos", {".POS"}, {RtkPosLeser}),
        Quelle("alpenverein", "Alpenvereinskarten [ASCII] ( *.tk )", "*.tk", {".TK"},
               {AlpenvereinLeser}),
        Quelle("nmea", "NMEA Daten [ASCII] ( *.* )", "*.*", {".*"}, {NmeaLeser}),
        Quelle("kml", "Google Earth [ASCII] ( *.kml, *.kmz )", "*.kml;*.kmz", {".KML", ".KMZ"},
               {KmlLeser}),
        Quelle("g7towin", "G7ToWin [ASCII] ( *.g7t, *.txt )", "*.g7t;*.txt", {".G7T", ".TXT"},
               {G7ToWinLeser}),
    };
    Nummerieren(t);
    return t;
}

std::vector<ZIEL_FORMAT_PARAMETER> ZielformateBauen() {
    // MehrereTracks 0 marks the formats with one track per file (Kompass, Fugawi, Alpenverein),
    // which ZieldateiErzeugen limits or announces. The switch order fixes the filter index: "/KOM"
    // is 1 and "/G7T" is 10.
    std::vector<ZIEL_FORMAT_PARAMETER> t = {
        Ziel("Kompass-Tool [BINÄR] ( *.trk )", "/KOM", "*.trk", 0,
             TrackSchreiben<&T::KompassTrackSchreiben>),
        Ziel("Overlay [ASCII] ( *.ovl )", "/OVL", "*.ovl", 1, OverlaySchreiben),
        Ziel("GPX [ASCII] ( *.gpx )", "/GPX", "*.gpx", 1, TrackSchreiben<&T::GpxTrackSchreiben>),
        Ziel("TTQV [PCX5] [ASCII] ( *.trk )", "/TTQ", "*.trk", 1, Pcx5Schreiben<0>),
        Ziel("Garmin [PCX5] [ASCII] ( *.grm )", "/GAR", "*.grm", 1, Pcx5Schreiben<1>),
        Ziel("Fugawi [ASCII] ( *.txt )", "/FUG", "*.txt", 0, TrackSchreiben<&T::FugawiSchreiben>),
        Ziel("Alpenvereinskarten [ASCII] ( *.tk )", "/ALP", "*.tk", 0,
             TrackSchreiben<&T::AlpenvereinSchreiben>),
        Ziel("Google Earth [ASCII] ( *.kml )", "/GOO", "*.kml", 1, KmlSchreiben),
        Ziel("Google Earth [ASCII] ( *.kmz )", "/GOZ", "*.kmz", 1,
             TrackSchreiben<&T::KmzTrackSchreiben>),
        Ziel("G7ToWin [ASCII] ( *.g7t )", "/G7T", "*.g7t", 1,
             TrackSchreiben<&T::G7ToWinTrackSchreiben>),
    };
    Nummerieren(t);
    return t;
}

std::vector<WEGPUNKT_QUELLE> WegpunktquellenBauen() {
    // The waypoint sources share switches with the track targets but form their own numbered
    // table.
    std::vector<WEGPUNKT_QUELLE> t = {
        Wegpunktquelle("kompass_wegpunkte", "/KOM", "Kompass-Tool Wegpunkt ( *.pos )", "*.pos",
                       WegpunkteLesen<&T::KompassWegpunkteLesen>),
        Wegpunktquelle("glopus_wegpunkte", "/GLO", "Glopus Wegpunkt ( *.asc )", "*.asc",
                       WegpunkteLesen<&T::GlopusWegpunkteLesen>),
        Wegpunktquelle("kml_wegpunkte", "/GOO", "Google Earth Wegpunkt ( *.kml )", "*.kml",
                       WegpunkteLesen<&T::KmlWegpunkteLesen>),
        Wegpunktquelle("pcx5_wegpunkte", "/WPT", "TTQV / Garmin Wegpunkt ( *.wpt, *.trk, *.grm )",
                       "*.wpt;*.trk;*.grm", WegpunkteLesen<&T::Pcx5WegpunkteLesen>),
        Wegpunktquelle("crstcx_wegpunkte", "/CRS", "Garmin Wegpunkt ( *.crs, *.tcx )",
                       "*.crs;*.tcx", WegpunkteLesen<&T::CrsTcxWegpunkteLesen>),
        Wegpunktquelle("gpx_wegpunkte", "/GPX", "GPX Wegpunkt ( *.gpx )", "*.gpx",
                       WegpunkteLesen<&T::GpxWegpunkteLesen>),
    };
    Nummerieren(t);
    return t;
}

std::vector<WEGPUNKT_ZIEL> WegpunktzieleBauen() {
    // Only the Kompass target is marked JeWegpunkt, writing one file per waypoint.
    std::vector<WEGPUNKT_ZIEL> t = {
        Wegpunktziel("/KOM", "Kompass-Tool Wegpunkt ( *.pos )", "*.pos", KompassWegpunktSchreiben,
                     true),
        Wegpunktziel("/GLO", "Glopus Wegpunkt ( *.asc )", "*.asc",
                     WegpunktlisteSchreiben<&T::GlopusWegpunkteSchreiben>),
        Wegpunktziel("/GOO", "Google Earth Wegpunkt ( *.kml )", "*.kml",
                     WegpunktlisteSchreiben<&T::KmlWegpunkteSchreiben>),
        Wegpunktziel("/TTQ", "TTQV Wegpunkt ( *.wpt )", "*.wpt", Pcx5WegpunkteSchreiben<0>),
        Wegpunktziel("/GAR", "Garmin Wegpunkt ( *.wpt )", "*.wpt", Pcx5WegpunkteSchreiben<1>),
        Wegpunktziel("/GPX", "GPX Wegpunkt ( *.gpx )", "*.gpx",
                     WegpunktlisteSchreiben<&T::GpxWegpunkteSchreiben>),
    };
    Nummerieren(t);
    return t;
}

// The first row with an equal Kennung wins; nullptr when none matches.
const QUELL_FORMAT_PARAMETER* QuellzeileSuchen(const std::vector<QUELL_FORMAT_PARAMETER>& Tabelle,
                                               std::string_view Kennung) {
    for (const auto& z : Tabelle)
        if (z.Kennung == Kennung) return &z;
    return nullptr;
}

const ZIEL_FORMAT_PARAMETER* ZielzeileSuchen(const std::vector<ZIEL_FORMAT_PARAMETER>& Tabelle,
                                             std::string_view Schalter) {
    for (const auto& z : Tabelle)
        if (z.Schalter == Schalter) return &z;
    return nullptr;
}

// Collects characters from the first "*" up to ")", skipping spaces and brackets, and lets
// Dateiendung take the extension. Example: "Google Earth [ASCII] ( *.kml )" gives "*.kml" and then
// ".kml". A name without "*" passes an empty pattern.
std::string ZielEndung(std::string_view Bezeichnung) {
    std::string Muster;
    std::size_t Stern = Bezeichnung.find('*');
    if (Stern != std::string_view::npos) {
        for (std::size_t i = Stern; i < Bezeichnung.size() && Bezeichnung[i] != ')'; ++i) {
            char c = Bezeichnung[i];
            if (c != ' ' && c != '(' && c != '[' && c != ']') Muster += c;
        }
    }
    return Dateiendung(Muster);
}

std::string DialogfilterQuelle(const std::vector<QUELL_FORMAT_PARAMETER>& Quellformate) {
    return Dialogfilter(Quellformate);
}

std::string DialogfilterZiel(const std::vector<ZIEL_FORMAT_PARAMETER>& Zielformate) {
    return Dialogfilter(Zielformate);
}

std::string WegpunktfilterOeffnen() {
    std::string f = Dialogfilter(WegpunktquellenBauen());
    // The waypoint dialogs get the filter without its final "|", unlike the track filters.
    f.pop_back();
    return f;
}

std::string WegpunktfilterSpeichern() {
    std::string f = Dialogfilter(WegpunktzieleBauen());
    f.pop_back();
    return f;
}

// Returns the pattern between the first and second "|". Example: "GPX [ASCII] ( *.gpx )|*.gpx|"
// gives "*.gpx". Without a second "|" it returns the rest of the text, and without any "|" it
// returns an empty string.
std::string FilterMuster(std::string_view Filter) {
    std::size_t a = Filter.find('|');
    if (a == std::string_view::npos) return {};
    std::size_t b = Filter.find('|', a + 1);
    return std::string(Filter.substr(a + 1, b == std::string_view::npos ? b : b - a - 1));
}
