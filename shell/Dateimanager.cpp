#include "shell/Dateimanager.h"

#include "core/Dateien.h"

#include <expat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

const std::string Kennung(DateimanagerKennung);

std::string Klein(std::string_view t) {
    std::string s(t);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// "gpx" aus "/GPX", "oeffnen" für den Eintrag ohne Schalter.
std::string Kuerzel(const KONTEXTEINTRAG& e) {
    if (e.Schalter.empty()) return "oeffnen";
    std::string k;
    for (char c : Klein(e.Schalter))
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) k += c;
    return k;
}

std::string Befehlsende(const KONTEXTEINTRAG& e) {
    return e.Schalter.empty() ? std::string() : " " + e.Schalter;
}

// Ein Zeichenkettenwert einer Schlüsseldatei (.desktop, .nemo_action).
std::string SchluesselWert(std::string_view t) {
    std::string s;
    for (char c : t) {
        switch (c) {
        case '\\':
            s += "\\\\";
            break;
        case '\n':
            s += "\\n";
            break;
        case '\r':
            s += "\\r";
            break;
        case '\t':
            s += "\\t";
            break;
        default:
            s += c;
        }
    }
    return s;
}

// Text für uca.xml. NurAscii: für ein Dokument, das eine andere Kodierung als
// UTF-8 erklärt, wird jedes Zeichen außerhalb von ASCII eine Zeichenreferenz
// (gültig in jeder Kodierung, die ASCII enthält). Der Text ist UTF-8.
std::string XmlText(std::string_view t, bool NurAscii) {
    std::string s;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const auto c = static_cast<unsigned char>(t[i]);
        if (c == '&') {
            s += "&amp;";
        } else if (c == '<') {
            s += "&lt;";
        } else if (c == '>') {
            s += "&gt;";
        } else if (c >= 0x80 && NurAscii) {
            const std::size_t n = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
            std::uint32_t z = c & (0x7F >> n);
            for (std::size_t k = 1; k < n && i + 1 < t.size(); ++k)
                z = (z << 6) | (static_cast<unsigned char>(t[++i]) & 0x3F);
            s += "&#" + std::to_string(z) + ";";
        } else {
            s += char(c);
        }
    }
    return s;
}

bool GueltigesUtf8(std::string_view t) {
    for (std::size_t i = 0; i < t.size();) {
        const auto c = static_cast<unsigned char>(t[i]);
        std::size_t n = c < 0x80         ? 1
                        : (c >> 5) == 6  ? 2
                        : (c >> 4) == 14 ? 3
                        : (c >> 3) == 30 ? 4
                                         : 0;
        if (n == 0 || i + n > t.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(t[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// Der Programmpfad als Befehlsersetzung "$(printf "\057usr...")": jedes Byte
// außer Buchstaben, Ziffern und "/._-" als Oktalfolge. So steht im Eintrag
// kein "%", kein "=" und kein Byte außerhalb von ASCII, was immer der Pfad
// enthält (der Pfad endet auf den Programmnamen, nie auf einen Zeilenumbruch,
// den die Befehlsersetzung abschneiden würde).
std::string PrintfPfad(std::string_view Pfad) {
    std::string s = "\"$(printf \"";
    for (char c : Pfad) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
            b == '/' || b == '.' || b == '_' || b == '-') {
            s += c;
        } else {
            s += '\\';
            s += char('0' + (b >> 6));
            s += char('0' + ((b >> 3) & 7));
            s += char('0' + (b & 7));
        }
    }
    return s + "\")\"";
}

// Die Hülle "/bin/sh -c 'exec "$(printf ...)" "$@"' pistrano", hinter der die
// Feldcodes und der Schalter als "$@" folgen: für Programmpfade, die ein
// Dateimanager nicht wörtlich in seine Befehlszeile nehmen kann.
std::vector<std::string> HuellenArgumente(std::string_view Programm) {
    return {"/bin/sh", "-c", "exec " + PrintfPfad(Programm) + " \"$@\"", "pistrano"};
}

// Ersetzt eine Datei über eine Nachbardatei und rename(): nie halb geschrieben.
// Eine Datei, die schon so aussieht, bleibt unberührt.
bool DateiErsetzen(const fs::path& Ziel, const std::string& Inhalt, fs::perms Rechte) {
    std::error_code f;
    if (fs::is_regular_file(fs::symlink_status(Ziel, f)) &&
        (fs::status(Ziel, f).permissions() & fs::perms::all) == (Rechte & fs::perms::all)) {
        auto Alt = DateiGanzLesen(Ziel.string(), Inhalt.size());
        if (Alt && *Alt == Inhalt) return true;
    }
    fs::create_directories(Ziel.parent_path(), f);
    if (f) return false;
    fs::path Neu = Ziel;
    Neu += ".pistrano-neu";
    {
        std::ofstream o(Neu, std::ios::binary | std::ios::trunc);
        if (!o) return false;
        o.write(Inhalt.data(), std::streamsize(Inhalt.size()));
        o.close();
        if (!o) {
            fs::remove(Neu, f);
            return false;
        }
    }
    fs::permissions(Neu, Rechte, f);
    fs::rename(Neu, Ziel, f);
    if (f) fs::remove(Neu, f);
    return !f;
}

// Die Datei beginnt (in den ersten Zeilen) mit unserer Kennung.
bool TraegtKennung(const fs::path& Datei) {
    std::ifstream i(Datei, std::ios::binary);
    std::string Anfang(512, '\0');
    i.read(Anfang.data(), std::streamsize(Anfang.size()));
    Anfang.resize(std::size_t(i.gcount()));
    return Anfang.find(Kennung) != std::string::npos;
}

std::vector<fs::path> Dateien(const fs::path& Ordner) {
    std::vector<fs::path> v;
    std::error_code f;
    for (fs::directory_iterator it(Ordner, f), Ende; !f && it != Ende; it.increment(f))
        if (it->is_regular_file(f)) v.push_back(it->path());
    return v;
}

// ---- KDE/Dolphin ----

fs::path KdeDatei(const DATEIMANAGER_ORTE& o) {
    return fs::path(o.Daten) / "kio/servicemenus" / (Kennung + ".desktop");
}

// Programm und Schalter für Exec= eines Dienstmenüs. Dolphin nimmt das erste
// Wort wörtlich als Programm (ohne "%%" aufzulösen, Wörter mit "=" gelten als
// Umgebungszuweisung) und liest die Datei als UTF-8: ein Pfad mit "%", "="
// oder Bytes außerhalb von UTF-8 geht deshalb durch die Hülle.
std::string KdeExec(const std::string& Programm, const KONTEXTEINTRAG& e) {
    std::string Exec;
    if (Programm.find_first_of("%=") != std::string::npos || !GueltigesUtf8(Programm)) {
        for (const std::string& a : HuellenArgumente(Programm))
            Exec += DesktopExecArgument(a) + " ";
    } else {
        Exec = DesktopExecArgument(Programm) + " ";
    }
    return Exec + "%f" + Befehlsende(e);
}

std::string KdeDienstmenue(const std::string& Programm, const std::vector<KONTEXTEINTRAG>& E) {
    std::string s = "[Desktop Entry]\n# " + Kennung + ": von Pistrano erzeugt\n";
    s += "Type=Service\nName=Pistrano\nIcon=pistrano\nX-KDE-ServiceTypes=KonqPopupMenu/Plugin\n";
    s += "MimeType=application/octet-stream;\nX-KDE-Submenu=Pistrano\nActions=";
    for (const KONTEXTEINTRAG& e : E)
        s += "pistrano" + Kuerzel(e) + ";";
    s += "\n";
    for (const KONTEXTEINTRAG& e : E) {
        s += "\n[Desktop Action pistrano" + Kuerzel(e) + "]\n";
        s += "Name=" + SchluesselWert(e.Beschriftung) + "\nIcon=pistrano\n";
        s += "Exec=" + SchluesselWert(KdeExec(Programm, e)) + "\n";
    }
    return s;
}

// ---- GNOME Dateien ----

fs::path NautilusOrdner(const DATEIMANAGER_ORTE& o) {
    return fs::path(o.Daten) / "nautilus/scripts";
}

// GNOME Dateien startet das Skript im angezeigten Ordner mit den gewählten
// Namen als Argumenten, setzt die Befehlszeile aber vorher als Exec-Zeile
// zusammen: "%f", "%%", "%c" in einem Namen werden dabei ersetzt ("Tour%f.gpx"
// kommt als "Tour.gpx" an). Genau sind nur die Pfade in
// NAUTILUS_SCRIPT_SELECTED_FILE_PATHS, je einer pro Zeile. Die Argumente sagen
// deshalb nur, wie viele Zeilen zu einem Pfad gehören (ein Name darf
// Zeilenumbrüche enthalten). Steht weder im Argument noch in seinen Zeilen
// ein "%", müssen beide gleich sein; sonst gilt die Liste nicht (etwa geerbt
// statt von GNOME Dateien gesetzt), und es zählen die Argumente allein.
// Ohne Argumente: jede Zeile ein Pfad.
std::string NautilusSkript(const std::string& Programm, const KONTEXTEINTRAG& e) {
    std::string s = "#!/bin/sh\n# " + Kennung + ": von Pistrano erzeugt\n";
    s += "Programm=" + ShellArgument(Programm) + "\n";
    s += R"(NL='
'
umwandeln() {
  case $1 in
    '') return ;;
    /*) "$Programm" "$1")" +
         Befehlsende(e) + R"( ;;
    *) "$Programm" "$PWD/$1")" +
         Befehlsende(e) + R"( ;;
  esac
}
zeile() {
  case $Rest in
    *"$NL"*) Zeile=${Rest%%"$NL"*}; Rest=${Rest#*"$NL"} ;;
    *) Zeile=$Rest; Rest= ;;
  esac
}
# Der Pfad eines Arguments aus der Liste: eine Zeile je Zeilenumbruch mehr.
pfad() {
  case $1 in /*) Name=$1 ;; *) Name=$PWD/$1 ;; esac
  zeile; Pfad=$Zeile; Teil=$Name
  while :; do
    case $Teil in *"$NL"*) Teil=${Teil#*"$NL"} ;; *) break ;; esac
    [ -n "$Rest" ] || Gut=0
    zeile; Pfad=$Pfad$NL$Zeile
  done
  case $Name$Pfad in *%*) ;; *) [ "$Name" = "$Pfad" ] || Gut=0 ;; esac
}
Liste=${NAUTILUS_SCRIPT_SELECTED_FILE_PATHS-}
if [ "$#" -gt 0 ]; then
  Gut=0
  if [ -n "$Liste" ]; then
    Gut=1; Rest=$Liste
    for a do
      [ -n "$Rest" ] || Gut=0
      pfad "$a"
    done
    [ -z "$Rest" ] || Gut=0
  fi
  if [ "$Gut" = 1 ]; then
    Rest=$Liste
    for a do pfad "$a"; umwandeln "$Pfad"; done
  else
    for a do umwandeln "$a"; done
  fi
else
  Rest=$Liste
  while [ -n "$Rest" ]; do zeile; umwandeln "$Zeile"; done
fi
)";
    return s;
}

// ---- Nemo ----

fs::path NemoOrdner(const DATEIMANAGER_ORTE& o) {
    return fs::path(o.Daten) / "nemo/actions";
}

// Nemo ersetzt in Exec nur Feldcodes bis zum ersten "%", das keiner ist, und
// kennt kein "%%"; den Rest zerlegt es wie eine Shell-Zeile (GKeyFile: UTF-8).
// Ein Pfad mit "%" oder Bytes außerhalb von UTF-8 geht deshalb durch die Hülle.
std::string NemoAktion(const std::string& Programm, const KONTEXTEINTRAG& e) {
    std::string Exec;
    if (Programm.find('%') != std::string::npos || !GueltigesUtf8(Programm)) {
        for (const std::string& a : HuellenArgumente(Programm))
            Exec += ShellArgument(a) + " ";
    } else {
        Exec = ShellArgument(Programm) + " ";
    }
    std::string s = "[Nemo Action]\n# " + Kennung + ": von Pistrano erzeugt\n";
    s += "Active=true\nName=" + SchluesselWert(e.Beschriftung) + "\n";
    s += "Comment=" + SchluesselWert(e.Beschriftung) + "\n";
    s += "Exec=" + SchluesselWert(Exec + "%F" + Befehlsende(e)) + "\n";
    s += "Icon-Name=pistrano\nSelection=s\nExtensions=nodirs;\nQuote=single\n";
    return s;
}

bool IstNemoAktion(const fs::path& p) {
    std::string n = p.filename().string();
    return n.starts_with(Kennung + "-") && n.ends_with(".nemo_action");
}

// ---- Thunar ----

fs::path ThunarDatei(const DATEIMANAGER_ORTE& o) {
    return fs::path(o.Konfig) / "Thunar/uca.xml";
}

// Thunar ersetzt %f durch den Pfad in Shell-Anführung, "%%" durch "%" und
// führt die Zeile mit /bin/sh -c aus: der Programmpfad steht in einfachen
// Anführungszeichen mit verdoppeltem "%", ein Pfad außerhalb von UTF-8 als
// Befehlsersetzung (uca.xml ist ein Textdokument).
std::string ThunarBefehl(const std::string& Programm, const KONTEXTEINTRAG& e) {
    std::string Befehl;
    if (GueltigesUtf8(Programm)) {
        for (char c : ShellArgument(Programm)) {
            Befehl += c;
            if (c == '%') Befehl += '%';
        }
    } else {
        Befehl = PrintfPfad(Programm);
    }
    return Befehl + " %f" + Befehlsende(e);
}

std::string ThunarAktion(const std::string& Programm, const KONTEXTEINTRAG& e, bool NurAscii) {
    auto X = [NurAscii](std::string_view t) { return XmlText(t, NurAscii); };
    std::string s = "<action>\n";
    s += "\t<icon>pistrano</icon>\n";
    s += "\t<name>" + X(e.Beschriftung) + "</name>\n";
    s += "\t<submenu></submenu>\n";
    s += "\t<unique-id>" + Kennung + "-" + Kuerzel(e) + "</unique-id>\n";
    s += "\t<command>" + X(ThunarBefehl(Programm, e)) + "</command>\n";
    s += "\t<description>" + X(e.Beschriftung) + "</description>\n";
    s += "\t<range>1-1</range>\n\t<patterns>*</patterns>\n";
    s += "\t<audio-files/>\n\t<image-files/>\n\t<other-files/>\n\t<text-files/>\n"
         "\t<video-files/>\n</action>\n";
    return s;
}

// Die Lage der <action>-Elemente in uca.xml (Bytepositionen im Text).
struct UCA_ZERLEGUNG {
    XML_Parser Parser = nullptr;
    int Tiefe = 0;
    bool WurzelOk = false;
    bool WurzelLeer = false; // <actions/>
    std::size_t WurzelAnfang = 0, WurzelStartLaenge = 0;
    std::size_t WurzelEnde = 0; // Anfang von </actions>
    std::size_t AktionAnfang = 0;
    bool InId = false;
    std::string Id;
    std::string Kodierung;                                   // aus der XML-Deklaration, leer ohne
    std::vector<std::pair<std::size_t, std::size_t>> Unsere; // [Anfang, Ende)
};

void XMLCALL UcaStart(void* d, const XML_Char* Name, const XML_Char**) {
    auto& z = *static_cast<UCA_ZERLEGUNG*>(d);
    ++z.Tiefe;
    std::string_view n(Name);
    if (z.Tiefe == 1) {
        z.WurzelOk = n == "actions";
        z.WurzelAnfang = std::size_t(XML_GetCurrentByteIndex(z.Parser));
        z.WurzelStartLaenge = std::size_t(XML_GetCurrentByteCount(z.Parser));
    } else if (z.Tiefe == 2 && n == "action") {
        z.AktionAnfang = std::size_t(XML_GetCurrentByteIndex(z.Parser));
        z.Id.clear();
    } else if (z.Tiefe == 3 && n == "unique-id") {
        z.InId = true;
    }
}

void XMLCALL UcaEnde(void* d, const XML_Char* Name) {
    auto& z = *static_cast<UCA_ZERLEGUNG*>(d);
    std::string_view n(Name);
    const auto Index = std::size_t(XML_GetCurrentByteIndex(z.Parser));
    const auto Laenge = std::size_t(XML_GetCurrentByteCount(z.Parser));
    if (z.Tiefe == 1) {
        z.WurzelLeer = Laenge == 0;
        z.WurzelEnde = Index;
    } else if (z.Tiefe == 2 && n == "action") {
        if (z.Id.starts_with(Kennung + "-")) z.Unsere.emplace_back(z.AktionAnfang, Index + Laenge);
    } else if (z.Tiefe == 3) {
        z.InId = false;
    }
    --z.Tiefe;
}

void XMLCALL UcaText(void* d, const XML_Char* s, int n) {
    auto& z = *static_cast<UCA_ZERLEGUNG*>(d);
    if (z.InId) z.Id.append(s, std::size_t(n));
}

void XMLCALL UcaDeklaration(void* d, const XML_Char*, const XML_Char* Kodierung, int) {
    if (Kodierung != nullptr) static_cast<UCA_ZERLEGUNG*>(d)->Kodierung = Kodierung;
}

// Unsere Aktionen werden als Bytes eingefügt: nur Dokumente in einer
// Kodierung, die ASCII enthält (kein UTF-16/32, erkennbar an NUL-Bytes).
bool UcaZerlegen(const std::string& Text, UCA_ZERLEGUNG& z) {
    if (Text.find('\0') != std::string::npos) return false;
    XML_Parser p = XML_ParserCreate(nullptr);
    if (p == nullptr) return false;
    z.Parser = p;
    XML_SetUserData(p, &z);
    XML_SetXmlDeclHandler(p, UcaDeklaration);
    XML_SetElementHandler(p, UcaStart, UcaEnde);
    XML_SetCharacterDataHandler(p, UcaText);
    bool Ok = XML_Parse(p, Text.data(), int(Text.size()), XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree(p);
    z.Parser = nullptr;
    return Ok && z.WurzelOk;
}

// Entfernt die Bereiche samt Einrückung davor und Zeilenende danach.
std::string BereicheEntfernen(const std::string& Text,
                              const std::vector<std::pair<std::size_t, std::size_t>>& Bereiche,
                              std::size_t Bis) {
    std::string s;
    std::size_t Pos = 0;
    for (auto [a, e] : Bereiche) {
        std::size_t Anfang = a;
        while (Anfang > Pos && (Text[Anfang - 1] == ' ' || Text[Anfang - 1] == '\t'))
            --Anfang;
        s.append(Text, Pos, Anfang - Pos);
        if (e < Text.size() && Text[e] == '\r') ++e;
        if (e < Text.size() && Text[e] == '\n') ++e;
        Pos = e;
    }
    s.append(Text, Pos, Bis - Pos);
    return s;
}

const char* const UcaLeer = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<actions>\n</actions>\n";

// Schreibt uca.xml mit den Einträgen neu (leer: nur unsere entfernen).
// Fehlt die Datei und gibt es nichts zu schreiben, entsteht keine. Ist
// uca.xml eine Verknüpfung (etwa aus einer Sammlung von Konfigurationsdateien),
// wird ihr Ziel neben dem Ziel ersetzt und die Verknüpfung bleibt; eine
// Verknüpfung ins Leere oder auf etwas anderes als eine Datei bleibt unberührt.
void ThunarSchreiben(const DATEIMANAGER_ORTE& o, const std::string& Programm,
                     const std::vector<KONTEXTEINTRAG>& E) {
    fs::path Datei = ThunarDatei(o);
    std::error_code f;
    const fs::file_status Eintrag = fs::symlink_status(Datei, f);
    const bool Vorhanden = fs::exists(Eintrag);
    if (!Vorhanden && E.empty()) return;
    std::string Alt = UcaLeer;
    fs::perms Rechte = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                       fs::perms::others_read;
    if (Vorhanden) {
        if (fs::is_symlink(Eintrag)) {
            Datei = fs::canonical(Datei, f);
            if (f) return;
        }
        const fs::file_status Ziel = fs::status(Datei, f);
        if (f || !fs::is_regular_file(Ziel)) return;
        auto Inhalt = DateiGanzLesen(Datei.string(), std::size_t(64) << 20);
        if (!Inhalt) return;
        Alt = std::move(*Inhalt);
        Rechte = Ziel.permissions();
    }
    std::string Neu;
    if (!UcaXmlBearbeiten(Alt, Programm, E, Neu)) return;
    if (Neu != Alt) DateiErsetzen(Datei, Neu, Rechte);
}

bool ThunarRegistriert(const DATEIMANAGER_ORTE& o) {
    auto Inhalt = DateiGanzLesen(ThunarDatei(o).string(), std::size_t(64) << 20);
    UCA_ZERLEGUNG z;
    return Inhalt && UcaZerlegen(*Inhalt, z) && !z.Unsere.empty();
}

constexpr fs::perms Ausfuehrbar = fs::perms::owner_all | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read |
                                  fs::perms::others_exec;
constexpr fs::perms Lesbar =
    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;

void DateienEntfernen(const DATEIMANAGER_ORTE& o) {
    std::error_code f;
    if (TraegtKennung(KdeDatei(o))) fs::remove(KdeDatei(o), f);
    for (const fs::path& p : Dateien(NautilusOrdner(o)))
        if (TraegtKennung(p)) fs::remove(p, f);
    for (const fs::path& p : Dateien(NemoOrdner(o)))
        if (IstNemoAktion(p)) fs::remove(p, f);
}

} // namespace

DATEIMANAGER_ORTE DateimanagerOrteErmitteln() {
    const char* Heim = std::getenv("HOME");
    const std::string H = Heim != nullptr ? Heim : "";
    auto Ort = [&](const char* Variable, const char* Vorgabe) {
        const char* w = std::getenv(Variable);
        return (w != nullptr && *w == '/') ? std::string(w) : H + Vorgabe;
    };
    return {Ort("XDG_DATA_HOME", "/.local/share"), Ort("XDG_CONFIG_HOME", "/.config")};
}

std::string KontextBeschriftung(std::string_view Bezeichnung) {
    std::size_t Ende = std::min(Bezeichnung.find(" ["), Bezeichnung.find('-'));
    std::string_view Name = Bezeichnung.substr(0, Ende);
    std::size_t Klammer = Bezeichnung.find(" (");
    std::string_view Muster =
        Klammer == std::string_view::npos ? std::string_view() : Bezeichnung.substr(Klammer);
    return "Mit Pistrano zu " + std::string(Name) + std::string(Muster) + " konvertieren";
}

std::vector<KONTEXTEINTRAG> KontexteintraegeBauen(const std::vector<ZIEL_FORMAT_PARAMETER>& Ziele) {
    std::vector<KONTEXTEINTRAG> v{{std::string(OeffnenBeschriftung), ""}};
    for (const ZIEL_FORMAT_PARAMETER& z : Ziele)
        v.push_back({KontextBeschriftung(z.Bezeichnung), z.Schalter});
    return v;
}

std::string DesktopExecArgument(std::string_view Argument) {
    std::string Innen;
    bool Quoten = Argument.empty();
    for (char c : Argument) {
        if (std::string_view(" \t\n\"'\\><~|&;$*?#()`").find(c) != std::string_view::npos)
            Quoten = true;
        if (c == '"' || c == '`' || c == '$' || c == '\\') Innen += '\\';
        Innen += c;
    }
    std::string s = Quoten ? "\"" + Innen + "\"" : std::string(Argument);
    std::string Ergebnis;
    for (char c : s) {
        Ergebnis += c;
        if (c == '%') Ergebnis += '%';
    }
    return Ergebnis;
}

std::string ShellArgument(std::string_view Argument) {
    std::string s = "'";
    for (char c : Argument) {
        if (c == '\'') {
            s += "'\\''";
        } else {
            s += c;
        }
    }
    return s + "'";
}

bool UcaXmlBearbeiten(const std::string& Alt, const std::string& Programm,
                      const std::vector<KONTEXTEINTRAG>& Eintraege, std::string& Neu) {
    UCA_ZERLEGUNG z;
    if (!UcaZerlegen(Alt, z)) return false;
    const std::string k = Klein(z.Kodierung);
    const bool NurAscii = !k.empty() && k != "utf-8" && k != "utf8";
    std::string Unsere;
    for (const KONTEXTEINTRAG& e : Eintraege)
        Unsere += ThunarAktion(Programm, e, NurAscii);
    if (z.WurzelLeer) {
        Neu = Alt.substr(0, z.WurzelAnfang) + "<actions>\n" + Unsere + "</actions>" +
              Alt.substr(z.WurzelAnfang + z.WurzelStartLaenge);
        return true;
    }
    Neu = BereicheEntfernen(Alt, z.Unsere, z.WurzelEnde);
    // Die neuen Aktionen auf eigene Zeilen direkt vor </actions>.
    if (!Unsere.empty() && !Neu.empty() && Neu.back() != '\n') {
        std::size_t n = Neu.size();
        while (n > 0 && (Neu[n - 1] == ' ' || Neu[n - 1] == '\t'))
            --n;
        if (n > 0 && Neu[n - 1] == '\n') {
            Neu.resize(n);
        } else {
            Neu += '\n';
        }
    }
    Neu += Unsere;
    Neu.append(Alt, z.WurzelEnde, std::string::npos);
    return true;
}

void KontextmenueSchreiben(const DATEIMANAGER_ORTE& Orte, const std::string& Programm,
                           const std::vector<KONTEXTEINTRAG>& Eintraege) {
    DateienEntfernen(Orte);
    DateiErsetzen(KdeDatei(Orte), KdeDienstmenue(Programm, Eintraege), Ausfuehrbar);
    std::error_code f;
    for (const KONTEXTEINTRAG& e : Eintraege) {
        // Ein gleichnamiges eigenes Skript des Benutzers bleibt unangetastet.
        const fs::path Skript = NautilusOrdner(Orte) / e.Beschriftung;
        if (!fs::exists(Skript, f)) DateiErsetzen(Skript, NautilusSkript(Programm, e), Ausfuehrbar);
        DateiErsetzen(NemoOrdner(Orte) / (Kennung + "-" + Kuerzel(e) + ".nemo_action"),
                      NemoAktion(Programm, e), Lesbar);
    }
    ThunarSchreiben(Orte, Programm, Eintraege);
}

void KontextmenueEntfernen(const DATEIMANAGER_ORTE& Orte) {
    DateienEntfernen(Orte);
    ThunarSchreiben(Orte, "", {});
}

bool KontextmenueRegistriert(const DATEIMANAGER_ORTE& Orte) {
    if (TraegtKennung(KdeDatei(Orte))) return true;
    for (const fs::path& p : Dateien(NautilusOrdner(Orte)))
        if (TraegtKennung(p)) return true;
    for (const fs::path& p : Dateien(NemoOrdner(Orte)))
        if (IstNemoAktion(p)) return true;
    return ThunarRegistriert(Orte);
}

void AlteKontextmenueEintraegeEntfernen(const DATEIMANAGER_ORTE& Orte) {
    const fs::path Ordner = fs::path(Orte.Daten) / "kservices5/ServiceMenus";
    std::vector<std::string> Namen{"pistrano"};
    for (const char* k : {"kom", "ovl", "gpx", "ttq", "gar", "fug", "alp", "goo", "goz", "g7t"})
        Namen.push_back(std::string("pistrano-") + k);
    std::error_code f;
    for (const std::string& n : Namen) {
        const fs::path p = Ordner / (n + ".desktop");
        if (!fs::is_regular_file(p, f)) continue;
        // Nur Dienstmenüs, die wirklich pistrano starten.
        auto Inhalt = DateiGanzLesen(p.string(), std::size_t(1) << 20);
        if (Inhalt && Klein(*Inhalt).find("pistrano") != std::string::npos) fs::remove(p, f);
    }
}
