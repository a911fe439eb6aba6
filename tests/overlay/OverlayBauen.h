// Baut Overlays für die Tests nach dem Aufbau der Formate: binäre Overlays
// Byte für Byte, XML-Overlays als Text. Kein anderes Programm schreibt sie.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace ovlbau {

using PUNKTE = std::vector<std::pair<double, double>>; // (X Länge, Y Breite)

// Two bytes, low byte first; negative values wrap, so -1 becomes two 0xFF bytes.
inline std::string Int16(int v) {
    auto u = std::uint16_t(std::int16_t(v));
    return {char(u & 0xFF), char(u >> 8)};
}
// Four bytes, least significant first.
inline std::string Int32(std::int32_t v) {
    auto u = std::uint32_t(v);
    return {char(u & 0xFF), char(u >> 8 & 0xFF), char(u >> 16 & 0xFF), char(u >> 24)};
}
// The raw 8-byte representation of the double, written least significant byte first, independent
// of how the host orders bytes.
inline std::string Double(double d) {
    std::uint64_t b;
    std::memcpy(&b, &d, 8);
    std::string s;
    for (int i = 0; i < 8; ++i)
        s += char(b >> (8 * i) & 0xFF);
    return s;
}
inline std::string Fuellung(std::size_t n, char c = '\x11') {
    return std::string(n, c);
}

// Kopf bis vor den ersten Datensatz; Variante 2 hängt (nur bei V3.0) 80 Bytes an.
inline std::string Kopf(int Version, int Variante = 0, int L1 = 4, int L2 = 3) {
    // The version text is 21 characters, so after 10 fill bytes the variant byte sits at offset
    // 31. With the default lengths the header is 21+10+1+7+2+10+2+7 = 60 bytes, plus 80 for V3.0
    // with variant 2.
    std::string s = Version == 3 ? "DOMGVCRD Ovlfile V3.0" : "DOMGVCRD Ovlfile V4.0";
    // Negative Längen (beschädigte Dateien) bekommen keine Füllung.
    auto Laenge = [](int n) { return std::size_t(n < 0 ? 0 : n); };
    s += Fuellung(10) + char(Variante) + Fuellung(7) + Int16(L1) + Fuellung(Laenge(L1 + 6)) +
         Int16(L2) + Fuellung(Laenge(L2 + 4));
    if (Version == 3 && Variante == 2) s += Fuellung(80);
    return s;
}
// Every record starts with the same 24 bytes: the type byte, 21 fill bytes and the length L.
inline std::string Satzanfang(int Typ, int L) {
    return char(Typ) + Fuellung(21) + Int16(L);
}

inline std::string BinTrack(const PUNKTE& p, int Typ = 3, int L = 5) {
    // After the 24-byte start come L+20 fill bytes (25 by default), the point count, and then 24
    // bytes per point: X, Y and a zero.
    std::string s = Satzanfang(Typ, L) + Fuellung(std::size_t(L) + 20) + Int16(int(p.size()));
    for (auto [x, y] : p)
        s += Double(x) + Double(y) + Double(0);
    return s;
}
inline std::string BinWegpunkt(double X, double Y, const std::string& Text, int L = 2) {
    // After L+24 fill bytes come X, Y and a zero, then the text length as two bytes, then the text
    // itself.
    return Satzanfang(2, L) + Fuellung(std::size_t(L) + 24) + Double(X) + Double(Y) + Double(0) +
           Int16(int(Text.size())) + Text;
}
// Datensätze, die der Leser übergeht (Typ 4, 5, 6, 7, 9).
inline std::string Uebergangen(int Typ, int L = 3) {
    std::string s = Satzanfang(Typ, L);
    // Each type has its own size. Type 4 carries a count of 2 followed by 2*24+2 bytes; type 9
    // carries a 32-bit length of 5 followed by 5+2 bytes; all other types have a fixed L+56 bytes.
    if (Typ == 4) return s + Fuellung(std::size_t(L) + 20) + Int16(2) + Fuellung(2 * 24 + 2);
    if (Typ == 9) return s + Fuellung(std::size_t(L) + 48) + Int32(5) + Fuellung(5 + 2);
    return s + Fuellung(std::size_t(L) + 56);
}

// XML-Overlay: Linien (Name, Punkte mit Höhe) und Texte (Name, Text, Punkt).
struct XLINIE {
    std::string Name;
    std::vector<std::array<double, 3>> Punkte;
};
inline std::string XmlZahl(double d) {
    // std::to_string writes six decimals, so values finer than 1e-6 are lost.
    std::string s = std::to_string(d);
    return s;
}
inline std::string XmlLinie(const XLINIE& l) {
    std::string s = "  <object clsName=\"CLSID_GraphicLine\" uid=\"1\">\n";
    // The name element is written only when the name is not empty.
    if (!l.Name.empty()) s += "    <name>" + l.Name + "</name>\n";
    s += "    <coordList>\n";
    for (auto& p : l.Punkte)
        s += "      <coord x=\"" + XmlZahl(p[0]) + "\" y=\"" + XmlZahl(p[1]) + "\" z=\"" +
             XmlZahl(p[2]) + "\"/>\n";
    return s + "    </coordList>\n  </object>\n";
}
inline std::string XmlText(const std::string& Name, const std::string& Text, double X, double Y,
                           double Z) {
    return "  <object clsName=\"CLSID_GraphicText\">\n    <name>" + Name + "</name>\n    <text>" +
           Text + "</text>\n    <coordList><coord x=\"" + XmlZahl(X) + "\" y=\"" + XmlZahl(Y) +
           "\" z=\"" + XmlZahl(Z) + "\"/></coordList>\n  </object>\n";
}
// Wraps the objects in a geogridOverlay root. The encoding is only written into the declaration;
// the text itself is not converted.
inline std::string XmlDokument(const std::string& Objekte, const std::string& Kodierung = "UTF-8") {
    return "<?xml version=\"1.0\" encoding=\"" + Kodierung + "\"?>\n<geogridOverlay>\n" + Objekte +
           "</geogridOverlay>\n";
}

} // namespace ovlbau
