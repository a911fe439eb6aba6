// Kartengeometrie: Web-Mercator und was die Karte zum flüssigen Zeichnen
// großer Tracks braucht (Stücke mit Umgrenzung, Vereinfachung je Zoomstufe,
// Trefferprüfung) – ohne Qt, damit es für sich geprüft werden kann.
//
// Koordinaten der Karte sind normierte Mercator-Werte: x von 0 (180° W) bis
// 1 (180° O), y von 0 (85,0511° N) bis 1 (85,0511° S). Bei Zoomstufe z ist
// die Welt Kachelgroesse · 2^z Bildpunkte breit (wie bei den Kachelservern).
#pragma once

#include "core/Datensaetze.h"
#include "core/Trackkonvertierung.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

constexpr double MercatorBreiteMax = 85.0511287798066;
constexpr double Kachelgroesse = 256;
constexpr double ZoomMin = 0, ZoomMax = 19;

struct MERCATOR {
    double x = 0, y = 0;
};

struct BILDPUNKT {
    double x = 0, y = 0;
};

struct MERCATORRECHTECK {
    double Links = 1, Oben = 1, Rechts = 0, Unten = 0; // leer
    bool Leer() const { return Rechts < Links || Unten < Oben; }
    void Erweitern(MERCATOR m);
    bool Schneidet(const MERCATORRECHTECK& r) const;
};

// Breite wird auf ±MercatorBreiteMax begrenzt; Länge 180 ergibt x = 1.
MERCATOR MercatorAusGrad(double Breite, double Laenge);
void GradAusMercator(MERCATOR m, double& Breite, double& Laenge);
// Weltbreite in Bildpunkten bei dieser (auch gebrochenen) Zoomstufe.
double Weltgroesse(double Zoom);

// Was das Fenster zeigt: Mittelpunkt, Zoomstufe, Größe in Bildpunkten.
struct KARTENSICHT {
    MERCATOR Mitte{0.5, 0.5};
    double Zoom = 1;
    int Breite = 0, Hoehe = 0;

    BILDPUNKT BildpunktAusMercator(MERCATOR m) const;
    MERCATOR MercatorAusBildpunkt(BILDPUNKT p) const;
    MERCATORRECHTECK Sichtbar() const;
    // Zoomen, sodass der Punkt unter dem Mauszeiger stehen bleibt.
    void UmPunktZoomen(BILDPUNKT p, double NeuerZoom);
    // Die Karte folgt dem Mauszeiger: was bei p lag, liegt danach bei
    // p + (dx, dy). Die Mitte bleibt senkrecht innerhalb der Welt.
    void Verschieben(double dx, double dy); // in Bildpunkten
    // "Alles zeigen": das Rechteck mit Rand ganz in der Sicht, so groß wie möglich.
    void Einpassen(const MERCATORRECHTECK& r, int Rand);
    // Meter je Bildpunkt in der Mitte der Sicht (für den Maßstab).
    double MeterJeBildpunkt() const;
};

// Treffer eines Klicks: ein Trackpunkt (Index in der Punktliste) oder ein
// Wegpunkt (Index in der Wegpunktliste), oder nichts.
struct KARTENTREFFER {
    enum class ART { Nichts, Trackpunkt, Wegpunkt } Art = ART::Nichts;
    std::size_t Index = 0;
    int Track = -1;
};

// Die Tracks und Wegpunkte der Listen, für die Karte aufbereitet; zwischen
// den Segmenten eines Tracks bleibt eine Lücke wie zwischen Tracks. Punkte
// außerhalb der Erde (auch NaN) zeichnet die Karte nicht; ihre Lage ist NaN.
// Ein Track, der die Datumsgrenze quert, läuft mit x über 1 bzw. unter 0
// weiter, statt quer über die Welt zu springen.
class KARTENDATEN {
public:
    void Setzen(const TRACKPUNKTLISTE& Punkte, std::int32_t AnzahlTracks,
                const WEGPUNKTLISTE& Wegpunkte, std::int32_t AnzahlWegpunkte);
    void Leeren();
    MERCATORRECHTECK Umfang() const;
    int AnzahlTracks() const;
    std::size_t AnzahlWegpunkte() const;
    // Erster Punkt eines Tracks (für die Startmarke) und ein Wegpunkt.
    MERCATOR TrackAnfang(int Track) const;
    MERCATOR Wegpunkt(std::size_t Index) const;
    MERCATOR Trackpunkt(std::size_t Index) const; // Index in der Punktliste

    // Die sichtbaren Teile jedes Tracks in Bildpunkten, vereinfacht auf
    // etwa einen halben Bildpunkt; je zusammenhängendem Teil ein Aufruf.
    // Arbeit wächst mit dem, was sichtbar ist, nicht mit der Punktzahl.
    // Die Teile sind auf die Sicht mit 8 Bildpunkten Rand zugeschnitten und
    // reichen so über jeden Rand hinaus. QPainter glättet einen breiten
    // Linienzug als eine Fläche: lange Teile in Stücken von etwa 64 Punkten
    // zeichnen ist ein Vielfaches schneller.
    void LinienErmitteln(
        const KARTENSICHT& Sicht,
        const std::function<void(int Track, const std::vector<BILDPUNKT>& Linie)>& Zeichnen) const;
    // Nächster Wegpunkt, sonst nächster Trackpunkt, innerhalb von Radius
    // Bildpunkten um p.
    KARTENTREFFER Treffen(const KARTENSICHT& Sicht, BILDPUNKT p, double Radius) const;

private:
    // Zoomstufen 0 bis ZoomMax; StufeNie: der Punkt liegt auch bei der
    // feinsten Stufe innerhalb der Toleranz und wird nie gezeichnet.
    static constexpr int Stufen = int(ZoomMax) + 1;
    static constexpr std::uint8_t StufeNie = Stufen;

    // Einige hundert aufeinanderfolgende Punkte eines Segments. Die Umgrenzung
    // schließt den Punkt davor ein, also auch die Strecke zum Vorgänger.
    // Vorher/Nachher: je Stufe der letzte gezeichnete Punkt bis zum Anfang
    // und der erste ab dem letzten Punkt des Stücks, damit Linien über den
    // Rand der Sicht hinaus reichen.
    struct STUECK {
        std::uint32_t Anfang = 0, Ende = 0; // in Lage
        int Track = 0;
        MERCATORRECHTECK Umgrenzung;
        std::array<std::uint32_t, Stufen> Vorher{}, Nachher{};
    };
    struct TRACKLAGE {
        std::uint32_t Anfang = 0, Ende = 0;             // in Lage
        std::uint32_t ErstesStueck = 0, StueckEnde = 0; // in Stuecke
    };

    void TrackAufbereiten(int Track, const TRACKPUNKTLISTE& Punkte,
                          const TRACKABSCHNITT& Abschnitt);
    void StufenBestimmen(std::uint32_t Anfang, std::uint32_t Ende);
    void StueckeBilden(int Track, std::uint32_t Anfang, std::uint32_t Ende);
    std::size_t LageSuchen(std::size_t Index) const; // Lage.size(): nicht gezeichnet

    // Nur die Punkte auf der Erde, Track für Track in der Reihenfolge der Liste.
    std::vector<MERCATOR> Lage;
    std::vector<std::uint32_t> Herkunft; // Index in der Punktliste
    std::vector<std::uint8_t> Stufe;     // gröbste Stufe, in der der Punkt zählt
    std::vector<STUECK> Stuecke;
    std::vector<TRACKLAGE> Tracks;
    std::vector<MERCATOR> WegpunktLage;
    MERCATORRECHTECK Gesamt;
};
