#include "core/Zip.h"
#include "Hilfen.h"

#include <gtest/gtest.h>
#include <zip.h>

namespace {

// Baut ein Archiv mit mehreren Einträgen, wie andere Programme es schreiben.
void ArchivAnlegen(const std::string& Name,
                   const std::vector<std::pair<std::string, std::string>>& Eintraege) {
    int Fehler = 0;
    zip_t* z = zip_open(Name.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &Fehler);
    ASSERT_NE(z, nullptr);
    for (const auto& [n, d] : Eintraege) {
        if (n.back() == '/') {
            zip_dir_add(z, n.c_str(), 0);
            continue;
        }
        zip_source_t* s = zip_source_buffer(z, d.data(), d.size(), 0);
        zip_file_add(z, n.c_str(), s, 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

TEST(Zip, ErsterPassenderEintragInBeliebigemOrdner) {
    TEMPORDNER Ordner;
    ArchivAnlegen(Ordner / "a.kmz", {{"bilder/", ""},
                                     {"bilder/x.png", "PNG"},
                                     {"files/Doc.KML", "erste"},
                                     {"doc.kml", "zweite"}});
    EXPECT_EQ(ZipEintragLesen(Ordner / "a.kmz", ".kml"), "erste");
    EXPECT_FALSE(ZipEintragLesen(Ordner / "a.kmz", ".xml").has_value());
    DateiAnlegen(Ordner / "kein.kmz", "<kml/>");
    EXPECT_FALSE(ZipEintragLesen(Ordner / "kein.kmz", ".kml").has_value());
    EXPECT_FALSE(ZipEintragLesen(Ordner / "fehlt.kmz", ".kml").has_value());
}

TEST(Zip, GebautesArchivLiestSichZurueck) {
    TEMPORDNER Ordner;
    std::string Text;
    for (int i = 0; i < 100000; ++i)
        Text += "<Placemark>" + std::to_string(i) + "</Placemark>\r\n";
    auto Bytes = ZipArchivBauen("Tour.kml", Text);
    ASSERT_TRUE(Bytes.has_value());
    EXPECT_LT(Bytes->size(), Text.size() / 4); // tatsächlich gepackt
    DateiAnlegen(Ordner / "Tour.kmz", *Bytes);
    EXPECT_EQ(ZipEintragLesen(Ordner / "Tour.kmz", ".kml"), Text);
    // Genau ein Eintrag mit dem gegebenen Namen.
    int Fehler = 0;
    zip_t* z = zip_open((Ordner / "Tour.kmz").c_str(), ZIP_RDONLY, &Fehler);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(zip_get_num_entries(z, 0), 1);
    EXPECT_STREQ(zip_get_name(z, 0, 0), "Tour.kml");
    zip_discard(z);
}

} // namespace
