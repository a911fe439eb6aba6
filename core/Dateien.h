// Dateizugriff der Leser und Schreiber: Lesen in großen Blöcken, Schreiben
// gepuffert in eine exklusiv angelegte Datei, und Teile von Dateinamen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Eine Datei (kein Ordner) dieses Namens existiert.
bool DateiExistiert(const std::string& Name);
// Irgendein Verzeichniseintrag dieses Namens existiert (auch Ordner oder
// verwaiste Verknüpfung): so ein Name ist für eine neue Datei belegt.
bool PfadBelegt(const std::string& Name);

// Die ganze Datei; leer (nullopt), wenn sie nicht zu öffnen ist oder größer
// als Grenze Bytes ist.
std::optional<std::string> DateiGanzLesen(const std::string& Name,
                                          std::size_t Grenze = std::size_t(1) << 30);

// Markiert den Konstruktor, der Bytes aus dem Speicher liest statt aus einer Datei.
struct AUSDEMSPEICHER {};
inline constexpr AUSDEMSPEICHER AusDemSpeicher{};

// Eine Quelle von Bytes, die erst beim Lesen entstehen (etwa ein Eintrag
// eines Archivs, der beim Lesen entpackt wird).
class BLOCKQUELLE {
public:
    virtual ~BLOCKQUELLE() = default;
    // Bis zu Anzahl Bytes; 0 am Ende oder nach einem Fehler.
    virtual std::size_t Lesen(char* Ziel, std::size_t Anzahl) = 0;
    // Die erwartete Zahl der Bytes (0, wenn unbekannt).
    virtual std::uint64_t Groesse() const = 0;
    // Das Ende war ein Fehler (beschädigte Daten), nicht das Ende der Daten.
    virtual bool Fehlerhaft() const = 0;
};

// Liest eine Datei in Blöcken zu 1 MiB; Byte() ist der schnelle Weg für
// Scanner, Lesen() für Datensätze fester Länge. Aus dem Speicher liest er
// einen Inhalt, den er besitzt, aus einer BLOCKQUELLE Bytes, die beim Lesen
// entstehen (ein Archiveintrag, der so nie ganz im Speicher steht), mit
// derselben Schnittstelle: so braucht ein Format nur einen Leser.
class BLOCKLESER {
public:
    explicit BLOCKLESER(const std::string& Name);
    BLOCKLESER(AUSDEMSPEICHER, std::string Inhalt);
    explicit BLOCKLESER(std::unique_ptr<BLOCKQUELLE> Quelle);
    ~BLOCKLESER();
    BLOCKLESER(const BLOCKLESER&) = delete;
    BLOCKLESER& operator=(const BLOCKLESER&) = delete;

    bool Offen() const { return Datei >= 0 || ImSpeicher || Quelle != nullptr; }
    // Die Quelle endete mit einem Fehler (nur bei einer BLOCKQUELLE).
    bool Fehlerhaft() const { return Quelle != nullptr && Quelle->Fehlerhaft(); }
    std::uint64_t Groesse() const { return DateiGroesse; }
    // Nächstes Byte (0..255) oder -1 am Dateiende.
    int Byte() {
        if (Position == Fuellung && !Nachladen()) return -1;
        return static_cast<unsigned char>(Puffer[Position++]);
    }
    // Liest bis zu Anzahl Bytes; gibt die Zahl der gelesenen zurück (0 erst
    // am Ende).
    std::size_t Lesen(char* Ziel, std::size_t Anzahl);

    // Nur für Tests: ist sie gesetzt, liefert Lesen() je Aufruf höchstens so
    // viele Bytes, wie eine Pipe es tun kann. Ein Leser muss bei jeder
    // Stückelung dasselbe lesen, auch wenn sie seine Schnellwege zerteilt.
    static inline std::size_t Stueckgrenze = 0;

private:
    bool Nachladen();
    int Datei = -1;
    std::uint64_t DateiGroesse = 0;
    bool ImSpeicher = false;
    std::unique_ptr<BLOCKQUELLE> Quelle;
    std::string Inhalt;     // im Speicher: Puffer zeigt hinein
    char* Puffer = nullptr; // sonst mit malloc angelegt
    std::size_t Position = 0;
    std::size_t Fuellung = 0;
};

// Schreibt gepuffert in eine neu angelegte Datei. Anlegen() überschreibt
// nie: existiert der Name, schlägt es fehl (EEXIST) und der Aufrufer nummeriert.
// Ab dem zweiten vollen Puffer schreibt ein eigener Faden ihn in die Datei,
// während der Aufrufer den nächsten füllt: große Ausgaben kosten so die Zeit
// des Formatierens, nicht die des Kerns dazu. Zwei Puffer, nie mehr.
class DATEISCHREIBER {
public:
    enum class Anlage { Angelegt, Existiert, Fehler };
    DATEISCHREIBER() = default;
    ~DATEISCHREIBER();
    DATEISCHREIBER(const DATEISCHREIBER&) = delete;
    DATEISCHREIBER& operator=(const DATEISCHREIBER&) = delete;

    Anlage Anlegen(const std::string& Name);
    void Schreiben(std::string_view Daten) {
        if (Fuellung + Daten.size() > Kapazitaet) {
            Leeren();
            if (Daten.size() > Kapazitaet) {
                DirektSchreiben(Daten);
                return;
            }
        }
        Daten.copy(Puffer + Fuellung, Daten.size());
        Fuellung += Daten.size();
    }
    void Schreiben(char c) { Schreiben(std::string_view(&c, 1)); }
    // Schreibt einen ganzen Block des Aufrufers ohne Umkopieren und gibt ihn
    // leer (mit seiner Kapazität) zurück: für Schreiber, die selbst in
    // Blöcken von rund 1 MiB sammeln. Große Blöcke schreibt der Nachschreiber.
    void BlockAbgeben(std::string& Block);
    // Schreibt den Rest und schließt; false, wenn irgendein Schreiben scheiterte.
    // Dann wird die unvollständige Datei entfernt: sie ist neu angelegt und
    // niemandes Daten, und eine halbe Datei sähe wie eine gültige aus.
    bool Schliessen();

private:
    struct NACHSCHREIBER;
    void Leeren();
    void DirektSchreiben(std::string_view Daten);
    void NachschreiberBeenden();
    void NachschreiberStarten();
    static constexpr std::size_t Kapazitaet = std::size_t(1) << 20;
    int Datei = -1;
    std::string Name; // der angelegten Datei
    char* Puffer = nullptr;
    char* Zweitpuffer = nullptr; // gehört dem Nachschreiber, solange er schreibt
    std::size_t Fuellung = 0;
    bool Fehlerhaft = false;
    bool Geleert = false;                   // der erste volle Puffer ist geschrieben
    NACHSCHREIBER* Nachschreiber = nullptr; // eigener Faden, erst ab dem zweiten vollen Puffer
};

// Teile eines Dateinamens; Trenner ist "/". Die Endung beginnt am letzten
// "." des Namens ohne Ordner und schließt den Punkt ein.
std::string DateinameOhneOrdner(std::string_view Pfad);
std::string Ordner(std::string_view Pfad); // mit "/" am Ende, leer ohne Ordner
std::string Dateiendung(std::string_view Pfad);
std::string OhneEndung(std::string_view Pfad);
std::string Grossbuchstaben(std::string_view Text); // nur ASCII

// Eine Datei, die das Programm mitbringt (mapname.dll, MapZones.dll, ...):
// neben dem Programm (Bauordner) oder installiert in ../share/pistrano/.
// Gibt es sie an keiner Stelle, der Name neben dem Programm.
std::string DatendateiFinden(std::string_view Name);
