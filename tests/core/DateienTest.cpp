#include "core/Dateien.h"
#include "Hilfen.h"

#include <gtest/gtest.h>

namespace {

// Liest alles über Byte() bzw. über Lesen() in Stücken der gegebenen Größe.
std::string PerByte(BLOCKLESER& L) {
    std::string s;
    for (int c; (c = L.Byte()) >= 0;)
        s += char(c);
    return s;
}
std::string PerLesen(BLOCKLESER& L, std::size_t Stueck) {
    std::string s, Puffer(Stueck, '\0');
    while (std::size_t n = L.Lesen(Puffer.data(), Stueck))
        s.append(Puffer, 0, n);
    return s;
}

// Datei und Speicher liefern dieselben Bytes, dieselbe Größe, dasselbe Ende:
// leer, klein, mit Nullbytes und über die Blockgrenze von 1 MiB hinaus (dort
// liest die Datei nach, der Speicher hat alles schon).
TEST(Blockleser, SpeicherLiestWieDatei) {
    std::string Gross(3 * (std::size_t(1) << 20) + 17, '\0');
    for (std::size_t i = 0; i < Gross.size(); ++i)
        Gross[i] = char(i * 7 % 251);
    const std::string Faelle[] = {"", "<kml/>", std::string("a\0b\r\n", 5), Gross};
    TEMPORDNER Ordner;
    for (const std::string& Inhalt : Faelle) {
        SCOPED_TRACE(Inhalt.size());
        DateiAnlegen(Ordner / "d", Inhalt);
        for (std::size_t Stueck : {std::size_t(1) << 20, std::size_t(3), std::size_t(5) << 20}) {
            BLOCKLESER Datei(Ordner / "d"), Speicher(AusDemSpeicher, Inhalt);
            ASSERT_TRUE(Speicher.Offen());
            EXPECT_EQ(Speicher.Groesse(), Datei.Groesse());
            EXPECT_EQ(PerLesen(Speicher, Stueck), Inhalt);
            EXPECT_EQ(PerLesen(Datei, Stueck), Inhalt);
            EXPECT_EQ(Speicher.Byte(), -1);
        }
        BLOCKLESER Datei(Ordner / "d"), Speicher(AusDemSpeicher, Inhalt);
        EXPECT_EQ(PerByte(Speicher), Inhalt);
        EXPECT_EQ(PerByte(Datei), Inhalt);
    }
}

// Byte() und Lesen() teilen sich die Position, auch im Speicher.
TEST(Blockleser, ByteUndLesenGemischt) {
    BLOCKLESER L(AusDemSpeicher, "abcdef");
    EXPECT_EQ(L.Byte(), 'a');
    char z[3];
    ASSERT_EQ(L.Lesen(z, 3), 3u);
    EXPECT_EQ(std::string(z, 3), "bcd");
    EXPECT_EQ(L.Byte(), 'e');
    EXPECT_EQ(L.Lesen(z, 3), 1u);
    EXPECT_EQ(z[0], 'f');
    EXPECT_EQ(L.Lesen(z, 3), 0u);
}

TEST(Blockleser, FehlendeDateiUndOrdnerSindNichtOffen) {
    TEMPORDNER Ordner;
    for (const std::string& Name : {Ordner / "fehlt", Ordner / "", std::string()}) {
        BLOCKLESER L(Name);
        EXPECT_FALSE(L.Offen()) << Name;
        EXPECT_EQ(L.Byte(), -1);
    }
}

} // namespace
