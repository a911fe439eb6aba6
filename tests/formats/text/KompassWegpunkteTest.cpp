/*
 * Tests .pos files holding one $GPHOM line. Longitude is five digits of dddmm before the point,
 * with E or W; latitude is four digits of ddmm, with N or S; then an optional altitude field, and
 * a "*" that must be present. KompassWegpunkteLesen keeps the last valid line and takes the
 * waypoint name from the file name. KompassWegpunkteSchreiben writes a single line and, when the
 * target exists, writes to a "_1" name instead.
 */
#include "LinienHilfen.h"

namespace {

class KompassWegpunkte : public LINIENTEST {
protected:
    Ergebnis Lesen(const std::string& Name, const std::string& Inhalt) {
        return K.KompassWegpunkteLesen(Wege, AnzahlWege, 0, Datei(Name, Inhalt));
    }
    // Builds a one-waypoint list; the name "egal" does not appear in the written line.
    static WEGPUNKTLISTE Einer(double Breite, double Laenge, double Hoehe) {
        WEGPUNKTLISTE L(1);
        L[0].Breitengrad = Breite;
        L[0].Laengengrad = Laenge;
        L[0].Hoehe = Hoehe;
        L[0].Name = "egal";
        return L;
    }
};

// 00816.5000 gives 8 + 16.5/60 = 8.275, and 4907.4060 gives 49 + 7.406/60 ≈ 49.1234333. The file
// name without ".pos" becomes the name.
TEST_F(KompassWegpunkte, HuettePos) {
    ASSERT_EQ(Lesen("Hütte.pos", "$GPHOM,00816.5000,E,4907.4060,N,123.5,0,0,0*12\r\n"),
              Ergebnis::Erfolg);
    EXPECT_EQ(AnzahlWege, 1);
    ASSERT_EQ(Wege.size(), 1u);
    EXPECT_DOUBLE_EQ(Wege[0].Laengengrad, 8.275);
    EXPECT_NEAR(Wege[0].Breitengrad, 49.1234333333, 1e-9);
    EXPECT_EQ(Wege[0].Hoehe, 123.5);
    EXPECT_EQ(Wege[0].Name, "H\xFCtte"); // Windows-1252
    EXPECT_EQ(Wege[0].Kommentar, "");
    EXPECT_EQ(Wege[0].Beschreibung, "");
    // Datum und Zeit kennt das Format nicht: leer, nicht heute und jetzt.
    EXPECT_EQ(Wege[0].Datum, "");
    EXPECT_EQ(Wege[0].Uhrzeit, "");
}

// The value after "*" is not checked, since *99 passes as well as *12. Field widths are checked.
// With several lines, the last valid point stays, but a later bad line turns the result into
// NichtLesbar.
TEST_F(KompassWegpunkte, ZeilenAlsTabelle) {
    const double Unbekannt = HoeheUnbekannt;
    struct FALL {
        std::string Inhalt;
        Ergebnis Erwartet;
        int Anzahl;
        double L, B, H;
    } Faelle[] = {
        {"$GPHOM,07015.0000,W,3330.0000,S,,0,0,0*12", Ergebnis::Erfolg, 1, -70.25, -33.5,
         Unbekannt},
        {"$GPHOM,07015.0000,W,3330.0000,S*12", Ergebnis::Erfolg, 1, -70.25, -33.5,
         Unbekannt}, // ohne Höhenfeld
        {"$GPHOM,00816.5000,E,4907.4060,N,5.0,0,0,0*99\n", Ergebnis::Erfolg, 1, 8.275,
         49 + 7.406 / 60, 5},
        {"$GPGGA,1,2,3\r\n", Ergebnis::UngueltigerWert, 0, 0, 0, 0},
        {"", Ergebnis::UngueltigerWert, 0, 0, 0, 0},
        {"$GPHOM,00816.5000,E,4907.4060,N,5.0,0,0,0\r\n", Ergebnis::UngueltigerWert, 0, 0, 0,
         0}, // ohne "*"
        {"$GPHOM,0816.5000,E,4907.4060,N,5.0,0,0,0*12\r\n", Ergebnis::NichtLesbar, 0, 0, 0,
         0}, // Länge zu kurz
        {"$GPHOM,00816.5000,E,907.4060,N,5.0,0,0,0*12\r\n", Ergebnis::NichtLesbar, 0, 0, 0, 0},
        {"$GPHOM,00816.5000,E,4907.4060,N,hoch,0,0,0*12\r\n", Ergebnis::NichtLesbar, 0, 0, 0, 0},
        // Mehrere Zeilen: die letzte gültige gewinnt, das Ergebnis ist das der letzten.
        {"$GPHOM,00816.5000,E,4907.4060,N,1.0,0,0,0*12\r\n"
         "$GPHOM,00900.0000,E,5000.0000,N,2.0,0,0,0*12\r\n",
         Ergebnis::Erfolg, 1, 9, 50, 2},
        {"$GPHOM,00816.5000,E,4907.4060,N,1.0,0,0,0*12\r\n$GPHOM,x*12\r\n", Ergebnis::NichtLesbar,
         1, 8.275, 49 + 7.406 / 60, 1},
    };
    for (const auto& f : Faelle) {
        // Clearing Wege makes each case start from an empty list.
        Wege.clear();
        EXPECT_EQ(Lesen("w.pos", f.Inhalt), f.Erwartet) << f.Inhalt;
        ASSERT_EQ(AnzahlWege, f.Anzahl) << f.Inhalt;
        if (f.Anzahl == 0) continue;
        EXPECT_NEAR(Wege[0].Laengengrad, f.L, 1e-12) << f.Inhalt;
        EXPECT_NEAR(Wege[0].Breitengrad, f.B, 1e-12) << f.Inhalt;
        EXPECT_PRED2(HoeheGleich, Wege[0].Hoehe, f.H) << f.Inhalt;
    }
    EXPECT_EQ(K.KompassWegpunkteLesen(Wege, AnzahlWege, 0, Ordner / "fehlt.pos"),
              Ergebnis::NichtLesbar);
}

// Minutes are written with four decimals, hence the tolerance of 1e-4/60 degrees. The altitude
// gets one decimal: 812.44 becomes 812.4 and -3.25 becomes -3.3, within 0.05.
TEST_F(KompassWegpunkte, SchreiberUndHinUndZurueck) {
    struct FALL {
        double B, L, H;
        const char* Zeile;
    } Faelle[] = {
        {49.5, 8.25, 0, "$GPHOM,00815.0000,E,4930.0000,N,0.0,0,0,0*12\r\n"},
        {-33.5, -70.25, 812.44, "$GPHOM,07015.0000,W,3330.0000,S,812.4,0,0,0*12\r\n"},
        {49.1234333333, 8.275, 123.5, "$GPHOM,00816.5000,E,4907.4060,N,123.5,0,0,0*12\r\n"},
        {0, 179.5, -3.25, "$GPHOM,17930.0000,E,0000.0000,N,-3.3,0,0,0*12\r\n"},
        // Eine unbekannte Höhe bleibt ein leeres Feld und kommt unbekannt zurück.
        {47, 11, HoeheUnbekannt, "$GPHOM,01100.0000,E,4700.0000,N,,0,0,0*12\r\n"},
    };
    int n = 0;
    for (const auto& f : Faelle) {
        std::string Name = Ordner / (std::string("w") + std::to_string(n++) + ".pos");
        ASSERT_EQ(K.KompassWegpunkteSchreiben(Einer(f.B, f.L, f.H), Name), Ergebnis::Erfolg);
        EXPECT_EQ(DateiInhalt(Name), f.Zeile);
        ASSERT_EQ(K.KompassWegpunkteLesen(Wege, AnzahlWege, 0, Name), Ergebnis::Erfolg);
        EXPECT_NEAR(Wege[0].Breitengrad, f.B, 1e-4 / 60);
        EXPECT_NEAR(Wege[0].Laengengrad, f.L, 1e-4 / 60);
        if (HoeheBekannt(f.H))
            EXPECT_NEAR(Wege[0].Hoehe, f.H, 0.05);
        else
            EXPECT_FALSE(HoeheBekannt(Wege[0].Hoehe));
    }
}

// Unlike the G7T writer, Ziel still holds the caller's name after the writer falls back to
// Gipfel_1.pos.
TEST_F(KompassWegpunkte, VorhandeneDateiBleibt) {
    std::string Name = Datei("Gipfel.pos", "alt");
    std::string Ziel = Name;
    ASSERT_EQ(K.KompassWegpunkteSchreiben(Einer(47, 11, 0), Ziel), Ergebnis::Erfolg);
    EXPECT_EQ(Ziel, Name); // der Name des Aufrufers bleibt
    EXPECT_EQ(DateiInhalt(Name), "alt");
    EXPECT_EQ(DateiInhalt(Ordner / "Gipfel_1.pos"),
              "$GPHOM,01100.0000,E,4700.0000,N,0.0,0,0,0*12\r\n");
    // An empty list writes nothing and reports NichtLesbar, as does a missing folder.
    EXPECT_EQ(K.KompassWegpunkteSchreiben({}, Ordner / "leer.pos"), Ergebnis::NichtLesbar);
    EXPECT_EQ(K.KompassWegpunkteSchreiben(Einer(47, 11, 0), Ordner / "fehlt/x.pos"),
              Ergebnis::NichtLesbar);
}

} // namespace
