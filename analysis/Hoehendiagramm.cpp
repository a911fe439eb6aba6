#include "analysis/Hoehendiagramm.h"

#include "ablauf/Ablauf.h"
#include "core/Datensaetze.h"
#include "core/Zahlen.h"
#include "core/Zeichensatz.h"
#include "plattform/Fensterbau.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
const char* const KeineDaten = "Keine Höhendaten im Track vorhanden";

QFont Beschriftung() {
    QFont f("DejaVu Sans");
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(11);
    return f;
}

// Text mit der linken oberen Ecke an (x, y), wie ein Canvas schreibt.
void TextAus(QPainter& p, int x, int y, const QString& Text, const QColor& Farbe) {
    p.setPen(Farbe);
    p.drawText(QRect(x, y, 4000, 200), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, Text);
}

QString Meterbeschriftung(double Wert) {
    return QString::fromStdString(ZahlZuTextFest(Wert, 15, 4)) + " Meter";
}

// Bildkoordinate als Ganzzahl, in einem Bereich, den int sicher fasst; eine
// NaN (die hier nie ankommen soll) wird 0 statt einer undefinierten Umwandlung.
int Ganz(double v) {
    return std::isnan(v) ? 0 : int(std::clamp(v, -1e6, 1e6));
}

bool HoeheZeichenbar(double h) {
    return HoeheBekannt(h) && std::isfinite(h);
}
} // namespace

QColor DiagrammHintergrund() {
    return QApplication::palette().color(QPalette::ToolTipBase);
}

void DiagrammpunktZeichnen(QImage& Bild, DIAGRAMMZUSTAND& Zustand, double h, double M, double m,
                           std::int64_t n, bool& Trennlinie, const QString& Trenntext,
                           bool& MaxLinie, bool& MinLinie, const QColor& Kurvenfarbe,
                           QPainter* Maler) {
    const int W = Bild.width(), H = Bild.height();
    // 1. Rücksetzen.
    if (h == 0 && M == 0 && m == 0 && n == 0) {
        Bild.fill(DiagrammHintergrund());
        Zustand = {};
        return;
    }
    // Ohne endliche höchste und niedrigste Höhe gibt es keinen Rahmen.
    if (!std::isfinite(M) || !std::isfinite(m)) return;
    std::optional<QPainter> Eigener;
    if (Maler == nullptr) {
        Eigener.emplace(&Bild);
        Eigener->setFont(Beschriftung());
        Maler = &*Eigener;
    }
    QPainter& p = *Maler;
    // 2. Rahmen: 100 m Luft über dem höchsten Punkt über 0 und unter dem
    //    niedrigsten unter 0; ohne negative Höhen liegt 0 am unteren Rand.
    //    Liegt alles genau auf 0 m (Meereshöhe), hätte der Rahmen keine Höhe:
    //    dann je 100 m darüber und darunter, die Linie steht in der Mitte.
    const bool Meereshoehe = M == 0 && m == 0;
    const double Oben = Meereshoehe ? 100 : M > 0 ? M + 100 : std::fabs(M);
    const double Unten = Meereshoehe ? 100 : m < 0 ? std::fabs(m) + 100 : 0;
    // 3. Auch ein Track, dessen höchster Punkt genau 0 m hat, hat mit der
    //    Reserve unten eine Höhe zum Zeichnen.
    if (std::isfinite(Oben + Unten) && Oben + Unten > 0 && n >= 2) {
        const double Schritt = double(W) / double(n - 1);
        const double Massstab = H / (Oben + Unten);
        auto Y = [&](double v) { return H - (v + Unten) * Massstab; };
        const int Null = Ganz(Oben * Massstab);
        // 4. Nulllinie bei negativen Höhen.
        if (m < 0) {
            if (Zustand.Punkte == 0) {
                p.setPen(Qt::black);
                p.drawLine(0, Null, W, Null);
            }
            // Derselbe Text an derselben Stelle: am ersten und letzten Punkt
            // gezeichnet ergibt er dasselbe Bild wie an jedem.
            if (Zustand.Punkte == 0 || Zustand.Punkte == n - 1)
                TextAus(p, 2, Null + 1, "0 Meter", Qt::black);
        }
        // 5. Lage des Punkts; ohne bekannte Höhe hat er keine.
        const double x = Zustand.Punkte > 0 ? Zustand.LetztesX + Schritt : 0;
        const bool Bekannt = HoeheZeichenbar(h);
        const double y = Bekannt ? Y(h) : 0;
        // 6. Trennlinie am Ende eines Tracks; ohne Höhe bis an den oberen Rand.
        if (Trennlinie) {
            p.setPen(Qt::black);
            p.drawLine(Ganz(x), H - 30, Ganz(x), Ganz(y));
            TextAus(p, Ganz(x) - 20, H - 30, Trenntext, Qt::black);
            Trennlinie = false;
        }
        // 7. Linie der höchsten Höhe.
        if (MaxLinie) {
            const int Linie = Ganz(Y(M));
            p.setPen(Qt::blue);
            p.drawLine(0, Linie, W, Linie);
            TextAus(p, 0, Linie - 14 >= 0 ? Linie - 14 : Linie + 2, Meterbeschriftung(M), Qt::blue);
            MaxLinie = false;
        }
        // 8. Linie der niedrigsten Höhe.
        if (MinLinie) {
            const int Linie = Ganz(Y(m));
            const QColor Gruen(0, 128, 0);
            p.setPen(Gruen);
            p.drawLine(0, Linie, W, Linie);
            TextAus(p, 0, Linie + 14 <= H ? Linie + 2 : Linie - 14, Meterbeschriftung(m), Gruen);
            MinLinie = false;
        }
        // 9. Kurve von der vorigen bekannten Höhe her.
        if (Bekannt) {
            if (Zustand.VorigerPunkt) {
                p.setPen(Kurvenfarbe);
                p.drawLine(Ganz(Zustand.VorigesX), Ganz(Zustand.VorigesY), Ganz(x), Ganz(y));
            }
            Zustand.VorigesX = x;
            Zustand.VorigesY = y;
            Zustand.VorigerPunkt = true;
        }
        Zustand.LetztesX = x;
        ++Zustand.Punkte;
    }
    // 10. Ein einzelner Punkt ergibt kein Profil.
    if (n == 1)
        TextAus(p, W / 2 - 170, H / 2 - 20,
                "Es können nur Tracks mit mehr als einem Trackpunkt dargestellt werden!", Qt::red);
}

// ---- Zeichenfläche ----

TBildflaeche::TBildflaeche(QWidget* Eltern) : QWidget(Eltern) {
    setMinimumSize(50, 50);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    BildAnpassen();
}

void TBildflaeche::BildAnpassen() {
    if (Bild.size() == size()) return;
    Bild = QImage(size(), QImage::Format_RGB32);
    Bild.fill(DiagrammHintergrund());
}

void TBildflaeche::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, Bild);
}

void TBildflaeche::resizeEvent(QResizeEvent*) {
    BildAnpassen();
    emit GroesseGeaendert();
}

// ---- Die Seite ----

THoehendiagramm::THoehendiagramm(ABLAUF& A, QWidget* Eltern) : QWidget(Eltern), A(A) {
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    auto* Zeile = new QHBoxLayout;
    cbxTrackAuswahl = new QComboBox(this);
    cbxTrackAuswahl->setObjectName("cbxTrackAuswahl");
    cbxTrackAuswahl->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cbxTrackAuswahl->hide();
    chkTrackTrennung = new QCheckBox("Tra&ck-Trennlinie", this);
    chkTrackTrennung->setToolTip(QString::fromUtf8(
        "Kennzeichnet das Ende eines Tracks ( nur wenn mehrere Tracks auf einmal angezeigt "
        "werden )"));
    chkMinHoehe = new QCheckBox(QString::fromUtf8("Min. &Höhenlinie"), this);
    chkMinHoehe->setStyleSheet("color: green");
    chkMaxHoehe = new QCheckBox(QString::fromUtf8("Max. Hö&henlinie"), this);
    chkMaxHoehe->setStyleSheet("color: blue");
    Zeile->addWidget(cbxTrackAuswahl);
    Zeile->addWidget(chkTrackTrennung);
    Zeile->addWidget(chkMinHoehe);
    Zeile->addWidget(chkMaxHoehe);
    Zeile->addStretch(1);
    Layout->addLayout(Zeile);

    imgDiagramm = new TBildflaeche(this);
    imgDiagramm->setObjectName("imgDiagramm");
    imgDiagramm->setToolTip(QString::fromUtf8(
        "Zeigt das Höhenprofil des gewählten Tracks ( HINWEIS: Rechte Maustaste kopiert das "
        "Diagramm in die Zwischenablage )"));
    Layout->addWidget(imgDiagramm, 1);

    auto* Werte = new QGridLayout;
    lblTracklaenge = new QLabel(this);
    lblSteigung = new QLabel(this);
    lblGefaelle = new QLabel(this);
    lblTrackdauer = new QLabel(this);
    Werte->addWidget(lblTracklaenge, 0, 0);
    Werte->addWidget(lblTrackdauer, 1, 0);
    Werte->addWidget(lblSteigung, 0, 1);
    Werte->addWidget(lblGefaelle, 1, 1);
    Layout->addLayout(Werte);

    Kontextmenue = new QMenu(this);
    mnuKopieren =
        Kontextmenue->addAction(QString::fromUtf8("Diagramm in Zwischenablage &kopieren"));
    imgDiagramm->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(imgDiagramm, &QWidget::customContextMenuRequested, this, [this](const QPoint& Ort) {
        KontextmenueVorbereiten();
        Kontextmenue->popup(imgDiagramm->mapToGlobal(Ort));
    });
    connect(mnuKopieren, &QAction::triggered, this, &THoehendiagramm::InZwischenablageKopieren);

    connect(cbxTrackAuswahl, &QComboBox::activated, this, [this] { NeuZeichnen(); });
    for (QCheckBox* c : {chkTrackTrennung, chkMinHoehe, chkMaxHoehe})
        connect(c, &QCheckBox::clicked, this, [this] { NeuZeichnen(); });
    // Größenänderung: neu zeichnen, sobald ein Track gewählt ist.
    connect(imgDiagramm, &TBildflaeche::GroesseGeaendert, this, [this] {
        if (isVisible() && cbxTrackAuswahl->currentIndex() >= 0) NeuZeichnen();
    });
}

void THoehendiagramm::Leeren() {
    cbxTrackAuswahl->clear();
    bool Aus = false;
    DiagrammpunktZeichnen(imgDiagramm->Bild, Zustand, 0, 0, 0, 0, Aus, {}, Aus, Aus, Qt::red);
    imgDiagramm->update();
}

void THoehendiagramm::SeiteZeigen() {
    // 1. und 2.
    for (QLabel* l : {lblTracklaenge, lblSteigung, lblGefaelle, lblTrackdauer})
        l->clear();
    if (A.AnzahlTracks <= 0) {
        cbxTrackAuswahl->hide();
        cbxTrackAuswahl->clear();
        return;
    }
    // 3. Die Auswahl wird nur nach einem neuen Laden gefüllt.
    if (cbxTrackAuswahl->currentIndex() < 0) {
        cbxTrackAuswahl->clear();
        const auto Abschnitte = TrackabschnitteErmitteln(A.Trackpunkte, A.AnzahlTracks);
        for (std::size_t k = 0; k < Abschnitte.size(); ++k) {
            const std::string& Name = A.Trackpunkte.Trackname(k);
            if (Abschnitte[k].Anzahl > 0 && !Name.empty())
                cbxTrackAuswahl->addItem("( Tr " + QString::number(k + 1) + " ) " +
                                         QString::fromStdString(Win1252ZuUtf8(Name)));
            else
                cbxTrackAuswahl->addItem("Track " + QString::number(k + 1));
        }
        // Ganz lesbar; ein überlanger Trackname verbreitert das Hauptfenster
        // nicht über 60 Zeichen hinaus, die Aufklappliste zeigt ihn ganz.
        AuswahlbreiteAnpassen(cbxTrackAuswahl,
                              cbxTrackAuswahl->fontMetrics().averageCharWidth() * 60);
        if (A.AnzahlTracks == 1) {
            cbxTrackAuswahl->setCurrentIndex(0);
            cbxTrackAuswahl->hide();
        } else {
            cbxTrackAuswahl->addItem("Alle Tracks");
            cbxTrackAuswahl->setCurrentIndex(cbxTrackAuswahl->count() - 1);
            cbxTrackAuswahl->show();
        }
    }
    // 4.
    NeuZeichnen();
}

void THoehendiagramm::KeineHoehendaten() {
    QImage& Bild = imgDiagramm->Bild;
    Bild.fill(DiagrammHintergrund());
    QPainter p(&Bild);
    p.setFont(Beschriftung());
    TextAus(p, Bild.width() / 2 - 90, Bild.height() / 2, QString::fromUtf8(KeineDaten), Qt::black);
    imgDiagramm->update();
}

void THoehendiagramm::NeuZeichnen() {
    if (A.AnzahlTracks <= 0) return;
    imgDiagramm->BildAnpassen();
    // 1. Ohne Höhen kein Profil.
    if (A.Vorhanden.HoeheVorhanden == 0) {
        KeineHoehendaten();
        return;
    }
    // 2. Zurücksetzen.
    bool Aus = false;
    DiagrammpunktZeichnen(imgDiagramm->Bild, Zustand, 0, 0, 0, 0, Aus, {}, Aus, Aus, Qt::red);

    // 3. Auswahl: "Alle Tracks" ist der letzte Eintrag bei mehreren Tracks.
    const auto Abschnitte = TrackabschnitteErmitteln(A.Trackpunkte, A.AnzahlTracks);
    const int Index = cbxTrackAuswahl->currentIndex();
    const bool Alle = A.AnzahlTracks > 1 && Index == A.AnzahlTracks;
    const int Auswahl = Alle ? 0 : std::max(Index, 0) + 1;
    std::vector<TRACKABSCHNITT> Teile;
    if (Alle)
        Teile = Abschnitte;
    else if (Auswahl - 1 < int(Abschnitte.size()))
        Teile.push_back(Abschnitte[Auswahl - 1]);

    // 4. Die vier Werte.
    const TRACKKONVERTIERUNG& K = A.Konvertierung;
    std::string Schnitt, Hoechste, Niedrigste, Distanz;
    K.StreckenStatistik(A.Trackpunkte, A.AnzahlTracks, Auswahl, Schnitt, Hoechste, Niedrigste,
                        Distanz);
    lblTracklaenge->setText(QString::fromStdString("Distanz : " + Distanz + " km"));
    double Stunden = 0;
    std::string Start, Ende;
    const std::string Dauer =
        K.DauerErmitteln(A.Trackpunkte, A.AnzahlTracks, Auswahl, Stunden, Start, Ende);
    lblTrackdauer->setText(QString::fromStdString("Dauer : " + Dauer));
    double MinH = 0, MaxH = 0, Steigung = 0, Gefaelle = 0, StartH = 0, ZielH = 0;
    if (K.HoehenStatistik(A.Trackpunkte, A.AnzahlTracks, Auswahl, MinH, MaxH, Steigung, Gefaelle,
                          StartH, ZielH)) {
        lblSteigung->setText(
            QString::fromStdString("Steigung : " + ZahlZuTextFest(Steigung, 8, 2) + " m"));
        lblGefaelle->setText(
            QString::fromUtf8("Gefälle : " + ZahlZuTextFest(Gefaelle, 8, 2) + " m"));
    } else {
        // Sonst stünden hier noch die Werte des vorher gewählten Tracks.
        lblSteigung->setText("Steigung : unbekannt");
        lblGefaelle->setText(QString::fromUtf8("Gefälle : unbekannt"));
    }

    // 5. und 6. Niedrigste und höchste bekannte Höhe der zu zeichnenden
    //    Punkte; die Punkte ohne Höhe zählen für die Breite mit.
    std::int64_t n = 0;
    bool Bekannt = false;
    double M = 0, m = 0;
    for (const TRACKABSCHNITT& t : Teile) {
        n += std::int64_t(t.Anzahl);
        for (std::size_t i = t.Anfang; i < t.Anfang + t.Anzahl; ++i) {
            const double h = A.Trackpunkte[i].Hoehe;
            if (!HoeheZeichenbar(h)) continue;
            if (!Bekannt) M = m = h;
            Bekannt = true;
            M = std::max(M, h);
            m = std::min(m, h);
        }
    }
    if (!Bekannt) {
        KeineHoehendaten();
        return;
    }

    // 7. und 8. Die Punkte; eine Trennlinie steht am ersten Punkt des
    //    folgenden Tracks und trägt die Nummer des endenden.
    bool MaxLinie = chkMaxHoehe->isChecked();
    bool MinLinie = chkMinHoehe->isChecked();
    QImage& Bild = imgDiagramm->Bild;
    QPainter Maler(&Bild);
    Maler.setFont(Beschriftung());
    for (std::size_t k = 0; k < Teile.size(); ++k) {
        bool Trennlinie = k > 0 && chkTrackTrennung->isChecked();
        const QString Trenntext = "Tr " + QString::number(k);
        for (std::size_t i = Teile[k].Anfang; i < Teile[k].Anfang + Teile[k].Anzahl; ++i)
            DiagrammpunktZeichnen(Bild, Zustand, A.Trackpunkte[i].Hoehe, M, m, n, Trennlinie,
                                  Trenntext, MaxLinie, MinLinie, Qt::red, &Maler);
    }
    Maler.end();
    imgDiagramm->update();
}

void THoehendiagramm::KontextmenueVorbereiten() {
    mnuKopieren->setEnabled(A.AnzahlTracks >= 1);
}

void THoehendiagramm::InZwischenablageKopieren() {
    if (A.AnzahlTracks < 1) return;
    QApplication::clipboard()->setImage(imgDiagramm->Bild);
}
