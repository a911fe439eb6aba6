/*
 * Opens a zip archive read-only with libzip and uses the first non-directory entry whose name
 * ends, without regard to ASCII case, on a given suffix. ZipEintragLesen unpacks that entry whole
 * into a string, and ZipEintragOeffnen hands it out as a BLOCKQUELLE that inflates on each read.
 * Both check the size from the entry's header before reading and accept only output of exactly
 * that size. The ARCHIV holder discards the archive on every early return, and ZIPSTROM takes it
 * over so the archive stays open as long as its entry. ZipArchivBauen writes a one-entry deflated
 * archive into a memory buffer and reads the finished bytes back.
 */
#include "core/Zip.h"

#include <algorithm>
#include <cstdint>
#include <zip.h>

namespace {

// Limit for ZipEintragLesen: 1 << 30 bytes (1 GiB), checked before any memory for the content is
// reserved.
constexpr std::uint64_t Hoechstgroesse = std::uint64_t(1) << 30;
// Ab dieser Größe muss ein Eintrag, der als Strom gelesen wird, mindestens
// ein Hundertstel davon gepackt belegen.
constexpr std::uint64_t Bombengrenze = std::uint64_t(64) << 20;
// Unpacked size divided by packed size. For example, 200 MiB from 1 MiB gives 200 > 100, so the
// entry is refused.
constexpr std::uint64_t Hoechstverhaeltnis = 100;

// Only A-Z are folded, so other bytes, including UTF-8 sequences, must match exactly. "Route.KML"
// ends on ".kml", but a name shorter than the suffix never does.
bool EndetAuf(std::string_view Name, std::string_view Endung) {
    if (Name.size() < Endung.size()) return false;
    std::string_view Ende = Name.substr(Name.size() - Endung.size());
    for (std::size_t i = 0; i < Endung.size(); ++i) {
        char a = Ende[i], b = Endung[i];
        if (a >= 'A' && a <= 'Z') a = char(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = char(b - 'A' + 'a');
        if (a != b) return false;
    }
    return true;
}

// Owns the archive handle, and zip_discard closes it without writing anything back. Ownership
// moves by copying z and setting the source to nullptr.
struct ARCHIV {
    zip_t* z = nullptr;
    ~ARCHIV() {
        if (z != nullptr) zip_discard(z);
    }
};

// Index und Angaben des ersten passenden Eintrags; false, wenn keiner passt.
bool EintragFinden(zip_t* z, std::string_view Endung, zip_uint64_t& Index, zip_stat_t& s) {
    // A negative count makes the loop run zero times, so the result is "no match".
    zip_int64_t Anzahl = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < Anzahl; ++i) {
        // An entry that cannot be stat'ed or has no name is skipped; it does not end the search.
        if (zip_stat_index(z, zip_uint64_t(i), 0, &s) != 0 || s.name == nullptr) continue;
        std::string_view Name(s.name);
        // A name ending in '/' is a directory entry in zip and cannot be the wanted file.
        if (Name.empty() || Name.back() == '/' || !EndetAuf(Name, Endung)) continue;
        Index = zip_uint64_t(i);
        return true;
    }
    return false;
}

class ZIPSTROM : public BLOCKQUELLE {
public:
    // Takes the archive out of a; because a.z is nulled, a's destructor no longer discards it.
    ZIPSTROM(ARCHIV&& a, zip_file_t* f, std::uint64_t Groesse) : Datei(f), Erwartet(Groesse) {
        Archiv.z = a.z;
        a.z = nullptr;
    }
    // The entry is closed here; the member Archiv is destroyed after this body and only then
    // discards the archive.
    ~ZIPSTROM() override {
        if (Datei != nullptr) zip_fclose(Datei);
    }
    ZIPSTROM(const ZIPSTROM&) = delete;
    ZIPSTROM& operator=(const ZIPSTROM&) = delete;

    // Returns 0 for the end and for every later call, because Datei is nulled on the first end.
    std::size_t Lesen(char* Ziel, std::size_t Anzahl) override {
        if (Datei == nullptr || Anzahl == 0) return 0;
        zip_int64_t n = zip_fread(Datei, Ziel, Anzahl);
        // A chunk is only counted while the total stays within the header size. With Erwartet
        // 1000, Gelesen 900 and n 200, the total would be 1100, so the stream ends as faulty.
        if (n > 0 && Gelesen + zip_uint64_t(n) <= Erwartet) {
            Gelesen += zip_uint64_t(n);
            return std::size_t(n);
        }
        // Ende: richtig nur mit genau der Größe aus dem Kopf.
        Fehler = n != 0 || Gelesen != Erwartet;
        zip_fclose(Datei);
        Datei = nullptr;
        return 0;
    }
    std::uint64_t Groesse() const override { return Erwartet; }
    bool Fehlerhaft() const override { return Fehler; }

private:
    ARCHIV Archiv; // vor Datei angelegt, nach ihr entfernt
    zip_file_t* Datei;
    std::uint64_t Erwartet;
    std::uint64_t Gelesen = 0;
    bool Fehler = false;
};

} // namespace

std::unique_ptr<BLOCKQUELLE> ZipEintragOeffnen(const std::string& Archiv, std::string_view Endung) {
    int Fehler = 0;
    ARCHIV a;
    a.z = zip_open(Archiv.c_str(), ZIP_RDONLY, &Fehler);
    if (a.z == nullptr) return nullptr;
    zip_uint64_t i = 0;
    zip_stat_t s;
    if (!EintragFinden(a.z, Endung, i, s)) return nullptr;
    const zip_uint64_t Noetig = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE;
    if ((s.valid & Noetig) != Noetig || s.size == 0) return nullptr;
    // Entries up to 64 MiB pass at any ratio. max(..., 1) keeps a packed size of 0 from dividing
    // by zero. 100 MiB from 500 KiB gives a ratio of 204, so nullptr is returned.
    if (s.size > Bombengrenze &&
        s.size / std::max<zip_uint64_t>(s.comp_size, 1) > Hoechstverhaeltnis)
        return nullptr;
    zip_file_t* f = zip_fopen_index(a.z, i, 0);
    if (f == nullptr) return nullptr;
    // Moving a nulls the local's handle, so the archive now lives in the stream.
    return std::make_unique<ZIPSTROM>(std::move(a), f, s.size);
}

std::optional<std::string> ZipEintragLesen(const std::string& Archiv, std::string_view Endung) {
    int Fehler = 0;
    ARCHIV a;
    a.z = zip_open(Archiv.c_str(), ZIP_RDONLY, &Fehler);
    if (a.z == nullptr) return std::nullopt;
    zip_uint64_t i = 0;
    zip_stat_t s;
    if (EintragFinden(a.z, Endung, i, s)) {
        // An unknown or too large size is refused before anything is read or allocated.
        if (!(s.valid & ZIP_STAT_SIZE) || s.size > Hoechstgroesse) return std::nullopt;
        zip_file_t* f = zip_fopen_index(a.z, i, 0);
        if (f == nullptr) return std::nullopt;
        // In Stücken lesen: ein Kopf, der eine große Größe nur vorgibt, kostet
        // so keinen Speicher für Daten, die es nicht gibt.
        std::string Inhalt;
        // Example: the header claims 5 MiB, but the data ends after 300 KiB. The string grows by 1
        // MiB, shrinks to 300 KiB after the read, and the next read returns 0. Then the size check
        // below gives nullopt.
        constexpr std::size_t Stueck = std::size_t(1) << 20;
        while (Inhalt.size() < s.size) {
            std::size_t Alt = Inhalt.size();
            std::size_t Wunsch = std::size_t(std::min<zip_uint64_t>(s.size - Alt, Stueck));
            Inhalt.resize(Alt + Wunsch);
            zip_int64_t n = zip_fread(f, Inhalt.data() + Alt, Wunsch);
            if (n <= 0) break;
            Inhalt.resize(Alt + std::size_t(n));
        }
        zip_fclose(f);
        // Only exactly the header size counts. Less data, or a read error (n < 0), gives nullopt.
        if (Inhalt.size() != s.size) return std::nullopt;
        return Inhalt;
    }
    return std::nullopt;
}

std::optional<std::string> ZipArchivBauen(const std::string& Eintragname, std::string_view Daten) {
    zip_error_t Fehler;
    zip_error_init(&Fehler);
    // An empty, growable buffer; with ZIP_TRUNCATE the archive opened on it starts with no
    // entries.
    zip_source_t* Puffer = zip_source_buffer_create(nullptr, 0, 0, &Fehler);
    if (Puffer == nullptr) return std::nullopt;
    zip_t* z = zip_open_from_source(Puffer, ZIP_TRUNCATE, &Fehler);
    if (z == nullptr) {
        // The archive was not created, so the buffer is still owned here and must be freed.
        zip_source_free(Puffer);
        return std::nullopt;
    }
    // The extra reference keeps the buffer alive through zip_close, so its bytes can be read
    // below; every later exit releases that reference with zip_source_free.
    zip_source_keep(Puffer); // das Archiv gibt die Quelle beim Schließen frei
    std::optional<std::string> Ergebnis;
    // freep 0: libzip does not free Daten. Daten must stay valid until zip_close, which reads and
    // compresses the entry.
    zip_source_t* Eintrag = zip_source_buffer(z, Daten.data(), Daten.size(), 0);
    zip_int64_t i = Eintrag ? zip_file_add(z, Eintragname.c_str(), Eintrag, ZIP_FL_ENC_UTF_8) : -1;
    if (i < 0) {
        // When zip_file_add fails, the entry source still belongs to the caller.
        if (Eintrag != nullptr) zip_source_free(Eintrag);
        zip_discard(z);
        zip_source_free(Puffer);
        return std::nullopt;
    }
    zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_DEFLATE, 1);
    // If closing fails, the archive is still open and must be discarded.
    if (zip_close(z) != 0) {
        zip_discard(z);
        zip_source_free(Puffer);
        return std::nullopt;
    }
    zip_stat_t s;
    // The written archive is in the buffer: its size comes from stat, and then it is read in one
    // call.
    if (zip_source_stat(Puffer, &s) == 0 && (s.valid & ZIP_STAT_SIZE) &&
        zip_source_open(Puffer) == 0) {
        std::string Bytes(std::size_t(s.size), '\0');
        zip_int64_t n = zip_source_read(Puffer, Bytes.data(), s.size);
        zip_source_close(Puffer);
        // Only a complete read sets Ergebnis; otherwise nullopt is returned.
        if (n >= 0 && zip_uint64_t(n) == s.size) Ergebnis = std::move(Bytes);
    }
    zip_source_free(Puffer);
    return Ergebnis;
}
