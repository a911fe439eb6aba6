/*
 * Stores the program settings (start folders, file filter indices, program path and window
 * position) through QSettings under a fixed organisation and application name. Every access goes
 * through Schluessel, which first runs EinstellungsortPruefen. When the settings file check
 * reports KeineDatei, the user-scope paths of both formats point at a place where nothing can
 * exist, so reads find nothing and writes fail. Once the file is usable again, the paths point
 * back. Umgeleitet holds the current redirection, and HinweisGezeigt limits the notice to one
 * display per run.
 */
#include "app/Einstellungen.h"

#include "app/Einstellungsdatei.h"

#include <QCoreApplication>
#include <QSettings>

namespace {
// Ein Ort, an dem nie eine Datei entsteht (/dev/null ist kein Ordner):
// QSettings findet dort nichts und kann dort nichts schreiben.
const char* const Nirgends = "/dev/null/pistrano";
// True while both user-scope paths point at Nirgends. It starts false, which is Qt's default
// location.
bool Umgeleitet = false;
bool HinweisGezeigt = false;

// Both formats are set so that neither native nor INI settings can get past the redirection.
void QSettingsPfadSetzen(const QString& Ort) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Ort);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Ort);
}

// The location is checked on every access, so a settings file that becomes invalid, or valid
// again, during the run takes effect at the next read or write.
QSettings Schluessel() {
    EinstellungsortPruefen();
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "KVEX-Software", "Pistrano");
}

// Setzt einen Wert nur, wenn er anders ist: schon ein gleicher Wert ließe
// QSettings die ganze Datei neu schreiben.
void Setzen(QSettings& s, const QString& Name, const QVariant& Wert) {
    if (!s.contains(Name) || s.value(Name) != Wert) s.setValue(Name, Wert);
}

// A redirected location is not writable, so the read and write functions return false and the
// caller keeps its defaults.
bool Offen(const QSettings& s) {
    return s.status() == QSettings::NoError && s.isWritable();
}

std::string TextLesen(const QSettings& s, const char* Name) {
    return s.contains(Name) ? s.value(Name).toString().toStdString() : std::string();
}

// Nur das Programm selbst schreibt die Filterindizes; was keine Zahl ist, gilt als 0.
std::int32_t IndexLesen(const QSettings& s, const char* Name) {
    // Example: " 3 " is trimmed and gives 3; "abc" fails toInt and gives 0; a missing key also
    // gives 0.
    if (!s.contains(Name)) return 0;
    bool Ok = false;
    int i = s.value(Name).toString().trimmed().toInt(&Ok);
    return Ok ? i : 0;
}

void ProgrammpfadSchreiben(QSettings& s) {
    Setzen(s, "ExePathName", QCoreApplication::applicationFilePath());
}
} // namespace

void EinstellungsortPruefen() {
    const bool Ungueltig =
        EinstellungsdateiPruefen(EinstellungsdateiPfad()) == EINSTELLUNGSDATEI::KeineDatei;
    // Only a change of state touches the paths. If the file is valid from the start, nothing is
    // set and Qt keeps its default location.
    if (Ungueltig == Umgeleitet) return;
    Umgeleitet = Ungueltig;
    if (Ungueltig) {
        QSettingsPfadSetzen(QString::fromLatin1(Nirgends));
    } else {
        // Zurück an den üblichen Ort: der Ordner über "KVEX-Software/".
        std::string Ort = EinstellungsordnerPfad();
        // Requires the folder path to end in "KVEX-Software/": "/x/.config/KVEX-Software/" becomes
        // "/x/.config/".
        Ort.resize(Ort.size() - std::string_view("KVEX-Software/").size());
        QSettingsPfadSetzen(QString::fromStdString(Ort));
    }
}

std::optional<std::string> EinstellungsHinweis() {
    EinstellungsortPruefen();
    if (!Umgeleitet) return std::nullopt;
    return "Die Einstellungsdatei \"" + EinstellungsdateiPfad() +
           "\" ist keine gewöhnliche Datei. Pistrano liest sie nicht, verwendet die "
           "Voreinstellungen und speichert in diesem Lauf keine Einstellungen.";
}

void EinstellungsHinweisZeigen(Meldungen& Senke) {
    // The flag is set only once a notice was actually shown, so a redirection that first appears
    // later in the run still gets its one display.
    if (HinweisGezeigt) return;
    if (auto Text = EinstellungsHinweis()) {
        HinweisGezeigt = true;
        Senke.Zeigen(EinstellungsHinweisTitel, *Text, Symbol::Information, Knoepfe::Ok);
    }
}

int SpezialLesen() {
    QSettings s = Schluessel();
    if (s.status() != QSettings::NoError || !s.contains("Special")) return 0;
    // The stored value is compared after upper-casing, so its case does not matter. Any other
    // value, a missing key or a read error gives 0.
    return s.value("Special").toString().toUpper() == u"KWO" ? 1 : 0;
}

bool EinstellungenLesen(KONFIGURATIONSDATEN& Daten) {
    QSettings s = Schluessel();
    if (!Offen(s)) return false;
    Daten.InitialDirOpenTrack = TextLesen(s, "InitialDirOpenTrack");
    Daten.InitialDirSaveTrack = TextLesen(s, "InitialDirSaveTrack");
    Daten.InitialDirOpenWaypoint = TextLesen(s, "InitialDirOpenWaypoint");
    Daten.InitialDirSaveWaypoint = TextLesen(s, "InitialDirSaveWaypoint");
    // Even reading records the program path, so a successful read can also change the file.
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
    Setzen(s, "InitialDirOpenTrack", QString::fromStdString(Daten.InitialDirOpenTrack));
    Setzen(s, "InitialDirSaveTrack", QString::fromStdString(Daten.InitialDirSaveTrack));
    Setzen(s, "InitialDirOpenWaypoint", QString::fromStdString(Daten.InitialDirOpenWaypoint));
    Setzen(s, "InitialDirSaveWaypoint", QString::fromStdString(Daten.InitialDirSaveWaypoint));
    ProgrammpfadSchreiben(s);
    Setzen(s, "InitialDefaultExtDirOpenTrack",
           QString::number(Daten.InitialDefaultExtDirOpenTrack));
    Setzen(s, "InitialDefaultExtDirSaveTrack",
           QString::number(Daten.InitialDefaultExtDirSaveTrack));
    Setzen(s, "InitialDefaultExtDirOpenWaypoint",
           QString::number(Daten.InitialDefaultExtDirOpenWaypoint));
    Setzen(s, "InitialDefaultExtDirSaveWaypoint",
           QString::number(Daten.InitialDefaultExtDirSaveWaypoint));
    s.sync();
    // The status is taken after sync, so a failure to write the file is reported too.
    return s.status() == QSettings::NoError;
}

FENSTERLAGE FensterlageLesen() {
    QSettings s = Schluessel();
    FENSTERLAGE Lage;
    // Keys are read as "Fenster/Geometrie" and "Fenster/Maximiert". There is no Offen check here:
    // missing keys give an empty geometry and Maximiert false.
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
    Setzen(s, "Geometrie", Lage.Geometrie);
    // Stored as the text "1" or "0", which FensterlageLesen compares with "1".
    Setzen(s, "Maximiert", QString::number(Lage.Maximiert ? 1 : 0));
    s.endGroup();
    s.sync();
    return s.status() == QSettings::NoError;
}
