#include "app/Einstellungen.h"

#include <QCoreApplication>
#include <QSettings>

namespace {
QSettings Schluessel() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "KVEX-Software", "Pistrano");
}

bool Offen(const QSettings& s) {
    return s.status() == QSettings::NoError && s.isWritable();
}

std::string TextLesen(const QSettings& s, const char* Name) {
    return s.contains(Name) ? s.value(Name).toString().toStdString() : std::string();
}

// Nur das Programm selbst schreibt die Filterindizes; was keine Zahl ist, gilt als 0.
std::int32_t IndexLesen(const QSettings& s, const char* Name) {
    if (!s.contains(Name)) return 0;
    bool Ok = false;
    int i = s.value(Name).toString().trimmed().toInt(&Ok);
    return Ok ? i : 0;
}

void ProgrammpfadSchreiben(QSettings& s) {
    s.setValue("ExePathName", QCoreApplication::applicationFilePath());
}
} // namespace

int SpezialLesen() {
    QSettings s = Schluessel();
    if (s.status() != QSettings::NoError || !s.contains("Special")) return 0;
    return s.value("Special").toString().toUpper() == u"KWO" ? 1 : 0;
}

bool EinstellungenLesen(KONFIGURATIONSDATEN& Daten) {
    QSettings s = Schluessel();
    if (!Offen(s)) return false;
    Daten.InitialDirOpenTrack = TextLesen(s, "InitialDirOpenTrack");
    Daten.InitialDirSaveTrack = TextLesen(s, "InitialDirSaveTrack");
    Daten.InitialDirOpenWaypoint = TextLesen(s, "InitialDirOpenWaypoint");
    Daten.InitialDirSaveWaypoint = TextLesen(s, "InitialDirSaveWaypoint");
    ProgrammpfadSchreiben(s);
    Daten.InitialDefaultExtDirOpenTrack = IndexLesen(s, "InitialDefaultExtDirOpenTrack");
    Daten.InitialDefaultExtDirSaveTrack = IndexLesen(s, "InitialDefaultExtDirSaveTrack");
    Daten.InitialDefaultExtDirOpenWaypoint = IndexLesen(s, "InitialDefaultExtDirOpenWaypoint");
    Daten.InitialDefaultExtDirSaveWaypoint = IndexLesen(s, "InitialDefaultExtDirSaveWaypoint");
    s.sync();
    return true;
}

bool EinstellungenSchreiben(const KONFIGURATIONSDATEN& Daten) {
    QSettings s = Schluessel();
    if (!Offen(s)) return false;
    s.setValue("InitialDirOpenTrack", QString::fromStdString(Daten.InitialDirOpenTrack));
    s.setValue("InitialDirSaveTrack", QString::fromStdString(Daten.InitialDirSaveTrack));
    s.setValue("InitialDirOpenWaypoint", QString::fromStdString(Daten.InitialDirOpenWaypoint));
    s.setValue("InitialDirSaveWaypoint", QString::fromStdString(Daten.InitialDirSaveWaypoint));
    ProgrammpfadSchreiben(s);
    s.setValue("InitialDefaultExtDirOpenTrack",
               QString::number(Daten.InitialDefaultExtDirOpenTrack));
    s.setValue("InitialDefaultExtDirSaveTrack",
               QString::number(Daten.InitialDefaultExtDirSaveTrack));
    s.setValue("InitialDefaultExtDirOpenWaypoint",
               QString::number(Daten.InitialDefaultExtDirOpenWaypoint));
    s.setValue("InitialDefaultExtDirSaveWaypoint",
               QString::number(Daten.InitialDefaultExtDirSaveWaypoint));
    s.sync();
    return s.status() == QSettings::NoError;
}

FENSTERLAGE FensterlageLesen() {
    QSettings s = Schluessel();
    FENSTERLAGE Lage;
    s.beginGroup("Fenster");
    Lage.Geometrie = s.value("Geometrie").toByteArray();
    Lage.Maximiert = s.value("Maximiert").toString() == u"1";
    s.endGroup();
    return Lage;
}

bool FensterlageSchreiben(const FENSTERLAGE& Lage) {
    QSettings s = Schluessel();
    if (!Offen(s)) return false;
    s.beginGroup("Fenster");
    s.setValue("Geometrie", Lage.Geometrie);
    s.setValue("Maximiert", QString::number(Lage.Maximiert ? 1 : 0));
    s.endGroup();
    s.sync();
    return s.status() == QSettings::NoError;
}
