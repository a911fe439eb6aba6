// Feindliche und kaputte Eingaben: was auf den Platten der Benutzer liegt
// (leere und unlesbare Dateien, Ordner, fremde Binärdateien, Zeilen ohne
// Ende, Zip-Bomben, verschachteltes XML) und Ziele, die nicht anzulegen sind.
// Große Dateien entstehen im Ordner auf Zeit und verschwinden mit ihm.
#include "CliLauf.h"
#include "Hilfen.h"
#include "ablauf/Ablauf.h"
#include "core/Dateien.h"
#include "core/Fehler.h"
#include "core/Trackkonvertierung.h"
#include "core/Zip.h"
#include "formats/text/FugawiParameter.h"

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

namespace {

// Eine Datei durch einen Trackleser der Engine: Ergebnis und alle Listen.
struct GELESEN {
    Ergebnis Resultat = Ergebnis::Erfolg;
    TRACKPUNKTLISTE Punkte;
    WEGPUNKTLISTE Wege;
    std::int32_t Tracks = 0, Wegpunkte = 0;
};
// Kennung: die Quellzeile des Formatregisters ("kml").
GELESEN TrackdateiLesen(std::string_view Kennung, const std::string& Datei) {
    AUFZEICHNUNG Senke;
    TRACKKONVERTIERUNG K(Senke);
    GELESEN g;
    std::int32_t Plaetze = 0;
    VORHANDEN V;
    TRACKLISTEN L{g.Punkte, g.Tracks, g.Wege, g.Wegpunkte, V, Plaetze};
    const auto Tabelle = QuellformateBauen(0);
    const QUELL_FORMAT_PARAMETER* Zeile = QuellzeileSuchen(Tabelle, Kennung);
    if (Zeile == nullptr) throw std::out_of_range(std::string(Kennung));
    g.Resultat = Zeile->Lesen(K, L, Datei, FUGAWI_PARAMETER{});
    return g;
}

#if defined(__SANITIZE_ADDRESS__)
// Unter dem Sanitizer läuft jeder Leser ein Vielfaches langsamer; die
// Grenzfälle bleiben dieselben, nur die Füllmenge ist kleiner.
constexpr bool MitSanitizer = true;
#else
constexpr bool MitSanitizer = false;
#endif

constexpr std::size_t MiB = std::size_t(1) << 20;

bool Enthaelt(const std::string& Text, const std::string& Teil) {
    return Text.find(Teil) != std::string::npos;
}

// Hängt Anzahl Bytes aus Erzeuger (füllt einen Block) an die Datei an.
template <class ERZEUGER>
void Anhaengen(const std::string& Name, std::size_t Anzahl, ERZEUGER Erzeuger) {
    FILE* f = std::fopen(Name.c_str(), "ab");
    ASSERT_NE(f, nullptr);
    std::string Block(MiB, '\0');
    while (Anzahl > 0) {
        std::size_t n = std::min(Anzahl, Block.size());
        Erzeuger(Block);
        ASSERT_EQ(std::fwrite(Block.data(), 1, n, f), n);
        Anzahl -= n;
    }
    ASSERT_EQ(std::fclose(f), 0);
}

void ZufallAnhaengen(const std::string& Name, std::size_t Anzahl) {
    std::uint64_t z = 0x9E3779B97F4A7C15u;
    Anhaengen(Name, Anzahl, [&z](std::string& Block) {
        for (std::size_t i = 0; i < Block.size(); i += 8) {
            z += 0x9E3779B97F4A7C15u; // splitmix64
            std::uint64_t x = z;
            x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
            x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
            x ^= x >> 31;
            std::memcpy(&Block[i], &x, 8);
        }
    });
}

// ---- Quellen, die keine sind ----

class HarteQuellen : public ::testing::Test {
protected:
    TEMPORDNER Ordner;
};

TEST_F(HarteQuellen, LeereDateiOrdnerUndUnlesbareDatei) {
    DateiAnlegen(Ordner / "leer.gpx", "");
    std::filesystem::create_directory(Ordner / "Touren.gpx");
    // Ein Unix-Socket ist keine Datei, die sich lesen ließe.
    std::string Socket = Ordner / "socket.gpx";
    int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_un Adresse{};
    Adresse.sun_family = AF_UNIX;
    ASSERT_LT(Socket.size(), sizeof Adresse.sun_path);
    std::strcpy(Adresse.sun_path, Socket.c_str());
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&Adresse), sizeof Adresse), 0);
    struct FALL {
        std::string Quelle;
        int Status;
        std::string Meldung;
    };
    std::vector<FALL> Faelle = {
        {Ordner / "leer.gpx", 3, "\"leer.gpx\" enthält weder Trackpunkte noch Wegpunkte"},
        {Ordner / "Touren.gpx", 1, "\"" + Ordner / "Touren.gpx" + "\" ist ein Ordner"},
        {Socket, 1, "\"" + Socket + "\" ist keine gewöhnliche Datei"},
        // Ein Gerät ohne Ende: die Leser dürfen es gar nicht erst anfangen.
        {"/dev/zero", 1, "\"/dev/zero\" ist keine gewöhnliche Datei"},
    };
    // root liest trotz fehlender Rechte; dann fehlt dieser Fall.
    if (::geteuid() != 0) {
        DateiAnlegen(Ordner / "gesperrt.gpx", "<gpx><wpt lat=\"1\" lon=\"2\"/></gpx>");
        ::chmod((Ordner / "gesperrt.gpx").c_str(), 0);
        Faelle.push_back({Ordner / "gesperrt.gpx", 1,
                          "Die Quelldatei \"" + Ordner / "gesperrt.gpx" +
                              "\" lässt sich nicht öffnen (keine Leserechte)"});
    }
    const std::vector<std::string> Vorher = Ordner.Inhalt();
    for (const FALL& f : Faelle) {
        for (const auto& Aufruf : {std::vector<std::string>{f.Quelle, "/GPX"},
                                   std::vector<std::string>{"--nach", "GPX", f.Quelle},
                                   std::vector<std::string>{"--info", f.Quelle}}) {
            LAUF l = CliStarten(Ordner, Aufruf);
            // --info schreibt nie: eine leere Quelle ist dort ein Track ohne Punkte.
            if (Aufruf[0] == "--info" && f.Status == 3) {
                EXPECT_EQ(l.Status, 0) << l.Fehler;
                EXPECT_TRUE(Enthaelt(l.Aus, "Trackpunkte \t\t: 0 Trackpunkte")) << l.Aus;
                continue;
            }
            EXPECT_EQ(l.Status, f.Status) << f.Quelle << ' ' << Aufruf[0] << '\n' << l.Fehler;
            EXPECT_TRUE(Enthaelt(l.Fehler, f.Meldung)) << l.Fehler;
            EXPECT_EQ(l.Aus, "") << f.Quelle;
        }
    }
    ::close(s);
    EXPECT_EQ(Ordner.Inhalt(), Vorher);
}

// 500 MB Zufall: die ganze Erkennung lehnt ab und schreibt nichts. Wie
// schnell und mit wie wenig Speicher, misst bench/fremddatei.sh.
TEST_F(HarteQuellen, ZufallsdateiWirdVonDerErkennungAbgelehnt) {
    const std::size_t Groesse = MitSanitizer ? 50 * 1000 * 1000 : 500 * 1000 * 1000;
    ZufallAnhaengen(Ordner / "fremd.trk", Groesse);
    LAUF l = CliStarten(Ordner, {"--nach", "GPX", Ordner / "fremd.trk"});
    EXPECT_EQ(l.Status, 1) << l.Fehler;
    EXPECT_TRUE(Enthaelt(l.Fehler, "keine gültigen Track- oder Wegpunktdaten")) << l.Fehler;
    EXPECT_EQ(l.Aus, "");
    EXPECT_EQ(Ordner.Inhalt(), std::vector<std::string>{"fremd.trk"});
}

// NMEA und PCX5 lesen jede Zeile einer fremden Datei; ohne einen einzigen
// Satzanfang bzw. Kopf in den ersten 16 MiB geben sie auf. Vorlaufender
// Müll darunter stört nicht.
TEST_F(HarteQuellen, FremderVorlaufUeberSechzehnMiBWirdAufgegeben) {
    const std::string B = PISTRANO_BEISPIELE "/";
    const std::string Muell = std::string(99, 'x') + "\n";
    for (const auto& [Beispiel, Quellzeile] :
         {std::pair<std::string, int>{"eibsee.nmea", 10}, {"chiemsee_radtour.grm", 5}}) {
        SCOPED_TRACE(Beispiel);
        std::vector<std::int64_t> Punkte; // 0, wenn das Lesen scheitert
        Ergebnis Zuletzt = Ergebnis::Erfolg;
        for (std::size_t Vorlauf : {std::size_t(0), 1 * MiB, 17 * MiB}) {
            std::string Datei = Ordner / ("v" + std::to_string(Vorlauf) + Beispiel);
            Anhaengen(Datei, Vorlauf, [&](std::string& Block) {
                for (std::size_t i = 0; i < Block.size(); ++i)
                    Block[i] = Muell[i % Muell.size()];
            });
            std::ofstream(Datei, std::ios::binary | std::ios::app) << DateiInhalt(B + Beispiel);
            AUFZEICHNUNG Senke;
            OBERFLAECHE Ohne;
            ABLAUF A(Senke, Ohne, 0);
            Zuletzt = A.Ladeschritt(Datei, Quellzeile + 1);
            Punkte.push_back(Zuletzt == Ergebnis::Erfolg ? A.PunkteGesamt() + A.AnzahlWegpunkte
                                                         : 0);
            std::filesystem::remove(Datei);
        }
        ASSERT_GT(Punkte[0], 0);
        EXPECT_EQ(Punkte[1], Punkte[0]);
        EXPECT_EQ(Zuletzt, Ergebnis::KeineDaten);
    }
}

// ---- Eine Zeile von 100 MB ohne Zeilenende ----

// Jeder Textleser bekommt ein gültiges Beispiel und dahinter eine endlose
// Zeile aus Ziffern: er lehnt ab oder liefert genau die Daten des Beispiels.
// Dass er die Zeile nicht ganz in den Speicher nimmt, misst
// bench/fremddatei.sh.
struct ERGEBNIS {
    Ergebnis Resultat;
    std::int64_t Punkte;
    std::int32_t Wegpunkte;
};

class LangeZeile : public ::testing::Test {
protected:
    static constexpr std::size_t Laenge = MitSanitizer ? 20 * MiB : 100 * MiB;

    // Liest über den Ablauf mit fest gewähltem Format (Quellzeile).
    ERGEBNIS TrackLesen(const std::string& Datei, int Quellzeile) {
        AUFZEICHNUNG Senke;
        OBERFLAECHE Ohne;
        ABLAUF A(Senke, Ohne, 0);
        Ergebnis r = A.Ladeschritt(Datei, Quellzeile + 1);
        return {r, A.PunkteGesamt(), A.AnzahlWegpunkte};
    }
    template <class LESER> ERGEBNIS WegpunkteLesen(const std::string& Datei, LESER Leser) {
        AUFZEICHNUNG Senke;
        TRACKKONVERTIERUNG K(Senke);
        WEGPUNKTLISTE Wege;
        std::int32_t Anzahl = 0;
        Ergebnis r;
        try {
            r = Leser(K, Wege, Anzahl, Datei);
        } catch (const EKonvertierungsfehler&) {
            r = Ergebnis::UngueltigerWert;
        }
        return {r, 0, r == Ergebnis::Erfolg ? Anzahl : 0};
    }
    template <class LESEN> void Pruefen(const std::string& Beispiel, LESEN Lesen) {
        SCOPED_TRACE(Beispiel);
        std::string Datei = Ordner / DateinameOhneOrdner(Beispiel);
        std::filesystem::copy_file(Beispiel, Datei);
        ERGEBNIS Allein = Lesen(Datei);
        ASSERT_EQ(Allein.Resultat, Ergebnis::Erfolg);
        ASSERT_GT(Allein.Punkte + Allein.Wegpunkte, 0);
        Anhaengen(Datei, Laenge, [](std::string& Block) {
            for (std::size_t i = 0; i < Block.size(); ++i)
                Block[i] = char('0' + i % 10);
        });
        ERGEBNIS Lang = Lesen(Datei);
        if (Lang.Resultat == Ergebnis::Erfolg) {
            EXPECT_EQ(Lang.Punkte, Allein.Punkte);
            EXPECT_EQ(Lang.Wegpunkte, Allein.Wegpunkte);
        }
        std::filesystem::remove(Datei);
        EXPECT_TRUE(Ordner.Inhalt().empty()) << "geschrieben";
    }
    TEMPORDNER Ordner;
};

TEST_F(LangeZeile, JederTrackleserLehntAbOderLiestDasDavor) {
    const std::string B = PISTRANO_BEISPIELE "/";
    struct FALL {
        const char* Datei;
        int Quellzeile;
    } Faelle[] = {
        {"partnachklamm.ovl", 2}, {"wettersteinrunde.trk", 4}, {"chiemsee_radtour.grm", 5},
        {"herzogstand.txt", 7},   {"rtk_messfahrt.pos", 8},    {"wank.tk", 9},
        {"eibsee.nmea", 10},      {"karwendel.g7t", 12},
    };
    for (const FALL& f : Faelle)
        Pruefen(B + f.Datei, [&](const std::string& d) { return TrackLesen(d, f.Quellzeile); });
}

TEST_F(LangeZeile, JederWegpunktleserLehntAbOderLiestDasDavor) {
    const std::string B = PISTRANO_BEISPIELE "/";
    Pruefen(B + "chiemsee_radtour.grm", [&](const std::string& d) {
        return WegpunkteLesen(d, [](auto& K, auto& W, auto& n, const std::string& Name) {
            return K.Pcx5WegpunkteLesen(W, n, 0, Name);
        });
    });
    Pruefen(B + "wegpunkte/Kreuzeckhaus.pos", [&](const std::string& d) {
        return WegpunkteLesen(d, [](auto& K, auto& W, auto& n, const std::string& Name) {
            return K.KompassWegpunkteLesen(W, n, 0, Name);
        });
    });
    Pruefen(B + "wegpunkte/kreuzeck.asc", [&](const std::string& d) {
        return WegpunkteLesen(d, [](auto& K, auto& W, auto& n, const std::string& Name) {
            return K.GlopusWegpunkteLesen(W, n, 0, Name);
        });
    });
}

// ---- Zip-Archive ----

void Wort16(std::string& s, unsigned v) {
    s += char(v & 0xFF);
    s += char((v >> 8) & 0xFF);
}
void Wort32(std::string& s, std::uint32_t v) {
    Wort16(s, v & 0xFFFF);
    Wort16(s, v >> 16);
}

// Ein Archiv mit einem Deflate-Eintrag; Groesse ist die angegebene
// entpackte Größe, die nicht stimmen muss.
std::string ZipBauen(const std::string& Name, const std::string& Gepackt, std::uint32_t Crc,
                     std::uint32_t Groesse) {
    auto Kopf = [&](bool Zentral) {
        std::string s;
        Wort32(s, Zentral ? 0x02014b50 : 0x04034b50);
        if (Zentral) Wort16(s, 20);
        Wort16(s, 20);   // benötigte Version
        Wort16(s, 0);    // Schalter
        Wort16(s, 8);    // Deflate
        Wort16(s, 0);    // Zeit
        Wort16(s, 0x21); // Datum 1.1.1980
        Wort32(s, Crc);
        Wort32(s, std::uint32_t(Gepackt.size()));
        Wort32(s, Groesse);
        Wort16(s, unsigned(Name.size()));
        Wort16(s, 0); // Extra
        if (Zentral) {
            Wort16(s, 0); // Kommentar
            Wort16(s, 0); // Datenträger
            Wort16(s, 0); // interne Attribute
            Wort32(s, 0); // externe Attribute
            Wort32(s, 0); // Lage des lokalen Kopfs
        }
        return s + Name;
    };
    std::string Zip = Kopf(false) + Gepackt;
    std::string Verzeichnis = Kopf(true);
    std::uint32_t Lage = std::uint32_t(Zip.size());
    Zip += Verzeichnis;
    Wort32(Zip, 0x06054b50);
    Wort16(Zip, 0);
    Wort16(Zip, 0);
    Wort16(Zip, 1);
    Wort16(Zip, 1);
    Wort32(Zip, std::uint32_t(Verzeichnis.size()));
    Wort32(Zip, Lage);
    Wort16(Zip, 0);
    return Zip;
}

// Roh-Deflate von MiB-Blöcken aus Nullen (gut 1 GiB werden etwa 1 MB) und
// ihre CRC. Nach Z_FULL_FLUSH beginnt der Packer ohne Vorgeschichte, also
// packt er jeden Block gleich: ein Block, oft wiederholt, dann ein
// abschließender Block mit einem Nullbyte.
std::string NullenPacken(std::size_t Bloecke, std::uint32_t& Crc) {
    auto Packen = [](const std::string& Daten, int Art) {
        z_stream z{};
        EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY), Z_OK);
        std::string Aus(deflateBound(&z, uLong(Daten.size())) + 64, '\0');
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Daten.data()));
        z.avail_in = uInt(Daten.size());
        z.next_out = reinterpret_cast<Bytef*>(Aus.data());
        z.avail_out = uInt(Aus.size());
        EXPECT_EQ(deflate(&z, Art), Art == Z_FINISH ? Z_STREAM_END : Z_OK);
        Aus.resize(Aus.size() - z.avail_out);
        deflateEnd(&z);
        return Aus;
    };
    const std::string Nullen(MiB, '\0');
    const std::string Block = Packen(Nullen, Z_FULL_FLUSH);
    std::string Aus;
    Aus.reserve(Block.size() * Bloecke + 16);
    for (std::size_t i = 0; i < Bloecke; ++i)
        Aus += Block;
    Aus += Packen(std::string(1, '\0'), Z_FINISH);
    const uLong BlockCrc = crc32(0, reinterpret_cast<const Bytef*>(Nullen.data()), uInt(MiB));
    uLong c = 0;
    for (std::size_t i = 0; i < Bloecke; ++i)
        c = crc32_combine(c, BlockCrc, z_off_t(MiB));
    Crc = std::uint32_t(crc32(c, reinterpret_cast<const Bytef*>("\0"), 1));
    return Aus;
}

class HarteArchive : public ::testing::Test {
protected:
    TEMPORDNER Ordner;
};

// Ein Eintrag, der über 1 GiB entpackt: abgelehnt, ob sein Kopf die Größe
// ehrlich nennt oder eine kleine vorgibt; geschrieben wird nichts.
TEST_F(HarteArchive, KmzUeberEinemGiBWirdAbgelehnt) {
    const std::uint64_t Groesse = (std::uint64_t(1) << 30) + 1;
    std::uint32_t Crc;
    const std::string Gepackt = NullenPacken(1024, Crc);
    ASSERT_LT(Gepackt.size(), 4 * MiB);
    DateiAnlegen(Ordner / "ehrlich.kmz", ZipBauen("doc.kml", Gepackt, Crc, std::uint32_t(Groesse)));
    DateiAnlegen(Ordner / "gelogen.kmz", ZipBauen("doc.kml", Gepackt, Crc, 4096));
    EXPECT_EQ(ZipEintragLesen(Ordner / "ehrlich.kmz", ".kml"), std::nullopt);
    for (const char* Name : {"ehrlich.kmz", "gelogen.kmz"}) {
        EXPECT_NE(TrackdateiLesen("kml", Ordner / Name).Resultat, Ergebnis::Erfolg) << Name;
        LAUF l = CliStarten(Ordner, {Ordner / Name, "/GPX"});
        EXPECT_EQ(l.Status, 1) << Name << '\n' << l.Fehler;
        EXPECT_EQ(l.Aus, "");
    }
    EXPECT_EQ(Ordner.Inhalt(), (std::vector<std::string>{"ehrlich.kmz", "gelogen.kmz"}));
}

// Ein Eintragsname mit "../" wird nie ein Dateiname: der Eintrag wird in
// den Speicher gelesen, die Konvertierung schreibt neben die Quelle.
TEST_F(HarteArchive, EintragMitElternordnerImNamen) {
    std::filesystem::create_directory(Ordner / "in");
    const std::string Kml = "<?xml version=\"1.0\"?><kml><Document><Placemark><name>Gipfel</name>"
                            "<Point><coordinates>11.0,47.5,2962</coordinates></Point>"
                            "</Placemark></Document></kml>";
    std::optional<std::string> Zip = ZipArchivBauen("../../boese.kml", Kml);
    ASSERT_TRUE(Zip);
    const std::string Quelle = Ordner / "in/tour.kmz";
    DateiAnlegen(Quelle, *Zip);
    EXPECT_EQ(ZipEintragLesen(Quelle, ".kml"), Kml);

    GELESEN g = TrackdateiLesen("kml", Quelle);
    ASSERT_EQ(g.Resultat, Ergebnis::Erfolg);
    ASSERT_EQ(g.Wegpunkte, 1);
    EXPECT_EQ(g.Wege[0].Name, "Gipfel");
    EXPECT_DOUBLE_EQ(g.Wege[0].Breitengrad, 47.5);

    LAUF l = CliStarten(Ordner, {Quelle, "/GPX"});
    EXPECT_EQ(l.Status, 0) << l.Fehler;
    EXPECT_EQ(l.Aus, Ordner / "in/tour.gpx\n");
    EXPECT_EQ(Ordner.Inhalt(), std::vector<std::string>{"in"});
    EXPECT_FALSE(PfadBelegt(Ordner / "boese.kml"));
    EXPECT_FALSE(PfadBelegt(std::filesystem::path(Ordner.Pfad).parent_path() / "boese.kml"));
}

// ---- Tief verschachteltes GPX ----

TEST(HartesGpx, ZehnUnbekannteEbenenUndHunderttausendWegpunkte) {
    constexpr int Anzahl = 100000;
    std::string Auf, Zu;
    for (int e = 0; e < 10; ++e) {
        Auf += "<ebene" + std::to_string(e) + " tiefe=\"" + std::to_string(e) + "\">\n";
        Zu = "</ebene" + std::to_string(e) + ">\n" + Zu;
    }
    std::string Gpx = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<gpx version=\"1.1\" creator=\"Test\">\n" +
                      Auf;
    Gpx.reserve(Anzahl * 260);
    for (int i = 0; i < Anzahl; ++i) {
        char Zeile[320];
        std::snprintf(Zeile, sizeof Zeile,
                      "<wpt lat=\"%.6f\" lon=\"%.6f\"><ele>%d</ele><extensions><a><b><c>"
                      "<d x=\"1\">tief</d></c></b></a></extensions><name>WP%d</name>"
                      "<desc>Punkt %d</desc></wpt>\n",
                      47 + i * 1e-6, 11 - i * 1e-6, i % 3000, i, i);
        Gpx += Zeile;
    }
    Gpx += "<trk><name>Spur</name>" + Auf + "<trkseg>" + Auf +
           "<trkpt lat=\"47.1\" lon=\"11.1\"><ele>700</ele></trkpt>" + Zu +
           "<trkpt lat=\"47.2\" lon=\"11.2\"><ele>710</ele></trkpt>" + Zu + "</trkseg></trk>" + Zu +
           "</gpx>\n";
    TEMPORDNER Ordner;
    DateiAnlegen(Ordner / "tief.gpx", Gpx);

    GELESEN g = TrackdateiLesen("gpx", Ordner / "tief.gpx");
    ASSERT_EQ(g.Resultat, Ergebnis::Erfolg);
    ASSERT_EQ(g.Wegpunkte, Anzahl);
    for (int i = 0; i < Anzahl; ++i) {
        const WEGPUNKTE& w = g.Wege[std::size_t(i)];
        ASSERT_NEAR(w.Breitengrad, 47 + i * 1e-6, 1e-9) << i;
        ASSERT_NEAR(w.Laengengrad, 11 - i * 1e-6, 1e-9) << i;
        ASSERT_EQ(w.Hoehe, i % 3000) << i;
        ASSERT_EQ(w.Name, "WP" + std::to_string(i));
        ASSERT_EQ(w.Beschreibung, "Punkt " + std::to_string(i));
    }
    ASSERT_EQ(g.Tracks, 1);
    ASSERT_EQ(g.Punkte.AnzahlTrackpunkte(0), 2);
    EXPECT_EQ(g.Punkte.Trackname(0), "Spur");
    EXPECT_DOUBLE_EQ(g.Punkte[1].Breitengrad, 47.2);
    EXPECT_DOUBLE_EQ(g.Punkte[1].Hoehe, 710);
}

// ---- Ziele, die nicht anzulegen sind ----

std::string ZweiPunkte() {
    double w[4] = {42.5, -11.25, 42.6, -11.3};
    return std::string(reinterpret_cast<const char*>(w), sizeof w);
}

class HarteZiele : public ::testing::Test {
protected:
    TEMPORDNER Ordner;
};

// Ein Zielordner, der keiner ist, versagt auch für root: der Pfad läuft
// durch eine gewöhnliche Datei (ENOTDIR). Ohne root kommt ein Ordner ohne
// Schreibrecht dazu.
TEST_F(HarteZiele, ZielordnerNichtBeschreibbar) {
    DateiAnlegen(Ordner / "Tour.trk", ZweiPunkte());
    DateiAnlegen(Ordner / "datei", "kein Ordner");
    std::vector<std::string> Ziele = {Ordner / "datei/Tour.gpx"};
    if (::geteuid() != 0) {
        std::filesystem::create_directory(Ordner / "gesperrt");
        ::chmod((Ordner / "gesperrt").c_str(), 0555);
        Ziele.push_back(Ordner / "gesperrt/Tour.gpx");
    }
    for (const std::string& Ziel : Ziele) {
        LAUF l = CliStarten(Ordner, {"--nach", "GPX", "-o", Ziel, Ordner / "Tour.trk"});
        EXPECT_EQ(l.Status, 4) << l.Fehler;
        EXPECT_TRUE(Enthaelt(l.Fehler, "Pistrano - Fehler: Die Zieldatei \"" + Ziel +
                                           "\" konnte nicht angelegt werden"))
            << l.Fehler;
        EXPECT_EQ(l.Aus, "");
    }
    ::chmod((Ordner / "gesperrt").c_str(), 0755);
    std::vector<std::string> Erwartet = {"Tour.trk", "datei"};
    if (::geteuid() != 0) Erwartet.push_back("gesperrt");
    EXPECT_EQ(Ordner.Inhalt(), Erwartet);
    if (::geteuid() != 0) {
        EXPECT_TRUE(std::filesystem::is_empty(Ordner / "gesperrt"));
    }
}

// Bricht das Schreiben mitten in der Datei ab (hier an der Größengrenze der
// Shell, die auch für root gilt), bleibt keine halbe Datei liegen und keine
// wird als geschrieben genannt.
TEST_F(HarteZiele, AbgebrochenesSchreibenHinterlaesstNichts) {
    std::string Nmea;
    for (int i = 0; i < 3000; ++i) {
        char Satz[128];
        int n = std::snprintf(Satz, sizeof Satz,
                              "$GPGGA,%02d%02d%02d,4727.%04d,N,01058.4112,E,1,09,0.9,"
                              "999.9,M,47.9,M,,",
                              i / 3600 % 24, i / 60 % 60, i % 60, i % 10000);
        unsigned Summe = 0;
        for (int k = 1; k < n; ++k)
            Summe ^= static_cast<unsigned char>(Satz[k]);
        std::snprintf(Satz + n, sizeof Satz - std::size_t(n), "*%02X\r\n", Summe);
        Nmea += Satz;
    }
    DateiAnlegen(Ordner / "lang.nmea", Nmea);
    LAUF l = CliStarten(Ordner, {Ordner / "lang.nmea", "/GPX"}, "trap '' XFSZ; ulimit -f 64; ");
    EXPECT_EQ(l.Status, 4) << l.Fehler;
    EXPECT_TRUE(Enthaelt(l.Fehler, "Die Zieldatei \"" + Ordner / "lang.gpx" +
                                       "\" konnte nicht vollständig geschrieben werden"))
        << l.Fehler;
    EXPECT_EQ(l.Aus, "");
    EXPECT_EQ(Ordner.Inhalt(), std::vector<std::string>{"lang.nmea"});
}

// Ein Name, den ein anderes Programm zwischen Nummerieren und Anlegen belegt,
// bleibt unberührt; geschrieben wird unter der nächsten Nummer.
std::string Dazwischen; // was das andere Programm anlegt
void NameBelegen(const std::string& Name) {
    if (!Dazwischen.empty()) return;
    Dazwischen = Name;
    DateiAnlegen(Name, "fremd");
}

TEST_F(HarteZiele, NameErscheintZwischenNummerierenUndAnlegen) {
    DateiAnlegen(Ordner / "Tour.trk", ZweiPunkte());
    AUFZEICHNUNG Senke;
    TRACKKONVERTIERUNG K(Senke);
    TRACKPUNKTLISTE Punkte(2);
    Punkte.Track(0).AnzahlTrackpunkte = 2;
    Punkte[0].Breitengrad = 47.5;
    Punkte[1].Breitengrad = 47.6;
    std::string Ziel = Ordner / "Tour.trk";
    Dazwischen.clear();
    TRACKKONVERTIERUNG::NachDemNummerieren = NameBelegen;
    Ergebnis r = K.KompassTrackSchreiben(Punkte, 1, {}, 0, Ziel, {});
    TRACKKONVERTIERUNG::NachDemNummerieren = nullptr;
    EXPECT_EQ(r, Ergebnis::Erfolg);
    EXPECT_EQ(Dazwischen, Ordner / "Tour_1.trk");
    EXPECT_EQ(Ziel, Ordner / "Tour_2.trk");
    EXPECT_EQ(Senke.Erzeugt, std::vector<std::string>{Ordner / "Tour_2.trk"});
    EXPECT_EQ(DateiInhalt(Ordner / "Tour_1.trk"), "fremd");
    EXPECT_EQ(DateiInhalt(Ordner / "Tour.trk"), ZweiPunkte());
    EXPECT_EQ(DateiInhalt(Ordner / "Tour_2.trk").size(), 32u);
}

} // namespace
