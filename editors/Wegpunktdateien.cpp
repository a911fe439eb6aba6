#include "editors/Wegpunktdateien.h"

#include "app/Pistrano_.h"
#include "core/Dateien.h"
#include "core/Programm.h"
#include "editors/Gridhilfen.h"
#include "editors/Wegpunkteditor.h"
#include "plattform/StringGrid.h"

#include <QTabWidget>

namespace {
// Liest die Dateien nacheinander und hängt ihre Wegpunkte an die Tabelle an.
void DateienLesen(TfrmMain& F, const TRACKKONVERTIERUNG& K, const std::vector<std::string>& Dateien,
                  bool Erkennung, int Filterindex) {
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
            F.Wegpunkteditor->WegpunkteAnhaengen(g.Liste, g.Anzahl);
            F.PageControl1->setCurrentIndex(1);
        } else if (FehlerMelden(g.Resultat)) {
            D.Zeigen("Pistrano - Information",
                     "Die Wegpunktdatei \"" + DateinameOhneOrdner(Datei) +
                         "\" enthält keine gültigen Wegpunktdaten.",
                     Symbol::Warnung, Knoepfe::Ok);
        }
    }
}
} // namespace

void WegpunkteLaden(TfrmMain& F, const std::vector<std::string>* Gefallen) {
    ABLAUF& A = F.Ablauf();
    DIALOGE& D = F.Meldungsfenster();
    // 1. Dialog vorbereiten.
    DATEIDIALOG Dialog;
    Dialog.Titel = "Wegpunktdatei laden";
    Dialog.Filter = WegpunktfilterOeffnen();
    Dialog.Ordner = F.InitialDirOpenWaypoint;
    Dialog.Filterindex = F.InitialDefaultExtDirOpenWaypoint;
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
    F.InitialDirOpenWaypoint = Ordner(Dateien.front());
    F.InitialDefaultExtDirOpenWaypoint = Dialog.Filterindex;
    // 4. Jede Datei mit dem Leser des Filters oder der Reihe nach mit allen;
    //    alle zusammen sind ein Schritt im Verlauf der Wegpunkttabelle.
    const TRACKKONVERTIERUNG& K = A.Konvertierung;
    F.Wegpunkteditor->Verlauf.Vergleichen(
        [&] { DateienLesen(F, K, Dateien, Erkennung, Dialog.Filterindex); });
    A.KommandozeilenDatei.clear();
}

void WegpunkteSpeichern(TfrmMain& F) {
    ABLAUF& A = F.Ablauf();
    DIALOGE& D = F.Meldungsfenster();
    StringGrid& G = *F.StringGrid_Wegpunkte;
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
    Dialog.Ordner = F.InitialDirSaveWaypoint;
    Dialog.Filterindex = F.InitialDefaultExtDirSaveWaypoint;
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
    F.InitialDirSaveWaypoint = Ordner(Ziel);
    F.InitialDefaultExtDirSaveWaypoint = Dialog.Filterindex;
    F.SpeichernBeginnen(m);
    // 7. Zeilen übernehmen (und je Wegpunkt gleich schreiben).
    WEGPUNKTLISTE Liste(static_cast<std::size_t>(m));
    std::int32_t k = 0;
    bool LetzteGueltig = false;
    for (int r = Erste; r <= Letzte; ++r) {
        if (JeWegpunkt && m >= 2) Ziel = F.InitialDirSaveWaypoint + Name(r);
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
            Format->Schreiben(K, Liste, 1, Ziel);
        } else {
            ++k;
        }
    }
    // 8. Eine Datei für alle – nichts, wenn die letzte Zeile ungültig war.
    if (!JeWegpunkt && LetzteGueltig && Format != nullptr) Format->Schreiben(K, Liste, k, Ziel);
    F.SpeichernBeenden();
}
