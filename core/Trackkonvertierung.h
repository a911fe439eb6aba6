// Die Konvertierungs-Engine: alle Leser und Schreiber und die gemeinsamen
// Operationen. Die Klasse hat keine Daten außer der Meldungssenke; alles,
// woran sie arbeitet, kommt als Argument. Jede Operation steht in der Datei
// ihres Formats (core/Kompass.cpp, formats/xml/Gpx.cpp, ...).
//
// Vertrag der Trackleser (Ergebnis Erfolg, NichtLesbar: nicht zu öffnen,
// KeineDaten: keine Daten oder leerer Name, UngueltigerWert, Abgelehnt):
//   Punktliste, Trackanzahl (aus), Wegpunktliste, Wegpunktanzahl (aus),
//   Dateiname, Vorhanden (aus), Punktplätze (aus), Wegpunktplätze (Wert).
// Ein Leser setzt die Zahlen zuerst auf 0 und legt Tracks und Punkte über
// den TRACKSAMMLER ab (Tracktabelle der Liste); Wegpunkte füllt er ab
// Datensatz 0 und hängt einen leeren genau dann an, wenn der Index die
// Listengröße erreicht. Vertrag der Trackschreiber (Erfolg oder NichtLesbar: nicht anlegbar):
//   Punktliste, Trackanzahl, Wegpunktliste, Wegpunktzahl, Zieldatei (ein/aus,
//   danach der Name der letzten geschriebenen Datei), Vorhanden (Wert).
// Kein Schreiber überschreibt eine Datei: ZieldateiAnlegen nummeriert.
#pragma once

#include "core/Datensaetze.h"
#include "core/Meldungen.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class DATEISCHREIBER;
struct FUGAWI_PARAMETER;
class KARTENWAHL;
struct OVLKARTEN;

// Lage eines Tracks in der Punktliste, auf das Listenende begrenzt.
struct TRACKABSCHNITT {
    std::size_t Anfang = 0;
    std::size_t Anzahl = 0;
};
// Die Abschnitte der Tracks 0 bis AnzahlTracks - 1 nach der Tracktabelle.
// Keiner reicht über das Listenende hinaus, negative Einträge zählen als 0.
std::vector<TRACKABSCHNITT> TrackabschnitteErmitteln(const TRACKPUNKTLISTE& Trackpunkte,
                                                     std::int32_t AnzahlTracks);

// Liegt der Punkt auf der Erde? Breite -90 bis 90, Länge -180 bis 180 Grad;
// NaN und unendliche Werte liegen nie im Bereich.
inline bool KoordinatenImBereich(double Breite, double Laenge) {
    return Breite >= -90 && Breite <= 90 && Laenge >= -180 && Laenge <= 180;
}

// Reserviert Platz für so viele Punkte, wie eine Datei dieser Größe höchstens
// hält (mindestens BytesJePunkt Bytes je Punkt). Unberührte Reserve kostet
// nichts, und die Liste muss beim Wachsen nicht umkopiert werden; reicht der
// Speicher nicht, wächst sie eben Satz für Satz.
void PunktlisteVorreservieren(TRACKPUNKTLISTE& Trackpunkte, std::uint64_t Dateigroesse,
                              std::uint64_t BytesJePunkt);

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
    // Nach jedem gelungenen Lesen (Ablauf, Wegpunktdateien): entfernt Trackpunkte
    // und Wegpunkte außerhalb von KoordinatenImBereich und hält die Tracktabelle
    // stimmig. Ein Track behält seinen Namen, auch wenn sein erster Punkt
    // wegfällt; ein Track ohne Punkte (auch einer, den der Leser leer geliefert
    // hat) fällt samt Name weg, die späteren rücken nach (die Tabelle behält
    // ihre Länge, hinten leere Einträge). Entfernte Punkte verlassen die Liste.
    // Liefert die Zahl der entfernten Punkte und Wegpunkte. Ein Durchgang; ist
    // nichts zu entfernen, wird nichts geschrieben und nichts kopiert.
    std::int64_t PunkteAusserhalbEntfernen(TRACKPUNKTLISTE& Trackpunkte, std::int32_t& AnzahlTracks,
                                           WEGPUNKTLISTE& Wegpunkte,
                                           std::int32_t& AnzahlWegpunkte) const;
    std::int64_t WegpunkteAusserhalbEntfernen(WEGPUNKTLISTE& Wegpunkte,
                                              std::int32_t& AnzahlWegpunkte) const;
    // Der Hinweis an die Meldungssenke, dass Anzahl Punkte der Datei
    // übergangen wurden (Dateiname mit oder ohne Ordner).
    void PunkteAusserhalbMelden(std::int64_t Anzahl, const std::string& Dateiname) const;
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
    Ergebnis KompassTrackLesen(TRACKPUNKTLISTE& Trackpunkte, std::int32_t& AnzahlTracks,
                               WEGPUNKTLISTE& Wegpunkte, std::int32_t& AnzahlWegpunkte,
                               const std::string& Dateiname, VORHANDEN& Vorhanden,
                               std::int32_t& TrackpunktPlaetze, std::int32_t WegpunktPlaetze) const;
    Ergebnis KompassTrackSchreiben(const TRACKPUNKTLISTE& Trackpunkte, std::int32_t AnzahlTracks,
                                   const WEGPUNKTLISTE& Wegpunkte, std::int32_t AnzahlWegpunkte,
                                   std::string& Zieldatei, VORHANDEN Vorhanden) const;

    // ---- Statistik (analysis/Statistik.cpp) ----
    // Auswahl: 0 alle Tracks, k >= 1 nur Track k - 1 (über AnzahlTracks hinaus
    // der letzte). Zahlentexte mit Dezimalkomma.
    // Großkreisentfernung in km auf der Kugel mit 6378,5 km Radius.
    double Entfernung(double Breite1, double Laenge1, double Breite2, double Laenge2) const;
    // Geschwindigkeiten in km/h und Distanz in km, je mit drei Dezimalen.
    void StreckenStatistik(const TRACKPUNKTLISTE& Trackpunkte, std::int32_t AnzahlTracks,
                           std::int32_t Auswahl, std::string& Durchschnitt, std::string& Hoechste,
                           std::string& Niedrigste, std::string& Distanz) const;
    // Höhen in Metern, nur aus bekannten Höhen; Steigung und Gefälle zwischen
    // aufeinanderfolgenden bekannten Höhen, aufaddiert (der Aufrufer setzt sie
    // vorher auf 0). Wahr, wenn wenigstens eine Höhe bekannt ist; sonst sind
    // die vier Höhen unbekannt (NaN).
    bool HoehenStatistik(const TRACKPUNKTLISTE& Trackpunkte, std::int32_t AnzahlTracks,
                         std::int32_t Auswahl, double& MinHoehe, double& MaxHoehe, double& Steigung,
                         double& Gefaelle, double& StartHoehe, double& ZielHoehe) const;
    // Dauer als Text ("---", "13:00:00", "1 Tag und 01:30:00", "2 Tage und
    // ..."), in Stunden, und Start und Ende als Text ("---", wenn unbekannt).
    std::string DauerErmitteln(const TRACKPUNKTLISTE& Trackpunkte, std::int32_t AnzahlTracks,
                               std::int32_t Auswahl, double& Stunden, std::string& Start,
                               std::string& Ende) const;
    // Kehrt alle Tracks der Liste um (Punkte und Trackfolge); liefert die Punktzahl.
    std::int32_t TrackUmkehren(TRACKPUNKTLISTE& Trackpunkte) const;

    // ---- PCX5, TTQV und Garmin (formats/text/Pcx5.cpp) ----
    // Variante 0 schreibt TTQV (Vorzeichen), 1 Garmin (N/S, E/W).
    Ergebnis Pcx5TrackLesen(TRACKPUNKTLISTE& Trackpunkte, std::int32_t& AnzahlTracks,
                            WEGPUNKTLISTE& Wegpunkte, std::int32_t& AnzahlWegpunkte,
                            const std::string& Dateiname, VORHANDEN& Vorhanden,
                            std::int32_t& TrackpunktPlaetze, std::int32_t WegpunktPlaetze) const;
    Ergebnis Pcx5TrackSchreiben(const TRACKPUNKTLISTE& Trackpunkte, std::int32_t AnzahlTracks,
                                const WEGPUNKTLISTE& Wegpunkte, std::int32_t AnzahlWegpunkte,
                                std::string& Zieldatei, VORHANDEN Vorhanden, int Variante) const;
    // Wegpunktdateien: der Leser setzt AnzahlWegpunkte nur bei Erfolg, der
    // Schreiber nummeriert eine Kopie des Namens.
    Ergebnis Pcx5WegpunkteLesen(WEGPUNKTLISTE& Wegpunkte, std::int32_t& AnzahlWegpunkte,
                                std::int32_t WegpunktPlaetze, const std::string& Dateiname) const;
    Ergebnis Pcx5WegpunkteSchreiben(const WEGPUNKTLISTE& Wegpunkte, std::int32_t AnzahlWegpunkte,
                                    std::string Zieldatei, int Variante) const;

    // ---- G7ToWin (formats/text/G7ToWin.cpp) ----
    Ergebnis G7ToWinTrackLesen(TRACKPUNKTLISTE& Trackpunkte, std::int32_t& AnzahlTracks,
                               WEGPUNKTLISTE& Wegpunkte, std::int32_t& AnzahlWegpunkte,
                               const std::string& Dateiname, VORHANDEN& Vorhanden,
                               std::int32_t& TrackpunktPlaetze, std::int32_t WegpunktPlaetze) const;
    Ergebnis G7ToWinTrackSchreiben(const TRACKPUNKTLISTE& Trackpunkte, std::int32_t AnzahlTracks,
                                   const WEGPUNKTLISTE& Wegpunkte, std::int32_t AnzahlWegpunkte,
                                   std::string& Zieldatei, VORHANDEN Vorhanden) const;
    // ---- Linienformate (formats/text/: Nmea, Fugawi, RtkPos, Alpenverein,
    //      KompassWegpunkte, Glopus) ----
    // NMEA-Protokoll: GGA-Sätze werden Punkte, RMC-Sätze liefern das Datum.
    Ergebnis NmeaLesen(TRACKPUNKTLISTE& Trackpunkte, std::int32_t& AnzahlTracks,
                       WEGPUNKTLISTE& Wegpunkte, std::int32_t& AnzahlWegpunkte,
                       const std::string& Dateiname, VORHANDEN& Vorhanden,
                       std::int32_t& TrackpunktPlaetze, std::int32_t WegpunktPlaetze) const;
    // Fugawi-Text; die Spalten nennt Parameter (Abgelehnt, solange ihr Dialog offen ist).
    Ergebnis FugawiLesen(TRACKPUNKTLISTE& Trackpunkte, std::int32_t& AnzahlTracks,
                         WEGPUNKTLISTE& Wegpunkte, std::int32_t& AnzahlWegpunkte,
                         const std::string& Dateiname, const FUGAWI_PARAMETER& Parameter,
                         VORHANDEN& Vorhanden, std::int32_t& TrackpunktPlaetze,
                         std::int32_t WegpunktPlaetze) const;
    Ergebnis FugawiSchreiben(const TRACKPUNKTLISTE& Trackpunkte, std::int32_t AnzahlTracks,
                             const WEGPUNKTLISTE& Wegpunkte, std::int32_t AnzahlWegpunkte,
                             std::string& Zieldatei, VORHANDEN Vorhanden) const;
    // RTK-GPS-Positionsdatei (*.pos); Parameter wird nicht gebraucht.
    Ergebnis RtkPosLesen(TRACKPUNKTLISTE& Trackpunkte, std::int32_t& AnzahlTracks,
                         WEGPUNKTLISTE& Wegpunkte, std::int32_t& AnzahlWegpunkte,
                         const std::string& Dateiname, const FUGAWI_PARAMETER& Parameter,
                         VORHANDEN& Vorhanden, std::int32_t& TrackpunktPlaetze,
                         std::int32_t WegpunktPlaetze) const;
    // Alpenvereinskarten (*.tk): Breite,Länge je Zeile.
    Ergebnis AlpenvereinLesen(TRACKPUNKTLISTE& Trackpunkte, std::int32_t& AnzahlTracks,
                              WEGPUNKTLISTE& Wegpunkte, std::int32_t& AnzahlWegpunkte,
                              const std::string& Dateiname, VORHANDEN& Vorhanden,
                              std::int32_t& TrackpunktPlaetze, std::int32_t WegpunktPlaetze) const;
    Ergebnis AlpenvereinSchreiben(const TRACKPUNKTLISTE& Trackpunkte, std::int32_t AnzahlTracks,
                                  const WEGPUNKTLISTE& Wegpunkte, std::int32_t AnzahlWegpunkte,
                                  std::string& Zieldatei, VORHANDEN Vorhanden) const;
    // Kompass-Tool-Wegpunkt (*.pos, eine "$GPHOM"-Zeile; der Name ist der Dateiname).
    Ergebnis KompassWegpunkteLesen(WEGPUNKTLISTE& Wegpunkte, std::int32_t& AnzahlWegpunkte,
                                   std::int32_t WegpunktPlaetze,
                                   const std::string& Dateiname) const;
    // Schreibt Datensatz 0 der Liste.
    Ergebnis KompassWegpunkteSchreiben(const WEGPUNKTLISTE& Wegpunkte, std::string Zieldatei) const;
    // Glopus-Wegpunkte (*.asc): Länge,Breite,"Text" je Zeile.
    Ergebnis GlopusWegpunkteLesen(WEGPUNKTLISTE& Wegpunkte, std::int32_t& AnzahlWegpunkte,
                                  std::int32_t WegpunktPlaetze, const std::string& Dateiname) const;
    Ergebnis GlopusWegpunkteSchreiben(const WEGPUNKTLISTE& Wegpunkte, std::int32_t AnzahlWegpunkte,
                                      std::string Zieldatei) const;
    // ---- Overlays und Karten (overlay/) ----
    // Overlay-Leser: ASCII (overlay/OverlayAscii.cpp), XML oder gepacktes XML
    // (overlay/OverlayXml.cpp), binär V3.0/V4.0 (overlay/OverlayBinaer.cpp).
    Ergebnis OverlayAsciiLesen(TRACKPUNKTLISTE& Trackpunkte, std::int32_t& AnzahlTracks,
                               WEGPUNKTLISTE& Wegpunkte, std::int32_t& AnzahlWegpunkte,
                               const std::string& Dateiname, VORHANDEN& Vorhanden,
                               std::int32_t& TrackpunktPlaetze, std::int32_t WegpunktPlaetze) const;
    Ergebnis OverlayXmlLesen(TRACKPUNKTLISTE& Trackpunkte, std::int32_t& AnzahlTracks,
                             WEGPUNKTLISTE& Wegpunkte, std::int32_t& AnzahlWegpunkte,
                             const std::string& Dateiname, VORHANDEN& Vorhanden,
                             std::int32_t& TrackpunktPlaetze, std::int32_t WegpunktPlaetze) const;
    Ergebnis OverlayBinaerLesen(TRACKPUNKTLISTE& Trackpunkte, std::int32_t& AnzahlTracks,
                                WEGPUNKTLISTE& Wegpunkte, std::int32_t& AnzahlWegpunkte,
                                const std::string& Dateiname, VORHANDEN& Vorhanden,
                                std::int32_t& TrackpunktPlaetze,
                                std::int32_t WegpunktPlaetze) const;
    // Schreibt ein ASCII-Overlay, nachdem Kartenwahl entschieden ist (im
    // StillModus ohne Zeigen, ohne Kartenbezug). Erfolg: geschrieben (oder
    // leerer Zielname), NichtLesbar: Liniendicke ungültig oder Datei nicht
    // anlegbar, Abgelehnt: Wahl abgebrochen (keine Datei).
    Ergebnis OverlaySchreiben(const TRACKPUNKTLISTE& Trackpunkte, std::int32_t AnzahlTracks,
                              const WEGPUNKTLISTE& Wegpunkte, std::int32_t AnzahlWegpunkte,
                              std::string& Zieldatei, VORHANDEN Vorhanden, KARTENWAHL& Kartenwahl,
                              int StillModus) const;
    // Kartenliste (overlay/Karten.cpp): höchstens 400 Einträge; Erfolg,
    // NichtLesbar: Datei nicht zu öffnen, KeineDaten: kein Eintrag.
    Ergebnis KartenlisteLesen(std::vector<OVLKARTEN>& Karten, std::int32_t& Anzahl,
                              const std::string& Dateiname) const;
    // Die ersten vier Karten, deren Grenzen den Punkt einschließen (Ränder
    // gehören dazu); wahr, wenn mindestens eine. Meldungen an die Senke.
    bool KartenSuchen(const std::string& Dateiname, std::array<std::string, 4>& Karten,
                      double Breitengrad, double Laengengrad) const;
    // ---- XML-Formate: GPX, KML/KMZ, Garmin CRS/TCX (formats/xml/) ----
    Ergebnis GpxTrackLesen(TRACKPUNKTLISTE& Trackpunkte, std::int32_t& AnzahlTracks,
                           WEGPUNKTLISTE& Wegpunkte, std::int32_t& AnzahlWegpunkte,
                           const std::string& Dateiname, VORHANDEN& Vorhanden,
                           std::int32_t& TrackpunktPlaetze, std::int32_t WegpunktPlaetze) const;
    Ergebnis GpxTrackSchreiben(const TRACKPUNKTLISTE& Trackpunkte, std::int32_t AnzahlTracks,
                               const WEGPUNKTLISTE& Wegpunkte, std::int32_t AnzahlWegpunkte,
                               std::string& Zieldatei, VORHANDEN Vorhanden) const;
    Ergebnis GpxWegpunkteLesen(WEGPUNKTLISTE& Wegpunkte, std::int32_t& AnzahlWegpunkte,
                               std::int32_t WegpunktPlaetze, const std::string& Dateiname) const;
    Ergebnis GpxWegpunkteSchreiben(const WEGPUNKTLISTE& Wegpunkte, std::int32_t AnzahlWegpunkte,
                                   std::string Zieldatei) const;
    Ergebnis KmlTrackLesen(TRACKPUNKTLISTE& Trackpunkte, std::int32_t& AnzahlTracks,
                           WEGPUNKTLISTE& Wegpunkte, std::int32_t& AnzahlWegpunkte,
                           const std::string& Dateiname, VORHANDEN& Vorhanden,
                           std::int32_t& TrackpunktPlaetze, std::int32_t WegpunktPlaetze) const;
    // Kmz 0: .kml-Datei, 1: KMZ-Archiv mit dem Dokument als einzigem Eintrag.
    Ergebnis KmlTrackSchreiben(const TRACKPUNKTLISTE& Trackpunkte, std::int32_t AnzahlTracks,
                               const WEGPUNKTLISTE& Wegpunkte, std::int32_t AnzahlWegpunkte,
                               std::string& Zieldatei, int Kmz, VORHANDEN Vorhanden) const;
    Ergebnis KmzTrackSchreiben(const TRACKPUNKTLISTE& Trackpunkte, std::int32_t AnzahlTracks,
                               const WEGPUNKTLISTE& Wegpunkte, std::int32_t AnzahlWegpunkte,
                               std::string& Zieldatei, VORHANDEN Vorhanden) const;
    Ergebnis KmlWegpunkteLesen(WEGPUNKTLISTE& Wegpunkte, std::int32_t& AnzahlWegpunkte,
                               std::int32_t WegpunktPlaetze, const std::string& Dateiname) const;
    Ergebnis KmlWegpunkteSchreiben(const WEGPUNKTLISTE& Wegpunkte, std::int32_t AnzahlWegpunkte,
                                   std::string Zieldatei) const;
    Ergebnis CrsTcxTrackLesen(TRACKPUNKTLISTE& Trackpunkte, std::int32_t& AnzahlTracks,
                              WEGPUNKTLISTE& Wegpunkte, std::int32_t& AnzahlWegpunkte,
                              const std::string& Dateiname, VORHANDEN& Vorhanden,
                              std::int32_t& TrackpunktPlaetze, std::int32_t WegpunktPlaetze) const;
    Ergebnis CrsTcxWegpunkteLesen(WEGPUNKTLISTE& Wegpunkte, std::int32_t& AnzahlWegpunkte,
                                  std::int32_t WegpunktPlaetze, const std::string& Dateiname) const;

    // ---- Prüfpunkt der Zieldateianlage (core/Trackkonvertierung.cpp) ----
    // Nur für Tests: gesetzt, wird er zwischen Nummerieren und Anlegen mit dem
    // gewählten Namen gerufen, damit ein Test ihn genau dann belegen kann.
    static inline void (*NachDemNummerieren)(const std::string& Dateiname) = nullptr;

private:
    Meldungen& Senke;
};
