// Binäre Overlays V3.0 und V4.0; Testdateien nach dem Aufbau gebaut.
#include "OverlayBauen.h"
#include "OverlayTestbasis.h"

namespace {

using namespace ovlbau;

class OverlayBinaer : public OverlayTest {};

// Both versions are read from a mix of skipped and used records. V4.0 is given variant 2, which
// adds no bytes. A type 23 record also reads as a track. A text starting with "WP: " gives the
// rest as comment and an empty name; any other text becomes the whole comment.
TEST_F(OverlayBinaer, Versionen3Und4MitAllenSatzarten) {
    for (int Version : {3, 4}) {
        std::string s = Kopf(Version, Version == 4 ? 2 : 0) + Uebergangen(5) +
                        BinTrack({{11, 47.5}, {11.1, 47.6}}) + Uebergangen(4) + Uebergangen(9) +
                        BinWegpunkt(11.2, 47.7, "WP: H\xFCtte") + Uebergangen(6) + Uebergangen(7) +
                        BinTrack({{12, 48}}, 23) + BinWegpunkt(1, 2, "ohne Kennung");
        ASSERT_EQ(Lesen(Binaer, s), Ergebnis::Erfolg) << Version;
        ASSERT_EQ(Tracks, 2);
        EXPECT_EQ(Track(0), (PAARE{{11, 47.5}, {11.1, 47.6}}));
        EXPECT_EQ(Track(1), (PAARE{{12, 48}}));
        ASSERT_EQ(AnzahlWege, 2);
        EXPECT_EQ(Wege[0].Kommentar, "H\xFCtte");
        EXPECT_EQ(Wege[0].Name, "");
        EXPECT_EQ(Wege[0].Laengengrad, 11.2);
        EXPECT_EQ(Wege[0].Breitengrad, 47.7);
        EXPECT_EQ(Wege[1].Kommentar, "ohne Kennung");
        // Höhen, Daten und Zeiten liest das Format nicht: unbekannt.
        EXPECT_EQ(Vorhanden.HoeheVorhanden + Vorhanden.DatumVorhanden + Vorhanden.UhrzeitVorhanden,
                  0);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(HoeheBekannt(Punkte[std::size_t(i)].Hoehe)) << i;
            EXPECT_TRUE(Punkte[std::size_t(i)].Datum.empty() &&
                        Punkte[std::size_t(i)].Uhrzeit.empty())
                << i;
        }
        EXPECT_FALSE(HoeheBekannt(Wege[0].Hoehe));
    }
}

TEST_F(OverlayBinaer, VariantenbyteZweiVerschiebtUmAchtzigBytes) {
    std::string Satz = BinTrack({{11, 47.5}});
    ASSERT_EQ(Lesen(Binaer, Kopf(3, 2) + Satz), Ergebnis::Erfolg);
    EXPECT_EQ(Track(0), (PAARE{{11, 47.5}}));
    // Dieselben Bytes mit Variante 0: der Leser sucht den Satz 80 Bytes früher
    // und findet in der Füllung keinen Datensatz.
    std::string Falsch = Kopf(3, 2) + Satz;
    // Offset 31 is the variant byte (21 characters of version text plus 10 fill bytes). Clearing
    // it leaves the 80 extra bytes in place, where the reader finds no record.
    Falsch[31] = 0;
    EXPECT_EQ(Lesen(Binaer, Falsch), Ergebnis::KeineDaten);
}

TEST_F(OverlayBinaer, UnbekannteBytesZwischenSaetzen) {
    std::string a = Kopf(3) + BinTrack({{1, 2}});
    std::string b = BinTrack({{3, 4}});
    // Up to 48 unknown bytes between records are passed over; 49 make the whole read fail.
    ASSERT_EQ(Lesen(Binaer, a + Fuellung(48, '\x01') + b), Ergebnis::Erfolg);
    EXPECT_EQ(Tracks, 2);
    EXPECT_EQ(Lesen(Binaer, a + Fuellung(49, '\x01') + b), Ergebnis::KeineDaten);
    EXPECT_EQ(Tracks, 0);
}

TEST_F(OverlayBinaer, BeschaedigteUndFremdeDateien) {
    std::string Gut = Kopf(3) + BinTrack({{1, 2}});
    // Each damaged file has one negative field (a record length, point count, header length or
    // 32-bit length). All must end in KeineDaten with nothing kept.
    std::string NegativL = Kopf(3) + Satzanfang(3, -30) + Fuellung(60);
    std::string NegativN = Kopf(3) + Satzanfang(3, 0) + Fuellung(20) + Int16(-1) + Fuellung(40);
    std::string NegativL1 = Kopf(3, 0, -10) + Gut;
    std::string NegativM = Kopf(4) + Satzanfang(9, 0) + Fuellung(48) + Int32(-5) + Fuellung(10);
    struct FALL {
        const char* Was;
        std::string Inhalt;
        Ergebnis Erwartet;
    } Faelle[] = {
        {"negative Länge L", NegativL, Ergebnis::KeineDaten},
        {"negative Punktzahl", NegativN, Ergebnis::KeineDaten},
        {"negative Kopflänge", NegativL1, Ergebnis::KeineDaten},
        {"negative Länge M", NegativM, Ergebnis::KeineDaten},
        {"kein Kopf", "DOMGVCRD Ovlfile V5.0" + Fuellung(60), Ergebnis::KeineDaten},
        {"kurz ohne Kopf", "abc", Ergebnis::NichtLesbar},
        {"nur Kopf", Kopf(4), Ergebnis::NichtLesbar},
        {"nur übergangene Sätze", Kopf(4) + Uebergangen(5), Ergebnis::NichtLesbar},
        {"ASCII-Overlay",
         "[Symbol 1]\r\nTyp=3\r\nPunkte=1\r\nXKoord0=1\r\nYKoord0=2\r\n"
         "[Overlay]\r\nSymbols=1\r\n",
         Ergebnis::KeineDaten},
    };
    for (const auto& f : Faelle) {
        EXPECT_EQ(Lesen(Binaer, f.Inhalt), f.Erwartet) << f.Was;
        EXPECT_EQ(Tracks + AnzahlWege, 0) << f.Was;
    }
    EXPECT_EQ(LesenDatei(Binaer, Ordner / "fehlt.ovl"), Ergebnis::NichtLesbar);
    // Abgeschnitten: die vollständigen Punkte bleiben; ohne einen ganzen
    // Punkt ist der Track leer und zählt nicht.
    std::string Ab = Kopf(3) + BinTrack({{1, 2}, {3, 4}});
    // Cutting 5 bytes breaks the second 24-byte point and keeps the first. Cutting 24 more (29 in
    // all) leaves only 19 bytes of the first point, so no whole point remains.
    Ab.resize(Ab.size() - 5);
    ASSERT_EQ(Lesen(Binaer, Ab), Ergebnis::Erfolg);
    EXPECT_EQ(Track(0), (PAARE{{1, 2}}));
    Ab.resize(Ab.size() - 24);
    EXPECT_EQ(Lesen(Binaer, Ab), Ergebnis::NichtLesbar);
    EXPECT_EQ(Tracks, 0);
}

} // namespace
