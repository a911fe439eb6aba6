/*
 * Tests the comma-separated waypoint format read and written by GlopusWegpunkteLesen and
 * GlopusWegpunkteSchreiben. A line holds longitude, latitude and an optional quoted comment. The
 * reader numbers points as "Wegpunkt n" and leaves altitude, date and time unknown. The writer
 * uses five decimals and never overwrites an existing file. LINIENTEST supplies K, Wege,
 * AnzahlWege, Ordner and Datei.
 */
#include "LinienHilfen.h"

namespace {

class Glopus : public LINIENTEST {
protected:
    Ergebnis Lesen(const std::string& Inhalt) {
        // Datei writes the content to a named file, whose path is passed to the reader.
        return K.GlopusWegpunkteLesen(Wege, AnzahlWege, 0, Datei("g.asc", Inhalt));
    }
};

// The comment loses one pair of outer quotes, ends at a comma, and is empty for "" or a lone
// quote. Quotes inside it stay.
TEST_F(Glopus, ZeilenAlsTabelle) {
    struct FALL {
        std::string Zeile;
        const char* Kommentar;
    } Faelle[] = {
        {"8.12346,49.12346,\"Parkplatz\"", "Parkplatz"},
        {"8.12346,49.12346,x", "x"},
        {"8.12346,49.12346,\"A, B\"", "A"}, // ein Komma beendet den Text
        {"8.12346,49.12346,\"\"", ""},
        {"8.12346,49.12346,\"", ""},
        {"8.12346,49.12346", ""},
        {"8.12346,49.12346,\"H\xFCtte; \"Zum Gr\xFCnen\"\"", "H\xFCtte; \"Zum Gr\xFCnen\""},
    };
    for (const auto& f : Faelle) {
        ASSERT_EQ(Lesen(f.Zeile + "\r\n"), Ergebnis::Erfolg) << f.Zeile;
        ASSERT_EQ(AnzahlWege, 1);
        EXPECT_EQ(Wege[0].Laengengrad, 8.12346);
        EXPECT_EQ(Wege[0].Breitengrad, 49.12346);
        EXPECT_EQ(Wege[0].Kommentar, f.Kommentar) << f.Zeile;
        EXPECT_EQ(Wege[0].Beschreibung, "");
        EXPECT_EQ(Wege[0].Name, "Wegpunkt 1");
        // Höhe, Datum und Zeit kennt das Format nicht: unbekannt, nicht 0 und jetzt.
        EXPECT_FALSE(HoeheBekannt(Wege[0].Hoehe));
        EXPECT_EQ(Wege[0].Datum, "");
        EXPECT_EQ(Wege[0].Uhrzeit, "");
    }
}

// A bad line after a good one stops the read with NichtLesbar but keeps the earlier point. A bad
// first line is skipped. A file with no usable line gives UngueltigerWert.
TEST_F(Glopus, ErgebnisseUndZeilenenden) {
    struct FALL {
        std::string Inhalt;
        Ergebnis Erwartet;
        int Anzahl;
    } Faelle[] = {
        {"8,49,\"a\"\r\n9,50,\"b\"\r\n\r\n", Ergebnis::Erfolg,
         2}, // Leerzeile am Ende schadet nicht
        {"8,49,\"a\"\n\n9,50,\"b\"\n", Ergebnis::Erfolg, 2},
        {"8,49,\"a\"\r9,50,\"b\"", Ergebnis::Erfolg, 2}, // letzte Zeile ohne Zeilenende
        {"8,49,\"a\"\r\nOst,50,\"b\"\r\n", Ergebnis::NichtLesbar, 1},
        {"Ost,50,\"b\"\r\n8,49,\"a\"\r\n", Ergebnis::Erfolg, 1},
        {"", Ergebnis::UngueltigerWert, 0},
        {"Ost,West\r\n", Ergebnis::UngueltigerWert, 0},
    };
    for (const auto& f : Faelle) {
        EXPECT_EQ(Lesen(f.Inhalt), f.Erwartet) << f.Inhalt;
        EXPECT_EQ(AnzahlWege, f.Anzahl) << f.Inhalt;
    }
    // The last case read nothing, yet Wege[0] still holds the earlier entry, since a failed read
    // does not clear the list.
    EXPECT_EQ(Wege[0].Name, "Wegpunkt 1");
    EXPECT_EQ(K.GlopusWegpunkteLesen(Wege, AnzahlWege, 0, Ordner / "fehlt.asc"),
              Ergebnis::NichtLesbar);
}

// Wege starts with three slots, and slot 1 holds an old record.
TEST_F(Glopus, ListeWaechstNachDenPlaetzen) {
    Wege.resize(3);
    Wege[1] = {5, 6, 700, "01.01.2020", "12:00:00", "alt", "alt", "alt"};
    // With 3 as third argument, the two points reuse existing slots, so the list does not grow.
    ASSERT_EQ(K.GlopusWegpunkteLesen(Wege, AnzahlWege, 3, Datei("g.asc", "1,2\r\n3,4\r\n")),
              Ergebnis::Erfolg);
    EXPECT_EQ(Wege.size(), 3u); // freie Plätze werden genutzt
    EXPECT_EQ(Wege[1].Name, "Wegpunkt 2");
    EXPECT_EQ(Wege[1].Breitengrad, 4);
    // Vom alten Datensatz bleibt nichts stehen.
    EXPECT_FALSE(HoeheBekannt(Wege[1].Hoehe));
    EXPECT_EQ(Wege[1].Datum + Wege[1].Uhrzeit + Wege[1].Kommentar + Wege[1].Beschreibung, "");
    ASSERT_EQ(K.GlopusWegpunkteLesen(Wege, AnzahlWege, 1, Ordner / "g.asc"), Ergebnis::Erfolg);
    // With 1, one more entry is appended: the list grows from 3 to 4.
    EXPECT_EQ(Wege.size(), 4u); // Index 1 erreicht die Platzzahl: anhängen
}

// Only the first count entries are written, so L[3] is absent. Kommentar and Beschreibung are
// joined with "; ". Rounding to five decimals turns 179.999999 into 180.00000 and -0.000004 into
// 0.00000.
TEST_F(Glopus, SchreiberUndHinUndZurueck) {
    WEGPUNKTLISTE L(4);
    L[0] = {8.123456, 49.123456, 500, "01.01.2024", "12:00:00", "Parkplatz", "am Waldrand", "P1"};
    L[1] = {-70.25, -33.5, 0, "", "", "", "", "leer"};
    L[2] = {179.999999, -0.000004, 0, "", "", "", "nur Beschreibung", ""};
    L[3] = {1, 2, 0, "", "", "nicht", "geschrieben", ""};
    std::string Ziel = Ordner / "w.asc";
    ASSERT_EQ(K.GlopusWegpunkteSchreiben(L, 3, Ziel), Ergebnis::Erfolg);
    EXPECT_EQ(DateiInhalt(Ziel), "8.12346,49.12346,\"Parkplatz; am Waldrand\"\r\n"
                                 "-70.25000,-33.50000,\"\"\r\n"
                                 "180.00000,0.00000,\"nur Beschreibung\"\r\n");
    ASSERT_EQ(K.GlopusWegpunkteLesen(Wege, AnzahlWege, 0, Ziel), Ergebnis::Erfolg);
    ASSERT_EQ(AnzahlWege, 3);
    EXPECT_EQ(Wege[0].Kommentar, "Parkplatz; am Waldrand");
    EXPECT_EQ(Wege[1].Breitengrad, -33.5);
    EXPECT_EQ(Wege[2].Name, "Wegpunkt 3");
    // Ein vorhandenes Ziel bleibt unberührt.
    ASSERT_EQ(K.GlopusWegpunkteSchreiben(L, 1, Ziel), Ergebnis::Erfolg);
    // The second write goes to w_1.asc, leaving w.asc as it was.
    EXPECT_EQ(Ordner.Inhalt(), (std::vector<std::string>{"w.asc", "w_1.asc"}));
    EXPECT_EQ(K.GlopusWegpunkteSchreiben(L, 1, Ordner / "fehlt/w.asc"), Ergebnis::NichtLesbar);
}

} // namespace
