/*
 * Checks conversion between Windows-1252 and UTF-8 in both directions, that unmappable characters
 * and broken UTF-8 become "?", and that every byte value survives a round trip.
 */
#include "core/Zeichensatz.h"

#include <gtest/gtest.h>

namespace {

TEST(Zeichensatz, Win1252UndUtf8) {
    EXPECT_EQ(Win1252ZuUtf8("Gr\xFC\xDF"
                            "e \x80"),
              "Grüße €");
    EXPECT_EQ(Utf8ZuWin1252("Grüße €"), "Gr\xFC\xDF"
                                        "e \x80");
    EXPECT_EQ(Utf8ZuWin1252("Ø „x“"), "\xD8 \x84x\x93");
    // Was Windows-1252 nicht kennt, und kaputtes UTF-8 wird "?".
    EXPECT_EQ(Utf8ZuWin1252("日本"), "??");
    EXPECT_EQ(Utf8ZuWin1252("a\xC3"), "a?");
    EXPECT_EQ(Utf8ZuWin1252("\xC3\x28"), "?(");
    EXPECT_EQ(Win1252Tabelle[0x80], U'€');
    EXPECT_EQ(Win1252Tabelle[0xE4], U'ä');
}

TEST(Zeichensatz, JedesByteKommtVerlustfreiZurueck) {
    std::string Alle;
    // All 256 byte values, including the zero byte and the control characters.
    for (int i = 0; i < 256; ++i)
        Alle += char(i);
    EXPECT_EQ(Utf8ZuWin1252(Win1252ZuUtf8(Alle)), Alle);
}

} // namespace
