#include "ablauf/Formattabellen.h"

#include "core/Dateien.h"

namespace {

using K_ = const TRACKKONVERTIERUNG&;

// ---- Leser und Schreiber der Zeilen ----
// Jeder ruft die öffentliche Operation der Engine mit den Listen der Zeile.

#define PISTRANO_TRACKLESER(Operation)                                                             \
    [](K_ K, TRACKLISTEN& L, const std::string& Datei, const FUGAWI_PARAMETER&) {                  \
        return K.Operation(L.Trackpunkte, L.AnzahlTracks, L.Wegpunkte, L.AnzahlWegpunkte, Datei,   \
                           L.Vorhanden, L.TrackpunktPlaetze, 0);                                   \
    }
#define PISTRANO_TRACKLESER_SPALTEN(Operation)                                                     \
    [](K_ K, TRACKLISTEN& L, const std::string& Datei, const FUGAWI_PARAMETER& P) {                \
        return K.Operation(L.Trackpunkte, L.AnzahlTracks, L.Wegpunkte, L.AnzahlWegpunkte, Datei,   \
                           P, L.Vorhanden, L.TrackpunktPlaetze, 0);                                \
    }

const TEILLESER KompassLeser{"kompass", PISTRANO_TRACKLESER(KompassTrackLesen)};
const TEILLESER OverlayAsciiLeser{"overlay_ascii", PISTRANO_TRACKLESER(OverlayAsciiLesen)};
const TEILLESER OverlayXmlLeser{"overlay_xml", PISTRANO_TRACKLESER(OverlayXmlLesen)};
const TEILLESER OverlayBinaerLeser{"overlay_binaer", PISTRANO_TRACKLESER(OverlayBinaerLesen)};
const TEILLESER GpxLeser{"gpx", PISTRANO_TRACKLESER(GpxTrackLesen)};
const TEILLESER Pcx5Leser{"pcx5", PISTRANO_TRACKLESER(Pcx5TrackLesen)};
const TEILLESER CrsTcxLeser{"crstcx", PISTRANO_TRACKLESER(CrsTcxTrackLesen)};
const TEILLESER FugawiLeser{"fugawi", PISTRANO_TRACKLESER_SPALTEN(FugawiLesen)};
const TEILLESER RtkPosLeser{"rtkpos", PISTRANO_TRACKLESER_SPALTEN(RtkPosLesen)};
const TEILLESER AlpenvereinLeser{"alpenverein", PISTRANO_TRACKLESER(AlpenvereinLesen)};
const TEILLESER NmeaLeser{"nmea", PISTRANO_TRACKLESER(NmeaLesen)};
const TEILLESER KmlLeser{"kml", PISTRANO_TRACKLESER(KmlTrackLesen)};
const TEILLESER G7ToWinLeser{"g7towin", PISTRANO_TRACKLESER(G7ToWinTrackLesen)};

#undef PISTRANO_TRACKLESER
#undef PISTRANO_TRACKLESER_SPALTEN

#define PISTRANO_SCHREIBER(Aufruf) [](K_ K, const SCHREIBAUFTRAG& S) { return K.Aufruf; }
#define PISTRANO_LISTEN S.Trackpunkte, S.AnzahlTracks, S.Wegpunkte, S.AnzahlWegpunkte, S.Zieldatei

QUELL_FORMAT_PARAMETER Quelle(std::string Kennung, std::string Bezeichnung, std::string_view Muster,
                              std::initializer_list<const char*> Endungen,
                              std::vector<TEILLESER> Leser) {
    QUELL_FORMAT_PARAMETER z;
    z.Filter = Bezeichnung + "|" + std::string(Muster) + "|";
    z.Bezeichnung = std::move(Bezeichnung);
    z.Kennung = std::move(Kennung);
    std::size_t i = 0;
    for (const char* e : Endungen)
        z.Endungen[i++] = e;
    z.Leser = std::move(Leser);
    return z;
}

ZIEL_FORMAT_PARAMETER Ziel(std::string Bezeichnung, std::string Schalter, std::string_view Muster,
                           std::int32_t MehrereTracks, TRACKSCHREIBER Schreiben) {
    ZIEL_FORMAT_PARAMETER z;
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
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i].Index = std::int32_t(i);
}

template <class ZEILE> std::string Dialogfilter(const std::vector<ZEILE>& Tabelle) {
    std::string f;
    for (const auto& z : Tabelle)
        f += z.Filter;
    return f;
}

} // namespace

void TRACKLISTEN::Leeren() {
    Trackpunkte.clear();
    Wegpunkte.clear();
    AnzahlTracks = 0;
    AnzahlWegpunkte = 0;
    TrackpunktPlaetze = 0;
}

LESEERGEBNIS QUELL_FORMAT_PARAMETER::Lesen(const TRACKKONVERTIERUNG& K, TRACKLISTEN& Listen,
                                           const std::string& Datei,
                                           const FUGAWI_PARAMETER& Parameter) const {
    LESEERGEBNIS r = Ergebnis::NichtLesbar; // die Zeile der Erkennung liest nicht selbst
    for (std::size_t i = 0; i < Leser.size(); ++i) {
        if (i > 0) Listen.Leeren();
        r = Leser[i].Lesen(K, Listen, Datei, Parameter);
        if (r == Ergebnis::Erfolg) break;
    }
    return r;
}

std::vector<QUELL_FORMAT_PARAMETER> QuellformateBauen(int SpezialFunktionen) {
    const bool Spezial = SpezialFunktionen == 1;
    std::vector<TEILLESER> Overlay = {OverlayAsciiLeser, OverlayXmlLeser};
    if (Spezial) Overlay.push_back(OverlayBinaerLeser);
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
    std::vector<ZIEL_FORMAT_PARAMETER> t = {
        Ziel("Kompass-Tool [BINÄR] ( *.trk )", "/KOM", "*.trk", 0,
             PISTRANO_SCHREIBER(KompassTrackSchreiben(PISTRANO_LISTEN, S.Vorhanden))),
        Ziel("Overlay [ASCII] ( *.ovl )", "/OVL", "*.ovl", 1,
             PISTRANO_SCHREIBER(
                 OverlaySchreiben(PISTRANO_LISTEN, S.Vorhanden, S.Kartenwahl, S.StillModus))),
        Ziel("GPX [ASCII] ( *.gpx )", "/GPX", "*.gpx", 1,
             PISTRANO_SCHREIBER(GpxTrackSchreiben(PISTRANO_LISTEN, S.Vorhanden))),
        // PCX5: Variante 0 TTQV, 1 Garmin.
        Ziel("TTQV [PCX5] [ASCII] ( *.trk )", "/TTQ", "*.trk", 1,
             PISTRANO_SCHREIBER(Pcx5TrackSchreiben(PISTRANO_LISTEN, S.Vorhanden, 0))),
        Ziel("Garmin [PCX5] [ASCII] ( *.grm )", "/GAR", "*.grm", 1,
             PISTRANO_SCHREIBER(Pcx5TrackSchreiben(PISTRANO_LISTEN, S.Vorhanden, 1))),
        Ziel("Fugawi [ASCII] ( *.txt )", "/FUG", "*.txt", 0,
             PISTRANO_SCHREIBER(FugawiSchreiben(PISTRANO_LISTEN, S.Vorhanden))),
        Ziel("Alpenvereinskarten [ASCII] ( *.tk )", "/ALP", "*.tk", 0,
             PISTRANO_SCHREIBER(AlpenvereinSchreiben(PISTRANO_LISTEN, S.Vorhanden))),
        Ziel("Google Earth [ASCII] ( *.kml )", "/GOO", "*.kml", 1,
             PISTRANO_SCHREIBER(KmlTrackSchreiben(PISTRANO_LISTEN, 0, S.Vorhanden))),
        Ziel("Google Earth [ASCII] ( *.kmz )", "/GOZ", "*.kmz", 1,
             PISTRANO_SCHREIBER(KmzTrackSchreiben(PISTRANO_LISTEN, S.Vorhanden))),
        Ziel("G7ToWin [ASCII] ( *.g7t )", "/G7T", "*.g7t", 1,
             PISTRANO_SCHREIBER(G7ToWinTrackSchreiben(PISTRANO_LISTEN, S.Vorhanden))),
    };
    Nummerieren(t);
    return t;
}

#undef PISTRANO_SCHREIBER
#undef PISTRANO_LISTEN

std::vector<WEGPUNKT_QUELLE> WegpunktquellenBauen() {
    std::vector<WEGPUNKT_QUELLE> t = {
        Wegpunktquelle("kompass_wegpunkte", "/KOM", "Kompass-Tool Wegpunkt ( *.pos )", "*.pos",
                       [](K_ K, WEGPUNKTLISTE& W, std::int32_t& n, const std::string& D) {
                           return K.KompassWegpunkteLesen(W, n, 0, D);
                       }),
        Wegpunktquelle("glopus_wegpunkte", "/GLO", "Glopus Wegpunkt ( *.asc )", "*.asc",
                       [](K_ K, WEGPUNKTLISTE& W, std::int32_t& n, const std::string& D) {
                           return K.GlopusWegpunkteLesen(W, n, 0, D);
                       }),
        Wegpunktquelle("kml_wegpunkte", "/GOO", "Google Earth Wegpunkt ( *.kml )", "*.kml",
                       [](K_ K, WEGPUNKTLISTE& W, std::int32_t& n, const std::string& D) {
                           return K.KmlWegpunkteLesen(W, n, 0, D);
                       }),
        Wegpunktquelle("pcx5_wegpunkte", "/WPT", "TTQV / Garmin Wegpunkt ( *.wpt, *.trk, *.grm )",
                       "*.wpt;*.trk;*.grm",
                       [](K_ K, WEGPUNKTLISTE& W, std::int32_t& n, const std::string& D) {
                           return K.Pcx5WegpunkteLesen(W, n, 0, D);
                       }),
        Wegpunktquelle("crstcx_wegpunkte", "/CRS", "Garmin Wegpunkt ( *.crs, *.tcx )",
                       "*.crs;*.tcx",
                       [](K_ K, WEGPUNKTLISTE& W, std::int32_t& n, const std::string& D) {
                           return K.CrsTcxWegpunkteLesen(W, n, 0, D);
                       }),
        Wegpunktquelle("gpx_wegpunkte", "/GPX", "GPX Wegpunkt ( *.gpx )", "*.gpx",
                       [](K_ K, WEGPUNKTLISTE& W, std::int32_t& n, const std::string& D) {
                           return K.GpxWegpunkteLesen(W, n, 0, D);
                       }),
    };
    Nummerieren(t);
    return t;
}

std::vector<WEGPUNKT_ZIEL> WegpunktzieleBauen() {
    std::vector<WEGPUNKT_ZIEL> t = {
        // Schreibt Datensatz 0 der Liste: eine Datei je Wegpunkt.
        Wegpunktziel(
            "/KOM", "Kompass-Tool Wegpunkt ( *.pos )", "*.pos",
            [](K_ K, const WEGPUNKTLISTE& W, std::int32_t, const std::string& Z) {
                return K.KompassWegpunkteSchreiben(W, Z);
            },
            true),
        Wegpunktziel("/GLO", "Glopus Wegpunkt ( *.asc )", "*.asc",
                     [](K_ K, const WEGPUNKTLISTE& W, std::int32_t n, const std::string& Z) {
                         return K.GlopusWegpunkteSchreiben(W, n, Z);
                     }),
        Wegpunktziel("/GOO", "Google Earth Wegpunkt ( *.kml )", "*.kml",
                     [](K_ K, const WEGPUNKTLISTE& W, std::int32_t n, const std::string& Z) {
                         return K.KmlWegpunkteSchreiben(W, n, Z);
                     }),
        Wegpunktziel("/TTQ", "TTQV Wegpunkt ( *.wpt )", "*.wpt",
                     [](K_ K, const WEGPUNKTLISTE& W, std::int32_t n, const std::string& Z) {
                         return K.Pcx5WegpunkteSchreiben(W, n, Z, 0);
                     }),
        Wegpunktziel("/GAR", "Garmin Wegpunkt ( *.wpt )", "*.wpt",
                     [](K_ K, const WEGPUNKTLISTE& W, std::int32_t n, const std::string& Z) {
                         return K.Pcx5WegpunkteSchreiben(W, n, Z, 1);
                     }),
        Wegpunktziel("/GPX", "GPX Wegpunkt ( *.gpx )", "*.gpx",
                     [](K_ K, const WEGPUNKTLISTE& W, std::int32_t n, const std::string& Z) {
                         return K.GpxWegpunkteSchreiben(W, n, Z);
                     }),
    };
    Nummerieren(t);
    return t;
}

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
    f.pop_back();
    return f;
}

std::string WegpunktfilterSpeichern() {
    std::string f = Dialogfilter(WegpunktzieleBauen());
    f.pop_back();
    return f;
}

std::string FilterMuster(std::string_view Filter) {
    std::size_t a = Filter.find('|');
    if (a == std::string_view::npos) return {};
    std::size_t b = Filter.find('|', a + 1);
    return std::string(Filter.substr(a + 1, b == std::string_view::npos ? b : b - a - 1));
}
