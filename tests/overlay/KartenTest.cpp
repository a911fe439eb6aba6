// Kartenliste, Kartengrenzen und die mitgelieferten Kartendateien.
#include "OverlayTestbasis.h"
#include "core/Dateien.h"

#include <cmath>

#ifndef PISTRANO_DATENDATEIEN
#error "PISTRANO_DATENDATEIEN fehlt"
#endif

namespace {

// Liste and Suchen write their text into a file in the temporary folder and parse it. Treffer
// starts with "alt" in all four slots, so the tests see that a search rewrites every slot.
class Karten : public OverlayTest {
protected:
    Ergebnis Liste(const std::string& Inhalt) {
        DateiAnlegen(Ordner / "mapname.dll", Inhalt);
        return K.KartenlisteLesen(Liste_, Anzahl, Ordner / "mapname.dll");
    }
    bool Suchen(const std::string& Inhalt, double Breite, double Laenge) {
        DateiAnlegen(Ordner / "MapZones.dll", Inhalt);
        return K.KartenSuchen(Ordner / "MapZones.dll", Treffer, Breite, Laenge);
    }
    std::vector<OVLKARTEN> Liste_;
    std::int32_t Anzahl = -1;
    std::array<std::string, 4> Treffer{"alt", "alt", "alt", "alt"};
};

TEST_F(Karten, KartenlisteZeilenUndKommentare) {
    // Entries end only at CRLF. The blank line between two CRLFs gives an empty entry, and the
    // last line without CRLF is not counted, so there are 4 entries: Bayern, empty, Hessen,
    // Sachsen.
    ASSERT_EQ(Liste("# Kommentar\r\nBayern|Bayern, TK|25\r\n\r\nHessen\r\n\nSachsen|Sachsen"
                    "\r\nohne CR am Ende"),
              Ergebnis::Erfolg);
    ASSERT_EQ(Anzahl, 4);
    ASSERT_EQ(Liste_.size(), 4u);
    EXPECT_EQ(Liste_[0].Kartenname, "Bayern");
    EXPECT_EQ(Liste_[0].Bezeichnung, "Bayern, TK25"); // weitere "|" entfallen
    EXPECT_EQ(Liste_[1].Kartenname, "");              // leere Zeile: leerer Eintrag
    EXPECT_EQ(Liste_[2].Kartenname, "Hessen");
    EXPECT_EQ(Liste_[2].Bezeichnung, "");
    EXPECT_EQ(Liste_[3].Kartenname, "Sachsen"); // LF allein beendet nichts
    // Text vor "#" gehört zum Eintrag der nächsten Zeile.
    ASSERT_EQ(Liste("Ba# Kommentar\r\nyern|B\r\n"), Ergebnis::Erfolg);
    EXPECT_EQ(Liste_[0].Kartenname, "Bayern");
}

TEST_F(Karten, KartenlisteErgebnisseUndGrenze) {
    // A file with only comments and an empty file both give KeineDaten with a count of 0, and a
    // missing file gives NichtLesbar.
    EXPECT_EQ(Liste("# nur Kommentar\r\n# noch einer\r\n"), Ergebnis::KeineDaten);
    EXPECT_EQ(Anzahl, 0);
    EXPECT_EQ(Liste(""), Ergebnis::KeineDaten);
    EXPECT_EQ(K.KartenlisteLesen(Liste_, Anzahl, Ordner / "fehlt.dll"), Ergebnis::NichtLesbar);
    std::string Viele;
    for (int i = 0; i < 450; ++i)
        Viele += "K" + std::to_string(i) + "|Karte " + std::to_string(i) + "\r\n";
    // 450 lines are read but only 400 kept, the last being "K399".
    ASSERT_EQ(Liste(Viele), Ergebnis::Erfolg);
    EXPECT_EQ(Anzahl, 400);
    EXPECT_EQ(Liste_.back().Kartenname, "K399");
}

TEST_F(Karten, SucheMitRaendernUndHoechstensVierTreffern) {
    // Each line is a name and four bounds, comma decimals are accepted (C), and the line with an
    // empty bound (F) never matches. (47.75, 11.75) lies inside A to E, but only the first four
    // hits in file order are kept.
    std::string Zonen = "# Grenzen\r\nA|48|47|12|11\r\nB|48.5|47.5|12.5|11.5\r\n"
                        "C|48,0|47,0|12,0|11,0\r\nD|49|46|13|10\r\nE|50|45|14|9\r\nF||1|2|3\r\n";
    EXPECT_TRUE(Suchen(Zonen, 47.75, 11.75));
    EXPECT_EQ(Treffer, (std::array<std::string, 4>{"A", "B", "C", "D"})); // E wäre die fünfte
    // Bounds are inclusive: (48, 12) on A's edge and (45, 9) at E's corner both match. A miss
    // returns false, empties all four slots and shows no message.
    EXPECT_TRUE(Suchen(Zonen, 48, 12));                                   // auf dem Rand von A
    EXPECT_EQ(Treffer[0], "A");
    EXPECT_TRUE(Suchen(Zonen, 45, 9)); // Ecke von E
    EXPECT_EQ(Treffer, (std::array<std::string, 4>{"E", "", "", ""}));
    EXPECT_FALSE(Suchen(Zonen, 44.999, 9));
    EXPECT_EQ(Treffer, (std::array<std::string, 4>{"", "", "", ""}));
    EXPECT_TRUE(Senke.Gezeigt.empty());
}

TEST_F(Karten, NurDreihundertGrenzenWerdenDurchsucht) {
    std::string Zonen;
    for (int i = 0; i < 300; ++i)
        Zonen += "Leer" + std::to_string(i) + "|1|0|1|0\r\n";
    Zonen += "Spaet|48|47|12|11\r\n";
    // Only the first 300 lines that have a second field are searched, so "Spaet" as the 301st is
    // never reached. Lines without "|" do not count toward that limit, so after 300 of them
    // "Spaet" is found.
    EXPECT_FALSE(Suchen(Zonen, 47.5, 11.5));
    // Zeilen ohne zweites Feld zählen nicht mit.
    std::string Kurz;
    for (int i = 0; i < 300; ++i)
        Kurz += "Name" + std::to_string(i) + "\r\n";
    EXPECT_TRUE(Suchen(Kurz + "Spaet|48|47|12|11\r\n", 47.5, 11.5));
}

TEST_F(Karten, MeldungenDerSuche) {
    EXPECT_FALSE(K.KartenSuchen(Ordner / "fehlt/MapZones.dll", Treffer, 47, 11));
    ASSERT_EQ(Senke.Gezeigt.size(), 1u);
    EXPECT_EQ(Senke.Gezeigt[0].Titel, "Pistrano - ACHTUNG");
    EXPECT_EQ(Senke.Gezeigt[0].Text, "Die Datei \"MapZones.dll\", welche die Kartengrenzen-"
                                     "Informationen enthält,\nkonnte nicht geöffnet werden.");
    EXPECT_EQ(Senke.Gezeigt[0].Art, Symbol::Warnung);
    Senke.Gezeigt.clear();
    // Unlesbare Zahlen: eine Meldung, die Zeilen entfallen, der Rest zählt.
    EXPECT_TRUE(Suchen("X|48|47|zwölf|11\r\nY|48|47\r\nA|48|47|12|11\r\n", 47.5, 11.5));
    EXPECT_EQ(Treffer[0], "A");
    EXPECT_EQ(Treffer[1], "");
    ASSERT_EQ(Senke.Gezeigt.size(), 1u);
    EXPECT_EQ(Senke.Gezeigt[0].Titel, "Pistrano - FEHLER");
    EXPECT_EQ(Senke.Gezeigt[0].Text,
              "Beim Auslesen der Kartengrenzwerte ist ein Fehler aufgetreten.");
    EXPECT_EQ(Senke.Gezeigt[0].Art, Symbol::Fehler);
}

TEST_F(Karten, Treffertext) {
    // The expected text is exact, including the spaces after the header and the line breaks for
    // the empty slots.
    EXPECT_EQ(KartensucheTreffertext({"Bayern", "\xD6sterreich", "", ""}),
              "Der eingelesene Track befindet sich vermutlich auf einer der folgenden Karten:"
              "       \n\n\nBayern\nÖsterreich\n\n");
}

// Die mitgelieferten Dateien: jede Karte der Liste hat Grenzen, und Orte
// liegen auf den erwarteten Karten.
TEST_F(Karten, MitgelieferteKartendateien) {
    std::string Liste = std::string(PISTRANO_DATENDATEIEN) + "/mapname.dll";
    std::string Zonen = std::string(PISTRANO_DATENDATEIEN) + "/MapZones.dll";
    // The shipped files come from PISTRANO_DATENDATEIEN, which the #error above requires to be
    // defined. Each of the 19 entries must have a description and a name without spaces.
    ASSERT_EQ(K.KartenlisteLesen(Liste_, Anzahl, Liste), Ergebnis::Erfolg);
    EXPECT_EQ(Anzahl, 19);
    for (const OVLKARTEN& k : Liste_) {
        EXPECT_FALSE(k.Bezeichnung.empty()) << k.Kartenname;
        EXPECT_EQ(k.Kartenname.find(' '), std::string::npos);
    }
    struct ORT {
        const char* Name;
        double Breite, Laenge;
        std::vector<std::string> Karten; // die ersten erwarteten Treffer
    } Orte[] = {
        {"München", 48.137, 11.575, {"Bayern", "\xD6sterreich"}},
        {"Stuttgart", 48.776, 9.183, {"Baden-W\xFCrttemberg"}},
        {"Berlin", 52.520, 13.405, {"Berlin", "Brandenburg"}},
        {"Erfurt", 50.978, 11.029, {"Sachsen-Anhalt", "Th\xFCringen"}},
        {"Kiel", 54.323, 10.123, {"Schleswig-Holstein"}},
        {"Saarbrücken", 49.234, 6.997, {"Rheinland-Pfalz", "Saarland"}},
        {"Wien", 48.208, 16.373, {"\xD6sterreich"}},
        {"Bozen",
         46.498,
         11.354,
         {"\xD6sterreich", "S\xFC"
                           "dtirol"}},
        {"Bern", 46.948, 7.447, {"Schweiz"}},
    };
    for (const ORT& o : Orte) {
        ASSERT_TRUE(K.KartenSuchen(Zonen, Treffer, o.Breite, o.Laenge)) << o.Name;
        // Only the listed leading hits are checked; slots after them may hold anything.
        for (std::size_t i = 0; i < o.Karten.size(); ++i)
            EXPECT_EQ(Treffer[i], o.Karten[i]) << o.Name;
    }
    // A point outside every zone returns false, and none of the searches may show a message.
    EXPECT_FALSE(K.KartenSuchen(Zonen, Treffer, 40.4, -3.7)); // Madrid
    EXPECT_TRUE(Senke.Gezeigt.empty());
}

TEST(Datendateien, NebenDemProgrammOderInstalliert) {
    std::string n = DatendateiFinden("MapZones.dll");
    EXPECT_EQ(DateinameOhneOrdner(n), "MapZones.dll");
    // Here Ordner is the free function taking the folder part of a path, not a fixture member,
    // since this is a plain TEST.
    EXPECT_FALSE(Ordner(n).empty());
}

} // namespace
