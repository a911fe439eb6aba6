#include "core/Zip.h"

#include <algorithm>
#include <cstdint>
#include <zip.h>

namespace {

constexpr std::uint64_t Hoechstgroesse = std::uint64_t(1) << 30;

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

struct ARCHIV {
    zip_t* z = nullptr;
    ~ARCHIV() {
        if (z != nullptr) zip_discard(z);
    }
};

} // namespace

std::optional<std::string> ZipEintragLesen(const std::string& Archiv, std::string_view Endung) {
    int Fehler = 0;
    ARCHIV a;
    a.z = zip_open(Archiv.c_str(), ZIP_RDONLY, &Fehler);
    if (a.z == nullptr) return std::nullopt;
    zip_int64_t Anzahl = zip_get_num_entries(a.z, 0);
    for (zip_int64_t i = 0; i < Anzahl; ++i) {
        zip_stat_t s;
        if (zip_stat_index(a.z, zip_uint64_t(i), 0, &s) != 0 || s.name == nullptr) continue;
        std::string_view Name(s.name);
        if (Name.empty() || Name.back() == '/' || !EndetAuf(Name, Endung)) continue;
        if (!(s.valid & ZIP_STAT_SIZE) || s.size > Hoechstgroesse) return std::nullopt;
        zip_file_t* f = zip_fopen_index(a.z, zip_uint64_t(i), 0);
        if (f == nullptr) return std::nullopt;
        // In Stücken lesen: ein Kopf, der eine große Größe nur vorgibt, kostet
        // so keinen Speicher für Daten, die es nicht gibt.
        std::string Inhalt;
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
        if (Inhalt.size() != s.size) return std::nullopt;
        return Inhalt;
    }
    return std::nullopt;
}

std::optional<std::string> ZipArchivBauen(const std::string& Eintragname, std::string_view Daten) {
    zip_error_t Fehler;
    zip_error_init(&Fehler);
    zip_source_t* Puffer = zip_source_buffer_create(nullptr, 0, 0, &Fehler);
    if (Puffer == nullptr) return std::nullopt;
    zip_t* z = zip_open_from_source(Puffer, ZIP_TRUNCATE, &Fehler);
    if (z == nullptr) {
        zip_source_free(Puffer);
        return std::nullopt;
    }
    zip_source_keep(Puffer); // das Archiv gibt die Quelle beim Schließen frei
    std::optional<std::string> Ergebnis;
    zip_source_t* Eintrag = zip_source_buffer(z, Daten.data(), Daten.size(), 0);
    zip_int64_t i = Eintrag ? zip_file_add(z, Eintragname.c_str(), Eintrag, ZIP_FL_ENC_UTF_8) : -1;
    if (i < 0) {
        if (Eintrag != nullptr) zip_source_free(Eintrag);
        zip_discard(z);
        zip_source_free(Puffer);
        return std::nullopt;
    }
    zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_DEFLATE, 1);
    if (zip_close(z) != 0) {
        zip_discard(z);
        zip_source_free(Puffer);
        return std::nullopt;
    }
    zip_stat_t s;
    if (zip_source_stat(Puffer, &s) == 0 && (s.valid & ZIP_STAT_SIZE) &&
        zip_source_open(Puffer) == 0) {
        std::string Bytes(std::size_t(s.size), '\0');
        zip_int64_t n = zip_source_read(Puffer, Bytes.data(), s.size);
        zip_source_close(Puffer);
        if (n >= 0 && zip_uint64_t(n) == s.size) Ergebnis = std::move(Bytes);
    }
    zip_source_free(Puffer);
    return Ergebnis;
}
