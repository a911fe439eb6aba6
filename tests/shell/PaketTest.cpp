// Das Debian-Paket aus scripts/paket.sh: Steuerfelder, Inhalt unter /usr, und
// das in einen Ordner auf Zeit entpackte Paket läuft und findet seine
// Datendateien in seinem eigenen share/pistrano/.
#include "CliLauf.h"
#include "core/Programm.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Wraps a string in single quotes so paths with spaces, such as the output folder below, reach the
// shell as one word.
std::string Q(const std::string& s) {
    return "'" + s + "'";
}

// Ein Feld der Steuerdatei, ohne Zeilenende.
std::string Steuerfeld(const TEMPORDNER& Ordner, const std::string& Paket, const char* Feld) {
    // Runs dpkg-deb -f, which prints the value of the named control field; a non-zero status
    // counts as a test failure, but the output is still returned.
    LAUF l = BefehlAusfuehren(Ordner, "dpkg-deb -f " + Q(Paket) + " " + Feld);
    EXPECT_EQ(l.Status, 0) << l.Fehler;
    // Strips every trailing newline so the value compares directly with plain strings such as
    // "pistrano".
    while (!l.Aus.empty() && l.Aus.back() == '\n')
        l.Aus.pop_back();
    return l.Aus;
}

// Die Paketnamen aus "a (>= 1), b, c | d".
std::set<std::string> Paketnamen(const std::string& Liste) {
    std::set<std::string> Namen;
    std::istringstream s(Liste);
    std::string Eintrag;
    // Splits on commas only, then keeps the first word of each entry, so version constraints and
    // alternatives after a pipe are dropped: "a (>= 1), b, c | d" yields {a, b, c}.
    while (std::getline(s, Eintrag, ',')) {
        std::istringstream e(Eintrag);
        std::string Name;
        // Skips leading whitespace and stops at the next space, so " b" becomes "b"; an empty
        // entry inserts an empty string.
        e >> Name;
        Namen.insert(Name);
    }
    return Namen;
}

TEST(Paket, BauenEntpackenUndAusDemEntpacktenBaumKonvertieren) {
    TEMPORDNER Ordner;
    // The space in the folder name checks that paket.sh handles a quoted output path.
    const std::string Ausgabe = Ordner / "ausgabe mit leerzeichen";
    LAUF l =
        BefehlAusfuehren(Ordner, "BAUORDNER=" + Q(PISTRANO_BAUORDNER) + " " +
                                     Q(PISTRANO_QUELLE "/scripts/paket.sh") + " " + Q(Ausgabe));
    ASSERT_EQ(l.Status, 0) << l.Aus << l.Fehler;
    const std::string Paket =
        Ausgabe + "/pistrano_" + std::string(Programm::Version) + "_amd64.deb";
    // The script must print exactly the package path on stdout and nothing else.
    EXPECT_EQ(l.Aus, Paket + "\n");
    ASSERT_TRUE(fs::is_regular_file(Paket)) << l.Aus;

    EXPECT_EQ(Steuerfeld(Ordner, Paket, "Package"), "pistrano");
    EXPECT_EQ(Steuerfeld(Ordner, Paket, "Version"), Programm::Version);
    EXPECT_EQ(Steuerfeld(Ordner, Paket, "Architecture"), "amd64");
    EXPECT_EQ(Steuerfeld(Ordner, Paket, "Homepage"), Programm::Homepage);
    EXPECT_FALSE(Steuerfeld(Ordner, Paket, "Maintainer").empty());
    EXPECT_FALSE(Steuerfeld(Ordner, Paket, "Description").empty());
    // Die Abhängigkeiten stammen aus den gelinkten Bibliotheken.
    const std::string Depends = Steuerfeld(Ordner, Paket, "Depends");
    const std::set<std::string> Namen = Paketnamen(Depends);
    // Each of these runtime packages must appear in Depends; libzip is matched by prefix below, so
    // any package name starting with libzip passes.
    for (const char* Name : {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libexpat1", "libc6"})
        EXPECT_TRUE(Namen.count(Name)) << Name << " fehlt in: " << Depends;
    EXPECT_TRUE(std::any_of(Namen.begin(), Namen.end(), [](const std::string& n) {
        return n.rfind("libzip", 0) == 0;
    })) << Depends;

    // Alles gehört root und liegt unter /usr.
    l = BefehlAusfuehren(Ordner, "dpkg-deb -c " + Q(Paket));
    ASSERT_EQ(l.Status, 0) << l.Fehler;
    std::istringstream Liste(l.Aus);
    for (std::string Zeile; std::getline(Liste, Zeile);) {
        // Each line of the dpkg-deb -c listing shows owner/group and path, and every line must
        // contain both substrings.
        EXPECT_NE(Zeile.find(" root/root "), std::string::npos) << Zeile;
        EXPECT_NE(Zeile.find(" ./usr/"), std::string::npos) << Zeile;
    }

    const std::string Wurzel = Ordner / "wurzel";
    l = BefehlAusfuehren(Ordner, "dpkg-deb -x " + Q(Paket) + " " + Q(Wurzel));
    ASSERT_EQ(l.Status, 0) << l.Fehler;
    const std::string Usr = Wurzel + "/usr/";
    for (const char* Datei :
         {"bin/pistrano", "bin/pistrano-cli", "share/pistrano/mapname.dll",
          "share/pistrano/MapZones.dll", "share/pistrano/Anleitung.pdf",
          "share/applications/pistrano.desktop", "share/icons/hicolor/scalable/apps/pistrano.svg",
          "share/mime/packages/pistrano.xml", "share/doc/pistrano/README.md"})
        EXPECT_TRUE(fs::is_regular_file(Usr + Datei)) << Datei;
    // The installed zone file must be byte-identical to the one in the source tree.
    EXPECT_EQ(DateiInhalt(Usr + "share/pistrano/MapZones.dll"),
              DateiInhalt(PISTRANO_QUELLE "/data/MapZones.dll"));

    const std::string Cli = Q(Usr + "bin/pistrano-cli");
    // Points XDG_CONFIG_HOME into the temporary folder, so the program's configuration lookups
    // land there.
    const std::string Umgebung = "XDG_CONFIG_HOME=" + Q(Ordner.Pfad) + " ";
    l = BefehlAusfuehren(Ordner, Umgebung + Cli + " --version");
    EXPECT_EQ(l.Status, 0) << l.Fehler;
    EXPECT_EQ(l.Aus, "pistrano-cli " + std::string(Programm::Version) + "\n");

    // Ein Overlay mit Kartenbezug, Byte für Byte wie aus dem Bauordner.
    const std::string Quelle = Ordner / "partnachklamm.trk";
    fs::copy_file(PISTRANO_BEISPIELE "/partnachklamm.trk", Quelle);
    fs::create_directories(Ordner / "paket");
    fs::create_directories(Ordner / "bau");
    // Converts the same track once with the extracted package binary and once with the build
    // tree's CLI; the two overlays are compared below.
    for (const auto& [Aufruf, Ziel] :
         {std::pair{Cli, Ordner / "paket/Tour.ovl"}, {Q(PISTRANO_CLI), Ordner / "bau/Tour.ovl"}}) {
        l = BefehlAusfuehren(Ordner, Umgebung + Aufruf + " --nach OVL --karte Bayern -o " +
                                         Q(Ziel) + " " + Q(Quelle));
        EXPECT_EQ(l.Status, 0) << l.Fehler;
    }
    const std::string Overlay = DateiInhalt(Ordner / "paket/Tour.ovl");
    // The overlay uses CRLF line endings and must record the map chosen with --karte.
    EXPECT_NE(Overlay.find("\r\nMapName=Bayern\r\n"), std::string::npos);
    EXPECT_EQ(Overlay, DateiInhalt(Ordner / "bau/Tour.ovl"));

    // Die Kartengrenzen liest das entpackte Programm aus seinem share/pistrano/:
    // ohne diesen Ordner findet es keine Karte mehr.
    const std::string Karten = Umgebung + Cli + " --karten " + Q(Quelle);
    l = BefehlAusfuehren(Ordner, Karten);
    EXPECT_EQ(l.Status, 0) << l.Fehler;
    // Two lines are expected, Bayern and Österreich, the latter written as its UTF-8 bytes.
    EXPECT_EQ(l.Aus, "Bayern\n\xC3\x96sterreich\n");
    // Moving share/pistrano aside shows that the CLI finds its data relative to its own location;
    // it then exits with status 3 and names MapZones.dll. The folder is moved back before the
    // window program runs.
    fs::rename(Usr + "share/pistrano", Usr + "share/beiseite");
    l = BefehlAusfuehren(Ordner, Karten);
    EXPECT_EQ(l.Status, 3) << l.Aus;
    EXPECT_NE(l.Fehler.find("\"MapZones.dll\""), std::string::npos) << l.Fehler;
    fs::rename(Usr + "share/beiseite", Usr + "share/pistrano");

    // Das Fensterprogramm des Pakets konvertiert ohne Bildschirm und endet.
    l = BefehlAusfuehren(Ordner, Umgebung + "QT_QPA_PLATFORM=offscreen timeout 60 " +
                                     Q(Usr + "bin/pistrano") + " " + Q(Quelle) + " /GPX");
    EXPECT_EQ(l.Status, 0) << l.Fehler;
    EXPECT_NE(DateiInhalt(Ordner / "partnachklamm.gpx").find("<trkpt "), std::string::npos);
}

TEST(Paket, OhneBauordnerEntstehtKeinPaket) {
    TEMPORDNER Ordner;
    LAUF l = BefehlAusfuehren(Ordner, "BAUORDNER=" + Q(Ordner / "fehlt") + " " +
                                          Q(PISTRANO_QUELLE "/scripts/paket.sh") + " " +
                                          Q(Ordner / "ausgabe"));
    // With a missing build folder the script must exit 1, print nothing on stdout and create no
    // output folder.
    EXPECT_EQ(l.Status, 1);
    EXPECT_EQ(l.Aus, "");
    EXPECT_NE(l.Fehler.find("ist kein Bauordner"), std::string::npos) << l.Fehler;
    EXPECT_FALSE(fs::exists(Ordner / "ausgabe"));
}

} // namespace
