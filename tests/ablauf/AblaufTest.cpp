/*
 * Tests for the flow's load and save steps: format detection order, messages, target names, write
 * failures, command-line parsing and the waypoint writer. The Ablauf fixture pairs a stub reader,
 * which answers per source-row key and records each call, with a window stub that records what the
 * flow asks of it. AblaufEcht uses the real ABLAUF on real files. Each fixture owns a temporary
 * folder and a recording sink, so a test sees only its own files and messages.
 */
#include "ablauf/Ablauf.h"
#include "Hilfen.h"
#include "ablauf/Wegpunktablauf.h"
#include "core/Fehler.h"

#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

namespace {

// Zeichnet auf, was der Ablauf vom Fenster verlangt.
class TEST_OBERFLAECHE : public OBERFLAECHE {
public:
    std::vector<std::string> Aufrufe;
    std::string GewaehlterName;
    int GewaehlterIndex = 0;
    void AnzeigenZuruecksetzen() override { Aufrufe.push_back("zurücksetzen"); }
    void AnzeigenAktualisieren() override { Aufrufe.push_back("aktualisieren"); }
    void ProgrammBeendenVeranlassen() override { Aufrufe.push_back("beenden"); }
    void HauptfensterSchliessen() override { Aufrufe.push_back("schließen"); }
    void AenderungenGespeichert() override { Aufrufe.push_back("gespeichert"); }
    void SchreibenGescheitert() override { Aufrufe.push_back("gescheitert"); }
    // Logs the proposed name before choosing. An empty GewaehlterName acts as a cancelled dialog
    // and returns false without touching Name or Index.
    bool ZielWaehlen(std::string& Name, int& Index) override {
        Aufrufe.push_back("dialog:" + Name);
        if (GewaehlterName.empty()) return false;
        Name = GewaehlterName;
        Index = GewaehlterIndex;
        return true;
    }
};

// Testleser: jede Quellzeile (nach Kennung) antwortet wie vorgegeben (sonst
// KeineDaten) und hinterlässt bei Ablehnung Reste in den Listen.
class TEST_ABLAUF : public ABLAUF {
public:
    using ABLAUF::ABLAUF;
    std::vector<std::string> Aufrufe;
    std::map<std::string, Ergebnis> Antworten;
    std::map<std::string, std::string> Wirft;
    std::map<std::string, int> Ausserhalb; // so viele der drei Punkte liegen bei Breite 95
    // Every call appends three points whatever the result, so a refusing reader leaves residue.
    // Tests use this to show that the flow clears it between readers.
    Ergebnis TrackdateiLesen(const QUELL_FORMAT_PARAMETER& Zeile) override {
        const std::string& Typ = Zeile.Kennung;
        Aufrufe.push_back(Typ);
        // A throw here stands for a reader that fails while parsing a value.
        if (Wirft.count(Typ)) throw EKonvertierungsfehler(Wirft[Typ]);
        Ergebnis r = Antworten.count(Typ) ? Antworten[Typ] : Ergebnis::KeineDaten;
        // Grows by three per call: without clearing between readers, four calls would leave 12
        // points.
        Trackpunkte.resize(Trackpunkte.size() + 3);
        if (r == Ergebnis::Erfolg) {
            AnzahlTracks = 1;
            // One track of three points named after the reader key, so tests can see which reader
            // won.
            Trackpunkte.Tracktabelle = {{3, "Leser " + Typ}};
            // operator[] inserts 0 for an unknown key, so by default no point lies outside.
            // Otherwise the first Ausserhalb[Typ] points get latitude 95.
            for (int i = 0; i < Ausserhalb[Typ]; ++i)
                Trackpunkte[std::size_t(i)].Breitengrad = 95;
        } else {
            // Residue of a refusing reader: point counts on tracks 0 and 1 and one point outside
            // the earth.
            Trackpunkte.Track(0).AnzahlTrackpunkte = 7;
            Trackpunkte.Track(1).AnzahlTrackpunkte = 9;
            Trackpunkte[0].Breitengrad = 95; // Reste eines Lesers, der ablehnt
        }
        return r;
    }
};

class Ablauf : public ::testing::Test {
protected:
    AUFZEICHNUNG Senke;
    TEST_OBERFLAECHE Fenster;
    TEST_ABLAUF A{Senke, Fenster, 0};
    TEMPORDNER Ordner;
};

// Die Kennungen der Quellzeilen Von bis Bis, in Tabellenreihenfolge.
std::vector<std::string> Reihe(std::size_t Von, std::size_t Bis) {
    std::vector<std::string> r;
    for (const auto& z : QuellformateBauen(0))
        if (std::size_t(z.Index) >= Von && std::size_t(z.Index) <= Bis) r.push_back(z.Kennung);
    return r;
}

// With the .trk ending and choice 1, kompass, overlay and gpx answer KeineDaten, and each leaves
// three points. After ttqv succeeds only its three remain, which proves the earlier residue was
// dropped.
TEST_F(Ablauf, TrkProbiertImErstenDurchgangAlleFolgendenZeilen) {
    A.Antworten["ttqv"] = Ergebnis::Erfolg;
    EXPECT_EQ(A.Ladeschritt("/x/Tour.trk", 1), Ergebnis::Erfolg);
    EXPECT_EQ(A.Aufrufe, (std::vector<std::string>{"kompass", "overlay", "gpx", "ttqv"}));
    EXPECT_EQ(A.Quellformat, "TTQV [PCX5] [ASCII] ( *.trk )");
    EXPECT_TRUE(Senke.Gezeigt.empty());
    // Reste abgelehnter Leser stehen nicht in der Tracktabelle.
    EXPECT_EQ(A.Trackpunkte.size(), 3u);
    EXPECT_EQ(A.Trackpunkte.Tracktabelle.size(), 1u);
    // Track 1 had 9 points from a refusing reader; that count must not survive.
    EXPECT_EQ(A.Trackpunkte.AnzahlTrackpunkte(1), 0);
    EXPECT_EQ(A.PunkteGesamt(), 3);
    EXPECT_EQ(Fenster.Aufrufe, std::vector<std::string>{"aktualisieren"});
}

TEST_F(Ablauf, OhneEndungErstImZweitenDurchgang) {
    A.Antworten["crstcx"] = Ergebnis::Erfolg;
    // With no ending, the call list equals Reihe(0, 6), so crstcx must be the row with index 6.
    EXPECT_EQ(A.Ladeschritt("/x/Tour", 0), Ergebnis::Erfolg);
    EXPECT_EQ(A.Aufrufe, Reihe(0, 6));
    EXPECT_EQ(A.Quellformat, "Garmin [ASCII] ( *.crs, *.tcx )");
}

TEST_F(Ablauf, KmzBeginntBeiSeinerZeileUndScheitertMitMeldung) {
    // No stub answers success, so the whole table is tried, one error names the file, the format
    // stays empty and the window is reset instead of refreshed.
    EXPECT_EQ(A.Ladeschritt("/x/daten/Tour.kmz", 1), Ergebnis::KeineDaten);
    // Erst ab der Zeile der Endung, dann die übrigen: jeder Leser einmal.
    std::vector<std::string> Erwartet = {"kml", "g7towin"};
    for (const std::string& i : Reihe(0, 10))
        Erwartet.push_back(i);
    EXPECT_EQ(A.Aufrufe, Erwartet);
    ASSERT_EQ(Senke.Gezeigt.size(), 1u);
    EXPECT_EQ(Senke.Gezeigt[0].Titel, "Pistrano - Fehler");
    EXPECT_EQ(Senke.Gezeigt[0].Text,
              "Beim Lesen der Quelldatei \"Tour.kmz\" ist ein Fehler aufgetreten!\n"
              "Offensichtlich enthält die Datei keine gültigen Track- oder "
              "Wegpunktdaten.");
    EXPECT_EQ(Senke.Gezeigt[0].Art, Symbol::Fehler);
    EXPECT_TRUE(A.Quellformat.empty());
    EXPECT_EQ(Fenster.Aufrufe, std::vector<std::string>{"zurücksetzen"});
}

TEST_F(Ablauf, GewaehltesFormatLiestNurSeineZeile) {
    A.Antworten["gpx"] = Ergebnis::Erfolg;
    // A chosen format calls only its own row whatever the ending; with choice 2 only kompass is
    // tried even for a .gpx file.
    EXPECT_EQ(A.Ladeschritt("/x/Tour.trk", 4), Ergebnis::Erfolg); // GPX gewählt, Endung egal
    EXPECT_EQ(A.Aufrufe, std::vector<std::string>{"gpx"});
    A.Aufrufe.clear();
    EXPECT_EQ(A.Ladeschritt("/x/Tour.gpx", 2), Ergebnis::KeineDaten);
    EXPECT_EQ(A.Aufrufe, std::vector<std::string>{"kompass"});
}

TEST_F(Ablauf, AblehnungBleibtStumm) {
    A.Antworten["fugawi"] = Ergebnis::Abgelehnt;
    // A refusal from a chosen row is passed back unchanged, with no message and no window call.
    EXPECT_EQ(A.Ladeschritt("/x/a.txt", 8), Ergebnis::Abgelehnt);
    EXPECT_TRUE(Senke.Gezeigt.empty());
    EXPECT_TRUE(Fenster.Aufrufe.empty());
}

// Nur der Leser, der die Datei nimmt, wird geprüft (Reste abgelehnter Leser
// liegen bei Breite 95 und lösen nichts aus): ein Hinweis, das Laden geht
// weiter. Bleibt nichts übrig, hat die Datei keine gültigen Daten, und die
// Erkennung versucht die nächste Zeile.
TEST_F(Ablauf, PunkteAusserhalbNurBeimNehmendenLeser) {
    A.Antworten["ttqv"] = Ergebnis::Erfolg;
    A.Ausserhalb["ttqv"] = 2;
    // ttqv wins with 2 of its 3 points at latitude 95: PunkteGesamt is 3 - 2 = 1, one hint names 2
    // points, and loading still succeeds.
    EXPECT_EQ(A.Ladeschritt("/x/Tour.trk", 1), Ergebnis::Erfolg);
    EXPECT_EQ(A.Aufrufe, (std::vector<std::string>{"kompass", "overlay", "gpx", "ttqv"}));
    EXPECT_EQ(A.PunkteGesamt(), 1);
    EXPECT_EQ(A.Trackpunkte.Trackname(0), "Leser ttqv"); // der Name wandert mit
    ASSERT_EQ(Senke.Gezeigt.size(), 1u);
    EXPECT_EQ(Senke.Gezeigt[0].Titel, "Pistrano - HINWEIS");
    EXPECT_EQ(Senke.Gezeigt[0].Text,
              "In der Datei \"Tour.trk\" wurden 2 Punkte mit Koordinaten außerhalb des "
              "gültigen Bereichs (Breite ±90°, Länge ±180°) übergangen.");
    EXPECT_EQ(Fenster.Aufrufe, std::vector<std::string>{"aktualisieren"});

    Senke.Gezeigt.clear();
    A.Aufrufe.clear();
    // Now all 3 ttqv points lie outside, nothing is left, so detection moves on. The call list
    // Reihe(1, 6) shows it started at row 1 and ended at crstcx, with no hint.
    A.Ausserhalb["ttqv"] = 3;
    A.Antworten["crstcx"] = Ergebnis::Erfolg;
    EXPECT_EQ(A.Ladeschritt("/x/Tour.trk", 1), Ergebnis::Erfolg);
    EXPECT_EQ(A.Aufrufe, Reihe(1, 6));
    EXPECT_EQ(A.Quellformat, "Garmin [ASCII] ( *.crs, *.tcx )");
    EXPECT_TRUE(Senke.Gezeigt.empty());

    // Mit gewähltem Format: die Meldung über ungültige Daten.
    A.Aufrufe.clear();
    // With row 5 chosen there is no fallback: the same empty result becomes an error message.
    EXPECT_EQ(A.Ladeschritt("/x/Tour.trk", 5), Ergebnis::KeineDaten);
    EXPECT_EQ(A.Aufrufe, std::vector<std::string>{"ttqv"});
    ASSERT_EQ(Senke.Gezeigt.size(), 1u);
    EXPECT_EQ(Senke.Gezeigt[0].Titel, "Pistrano - Fehler");
}

TEST_F(Ablauf, UmwandlungsfehlerBeiErkennungIstAblehnung) {
    A.Wirft["kompass"] = "'abc' ist kein gültiger Gleitkommawert";
    A.Antworten["ttqv"] = Ergebnis::Erfolg;
    // During detection, a thrown conversion error counts as a refusal: the next row is tried and
    // nothing is shown.
    EXPECT_EQ(A.Ladeschritt("/x/Tour.trk", 1), Ergebnis::Erfolg);
    EXPECT_EQ(A.Aufrufe, (std::vector<std::string>{"kompass", "overlay", "gpx", "ttqv"}));
    EXPECT_TRUE(Senke.Gezeigt.empty());
}

TEST_F(Ablauf, UmwandlungsfehlerOhneErkennungIstAllgemeinerFehlerbericht) {
    A.Wirft["gpx"] = "'abc' ist kein gültiger Gleitkommawert";
    // With a chosen row in automatic mode, the exception text itself becomes the message, then the
    // window is reset and asked to quit.
    A.AutomatikModus = 1;
    EXPECT_EQ(A.Ladeschritt("/x/Tour.gpx", 4), Ergebnis::KeineDaten);
    ASSERT_EQ(Senke.Gezeigt.size(), 1u);
    EXPECT_EQ(Senke.Gezeigt[0].Titel, "Pistrano V1.24 ALPHA 8");
    EXPECT_EQ(Senke.Gezeigt[0].Text, "'abc' ist kein gültiger Gleitkommawert");
    EXPECT_EQ(Fenster.Aufrufe, (std::vector<std::string>{"zurücksetzen", "beenden"}));
}

// The ending is appended unless the name already ends in it with exactly the same case: "Tour.GPX"
// for GPX becomes "Tour.GPX.gpx", and "Tour.kml" for row 9 becomes "Tour.kml.kmz".
TEST_F(Ablauf, SpeichernHaengtDieEndungNachGenauemVergleichAn) {
    struct FALL {
        const char* Gewaehlt;
        int Index;
        const char* Zieldatei;
    } Faelle[] = {
        {"Tour.GPX", 3, "Tour.GPX.gpx"},
        {"Tour.gpx", 3, "Tour.gpx"},
        {"Tour", 9, "Tour.kmz"},
        {"Tour.kml", 9, "Tour.kml.kmz"},
    };
    for (const auto& f : Faelle) {
        A.Quelldatei = Ordner / "Quelle.ovl";
        Fenster.GewaehlterName = Ordner / f.Gewaehlt;
        Fenster.GewaehlterIndex = f.Index;
        A.Speicherschritt();
        EXPECT_EQ(A.Zieldatei, Ordner / f.Zieldatei);
        // The chosen row is kept as SpeichernFilterindex for later saves.
        EXPECT_EQ(A.SpeichernFilterindex, f.Index);
    }
    // The dialog is offered the source path without its ending ("Quelle.ovl" gives "Quelle").
    EXPECT_EQ(Fenster.Aufrufe[0], "dialog:" + Ordner / "Quelle");
}

TEST_F(Ablauf, AbgebrochenerSpeicherdialogAendertNichts) {
    A.Quelldatei = Ordner / "Quelle.gpx";
    A.Speicherschritt();
    EXPECT_TRUE(A.Zieldatei.empty());
    EXPECT_FALSE(A.Schreibergebnis.has_value());
    // The only window call is the dialog itself; no write result and no target are set.
    EXPECT_EQ(Fenster.Aufrufe.size(), 1u);
}

// Drei Tracks in ein Format mit einem Track je Datei.
void DreiTracks(ABLAUF& A) {
    // Three empty points and three track entries of one point each, so the flow sees three tracks.
    A.Trackpunkte.assign(3, {});
    A.Trackpunkte.Tracktabelle.assign(3, TRACKEINTRAG{1, ""});
    A.AnzahlTracks = 3;
}

TEST_F(Ablauf, HinweisBeiMehrerenTracksUndDreiDateien) {
    DreiTracks(A);
    A.Quelldatei = Ordner / "Quelle.gpx";
    Fenster.GewaehlterName = Ordner / "Ziel";
    Fenster.GewaehlterIndex = 1;
    A.Speicherschritt();
    ASSERT_EQ(Senke.Gezeigt.size(), 1u);
    EXPECT_EQ(Senke.Gezeigt[0].Titel, "Pistrano - HINWEIS");
    EXPECT_EQ(Senke.Gezeigt[0].Art, Symbol::Information);
    EXPECT_EQ(Senke.Gezeigt[0].Text,
              "In der Quelldatei \"Quelle.gpx\" befinden sich \"3\" einzelne Tracks.\n"
              "Das von Ihnen gewählte Zieldateiformat unterstützt nur einen Track pro Datei.\n"
              "Aus diesem Grund wird jeder der \"3\" Tracks in einer neuen Datei gespeichert.\n"
              "Die Dateinamen werden dann mit einer fortlaufenden Nummer versehen.");
    // Row 1 writes one track per file: the first keeps the chosen name, the others get _1 and _2.
    EXPECT_EQ(Ordner.Inhalt(), (std::vector<std::string>{"Ziel.trk", "Ziel_1.trk", "Ziel_2.trk"}));
    EXPECT_EQ(A.Schreibergebnis, Ergebnis::Erfolg);
    EXPECT_EQ(Fenster.Aufrufe.back(), "gespeichert");
}

TEST_F(Ablauf, KeinHinweisImAutomatikModus) {
    DreiTracks(A);
    A.AutomatikModus = 1;
    // Automatic mode takes the stored row without a dialog and without the hint, writes three
    // files, then reports saved and closes the window.
    A.SpeichernFilterindex = 1;
    A.Quelldatei = Ordner / "Quelle.gpx";
    A.Speicherschritt();
    EXPECT_TRUE(Senke.Gezeigt.empty());
    EXPECT_EQ(Ordner.Inhalt().size(), 3u);
    EXPECT_EQ(Fenster.Aufrufe, (std::vector<std::string>{"gespeichert", "schließen"}));
}

// Nur was wirklich dasteht, gilt als gespeichert: ein Ziel in einem Ordner,
// den es nicht gibt, oder hinter einer Datei meldet das Fenster.
TEST_F(Ablauf, GescheitertesSchreibenGiltNichtAlsGespeichert) {
    // Two cases: a missing subfolder and a path below a regular file. Each returns false with
    // NichtLesbar, and the window hears of the failure after the dialog.
    DreiTracks(A);
    A.Quelldatei = Ordner / "Quelle.gpx";
    DateiAnlegen(Ordner / "datei", "kein Ordner");
    for (const std::string& Ziel : {Ordner / "weg/Ziel", Ordner / "datei/Ziel"}) {
        SCOPED_TRACE(Ziel);
        Fenster.Aufrufe.clear();
        Fenster.GewaehlterName = Ziel;
        Fenster.GewaehlterIndex = 3; // GPX: eine Datei
        EXPECT_FALSE(A.Speicherschritt());
        EXPECT_EQ(A.Schreibergebnis, Ergebnis::NichtLesbar);
        EXPECT_EQ(Fenster.Aufrufe,
                  (std::vector<std::string>{"dialog:" + Ordner / "Quelle", "gescheitert"}));
    }
    Fenster.GewaehlterName = Ordner / "Ziel";
    EXPECT_TRUE(A.Speicherschritt());
    EXPECT_EQ(Fenster.Aufrufe.back(), "gespeichert");
    // The failed attempts left nothing behind: only the later Ziel.gpx and the plain file are in
    // the folder.
    EXPECT_EQ(Ordner.Inhalt(), (std::vector<std::string>{"Ziel.gpx", "datei"}));
}

// Der Text nennt die Datei und den Grund, den der Zielordner zeigt.
TEST_F(Ablauf, SchreibfehlerNenntDateiUndGrund) {
    // SchreibfehlerText looks at the parent path: missing, not a directory, not writable, or
    // otherwise unknown. Rest true means a partial file was written and deleted.
    DateiAnlegen(Ordner / "datei", "kein Ordner");
    struct FALL {
        std::string Ziel;
        bool Rest;
        std::string Text;
    } Faelle[] = {
        {Ordner / "weg/Tour.gpx", false,
         "Die Zieldatei \"" + Ordner / "weg/Tour.gpx" +
             "\" konnte nicht angelegt werden. Den Zielordner \"" + Ordner / "weg" +
             "\" gibt es nicht (mehr)."},
        {Ordner / "datei/Tour.gpx", false,
         "Die Zieldatei \"" + Ordner / "datei/Tour.gpx" + "\" konnte nicht angelegt werden. \"" +
             Ordner / "datei" + "\" ist kein Ordner."},
        {Ordner / "Tour.gpx", true,
         "Die Zieldatei \"" + Ordner / "Tour.gpx" +
             "\" konnte nicht vollständig geschrieben werden (ist der Datenträger voll?); der "
             "unvollständige Rest wurde gelöscht."},
        // Der Ordner ist da und beschreibbar: der Grund bleibt eine Frage.
        {Ordner / "Tour.gpx", false,
         "Die Zieldatei \"" + Ordner / "Tour.gpx" +
             "\" konnte nicht angelegt werden. Gibt es den Zielordner, und darf in ihn "
             "geschrieben werden?"},
    };
    for (const FALL& f : Faelle)
        EXPECT_EQ(SchreibfehlerText(f.Ziel, f.Rest), f.Text);
    // Skipped as root, because root can write into a 0555 folder regardless of its permission
    // bits.
    if (::geteuid() != 0) {
        std::filesystem::create_directory(Ordner / "gesperrt");
        ::chmod((Ordner / "gesperrt").c_str(), 0555);
        EXPECT_EQ(SchreibfehlerText(Ordner / "gesperrt/Tour.gpx", false),
                  "Die Zieldatei \"" + Ordner / "gesperrt/Tour.gpx" +
                      "\" konnte nicht angelegt werden. In den Zielordner \"" +
                      Ordner / "gesperrt" + "\" darf nicht geschrieben werden.");
        ::chmod((Ordner / "gesperrt").c_str(), 0755);
    }
}

// Ohne Fenster fragt niemand: mehr Dateien als die Grenze (ein Track je
// Datei) schreibt nichts und sagt es; bis zur Grenze, mit Formaten für
// mehrere Tracks und im Fenster (mit dem Hinweis) wird geschrieben.
TEST_F(Ablauf, ZuVieleDateienOhneFensterSchreibenNichts) {
    struct FALL {
        int Automatik, Grenze, Index;
        bool Geschrieben;
        std::size_t Dateien;
    } Faelle[] = {
        {1, 2, 1, false, 0},                     // drei Kompass-Tracks, höchstens zwei Dateien
        {1, 3, 1, true, 3},  {1, 0, 1, true, 3}, // keine Grenze (pistrano-cli)
        {1, 2, 3, true, 1},                      // GPX: alle Tracks in einer Datei
        {0, 2, 1, true, 3},                      // im Fenster fragt der Hinweis
    };
    for (const FALL& f : Faelle) {
        SCOPED_TRACE(std::to_string(f.Automatik) + " " + std::to_string(f.Grenze) + " " +
                     std::to_string(f.Index));
        // A fresh folder per case, so the count covers only this case's files.
        TEMPORDNER Ziel;
        DreiTracks(A);
        Senke.Gezeigt.clear();
        Fenster.Aufrufe.clear();
        A.AutomatikModus = f.Automatik;
        A.DateienHoechstens = f.Grenze;
        A.SpeichernFilterindex = f.Index;
        A.Quelldatei = Ziel / "Viele.gpx";
        Fenster.GewaehlterName = Ziel / "Viele";
        Fenster.GewaehlterIndex = f.Index;
        EXPECT_EQ(A.Speicherschritt(), f.Geschrieben);
        EXPECT_EQ(Ziel.Inhalt().size(), f.Dateien);
        // Automatic mode always ends by closing the window; in window mode the last call is saved
        // or failed.
        EXPECT_EQ(Fenster.Aufrufe.back(), f.Automatik == 1 ? "schließen"
                                          : f.Geschrieben  ? "gespeichert"
                                                           : "gescheitert");
        if (f.Geschrieben) continue;
        // A refusal over the limit is reported as Abgelehnt, the window hears of the failure and
        // is closed, and one ACHTUNG message explains the limit.
        EXPECT_EQ(A.Schreibergebnis, Ergebnis::Abgelehnt);
        EXPECT_EQ(Fenster.Aufrufe, (std::vector<std::string>{"gescheitert", "schließen"}));
        ASSERT_EQ(Senke.Gezeigt.size(), 1u);
        EXPECT_EQ(Senke.Gezeigt[0].Titel, "Pistrano - ACHTUNG");
        EXPECT_EQ(Senke.Gezeigt[0].Text,
                  "In der Quelldatei \"Viele.gpx\" befinden sich \"3\" einzelne Tracks.\n"
                  "Das gewählte Zieldateiformat unterstützt nur einen Track pro Datei; es "
                  "würden \"3\" Dateien angelegt.\nOhne Programmfenster werden höchstens \"2\" "
                  "Dateien auf einmal angelegt: es wurde nichts geschrieben.\nÖffnen Sie die "
                  "Datei im Programmfenster, um sie trotzdem zu konvertieren.");
    }
    A.AutomatikModus = 0;
}

// Was keine lesbare Datei ist, sagt die Prüfung vor dem Laden, ohne eine
// Pipe blockierend zu öffnen (ohne Schreiber hinge das Öffnen sonst).
TEST(Quellpruefung, FehlendeOrdnerPipesUndGeraete) {
    TEMPORDNER Ordner;
    DateiAnlegen(Ordner / "gut.gpx", "x");
    std::filesystem::create_directory(Ordner / "Ordner.gpx");
    // A FIFO with no writer: opening it for reading would block, so this case would hang if the
    // check opened the file.
    ASSERT_EQ(::mkfifo((Ordner / "pipe.gpx").c_str(), 0600), 0);
    struct FALL {
        std::string Quelle, Text;
    } Faelle[] = {
        {Ordner / "gut.gpx", ""},
        {Ordner / "fehlt.gpx", "Die Quelldatei \"" + Ordner / "fehlt.gpx" + "\" existiert nicht."},
        {"", "Die Quelldatei \"\" existiert nicht."},
        {Ordner / "Ordner.gpx",
         "\"" + Ordner / "Ordner.gpx" + "\" ist ein Ordner und keine Quelldatei."},
        {Ordner / "pipe.gpx",
         "\"" + Ordner / "pipe.gpx" + "\" ist keine gewöhnliche Datei und keine Quelldatei."},
        {"/dev/zero", "\"/dev/zero\" ist keine gewöhnliche Datei und keine Quelldatei."},
    };
    // An empty text means the path is a readable regular file. An empty path reports as missing,
    // directories and devices get their own wording.
    for (const FALL& f : Faelle)
        EXPECT_EQ(QuelldateiPruefen(f.Quelle), f.Text);
    // Die Wegpunktleser fangen eine Pipe oder ein Gerät gar nicht erst an.
    AUFZEICHNUNG Senke;
    TRACKKONVERTIERUNG K(Senke);
    // Waypoint detection also refuses pipes and devices with NichtLesbar before reading.
    for (const std::string& Quelle : {Ordner / "pipe.gpx", std::string("/dev/zero")})
        EXPECT_EQ(WegpunktdateiErkennen(K, WegpunktquellenBauen(), Quelle).Resultat,
                  Ergebnis::NichtLesbar);
}

TEST_F(Ablauf, BefehlszeileAuswerten) {
    std::string Datei = Ordner / "Tour.gpx";
    DateiAnlegen(Datei, "x");
    std::string Fehlt = Ordner / "fehlt.gpx";
    struct FALL {
        std::vector<std::string> Parameter;
        START Start;
        bool MitDatei;
        // Switches are matched without regard to case. An unknown switch still loads, but without
        // automatic mode. A missing file with a switch quits, and a missing file alone opens an
        // empty window and is not kept. /SILENT sets StillModus only together with /OVL.
        int Automatik, Still, Filterindex;
    } Faelle[] = {
        {{}, START::FensterLeer, false, 0, 0, 0},
        {{Datei}, START::Laden, true, 0, 0, 0},
        {{Datei, "/gpx"}, START::Laden, true, 1, 0, 3},
        {{Datei, "/G7T"}, START::Laden, true, 1, 0, 10},
        {{Datei, "/XYZ"}, START::Laden, true, 0, 0, 0},
        {{Fehlt, "/GPX"}, START::Beenden, false, 1, 0, 3},
        {{Datei, "/ovl", "/silent"}, START::Laden, true, 1, 1, 2},
        {{Datei, "/GPX", "/SILENT"}, START::Laden, true, 1, 0, 3}, // nur mit /OVL
        {{Fehlt}, START::FensterLeer, false, 0, 0, 0},
    };
    for (const auto& f : Faelle) {
        // A fresh object per case, so no parsed state carries over.
        TEST_ABLAUF B(Senke, Fenster, 0);
        EXPECT_EQ(B.KommandozeileAuswerten(f.Parameter), f.Start);
        EXPECT_EQ(B.KommandozeilenDatei, f.MitDatei ? Datei : "");
        EXPECT_EQ(B.AutomatikModus, f.Automatik);
        EXPECT_EQ(B.StillModus, f.Still);
        EXPECT_EQ(B.SpeichernFilterindex, f.Filterindex);
    }
}

class AblaufEcht : public ::testing::Test {
protected:
    AUFZEICHNUNG Senke;
    TEST_OBERFLAECHE Fenster;
    ABLAUF A{Senke, Fenster, 0};
    TEMPORDNER Ordner;
};

TEST_F(AblaufEcht, EinmalkonvertierungSchreibtNebenDieQuelle) {
    std::string Quelle = Ordner / "Tour.trk";
    // Zwei Punkte (Polabstand, Länge West; little-endian wie die Datei).
    const double Werte[4] = {42.5, -11.25, 42.6, -11.3};
    const std::string Inhalt(reinterpret_cast<const char*>(Werte), sizeof Werte);
    DateiAnlegen(Quelle, Inhalt);
    DateiAnlegen(Ordner / "Tour.trk.bak", "");
    // The /kom switch makes loading also write the result beside the source and close the window.
    ASSERT_EQ(A.KommandozeileAuswerten({Quelle, "/kom"}), START::Laden);
    // An empty path makes the load step take the file given on the command line, and the stored
    // file is cleared once used.
    EXPECT_EQ(A.Ladeschritt("", 0), Ergebnis::Erfolg);
    EXPECT_EQ(A.Quellformat, "Kompass-Tool [BINÄR] ( *.trk )");
    // Tour.trk is the source itself, so the target gets the number _1; the output equals the input
    // byte for byte.
    EXPECT_EQ(A.Zieldatei, Ordner / "Tour_1.trk");
    EXPECT_EQ(DateiInhalt(Ordner / "Tour_1.trk"), Inhalt);
    EXPECT_TRUE(A.KommandozeilenDatei.empty());
    EXPECT_TRUE(Senke.Gezeigt.empty());
    EXPECT_EQ(Fenster.Aufrufe,
              (std::vector<std::string>{"aktualisieren", "gespeichert", "schließen"}));
}

// Kein Leser reicht Koordinaten außerhalb der Erde weiter: je Format eine
// Datei mit solchen Punkten (Fugawi: Breite 95 las vorher der Leser der
// Alpenvereinskarten und schrieb sie so weiter).
TEST_F(AblaufEcht, PunkteAusserhalbFallenBeiJedemFormatWeg) {
    struct FALL {
        const char* Datei;
        const char* Format;
        std::vector<std::string> Tracks; // Namen
        std::int64_t Punkte;
        std::int32_t Wegpunkte;
        const char* Anzahl;
    } Faelle[] = {
        {"fugawi_breite95.txt", "Fugawi [ASCII] ( *.txt )", {""}, 2, 0, "wurde 1 Punkt"},
        {"ausserhalb_pcx5.trk",
         "TTQV [PCX5] [ASCII] ( *.trk )",
         {"Aufstieg", "Abstieg"},
         3,
         1,
         "wurden 3 Punkte"},
        {"ausserhalb_g7t.g7t",
         "G7ToWin [ASCII] ( *.g7t, *.txt )",
         {"Runde"},
         2,
         0,
         "wurde 1 Punkt"},
        {"ausserhalb_ovl.ovl", "Overlay [ASCII] ( *.ovl )", {""}, 2, 1, "wurden 2 Punkte"},
        {"ausserhalb_avk.tk", "Alpenvereinskarten [ASCII] ( *.tk )", {""}, 2, 0, "wurde 1 Punkt"},
        {"ausserhalb_gpx.gpx", "GPX [ASCII] ( *.gpx )", {"Runde"}, 2, 1, "wurden 2 Punkte"},
        // Ein Satz ohne Fix (NaN) fällt weg, die Datei nicht.
        {"ausserhalb_kompass.trk", "Kompass-Tool [BINÄR] ( *.trk )", {""}, 4, 0, "wurde 1 Punkt"},
    };
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Datei);
        Senke.Gezeigt.clear();
        // Each data file holds points outside the earth. After loading, every remaining track
        // point and waypoint must be in range, and one hint names the file and the count in
        // singular or plural.
        ASSERT_EQ(A.Ladeschritt(std::string(PISTRANO_DATEN) + "/text/" + f.Datei, 0),
                  Ergebnis::Erfolg);
        EXPECT_EQ(A.Quellformat, f.Format);
        ASSERT_EQ(A.AnzahlTracks, std::int32_t(f.Tracks.size()));
        for (std::size_t k = 0; k < f.Tracks.size(); ++k)
            EXPECT_EQ(A.Trackpunkte.Trackname(k), f.Tracks[k]);
        EXPECT_EQ(A.PunkteGesamt(), f.Punkte);
        EXPECT_EQ(A.AnzahlWegpunkte, f.Wegpunkte);
        for (std::size_t i = 0; i < std::size_t(f.Punkte); ++i)
            EXPECT_TRUE(
                KoordinatenImBereich(A.Trackpunkte[i].Breitengrad, A.Trackpunkte[i].Laengengrad))
                << i;
        for (std::int32_t i = 0; i < f.Wegpunkte; ++i)
            EXPECT_TRUE(KoordinatenImBereich(A.Wegpunkte[std::size_t(i)].Breitengrad,
                                             A.Wegpunkte[std::size_t(i)].Laengengrad));
        ASSERT_EQ(Senke.Gezeigt.size(), 1u);
        EXPECT_EQ(Senke.Gezeigt[0].Titel, "Pistrano - HINWEIS");
        EXPECT_NE(Senke.Gezeigt[0].Text.find(std::string("\"") + f.Datei + "\" " + f.Anzahl +
                                             " mit Koordinaten außerhalb"),
                  std::string::npos)
            << Senke.Gezeigt[0].Text;
    }
    // Die Punkte eines Fugawi-Tracks behalten Höhe und Zeit: gelesen hat der
    // Fugawi-Leser, nicht einer, der nur Breite und Länge kennt.
    ASSERT_EQ(A.Ladeschritt(std::string(PISTRANO_DATEN) + "/text/fugawi_breite95.txt", 0),
              Ergebnis::Erfolg);
    // The second point keeps height 820 and its time, which only the Fugawi reader parses.
    EXPECT_EQ(A.Trackpunkte[1].Breitengrad, 47.502);
    EXPECT_EQ(A.Trackpunkte[1].Hoehe, 820);
    EXPECT_EQ(A.Trackpunkte[1].Uhrzeit.Text(), "10:17:00");
}

TEST_F(AblaufEcht, NurPunkteAusserhalbSindKeineDaten) {
    // The first line has latitude 95 and the second longitude 200, so nothing is left, and the
    // result is no data with an error message.
    DateiAnlegen(Ordner / "weit.txt",
                 "95,11,800,20240601,101500\r\n47,200,800,20240601,101600\r\n");
    EXPECT_EQ(A.Ladeschritt(Ordner / "weit.txt", 0), Ergebnis::KeineDaten);
    ASSERT_EQ(Senke.Gezeigt.size(), 1u);
    EXPECT_EQ(Senke.Gezeigt[0].Titel, "Pistrano - Fehler");
}

TEST_F(AblaufEcht, LeereQuelleBeendetOhneSchreiben) {
    std::string Quelle = Ordner / "leer.trk";
    DateiAnlegen(Quelle, "");
    A.KommandozeileAuswerten({Quelle, "/KOM"});
    // An empty source still loads successfully, but nothing is written: the window refreshes, is
    // asked to quit, and only the source remains.
    EXPECT_EQ(A.Ladeschritt("", 0), Ergebnis::Erfolg);
    EXPECT_FALSE(A.Schreibergebnis.has_value());
    EXPECT_EQ(Ordner.Inhalt(), std::vector<std::string>{"leer.trk"});
    EXPECT_EQ(Fenster.Aufrufe, (std::vector<std::string>{"aktualisieren", "beenden"}));
}

// Wohin die Wegpunkte gehen: die Endung der Zeile wird angehängt, wenn sie
// nicht genau so dasteht; Kompass-Tool schreibt einen einzelnen Wegpunkt
// unter den gewählten Namen, mehrere unter ihren eigenen im selben Ordner.
TEST(Wegpunktablauf, ZieldateienJeFormat) {
    AUFZEICHNUNG Senke;
    TRACKKONVERTIERUNG K(Senke);
    WEGPUNKTLISTE Liste(3);
    // The colon is dropped from the file name ("GipfelKreuz"), and the empty second name becomes
    // "Wegpunkt 2".
    const char* Namen[] = {"Gipfel:Kreuz", "", "Alm"};
    for (std::size_t i = 0; i < 3; ++i) {
        // Latitudes 47, 47.1 and 47.2, all inside the valid range.
        Liste[i].Breitengrad = 47 + 0.1 * double(i);
        Liste[i].Laengengrad = 11;
        Liste[i].Name = Namen[i];
    }
    struct FALL {
        const char* Schalter;
        std::int32_t Anzahl;
        const char* Ziel;
        std::vector<std::string> Dateien;
    } Faelle[] = {
        {"/KOM", 1, "wahl", {"wahl.pos"}},
        {"/KOM", 3, "wahl", {"Alm.pos", "GipfelKreuz.pos", "Wegpunkt 2.pos"}},
        {"/GPX", 3, "Tour.GPX", {"Tour.GPX.gpx"}},
        {"/GAR", 2, "Tour.wpt", {"Tour.wpt"}},
    };
    const std::vector<WEGPUNKT_ZIEL> Ziele = WegpunktzieleBauen();
    for (const auto& f : Faelle) {
        SCOPED_TRACE(std::string(f.Schalter) + " " + std::to_string(f.Anzahl));
        TEMPORDNER Ordner;
        const WEGPUNKT_ZIEL* Zeile = nullptr;
        for (const auto& z : Ziele)
            if (z.Schalter == f.Schalter) Zeile = &z;
        ASSERT_NE(Zeile, nullptr);
        EXPECT_EQ(WegpunkteSchreiben(K, *Zeile, Liste, f.Anzahl, Ordner / f.Ziel),
                  Ergebnis::Erfolg);
        EXPECT_EQ(Ordner.Inhalt(), f.Dateien);
    }
}

// Eine Datei je Wegpunkt: zu lange Namen werden auf das gekürzt, was der
// Ordner erlaubt (255 Bytes samt Endung und Platz für die Nummer), an einer
// Zeichengrenze; ein zweiter Wegpunkt gleichen Namens bekommt die Nummer.
TEST(Wegpunktablauf, LangeNamenPassenInDenOrdner) {
    AUFZEICHNUNG Senke;
    TRACKKONVERTIERUNG K(Senke);
    const WEGPUNKT_ZIEL* Kompass = nullptr;
    const std::vector<WEGPUNKT_ZIEL> Ziele = WegpunktzieleBauen();
    for (const auto& z : Ziele)
        if (z.Schalter == "/KOM") Kompass = &z;
    ASSERT_NE(Kompass, nullptr);
    // 251 + 4 = 255 bytes, exactly the limit, so this name is kept whole.
    const std::string Passend(251, 'p'); // mit ".pos" genau 255 Bytes
    struct FALL {
        const char* Was;
        std::vector<std::string> Namen; // Windows-1252
        std::vector<std::string> Dateien;
    } Faelle[] = {
        {"300 ASCII, zweimal",
         {std::string(300, 'A'), std::string(300, 'A')},
         {std::string(240, 'A') + ".pos", std::string(240, 'A') + "_1.pos"}},
        // "ä" ist in UTF-8 zwei Bytes: 240 ist gerade, mit "x" davor nicht.
        {"Umlaute, nie halb",
         {"x" + std::string(300, '\xe4'), std::string(300, '\xe4')},
         {"x" +
              [] {
                  std::string u;
                  for (int i = 0; i < 119; ++i)
                      u += "\xc3\xa4";
                  return u;
              }() +
              ".pos",
          [] {
              std::string u;
              for (int i = 0; i < 120; ++i)
                  u += "\xc3\xa4";
              return u;
          }() +
              ".pos"}},
        {"passt genau, bleibt", {Passend, "kurz"}, {"kurz.pos", Passend + ".pos"}},
        {"Endung im Namen zählt mit",
         {std::string(300, 'e') + ".pos", "b"},
         {"b.pos", std::string(240, 'e') + ".pos"}},
    };
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Was);
        TEMPORDNER Ordner;
        WEGPUNKTLISTE Liste(f.Namen.size());
        for (std::size_t i = 0; i < Liste.size(); ++i) {
            Liste[i].Breitengrad = 47;
            Liste[i].Laengengrad = 11;
            Liste[i].Name = f.Namen[i];
        }
        EXPECT_EQ(
            WegpunkteSchreiben(K, *Kompass, Liste, std::int32_t(Liste.size()), Ordner / "wahl"),
            Ergebnis::Erfolg);
        std::vector<std::string> Erwartet = f.Dateien;
        // Inhalt is sorted, so the expected list is sorted the same way.
        std::sort(Erwartet.begin(), Erwartet.end());
        EXPECT_EQ(Ordner.Inhalt(), Erwartet);
        EXPECT_TRUE(Senke.Gezeigt.empty());
    }
    // Ein Name, den der Ordner schon mit Nummer kennt, passt trotzdem.
    TEMPORDNER Ordner;
    // The 255-byte name is taken. Adding "_1" would make it 257 bytes, so the name is cut to 240
    // bytes, which is free and needs no number.
    DateiAnlegen(Ordner / (Passend + ".pos"), "");
    const std::string Datei = WegpunktdateiBenennen(K, Ordner.Pfad + "/", Passend, ".pos");
    EXPECT_EQ(Datei, Ordner / (std::string(240, 'p') + ".pos"));
}

// Scheitert die Datei eines Wegpunkts, nennt die Meldung den Wegpunkt.
TEST(Wegpunktablauf, ScheiternNenntDenWegpunkt) {
    AUFZEICHNUNG Senke;
    TRACKKONVERTIERUNG K(Senke);
    const std::vector<WEGPUNKT_ZIEL> Ziele = WegpunktzieleBauen();
    const WEGPUNKT_ZIEL* Kompass = nullptr;
    for (const auto& z : Ziele)
        if (z.Schalter == "/KOM") Kompass = &z;
    ASSERT_NE(Kompass, nullptr);
    TEMPORDNER Ordner;
    WEGPUNKTLISTE Liste(2);
    Liste[0].Name = "M\xfcnchen Hbf";
    Liste[1].Name = "Alm";
    // The target folder does not exist, so each waypoint fails and gets its own message: two in
    // all.
    EXPECT_NE(WegpunkteSchreiben(K, *Kompass, Liste, 2, Ordner / "fehlt/wahl"), Ergebnis::Erfolg);
    ASSERT_EQ(Senke.Gezeigt.size(), 2u);
    EXPECT_EQ(Senke.Gezeigt[0].Titel, "Pistrano - Fehler");
    // The message converts the waypoint name to UTF-8 and gives the full target path.
    EXPECT_EQ(Senke.Gezeigt[0].Text, "Der Wegpunkt \"München Hbf\" konnte nicht in die Datei \"" +
                                         Ordner.Pfad +
                                         "/fehlt/München Hbf.pos\" geschrieben werden.");
    EXPECT_NE(Senke.Gezeigt[1].Text.find("\"Alm\""), std::string::npos);
}

// Die Erkennung nimmt den ersten Leser, der Wegpunkte auf der Erde findet;
// bleibt keiner, hat die Datei keine gültigen Wegpunkte.
TEST(Wegpunktablauf, ErkennungUndPunkteAusserhalb) {
    AUFZEICHNUNG Senke;
    TRACKKONVERTIERUNG K(Senke);
    TEMPORDNER Ordner;
    const auto Tabelle = WegpunktquellenBauen();
    // One waypoint inside the range and one with 95 in the second field: the glopus reader wins,
    // keeps 1 and reports 1 removed.
    DateiAnlegen(Ordner / "a.asc", "11.0,47.0,\"Hütte\"\r\n11.0,95.0,\"Mond\"\r\n");
    WEGPUNKTE_GELESEN g = WegpunktdateiErkennen(K, Tabelle, Ordner / "a.asc");
    ASSERT_EQ(g.Resultat, Ergebnis::Erfolg);
    ASSERT_NE(g.Format, nullptr);
    EXPECT_EQ(g.Format->Kennung, "glopus_wegpunkte");
    EXPECT_EQ(g.Anzahl, 1);
    EXPECT_EQ(g.Entfernt, 1);
    DateiAnlegen(Ordner / "b.asc", "11.0,95.0,\"Mond\"\r\n");
    // With only the out-of-range waypoint, no reader wins and Format stays null.
    g = WegpunktdateiErkennen(K, Tabelle, Ordner / "b.asc");
    EXPECT_NE(g.Resultat, Ergebnis::Erfolg);
    EXPECT_EQ(g.Format, nullptr);
    EXPECT_TRUE(Senke.Gezeigt.empty()); // den Hinweis gibt der Aufrufer
}

} // namespace
