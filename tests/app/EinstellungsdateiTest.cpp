/*
 * Tests the settings file. SpezialLesen yields 1 only when the Special key, in [General] or before
 * any section, equals KWO ignoring case. EinstellungsdateiPruefen sorts a path as a regular file,
 * missing, or something else. The CLI must finish even when its settings path is a FIFO, and
 * EinstellungsdateiPfad prefers XDG_CONFIG_HOME and otherwise uses HOME/.config.
 */
#include "app/Einstellungsdatei.h"
#include "CliLauf.h"
#include "Hilfen.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(Einstellungsdatei, SpezialNurMitKwo) {
    TEMPORDNER Ordner;
    struct FALL {
        const char* Inhalt;
        int Spezial;
    } Faelle[] = {
        {"[General]\nSpecial=KWO\n", 1},
        {"[General]\r\nInitialDirOpenTrack=/home/a/\r\nSpecial=kwo\r\n", 1},
        {"Special=Kwo\n", 1},
        {"[General]\nSpecial=\"KWO \"\n", 0}, // mit Leerzeichen dahinter nicht
        {"[General]\nSpecial=KWOX\n", 0},
        {"[MenuviaParamList]\nSpecial=KWO\n", 0},
        {"[General]\nExePathName=/usr/bin/pistrano\n", 0},
    };
    for (const auto& f : Faelle) {
        // Each case overwrites the same file, so no earlier content leaks into the next
        // expectation.
        DateiAnlegen(Ordner / "Pistrano.conf", f.Inhalt);
        EXPECT_EQ(SpezialLesen(Ordner / "Pistrano.conf"), f.Spezial) << f.Inhalt;
    }
    // A missing file is not an error here; it reads as 0, like a file without the key.
    EXPECT_EQ(SpezialLesen(Ordner / "fehlt.conf"), 0);
    // This reads what the last case wrote, so it depends on that case staying last in the table.
    EXPECT_EQ(EinstellungLesen(Ordner / "Pistrano.conf", "ExePathName"), "/usr/bin/pistrano");
}

// Was unter dem Pfad liegt, Verknüpfungen gefolgt. Eine FIFO wird nicht
// geöffnet: SpezialLesen kehrt sofort zurück, statt auf einen Schreiber zu warten.
TEST(Einstellungsdatei, NurGewoehnlicheDateienZaehlen) {
    TEMPORDNER Ordner;
    namespace fs = std::filesystem;
    DateiAnlegen(Ordner / "datei", "[General]\nSpecial=KWO\n");
    // The FIFO never gets a writer, so any open for reading would block this test forever.
    ASSERT_EQ(::mkfifo((Ordner / "fifo").c_str(), 0600), 0);
    fs::create_directories(Ordner / "ordner");
    fs::create_symlink(Ordner / "datei", Ordner / "zur-datei");
    fs::create_symlink(Ordner / "fifo", Ordner / "zur-fifo");
    // A dangling link counts as Fehlt, the same as a path with nothing behind it.
    fs::create_symlink(Ordner / "fehlt", Ordner / "ins-leere");
    const struct {
        const char* Name;
        EINSTELLUNGSDATEI Art;
        int Spezial;
    } Faelle[] = {
        {"datei", EINSTELLUNGSDATEI::Datei, 1},
        {"zur-datei", EINSTELLUNGSDATEI::Datei, 1},
        {"fehlt", EINSTELLUNGSDATEI::Fehlt, 0},
        {"ins-leere", EINSTELLUNGSDATEI::Fehlt, 0},
        {"fifo", EINSTELLUNGSDATEI::KeineDatei, 0},
        {"zur-fifo", EINSTELLUNGSDATEI::KeineDatei, 0},
        {"ordner", EINSTELLUNGSDATEI::KeineDatei, 0},
    };
    for (const auto& f : Faelle) {
        EXPECT_EQ(EinstellungsdateiPruefen(Ordner / f.Name), f.Art) << f.Name;
        EXPECT_EQ(SpezialLesen(Ordner / f.Name), f.Spezial) << f.Name;
    }
}

// pistrano-cli mit einer FIFO als Einstellungsdatei: es wandelt um, statt zu hängen.
TEST(Einstellungsdatei, CliMitFifoAlsEinstellungsdatei) {
    TEMPORDNER Ordner;
    std::filesystem::create_directories(Ordner / "KVEX-Software");
    ASSERT_EQ(::mkfifo((Ordner / "KVEX-Software/Pistrano.conf").c_str(), 0600), 0);
    std::filesystem::copy_file(PISTRANO_BEISPIELE "/zugspitze-reintal.gpx", Ordner / "t.gpx");
    // Hinge es doch, beendet es der Wächter nach 20 s, und der Test schlägt fehl.
    LAUF l = CliStarten(Ordner, {"--nach", "GPX", Ordner / "t.gpx"},
                        "(sleep 20; kill $$) >/dev/null 2>&1 & ");
    EXPECT_EQ(l.Status, 0) << l.Fehler;
    // t.gpx already exists, so the converted output gets the numbered name t_1.gpx.
    EXPECT_EQ(l.Aus, Ordner / "t_1.gpx" + "\n");
    // The FIFO must survive the run rather than being replaced by a regular settings file.
    EXPECT_TRUE(std::filesystem::is_fifo(Ordner / "KVEX-Software/Pistrano.conf"));
}

TEST(Einstellungsdatei, PfadFolgtXdg) {
    setenv("XDG_CONFIG_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(EinstellungsdateiPfad(), "/tmp/xdg/KVEX-Software/Pistrano.conf");
    // With XDG_CONFIG_HOME gone, the path falls back to HOME plus .config.
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/home/wanderer", 1);
    EXPECT_EQ(EinstellungsdateiPfad(), "/home/wanderer/.config/KVEX-Software/Pistrano.conf");
}

} // namespace
