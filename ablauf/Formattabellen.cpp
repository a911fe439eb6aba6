#include "ablauf/Formattabellen.h"

#include "core/Dateien.h"

namespace {

QUELL_FORMAT_PARAMETER Quelle(std::string Bezeichnung, std::string_view Muster,
                              std::initializer_list<const char*> Endungen) {
    QUELL_FORMAT_PARAMETER z;
    z.Filter = Bezeichnung + "|" + std::string(Muster) + "|";
    z.Bezeichnung = std::move(Bezeichnung);
    std::size_t i = 0;
    for (const char* e : Endungen)
        z.Endungen[i++] = e;
    return z;
}

ZIEL_FORMAT_PARAMETER Ziel(std::string Bezeichnung, std::string Schalter, std::string_view Muster,
                           std::int32_t MehrereTracks) {
    ZIEL_FORMAT_PARAMETER z;
    z.Filter = Bezeichnung + "|" + std::string(Muster) + "|";
    z.Bezeichnung = std::move(Bezeichnung);
    z.Schalter = std::move(Schalter);
    z.MehrereTracks = MehrereTracks;
    return z;
}

} // namespace

std::vector<QUELL_FORMAT_PARAMETER> QuellformateBauen(int SpezialFunktionen) {
    std::vector<QUELL_FORMAT_PARAMETER> t = {
        Quelle(std::string(AlleDateien), "*.*", {".*"}),
        Quelle("Kompass-Tool [BINÄR] ( *.trk )", "*.trk", {".TRK"}),
        Quelle(SpezialFunktionen == 1 ? "Overlay [ASCII, BINÄR] ( *.ovl )"
                                      : "Overlay [ASCII] ( *.ovl )",
               "*.ovl", {".OVL"}),
        Quelle("GPX [ASCII] ( *.gpx )", "*.gpx", {".GPX"}),
        Quelle("TTQV [PCX5] [ASCII] ( *.trk )", "*.trk", {".TRK"}),
        Quelle("Garmin [PCX5] [ASCII] ( *.grm )", "*.grm", {".GRM"}),
        Quelle("Garmin [ASCII] ( *.crs, *.tcx )", "*.crs;*.tcx", {".CRS", ".TCX"}),
        Quelle("Fugawi [ASCII] ( *.txt )", "*.txt", {".TXT"}),
        Quelle("RTK-GPS [ASCII] ( *.pos )", "*.pos", {".POS"}),
        Quelle("Alpenvereinskarten [ASCII] ( *.tk )", "*.tk", {".TK"}),
        Quelle("NMEA Daten [ASCII] ( *.* )", "*.*", {".*"}),
        Quelle("Google Earth [ASCII] ( *.kml, *.kmz )", "*.kml;*.kmz", {".KML", ".KMZ"}),
        Quelle("G7ToWin [ASCII] ( *.g7t, *.txt )", "*.g7t;*.txt", {".G7T", ".TXT"}),
    };
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i].Index = std::int32_t(i);
    return t;
}

std::vector<ZIEL_FORMAT_PARAMETER> ZielformateBauen() {
    std::vector<ZIEL_FORMAT_PARAMETER> t = {
        Ziel("Kompass-Tool [BINÄR] ( *.trk )", "/KOM", "*.trk", 0),
        Ziel("Overlay [ASCII] ( *.ovl )", "/OVL", "*.ovl", 1),
        Ziel("GPX [ASCII] ( *.gpx )", "/GPX", "*.gpx", 1),
        Ziel("TTQV [PCX5] [ASCII] ( *.trk )", "/TTQ", "*.trk", 1),
        Ziel("Garmin [PCX5] [ASCII] ( *.grm )", "/GAR", "*.grm", 1),
        Ziel("Fugawi [ASCII] ( *.txt )", "/FUG", "*.txt", 0),
        Ziel("Alpenvereinskarten [ASCII] ( *.tk )", "/ALP", "*.tk", 0),
        Ziel("Google Earth [ASCII] ( *.kml )", "/GOO", "*.kml", 1),
        Ziel("Google Earth [ASCII] ( *.kmz )", "/GOZ", "*.kmz", 1),
        Ziel("G7ToWin [ASCII] ( *.g7t )", "/G7T", "*.g7t", 1),
    };
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i].Index = std::int32_t(i);
    return t;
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
    std::string f;
    for (const auto& z : Quellformate)
        f += z.Filter;
    return f;
}

std::string DialogfilterZiel(const std::vector<ZIEL_FORMAT_PARAMETER>& Zielformate) {
    std::string f;
    for (const auto& z : Zielformate)
        f += z.Filter;
    return f;
}

std::string FilterMuster(std::string_view Filter) {
    std::size_t a = Filter.find('|');
    if (a == std::string_view::npos) return {};
    std::size_t b = Filter.find('|', a + 1);
    return std::string(Filter.substr(a + 1, b == std::string_view::npos ? b : b - a - 1));
}
