#include "app/Einstellungsdatei.h"
#include "Hilfen.h"

#include <gtest/gtest.h>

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
        DateiAnlegen(Ordner / "Pistrano.conf", f.Inhalt);
        EXPECT_EQ(SpezialLesen(Ordner / "Pistrano.conf"), f.Spezial) << f.Inhalt;
    }
    EXPECT_EQ(SpezialLesen(Ordner / "fehlt.conf"), 0);
    EXPECT_EQ(EinstellungLesen(Ordner / "Pistrano.conf", "ExePathName"), "/usr/bin/pistrano");
}

TEST(Einstellungsdatei, PfadFolgtXdg) {
    setenv("XDG_CONFIG_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(EinstellungsdateiPfad(), "/tmp/xdg/KVEX-Software/Pistrano.conf");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/home/wanderer", 1);
    EXPECT_EQ(EinstellungsdateiPfad(), "/home/wanderer/.config/KVEX-Software/Pistrano.conf");
}

} // namespace
