/*
 * Checks the XML text layer under the GPX, KML and TCX readers and writers. It parses and writes
 * timestamps, where the plain string path and the packed DATUM/UHRZEIT path must give the same
 * result. It also converts entities and character sets in both directions, writes and parses
 * numbers, and runs XMLSCANNER byte by byte against its bulk methods. Whole-file tests feed
 * truncated and damaged input to every reader and drop empty tracks in all three formats. They
 * also show that a character reference and literal text that looks like one stay apart across GPX
 * and KML round trips.
 */
#include "formats/xml/XmlText.h"
#include "XmlLeser.h"
#include "core/Fehler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

TEST(XmlText, Zeiten) {
    struct {
        const char *Text, *Datum, *Uhrzeit;
    } Faelle[] = {
        {"2013-05-12T10:20:30Z", "12.05.2013", "10:20:30"},
        {"2013-05-12T10:20:30.250+02:00", "12.05.2013", "08:20:30"},
        {"2012-06-30T08:15:02.000Z", "30.06.2012", "08:15:02"},
        {"2013-01-01T01:00:00+05:00", "31.12.2012", "20:00:00"},
        {"2016-02-28T22:30:00-05:00", "29.02.2016", "03:30:00"}, // Schalttag
        {"2013-12-31T23:59:59-0130", "01.01.2014", "01:29:59"},
        {" \n 2013-05-12T10:20:30 \n", "12.05.2013", "10:20:30"}, // ohne Zone: wie gelesen
        {"2013-05-12T10:20Z", "12.05.2013", "10:20:00"},
        // Nicht so aufgebaut: die Teile, wie sie stehen.
        {"2013-5-2T1:2:3", "2.5.2013", "1:2:3"},
        {"gestern", "..gestern", ""},
        {"", "", ""}, // leeres Element: keine Zeit, kein ".." als Datum
        {" \r\n ", "", ""},
    };
    for (const auto& f : Faelle) {
        // The "x" and "y" presets show that XmlZeitLesen overwrites both outputs, even when the
        // result is empty.
        std::string d = "x", u = "y";
        XmlZeitLesen(f.Text, d, u);
        EXPECT_EQ(d, f.Datum) << f.Text;
        EXPECT_EQ(u, f.Uhrzeit) << f.Text;
        // Für einen Trackpunkt dieselben Texte, die strengen Formen gepackt.
        DATUM pd = "x";
        UHRZEIT pu = "y";
        // The overloads for a track point store strict forms packed and the rest as text. Text()
        // and empty() must agree with the string path in every case.
        XmlZeitLesen(f.Text, pd, pu);
        EXPECT_EQ(pd.Text(), f.Datum) << f.Text;
        EXPECT_EQ(pu.Text(), f.Uhrzeit) << f.Text;
        EXPECT_EQ(pd.empty(), d.empty()) << f.Text;
        EXPECT_EQ(pu.empty(), u.empty()) << f.Text;
    }
    DATUM pd;
    UHRZEIT pu;
    // The leap-day case on the packed fields: 22:30 at offset -05:00 is 03:30 UTC on the next day,
    // so day 29, month 2 and year 2016 give 29022016, and 3, 30, 0 give 33000.
    XmlZeitLesen("2016-02-28T22:30:00-05:00", pd, pu);
    ASSERT_TRUE(pd.Gepackt() && pu.Gepackt());
    EXPECT_EQ(pd.Tag() * 1000000 + pd.Monat() * 10000 + pd.Jahr(), 29022016);
    EXPECT_EQ(pu.Stunde() * 10000 + pu.Minute() * 100 + pu.Sekunde(), 33000);
}

// Aus Texten und aus Datum und Uhrzeit eines Trackpunkts (gepackt oder
// nicht) entsteht Byte für Byte derselbe Zeitstempel.
TEST(XmlText, ZeitenSchreiben) {
    // Bekannt says whether XmlZeitBekannt accepts the pair. Each unaccepted part is replaced by
    // the fallback date or time passed in. An accepted part is written verbatim and rearranged
    // around its dots, even without digits: "ab.cd.efgh" becomes "efgh-cd-ab", and "20130512" with
    // no dots becomes "--20130512".
    struct {
        const char *Datum, *Uhrzeit, *Erwartet;
        bool Bekannt;
    } Faelle[] = {
        {"12.05.2013", "10:20:30", "2013-05-12T10:20:30Z", true},
        {"01.01.0000", "00:00:60", "0000-01-01T00:00:60Z", true},
        {"1.2.99", "1:2:3", "2024-03-05T07:04:09Z", false}, // zu kurz: heute und jetzt
        {"", "10:20:30", "2024-03-05T10:20:30Z", false},
        {"12.05.2013", "", "2013-05-12T07:04:09Z", false},
        {"", "", "2024-03-05T07:04:09Z", false},
        {"5.11.2020", "10:00:00", "2020-11-5T10:00:00Z", true},
        {"12.05.2013", "8:00:00+", "2013-05-12T8:00:00+Z", true},
        {"ab.cd.efgh", "10:20:30", "efgh-cd-abT10:20:30Z", true},
        {"12.05.2013", "10:20:3", "2013-05-12T07:04:09Z", false},
        {"2013", "10:20:30", "2024-03-05T10:20:30Z", false},
        {"20130512", "10:20:30", "--20130512T10:20:30Z", true},
    };
    for (const auto& f : Faelle) {
        SCOPED_TRACE(std::string(f.Datum) + " " + f.Uhrzeit);
        // Starting from "<" shows that the function appends to the string instead of overwriting
        // it.
        std::string s = "<";
        XmlZeitAnhaengen(s, f.Datum, f.Uhrzeit, "05.03.2024", "07:04:09");
        EXPECT_EQ(s, std::string("<") + f.Erwartet);
        const DATUM d = f.Datum;
        const UHRZEIT u = f.Uhrzeit;
        std::string p = "<";
        // The track-point variant must give byte-identical output whether DATUM and UHRZEIT hold
        // packed values or text.
        XmlPunktzeitAnhaengen(p, d, u, "05.03.2024", "07:04:09");
        EXPECT_EQ(p, s);
        EXPECT_EQ(XmlZeitBekannt(f.Datum, f.Uhrzeit), f.Bekannt);
        EXPECT_EQ(XmlPunktzeitBekannt(d, u), f.Bekannt);
        // Der schnelle Weg greift genau für die gepackten.
        char z[20];
        ASSERT_EQ(XmlPunktzeitSchnell(z, d, u), d.Gepackt() && u.Gepackt());
        if (d.Gepackt() && u.Gepackt()) {
            EXPECT_EQ(std::string_view(z, 20), f.Erwartet);
        }
    }
}

// An empty subclass, so the damage and reference tests get XMLTEST's clock, folder and converter.
class Beschaedigt : public XMLTEST {};

TEST(XmlText, EntitaetenUndZeichensaetzeLesen) {
    // A plain TEST without the fixture, so it builds its own sink and converter for XmlTextLesen.
    AUFZEICHNUNG Senke;
    TRACKKONVERTIERUNG K(Senke);
    struct {
        const char *Roh, *Ergebnis;
    } Faelle[] = {
        {"A &amp; B &lt;c&gt; &quot;d&quot; &apos;e&apos;", "A & B <c> \"d\" 'e'"},
        {"&#252;&#xFC;&#8364;&#x20ac;", "\xFC\xFC\x80\x80"},
        {"&#20013; &#x1F600;", "&#20013; &#x1F600;"}, // nicht in Windows-1252: bleibt
        {"&unbekannt; & &#; &#xZZ;", "&unbekannt; & &#; &#xZZ;"},
        {"M\xC3\xBCnchen", "M\xFCnchen"},
        {"Caf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD", "Caf\xE9 \x80 &#20013;"},
        {"M\xFCnchen", "M\xFCnchen"},             // kein UTF-8: bleibt
        {"M\xC3\xBC\xFCnchen", "M\xFC\xFCnchen"}, // gemischt: wie Utf8UmlauteWandeln
        {"Stra\xC3\xB8"
         "e \xFF",
         "Stra\xDF"
         "e \xFF"},
        // Ein "&" des Texts vor "#N;" eines Zeichens außerhalb (oder vor
        // "#38;") wird "&#38;": sonst wäre es von dem Zeichen nicht zu trennen.
        {"&amp;#937; literal", "&#38;#937; literal"},
        {"&#38;#x3A9; &#x26;#38;", "&#38;#x3A9; &#38;#38;"},
        {"\xC3\x84 &amp;#937;", "\xC4 &#38;#937;"},
        {"&amp;#65; &amp; &amp;#;", "&#65; & &#;"}, // eindeutig: bleibt "&"
    };
    // The cases show that the five predefined entities and numeric references to representable
    // characters are resolved, and anything else stays as written. UTF-8 sequences become single
    // bytes, while bytes that are not valid UTF-8 pass through unchanged.
    for (const auto& f : Faelle)
        EXPECT_EQ(XmlTextLesen(K, f.Roh), f.Ergebnis) << f.Roh;
}

TEST(XmlText, Maskieren) {
    struct {
        const char *Text, *Latin1, *Utf8;
    } Faelle[] = {
        {"a&b<c>\"d\"", "a&amp;b&lt;c&gt;\"d\"", "a&amp;b&lt;c&gt;\"d\""},
        {"M\xFCller \x80", "M\xFCller &#8364;", "M\xC3\xBCller \xE2\x82\xAC"},
        {"Caf\xC3\xA9 \xE4\xB8\xAD", "Caf\xE9 &#20013;", "Caf\xC3\xA9 \xE4\xB8\xAD"},
        {"&#20013;", "&#20013;", "&#20013;"}, // gehaltene Zeichenreferenz bleibt
        {"&#x3A9;", "&#x3A9;", "&#x3A9;"},
        // "&#38;" ist ein "&" des Texts; "&#65;" hält kein Zeichen (das wäre
        // "A"), ist also Text.
        {"&#38;#937; literal", "&amp;#937; literal", "&amp;#937; literal"},
        {"&#65; &#x26;", "&amp;#65; &amp;", "&amp;#65; &amp;"},
        {"a\x01\tb", "a\tb", "a\tb"}, // Steuerzeichen sind in XML verboten
    };
    // Latin-1 output turns characters it cannot hold into decimal references. UTF-8 output
    // converts single high bytes to UTF-8 sequences and passes existing sequences through. Both
    // keep held character references, and both turn an "&" that stood for text into "&amp;".
    for (const auto& f : Faelle) {
        std::string l, u;
        XmlTextLatin1Anhaengen(l, f.Text);
        XmlTextUtf8Anhaengen(u, f.Text);
        EXPECT_EQ(l, f.Latin1) << f.Text;
        EXPECT_EQ(u, f.Utf8) << f.Text;
    }
    std::string a;
    // The third argument also escapes double quotes; without it they stay as they are, as in the
    // first case.
    XmlTextUtf8Anhaengen(a, "\"x\"", true);
    EXPECT_EQ(a, "&quot;x&quot;");
}

// "&amp;#937;" ist der Text "&#937;", "&#937;" das Zeichen Omega: beide
// bleiben durch jeden XML-Schreiber und Leser hindurch verschieden.
TEST_F(Beschaedigt, ZeichenreferenzUndTextBleibenUnterscheidbar) {
    WEGPUNKTLISTE W;
    std::int32_t n = 0;
    // The sample has one waypoint whose name holds a real character reference, whose description
    // holds the same text as a literal, and whose comment holds a plain "&".
    ASSERT_EQ(K.GpxWegpunkteLesen(W, n, 0, Daten("referenzen.gpx")), Ergebnis::Erfolg);
    ASSERT_EQ(n, 1);
    auto Pruefen = [&](const std::string& Weg) {
        EXPECT_EQ(W[0].Name, "&#937;") << Weg;
        EXPECT_EQ(W[0].Beschreibung, "&#38;#937; literal") << Weg;
    };
    Pruefen("gelesen");
    EXPECT_EQ(W[0].Kommentar, "Tom & Jerry");
    W[0].Kommentar.clear(); // KML schreibt den Kommentar statt der Beschreibung
    // Two rounds, each writing and rereading GPX and then KML with the same list, so any drift
    // would build up and show in the second round.
    for (int Runde = 0; Runde < 2; ++Runde) {
        const std::string Gpx = Ordner / ("r" + std::to_string(Runde) + ".gpx");
        const std::string Kml = Ordner / ("r" + std::to_string(Runde) + ".kml");
        ASSERT_EQ(K.GpxWegpunkteSchreiben(W, n, Gpx), Ergebnis::Erfolg);
        // The file must hold the literal as "&amp;#937;" and the reference as a bare "&#937;",
        // otherwise a later reader could not tell them apart.
        EXPECT_NE(DateiInhalt(Gpx).find("<desc>&amp;#937; literal</desc>"), std::string::npos);
        EXPECT_NE(DateiInhalt(Gpx).find("<name>&#937;</name>"), std::string::npos);
        ASSERT_EQ(K.GpxWegpunkteLesen(W, n, 0, Gpx), Ergebnis::Erfolg);
        Pruefen("GPX " + std::to_string(Runde));
        ASSERT_EQ(K.KmlWegpunkteSchreiben(W, n, Kml), Ergebnis::Erfolg);
        EXPECT_NE(DateiInhalt(Kml).find("&amp;#937; literal</description>"), std::string::npos);
        ASSERT_EQ(K.KmlWegpunkteLesen(W, n, 0, Kml), Ergebnis::Erfolg);
        Pruefen("KML " + std::to_string(Runde));
    }
}

TEST(XmlText, ZahlenSchreiben) {
    struct {
        double Wert;
        int Dezimalen;
        const char* Text;
    } Faelle[] = {
        {47.5, 7, "47.5000000"},
        {523.4, 6, "523.400000"},
        {-11.04367891, 7, "-11.0436789"},
        {179.99999995, 7, "180.0000000"},
        {1234.56789012, 7, "1234.5678900"}, // 10 Ziffern
        {0, 6, "0.000000"},
    };
    // Fixed decimals with rounding: 179.99999995 at 7 places carries over to 180.0000000.
    // 1234.56789012 keeps 10 significant digits, 4 before the point and 6 after, and pads the
    // seventh decimal with 0.
    for (const auto& f : Faelle) {
        std::string s;
        XmlZahlAnhaengen(s, f.Wert, f.Dezimalen, "0");
        EXPECT_EQ(s, f.Text) << f.Wert;
    }
    std::string s;
    // NaN writes the fallback text given as the fourth argument instead of a number.
    XmlZahlAnhaengen(s, std::nan(""), 6, "0.0");
    EXPECT_EQ(s, "0.0");
}

TEST(XmlText, ScannerUeberspringtKommentareUndSammeltCdata) {
    XMLSCANNER S;
    std::vector<std::string> Tags;
    std::string Text;
    // Ein Kommentar im Elementtext fällt heraus, der Text geht danach weiter.
    std::string Eingabe = "<a><!-- <b> --><c>x<![CDATA[<d>&]]]><!-- <e> -->y</c>";
    // Byte returns flag bits. At '>' with Pruefen, Tag() holds the whole tag, and text collection
    // starts right after "<c>". Tags inside comments are never reported. CDATA content joins the
    // collected text, with its "&" escaped but its "<" kept.
    for (char c : Eingabe) {
        int r = S.Byte(static_cast<unsigned char>(c));
        if (r & XMLSCANNER::TextFertig) Text = S.Text();
        if ((r & XMLSCANNER::Pruefen) && c == '>') {
            Tags.emplace_back(S.Tag());
            if (S.Tag() == "<c>") S.SammlungStarten();
        }
    }
    EXPECT_EQ(Tags, (std::vector<std::string>{"<a>", "<c>", "</c>"}));
    EXPECT_EQ(Text, "x<d>&amp;]y");
}

} // namespace

namespace {

// Die Sammelwege (Zwischenraum, Textstück, Tagstück, ganzes Tag) müssen
// dieselben Tags und Texte liefern wie Byte() je Byte, auch wenn ein Block
// mitten in einem Tag endet. Sammlung nach jedem <n>.
std::vector<std::string> ScannerLauf(std::string_view Eingabe, std::size_t Block, bool Zuege) {
    // Logs overflow, finished text and tags. A tag is logged at '>' and also at a space, so a tag
    // with attributes appears once cut at the space, e.g. "<b ", and once whole. Collection starts
    // after "<n>" unless it is already running, and the tag buffer is cleared after each '>'.
    XMLSCANNER S;
    std::vector<std::string> Log;
    auto Melden = [&](int r, char c) {
        if (r & XMLSCANNER::Ueberlauf) Log.push_back("Ueberlauf");
        if (r & XMLSCANNER::TextFertig) Log.push_back("Text " + S.Text());
        if ((r & XMLSCANNER::Pruefen) && (c == '>' || c == ' ')) {
            Log.push_back("Tag " + std::string(S.Tag()));
            if (S.Tag() == "<n>" && !S.Sammelt()) S.SammlungStarten();
            if (c == '>') S.TagLeeren();
        }
    };
    // Feeds the input in chunks of Block bytes, so tags and texts can be cut at any chunk
    // boundary.
    for (std::size_t a = 0; a < Eingabe.size(); a += Block) {
        const char* p = Eingabe.data() + a;
        std::size_t n = std::min(Block, Eingabe.size() - a);
        for (std::size_t i = 0; i < n; ++i) {
            if (Zuege) {
                // Each bulk method consumes a prefix it can handle alone and returns its length.
                // Leaving the loop when the chunk is used up keeps TagZug and Byte from reading
                // past it.
                i += S.Zwischenraum(p + i, n - i);
                i += S.Textstueck(p + i, n - i);
                i += S.Tagstueck(p + i, n - i);
                if (i == n) break;
                std::size_t l;
                // TagZug returns the flags and in l the number of bytes consumed, up to and
                // including the byte that ended the step. Adding l - 1 points p[i] at that byte
                // for Melden, and the loop's ++i moves past it. A zero result falls back to Byte
                // for one byte.
                if (int r = S.TagZug(p + i, n - i, l)) {
                    i += l - 1;
                    Melden(r, p[i]);
                    continue;
                }
            }
            Melden(S.Byte(static_cast<unsigned char>(p[i])), p[i]);
        }
    }
    return Log;
}

TEST(XmlText, ScannerZuegeWieEinzelneBytes) {
    const std::string Lang(1200, 'x');
    const std::string Faelle[] = {
        "<a>\n  <n>Hütte &amp; Weg</n>\n<b x='1'>",
        "<trkpt lat=\"1\" lon=\"2\">\r\n<n>t</n></trkpt>",
        "<n>vor<![CDATA[<d>&]]>nach</n><n><!-- <c> --></n>",
        "<n>1<!-- <c> -->2<!-- -->3</n><n><!-x</n>",
        "<a\nb><n>x</\nn><!---->",
        "<n>a<[b</n><x-y>",
        "<" + Lang + "><n>z</n>",
        Lang + "<n>z</n>",
        // Zwischen den Tags zählen nur Zeichen seit dem letzten LF, CR nie:
        // genau 1000, also kein Überlauf.
        "<a>" + std::string(500, ' ') + "\n" + std::string(490, ' ') + "\r\r\r</a>" +
            std::string(505, ' ') + "<b>     <n>z</n>",
        // Jedes Tag beginnt einen neuen Lauf: eine lange Zeile läuft nie über,
        // erst ein einzelner Text über 1000 Zeichen.
        "<a>" + std::string(900, 'x') + "<b>" + std::string(900, 'y') + "</b>" +
            std::string(900, ' ') + "<c x='1'>" + std::string(900, 'z') + "<n>a</n>",
        "<a>" + std::string(1001, 'x') + "<b>",
    };
    for (const std::string& f : Faelle) {
        // The reference log comes from a byte-by-byte run over the whole input. The bulk runs at
        // block sizes 1, 2, 5, 7 and the whole input must match it, and the non-empty check shows
        // each case reports something.
        auto Erwartet = ScannerLauf(f, f.size(), false);
        EXPECT_FALSE(Erwartet.empty()) << f;
        for (std::size_t Block :
             {f.size(), std::size_t(1), std::size_t(2), std::size_t(5), std::size_t(7)})
            EXPECT_EQ(ScannerLauf(f, Block, true), Erwartet) << f << " Block " << Block;
    }
    const auto Ueberlaeufe = [&](std::size_t i) {
        const auto Log = ScannerLauf(Faelle[i], Faelle[i].size(), false);
        return std::count(Log.begin(), Log.end(), "Ueberlauf");
    };
    // Indices 9 and 10 are the last two cases: several 900-character runs split by tags never
    // overflow, while one 1001-character text overflows exactly once.
    EXPECT_EQ(Ueberlaeufe(9), 0);
    EXPECT_EQ(Ueberlaeufe(10), 1);
    EXPECT_EQ(ScannerLauf(Faelle[0], 64, true),
              (std::vector<std::string>{"Tag <a>", "Tag <n>", "Text Hütte &amp; Weg", "Tag </n>",
                                        "Tag <b ", "Tag <b x='1'>"}));
}

// Ein gesammelter Text endet an der Textgrenze, auf jedem Weg gleich.
TEST(XmlText, GesammelterTextBegrenzt) {
    // 1000 characters past the limit, fed either byte by byte or with Textstueck in 4096-byte
    // pieces. Textstueck must report each piece as fully consumed even past the limit, so the
    // excess is dropped, not left unread.
    const std::string Lang(XMLSCANNER::Textgrenze + 1000, 'a');
    for (bool Zuege : {false, true}) {
        XMLSCANNER S;
        S.SammlungStarten();
        if (Zuege) {
            for (std::size_t i = 0; i < Lang.size(); i += 4096)
                EXPECT_EQ(
                    S.Textstueck(Lang.data() + i, std::min<std::size_t>(4096, Lang.size() - i)),
                    std::min<std::size_t>(4096, Lang.size() - i));
        } else {
            for (char c : Lang)
                S.Byte(static_cast<unsigned char>(c));
        }
        // The CDATA "bb" after the limit is dropped too: the finished text is exactly Textgrenze
        // characters, all 'a'.
        int r = 0;
        for (char c : std::string_view("<![CDATA[bb]]></n>"))
            r |= S.Byte(static_cast<unsigned char>(c));
        EXPECT_TRUE(r & XMLSCANNER::TextFertig);
        EXPECT_EQ(S.Text().size(), XMLSCANNER::Textgrenze);
        EXPECT_EQ(S.Text().find_first_not_of('a'), std::string::npos);
    }
}

TEST(XmlText, ZahlenLesen) {
    struct {
        const char* Text;
        double Wert;
    } Gut[] = {{"47.5", 47.5}, {" -12,25\n", -12.25}, {"1e3", 1000}, {"+5", 5},        {"5.", 5},
               {".5", 0.5},    {"-.5", -0.5},         {"0", 0},      {"1.5E-2", 0.015}};
    // Accepted: surrounding whitespace, a comma as decimal separator, a leading "+", exponents,
    // and a point with digits on only one side. Empty input, lone signs or points, inf, nan, hex,
    // repeated separators and inner blanks throw EKonvertierungsfehler.
    for (const auto& f : Gut)
        EXPECT_DOUBLE_EQ(XmlZahl(f.Text), f.Wert) << f.Text;
    for (const char* t : {"", " ", "-", ".", "1.2.3", "1-2", "1e", "e5", "inf", "nan", "0x10",
                          "1,2,3", "--1", "5 5"})
        EXPECT_THROW(XmlZahl(t), EKonvertierungsfehler) << t;
}

} // namespace

namespace {

// Abgeschnittene und verstümmelte Dateien: jeder Leser endet mit einem
// Ergebniscode oder einem Umwandlungsfehler, nie mit einem Absturz (die
// Prüfung greift unter AddressSanitizer).

TEST_F(Beschaedigt, AbgeschnitteneDateienAllerLeser) {
    TRACKLESER Leser[] = {&TRACKKONVERTIERUNG::GpxTrackLesen, &TRACKKONVERTIERUNG::KmlTrackLesen,
                          &TRACKKONVERTIERUNG::CrsTcxTrackLesen};
    int Erfolge = 0;
    for (const char* Datei : {"punkte.gpx", "linien.kml", "aktivitaet.tcx"}) {
        std::string Inhalt = DateiInhalt(Daten(Datei));
        ASSERT_FALSE(Inhalt.empty()) << Datei;
        // Every prefix in steps of 7 bytes, starting from the empty file. When the length is a
        // multiple of 3, the middle byte becomes '<'; at length 21, for example, byte 10 does.
        for (std::size_t Laenge = 0; Laenge <= Inhalt.size(); Laenge += 7) {
            std::string Teil = Inhalt.substr(0, Laenge);
            // Jedes dritte Mal ein Byte mitten im Text verdrehen.
            if (Laenge % 3 == 0 && !Teil.empty()) Teil[Laenge / 2] = '<';
            // Every reader gets every piece, whatever its format. A conversion error counts as
            // UngueltigerWert, and Abgelehnt must never come back.
            for (TRACKLESER L : Leser) {
                Ergebnis r;
                try {
                    r = Lesen(L, Teil, "b.xml");
                } catch (const EKonvertierungsfehler&) {
                    r = Ergebnis::UngueltigerWert;
                }
                EXPECT_NE(r, Ergebnis::Abgelehnt) << Datei << " " << Laenge;
                Erfolge += r == Ergebnis::Erfolg;
                // Was ein Leser meldet, liegt in der Liste.
                if (r == Ergebnis::Erfolg) {
                    // After a success, the points that the track sections count must fit in the
                    // list, and AnzahlWege must not exceed the waypoints read.
                    std::size_t Summe = 0;
                    for (const auto& a : TrackabschnitteErmitteln(Punkte, Tracks))
                        Summe += a.Anzahl;
                    EXPECT_LE(Summe, Punkte.size());
                    EXPECT_LE(std::size_t(AnzahlWege), Wege.size());
                }
            }
        }
    }
    // At least one read must succeed, so the checks after a success run at all.
    EXPECT_GT(Erfolge, 0);
}

} // namespace

namespace {

// Leere Tracks in allen drei Formaten: der Track fällt weg, als wäre er nie
// begonnen worden. Sein Name geht auf keinen anderen über, er zählt nicht,
// und ein Schreiber nummeriert unbenannte Tracks nur über die übrigen.
class LeereTracks : public XMLTEST {};

TEST_F(LeereTracks, FallenInAllenFormatenWeg) {
    struct {
        TRACKLESER Leser;
        const char* Datei;
        const char *Name0, *Name1; // gelesen
        const char* Geschrieben1;  // Name des zweiten Tracks im geschriebenen GPX
    } Faelle[] = {
        {&TRACKKONVERTIERUNG::GpxTrackLesen, "leere_tracks.gpx", "Zweiter", "", "Track_2"},
        {&TRACKKONVERTIERUNG::KmlTrackLesen, "leere_tracks.kml", "Voll", "Zweite Linie z\xE4hlt",
         "Zweite Linie z\xE4hlt"},
        {&TRACKKONVERTIERUNG::CrsTcxTrackLesen, "leere_tracks.tcx", "Voll", "", "Track_2"},
    };
    // Each file contains empty tracks besides two filled ones with 2 and 1 points. Index 2 is
    // therefore the first point of the second track, at latitude 47.102.
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Datei);
        ASSERT_EQ(LesenDatei(f.Leser, Daten(f.Datei)), Ergebnis::Erfolg);
        ASSERT_EQ(Tracks, 2);
        EXPECT_EQ(Laenge(0), 2);
        EXPECT_EQ(Laenge(1), 1);
        EXPECT_EQ(Punkte.Tracktabelle.size(), 2u);
        EXPECT_EQ(Name(0), f.Name0);
        EXPECT_EQ(Name(1), f.Name1);
        EXPECT_DOUBLE_EQ(Punkte[2].Breitengrad, 47.102);

        TRACKPUNKTLISTE P = Punkte;
        WEGPUNKTLISTE W;
        std::string Ziel = Ordner / "leer.gpx";
        // Removed first, so each format writes to a path with no file left from the previous
        // round.
        std::remove(Ziel.c_str());
        ASSERT_EQ(K.GpxTrackSchreiben(P, Tracks, W, 0, Ziel, Vorhanden), Ergebnis::Erfolg);
        ASSERT_EQ(LesenDatei(&TRACKKONVERTIERUNG::GpxTrackLesen, Ziel), Ergebnis::Erfolg);
        ASSERT_EQ(Tracks, 2);
        EXPECT_EQ(Name(0), f.Name0);
        // After the GPX round trip, a track with an empty name comes back named by its position
        // among the remaining tracks ("Track_2"), while a named track keeps its name.
        EXPECT_EQ(Name(1), f.Geschrieben1);
    }
}

} // namespace
