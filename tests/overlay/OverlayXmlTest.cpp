// XML-Overlays, als Datei und gepackt; Testdateien nach dem Aufbau gebaut.
#include "OverlayBauen.h"
#include "OverlayTestbasis.h"
#include "core/Fehler.h"
#include "core/Zip.h"

namespace {

using namespace ovlbau;

class OverlayXml : public OverlayTest {};

std::string Beispiel() {
    return XmlDokument(XmlLinie({"Aufstieg", {{11.1, 47.5, 700}, {11.2, 47.6, 800.5}}}) +
                       XmlText("Alm", "Brotzeit", 11.3, 47.7, 1200) +
                       XmlLinie({"", {{12, 48, 0}}}));
}

TEST_F(OverlayXml, GepacktUndUngepacktGleich) {
    for (bool Gepackt : {false, true}) {
        std::string Inhalt = Beispiel();
        if (Gepackt) Inhalt = *ZipArchivBauen("overlay.xml", Inhalt);
        ASSERT_EQ(Lesen(Xml, Inhalt), Ergebnis::Erfolg) << Gepackt;
        ASSERT_EQ(Tracks, 2);
        EXPECT_EQ(Track(0), (PAARE{{11.1, 47.5}, {11.2, 47.6}}));
        EXPECT_EQ(Track(1), (PAARE{{12, 48}}));
        EXPECT_EQ(Punkte.Trackname(0), "Aufstieg");
        EXPECT_EQ(Punkte[0].Hoehe, 700);
        EXPECT_EQ(Punkte[1].Hoehe, 800.5);
        EXPECT_EQ(Punkte.Trackname(1), "");
        EXPECT_EQ(Vorhanden.HoeheVorhanden, 1);
        EXPECT_EQ(Vorhanden.UhrzeitVorhanden + Vorhanden.DatumVorhanden, 0);
        ASSERT_EQ(AnzahlWege, 1);
        EXPECT_EQ(Wege[0].Name, "Alm");
        EXPECT_EQ(Wege[0].Beschreibung, "Brotzeit");
        EXPECT_EQ(Wege[0].Kommentar, "");
        EXPECT_EQ(Wege[0].Laengengrad, 11.3);
        EXPECT_EQ(Wege[0].Hoehe, 1200);
        EXPECT_EQ(Plaetze, std::int32_t(Punkte.size()));
    }
}

// Eine Linie ohne Punkte ist in keinem der drei Leser ein Track: sie zählt
// nicht, bekommt keinen Eintrag der Tracktabelle, und ihr Name landet auf
// keiner anderen Linie (im XML-Overlay ging "Leer" an die Linie ohne Namen).
TEST_F(OverlayXml, LinienOhnePunkteZaehlenInKeinemLeser) {
    const PAARE Erste = {{11.25, 47.5}, {11.251, 47.501}};
    struct FALL {
        LESER Leser;
        const char* Datei;
        PAARE Zweite;
        const char* Name1;
    } Faelle[] = {
        {Ascii, "ovl_leere_linie.ovl", {{11.3, 47.6}}, ""},
        {Xml, "ovl_leere_linie_xml.ovl", {{11.3, 47.6}, {11.301, 47.601}}, "Zweiter"},
        {Binaer, "ovl_leere_linie_binaer.ovl", {{11.3, 47.6}}, ""},
    };
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Datei);
        Punkte.clear();
        ASSERT_EQ(LesenDatei(f.Leser, std::string(PISTRANO_DATEN) + "/text/" + f.Datei),
                  Ergebnis::Erfolg);
        ASSERT_EQ(Tracks, 2);
        EXPECT_EQ(Track(0), Erste);
        EXPECT_EQ(Track(1), f.Zweite);
        EXPECT_EQ(Punkte.Trackname(0), f.Name1);
        EXPECT_EQ(Punkte.Trackname(1), "");
        EXPECT_EQ(Punkte.Tracktabelle.size(), 2u);
    }
    // Nur Linien ohne Punkte: keine Daten (ASCII: gelesen, aber nichts).
    std::string Leer = "<object clsName=\"CLSID_GraphicLine\"><name>A</name><coordList>"
                       "</coordList></object>";
    EXPECT_EQ(Lesen(Xml, XmlDokument(Leer + Leer)), Ergebnis::KeineDaten);
    EXPECT_EQ(Lesen(Binaer, Kopf(4) + BinTrack({}) + BinTrack({})), Ergebnis::NichtLesbar);
    EXPECT_EQ(Lesen(Ascii, "[Symbol 1]\r\nTyp=3\r\nPunkte=0\r\n[Overlay]\r\nSymbols=1\r\n"),
              Ergebnis::Erfolg);
    EXPECT_EQ(Tracks + AnzahlWege, 0);
}

TEST_F(OverlayXml, ErgebnisseOhneDaten) {
    EXPECT_EQ(Lesen(Xml, XmlDokument("<object clsName=\"CLSID_GraphicCircle\"><coordList>"
                                     "<c x=\"1\" y=\"2\" z=\"3\"/></coordList></object>")),
              Ergebnis::KeineDaten);
    EXPECT_EQ(Tracks + AnzahlWege, 0);
    EXPECT_EQ(Lesen(Xml, "kein XML"), Ergebnis::KeineDaten);
    EXPECT_EQ(Lesen(Xml, ""), Ergebnis::NichtLesbar);
    EXPECT_EQ(LesenDatei(Xml, Ordner / "fehlt.ovl"), Ergebnis::NichtLesbar);
}

// Der Anfang entscheidet, ob die Datei überhaupt gelesen wird: Leerraum und
// UTF-8-BOM vor dem ersten Tag sind erlaubt, anderes davor lehnt ab (auch
// wenn danach ein gültiges Dokument folgt, wie es expat ebenfalls ablehnt).
TEST_F(OverlayXml, AnfangDerDateiVorDemGanzenLesen) {
    const std::string Linie = XmlLinie({"A", {{1, 2, 0}}});
    const std::string Doc = XmlDokument(Linie);
    // Ohne XML-Deklaration darf Leerraum vor dem Wurzelelement stehen.
    const std::string OhneDeklaration = "<geogridOverlay>\n" + Linie + "</geogridOverlay>\n";
    EXPECT_EQ(Lesen(Xml, " \r\n\t" + OhneDeklaration), Ergebnis::Erfolg);
    EXPECT_EQ(Lesen(Xml, std::string(5000, ' ') + OhneDeklaration), Ergebnis::Erfolg);
    EXPECT_EQ(Lesen(Xml, "\xEF\xBB\xBF" + Doc), Ergebnis::Erfolg);
    EXPECT_EQ(Lesen(Xml, "x" + Doc), Ergebnis::KeineDaten);
    EXPECT_EQ(Lesen(Xml, std::string(3, '\0') + Doc), Ergebnis::KeineDaten);
    EXPECT_EQ(Lesen(Xml, std::string(5000, ' ') + "Text" + OhneDeklaration), Ergebnis::KeineDaten);
}

TEST_F(OverlayXml, KodierungenUndPunkteMitKomma) {
    // windows-1252 kennt expat nicht von sich aus; ü ist dort 0xFC, € 0x80.
    std::string s = XmlDokument(XmlLinie({"M\xFCnchen \x80", {{11.5, 48.1, 520}}}), "windows-1252");
    ASSERT_EQ(Lesen(Xml, s), Ergebnis::Erfolg);
    EXPECT_EQ(Punkte.Trackname(0), "M\xFCnchen \x80");
    ASSERT_EQ(Lesen(Xml, XmlDokument(XmlLinie({"M\xC3\xBCnchen", {{11.5, 48.1, 520}}}))),
              Ergebnis::Erfolg);
    EXPECT_EQ(Punkte.Trackname(0), "M\xFCnchen");
    ASSERT_EQ(Lesen(Xml, XmlDokument("<object clsName=\"CLSID_GraphicLine\"><coordList>"
                                     "<p x=\"1,5\" y=\"2.5\"/></coordList></object>")),
              Ergebnis::Erfolg);
    EXPECT_EQ(Track(0), (PAARE{{1.5, 2.5}}));
    EXPECT_THROW(Lesen(Xml, XmlDokument("<object clsName=\"CLSID_GraphicLine\"><coordList>"
                                        "<p x=\"1a\" y=\"2\"/></coordList></object>")),
                 EKonvertierungsfehler);
}

TEST_F(OverlayXml, OhneZIstDieHoeheUnbekannt) {
    const std::string Ohne = "<object clsName=\"CLSID_GraphicLine\"><coordList>"
                             "<p x=\"1\" y=\"2\"/><p x=\"3\" y=\"4\" z=\"\"/>"
                             "</coordList></object>";
    const std::string Text = "<object clsName=\"CLSID_GraphicText\"><name>A</name><coordList>"
                             "<p x=\"5\" y=\"6\"/></coordList></object>";
    // Ohne jede Höhe gelten Höhen nicht als vorhanden.
    ASSERT_EQ(Lesen(Xml, XmlDokument(Ohne + Text)), Ergebnis::Erfolg);
    ASSERT_EQ(Track(0), (PAARE{{1, 2}, {3, 4}}));
    EXPECT_FALSE(HoeheBekannt(Punkte[0].Hoehe));
    EXPECT_FALSE(HoeheBekannt(Punkte[1].Hoehe)); // leeres z
    ASSERT_EQ(AnzahlWege, 1);
    EXPECT_FALSE(HoeheBekannt(Wege[0].Hoehe));
    EXPECT_EQ(Vorhanden.HoeheVorhanden + Vorhanden.DatumVorhanden + Vorhanden.UhrzeitVorhanden, 0);
    // Ein Punkt mit z genügt dafür; die anderen bleiben unbekannt, 0 ist eine Höhe.
    ASSERT_EQ(Lesen(Xml, XmlDokument(Ohne + XmlLinie({"", {{7, 8, 0}}}))), Ergebnis::Erfolg);
    ASSERT_EQ(Tracks, 2);
    EXPECT_EQ(Vorhanden.HoeheVorhanden, 1);
    EXPECT_FALSE(HoeheBekannt(Punkte[0].Hoehe));
    EXPECT_EQ(Punkte[2].Hoehe, 0);
}

// Ein Name gilt für den nächsten Punkt: hinter dem ersten Punkt einer Linie
// beginnt er keinen Track und benennt keinen, auch nicht die nächste Linie.
TEST_F(OverlayXml, SpaeterNameBenenntKeinenTrack) {
    const std::string Linie = "<object clsName=\"CLSID_GraphicLine\"><coordList>"
                              "<coord x=\"11\" y=\"47\"/></coordList><name>Mitte</name>"
                              "<coordList><coord x=\"12\" y=\"48\"/></coordList></object>";
    ASSERT_EQ(Lesen(Xml, XmlDokument(Linie + XmlLinie({"", {{13, 49, 0}}}))), Ergebnis::Erfolg);
    ASSERT_EQ(Tracks, 2);
    EXPECT_EQ(Track(0), (PAARE{{11, 47}, {12, 48}}));
    EXPECT_EQ(Track(1), (PAARE{{13, 49}}));
    EXPECT_EQ(Punkte.Trackname(0), "");
    EXPECT_EQ(Punkte.Trackname(1), "");
}

TEST_F(OverlayXml, AbgeschnitteneDateiBehaeltDieOffeneLinie) {
    std::string s = Beispiel();
    s.resize(s.rfind("</coordList>"));
    ASSERT_EQ(Lesen(Xml, s), Ergebnis::Erfolg);
    ASSERT_EQ(Tracks, 2);
    EXPECT_EQ(Track(1), (PAARE{{12, 48}}));
}

} // namespace
