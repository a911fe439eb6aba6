// Der einzige Schreiber der Tracktabelle: jeder Trackleser legt seine Tracks
// und Punkte über einen TRACKSAMMLER ab, statt Punktliste und Tabelle selbst
// zu pflegen.
//
// Die Kodierung (core/Datensaetze.h): alle Tracks hintereinander in der
// Liste; Eintrag k der Tracktabelle nennt Punktzahl und Namen von Track k.
// Regeln für jeden Leser:
// - Ein Track ohne Punkte zählt nicht: beginnt ein neuer, solange der
//   laufende keinen Punkt hat, nimmt er dessen Platz (und setzt seinen
//   Namen); ein leerer letzter Track fällt bei Abschliessen weg (außer
//   mit LEERERTRACK::Bleibt).
// - Der Name eines Tracks gilt erst mit seinem ersten Punkt; ein Track, der
//   leer bleibt, hat keinen.
// - Ein Punkt ohne begonnenen Track beginnt einen namenlosen.
// - Jeder Punkt beginnt als frischer Datensatz: Höhe unbekannt, Datum und
//   Uhrzeit leer. Was die Datei nicht angibt, bleibt so.
// - Ein Track hat ein oder mehrere Segmente: SegmentBeginnen lässt mit dem
//   nächsten Punkt ein neues beginnen (nicht vor dem ersten Punkt des Tracks,
//   also nie ein leeres Segment).
// - Kanalwerte (Puls, ..., Millisekunden) setzt KanalSetzen für den zuletzt
//   angelegten Punkt; eine Spalte entsteht erst mit dem ersten Wert.
// - VORHANDEN sagt, ob die Datei den Wert für wenigstens einen Punkt angibt;
//   der Sammler leitet es aus den abgelegten Punkten ab.
// Punkte außerhalb der Erde entfernt der Ablauf nach dem Leser
// (TRACKKONVERTIERUNG::PunkteAusserhalbEntfernen), für alle Formate gleich.
#pragma once

#include "core/Datensaetze.h"

#include <algorithm>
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
            Liste.Track(std::size_t(Laufend - 1)) = TRACKEINTRAG{};
        }
        PunkteImTrack = 0;
        SegmentWartet = false;
        Wartender = std::move(Name);
    }

    // Der nächste Punkt des laufenden Tracks beginnt ein neues Segment.
    void SegmentBeginnen() { SegmentWartet = PunkteImTrack > 0; }

    // Ein Kanalwert des zuletzt angelegten Punkts, z. B.
    // KanalSetzen(&KANAELE::Puls, std::uint16_t(142)).
    template <class T> void KanalSetzen(std::vector<T> KANAELE::*Spalte, T Wert) {
        Liste.Kanalwert(Liste.Kanaele.*Spalte, Liste.size() - 1) = Wert;
    }

    // Der nächste Punkt des laufenden Tracks, frisch angelegt; der Leser
    // füllt ihn, bis er den nächsten Punkt anlegt oder abschließt.
    KOORDINATEN& PunktAnhaengen() {
        Vermerken();
        if (Laufend == 0) TrackBeginnen();
        KOORDINATEN& p = Liste.emplace_back();
        Plaetze = static_cast<std::int32_t>(Liste.size());
        if ((Liste.size() & (MeldenAlle - 1)) == 0) StandMelden();
        TRACKEINTRAG& t = Liste.Tracktabelle[std::size_t(Laufend - 1)];
        if (SegmentWartet) [[unlikely]]
            SegmentVermerken(t);
        if (++PunkteImTrack == 1) {
            t.Trackname = std::move(Wartender);
            Wartender.clear();
        }
        t.AnzahlTrackpunkte = PunkteImTrack;
        Offen = &p;
        return p;
    }

    // Nimmt den zuletzt angelegten Punkt zurück (ein Leser, der erst nach
    // dem Füllen merkt, dass der Satz ungültig ist). Der Name des Tracks
    // wartet dann wieder auf den nächsten Punkt.
    void PunktVerwerfen() {
        if (Offen == nullptr) return;
        Offen = nullptr;
        TRACKEINTRAG& t = Liste.Tracktabelle[std::size_t(Laufend - 1)];
        if (PunkteImTrack == 1) {
            Wartender = std::move(t.Trackname);
            t.Trackname.clear();
        }
        // Begann der Punkt ein Segment, wartet es wieder auf den nächsten.
        if (!t.Segmentanfaenge.empty() && t.Segmentanfaenge.back() == PunkteImTrack - 1) {
            t.Segmentanfaenge.pop_back();
            SegmentWartet = true;
        }
        Liste.pop_back();
        Plaetze = static_cast<std::int32_t>(Liste.size());
        t.AnzahlTrackpunkte = --PunkteImTrack;
    }

    // Zahl der abgelegten Punkte und der Tracks mit Punkten.
    std::size_t Punkte() const { return Liste.size(); }
    std::int32_t TracksMitPunkten() const {
        return PunkteImTrack > 0 || Laufend == 0 ? Laufend : Laufend - 1;
    }
    // Punkte des laufenden Tracks.
    std::int32_t PunkteDesTracks() const { return PunkteImTrack; }

    // Ein leerer letzter Track fällt bei Abschliessen weg; ein Format mit
    // genau einem Track je Datei hat ihn aber auch, wenn die Datei leer ist
    // (Bleibt).
    enum class LEERERTRACK { Entfaellt, Bleibt };

    // Setzt die Trackanzahl; der Tabelleneintrag eines weggefallenen leeren
    // Tracks verschwindet.
    void Abschliessen(LEERERTRACK Leer = LEERERTRACK::Entfaellt) {
        Vermerken();
        Tracks = Leer == LEERERTRACK::Bleibt ? Laufend : TracksMitPunkten();
        Liste.Tracktabelle.resize(std::size_t(Tracks));
        Vorfaulter.Beenden(Liste.data(), Liste.size() * sizeof(KOORDINATEN));
    }

private:
    // Alle 2 MiB Punkte: der Vorfaulter holt die Seiten davor.
    static constexpr std::size_t MeldenAlle = (std::size_t(2) << 20) / sizeof(KOORDINATEN);
    void StandMelden() {
        Vorfaulter.Melden(Liste.data(), Liste.capacity() * sizeof(KOORDINATEN),
                          Liste.size() * sizeof(KOORDINATEN));
    }
    [[gnu::noinline]] void SegmentVermerken(TRACKEINTRAG& t) {
        t.Segmentanfaenge.push_back(PunkteImTrack);
        SegmentWartet = false;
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
    bool SegmentWartet = false;     // der nächste Punkt beginnt ein Segment
    std::string Wartender;          // Name, der auf den ersten Punkt wartet
    KOORDINATEN* Offen = nullptr;   // zuletzt angelegter, noch nicht vermerkter Punkt
    VORFAULTER Vorfaulter;
};
