#include "core/Dateien.h"
#include "Hilfen.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Große Ausgaben schreibt ein eigener Faden: Stücke aller Größen, auch
// übernommene Blöcke, landen in ihrer Reihenfolge in der Datei.
TEST(Dateischreiber, GrosseAusgabeInDerReihenfolge) {
    TEMPORDNER Ordner;
    DATEISCHREIBER S;
    ASSERT_EQ(S.Anlegen(Ordner / "aus"), DATEISCHREIBER::Anlage::Angelegt);
    std::string Erwartet;
    auto Stueck = [&](std::size_t Laenge, char Zeichen) {
        std::string t(Laenge, Zeichen);
        t.back() = '|';
        Erwartet += t;
        return t;
    };
    // Zuerst ein großer Block: der Faden beginnt, bevor ein Puffer voll war.
    std::string Erster = Stueck(std::size_t(1) << 20, '*');
    S.BlockAbgeben(Erster);
    for (int Runde = 0; Runde < 6; ++Runde) {
        for (int i = 0; i < 3000; ++i)
            S.Schreiben(Stueck(100 + std::size_t(i % 300), char('a' + i % 26)));
        std::string Block = Stueck((std::size_t(1) << 20) + 777, char('A' + Runde));
        S.BlockAbgeben(Block);
        EXPECT_TRUE(Block.empty());
        std::string Klein = Stueck(1000, '#');
        S.BlockAbgeben(Klein);
        EXPECT_TRUE(Klein.empty());
        S.Schreiben(Stueck((std::size_t(3) << 20) / 2, char('0' + Runde))); // direkt
    }
    ASSERT_TRUE(S.Schliessen());
    EXPECT_EQ(DateiInhalt(Ordner / "aus"), Erwartet);
}

// Scheitert ein Schreiben des Fadens, meldet Schliessen es und die halbe
// Datei verschwindet (im Kindprozess mit einer Grenze für Dateigrößen).
TEST(Dateischreiber, ScheiternImFadenEntferntDieDatei) {
    TEMPORDNER Ordner;
    const std::string Name = Ordner / "aus";
    pid_t Kind = ::fork();
    ASSERT_GE(Kind, 0);
    if (Kind == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit Grenze{std::size_t(3) << 20, std::size_t(3) << 20};
        ::setrlimit(RLIMIT_FSIZE, &Grenze);
        DATEISCHREIBER S;
        if (S.Anlegen(Name) != DATEISCHREIBER::Anlage::Angelegt) ::_exit(2);
        for (int i = 0; i < 8; ++i) {
            std::string Block((std::size_t(1) << 20) + 1, 'x');
            S.BlockAbgeben(Block);
        }
        ::_exit(S.Schliessen() ? 0 : 1);
    }
    int Status = 0;
    ASSERT_EQ(::waitpid(Kind, &Status, 0), Kind);
    ASSERT_TRUE(WIFEXITED(Status));
    EXPECT_EQ(WEXITSTATUS(Status), 1);
    EXPECT_TRUE(Ordner.Inhalt().empty());
}

} // namespace
