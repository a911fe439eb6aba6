#include "core/Zeilenleser.h"
#include "Hilfen.h"

#include <gtest/gtest.h>

namespace {

using LISTE = std::vector<std::string>;

LISTE Zeilen(const TEMPORDNER& Ordner, const std::string& Inhalt, ZEILENOPTIONEN Optionen = {}) {
    DateiAnlegen(Ordner / "z.txt", Inhalt);
    ZEILENLESER Leser(Ordner / "z.txt", Optionen);
    EXPECT_TRUE(Leser.Offen());
    LISTE l;
    std::string_view z;
    while (Leser.Naechste(z))
        l.emplace_back(z);
    if (!Leser.ZuLang()) {
        EXPECT_EQ(Leser.Bytes(), Inhalt.size());
    }
    return l;
}

TEST(Zeilenleser, ZeilenendenAlsTabelle) {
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

TEST(Zeilenleser, BlockgrenzenUndUeberlangeZeilen) {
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

// Wer eine andere Grenze braucht oder eine zu lange Zeile als Fehler der
// Datei sieht, stellt das ein; die Zeilen davor kommen, danach ist Schluss.
TEST(Zeilenleser, GrenzeUndMeldenAlsTabelle) {
    TEMPORDNER Ordner;
    struct FALL {
        std::string Inhalt;
        ZEILENOPTIONEN Optionen;
        LISTE Zeilen;
        bool ZuLang;
    } Faelle[] = {
        {"abc\r\nabcd\r\nx", {4, true}, {"abc", "abcd", "x"}, false},
        {"abc\r\nabcde\r\nx", {4, true}, {"abc"}, true},
        {"abc\nabcde", {4, true}, {"abc"}, true}, // auch ohne Zeilenende
        {"abcde\nx", {4, false}, {"abcd", "x"}, false},
        {"abcde\r\nx\r", {4, false}, {"abcd", "x"}, false},
        // Nur CR beendet eine Zeile: LF bleibt im Text.
        {"a\nb\r\nc\rd", {1000, false, true}, {"a\nb", "\nc", "d"}, false},
    };
    for (const auto& f : Faelle) {
        DateiAnlegen(Ordner / "g.txt", f.Inhalt);
        ZEILENLESER Leser(Ordner / "g.txt", f.Optionen);
        LISTE l;
        std::string_view z;
        while (Leser.Naechste(z))
            l.emplace_back(z);
        EXPECT_EQ(l, f.Zeilen) << f.Inhalt;
        EXPECT_EQ(Leser.ZuLang(), f.ZuLang) << f.Inhalt;
    }
}

// Position: Bytes bis einschließlich des ersten Zeichens des Zeilenendes;
// Beendet sagt, ob die Zeile eines hatte.
TEST(Zeilenleser, PositionUndZeilenende) {
    TEMPORDNER Ordner;
    DateiAnlegen(Ordner / "p.txt", "ab\r\n\ncde\rf");
    ZEILENLESER Leser(Ordner / "p.txt");
    struct ERWARTET {
        std::string Zeile;
        std::uint64_t Position;
        bool Beendet;
    } Erwartet[] = {{"ab", 3, true}, {"", 5, true}, {"cde", 9, true}, {"f", 10, false}};
    std::string_view z;
    for (const auto& e : Erwartet) {
        ASSERT_TRUE(Leser.Naechste(z));
        EXPECT_EQ(z, e.Zeile);
        EXPECT_EQ(Leser.Position(), e.Position) << e.Zeile;
        EXPECT_EQ(Leser.Beendet(), e.Beendet) << e.Zeile;
    }
    EXPECT_FALSE(Leser.Naechste(z));
    // Hinter einer gekürzten Zeile zählt die Position die verworfenen Bytes mit.
    const std::string u(3 * ZEILENLESER::Zeilengrenze + 5, 'u');
    DateiAnlegen(Ordner / "u.txt", "k\n" + u + "\nz\n");
    ZEILENLESER Lang(Ordner / "u.txt");
    ASSERT_TRUE(Lang.Naechste(z) && Lang.Naechste(z));
    EXPECT_EQ(Lang.Position(), 2 + u.size() + 1);
    ASSERT_TRUE(Lang.Naechste(z));
    EXPECT_EQ(z, "z");
    EXPECT_EQ(Lang.Position(), 2 + u.size() + 3);
}

TEST(Zeilenleser, FehlendeDatei) {
    TEMPORDNER Ordner;
    ZEILENLESER Leser(Ordner / "fehlt");
    EXPECT_FALSE(Leser.Offen());
    std::string_view z;
    EXPECT_FALSE(Leser.Naechste(z));
    EXPECT_EQ(Leser.Bytes(), 0u);
}

} // namespace
