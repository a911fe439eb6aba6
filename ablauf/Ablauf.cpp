/*
 * Runs the load and save steps of a track conversion. Ladeschritt picks a source row from the
 * filter index, or switches to detection for the all-files row or a command-line file.
 * FormatErkennen then tries rows, and LeserAufrufen clears the lists, runs one row's readers and
 * drops points outside the earth. Speicherschritt picks the target row, adds the extension and
 * hands over to ZieldateiErzeugen, which may refuse before calling the row's writer. The lists,
 * Quellformat, Quelldatei, Zieldatei and both result fields are shared member state, and
 * KommandozeileAuswerten must run before Ladeschritt so that KommandozeilenDatei and
 * AutomatikModus steer it.
 */
#include "ablauf/Ablauf.h"

#include "core/Dateien.h"
#include "core/Fehler.h"
#include "core/Programm.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

// Only the file name without its folder goes into the text, shown as an error with a single OK
// button.
void LesefehlerMelden(Meldungen& Senke, const std::string& Datei) {
    Senke.Zeigen("Pistrano - Fehler",
                 "Beim Lesen der Quelldatei \"" + DateinameOhneOrdner(Datei) +
                     "\" ist ein Fehler aufgetreten!\nOffensichtlich enthält die Datei keine "
                     "gültigen Track- oder Wegpunktdaten.",
                 Symbol::Fehler, Knoepfe::Ok);
}

// The checks run in a fixed order: existence, directory, any other non-regular type, then a real
// open. The first failing check decides the message, and an empty result means all of them passed.
std::string QuelldateiPruefen(const std::string& Quelle) {
    struct stat s;
    // An empty name is reported as missing without calling stat.
    if (Quelle.empty() || ::stat(Quelle.c_str(), &s) != 0)
        return "Die Quelldatei \"" + Quelle + "\" existiert nicht.";
    if (S_ISDIR(s.st_mode)) return "\"" + Quelle + "\" ist ein Ordner und keine Quelldatei.";
    if (!S_ISREG(s.st_mode))
        return "\"" + Quelle + "\" ist keine gewöhnliche Datei und keine Quelldatei.";
    // O_NONBLOCK: wurde die Datei nach stat durch eine Pipe ersetzt, hält
    // dieses Öffnen trotzdem nicht an.
    const int Datei = ::open(Quelle.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (Datei < 0) {
        // errno is read right after the failed open. EACCES or EPERM add the note about read
        // rights; any other error only says the file cannot be opened.
        const bool Rechte = errno == EACCES || errno == EPERM;
        return "Die Quelldatei \"" + Quelle + "\" lässt sich nicht öffnen" +
               (Rechte ? " (keine Leserechte)" : "") + ".";
    }
    ::close(Datei);
    // The descriptor was opened only to test readability and is already closed here.
    return {};
}

namespace {
// Der Grund, warum im Ordner keine Datei anzulegen war, soweit er sich
// nachträglich am Ordner zeigt.
std::string AnlegefehlerGrund(const std::string& Ort) {
    // A bare file name has an empty folder, which is examined as the current directory ".".
    const std::string Pfad = Ort.empty() ? "." : Ort;
    std::string Name = Ort;
    // The trailing slash is dropped for the message only, and a lone "/" is kept, so "daten/" is
    // shown as "daten".
    if (Name.size() > 1 && Name.back() == '/') Name.pop_back();
    struct stat s;
    // stat errors other than ENOENT, ENOTDIR and EACCES fall through to the general question at
    // the end.
    if (::stat(Pfad.c_str(), &s) != 0) {
        if (errno == ENOENT) return "Den Zielordner \"" + Name + "\" gibt es nicht (mehr).";
        if (errno == ENOTDIR) return "\"" + Name + "\" ist kein Ordner.";
        if (errno == EACCES) return "Der Zielordner \"" + Name + "\" ist nicht zugänglich.";
    } else if (!S_ISDIR(s.st_mode)) {
        return "\"" + Name + "\" ist kein Ordner.";
    } else {
        struct statvfs v;
        // A read-only mount is checked before access, so a write-protected volume gets its own
        // message.
        if (::statvfs(Pfad.c_str(), &v) == 0 && (v.f_flag & ST_RDONLY) != 0)
            return "Der Datenträger des Zielordners \"" + Name + "\" ist schreibgeschützt.";
        // Creating a file needs both write and search permission on the folder, hence W_OK
        // together with X_OK.
        if (::access(Pfad.c_str(), W_OK | X_OK) != 0)
            return "In den Zielordner \"" + Name + "\" darf nicht geschrieben werden.";
    }
    // Reached when the folder shows no specific reason, for example when it now exists and looks
    // writable.
    return "Gibt es den Zielordner, und darf in ihn geschrieben werden?";
}
} // namespace

// With RestGeloescht the file had been created, so the folder is not examined. Otherwise the
// reason is looked up on the folder part of the target path.
std::string SchreibfehlerText(const std::string& Zieldatei, bool RestGeloescht) {
    if (RestGeloescht)
        return "Die Zieldatei \"" + Zieldatei +
               "\" konnte nicht vollständig geschrieben werden (ist der Datenträger voll?); "
               "der unvollständige Rest wurde gelöscht.";
    return "Die Zieldatei \"" + Zieldatei + "\" konnte nicht angelegt werden. " +
           AnlegefehlerGrund(Ordner(Zieldatei));
}

// The format tables are built once here. SpezialFunktionen decides whether the overlay row also
// gets the binary reader.
ABLAUF::ABLAUF(Meldungen& Senke, OBERFLAECHE& Oberflaeche, int SpezialFunktionen)
    : Konvertierung(Senke), Quellformate(QuellformateBauen(SpezialFunktionen)),
      Zielformate(ZielformateBauen()), SpezialFunktionen(SpezialFunktionen), Senke(Senke),
      Oberflaeche(Oberflaeche) {}

// Readers fill the members through this bundle. WegpunktPlaetze is not part of it.
TRACKLISTEN ABLAUF::Listen() {
    return {Trackpunkte, AnzahlTracks, Wegpunkte, AnzahlWegpunkte, Vorhanden, TrackpunktPlaetze};
}

// Quelldatei and FugawiParameter are taken from the current state, so Quelldatei must be set
// before a reader runs.
Ergebnis ABLAUF::TrackdateiLesen(const QUELL_FORMAT_PARAMETER& Zeile) {
    TRACKLISTEN L = Listen();
    return Zeile.Lesen(Konvertierung, L, Quelldatei, FugawiParameter);
}

// Quellzeile throws std::out_of_range when no row has this identifier.
Ergebnis ABLAUF::TrackdateiLesen(std::string_view Kennung) {
    return TrackdateiLesen(Quellzeile(Kennung));
}

// The waypoint count comes from the caller, not from AnzahlWegpunkte. Kartenwahl is dereferenced,
// so it must point to a chooser.
Ergebnis ABLAUF::TrackdateiSchreiben(const ZIEL_FORMAT_PARAMETER& Zeile, std::int32_t AnzahlWP) {
    return Zeile.Schreiben(Konvertierung, {Trackpunkte, AnzahlTracks, Wegpunkte, AnzahlWP,
                                           Zieldatei, Vorhanden, *Kartenwahl, StillModus});
}

Ergebnis ABLAUF::TrackdateiSchreiben(std::string_view Schalter, std::int32_t AnzahlWP) {
    return TrackdateiSchreiben(Zielzeile(Schalter), AnzahlWP);
}

const QUELL_FORMAT_PARAMETER& ABLAUF::Quellzeile(std::string_view Kennung) const {
    // A linear search in which the first matching row wins.
    const QUELL_FORMAT_PARAMETER* z = QuellzeileSuchen(Quellformate, Kennung);
    if (z == nullptr) throw std::out_of_range("Kein Quellformat " + std::string(Kennung));
    return *z;
}

const ZIEL_FORMAT_PARAMETER& ABLAUF::Zielzeile(std::string_view Schalter) const {
    const ZIEL_FORMAT_PARAMETER* z = ZielzeileSuchen(Zielformate, Schalter);
    if (z == nullptr) throw std::out_of_range("Kein Zielformat " + std::string(Schalter));
    return *z;
}

// Resets TrackpunktPlaetze together with the lists but leaves WegpunktPlaetze as it is.
void ABLAUF::ListenLeeren() {
    Listen().Leeren();
}

// Jeder Leser beginnt mit leeren Listen, damit keine Reste eines
// abgelehnten Lesers (alte Tracktabelle, Namen) im Ergebnis stehen.
// Während der Erkennung gilt ein Umwandlungsfehler als Ablehnung.
// Nach dem Leser, der die Datei nimmt, fallen Punkte außerhalb der Erde weg
// (mit einem Hinweis); bleibt davon nichts, hat die Datei keine gültigen
// Daten, und die Erkennung versucht den nächsten Leser.
Ergebnis ABLAUF::LeserAufrufen(const QUELL_FORMAT_PARAMETER& Zeile, bool Erkennung) {
    ListenLeeren();
    Ergebnis Resultat;
    try {
        Resultat = TrackdateiLesen(Zeile);
    } catch (const EKonvertierungsfehler&) {
        // Outside detection the conversion error reaches Ladeschritt, which shows its text.
        if (!Erkennung) throw;
        return Ergebnis::KeineDaten;
    }
    // Results other than Erfolg are returned before the outside-the-earth filter runs.
    if (Resultat != Ergebnis::Erfolg) return Resultat;
    std::int64_t Entfernt = Konvertierung.PunkteAusserhalbEntfernen(Trackpunkte, AnzahlTracks,
                                                                    Wegpunkte, AnzahlWegpunkte);
    // The file counts as having no data only when the filter removed something and nothing is
    // left. A file that read as empty in the first place keeps Erfolg.
    if (Entfernt > 0 && PunkteGesamt() == 0 && AnzahlWegpunkte == 0) return Ergebnis::KeineDaten;
    Konvertierung.PunkteAusserhalbMelden(Entfernt, Quelldatei);
    return Resultat;
}

// Without detection, only the row whose Bezeichnung equals Quellformat is read, in one pass. With
// detection, pass 0 tries rows whose extensions contain the upper-case file extension. Once one
// row matches, Getroffen stays true, so every later row is tried too. If nothing succeeded, pass 1
// tries all rows not yet tried. Example "Tour.GPX": rows 0 to 2 are skipped, gpx and every row
// after it are tried, and if all fail, pass 1 tries rows 0 to 2.
Ergebnis ABLAUF::FormatErkennen(bool Erkennung, std::string Schluesselendung) {
    Ergebnis Resultat = Ergebnis::NichtLesbar;
    bool Getroffen = false;
    bool Wiederholen = true;
    // Ein Leser, der die Datei im ersten Durchgang abgelehnt hat, lehnt sie
    // im zweiten wieder ab: er läuft nicht noch einmal (und meldet nicht
    // zweimal, was er schon gesagt hat).
    std::vector<bool> Versucht(Quellformate.size(), false);
    // Durchgang advances only after a failed detection pass. Any other outcome ends the loop by
    // clearing Wiederholen, so at most two passes run.
    for (int Durchgang = 0; Wiederholen && Durchgang < 2;) {
        // Pass 0 clears Wiederholen, so only extension hits are read. In pass 1 it stays true,
        // which makes every row eligible.
        if (Durchgang == 0) Wiederholen = false;
        for (std::size_t z = 0; z < Quellformate.size(); ++z) {
            const QUELL_FORMAT_PARAMETER& Zeile = Quellformate[z];
            if (Erkennung) {
                // A name without an extension becomes ".", which matches none of the extensions
                // listed in the tables. Such a file therefore reads nothing in pass 0 and is tried
                // against all rows in pass 1.
                if (Schluesselendung.empty()) Schluesselendung.assign(1, '.');
                for (const std::string& e : Zeile.Endungen)
                    if (e == Schluesselendung) Getroffen = true;
            }
            if (Quellformat == Zeile.Bezeichnung || Wiederholen || Getroffen) {
                // Skipping applies only during detection, which is the only mode with a second
                // pass.
                if (Erkennung && Versucht[z]) continue;
                Versucht[z] = true;
                Resultat = LeserAufrufen(Zeile, Erkennung);
                if (Resultat == Ergebnis::Erfolg) {
                    // The successful row's Bezeichnung replaces the empty Quellformat that
                    // detection started with.
                    Quellformat = Zeile.Bezeichnung;
                    Wiederholen = false;
                    Schluesselendung.clear();
                    break;
                }
            }
        }
        if (Erkennung && Resultat != Ergebnis::Erfolg) {
            Wiederholen = true;
            ++Durchgang;
        } else {
            Wiederholen = false;
            Schluesselendung.clear();
        }
    }
    return Resultat;
}

Ergebnis ABLAUF::Ladeschritt(const std::string& Dateiname, int Filterindex) {
    // Cleared so that a write result from before does not outlive a new load.
    Schreibergebnis.reset();
    // Filter index 1 selects row 0. An index of 0, a negative index or one above the table size
    // also falls back to row 0, the detection row.
    std::size_t Zeile = Filterindex >= 1 && std::size_t(Filterindex) <= Quellformate.size()
                            ? std::size_t(Filterindex - 1)
                            : 0;
    std::string Datei = Dateiname;
    Quellformat = Quellformate[Zeile].Bezeichnung;
    bool Erkennung = false;
    std::string Schluessel;
    if (Quellformat == AlleDateien) {
        Erkennung = true;
        Quellformat.clear();
        Schluessel = Grossbuchstaben(Dateiendung(Datei));
    }
    // A pending command-line file overrides the chosen name and always uses detection.
    if (!KommandozeilenDatei.empty()) {
        Erkennung = true;
        Quellformat.clear();
        Datei = KommandozeilenDatei;
        Schluessel = Grossbuchstaben(Dateiendung(Datei));
    }
    Quelldatei = Datei;
    ListenLeeren();

    Ergebnis Resultat;
    bool Berichtet = false;
    try {
        Resultat = FormatErkennen(Erkennung, Schluessel);
    } catch (const EKonvertierungsfehler& e) {
        // Allgemeiner Fehlerbericht statt der Meldung über ungültige Daten.
        Senke.Zeigen(Programm::Titel, e.what(), Symbol::Fehler, Knoepfe::Ok);
        Resultat = Ergebnis::KeineDaten;
        Berichtet = true;
    } catch (const std::bad_alloc&) {
        // The partly filled lists are emptied before the message.
        ListenLeeren();
        Senke.Zeigen(Programm::Titel, "Zu wenig Arbeitsspeicher", Symbol::Fehler, Knoepfe::Ok);
        Resultat = Ergebnis::KeineDaten;
        Berichtet = true;
    }
    Leseergebnis = Resultat;

    if (FehlerMelden(Resultat)) {
        if (!Berichtet) LesefehlerMelden(Senke, Datei);
        Oberflaeche.AnzeigenZuruecksetzen();
        // In automatic mode a failed load ends the program without saving.
        if (AutomatikModus == 1) Oberflaeche.ProgrammBeendenVeranlassen();
    } else if (Resultat == Ergebnis::Erfolg) {
        Oberflaeche.AnzeigenAktualisieren();
        if (AutomatikModus == 1) {
            // Saving happens only when there is at least one track point or waypoint; otherwise
            // automatic mode just ends.
            if (PunkteGesamt() > 0 || AnzahlWegpunkte > 0) {
                if (!KommandozeilenDatei.empty()) Quelldatei = KommandozeilenDatei;
                Speicherschritt();
            } else {
                Oberflaeche.ProgrammBeendenVeranlassen();
            }
        }
    }
    // Clearing the name makes the command-line file apply to the first load only.
    KommandozeilenDatei.clear();
    return Resultat;
}

bool ABLAUF::Speicherschritt() {
    // Zielvorgabe replaces the proposal, which is the source path without its extension.
    std::string Name = Zielvorgabe ? *Zielvorgabe : OhneEndung(Quelldatei);
    int Index = SpeichernFilterindex;
    // Only mode 0 shows the dialog. A cancel returns false before anything is written.
    if (AutomatikModus == 0) {
        if (!Oberflaeche.ZielWaehlen(Name, Index)) return false;
        SpeichernFilterindex = Index;
    }
    // Uses the same fallback as loading: an out-of-range index selects row 0.
    std::size_t Zeile =
        Index >= 1 && std::size_t(Index) <= Zielformate.size() ? std::size_t(Index - 1) : 0;
    Zielformat = Zielformate[Zeile].Bezeichnung;
    // Genauer Vergleich: "Tour.GPX" wird zu "Tour.GPX.gpx".
    std::string Endung = ZielEndung(Zielformat);
    if (Dateiendung(Name) != Endung) Name += Endung;
    Zieldatei = Name;
    Oberflaeche.SchreibenBeginnt();
    ZieldateiErzeugen();
    Oberflaeche.SchreibenBeendet();
    // Nur was wirklich geschrieben ist, gilt als gespeichert.
    const bool Geschrieben = Schreibergebnis == Ergebnis::Erfolg;
    if (Geschrieben) {
        Oberflaeche.AenderungenGespeichert();
    } else {
        Oberflaeche.SchreibenGescheitert();
    }
    // In automatic mode the window closes whether or not the write succeeded.
    if (AutomatikModus == 1) Oberflaeche.HauptfensterSchliessen();
    return Geschrieben;
}

void ABLAUF::ZieldateiErzeugen() {
    // If the row lookup fails, the result stays empty, which Speicherschritt counts as not
    // written.
    Schreibergebnis.reset();
    const ZIEL_FORMAT_PARAMETER* Ziel = nullptr;
    // Zielformat is matched against Bezeichnung, not against the switch.
    for (const auto& z : Zielformate)
        if (z.Bezeichnung == Zielformat) Ziel = &z;
    if (Ziel == nullptr) return;
    // Ohne Fenster fragt niemand: eine Flut von Dateien (ein Track je Datei)
    // wird nicht ungefragt angelegt.
    if (AutomatikModus == 1 && DateienHoechstens > 0 && Ziel->MehrereTracks == 0 &&
        AnzahlTracks > DateienHoechstens) {
        // Example: with a limit of 50 and 120 tracks in a single-track format, nothing is written
        // and the result is Abgelehnt.
        const std::string n = std::to_string(AnzahlTracks);
        Senke.Zeigen("Pistrano - ACHTUNG",
                     "In der Quelldatei \"" + DateinameOhneOrdner(Quelldatei) +
                         "\" befinden sich \"" + n +
                         "\" einzelne Tracks.\nDas gewählte Zieldateiformat unterstützt nur "
                         "einen Track pro Datei; es würden \"" +
                         n + "\" Dateien angelegt.\nOhne Programmfenster werden höchstens \"" +
                         std::to_string(DateienHoechstens) +
                         "\" Dateien auf einmal angelegt: es wurde nichts geschrieben.\n"
                         "Öffnen Sie die Datei im Programmfenster, um sie trotzdem zu "
                         "konvertieren.",
                     Symbol::Warnung, Knoepfe::Ok);
        Schreibergebnis = Ergebnis::Abgelehnt;
        return;
    }
    // In interactive mode there is no limit; the user only gets a note before writing continues.
    if (AnzahlTracks > 1 && Ziel->MehrereTracks == 0 && AutomatikModus == 0) {
        std::string Name = DateinameOhneOrdner(Quelldatei);
        std::string n = std::to_string(AnzahlTracks);
        Senke.Zeigen("Pistrano - HINWEIS",
                     "In der Quelldatei \"" + Name + "\" befinden sich \"" + n +
                         "\" einzelne Tracks.\nDas von Ihnen gewählte Zieldateiformat unterstützt "
                         "nur einen Track pro Datei.\nAus diesem Grund wird jeder der \"" +
                         n +
                         "\" Tracks in einer neuen Datei gespeichert.\nDie Dateinamen werden "
                         "dann mit einer fortlaufenden Nummer versehen.",
                     Symbol::Information, Knoepfe::Ok);
    }
    // The full waypoint count of the loaded data is written.
    Schreibergebnis = TrackdateiSchreiben(*Ziel, AnzahlWegpunkte);
}

// Parameter[1] is compared in upper case with the target switches.
START ABLAUF::KommandozeileAuswerten(const std::vector<std::string>& Parameter) {
    KommandozeilenDatei.clear();
    // Parameter[0] becomes the file only if it exists; otherwise it is ignored.
    if (!Parameter.empty() && DateiExistiert(Parameter[0])) KommandozeilenDatei = Parameter[0];
    if (Parameter.size() >= 2 && !Parameter[1].empty()) {
        std::string Schalter = Grossbuchstaben(Parameter[1]);
        for (const auto& z : Zielformate) {
            if (z.Schalter != Schalter) continue;
            // The filter index is the row + 1; for example "/GPX" in row 2 gives 3.
            SpeichernFilterindex = z.Index + 1;
            // "/SILENT" as the third parameter counts only together with "/OVL".
            if (z.Schalter == "/OVL" && Parameter.size() >= 3 &&
                Grossbuchstaben(Parameter[2]) == "/SILENT")
                StillModus = 1;
            // Only a switch found in the target table turns on automatic mode; an unknown switch
            // leaves the program interactive.
            AutomatikModus = 1;
            break;
        }
    }
    // An existing file means loading. A valid switch without a file ends the program. Anything
    // else opens an empty window.
    if (!KommandozeilenDatei.empty()) return START::Laden;
    if (AutomatikModus == 1) return START::Beenden;
    return START::FensterLeer;
}

// The sum runs in 64 bits over tracks 0 to AnzahlTracks - 1. A count of zero or below gives 0.
std::int64_t ABLAUF::PunkteGesamt() const {
    std::int64_t Summe = 0;
    for (std::int32_t k = 0; k < AnzahlTracks; ++k)
        Summe += Trackpunkte.AnzahlTrackpunkte(std::size_t(k));
    return Summe;
}
