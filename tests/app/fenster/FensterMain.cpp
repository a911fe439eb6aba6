// Startet die Fenstertests ohne Bildschirm (offscreen) und mit einem eigenen
// Konfigurationsordner je Prozess, damit kein Test die Einstellungen eines
// anderen oder des Benutzers sieht.
#include "app/Uebersetzung.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
// Die offscreen-Plattform meldet jedes raise(); das ist hier kein Befund.
QtMessageHandler Vorher = nullptr;
void Meldungsfilter(QtMsgType Art, const QMessageLogContext& Kontext, const QString& Text) {
    if (Text.contains(QStringLiteral("does not support raise()"))) return;
    if (Vorher != nullptr) Vorher(Art, Kontext, Text);
}
} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::string Muster =
        (std::filesystem::temp_directory_path() / "pistrano-konfig-XXXXXX").string();
    std::string Ordner = mkdtemp(Muster.data());
    setenv("XDG_CONFIG_HOME", Ordner.c_str(), 1);
    // Auch die Kontextmenü-Einträge der Dateimanager landen hier.
    setenv("XDG_DATA_HOME", (Ordner + "/daten").c_str(), 1);
    Vorher = qInstallMessageHandler(Meldungsfilter);
    int Ergebnis;
    {
        QApplication App(argc, argv);
        // Wie das Programm: Qts eigene Texte deutsch, wenn die Übersetzung da ist.
        QtTexteDeutschLaden(App);
        ::testing::InitGoogleTest(&argc, argv);
        Ergebnis = RUN_ALL_TESTS();
    }
    std::error_code f;
    std::filesystem::remove_all(Ordner, f);
    return Ergebnis;
}
