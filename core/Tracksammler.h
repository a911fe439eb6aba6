// Der einzige Schreiber der Tracktabelle: jeder Trackleser legt seine Tracks
// und Punkte über einen TRACKSAMMLER ab, statt die Kodierung der Punktliste
// selbst zu pflegen.
//
// Die Kodierung (core/Datensaetze.h): alle Tracks hintereinander in einer
// Liste; AnzahlTrackpunkte von Datensatz k (k < Trackanzahl) ist die
// Punktzahl von Track k; der Name steht im ersten Punkt des Tracks. Regeln
// für jeden Leser:
// - Ein Track ohne Punkte zählt nicht: beginnt ein neuer, solange der
//   laufende keinen Punkt hat, nimmt er dessen Platz (und setzt seinen
//   Namen); ein leerer letzter Track fällt bei Abschliessen weg.
// - Ein Punkt ohne begonnenen Track beginnt einen namenlosen.
// - Jeder Punkt beginnt als frischer Datensatz: Höhe unbekannt, Datum,
//   Uhrzeit und Name leer. Was die Datei nicht angibt, bleibt so.
// - VORHANDEN sagt, ob die Datei den Wert für wenigstens einen Punkt angibt;
//   der Sammler leitet es aus den abgelegten Punkten ab.
// Punkte außerhalb der Erde entfernt der Ablauf nach dem Leser
// (TRACKKONVERTIERUNG::PunkteAusserhalbEntfernen), für alle Formate gleich.
#pragma once

#include "core/Datensaetze.h"

#include <cstddef>
#include <cstdint>
#include <string>

class TRACKSAMMLER {
public:
    // Leert die Liste und setzt Trackanzahl, Plätze und Vorhanden zurück.
    TRACKSAMMLER(TRACKPUNKTLISTE& Trackpunkte, std::int32_t& AnzahlTracks,
                 std::int32_t& TrackpunktPlaetze, VORHANDEN& Vorhanden)
        : Liste(Trackpunkte), Tracks(AnzahlTracks), Plaetze(TrackpunktPlaetze), Flags(Vorhanden) {
        Liste.clear();
        Tracks = 0;
        Plaetze = 0;
        Flags = {};
    }
    TRACKSAMMLER(const TRACKSAMMLER&) = delete;
    TRACKSAMMLER& operator=(const TRACKSAMMLER&) = delete;

    // Beginnt einen Track; sein Name wartet auf den ersten Punkt.
    void TrackBeginnen(std::string Name = {}) {
        Vermerken();
        if (Laufend == 0 || PunkteImTrack > 0) {
            ++Laufend;
            Tabelleneintrag() = 0;
        }
        PunkteImTrack = 0;
        Wartender = std::move(Name);
    }

    // Der nächste Punkt des laufenden Tracks, frisch angelegt; der Leser
    // füllt ihn, bis er den nächsten Punkt anlegt oder abschließt.
    KOORDINATEN& PunktAnhaengen() {
        Vermerken();
        if (Laufend == 0) TrackBeginnen();
        const std::size_t i = Gesamt++;
        if (i == Liste.size()) {
            Liste.emplace_back();
            Plaetze = static_cast<std::int32_t>(Liste.size());
        }
        KOORDINATEN& p = Liste[i];
        p.Trackname = std::move(Wartender);
        Wartender.clear();
        Liste[std::size_t(Laufend - 1)].AnzahlTrackpunkte = ++PunkteImTrack;
        Offen = &p;
        return p;
    }

    // Nimmt den zuletzt angelegten Punkt zurück (ein Leser, der erst nach
    // dem Füllen merkt, dass der Satz ungültig ist). Der Name des Tracks
    // wartet dann wieder auf den nächsten Punkt.
    void PunktVerwerfen() {
        if (Offen == nullptr) return;
        KOORDINATEN& p = *Offen;
        Offen = nullptr;
        if (PunkteImTrack == 1) Wartender = std::move(p.Trackname);
        const std::int32_t Tabelle = p.AnzahlTrackpunkte;
        p = KOORDINATEN{};
        p.AnzahlTrackpunkte = Tabelle;
        --Gesamt;
        Liste[std::size_t(Laufend - 1)].AnzahlTrackpunkte = --PunkteImTrack;
    }

    // Zahl der abgelegten Punkte und der Tracks mit Punkten.
    std::size_t Punkte() const { return Gesamt; }
    std::int32_t TracksMitPunkten() const {
        return PunkteImTrack > 0 || Laufend == 0 ? Laufend : Laufend - 1;
    }
    // Punkte des laufenden Tracks.
    std::int32_t PunkteDesTracks() const { return PunkteImTrack; }

    // Setzt die Trackanzahl (ein leerer letzter Track fällt weg) und gibt
    // Listenplätze hinter dem letzten Punkt frei, die nur die Tabelle
    // angelegt hatte.
    void Abschliessen() {
        Vermerken();
        Tracks = TracksMitPunkten();
        if (Liste.size() > Gesamt) {
            Liste.resize(Gesamt);
            Plaetze = static_cast<std::int32_t>(Liste.size());
        }
    }

private:
    // Tabelleneintrag des laufenden Tracks (legt Plätze bis dorthin an).
    std::int32_t& Tabelleneintrag() {
        const std::size_t k = std::size_t(Laufend - 1);
        while (k >= Liste.size()) {
            Liste.emplace_back();
            Plaetze = static_cast<std::int32_t>(Liste.size());
        }
        return Liste[k].AnzahlTrackpunkte;
    }
    // Die Flags aus dem zuletzt gefüllten Punkt.
    void Vermerken() {
        if (Offen == nullptr) return;
        if (!Offen->Datum.empty()) Flags.DatumVorhanden = 1;
        if (!Offen->Uhrzeit.empty()) Flags.UhrzeitVorhanden = 1;
        if (HoeheBekannt(Offen->Hoehe)) Flags.HoeheVorhanden = 1;
        Offen = nullptr;
    }

    TRACKPUNKTLISTE& Liste;
    std::int32_t& Tracks;
    std::int32_t& Plaetze;
    VORHANDEN& Flags;
    std::int32_t Laufend = 0;       // Nummer des laufenden Tracks (1 ...), 0: keiner
    std::int32_t PunkteImTrack = 0; // Punkte des laufenden Tracks
    std::size_t Gesamt = 0;         // abgelegte Punkte
    std::string Wartender;          // Name, der auf den ersten Punkt wartet
    KOORDINATEN* Offen = nullptr;   // zuletzt angelegter, noch nicht vermerkter Punkt
};
