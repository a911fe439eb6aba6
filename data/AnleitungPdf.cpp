// Setzt die Anleitung (Markdown, UTF-8) mit QTextDocument als PDF im Format
// A4. Bilder im Text werden relativ zur Quelldatei gesucht und auf die
// Satzbreite verkleinert. Aufruf: anleitung_pdf QUELLE.md ZIEL.pdf
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: anleitung_pdf QUELLE.md ZIEL.pdf\n");
        return 2;
    }
    QGuiApplication App(argc, argv);
    const QString Quelle = QString::fromLocal8Bit(argv[1]);
    const QString Ziel = QString::fromLocal8Bit(argv[2]);
    QFile Datei(Quelle);
    if (!Datei.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "anleitung_pdf: %s lässt sich nicht lesen\n", argv[1]);
        return 1;
    }
    const QString Text = QString::fromUtf8(Datei.readAll());

    QTextDocument Dokument;
    QFont Schrift("DejaVu Sans");
    Schrift.setPointSizeF(10);
    Dokument.setDefaultFont(Schrift);
    Dokument.setBaseUrl(QUrl::fromLocalFile(QFileInfo(Quelle).absolutePath() + "/"));
    Dokument.setDefaultStyleSheet("code { font-family: 'DejaVu Sans Mono'; }");
    Dokument.setMarkdown(Text, QTextDocument::MarkdownDialectGitHub);

    // Satzspiegel: A4 mit 20 mm Rand, in Punkten bei 96 dpi (wie QTextDocument
    // auf dem Bildschirm misst).
    QPdfWriter Pdf(Ziel);
    Pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
    Pdf.setTitle("Pistrano - Anleitung");
    Pdf.setCreator("Pistrano");
    const QRectF Satz = Pdf.pageLayout().paintRect(QPageLayout::Point);
    const QSizeF Seite(Satz.width() * 96 / 72, Satz.height() * 96 / 72);
    Dokument.setPageSize(Seite);
    const double Breite = Seite.width() - 2 * Dokument.documentMargin();

    // Bilder auf die Satzbreite begrenzen; fehlt eines, ist das ein Fehler.
    struct BILDSTELLE {
        int Anfang, Laenge;
        QTextImageFormat Format;
    };
    std::vector<BILDSTELLE> Stellen;
    for (QTextBlock b = Dokument.begin(); b.isValid(); b = b.next())
        for (auto i = b.begin(); !i.atEnd(); ++i) {
            const QTextFragment f = i.fragment();
            if (f.charFormat().isImageFormat())
                Stellen.push_back({f.position(), f.length(), f.charFormat().toImageFormat()});
        }
    bool Ok = true;
    for (BILDSTELLE& s : Stellen) {
        const QUrl Url = Dokument.baseUrl().resolved(QUrl(s.Format.name()));
        QImage Inhalt(Url.toLocalFile());
        if (Inhalt.isNull()) {
            std::fprintf(stderr, "anleitung_pdf: Bild %s fehlt\n", qPrintable(s.Format.name()));
            Ok = false;
            continue;
        }
        Dokument.addResource(QTextDocument::ImageResource, QUrl(s.Format.name()), Inhalt);
        // Höchstens Satzbreite und knapp die halbe Seitenhöhe, damit ein Bild
        // nicht allein auf eine neue Seite rutscht.
        const double Faktor =
            std::min({1.0, Breite * 0.9 / Inhalt.width(), Seite.height() * 0.45 / Inhalt.height()});
        s.Format.setWidth(Inhalt.width() * Faktor);
        s.Format.setHeight(Inhalt.height() * Faktor);
        QTextCursor c(&Dokument);
        c.setPosition(s.Anfang);
        c.setPosition(s.Anfang + s.Laenge, QTextCursor::KeepAnchor);
        c.setCharFormat(s.Format);
    }
    if (!Ok) return 1;
    Dokument.print(&Pdf);
    return 0;
}
