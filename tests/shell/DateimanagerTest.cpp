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

// The current environment is copied into each child process in Ausfuehren.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// These are the expected labels in the order KontexteintraegeBauen returns them. Index 0 is the
// open entry, [1] Kompass, [3] GPX and [4] TTQV.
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

// Startet ein Programm ohne Shell; die Umgebung um Zusaetze ergänzt.
int Ausfuehren(const std::vector<std::string>& Argumente, const std::vector<std::string>& Zusaetze,
               const std::string& Ordner = "") {
    // The extra entries are placed ahead of the inherited variables.
    std::vector<std::string> Umgebung(Zusaetze);
    for (char** e = environ; *e != nullptr; ++e)
        Umgebung.emplace_back(*e);
    // execve needs null-terminated char* arrays. The pointers point into Argumente and Umgebung,
    // which outlive the child's exec.
    std::vector<char*> a, u;
    for (const auto& s : Argumente)
        a.push_back(const_cast<char*>(s.c_str()));
    a.push_back(nullptr);
    for (const auto& s : Umgebung)
        u.push_back(const_cast<char*>(s.c_str()));
    u.push_back(nullptr);
    // The child exits with 126 if chdir fails and with 127 if execve fails. a[0] must be a full
    // path because execve does not search PATH.
    pid_t Kind = fork();
    if (Kind == 0) {
        if (!Ordner.empty() && chdir(Ordner.c_str()) != 0) _exit(126);
        execve(a[0], a.data(), u.data());
        _exit(127);
    }
    int Status = 0;
    waitpid(Kind, &Status, 0);
    // A child killed by a signal reports -1 instead of an exit code.
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

// The three folders are checked in this order; an empty string means not found, and the tests skip
// or fail on it.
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
    // The key must start a line after the section header and before the next header. If there is
    // no later header, Naechster is npos and any later line counts.
    std::size_t z = Text.find("\n" + Schluessel + "=", a);
    std::size_t Naechster = Text.find("\n[", a + 1);
    if (z == std::string::npos || z > Naechster) return "";
    // This skips the newline, the key and the "=", which is why 2 is added to the key's size.
    z += Schluessel.size() + 2;
    std::string Roh = Text.substr(z, Text.find('\n', z) - z), s;
    // \n, \t, \r and \s are decoded, and any other escaped character stands for itself. For
    // example, a\sb\\c becomes "a b\c".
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

// Only the first occurrence is replaced; without a match the string comes back unchanged.
std::string Ersetzen(std::string s, const std::string& Alt, const std::string& Neu) {
    std::size_t p = s.find(Alt);
    if (p != std::string::npos) s.replace(p, Alt.size(), Neu);
    return s;
}

// Wie g_shell_quote: der Dateimanager setzt so %f bzw. %F ein.
std::string GShellQuote(const std::string& s) {
    // Each ' becomes '\'' (close the quote, an escaped quote, reopen). For example, Karl's becomes
    // 'Karl'\''s'.
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class Dateimanager : public ::testing::Test {
protected:
    void SetUp() override {
        // Orte is filled as data folder and then config folder, both inside Ordner.
        Orte = {Ordner / "daten", Ordner / "konfig"};
        // Ein pistrano-Ersatz in einem Ordner mit heiklem Namen, der seine
        // Argumente durch NUL getrennt protokolliert, jeden Aufruf mit "\x1e".
        const std::string ProgOrdner = Ordner / "Pro gramm 'x' \"y\" $HOME `id` ä";
        fs::create_directories(ProgOrdner);
        Programm = ProgOrdner + "/pistrano";
        // NUL separators keep arguments containing spaces or newlines apart. The log path comes
        // from PISTRANO_PROTOKOLL, so every run must receive Umgebung().
        DateiAnlegen(Programm, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done >> "
                               "\"$PISTRANO_PROTOKOLL\"\nprintf '\\036' >> "
                               "\"$PISTRANO_PROTOKOLL\"\n");
        // The owner needs the execute bit, because execve and the Dolphin check with access(X_OK)
        // require it.
        fs::permissions(Programm, fs::perms::owner_all);
        Protokoll = Ordner / "protokoll";
        // The touren folder holds the files with hostile names in Dateimanagerlauf.
        fs::create_directories(Ordner / "touren");
    }

    // Die protokollierten Aufrufe, je einer als Liste der Argumente.
    std::vector<std::vector<std::string>> Aufrufe() {
        std::vector<std::vector<std::string>> v;
        // The log is deleted after reading, so each call sees only the calls made since the
        // previous one.
        std::string t = DateiInhalt(Protokoll);
        std::remove(Protokoll.c_str());
        std::size_t Pos = 0;
        // Records end with \x1e and arguments end with \0. For example, "a\0b\0\x1e\x1e" gives
        // {{"a","b"},{}}.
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
        // With the error_code overload, a missing scripts folder yields an empty list instead of
        // an exception.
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
        // Entry 0 has no switch, and entry i takes the switch of target format i-1, so the labels
        // follow the order of ZielformateBauen shifted by one.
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
    // These are user entries, one of which already uses our GPX script name with its own content.
    DateiAnlegen(Orte.Daten + "/nautilus/scripts/Mein Skript", "#!/bin/sh\necho hallo\n");
    DateiAnlegen(Orte.Daten + "/nautilus/scripts/Mit Pistrano zu GPX ( *.gpx ) konvertieren",
                 "#!/bin/sh\n# mein eigenes\n");
    DateiAnlegen(Orte.Daten + "/nemo/actions/meins.nemo_action", "[Nemo Action]\nName=x\n");
    DateiAnlegen(Orte.Daten + "/kio/servicemenus/meins.desktop", "[Desktop Entry]\n");
    // With only foreign files present, nothing counts as registered.
    EXPECT_FALSE(KontextmenueRegistriert(Orte));

    std::vector<KONTEXTEINTRAG> Wahl = Alle();
    // Index 4 is TTQV, matching Beschriftungen[4].
    Wahl.erase(Wahl.begin() + 4); // ohne TTQV
    KontextmenueSchreiben(Orte, Programm, Wahl);
    EXPECT_TRUE(KontextmenueRegistriert(Orte));
    std::vector<std::string> Skripte = Nautilusskripte();
    // Of the ten chosen entries, the GPX name is taken, so nine are written; together with the two
    // user files that makes eleven.
    EXPECT_EQ(Skripte.size(), 11u); // 10 unsere + "Mein Skript"; GPX-Name ist fremd belegt
    EXPECT_EQ(
        DateiInhalt(Orte.Daten + "/nautilus/scripts/Mit Pistrano zu GPX ( *.gpx ) konvertieren"),
        "#!/bin/sh\n# mein eigenes\n");
    EXPECT_FALSE(fs::exists(Orte.Daten + "/nautilus/scripts/" + Beschriftungen[4]));
    // Nemo gets one action file per entry, KDE one desktop file with a Name line per entry, and
    // Thunar one unique-id per entry.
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
    // The list is sorted bytewise: G comes before K, and the first byte of the UTF-8 ö sorts after
    // the z of "zu", so the open entry comes last.
    EXPECT_EQ(Nautilusskripte(), (std::vector<std::string>{"Mein Skript", Beschriftungen[3],
                                                           Beschriftungen[1], Beschriftungen[0]}));
    EXPECT_FALSE(fs::exists(Orte.Daten + "/nemo/actions/pistrano-kontextmenue-alp.nemo_action"));

    KontextmenueEntfernen(Orte);
    EXPECT_FALSE(KontextmenueRegistriert(Orte));
    // The foreign GPX script survives removal, because only our own entries are deleted.
    EXPECT_EQ(Nautilusskripte(), (std::vector<std::string>{"Mein Skript", Beschriftungen[3]}));
    EXPECT_TRUE(fs::exists(Orte.Daten + "/nemo/actions/meins.nemo_action"));
    EXPECT_TRUE(fs::exists(Orte.Daten + "/kio/servicemenus/meins.desktop"));
    EXPECT_FALSE(fs::exists(Orte.Daten + "/kio/servicemenus/pistrano-kontextmenue.desktop"));
    EXPECT_EQ(DateiInhalt(Orte.Konfig + "/Thunar/uca.xml").find("pistrano"), std::string::npos);
    // Removing a second time must neither fail nor bring the registration back.
    KontextmenueEntfernen(Orte); // ein zweites Mal ist harmlos
    EXPECT_FALSE(KontextmenueRegistriert(Orte));
}

TEST_F(Dateimanager, OhneEintraegeEntstehtKeineUcaXml) {
    // Removing with no entries present must not create a uca.xml.
    KontextmenueEntfernen(Orte);
    EXPECT_FALSE(fs::exists(Orte.Konfig + "/Thunar/uca.xml"));
}

TEST_F(Dateimanager, UcaXmlBehaeltDieAktionenDesBenutzers) {
    // The user's document has CRLF line ends, an entity and a comment, all of which must come back
    // unchanged.
    const std::string Vorher =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<actions>\r\n<action>\r\n"
        "\t<icon>terminal</icon>\r\n\t<name>Terminal &amp; mehr</name>\r\n"
        "\t<unique-id>1234-5</unique-id>\r\n\t<command>exo-open --launch TerminalEmulator "
        "%f</command>\r\n\t<!-- Notiz des Benutzers -->\r\n</action>\r\n</actions>\r\n";
    fs::create_directories(Orte.Konfig + "/Thunar");
    DateiAnlegen(Orte.Konfig + "/Thunar/uca.xml", Vorher);
    // The 0600 mode set here must survive the rewrite (checked below).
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
    // After two writes there are still eleven of our unique-ids, so no action is duplicated.
    EXPECT_EQ(n, 11u);
    EXPECT_EQ(fs::status(Orte.Konfig + "/Thunar/uca.xml").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    if (std::string x = Programmsuche("xmllint"); !x.empty()) {
        EXPECT_EQ(Ausfuehren({x, "--noout", Orte.Konfig + "/Thunar/uca.xml"}, {}), 0);
    }
    KontextmenueEntfernen(Orte);
    // Removal restores the original bytes exactly, including the CRLF line ends.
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
    // The program path is quoted for the shell and then XML-escaped inside the command element.
    EXPECT_NE(Neu.find("<command>'/a&amp;b/&lt;c&gt;/p' %f</command>"), std::string::npos);
}

TEST_F(Dateimanager, KaputteUcaXmlBleibtUnberuehrt) {
    fs::create_directories(Orte.Konfig + "/Thunar");
    DateiAnlegen(Orte.Konfig + "/Thunar/uca.xml", "<actions><action>");
    KontextmenueSchreiben(Orte, Programm, Alle());
    EXPECT_EQ(DateiInhalt(Orte.Konfig + "/Thunar/uca.xml"), "<actions><action>");
    // The broken uca.xml is left as it is, while the entries for the other file managers are still
    // written.
    EXPECT_TRUE(KontextmenueRegistriert(Orte)); // die anderen Dateimanager
}

// Eine uca.xml in ISO-8859-1 bleibt es: fremde Bytes unverändert, unsere
// Umlaute als Zeichenreferenzen; ein unabhängiger Leser liest beides richtig.
TEST_F(Dateimanager, UcaXmlBehaeltIhreKodierung) {
    const std::string Vorher = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<actions>\n"
                               "<action><name>Gr\xfc\xdf"
                               "e</name><unique-id>1-1</unique-id>"
                               "<command>true %f</command></action>\n</actions>\n";
    fs::create_directories(Orte.Konfig + "/Thunar");
    DateiAnlegen(Orte.Konfig + "/Thunar/uca.xml", Vorher);
    KontextmenueSchreiben(Orte, Programm, Alle());
    const std::string Nachher = DateiInhalt(Orte.Konfig + "/Thunar/uca.xml");
    EXPECT_TRUE(Nachher.starts_with(Vorher.substr(0, Vorher.find("</actions>"))));
    // In the Latin-1 document our ö is written as the character reference &#246;.
    EXPECT_NE(Nachher.find("<name>Mit Pistrano &#246;ffnen</name>"), std::string::npos);
    EXPECT_EQ(Nachher.find("\xc3\xb6"), std::string::npos); // kein UTF-8 im Latin-1-Dokument
    const std::string XmlLint = Programmsuche("xmllint");
    // xmllint is required here: the test fails instead of skipping.
    ASSERT_FALSE(XmlLint.empty());
    const std::string Aus = Ordner / "name";
    // Every part of the xmllint call is shell-quoted. The trailing newline of the XPath result is
    // dropped.
    auto Lesen = [&](const std::string& Abfrage) {
        EXPECT_EQ(
            std::system((GShellQuote(XmlLint) + " --xpath " + GShellQuote(Abfrage) + " " +
                         GShellQuote(Orte.Konfig + "/Thunar/uca.xml") + " > " + GShellQuote(Aus))
                            .c_str()),
            0);
        std::string t = DateiInhalt(Aus); // xmllint gibt UTF-8 aus
        if (t.ends_with('\n')) t.pop_back();
        return t;
    };
    EXPECT_EQ(Lesen("string(//action[unique-id='pistrano-kontextmenue-oeffnen']/name)"),
              "Mit Pistrano öffnen");
    EXPECT_EQ(Lesen("string(//action[unique-id='1-1']/name)"), "Grüße");
    KontextmenueEntfernen(Orte);
    EXPECT_EQ(DateiInhalt(Orte.Konfig + "/Thunar/uca.xml"), Vorher);
}

// Eine uca.xml, die eine Verknüpfung ist, bleibt Verknüpfung; geschrieben
// wird ihr Ziel. Eine Verknüpfung ins Leere oder auf ein Gerät bleibt unberührt.
TEST_F(Dateimanager, UcaXmlAlsVerknuepfung) {
    const std::string Sammlung = Ordner / "dotfiles";
    fs::create_directories(Sammlung + "/thunar");
    fs::create_directories(Orte.Konfig + "/Thunar");
    const std::string Ziel = Sammlung + "/thunar/uca.xml";
    DateiAnlegen(Ziel, "<?xml version=\"1.0\"?>\n<actions>\n</actions>\n");
    // The link is resolved from Konfig/Thunar, so ../../dotfiles leads to Ordner/dotfiles.
    fs::create_symlink("../../dotfiles/thunar/uca.xml", Orte.Konfig + "/Thunar/uca.xml");
    KontextmenueSchreiben(Orte, Programm, Alle());
    EXPECT_TRUE(fs::is_symlink(Orte.Konfig + "/Thunar/uca.xml"));
    EXPECT_NE(DateiInhalt(Ziel).find("pistrano-kontextmenue-gpx"), std::string::npos);
    std::vector<std::string> Beiliegend;
    for (const auto& e : fs::directory_iterator(Sammlung + "/thunar"))
        Beiliegend.push_back(e.path().filename());
    // No temporary file may be left next to the link target.
    EXPECT_EQ(Beiliegend, std::vector<std::string>{"uca.xml"}); // keine Reste
    KontextmenueEntfernen(Orte);
    EXPECT_TRUE(fs::is_symlink(Orte.Konfig + "/Thunar/uca.xml"));
    EXPECT_EQ(DateiInhalt(Ziel).find("pistrano"), std::string::npos);

    // For a device or a dangling target, the link keeps its exact target text.
    for (const char* Wohin : {"/dev/null", "../fehlt/uca.xml"}) {
        fs::remove(Orte.Konfig + "/Thunar/uca.xml");
        fs::create_symlink(Wohin, Orte.Konfig + "/Thunar/uca.xml");
        KontextmenueSchreiben(Orte, Programm, Alle());
        EXPECT_TRUE(fs::is_symlink(Orte.Konfig + "/Thunar/uca.xml")) << Wohin;
        EXPECT_EQ(fs::read_symlink(Orte.Konfig + "/Thunar/uca.xml"), Wohin);
    }
    // No folder is created for the missing link target.
    EXPECT_FALSE(fs::exists(Orte.Konfig + "/fehlt"));
}

TEST_F(Dateimanager, AlteDienstmenuesWerdenEntfernt) {
    const std::string Alt = Orte.Daten + "/kservices5/ServiceMenus/";
    // It must return quietly when the old folder does not exist.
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
    // Only files that carry our name prefix and whose Exec runs pistrano are removed.
    // pistrano-kom.desktop starts another program and meins.desktop has another name.
    EXPECT_EQ(Rest, (std::vector<std::string>{"meins.desktop", "pistrano-kom.desktop"}));
}

// ---- Die Dateimanager, nachgebaut nach ihren Regeln ----

// GLib (GDesktopAppInfo) ersetzt in der Befehlszeile, die GNOME Dateien aus
// Skript und Namen baut, die Feldcodes vor dem Zerlegen: ohne übergebene
// Dateien werden %f %F %u %U leer, %c der Name der Anwendung in Anführung,
// "%%" ein "%", jeder andere Code fällt weg.
std::string GlibMakros(const std::string& Zeile, const std::string& Name) {
    std::string s;
    for (std::size_t i = 0; i < Zeile.size(); ++i) {
        // A lone % at the end is copied as it is.
        if (Zeile[i] != '%' || i + 1 == Zeile.size()) {
            s += Zeile[i];
            continue;
        }
        const char c = Zeile[++i];
        // Every other code, including %f, adds nothing. For example, 50%%c%u %F %k %i.gpx becomes
        // "50%c   .gpx", so the script only gets the right name from the path list.
        if (c == '%') s += '%';
        if (c == 'c') s += GShellQuote(Name);
    }
    return s;
}

// Thunar: %f ist der Pfad in Shell-Anführung, "%%" ein "%", andere Codes
// bleiben stehen; die Zeile führt /bin/sh -c aus.
std::string ThunarZeile(const std::string& Befehl, const std::string& Datei) {
    std::string s;
    for (std::size_t i = 0; i < Befehl.size(); ++i) {
        if (Befehl[i] != '%' || i + 1 == Befehl.size()) {
            s += Befehl[i];
            continue;
        }
        const char c = Befehl[++i];
        // Unlike the GLib rule, unknown codes keep both the % and the letter, so "%k" stays "%k".
        if (c == 'f' || c == 'F') {
            s += GShellQuote(Datei);
        } else if (c == '%') {
            s += '%';
        } else {
            s += '%';
            s += c;
        }
    }
    return s;
}

// Nemo: vom Anfang an wird das nächste "%" gesucht; ist es ein Feldcode, wird
// er ersetzt (%F mit Quote=single: der Pfad in einfachen Anführungszeichen)
// und hinter der Einsetzung weitergesucht, sonst endet das Ersetzen. Die
// Zeile zerlegt GLib wie eine Shell.
std::string NemoZeile(std::string Exec, const std::string& Datei) {
    std::size_t Ab = 0;
    for (std::size_t p = Exec.find('%', Ab); p != std::string::npos && p + 1 < Exec.size();
         p = Exec.find('%', Ab)) {
        const char c = Exec[p + 1];
        // The first % that is not one of these codes stops all further replacement, including any
        // later %F.
        if (std::string_view("FUPfpND").find(c) == std::string_view::npos) break;
        const std::string Ein = c == 'F' ? GShellQuote(Datei) : std::string();
        Exec.replace(p, 2, Ein);
        // The search continues behind the inserted text, so a % inside the path, as in Tour%f.gpx,
        // is never read as a code.
        Ab = p + Ein.size();
    }
    return Exec;
}

// Dolphin (KIO): Exec nach den Regeln der Desktop-Einträge in Wörter zerlegt
// (doppelte Anführungszeichen, darin \" \` \$ \\). Das erste Wort ohne "="
// ist wörtlich das Programm und muss ausführbar sein; in den Wörtern wird
// %f der Pfad, "%%" ein "%", andere Codes fallen weg.
std::vector<std::string> DolphinArgumente(const std::string& Exec, const std::string& Datei) {
    std::vector<std::string> Woerter;
    std::string w;
    bool InWort = false, InAnf = false;
    // Spaces split words only outside quotes. Inside quotes, a backslash escapes only " ` $ \, and
    // any other backslash stays. For example, "/a b/p" %f gives the words /a b/p and %f.
    for (std::size_t i = 0; i < Exec.size(); ++i) {
        const char c = Exec[i];
        if (InAnf) {
            if (c == '"') {
                InAnf = false;
            } else if (c == '\\' && i + 1 < Exec.size() &&
                       std::string_view("\"`$\\").find(Exec[i + 1]) != std::string_view::npos) {
                w += Exec[++i];
            } else {
                w += c;
            }
        } else if (c == ' ') {
            if (InWort) Woerter.push_back(w);
            w.clear();
            InWort = false;
        } else {
            InWort = true;
            // An opening quote starts a word, so "" alone still gives an empty word.
            if (c == '"') {
                InAnf = true;
            } else {
                w += c;
            }
        }
    }
    if (InWort) Woerter.push_back(w);
    std::string Programm;
    // Leading words containing "=" are skipped, and the first word without one is the program.
    for (const std::string& x : Woerter)
        if (x.find('=') == std::string::npos) {
            Programm = x;
            break;
        }
    // The access check only records a failure and does not stop; the arguments are still built.
    EXPECT_EQ(access(Programm.c_str(), X_OK), 0)
        << "Dolphin findet das Programm nicht: " << Programm;
    std::vector<std::string> Argumente;
    for (const std::string& x : Woerter) {
        std::string a;
        // %f becomes the path and %% becomes %; any other code adds nothing, and a trailing lone %
        // stays.
        for (std::size_t i = 0; i < x.size(); ++i) {
            if (x[i] != '%' || i + 1 == x.size()) {
                a += x[i];
            } else if (x[++i] == 'f') {
                a += Datei;
            } else if (x[i] == '%') {
                a += '%';
            }
        }
        Argumente.push_back(a);
    }
    return Argumente;
}

// Namen, an denen eine Shell-Zeile, eine %-Ersetzung oder eine Liste je
// Zeile scheitert.
const std::vector<std::string> FeindlicheNamen = {
    "Tour%f.gpx",          "50%%c%u %F %k %i.gpx",     "Tour mit Leerzeichen.gpx",
    "Karl's \"Tour\".gpx", "$HOME und ${PATH};ls.gpx", "`touch boese`$(touch boese2).gpx",
    "M\xfcnchen.gpx",      "Zeilen\numbruch.gpx",      "Zeile%f\n%%zwei\n.gpx",
    "-style fusion.gpx",   "a=b|c&d>e<f*?#~.gpx",      "Ende\n",
};

// Programmordner: ein schlichter und einer mit allem, was ein Eintrag
// falsch machen kann ("%", "=", ";", "$", Anführungszeichen, Zeilenumbruch,
// Bytes außerhalb von UTF-8).
const std::vector<std::string> Programmordner = {
    "bin",
    "Pro gramm 50% %f %% 'x' \"y\" a=b $HOME `id`;ls \\ \nneu \xfc ä",
};

// The stub is copied into a folder named by the parameter, and all entries are written pointing to
// it. Each hostile name exists as an empty file in touren.
class Dateimanagerlauf : public Dateimanager, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        Dateimanager::SetUp();
        const std::string ProgOrdner = Ordner / GetParam();
        fs::create_directories(ProgOrdner);
        // The base SetUp has already created the stub at Programm, and it serves as the source for
        // the copy.
        const std::string Stellvertreter = Programm;
        Programm = ProgOrdner + "/pistrano";
        fs::copy_file(Stellvertreter, Programm, fs::copy_options::overwrite_existing);
        fs::permissions(Programm, fs::perms::owner_all);
        KontextmenueSchreiben(Orte, Programm, Alle());
        Touren = Ordner / "touren";
        for (const auto& n : FeindlicheNamen)
            DateiAnlegen(Touren + "/" + n, "");
    }
    // Führt eine Zeile mit /bin/sh aus und gibt die Aufrufe von pistrano zurück.
    std::vector<std::vector<std::string>> Shell(const std::string& Zeile,
                                                const std::vector<std::string>& Umg = {},
                                                const std::string& Ort = "") {
        // The shell line runs with the log variable plus any extra entries, in the folder Ort. It
        // must exit with 0, and the log is read and cleared afterwards.
        std::vector<std::string> u{Umgebung()};
        u.insert(u.end(), Umg.begin(), Umg.end());
        EXPECT_EQ(Ausfuehren({"/bin/sh", "-c", Zeile}, u, Ort), 0) << Zeile;
        return Aufrufe();
    }
    std::string Touren;
};

// GNOME Dateien: Skript im angezeigten Ordner, die Namen relativ dazu durch
// GLibs Feldcode-Ersetzung, die Pfade in NAUTILUS_SCRIPT_SELECTED_FILE_PATHS.
TEST_P(Dateimanagerlauf, GnomeDateien) {
    // The script behind entry [3], the GPX conversion, is the one being run.
    const std::string Skript = Orte.Daten + "/nautilus/scripts/" + Beschriftungen[3];
    const std::string Anwendung = "Mit"; // Basisname des ersten Worts der Zeile
    // The line is built from the quoted script, the quoted names and " %f", and then goes through
    // GLib's code replacement.
    auto Zeile = [&](const std::vector<std::string>& Namen) {
        std::string z = GShellQuote(Skript);
        for (const auto& n : Namen)
            z.append(1, ' ').append(GShellQuote(n));
        return GlibMakros(z.append(" %f"), Anwendung);
    };
    // Each absolute path ends with a newline, including the last one.
    auto Liste = [&](const std::vector<std::string>& Namen) {
        std::string l;
        for (const auto& n : Namen)
            l += Touren + "/" + n + "\n";
        return "NAUTILUS_SCRIPT_SELECTED_FILE_PATHS=" + l;
    };
    for (const auto& n : FeindlicheNamen) {
        SCOPED_TRACE(n);
        // Even names that the code replacement mangles must arrive as exactly one call with the
        // absolute path and /GPX.
        EXPECT_EQ(Shell(Zeile({n}), {Liste({n})}, Touren),
                  (std::vector<std::vector<std::string>>{{Touren + "/" + n, "/GPX"}}));
    }
    // Alle zugleich: die Zeilen der Liste richtig auf die Namen verteilt.
    std::vector<std::vector<std::string>> Erwartet;
    for (const auto& n : FeindlicheNamen)
        Erwartet.push_back({Touren + "/" + n, "/GPX"});
    EXPECT_EQ(Shell(Zeile(FeindlicheNamen), {Liste(FeindlicheNamen)}, Touren), Erwartet);
    // Ohne Liste (von Hand gestartet): die Argumente so, wie sie kommen.
    EXPECT_EQ(Shell(GShellQuote(Skript) + " " + GShellQuote("a b") + " /x/c", {}, Touren),
              (std::vector<std::vector<std::string>>{{Touren + "/a b", "/GPX"}, {"/x/c", "/GPX"}}));
    // Eine geerbte Liste, die nicht zur Auswahl passt, zählt nicht.
    EXPECT_EQ(Shell(Zeile({"x y"}), {Liste({"anders"})}, Touren),
              (std::vector<std::vector<std::string>>{{Touren + "/x y", "/GPX"}}));
    // Nur die Liste (GNOME Dateien ohne Argumente), "Mit Pistrano öffnen".
    EXPECT_EQ(Shell(GShellQuote(Orte.Daten + "/nautilus/scripts/" + Beschriftungen[0]),
                    {"NAUTILUS_SCRIPT_SELECTED_FILE_PATHS=/x/a b\n/x/%f\n"}, Touren),
              (std::vector<std::vector<std::string>>{{"/x/a b"}, {"/x/%f"}}));
    // Backticks and $() in names are never executed.
    EXPECT_FALSE(fs::exists(Touren + "/boese"));
    EXPECT_FALSE(fs::exists(Touren + "/boese2"));
}

// Thunar: der Befehl aus uca.xml, gelesen mit einem unabhängigen XML-Leser.
TEST_P(Dateimanagerlauf, Thunar) {
    const std::string XmlLint = Programmsuche("xmllint");
    ASSERT_FALSE(XmlLint.empty()) << "xmllint fehlt (scripts/pakete.sh)";
    const std::string Befehlsdatei = Ordner / "befehl";
    // xmllint decodes the XML entities, so Befehl is the command as Thunar reads it.
    const std::string Abfrage = "string(//action[unique-id='pistrano-kontextmenue-goz']/command)";
    ASSERT_EQ(std::system((GShellQuote(XmlLint) + " --xpath " + GShellQuote(Abfrage) + " " +
                           GShellQuote(Orte.Konfig + "/Thunar/uca.xml") + " > " +
                           GShellQuote(Befehlsdatei))
                              .c_str()),
              0);
    const std::string Befehl = DateiInhalt(Befehlsdatei);
    for (const auto& n : FeindlicheNamen) {
        const std::string Datei = Touren + "/" + n;
        // Each name must give exactly one call with the path and /GOZ.
        EXPECT_EQ(Shell(ThunarZeile(Befehl, Datei)),
                  (std::vector<std::vector<std::string>>{{Datei, "/GOZ"}}))
            << Befehl;
    }
}

TEST_P(Dateimanagerlauf, Nemo) {
    // The Exec value is unescaped by the key-file rules in SchluesselLesen before the Nemo rules
    // apply.
    const std::string Exec = SchluesselLesen(
        DateiInhalt(Orte.Daten + "/nemo/actions/pistrano-kontextmenue-goz.nemo_action"),
        "Nemo Action", "Exec");
    for (const auto& n : FeindlicheNamen) {
        const std::string Datei = Touren + "/" + n;
        EXPECT_EQ(Shell(NemoZeile(Exec, Datei)),
                  (std::vector<std::vector<std::string>>{{Datei, "/GOZ"}}))
            << Exec;
    }
}

TEST_P(Dateimanagerlauf, Dolphin) {
    const std::string Kde =
        DateiInhalt(Orte.Daten + "/kio/servicemenus/pistrano-kontextmenue.desktop");
    // Only the alp action expects the extra /ALP argument.
    for (const char* Aktion : {"pistranooeffnen", "pistranoalp"}) {
        const std::string Exec =
            SchluesselLesen(Kde, "Desktop Action " + std::string(Aktion), "Exec");
        for (const auto& n : FeindlicheNamen) {
            const std::string Datei = Touren + "/" + n;
            std::string Zeile;
            // Each argument is shell-quoted, so sh passes the words on unchanged, as if they were
            // executed directly.
            for (const auto& a : DolphinArgumente(Exec, Datei))
                Zeile += GShellQuote(a) + " ";
            std::vector<std::string> Erwartet{Datei};
            if (std::string(Aktion) == "pistranoalp") Erwartet.push_back("/ALP");
            EXPECT_EQ(Shell(Zeile), (std::vector<std::vector<std::string>>{Erwartet})) << Exec;
        }
    }
}

// Dasselbe Dienstmenü mit gio launch, GLibs eigener Umsetzung der Regeln.
TEST_P(Dateimanagerlauf, DienstmenueMitGioLaunch) {
    const std::string Gio = Programmsuche("gio");
    if (Gio.empty()) GTEST_SKIP() << "gio fehlt";
    const std::string Kde =
        DateiInhalt(Orte.Daten + "/kio/servicemenus/pistrano-kontextmenue.desktop");
    // This finds the first Exec line after the pistranoalp header; the + 1 skips the newline.
    const std::size_t e = Kde.find("\nExec=", Kde.find("[Desktop Action pistranoalp]")) + 1;
    const std::string Eintrag = Ordner / "probe.desktop";
    DateiAnlegen(Eintrag, "[Desktop Entry]\nType=Application\nName=Probe\n" +
                              Kde.substr(e, Kde.find('\n', e) - e) + "\n");
    for (const auto& n : FeindlicheNamen) {
        const std::string Datei = Touren + "/" + n;
        // The log is then polled up to 500 times every 10 ms, about 5 s, until it ends with the
        // record separator.
        ASSERT_EQ(Ausfuehren({Gio, "launch", Eintrag, Datei}, {Umgebung()}), 0);
        // gio launch wartet nicht auf das Programm.
        for (int i = 0; i < 500 && !DateiInhalt(Protokoll).ends_with('\x1e'); ++i)
            usleep(10000);
        EXPECT_EQ(Aufrufe(), (std::vector<std::vector<std::string>>{{Datei, "/ALP"}})) << n;
    }
}

// The parameter index names the cases: 0 is "schlicht" and 1 is "feindlich".
INSTANTIATE_TEST_SUITE_P(Programmordner, Dateimanagerlauf, ::testing::ValuesIn(Programmordner),
                         [](const auto& i) { return i.index == 0 ? "schlicht" : "feindlich"; });

// desktop-file-validate kennt den KDE-Typ "Service" nicht; geprüft wird der
// Eintrag als Anwendung mit der ersten Aktion als Exec (Gruppen, Schlüssel,
// Maskierung, Aktionen).
TEST_F(Dateimanager, DienstmenuePasstZuDesktopFileValidate) {
    const std::string Pruefer = Programmsuche("desktop-file-validate");
    if (Pruefer.empty()) GTEST_SKIP() << "desktop-file-validate fehlt (scripts/pakete.sh)";
    KontextmenueSchreiben(Orte, Programm, Alle());
    std::string Kde = DateiInhalt(Orte.Daten + "/kio/servicemenus/pistrano-kontextmenue.desktop");
    // The first Exec line in the file is taken.
    std::size_t e = Kde.find("\nExec=") + 1;
    const std::string ExecZeile = Kde.substr(e, Kde.find('\n', e) - e);
    // Type=Service is swapped for Type=Application plus that Exec line.
    Kde = Ersetzen(Kde, "Type=Service\n", "Type=Application\n" + ExecZeile + "\n");
    DateiAnlegen(Ordner / "pistrano-kontextmenue.desktop", Kde);
    EXPECT_EQ(Ausfuehren({Pruefer, Ordner / "pistrano-kontextmenue.desktop"}, {}), 0);
    // The written service menu must also carry the owner execute bit.
    EXPECT_TRUE(
        (fs::status(Orte.Daten + "/kio/servicemenus/pistrano-kontextmenue.desktop").permissions() &
         fs::perms::owner_exec) != fs::perms::none);
}

} // namespace
