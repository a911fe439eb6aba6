// XML-Overlay des GeoGrid-Viewers (*.ovl): eine XML-Datei, auch als einziger
// "*.xml"-Eintrag eines Zip-Archivs. Gelesen werden nur Elemente "object" mit
// dem Attribut clsName: "CLSID_GraphicLine" ist eine Linie (ein Track),
// "CLSID_GraphicText" ein Text (ein Wegpunkt). Im Objekt liefern "name" den
// Namen, "text" die Beschreibung eines Wegpunkts und "coordList" die Punkte:
// jedes leere Element mit Attributen darin ist ein Punkt mit x (Länge),
// y (Breite) und z (Höhe).
//
// Eigenheiten: expat dient als Scanner, der wie ein einfacher Teile-Scanner
// geführt wird. Ein Start-Tag setzt den laufenden Elementnamen, ein End-Tag
// ebenfalls, leere Elemente und Text lassen ihn stehen; "name" und "text"
// werden an ihrem End-Tag übernommen und gelten für den nächsten Punkt, müssen
// also vor der coordList stehen. Eine Linie ohne Punkte zählt nicht als
// Track, und ihr Name geht an keine andere Linie. Texte kommen als UTF-8 aus
// expat und werden Windows-1252; windows-1252 als Kodierung der Datei kennt
// der Leser.
// Fehlt z oder ist es leer, ist die Höhe unbekannt; als vorhanden gelten
// Höhen, sobald ein Trackpunkt eine hat. Eine am Dateiende noch offene Linie
// mit Punkten (abgeschnittene Datei) zählt als Track.
#include "core/Dateien.h"
#include "core/Tracksammler.h"
#include "core/Zeichensatz.h"
#include "core/Zip.h"
#include "overlay/OverlayHilfen.h"

#include <cstring>
#include <exception>
#include <expat.h>
#include <string_view>

using namespace overlay;

namespace {

// Kann die Datei ein XML-Dokument sein? expat bricht beim ersten Zeichen ab,
// das vor dem ersten Tag nicht stehen darf. Das prüft ein Blick auf den
// Anfang, damit eine große fremde Datei nicht erst ganz gelesen wird.
// Nach Leerraum (und UTF-8-BOM) muss '<' folgen; UTF-16 mit BOM und eine
// Datei, deren Anfang nur Leerraum ist, entscheidet expat selbst.
bool KannXmlSein(const std::string& Dateiname) {
    BLOCKLESER Leser(Dateiname);
    if (!Leser.Offen()) return true; // den Fehler meldet das Lesen
    unsigned char Anfang[4096];
    std::size_t n = Leser.Lesen(reinterpret_cast<char*>(Anfang), sizeof Anfang);
    if (n >= 2 &&
        ((Anfang[0] == 0xFF && Anfang[1] == 0xFE) || (Anfang[0] == 0xFE && Anfang[1] == 0xFF)))
        return true;
    std::size_t i = n >= 3 && Anfang[0] == 0xEF && Anfang[1] == 0xBB && Anfang[2] == 0xBF ? 3 : 0;
    while (i < n &&
           (Anfang[i] == ' ' || Anfang[i] == '\t' || Anfang[i] == '\r' || Anfang[i] == '\n'))
        ++i;
    return i == n || Anfang[i] == '<';
}

bool GleichOhneGross(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        char x = *a, y = *b;
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return *a == *b;
}

// expat kennt ISO-8859-1, aber nicht windows-1252.
int KodierungKennen(void*, const XML_Char* Name, XML_Encoding* Info) {
    if (!GleichOhneGross(Name, "windows-1252") && !GleichOhneGross(Name, "cp1252") &&
        !GleichOhneGross(Name, "x-cp1252"))
        return XML_STATUS_ERROR;
    for (int i = 0; i < 256; ++i)
        Info->map[i] = int(Win1252Tabelle[i]);
    Info->data = nullptr;
    Info->convert = nullptr;
    Info->release = nullptr;
    return XML_STATUS_OK;
}

const char* Attribut(const XML_Char** Attribute, const char* Name) {
    if (Attribute == nullptr) return nullptr;
    for (int i = 0; Attribute[i] != nullptr; i += 2)
        if (std::strcmp(Attribute[i], Name) == 0) return Attribute[i + 1];
    return nullptr;
}

class OVLSCANNER {
public:
    OVLSCANNER(const TRACKKONVERTIERUNG& K, TRACKSAMMLER& Sammler, WEGPUNKTLISTE& Wegpunkte,
               std::int32_t WegpunktPlaetze, const std::string& Daten)
        : K(K), Sammler(Sammler), Wegpunkte(Wegpunkte), WPKopie(WegpunktPlaetze), Daten(Daten) {}

    void Scannen() {
        XML_Parser p = XML_ParserCreate(nullptr);
        if (p == nullptr) throw std::bad_alloc();
        Parser = p;
        XML_SetUserData(p, this);
        XML_SetUnknownEncodingHandler(p, KodierungKennen, nullptr);
        XML_SetElementHandler(
            p,
            [](void* d, const XML_Char* n, const XML_Char** a) {
                static_cast<OVLSCANNER*>(d)->Anfang(n, a);
            },
            [](void* d, const XML_Char* n) { static_cast<OVLSCANNER*>(d)->Ende(n); });
        XML_SetCharacterDataHandler(p, [](void* d, const XML_Char* s, int n) {
            static_cast<OVLSCANNER*>(d)->Inhalt.append(s, std::size_t(n));
        });
        // Ein Fehler der Datei beendet das Scannen; was bis dahin gelesen
        // wurde, bleibt (wie bei einem Scanner, der einfach aufhört).
        XML_Parse(p, Daten.data(), int(Daten.size()), 1);
        XML_ParserFree(p);
        if (Fehler) std::rethrow_exception(Fehler);
    }

    std::int32_t WP = 0;

private:
    enum TEIL { Start, Leer, EndTag };

    void Anfang(const XML_Char* Name, const XML_Char** Attribute) {
        // Ein leeres Element (<p .../>) erkennt man am "/" vor ">" im Tag.
        XML_Index Pos = XML_GetCurrentByteIndex(Parser);
        int Laenge = XML_GetCurrentByteCount(Parser);
        bool IstLeer = Pos >= 0 && Laenge >= 2 &&
                       std::size_t(Pos) + std::size_t(Laenge) <= Daten.size() &&
                       Daten[std::size_t(Pos) + std::size_t(Laenge) - 2] == '/';
        if (IstLeer) {
            LeerOffen = true;
            Teil(Leer, Attribute);
        } else {
            Name_ = Name;
            Inhalt.clear();
            Teil(Start, Attribute);
        }
    }
    void Ende(const XML_Char* Name) {
        if (LeerOffen) {
            LeerOffen = false;
            return;
        }
        Name_ = Name;
        Teil(EndTag, nullptr);
        Inhalt.clear();
    }

    void Teil(TEIL Art, const XML_Char** Attribute) {
        if (Fehler) return;
        try {
            TeilBehandeln(Art, Attribute);
        } catch (...) {
            // Keine Ausnahme durch expat hindurch: merken, anhalten, danach werfen.
            Fehler = std::current_exception();
            XML_StopParser(Parser, XML_FALSE);
        }
    }

    void TeilBehandeln(TEIL Art, const XML_Char** Attribute) {
        bool MitAttributen = Attribute != nullptr && Attribute[0] != nullptr;
        if (Art == EndTag && Name_ == "object") {
            // Die nächste Linie beginnt einen neuen Track. Ein Name, den kein
            // Punkt des Objekts genommen hat, gehört keinem anderen Track.
            if (Linie) NeuerTrack = true;
            Trackname.clear();
            Linie = TextObjekt = false;
        }
        if (Name_ == "object") {
            const char* Klasse = Attribut(Attribute, "clsName");
            if (Klasse != nullptr && std::strcmp(Klasse, "CLSID_GraphicLine") == 0) {
                Linie = true;
                TextObjekt = false;
            } else if (Klasse != nullptr && std::strcmp(Klasse, "CLSID_GraphicText") == 0) {
                TextObjekt = true;
            }
        }
        if (Name_ == "name" && Linie) {
            if (!Inhalt.empty()) Trackname = Utf8ZuWin1252(Inhalt);
            Name_.clear();
        }
        if (Name_ == "coordList" && Linie && MitAttributen) Linienpunkt(Attribute);
        if (Name_ == "name" && TextObjekt) {
            Wegpunktplatz(K, Wegpunkte, std::size_t(WP), WPKopie).Name = Utf8ZuWin1252(Inhalt);
            Name_.clear();
        }
        if (Name_ == "coordList" && TextObjekt && MitAttributen) {
            WEGPUNKTE& w = Wegpunktplatz(K, Wegpunkte, std::size_t(WP), WPKopie);
            w.Laengengrad = Zahl(Attribute, "x");
            w.Breitengrad = Zahl(Attribute, "y");
            w.Hoehe = Hoehe(Attribute);
            w.Datum.clear();
            w.Uhrzeit.clear();
            w.Kommentar.clear();
            ++WP;
        }
        if (Name_ == "text" && TextObjekt) {
            Wegpunktplatz(K, Wegpunkte, std::size_t(WP), WPKopie).Beschreibung =
                Utf8ZuWin1252(Inhalt);
            Name_.clear();
        }
    }

    // Ein Name gilt für den nächsten Punkt: am ersten einer Linie ist er der
    // Trackname; ein späterer beginnt keinen Track und entfällt (ein Punkt
    // trägt keinen Namen).
    void Linienpunkt(const XML_Char** Attribute) {
        const double x = Zahl(Attribute, "x"), y = Zahl(Attribute, "y");
        const double z = Hoehe(Attribute);
        if (NeuerTrack) {
            Sammler.TrackBeginnen(std::move(Trackname));
            Trackname.clear();
            NeuerTrack = false;
        }
        KOORDINATEN& p = Sammler.PunktAnhaengen();
        p.Laengengrad = x;
        p.Breitengrad = y;
        p.Hoehe = z;
        Trackname.clear();
    }

    double Zahl(const XML_Char** Attribute, const char* Name) const {
        const char* w = Attribut(Attribute, Name);
        return OverlayZahl(K, w == nullptr ? "" : w);
    }
    // Ohne z oder mit leerem z ist die Höhe unbekannt.
    double Hoehe(const XML_Char** Attribute) const {
        const char* z = Attribut(Attribute, "z");
        if (z == nullptr || std::string_view(z).find_first_not_of(" \t") == std::string_view::npos)
            return HoeheUnbekannt;
        return OverlayZahl(K, z);
    }

    const TRACKKONVERTIERUNG& K;
    TRACKSAMMLER& Sammler;
    WEGPUNKTLISTE& Wegpunkte;
    std::int32_t WPKopie;
    const std::string& Daten;
    XML_Parser Parser = nullptr;
    std::exception_ptr Fehler;

    std::string Name_;     // laufender Elementname
    std::string Inhalt;    // Text seit dem letzten Start- oder End-Tag (UTF-8)
    std::string Trackname; // für den nächsten Punkt
    bool LeerOffen = false;
    bool Linie = false, TextObjekt = false;
    bool NeuerTrack = true; // der nächste Punkt einer Linie beginnt einen Track
};

} // namespace

Ergebnis TRACKKONVERTIERUNG::OverlayXmlLesen(TRACKPUNKTLISTE& Trackpunkte,
                                             std::int32_t& AnzahlTracks, WEGPUNKTLISTE& Wegpunkte,
                                             std::int32_t& AnzahlWegpunkte,
                                             const std::string& Dateiname, VORHANDEN& Vorhanden,
                                             std::int32_t& TrackpunktPlaetze,
                                             std::int32_t WegpunktPlaetze) const {
    AnzahlTracks = 0;
    AnzahlWegpunkte = 0;
    Vorhanden = {};
    std::optional<std::string> Daten = ZipEintragLesen(Dateiname, ".xml");
    if (!Daten || Daten->empty()) {
        if (!KannXmlSein(Dateiname)) return Ergebnis::KeineDaten;
        Daten = DateiGanzLesen(Dateiname);
    }
    if (!Daten || Daten->empty()) return Ergebnis::NichtLesbar;

    // Eine am Ende noch offene Linie mit Punkten zählt mit: der Sammler
    // schließt sie ab.
    TRACKSAMMLER Sammler(Trackpunkte, AnzahlTracks, TrackpunktPlaetze, Vorhanden);
    OVLSCANNER s(*this, Sammler, Wegpunkte, WegpunktPlaetze, *Daten);
    s.Scannen();
    AnzahlWegpunkte = s.WP;
    if (Sammler.Punkte() > 0 || s.WP > 0) {
        Sammler.Abschliessen();
        return Ergebnis::Erfolg;
    }
    AnzahlWegpunkte = 0;
    return Ergebnis::KeineDaten;
}
