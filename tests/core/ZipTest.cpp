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

// Alles, was ein BLOCKLESER über den Strom liest, in Stücken dieser Größe.
std::string Stromlesen(std::unique_ptr<BLOCKQUELLE> Q, std::size_t Stueck, bool& Fehler) {
    BLOCKLESER L(std::move(Q));
    std::string s, Puffer(Stueck, '\0');
    for (std::size_t n; (n = L.Lesen(Puffer.data(), Stueck)) > 0;)
        s.append(Puffer, 0, n);
    Fehler = L.Fehlerhaft();
    return s;
}

// Der Strom liefert genau den Eintrag, in jeder Stückelung, ohne ihn ganz
// im Speicher zu halten; leere Einträge und fremde Dateien geben keinen.
TEST(Zip, EintragAlsStrom) {
    TEMPORDNER Ordner;
    std::string Text;
    for (int i = 0; i < 300000; ++i)
        Text += "11." + std::to_string(i) + ",47.5,800 \r\n";
    ASSERT_GT(Text.size(), std::size_t(3) << 20);
    ArchivAnlegen(Ordner / "a.kmz", {{"bilder/x.png", "PNG"}, {"Doc.KML", Text}, {"b.kml", "x"}});
    for (std::size_t Stueck : {std::size_t(1) << 20, std::size_t(3) << 20, std::size_t(4093)}) {
        auto Q = ZipEintragOeffnen(Ordner / "a.kmz", ".kml");
        ASSERT_NE(Q, nullptr);
        EXPECT_EQ(Q->Groesse(), Text.size());
        bool Fehler = true;
        EXPECT_EQ(Stromlesen(std::move(Q), Stueck, Fehler), Text) << Stueck;
        EXPECT_FALSE(Fehler);
    }
    ArchivAnlegen(Ordner / "leer.kmz", {{"doc.kml", ""}});
    EXPECT_EQ(ZipEintragOeffnen(Ordner / "leer.kmz", ".kml"), nullptr);
    DateiAnlegen(Ordner / "kein.kmz", "<kml/>");
    EXPECT_EQ(ZipEintragOeffnen(Ordner / "kein.kmz", ".kml"), nullptr);
    EXPECT_EQ(ZipEintragOeffnen(Ordner / "fehlt.kmz", ".kml"), nullptr);
    EXPECT_EQ(ZipEintragOeffnen(Ordner / "a.kmz", ".xml"), nullptr);
}

// Über 64 MiB und über 100-mal so groß wie gepackt: eine Bombe, kein Strom.
// Darunter wird auch Leerraum gelesen.
TEST(Zip, BombeWirdNichtGeoeffnet) {
    TEMPORDNER Ordner;
    for (std::size_t MiB : {63, 65}) {
        const std::string Leer(MiB << 20, ' ');
        auto Bytes = ZipArchivBauen("doc.kml", Leer);
        ASSERT_TRUE(Bytes.has_value());
        ASSERT_LT(Bytes->size() * 100, Leer.size());
        DateiAnlegen(Ordner / "b.kmz", *Bytes);
        auto Q = ZipEintragOeffnen(Ordner / "b.kmz", ".kml");
        EXPECT_EQ(Q != nullptr, MiB == 63) << MiB;
        if (Q == nullptr) continue;
        bool Fehler = true;
        EXPECT_EQ(Stromlesen(std::move(Q), std::size_t(1) << 20, Fehler).size(), Leer.size());
        EXPECT_FALSE(Fehler);
    }
}

// Ein Kopf, der weniger Bytes nennt, als kommen, und beschädigte Daten
// enden als Fehler, nicht wie ein gewöhnliches Ende.
TEST(Zip, BeschaedigterEintragEndetAlsFehler) {
    TEMPORDNER Ordner;
    std::string Text;
    for (int i = 0; i < 20000; ++i)
        Text += "<Placemark>" + std::to_string(i * 7919 % 10007) + "</Placemark>\r\n";
    const std::string Gut = *ZipArchivBauen("doc.kml", Text);
    // Größe im zentralen Verzeichnis (Versatz 24) kleiner angeben.
    std::string Gelogen = Gut;
    const std::size_t Zentral = Gelogen.find("PK\x01\x02");
    ASSERT_NE(Zentral, std::string::npos);
    Gelogen[Zentral + 25] = char(Gelogen[Zentral + 25] - 1);
    // Mitten in den gepackten Daten (ab Versatz 30 + Namenslänge) verfälschen.
    std::string Kaputt = Gut;
    for (std::size_t i = 200; i < 260; ++i)
        Kaputt[i] = char(Kaputt[i] ^ 0x5A);
    for (const auto& [Name, Bytes] :
         {std::pair<std::string, std::string>{"gelogen.kmz", Gelogen}, {"kaputt.kmz", Kaputt}}) {
        DateiAnlegen(Ordner / Name, Bytes);
        auto Q = ZipEintragOeffnen(Ordner / Name, ".kml");
        ASSERT_NE(Q, nullptr) << Name;
        bool Fehler = false;
        EXPECT_NE(Stromlesen(std::move(Q), std::size_t(1) << 20, Fehler), Text) << Name;
        EXPECT_TRUE(Fehler) << Name;
    }
}

} // namespace
