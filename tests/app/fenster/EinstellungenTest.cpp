// Die Einstellungsdatei des Fensterprogramms: ein Lauf ohne Änderung lässt
// sie unberührt, geschrieben wird über eine Nachbardatei (bei einer
// Verknüpfung neben ihrem Ziel), und ein Pfad, der keine gewöhnliche Datei
// ist (FIFO, Ordner, Verknüpfung darauf), wird weder gelesen noch ersetzt.
#include "app/Einstellungen.h"
#include "Hilfen.h"
#include "app/Einstellungsdatei.h"
#include "shell/Kontextmenue.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Snapshot of a file's inode number and modification time. Comparing two snapshots with the
// defaulted == shows whether the file was left alone, rewritten in place (same inode, new time) or
// replaced by a new file (new inode).
struct STAND {
    ino_t Inode = 0;
    std::int64_t Zeit = 0; // mtime in ns
    bool operator==(const STAND&) const = default;
};

// Uses stat, which follows symlinks, so for a link the snapshot describes the link's target. A
// failed stat counts as a test failure, and the zeroed struct is returned.
STAND StandLesen(const std::string& Datei) {
    struct stat s {};
    EXPECT_EQ(::stat(Datei.c_str(), &s), 0) << Datei;
    // Seconds and nanoseconds become one count. For example, 5 s and 250 ns give 5000000250, so
    // two writes within the same second still compare unequal.
    return {s.st_ino, std::int64_t(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec};
}

// Fixed sample settings. One save directory contains spaces, so the round trip through the file
// must keep such values intact.
KONFIGURATIONSDATEN Beispiel() {
    KONFIGURATIONSDATEN k;
    k.InitialDirOpenTrack = "/home/a/Touren/";
    k.InitialDirSaveTrack = "/home/a/Ziel mit Leerzeichen/";
    k.InitialDefaultExtDirOpenTrack = 3;
    k.InitialDefaultExtDirSaveWaypoint = 2;
    return k;
}

// Fixture that clears the settings folder before and after every test, so each case starts with no
// settings file at the settings path.
class Einstellungen : public ::testing::Test {
protected:
    void SetUp() override {
        // Removing and recreating the whole folder also clears leftovers that a failed case may
        // leave at the settings path, such as a FIFO, a folder or a symlink.
        fs::remove_all(Ordner());
        fs::create_directories(Ordner());
    }
    void TearDown() override {
        fs::remove_all(Ordner());
        EinstellungsortPruefen(); // die übrigen Tests sehen wieder den üblichen Ort
    }
    // The folder is the parent of the settings file path. Clearing it also removes any neighbour
    // file left over from writing.
    static std::string Ordner() { return fs::path(EinstellungsdateiPfad()).parent_path(); }
    // Ein ganzer Lauf: lesen beim Start, schreiben beim Schließen.
    static void Lauf(const KONFIGURATIONSDATEN& Beim_Schliessen) {
        // The read result is not used. The call keeps the order of a real start: read first, then
        // write on closing.
        KONFIGURATIONSDATEN Gelesen;
        EinstellungenLesen(Gelesen);
        ErstenStartVermerken("Pistrano Test");
        EinstellungenSchreiben(Beim_Schliessen);
        // The window position is written after the settings, as a second write into the same file
        // during one run.
        FensterlageSchreiben({QByteArray("\x01\x02lage", 6), false});
    }
};

TEST_F(Einstellungen, EinLaufOhneAenderungSchreibtNichts) {
    Lauf(Beispiel());
    const std::string Datei = EinstellungsdateiPfad();
    const STAND Vorher = StandLesen(Datei);
    const std::string Inhalt = DateiInhalt(Datei);
    // The pause means that a rewrite by the second run would carry a later mtime than Vorher, so
    // an unchanged snapshot really means the file was not touched.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Lauf(Beispiel());
    KONFIGURATIONSDATEN Gelesen;
    ASSERT_TRUE(EinstellungenLesen(Gelesen));
    EXPECT_EQ(Gelesen.InitialDirSaveTrack, "/home/a/Ziel mit Leerzeichen/");
    EXPECT_EQ(FensterlageLesen().Geometrie, QByteArray("\x01\x02lage", 6));
    // Same inode and same mtime after a second identical run: the file was neither replaced nor
    // rewritten.
    EXPECT_EQ(StandLesen(Datei), Vorher);
    EXPECT_EQ(DateiInhalt(Datei), Inhalt);

    // Eine Änderung ersetzt die Datei als Ganzes (neue Inode), ohne Reste.
    KONFIGURATIONSDATEN Neu = Beispiel();
    // Changing one value forces the next run to write.
    Neu.InitialDefaultExtDirSaveTrack = 7;
    Lauf(Neu);
    // A new inode shows that the file was replaced by a freshly created file rather than
    // overwritten in place.
    EXPECT_NE(StandLesen(Datei).Inode, Vorher.Inode);
    EXPECT_EQ(EinstellungLesen(Datei, "InitialDefaultExtDirSaveTrack"), "7");
    std::vector<std::string> Namen;
    for (const auto& e : fs::directory_iterator(Ordner()))
        Namen.push_back(e.path().filename());
    // Only the settings file remains in the folder. The neighbour file used for writing was
    // renamed over it and left nothing behind.
    EXPECT_EQ(Namen, std::vector<std::string>{"Pistrano.conf"});
}

TEST_F(Einstellungen, VerknuepfungAufDateiBleibtVerknuepfung) {
    TEMPORDNER Sammlung;
    const std::string Ziel = Sammlung / "Pistrano.conf";
    DateiAnlegen(Ziel, "[General]\nSpecial=kwo\n");
    // The settings path becomes a symlink to a regular file in another folder.
    fs::create_symlink(Ziel, EinstellungsdateiPfad());
    EXPECT_EQ(SpezialLesen(), 1);
    Lauf(Beispiel());
    // After writing, the path is still a link. The new content went to the target, not over the
    // link.
    EXPECT_TRUE(fs::is_symlink(EinstellungsdateiPfad()));
    EXPECT_EQ(EinstellungLesen(Ziel, "InitialDirOpenTrack"), "/home/a/Touren/");
    // A key that the program did not set survives the rewrite.
    EXPECT_EQ(EinstellungLesen(Ziel, "Special"), "kwo");
    // The target's folder holds only the target. The neighbour file was created beside the target
    // and did not remain.
    EXPECT_EQ(Sammlung.Inhalt(), std::vector<std::string>{"Pistrano.conf"});
    // A link to a regular file is ordinary use, so no notice is produced.
    EXPECT_FALSE(EinstellungsHinweis().has_value());
}

// FIFO, Ordner und Verknüpfungen darauf: Vorgaben, nichts gelesen (eine FIFO
// ohne Schreiber hielte sonst an), nichts ersetzt, ein Hinweis.
TEST_F(Einstellungen, KeineGewoehnlicheDateiWirdUebergangen) {
    // A FIFO and an empty folder outside the settings folder serve as targets for the two link
    // cases.
    TEMPORDNER Anderswo;
    ASSERT_EQ(::mkfifo((Anderswo / "fifo").c_str(), 0600), 0);
    fs::create_directories(Anderswo / "ordner");
    // Each case names one way to put a non-regular entry at the settings path.
    struct FALL {
        const char* Name;
        std::function<void(const std::string&)> Anlegen;
    } Faelle[] = {
        {"FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"Ordner", [](const std::string& p) { fs::create_directories(p); }},
        {"Verknüpfung auf FIFO",
         [&](const std::string& p) { fs::create_symlink(Anderswo / "fifo", p); }},
        {"Verknüpfung auf Ordner",
         [&](const std::string& p) { fs::create_symlink(Anderswo / "ordner", p); }},
    };
    for (const FALL& f : Faelle) {
        SCOPED_TRACE(f.Name);
        const std::string Datei = EinstellungsdateiPfad();
        // remove_all removes the previous case's entry. For a symlink it removes only the link, so
        // the targets in Anderswo survive for the later cases.
        fs::remove_all(Datei);
        f.Anlegen(Datei);
        // symlink_status does not follow links, so the type recorded here is that of the entry
        // itself. It is compared again after all the write attempts.
        const auto Art = fs::symlink_status(Datei).type();
        EXPECT_EQ(EinstellungsdateiPruefen(Datei), EINSTELLUNGSDATEI::KeineDatei);
        // Both overloads report 0, so nothing was read. Opening a FIFO with no writer would
        // otherwise block the test.
        EXPECT_EQ(SpezialLesen(), 0);
        EXPECT_EQ(SpezialLesen(Datei), 0); // der Weg von pistrano-cli, ohne Qt
        KONFIGURATIONSDATEN Gelesen = Beispiel();
        EXPECT_FALSE(EinstellungenLesen(Gelesen));
        EXPECT_FALSE(EinstellungenSchreiben(Beispiel()));
        EXPECT_FALSE(FensterlageSchreiben({QByteArray("x"), true}));
        // This call's result is not checked. That it replaced nothing is shown by the unchanged
        // entry type below.
        ErstenStartVermerken("Pistrano Test");
        EXPECT_EQ(fs::symlink_status(Datei).type(), Art);
        // The link targets are still a FIFO and an empty folder, so nothing was written through
        // the links either.
        EXPECT_EQ(fs::status(Anderswo / "fifo").type(), fs::file_type::fifo);
        EXPECT_TRUE(fs::is_empty(Anderswo / "ordner"));
        auto Hinweis = EinstellungsHinweis();
        ASSERT_TRUE(Hinweis.has_value());
        // The notice must name the offending path.
        EXPECT_NE(Hinweis->find(Datei), std::string::npos);
    }
    // Der Hinweis kommt einmal je Lauf.
    AUFZEICHNUNG Senke;
    // The notice has already been produced by several failing cases, yet the second call shows
    // nothing, so it appears once per run.
    EinstellungsHinweisZeigen(Senke);
    EinstellungsHinweisZeigen(Senke);
    ASSERT_EQ(Senke.Gezeigt.size(), 1u);
    EXPECT_EQ(Senke.Gezeigt[0].Titel, "Pistrano - HINWEIS");
    EXPECT_EQ(Senke.Gezeigt[0].Art, Symbol::Information);

    // Wieder eine gewöhnliche Datei: gelesen und geschrieben wie immer.
    fs::remove_all(EinstellungsdateiPfad());
    // A regular file at the settings path again. It is read, it produces no notice, and writing
    // succeeds.
    DateiAnlegen(EinstellungsdateiPfad(), "[General]\nSpecial=KWO\n");
    EXPECT_EQ(SpezialLesen(), 1);
    EXPECT_FALSE(EinstellungsHinweis().has_value());
    EXPECT_TRUE(EinstellungenSchreiben(Beispiel()));
    EXPECT_EQ(EinstellungLesen(EinstellungsdateiPfad(), "InitialDirOpenTrack"), "/home/a/Touren/");
}

} // namespace
