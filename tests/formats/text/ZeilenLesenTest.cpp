#include "formats/text/ZeilenLesen.h"
#include "Hilfen.h"

#include <gtest/gtest.h>

namespace {

using LISTE = std::vector<std::string>;

LISTE Zeilen(const TEMPORDNER& Ordner, const std::string& Inhalt) {
    DateiAnlegen(Ordner / "z.txt", Inhalt);
    ZEILENLESER Leser(Ordner / "z.txt");
    EXPECT_TRUE(Leser.Offen());
    LISTE l;
    std::string_view z;
    while (Leser.Naechste(z))
        l.emplace_back(z);
    EXPECT_EQ(Leser.Bytes(), Inhalt.size());
    return l;
}

TEST(ZeilenLesen, ZeilenendenAlsTabelle) {
    TEMPORDNER Ordner;
    struct FALL {
        std::string Inhalt;
        LISTE Zeilen;
    } Faelle[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}}, // LF CR sind zwei Zeilenenden
        {"\r\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"a\r\n\n", {"a", ""}},
    };
    for (const auto& f : Faelle)
        EXPECT_EQ(Zeilen(Ordner, f.Inhalt), f.Zeilen) << f.Inhalt;
}

TEST(ZeilenLesen, BlockgrenzenUndUeberlangeZeilen) {
    TEMPORDNER Ordner;
    const std::size_t MiB = std::size_t(1) << 20;
    // CR als letztes Byte des ersten Blocks, LF als erstes des zweiten.
    std::string a(MiB - 1, 'x');
    EXPECT_EQ(Zeilen(Ordner, a + "\r\nb"), (LISTE{a, "b"}));
    // Eine Zeile über mehrere Blöcke bis zur Grenze bleibt ganz.
    std::string g(ZEILENLESER::Zeilengrenze - 1, 'g');
    EXPECT_EQ(Zeilen(Ordner, "k\n" + g + "\nz"), (LISTE{"k", g, "z"}));
    // Darüber wird sie gekürzt; die folgende Zeile bleibt unversehrt.
    std::string u(3 * MiB + 17, 'u');
    LISTE l = Zeilen(Ordner, "k\r\n" + u + "\r\nz\r\n");
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[1], std::string(ZEILENLESER::Zeilengrenze, 'u'));
    EXPECT_EQ(l[2], "z");
    // Das erste Zeilenende nach der Grenze zählt, ob LF, CR oder LF CR.
    for (std::string Ende : {"\n", "\r", "\n\r"}) {
        l = Zeilen(Ordner, u + Ende + "z\r" + u + "\r\n");
        ASSERT_EQ(l.size(), Ende == "\n\r" ? 4u : 3u);
        EXPECT_EQ(l[0], std::string(ZEILENLESER::Zeilengrenze, 'u'));
        EXPECT_EQ(l[l.size() - 2], "z");
        EXPECT_EQ(l.back().size(), ZEILENLESER::Zeilengrenze);
    }
    l = Zeilen(Ordner, u); // ohne Zeilenende
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].size(), ZEILENLESER::Zeilengrenze);
    // Viele kurze Zeilen über viele Blöcke.
    std::string Viele;
    for (int i = 0; i < 300000; ++i)
        Viele += std::to_string(i) + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
    l = Zeilen(Ordner, Viele);
    ASSERT_EQ(l.size(), 300000u);
    EXPECT_EQ(l[123456], "123456");
    EXPECT_EQ(l.back(), "299999");
}

TEST(ZeilenLesen, FehlendeDatei) {
    TEMPORDNER Ordner;
    ZEILENLESER Leser(Ordner / "fehlt");
    EXPECT_FALSE(Leser.Offen());
    std::string_view z;
    EXPECT_FALSE(Leser.Naechste(z));
    EXPECT_EQ(Leser.Bytes(), 0u);
}

} // namespace
