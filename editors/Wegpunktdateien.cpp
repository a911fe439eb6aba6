#include "editors/Wegpunktdateien.h"

#include "ablauf/Ablauf.h"
#include "core/Dateien.h"
#include "core/Programm.h"
#include "editors/Editorumgebung.h"
#include "editors/Gridhilfen.h"
#include "editors/Wegpunkteditor.h"
#include "plattform/StringGrid.h"

namespace {
// Liest die Dateien nacheinander und hängt ihre Wegpunkte an die Tabelle an.
void DateienLesen(EDITORUMGEBUNG& F, WEGPUNKTEDITOR& Editor, const TRACKKONVERTIERUNG& K,
                  const std::vector<std::string>& Dateien, bool Erkennung, int Filterindex) {
    DIALOGE& D = F.Meldungsfenster();
    for (const std::string& Datei : Dateien) {
        // Der Leser des Filters (0 gilt als 1) oder mit Erkennung der Reihe
        // nach alle.
        const std::vector<WEGPUNKT_QUELLE> Tabelle = WegpunktquellenBauen();
        const std::size_t Zeile = std::size_t(std::max(Filterindex, 1) - 1);
        WEGPUNKTE_GELESEN g;
        try {
            if (Erkennung)
                g = WegpunktdateiErkennen(K, Tabelle, Datei);
            else if (Zeile < Tabelle.size())
                g = WegpunktdateiLesen(K, Tabelle[Zeile], Datei);
        } catch (const std::exception& e) {
            // Allgemeiner Fehlerbericht: dieses Hinzufügen endet hier.
            D.Zeigen(Programm::Titel, e.what(), Symbol::Fehler, Knoepfe::Ok);
            break;
        }
        if (g.Resultat == Ergebnis::Erfolg) {
            K.PunkteAusserhalbMelden(g.Entfernt, Datei);
            Editor.WegpunkteAnhaengen(g.Liste, g.Anzahl);
            F.WegpunktseiteZeigen();
        } else if (FehlerMelden(g.Resultat)) {
            D.Zeigen("Pistrano - Information",
                     "Die Wegpunktdatei \"" + DateinameOhneOrdner(Datei) +
                         "\" enthält keine gültigen Wegpunktdaten.",
                     Symbol::Warnung, Knoepfe::Ok);
        }
    }
}
} // namespace

void WegpunkteLaden(EDITORUMGEBUNG& F, WEGPUNKTEDITOR& Editor,
                    const std::vector<std::string>* Gefallen) {
    ABLAUF& A = F.Ablauf();
    DIALOGE& D = F.Meldungsfenster();
    // 1. Dialog vorbereiten.
    DATEIDIALOG Dialog;
    Dialog.Titel = "Wegpunktdatei laden";
    Dialog.Filter = WegpunktfilterOeffnen();
    DIALOGSTAND& Stand = F.WegpunktdialogLaden();
    Dialog.Ordner = Stand.Ordner;
    Dialog.Filterindex = Stand.Filterindex;
    Dialog.MehrereDateien = true;
    // 2. Gewählte oder fallen gelassene Dateien (dann mit Erkennung).
    std::vector<std::string> Dateien;
    const bool Erkennung = Gefallen != nullptr && !Gefallen->empty();
    if (Erkennung) {
        Dateien = *Gefallen;
        Dialog.Filterindex = 0;
    } else if (!D.DateiOeffnen(Dialog, Dateien) || Dateien.empty()) {
        A.KommandozeilenDatei.clear();
        return;
    }
    // 3. Ordner und Filter merken.
    Stand.Ordner = Ordner(Dateien.front());
    Stand.Filterindex = Dialog.Filterindex;
    // 4. Jede Datei mit dem Leser des Filters oder der Reihe nach mit allen;
    //    alle zusammen sind ein Schritt im Verlauf der Wegpunkttabelle.
    const TRACKKONVERTIERUNG& K = A.Konvertierung;
    Editor.Verlauf.Vergleichen(
        [&] { DateienLesen(F, Editor, K, Dateien, Erkennung, Dialog.Filterindex); });
    A.KommandozeilenDatei.clear();
}

void WegpunkteSpeichern(EDITORUMGEBUNG& F, WEGPUNKTEDITOR& Editor) {
    ABLAUF& A = F.Ablauf();
    DIALOGE& D = F.Meldungsfenster();
    StringGrid& G = Editor.Grid;
    const TRACKKONVERTIERUNG& K = A.Konvertierung;
    // 1. Markierte Zeilen.
    int Erste, Letzte;
    const int m = MarkierteZeilen(G, Erste, Letzte);
    if (m <= 0) return;
    auto Name = [&](int Zeile) {
        return WegpunktDateiname(K, G.ZelleUtf8(WP::Name, Zeile), Zeile);
    };
    // 2. und 3. Name vorschlagen, Dialog.
    DATEIDIALOG Dialog;
    Dialog.Titel = "Wegpunktdatei speichern";
    Dialog.Filter = WegpunktfilterSpeichern();
    DIALOGSTAND& Stand = F.WegpunktdialogSpeichern();
    Dialog.Ordner = Stand.Ordner;
    Dialog.Filterindex = Stand.Filterindex;
    Dialog.Dateiname = m == 1 ? Name(Erste) : std::to_string(m) + " Wegpunkte";
    std::string Ziel;
    if (!D.DateiSpeichern(Dialog, Ziel)) return;
    // 4. bis 6. Endung, eine Datei je Wegpunkt oder eine für alle.
    const std::vector<WEGPUNKT_ZIEL> Ziele = WegpunktzieleBauen();
    const std::size_t Zeile = std::size_t(std::max(Dialog.Filterindex, 1) - 1);
    const WEGPUNKT_ZIEL* Format = Zeile < Ziele.size() ? &Ziele[Zeile] : nullptr;
    std::string Endung, Beschreibung;
    if (Format != nullptr) FilterEndung(Format->Filter, 1, Endung, Beschreibung);
    const bool JeWegpunkt = Format != nullptr && Format->JeWegpunkt;
    Stand.Ordner = Ordner(Ziel);
    Stand.Filterindex = Dialog.Filterindex;
    F.SpeichernBeginnen(m);
    // 7. Zeilen übernehmen (und je Wegpunkt gleich schreiben).
    WEGPUNKTLISTE Liste(static_cast<std::size_t>(m));
    std::int32_t k = 0;
    bool LetzteGueltig = false;
    for (int r = Erste; r <= Letzte; ++r) {
        // Je Wegpunkt eine Datei mit seinem Namen, gekürzt auf das, was der
        // Ordner als Dateinamen erlaubt.
        if (JeWegpunkt && m >= 2) Ziel = WegpunktdateiBenennen(K, Stand.Ordner, Name(r), Endung);
        LetzteGueltig = WegpunktAusZeile(G, r, Liste[std::size_t(k)]);
        if (!LetzteGueltig) {
            D.Zeigen("Fehler",
                     "Ein zum Speichern markierter Wegpunkt enthält fehlerhafte Parameter.\nBitte "
                     "prüfen Sie nochmals alle Parameter des Wegpunktes.",
                     Symbol::Fehler, Knoepfe::Ok);
            continue;
        }
        if (Dateiendung(Ziel) != Endung) Ziel += Endung;
        if (JeWegpunkt) {
            WegpunktEinzelnSchreiben(K, *Format, Liste[0], Ziel);
        } else {
            ++k;
        }
    }
    // 8. Eine Datei für alle – nichts, wenn die letzte Zeile ungültig war.
    if (!JeWegpunkt && LetzteGueltig && Format != nullptr &&
        Format->Schreiben(K, Liste, k, Ziel) != Ergebnis::Erfolg)
        D.Zeigen("Pistrano - Fehler", SchreibfehlerText(Ziel, false), Symbol::Fehler, Knoepfe::Ok);
    F.SpeichernBeenden();
}
