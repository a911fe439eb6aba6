#include "editors/Wegpunktdateien.h"

#include "ablauf/Ablauf.h"
#include "core/Dateien.h"
#include "core/Programm.h"
#include "editors/Editorumgebung.h"
#include "editors/Gridhilfen.h"
#include "editors/Wegpunkteditor.h"
#include "plattform/StringGrid.h"

const char* const WegpunktOeffnenFilter =
    "Kompass-Tool Wegpunkt ( *.pos )|*.pos|Glopus Wegpunkt ( *.asc )|*.asc|Google Earth "
    "Wegpunkt ( *.kml )|*.kml|TTQV / Garmin Wegpunkt ( *.wpt, *.trk, *.grm )|*.wpt;*.trk;*.grm|"
    "Garmin Wegpunkt ( *.crs, *.tcx )|*.crs;*.tcx|GPX Wegpunkt ( *.gpx )|*.gpx";
const char* const WegpunktSpeichernFilter =
    "Kompass-Tool Wegpunkt ( *.pos )|*.pos|Glopus Wegpunkt ( *.asc )|*.asc|Google Earth "
    "Wegpunkt ( *.kml )|*.kml|TTQV Wegpunkt ( *.wpt )|*.wpt|Garmin Wegpunkt ( *.wpt )|*.wpt|GPX "
    "Wegpunkt ( *.gpx )|*.gpx";

namespace {
constexpr int AnzahlLeser = 6;
// Zeichen, die kein Dateiname tragen darf.
constexpr std::string_view Verboten = "\\/:*?\"<>|";
} // namespace

Ergebnis WegpunktdateiLesen(const TRACKKONVERTIERUNG& K, int Typ, WEGPUNKTLISTE& Wegpunkte,
                            std::int32_t& Anzahl, const std::string& Datei) {
    switch (Typ) {
    case 0:
    case 1:
        return K.KompassWegpunkteLesen(Wegpunkte, Anzahl, 0, Datei);
    case 2:
        return K.GlopusWegpunkteLesen(Wegpunkte, Anzahl, 0, Datei);
    case 3:
        return K.KmlWegpunkteLesen(Wegpunkte, Anzahl, 0, Datei);
    case 4:
        return K.Pcx5WegpunkteLesen(Wegpunkte, Anzahl, 0, Datei);
    case 5:
        return K.CrsTcxWegpunkteLesen(Wegpunkte, Anzahl, 0, Datei);
    case 6:
        return K.GpxWegpunkteLesen(Wegpunkte, Anzahl, 0, Datei);
    default:
        return Ergebnis::NichtLesbar;
    }
}

namespace {
// Liest die Dateien nacheinander und hängt ihre Wegpunkte an die Tabelle an.
void DateienLesen(EDITORUMGEBUNG& F, WEGPUNKTEDITOR& Editor, const TRACKKONVERTIERUNG& K,
                  const std::vector<std::string>& Dateien, bool Erkennung, int Filterindex) {
    DIALOGE& D = F.Meldungsfenster();
    for (const std::string& Datei : Dateien) {
        WEGPUNKTLISTE Liste;
        std::int32_t n = 0;
        Ergebnis Resultat = Ergebnis::NichtLesbar;
        std::int64_t Entfernt = 0;
        // Wegpunkte außerhalb der Erde fallen weg; bleibt keiner, hat die
        // Datei keine gültigen Wegpunkte (mit Erkennung: der nächste Leser).
        auto Lesen = [&](int Typ) {
            Liste.clear();
            n = 0;
            Ergebnis r = WegpunktdateiLesen(K, Typ, Liste, n, Datei);
            if (r != Ergebnis::Erfolg) return r;
            Entfernt = K.WegpunkteAusserhalbEntfernen(Liste, n);
            return Entfernt > 0 && n == 0 ? Ergebnis::KeineDaten : r;
        };
        try {
            if (Erkennung) {
                for (int Typ = 1; Typ <= AnzahlLeser && Resultat != Ergebnis::Erfolg; ++Typ)
                    Resultat = Lesen(Typ);
            } else {
                Resultat = Lesen(Filterindex);
            }
        } catch (const std::exception& e) {
            // Allgemeiner Fehlerbericht: dieses Hinzufügen endet hier.
            D.Zeigen(Programm::Titel, e.what(), Symbol::Fehler, Knoepfe::Ok);
            break;
        }
        if (Resultat == Ergebnis::Erfolg) {
            K.PunkteAusserhalbMelden(Entfernt, Datei);
            Editor.WegpunkteAnhaengen(Liste, n);
            F.WegpunktseiteZeigen();
        } else if (FehlerMelden(Resultat)) {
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
    Dialog.Filter = WegpunktOeffnenFilter;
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

namespace {
Ergebnis Schreiben(const TRACKKONVERTIERUNG& K, int Typ, const WEGPUNKTLISTE& Liste, std::int32_t n,
                   const std::string& Ziel) {
    switch (Typ) {
    case 2:
        return K.GlopusWegpunkteSchreiben(Liste, n, Ziel);
    case 3:
        return K.KmlWegpunkteSchreiben(Liste, n, Ziel);
    case 4:
        return K.Pcx5WegpunkteSchreiben(Liste, n, Ziel, 0);
    case 5:
        return K.Pcx5WegpunkteSchreiben(Liste, n, Ziel, 1);
    case 6:
        return K.GpxWegpunkteSchreiben(Liste, n, Ziel);
    default:
        return Ergebnis::NichtLesbar;
    }
}
} // namespace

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
        std::string n = K.ZeichenEntfernen(G.ZelleUtf8(WP::Name, Zeile), Verboten);
        return n.empty() ? "Wegpunkt " + std::to_string(Zeile) : n;
    };
    // 2. und 3. Name vorschlagen, Dialog.
    DATEIDIALOG Dialog;
    Dialog.Titel = "Wegpunktdatei speichern";
    Dialog.Filter = WegpunktSpeichernFilter;
    DIALOGSTAND& Stand = F.WegpunktdialogSpeichern();
    Dialog.Ordner = Stand.Ordner;
    Dialog.Filterindex = Stand.Filterindex;
    Dialog.Dateiname = m == 1 ? Name(Erste) : std::to_string(m) + " Wegpunkte";
    std::string Ziel;
    if (!D.DateiSpeichern(Dialog, Ziel)) return;
    // 4. bis 6. Endung, eine Datei je Wegpunkt oder eine für alle.
    const int Typ = std::max(Dialog.Filterindex, 1);
    std::string Endung, Beschreibung;
    FilterEndung(WegpunktSpeichernFilter, Typ, Endung, Beschreibung);
    const bool JeWegpunkt = Typ == 1;
    Stand.Ordner = Ordner(Ziel);
    Stand.Filterindex = Dialog.Filterindex;
    F.SpeichernBeginnen(m);
    // 7. Zeilen übernehmen (und je Wegpunkt gleich schreiben).
    WEGPUNKTLISTE Liste(static_cast<std::size_t>(m));
    std::int32_t k = 0;
    bool LetzteGueltig = false;
    for (int r = Erste; r <= Letzte; ++r) {
        if (JeWegpunkt && m >= 2) Ziel = Stand.Ordner + Name(r);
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
            K.KompassWegpunkteSchreiben(Liste, Ziel);
        } else {
            ++k;
        }
    }
    // 8. Eine Datei für alle – nichts, wenn die letzte Zeile ungültig war.
    if (!JeWegpunkt && LetzteGueltig) Schreiben(K, Typ, Liste, k, Ziel);
    F.SpeichernBeenden();
}
