// cmake --install in ein Präfix auf Zeit: der Baum läuft (pistrano-cli
// --version, Datendateien gefunden), Starter und Dateitypen sind gültig; die
// Benutzerinstallation aus scripts/ legt zusätzlich die Desktop-Caches an.
#include "Hilfen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// Result of one shell run: Status is the exit code, or -1 when the process did not exit normally,
// and Aus holds stdout and stderr together.
struct LAUF {
    int Status;
    std::string Aus;
};

// Führt eine Befehlszeile aus festen, selbst gequoteten Teilen aus.
LAUF Starten(const std::string& Befehl) {
    LAUF l;
    // Stderr is merged into the pipe so that failure text reaches the assertion messages, and
    // stdin comes from /dev/null so a program that asks for input gets end of file instead of
    // waiting.
    FILE* p = popen((Befehl + " 2>&1 </dev/null").c_str(), "r");
    char Puffer[4096];
    // Reads in chunks of up to 4096 bytes until fread returns 0 at the end of the pipe.
    while (std::size_t n = fread(Puffer, 1, sizeof Puffer, p))
        l.Aus.append(Puffer, n);
    int s = pclose(p);
    // pclose returns a wait status, and only a normal exit yields a code. A signal gives -1, which
    // fails every check against 0.
    l.Status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    return l;
}

// Single quotes keep spaces in paths as one shell word. Nothing inside is escaped, so callers pass
// only strings without a single quote.
std::string Q(const std::string& s) {
    return "'" + s + "'";
}

bool Vorhanden(const char* Programm) {
    // command -v exits with 0 only when the program is found on PATH.
    return Starten(std::string("command -v ") + Programm).Status == 0;
}

TEST(Installation, PraefixBaumLaeuftUndDesktopDateienSindGueltig) {
    TEMPORDNER Ordner;
    // The space and the umlaut make both the install and the installed program handle such a
    // prefix, and also exercise the quoting of Q.
    const std::string Praefix = Ordner / "präfix mit leerzeichen";
    LAUF l = Starten(Q(PISTRANO_CMAKE) + " --install " + Q(PISTRANO_BAUORDNER) + " --prefix " +
                     Q(Praefix));
    // Every later check needs the installed tree, so the test stops here on failure.
    ASSERT_EQ(l.Status, 0) << l.Aus;
    for (const char* Datei : {"bin/pistrano", "bin/pistrano-cli", "share/pistrano/mapname.dll",
                              "share/pistrano/MapZones.dll", "share/applications/pistrano.desktop",
                              "share/icons/hicolor/scalable/apps/pistrano.svg",
                              "share/mime/packages/pistrano.xml", "share/doc/pistrano/README.md"})
        EXPECT_TRUE(fs::is_regular_file(Praefix + "/" + Datei)) << Datei;

    l = Starten(Q(Praefix + "/bin/pistrano-cli") + " --version");
    EXPECT_EQ(l.Status, 0) << l.Aus;
    EXPECT_NE(l.Aus.find("1.24"), std::string::npos) << l.Aus;
    // Die Kartengrenzen kommen aus share/pistrano/ (neben dem Programm liegen keine).
    ASSERT_FALSE(fs::exists(Praefix + "/bin/MapZones.dll"));
    // XDG_CONFIG_HOME points at the temporary folder so that the run is kept away from the user's
    // own configuration.
    l = Starten("XDG_CONFIG_HOME=" + Q(Ordner.Pfad) + " " + Q(Praefix + "/bin/pistrano-cli") +
                " --karten " + Q(PISTRANO_BEISPIELE "/partnachklamm.trk"));
    EXPECT_EQ(l.Status, 0) << l.Aus;
    EXPECT_FALSE(l.Aus.empty());

    const std::string Desktop = DateiInhalt(Praefix + "/share/applications/pistrano.desktop");
    // The newlines on both sides make this match a whole Exec line only.
    EXPECT_NE(Desktop.find("\nExec=pistrano %f\n"), std::string::npos);
    EXPECT_NE(Desktop.find("application/x-geogrid-overlay;"), std::string::npos);
    // The validator is optional. When it is present, it must pass and print nothing.
    if (Vorhanden("desktop-file-validate")) {
        l = Starten("desktop-file-validate " + Q(Praefix + "/share/applications/pistrano.desktop"));
        EXPECT_EQ(l.Status, 0) << l.Aus;
        EXPECT_EQ(l.Aus, "");
    }
    // Jeder eigene Dateityp des Starters steht im Paket und wird erkannt.
    ASSERT_TRUE(Vorhanden("update-mime-database"));
    // This generates globs2 from share/mime/packages in the prefix. Each entry below is then found
    // as a "type:pattern" substring.
    l = Starten("update-mime-database " + Q(Praefix + "/share/mime"));
    ASSERT_EQ(l.Status, 0) << l.Aus;
    const std::string Globs = DateiInhalt(Praefix + "/share/mime/globs2");
    for (const char* Eintrag :
         {"application/x-geogrid-overlay:*.ovl", "application/x-pcx5-track:*.grm",
          "application/x-gps-trk:*.trk", "application/x-g7towin:*.g7t",
          "application/x-alpenvereinskarten-track:*.tk"})
        EXPECT_NE(Globs.find(Eintrag), std::string::npos) << Eintrag;

    // Die Benutzerinstallation: dasselbe über das Skript, mit den Caches.
    const std::string Benutzer = Ordner / "home/.local";
    // BAUORDNER names the build folder for the script, and the user bin folder is put first on
    // PATH. The calling shell expands "$PATH".
    l = Starten("BAUORDNER=" + Q(PISTRANO_BAUORDNER) + " PATH=" + Q(Benutzer + "/bin") +
                ":\"$PATH\" " + Q(PISTRANO_QUELLE "/scripts/installieren.sh") + " " + Q(Benutzer));
    ASSERT_EQ(l.Status, 0) << l.Aus;
    EXPECT_NE(l.Aus.find("Pistrano ist nach " + Benutzer + " installiert."), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(Benutzer + "/bin/pistrano"));
    EXPECT_TRUE(fs::is_regular_file(Benutzer + "/share/mime/mime.cache"));
    // mimeinfo.cache is only checked when update-desktop-database exists on this system.
    if (Vorhanden("update-desktop-database")) {
        EXPECT_NE(DateiInhalt(Benutzer + "/share/applications/mimeinfo.cache")
                      .find("application/x-g7towin=pistrano.desktop"),
                  std::string::npos);
    }
}

} // namespace
