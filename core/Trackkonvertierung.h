// Die Konvertierungs-Engine: alle Leser und Schreiber und die gemeinsamen
// Operationen. Die Klasse hat keine Daten außer der Meldungssenke; alles,
// woran sie arbeitet, kommt als Argument. Jede Operation steht in der Datei
// ihres Formats (core/Kompass.cpp, formats/xml/Gpx.cpp, ...).
//
// Vertrag der Trackleser (Ergebnis 0 Erfolg, 1 nicht zu öffnen, 2 keine Daten
// oder leerer Name, 3 Wert ungültig, 99 abgelehnt):
//   Punktliste, Trackanzahl (aus), Wegpunktliste, Wegpunktanzahl (aus),
//   Dateiname, Vorhanden (aus), Punktplätze (aus), Wegpunktplätze (Wert).
// Ein Leser setzt die Zahlen zuerst auf 0, füllt ab Datensatz 0 und hängt
// einen leeren Datensatz genau dann an, wenn der Index die Listengröße
// erreicht. Vertrag der Trackschreiber (Ergebnis 0 Erfolg, 1 nicht anlegbar):
//   Punktliste, Trackanzahl, Wegpunktliste, Wegpunktzahl, Zieldatei (ein/aus,
//   danach der Name der letzten geschriebenen Datei), Vorhanden (Wert).
// Kein Schreiber überschreibt eine Datei: ZieldateiAnlegen nummeriert.
#pragma once

#include "core/Datensaetze.h"
#include "core/Meldungen.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class DATEISCHREIBER;

// Lage eines Tracks in der Punktliste, auf das Listenende begrenzt.
struct TRACKABSCHNITT {
    std::size_t Anfang = 0;
    std::size_t Anzahl = 0;
};
// Die Abschnitte der Tracks 0 bis AnzahlTracks - 1 nach der Tracktabelle.
// Keiner reicht über das Listenende hinaus, negative Einträge zählen als 0.
std::vector<TRACKABSCHNITT> TrackabschnitteErmitteln(const TRACKPUNKTLISTE& Trackpunkte,
                                                     std::int32_t AnzahlTracks);

class TRACKKONVERTIERUNG {
public:
    explicit TRACKKONVERTIERUNG(Meldungen& Senke) : Senke(Senke) {}
    Meldungen& Meldungssenke() const { return Senke; }

    // ---- Gemeinsame Operationen ----
    std::int32_t TrackpunktAnhaengen(TRACKPUNKTLISTE& Trackpunkte) const {
        Trackpunkte.emplace_back();
        return static_cast<std::int32_t>(Trackpunkte.size());
    }
    std::int32_t WegpunktAnhaengen(WEGPUNKTLISTE& Wegpunkte) const {
        Wegpunkte.emplace_back();
        return static_cast<std::int32_t>(Wegpunkte.size());
    }
    std::string ZeichenEntfernen(std::string_view Text, std::string_view Zeichen) const;
    std::string ZeichenErsetzen(std::string_view Text, char Alt, char Neu) const;
    std::string Utf8UmlauteWandeln(std::string_view Text) const;
    // Macht aus Dateiname einen Namen, den kein Verzeichniseintrag trägt
    // (Tag.gpx -> Tag_1.gpx, Tag_7.gpx -> Tag_8.gpx); wahr, wenn geändert.
    bool DateinameNummerieren(std::string& Dateiname) const;
    // Legt die Datei exklusiv an, nummeriert, solange der Name belegt ist
    // (auch wenn ein anderes Programm ihn zwischen Prüfung und Anlage nimmt),
    // und meldet den angelegten Namen der Senke. Dateiname enthält danach den
    // wirklich angelegten Namen.
    bool ZieldateiAnlegen(DATEISCHREIBER& Schreiber, std::string& Dateiname) const;

    // ---- Kompass-Tool-Track (core/Kompass.cpp) ----
    int KompassTrackLesen(TRACKPUNKTLISTE& Trackpunkte, std::int32_t& AnzahlTracks,
                          WEGPUNKTLISTE& Wegpunkte, std::int32_t& AnzahlWegpunkte,
                          std::string Dateiname, VORHANDEN& Vorhanden,
                          std::int32_t& TrackpunktPlaetze, std::int32_t WegpunktPlaetze) const;
    int KompassTrackSchreiben(const TRACKPUNKTLISTE& Trackpunkte, std::int32_t AnzahlTracks,
                              const WEGPUNKTLISTE& Wegpunkte, std::int32_t AnzahlWegpunkte,
                              std::string& Zieldatei, VORHANDEN Vorhanden) const;

    // ---- XML-Formate: GPX, KML/KMZ, Garmin CRS/TCX (formats/xml/) ----
    int GpxTrackLesen(TRACKPUNKTLISTE& Trackpunkte, std::int32_t& AnzahlTracks,
                      WEGPUNKTLISTE& Wegpunkte, std::int32_t& AnzahlWegpunkte,
                      std::string Dateiname, VORHANDEN& Vorhanden, std::int32_t& TrackpunktPlaetze,
                      std::int32_t WegpunktPlaetze) const;
    int GpxTrackSchreiben(const TRACKPUNKTLISTE& Trackpunkte, std::int32_t AnzahlTracks,
                          const WEGPUNKTLISTE& Wegpunkte, std::int32_t AnzahlWegpunkte,
                          std::string& Zieldatei, VORHANDEN Vorhanden) const;
    int GpxWegpunkteLesen(WEGPUNKTLISTE& Wegpunkte, std::int32_t& AnzahlWegpunkte,
                          std::int32_t WegpunktPlaetze, std::string Dateiname) const;
    int GpxWegpunkteSchreiben(const WEGPUNKTLISTE& Wegpunkte, std::int32_t AnzahlWegpunkte,
                              std::string Zieldatei) const;
    int KmlTrackLesen(TRACKPUNKTLISTE& Trackpunkte, std::int32_t& AnzahlTracks,
                      WEGPUNKTLISTE& Wegpunkte, std::int32_t& AnzahlWegpunkte,
                      std::string Dateiname, VORHANDEN& Vorhanden, std::int32_t& TrackpunktPlaetze,
                      std::int32_t WegpunktPlaetze) const;
    // Kmz 0: .kml-Datei, 1: KMZ-Archiv mit dem Dokument als einzigem Eintrag.
    int KmlTrackSchreiben(const TRACKPUNKTLISTE& Trackpunkte, std::int32_t AnzahlTracks,
                          const WEGPUNKTLISTE& Wegpunkte, std::int32_t AnzahlWegpunkte,
                          std::string& Zieldatei, int Kmz, VORHANDEN Vorhanden) const;
    int KmzTrackSchreiben(const TRACKPUNKTLISTE& Trackpunkte, std::int32_t AnzahlTracks,
                          const WEGPUNKTLISTE& Wegpunkte, std::int32_t AnzahlWegpunkte,
                          std::string& Zieldatei, VORHANDEN Vorhanden) const;
    int KmlWegpunkteLesen(WEGPUNKTLISTE& Wegpunkte, std::int32_t& AnzahlWegpunkte,
                          std::int32_t WegpunktPlaetze, std::string Dateiname) const;
    int KmlWegpunkteSchreiben(const WEGPUNKTLISTE& Wegpunkte, std::int32_t AnzahlWegpunkte,
                              std::string Zieldatei) const;
    int CrsTcxTrackLesen(TRACKPUNKTLISTE& Trackpunkte, std::int32_t& AnzahlTracks,
                         WEGPUNKTLISTE& Wegpunkte, std::int32_t& AnzahlWegpunkte,
                         std::string Dateiname, VORHANDEN& Vorhanden,
                         std::int32_t& TrackpunktPlaetze, std::int32_t WegpunktPlaetze) const;
    int CrsTcxWegpunkteLesen(WEGPUNKTLISTE& Wegpunkte, std::int32_t& AnzahlWegpunkte,
                             std::int32_t WegpunktPlaetze, std::string Dateiname) const;

private:
    Meldungen& Senke;
};
