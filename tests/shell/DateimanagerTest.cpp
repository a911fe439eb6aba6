// Die Kontextmenü-Einträge in den Dateimanagern: Beschriftungen aus der
// Zieltabelle, Schreiben/Entfernen nur unserer Einträge, Thunars uca.xml mit
// fremden Aktionen, und Dateinamen mit Sonderzeichen, die über die Befehls-
// zeilen der Dateimanager unverändert bei pistrano ankommen.
#include "shell/Dateimanager.h"
#include "Hilfen.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> Beschriftungen = {
    "Mit Pistrano öffnen",
    "Mit Pistrano zu Kompass ( *.trk ) konvertieren",
    "Mit Pistrano zu Overlay ( *.ovl ) konvertieren",
    "Mit Pistrano zu GPX ( *.gpx ) konvertieren",
    "Mit Pistrano zu TTQV ( *.trk ) konvertieren",
    "Mit Pistrano zu Garmin ( *.grm ) konvertieren",
    "Mit Pistrano zu Fugawi ( *.txt ) konvertieren",
    "Mit Pistrano zu Alpenvereinskarten ( *.tk ) konvertieren",
    "Mit Pistrano zu Google Earth ( *.kml ) konvertieren",
    "Mit Pistrano zu Google Earth ( *.kmz ) konvertieren",
    "Mit Pistrano zu G7ToWin ( *.g7t ) konvertieren",
};

// Namen, die eine Shell-Zeile aus dem Dateinamen verderben würden.
const std::vector<std::string> HeikleNamen = {
    "Tour mit Leerzeichen.gpx", "Karl's \"Tour\".gpx",
    "$HOME und ${PATH}.gpx",    "`touch boese`$(touch boese2).gpx",
    "Überschrift ä ö ß.gpx",    "-style fusion.gpx",
    "Zeilen\numbruch.gpx",      "Back\\slash %f %%.gpx",
    "a;b|c&d>e<f*?.gpx",
};

// Startet ein Programm ohne Shell; die Umgebung um Zusaetze ergänzt.
int Ausfuehren(const std::vector<std::string>& Argumente, const std::vector<std::string>& Zusaetze,
               const std::string& Ordner = "") {
    std::vector<std::string> Umgebung(Zusaetze);
    for (char** e = environ; *e != nullptr; ++e)
        Umgebung.emplace_back(*e);
    std::vector<char*> a, u;
    for (const auto& s : Argumente)
        a.push_back(const_cast<char*>(s.c_str()));
    a.push_back(nullptr);
    for (const auto& s : Umgebung)
        u.push_back(const_cast<char*>(s.c_str()));
    u.push_back(nullptr);
    pid_t Kind = fork();
    if (Kind == 0) {
        if (!Ordner.empty() && chdir(Ordner.c_str()) != 0) _exit(126);
        execve(a[0], a.data(), u.data());
        _exit(127);
    }
    int Status = 0;
    waitpid(Kind, &Status, 0);
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

std::string Programmsuche(const char* Name) {
    for (const char* o : {"/usr/bin/", "/bin/", "/usr/local/bin/"})
        if (fs::exists(std::string(o) + Name)) return std::string(o) + Name;
    return "";
}

// Der Wert einer Zeile "Schluessel=..." im ersten passenden Abschnitt, als
// Zeichenkettenwert einer Schlüsseldatei entschlüsselt.
std::string SchluesselLesen(const std::string& Text, const std::string& Abschnitt,
                            const std::string& Schluessel) {
    std::size_t a = Text.find("[" + Abschnitt + "]");
    if (a == std::string::npos) return "";
    std::size_t z = Text.find("\n" + Schluessel + "=", a);
    std::size_t Naechster = Text.find("\n[", a + 1);
    if (z == std::string::npos || z > Naechster) return "";
    z += Schluessel.size() + 2;
    std::string Roh = Text.substr(z, Text.find('\n', z) - z), s;
    for (std::size_t i = 0; i < Roh.size(); ++i) {
        if (Roh[i] == '\\' && i + 1 < Roh.size()) {
            char c = Roh[++i];
            s += c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c == 's' ? ' ' : c;
        } else {
            s += Roh[i];
        }
    }
    return s;
}

std::string Ersetzen(std::string s, const std::string& Alt, const std::string& Neu) {
    std::size_t p = s.find(Alt);
    if (p != std::string::npos) s.replace(p, Alt.size(), Neu);
    return s;
}

// Wie g_shell_quote: der Dateimanager setzt so %f bzw. %F ein.
std::string GShellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class Dateimanager : public ::testing::Test {
protected:
    void SetUp() override {
        Orte = {Ordner / "daten", Ordner / "konfig"};
        // Ein pistrano-Ersatz in einem Ordner mit heiklem Namen, der seine
        // Argumente durch NUL getrennt protokolliert, jeden Aufruf mit "\x1e".
        const std::string ProgOrdner = Ordner / "Pro gramm 'x' \"y\" $HOME `id` ä";
        fs::create_directories(ProgOrdner);
        Programm = ProgOrdner + "/pistrano";
        DateiAnlegen(Programm, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done >> "
                               "\"$PISTRANO_PROTOKOLL\"\nprintf '\\036' >> "
                               "\"$PISTRANO_PROTOKOLL\"\n");
        fs::permissions(Programm, fs::perms::owner_all);
        Protokoll = Ordner / "protokoll";
        fs::create_directories(Ordner / "touren");
    }

    // Die protokollierten Aufrufe, je einer als Liste der Argumente.
    std::vector<std::vector<std::string>> Aufrufe() {
        std::vector<std::vector<std::string>> v;
        std::string t = DateiInhalt(Protokoll);
        std::remove(Protokoll.c_str());
        std::size_t Pos = 0;
        while (Pos < t.size()) {
            std::size_t Ende = t.find('\x1e', Pos);
            std::vector<std::string> Argumente;
            std::size_t p = Pos;
            while (p < Ende) {
                std::size_t n = t.find('\0', p);
                Argumente.push_back(t.substr(p, n - p));
                p = n + 1;
            }
            v.push_back(Argumente);
            Pos = Ende + 1;
        }
        return v;
    }

    std::string Umgebung() const { return "PISTRANO_PROTOKOLL=" + Protokoll; }

    std::vector<KONTEXTEINTRAG> Alle() const { return KontexteintraegeBauen(ZielformateBauen()); }

    std::vector<std::string> Nautilusskripte() const {
        std::vector<std::string> v;
        std::error_code f;
        for (const auto& e : fs::directory_iterator(Orte.Daten + "/nautilus/scripts", f))
            v.push_back(e.path().filename());
        std::sort(v.begin(), v.end());
        return v;
    }

    TEMPORDNER Ordner;
    DATEIMANAGER_ORTE Orte;
    std::string Programm, Protokoll;
};

TEST(Kontextbeschriftung, ElfEintraegeAusDerZieltabelle) {
    std::vector<KONTEXTEINTRAG> e = KontexteintraegeBauen(ZielformateBauen());
    ASSERT_EQ(e.size(), Beschriftungen.size());
    std::vector<ZIEL_FORMAT_PARAMETER> z = ZielformateBauen();
    for (std::size_t i = 0; i < e.size(); ++i) {
        EXPECT_EQ(e[i].Beschriftung, Beschriftungen[i]);
        EXPECT_EQ(e[i].Schalter, i == 0 ? "" : z[i - 1].Schalter);
    }
}

TEST(Kontextbeschriftung, DesktopExecArgumentNachDerRegel) {
    const std::pair<const char*, const char*> Faelle[] = {
        {"/usr/bin/pistrano", "/usr/bin/pistrano"},
        {"/opt/mein prog/pistrano", "\"/opt/mein prog/pistrano\""},
        {"/a$b/`c`/\"d\"", "\"/a\\$b/\\`c\\`/\\\"d\\\"\""},
        {"/a\\b", "\"/a\\\\b\""},
        {"/50%/p", "/50%%/p"},
        {"", "\"\""},
    };
    for (auto [Ein, Aus] : Faelle)
        EXPECT_EQ(DesktopExecArgument(Ein), Aus) << Ein;
}

TEST_F(Dateimanager, SchreibenUndEntfernenNurUnsereEintraege) {
    // Fremde Einträge des Benutzers in allen vier Dateimanagern.
    fs::create_directories(Orte.Daten + "/nautilus/scripts");
    fs::create_directories(Orte.Daten + "/nemo/actions");
    fs::create_directories(Orte.Daten + "/kio/servicemenus");
    DateiAnlegen(Orte.Daten + "/nautilus/scripts/Mein Skript", "#!/bin/sh\necho hallo\n");
    DateiAnlegen(Orte.Daten + "/nautilus/scripts/Mit Pistrano zu GPX ( *.gpx ) konvertieren",
                 "#!/bin/sh\n# mein eigenes\n");
    DateiAnlegen(Orte.Daten + "/nemo/actions/meins.nemo_action", "[Nemo Action]\nName=x\n");
    DateiAnlegen(Orte.Daten + "/kio/servicemenus/meins.desktop", "[Desktop Entry]\n");
    EXPECT_FALSE(KontextmenueRegistriert(Orte));

    std::vector<KONTEXTEINTRAG> Wahl = Alle();
    Wahl.erase(Wahl.begin() + 4); // ohne TTQV
    KontextmenueSchreiben(Orte, Programm, Wahl);
    EXPECT_TRUE(KontextmenueRegistriert(Orte));
    std::vector<std::string> Skripte = Nautilusskripte();
    EXPECT_EQ(Skripte.size(), 11u); // 10 unsere + "Mein Skript"; GPX-Name ist fremd belegt
    EXPECT_EQ(
        DateiInhalt(Orte.Daten + "/nautilus/scripts/Mit Pistrano zu GPX ( *.gpx ) konvertieren"),
        "#!/bin/sh\n# mein eigenes\n");
    EXPECT_FALSE(fs::exists(Orte.Daten + "/nautilus/scripts/" + Beschriftungen[4]));
    EXPECT_TRUE(fs::exists(Orte.Daten + "/nemo/actions/pistrano-kontextmenue-gpx.nemo_action"));
    EXPECT_FALSE(fs::exists(Orte.Daten + "/nemo/actions/pistrano-kontextmenue-ttq.nemo_action"));
    std::string Kde = DateiInhalt(Orte.Daten + "/kio/servicemenus/pistrano-kontextmenue.desktop");
    EXPECT_NE(Kde.find("Name=" + Beschriftungen[3]), std::string::npos);
    EXPECT_EQ(Kde.find("Name=" + Beschriftungen[4]), std::string::npos);
    std::string Uca = DateiInhalt(Orte.Konfig + "/Thunar/uca.xml");
    EXPECT_NE(Uca.find("<unique-id>pistrano-kontextmenue-oeffnen</unique-id>"), std::string::npos);
    EXPECT_EQ(Uca.find("pistrano-kontextmenue-ttq"), std::string::npos);

    // Neu schreiben mit weniger Einträgen: die weggefallenen verschwinden.
    KontextmenueSchreiben(Orte, Programm, {Wahl[0], Wahl[1]});
    EXPECT_EQ(Nautilusskripte(), (std::vector<std::string>{"Mein Skript", Beschriftungen[3],
                                                           Beschriftungen[1], Beschriftungen[0]}));
    EXPECT_FALSE(fs::exists(Orte.Daten + "/nemo/actions/pistrano-kontextmenue-alp.nemo_action"));

    KontextmenueEntfernen(Orte);
    EXPECT_FALSE(KontextmenueRegistriert(Orte));
    EXPECT_EQ(Nautilusskripte(), (std::vector<std::string>{"Mein Skript", Beschriftungen[3]}));
    EXPECT_TRUE(fs::exists(Orte.Daten + "/nemo/actions/meins.nemo_action"));
    EXPECT_TRUE(fs::exists(Orte.Daten + "/kio/servicemenus/meins.desktop"));
    EXPECT_FALSE(fs::exists(Orte.Daten + "/kio/servicemenus/pistrano-kontextmenue.desktop"));
    EXPECT_EQ(DateiInhalt(Orte.Konfig + "/Thunar/uca.xml").find("pistrano"), std::string::npos);
    KontextmenueEntfernen(Orte); // ein zweites Mal ist harmlos
    EXPECT_FALSE(KontextmenueRegistriert(Orte));
}

TEST_F(Dateimanager, OhneEintraegeEntstehtKeineUcaXml) {
    KontextmenueEntfernen(Orte);
    EXPECT_FALSE(fs::exists(Orte.Konfig + "/Thunar/uca.xml"));
}

TEST_F(Dateimanager, UcaXmlBehaeltDieAktionenDesBenutzers) {
    const std::string Vorher =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<actions>\r\n<action>\r\n"
        "\t<icon>terminal</icon>\r\n\t<name>Terminal &amp; mehr</name>\r\n"
        "\t<unique-id>1234-5</unique-id>\r\n\t<command>exo-open --launch TerminalEmulator "
        "%f</command>\r\n\t<!-- Notiz des Benutzers -->\r\n</action>\r\n</actions>\r\n";
    fs::create_directories(Orte.Konfig + "/Thunar");
    DateiAnlegen(Orte.Konfig + "/Thunar/uca.xml", Vorher);
    fs::permissions(Orte.Konfig + "/Thunar/uca.xml",
                    fs::perms::owner_read | fs::perms::owner_write);
    KontextmenueSchreiben(Orte, Programm, Alle());
    KontextmenueSchreiben(Orte, Programm, Alle()); // kein Doppel
    std::string Mit = DateiInhalt(Orte.Konfig + "/Thunar/uca.xml");
    EXPECT_TRUE(Mit.starts_with(Vorher.substr(0, Vorher.find("</actions>"))));
    std::size_t n = 0;
    for (std::size_t p = Mit.find("<unique-id>pistrano-kontextmenue-"); p != std::string::npos;
         p = Mit.find("<unique-id>pistrano-kontextmenue-", p + 1))
        ++n;
    EXPECT_EQ(n, 11u);
    EXPECT_EQ(fs::status(Orte.Konfig + "/Thunar/uca.xml").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    if (std::string x = Programmsuche("xmllint"); !x.empty()) {
        EXPECT_EQ(Ausfuehren({x, "--noout", Orte.Konfig + "/Thunar/uca.xml"}, {}), 0);
    }
    KontextmenueEntfernen(Orte);
    EXPECT_EQ(DateiInhalt(Orte.Konfig + "/Thunar/uca.xml"), Vorher);
}

TEST(UcaXml, SonderfaelleDesDokuments) {
    std::vector<KONTEXTEINTRAG> Einer{{"Mit Pistrano öffnen", ""}};
    std::string Neu;
    // Leeres Wurzelelement.
    ASSERT_TRUE(UcaXmlBearbeiten("<actions/>\n", "/p", Einer, Neu));
    EXPECT_TRUE(Neu.starts_with("<actions>\n<action>\n"));
    EXPECT_TRUE(Neu.ends_with("</action>\n</actions>\n"));
    // Nicht lesbar oder fremde Wurzel: unverändert lassen.
    for (const char* Kaputt :
         {"<actions><action></actions>", "", "<foo/>", "<actions>&x;</actions>"})
        EXPECT_FALSE(UcaXmlBearbeiten(Kaputt, "/p", Einer, Neu)) << Kaputt;
    // Sonderzeichen im Programmpfad werden XML-gerecht geschrieben.
    ASSERT_TRUE(UcaXmlBearbeiten("<actions></actions>", "/a&b/<c>/p", Einer, Neu));
    EXPECT_NE(Neu.find("<command>'/a&amp;b/&lt;c&gt;/p' %f</command>"), std::string::npos);
}

TEST_F(Dateimanager, KaputteUcaXmlBleibtUnberuehrt) {
    fs::create_directories(Orte.Konfig + "/Thunar");
    DateiAnlegen(Orte.Konfig + "/Thunar/uca.xml", "<actions><action>");
    KontextmenueSchreiben(Orte, Programm, Alle());
    EXPECT_EQ(DateiInhalt(Orte.Konfig + "/Thunar/uca.xml"), "<actions><action>");
    EXPECT_TRUE(KontextmenueRegistriert(Orte)); // die anderen Dateimanager
}

TEST_F(Dateimanager, AlteDienstmenuesWerdenEntfernt) {
    const std::string Alt = Orte.Daten + "/kservices5/ServiceMenus/";
    AlteKontextmenueEintraegeEntfernen(Orte); // nichts da: still
    fs::create_directories(Alt);
    DateiAnlegen(Alt + "pistrano.desktop", "[Desktop Entry]\nExec=pistrano %f\n");
    DateiAnlegen(Alt + "pistrano-gpx.desktop", "[Desktop Entry]\nExec=/usr/bin/Pistrano %f /GPX\n");
    DateiAnlegen(Alt + "pistrano-kom.desktop", "[Desktop Entry]\nExec=anderes %f\n");
    DateiAnlegen(Alt + "meins.desktop", "[Desktop Entry]\nExec=pistrano %f\n");
    AlteKontextmenueEintraegeEntfernen(Orte);
    std::vector<std::string> Rest;
    for (const auto& e : fs::directory_iterator(Alt))
        Rest.push_back(e.path().filename());
    std::sort(Rest.begin(), Rest.end());
    EXPECT_EQ(Rest, (std::vector<std::string>{"meins.desktop", "pistrano-kom.desktop"}));
}

// GNOME Dateien: das Skript mit den Dateien als Argumente und, ohne
// Argumente, über NAUTILUS_SCRIPT_SELECTED_FILE_PATHS.
TEST_F(Dateimanager, NautilusskriptGibtJedenNamenUnveraendertWeiter) {
    KontextmenueSchreiben(Orte, Programm, Alle());
    const std::string Skript = Orte.Daten + "/nautilus/scripts/" + Beschriftungen[3];
    const std::string Touren = Ordner / "touren";
    std::vector<std::string> Argumente{Skript};
    for (const auto& n : HeikleNamen)
        Argumente.push_back(n); // relativ zum Ordner, wie GNOME Dateien sie übergibt
    ASSERT_EQ(Ausfuehren(Argumente, {Umgebung()}, Touren), 0);
    auto a = Aufrufe();
    ASSERT_EQ(a.size(), HeikleNamen.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i], (std::vector<std::string>{Touren + "/" + HeikleNamen[i], "/GPX"}));

    std::string Liste;
    for (const auto& n : HeikleNamen)
        if (n.find('\n') == std::string::npos) Liste += Touren + "/" + n + "\n";
    ASSERT_EQ(
        Ausfuehren({Skript}, {Umgebung(), "NAUTILUS_SCRIPT_SELECTED_FILE_PATHS=" + Liste}, Touren),
        0);
    a = Aufrufe();
    ASSERT_EQ(a.size(), HeikleNamen.size() - 1);
    EXPECT_EQ(a[1], (std::vector<std::string>{Touren + "/" + HeikleNamen[1], "/GPX"}));

    ASSERT_EQ(Ausfuehren({Orte.Daten + "/nautilus/scripts/" + Beschriftungen[0], "/x/a b"},
                         {Umgebung()}, Touren),
              0);
    EXPECT_EQ(Aufrufe(), (std::vector<std::vector<std::string>>{{"/x/a b"}}));
    EXPECT_FALSE(fs::exists(Touren + "/boese"));
    EXPECT_FALSE(fs::exists(Touren + "/boese2"));
}

// Thunar und Nemo setzen den Namen mit g_shell_quote ein und zerlegen die
// Zeile wie eine POSIX-Shell; sh steht hier für diese Zerlegung.
TEST_F(Dateimanager, ThunarUndNemoGebenJedenNamenUnveraendertWeiter) {
    KontextmenueSchreiben(Orte, Programm, Alle());
    const std::string Sh = Programmsuche("sh");
    const std::string XmlLint = Programmsuche("xmllint");
    ASSERT_FALSE(XmlLint.empty());
    // Thunar: den Befehl mit einem unabhängigen XML-Leser aus uca.xml holen.
    const std::string Befehlsdatei = Ordner / "befehl";
    std::string Abfrage = "string(//action[unique-id='pistrano-kontextmenue-goz']/command)";
    std::string Aufruf = "'" + XmlLint + "' --xpath \"" + Abfrage + "\" '" + Orte.Konfig +
                         "/Thunar/uca.xml' > '" + Befehlsdatei + "'";
    ASSERT_EQ(std::system(Aufruf.c_str()), 0);
    const std::string Thunar = DateiInhalt(Befehlsdatei);
    ASSERT_NE(Thunar.find("%f"), std::string::npos);
    const std::string Nemo = SchluesselLesen(
        DateiInhalt(Orte.Daten + "/nemo/actions/pistrano-kontextmenue-goz.nemo_action"),
        "Nemo Action", "Exec");
    ASSERT_NE(Nemo.find("%F"), std::string::npos);
    for (const auto& n : HeikleNamen) {
        const std::string Datei = Ordner / "touren" + "/" + n;
        for (const std::string& Zeile : {Ersetzen(Thunar, "%f", GShellQuote(Datei)),
                                         Ersetzen(Nemo, "%F", GShellQuote(Datei))}) {
            ASSERT_EQ(Ausfuehren({Sh, "-c", Zeile}, {Umgebung()}), 0) << Zeile;
            EXPECT_EQ(Aufrufe(), (std::vector<std::vector<std::string>>{{Datei, "/GOZ"}})) << Zeile;
        }
    }
}

// Dolphin: die Exec-Zeile des Dienstmenüs nach den Regeln der Desktop-
// Einträge, ausgeführt von gio launch (GLib-Zerlegung mit %f).
TEST_F(Dateimanager, DienstmenueGibtJedenNamenUnveraendertWeiter) {
    const std::string Gio = Programmsuche("gio");
    if (Gio.empty()) GTEST_SKIP() << "gio fehlt";
    KontextmenueSchreiben(Orte, Programm, Alle());
    const std::string Kde =
        DateiInhalt(Orte.Daten + "/kio/servicemenus/pistrano-kontextmenue.desktop");
    for (const char* Aktion : {"pistranooeffnen", "pistranoalp"}) {
        std::size_t a = Kde.find("[Desktop Action " + std::string(Aktion) + "]");
        ASSERT_NE(a, std::string::npos);
        std::size_t e = Kde.find("\nExec=", a) + 1;
        const std::string ExecZeile = Kde.substr(e, Kde.find('\n', e) - e);
        const std::string Eintrag = Ordner / "probe.desktop";
        DateiAnlegen(Eintrag, "[Desktop Entry]\nType=Application\nName=Probe\n" + ExecZeile + "\n");
        for (const auto& n : HeikleNamen) {
            const std::string Datei = Ordner / "touren" + "/" + n;
            ASSERT_EQ(Ausfuehren({Gio, "launch", Eintrag, Datei}, {Umgebung()}), 0) << ExecZeile;
            // gio launch wartet nicht auf das Programm.
            for (int i = 0; i < 500 && !DateiInhalt(Protokoll).ends_with('\x1e'); ++i)
                usleep(10000);
            std::vector<std::string> Erwartet{Datei};
            if (std::string(Aktion) == "pistranoalp") Erwartet.push_back("/ALP");
            EXPECT_EQ(Aufrufe(), (std::vector<std::vector<std::string>>{Erwartet})) << n;
        }
    }
}

// desktop-file-validate kennt den KDE-Typ "Service" nicht; geprüft wird der
// Eintrag als Anwendung mit der ersten Aktion als Exec (Gruppen, Schlüssel,
// Maskierung, Aktionen).
TEST_F(Dateimanager, DienstmenuePasstZuDesktopFileValidate) {
    const std::string Pruefer = Programmsuche("desktop-file-validate");
    if (Pruefer.empty()) GTEST_SKIP() << "desktop-file-validate fehlt (scripts/pakete.sh)";
    KontextmenueSchreiben(Orte, Programm, Alle());
    std::string Kde = DateiInhalt(Orte.Daten + "/kio/servicemenus/pistrano-kontextmenue.desktop");
    std::size_t e = Kde.find("\nExec=") + 1;
    const std::string ExecZeile = Kde.substr(e, Kde.find('\n', e) - e);
    Kde = Ersetzen(Kde, "Type=Service\n", "Type=Application\n" + ExecZeile + "\n");
    DateiAnlegen(Ordner / "pistrano-kontextmenue.desktop", Kde);
    EXPECT_EQ(Ausfuehren({Pruefer, Ordner / "pistrano-kontextmenue.desktop"}, {}), 0);
    EXPECT_TRUE(
        (fs::status(Orte.Daten + "/kio/servicemenus/pistrano-kontextmenue.desktop").permissions() &
         fs::perms::owner_exec) != fs::perms::none);
}

} // namespace
