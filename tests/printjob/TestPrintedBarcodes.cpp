// Printed declarations read back as a receiving office reads them: the sample printed to PDF by
// deklaris-cli and declarations generated here printed by the job itself, rasterised by Poppler
// and read by zxing-cpp at a scanner's resolutions, and by the independent command-line tools
// (pdftoppm, ZXingReader). Every barcode reads back as exactly the content printed and unpacks
// to its section's text; the PDF stores each symbol as one lossless, uninterpolated image.

#include "model/Cp1251.h"
#include "model/DeclarationJson.h"
#include "model/SectionText.h"
#include "packlib/Packing.h"
#include "packlib/RsaKey.h"
#include "print/PrintJob.h"
#include "surface/MeasuringSurface.h"
#include "surface/PdfSurface.h"
#include "surface/PrinterSurface.h"
#include "tests/cli/CliRunner.h"
#include "tests/pdf417/PdfImages.h"
#include "tests/pdf417/Zxing.h"
#include "tests/printjob/GeneratedDeclarations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <poppler-qt6.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>

namespace {

// A printed declaration: its file, the section texts, and per barcode drawn, in drawing order,
// the section and (when this test printed it) the content.
struct Printed {
    QString pdf;
    std::map<std::string, QString> sectionOfText;
    QStringList sections;
    std::vector<std::string> contents;
    double left = 0; // where the page surface's x = 0 lies on the PDF page, in twips
};

QStringList drawnSections(bool sectionOneUnderTitlePage) {
    QStringList names;
    if (sectionOneUnderTitlePage)
        names << QStringLiteral("1");
    for (int s = 0; s < kSectionCount; ++s)
        names << QString::fromLatin1(SectionName(static_cast<Section>(s)));
    return names;
}

std::map<std::string, QString> textsOf(const Declaration& d) {
    std::map<std::string, QString> out;
    for (int s = 0; s < kSectionCount; ++s)
        out[BuildSectionText(d, static_cast<Section>(s))] =
            QString::fromLatin1(SectionName(static_cast<Section>(s)));
    return out;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestPrintedBarcodes : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::map<QString, Printed> m_printed;
    std::optional<packlib::PrivateKey> m_key;

    // The contents read on one page, each checked: it unpacks to a section's text, and where
    // the content printed is known it is that content byte for byte. Returns the sections.
    QStringList sectionsOf(const Printed& printed, const std::vector<std::string>& contents, int page) {
        QStringList sections;
        for (const std::string& content : contents) {
            QString error;
            const auto text = packlib::UnpackBarcodeText(content, *m_key, &error);
            if (!text) {
                qWarning("page %d: %s", page + 1, qPrintable(error));
                return {QStringLiteral("?")};
            }
            const auto it = printed.sectionOfText.find(*text);
            if (it == printed.sectionOfText.end()) {
                qWarning("page %d: an unknown text", page + 1);
                return {QStringLiteral("?")};
            }
            if (!printed.contents.empty() && std::find(printed.contents.begin(), printed.contents.end(),
                                                       content) == printed.contents.end()) {
                qWarning("page %d: a content that was not printed", page + 1);
                return {QStringLiteral("?")};
            }
            sections << it->second;
        }
        sections.sort(); // the decoder does not promise reading order within a page
        return sections;
    }

    // The sections whose symbols are drawn on each page, in the PDF's own drawing order.
    std::vector<QStringList> expectedByPage(const Printed& printed, int pages) {
        std::vector<QStringList> byPage(static_cast<std::size_t>(pages));
        const auto placed = placedImages(fileBytes(printed.pdf));
        if (placed.size() != static_cast<std::size_t>(printed.sections.size()))
            return {};
        for (std::size_t i = 0; i < placed.size(); ++i)
            byPage.at(static_cast<std::size_t>(placed[i].page)) << printed.sections[static_cast<int>(i)];
        for (QStringList& names : byPage)
            names.sort();
        return byPage;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        QString error;
        m_key = packlib::PrivateKey::fromFile(QStringLiteral(DEKLARIS_TEST_DATA "/private.key"), &error);
        QVERIFY2(m_key, qPrintable(error));

        // The sample through the program a user runs.
        Printed sampled;
        sampled.pdf = m_dir.filePath("sample.pdf");
        const CliRun run = runCli(
            {"print", QStringLiteral(DEKLARIS_TEST_DATA "/sample.json"), "-o", sampled.pdf}, m_dir.path());
        QVERIFY2(run.status == 0, run.err.constData());
        sampled.sectionOfText = textsOf(generated::sample());
        // Section 1 does not fit under the sample's title page: its barcode stands there and
        // again after the section on the next page.
        sampled.sections = drawnSections(true);
        m_printed[QStringLiteral("sample")] = sampled;

        // Generated declarations through the job's pages: one with the smallest symbols a section
        // gets (33 rows) into a PDF file, one whose symbols are mostly the largest (62 rows) too,
        // and one between them through a printer, as the desktop program prints (a QPrinter that
        // writes its pages into a file).
        const struct {
            unsigned seed;
            int scale;
            bool printer;
        } generations[] = {{1, 1, false}, {9, 9, false}, {5, 6, true}};
        for (const auto& [seed, scale, onPrinter] : generations) {
            const Declaration d = generated::declaration(seed, scale);
            const JobBarcodes barcodes(d);
            QVERIFY2(barcodes.tooLong().isEmpty(), qPrintable(barcodes.tooLong().join(", ")));
            Printed printed;
            printed.pdf = m_dir.filePath(QStringLiteral("generated-%1.pdf").arg(seed));
            printed.sectionOfText = textsOf(d);
            for (int s = 0; s < kSectionCount; ++s)
                printed.contents.push_back(barcodes[static_cast<Section>(s)].content);
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printed.pdf);
            std::unique_ptr<PainterSurface> surface;
            if (onPrinter) {
                surface = std::make_unique<PrinterSurface>(printer);
                // The printable area starts at a whole device pixel.
                printed.left = printer.pageLayout().paintRectPixels(printer.resolution()).left() * 1440.0 /
                               printer.resolution();
            } else {
                surface = std::make_unique<PdfSurface>(printed.pdf);
            }
            QVERIFY(surface->beginDocument(kPrintDocumentTitle));
            MeasuringSurface measuring(surface->pageSize());
            const auto placements = PrintDeclarationPages(*surface, measuring, d, barcodes);
            QVERIFY(surface->endDocument());
            printed.sections = drawnSections(placements.front().newPage);
            m_printed[QStringLiteral("generated %1 (%2 a table)%3")
                          .arg(seed)
                          .arg(scale)
                          .arg(onPrinter ? QStringLiteral(", printer") : QString())] = printed;
        }
    }

    void documents_data() {
        QTest::addColumn<QString>("document");
        for (const auto& [name, printed] : m_printed)
            QTest::newRow(qPrintable(name)) << name;
    }

    // Each symbol is one lossless, uninterpolated 1-bit image of one pixel line a row, a symbol
    // drawn twice (section 1 under the title page and after the section) stored once.
    void storedAsLosslessImages_data() { documents_data(); }
    void storedAsLosslessImages() {
        QFETCH(QString, document);
        const Printed& printed = m_printed.at(document);
        const QByteArray pdf = fileBytes(printed.pdf);
        const auto images = pdfImages(pdf);
        const auto placed = placedImages(pdf);
        QCOMPARE(placed.size(), std::size_t(printed.sections.size()));
        QCOMPARE(images.size(), std::size_t(kSectionCount));
        for (const auto& [object, image] : images) {
            const QStringList faults = barcodeImageFaults(image);
            QVERIFY2(faults.isEmpty(),
                     qPrintable(QStringLiteral("image %1: %2").arg(object).arg(faults.join(", "))));
            QCOMPARE(image.width, 2600);
        }
        for (const PlacedImage& p : placed) {
            QVERIFY(images.count(p.object) == 1);
            QVERIFY2(std::abs(p.left - printed.left - 3500) < 0.01 &&
                         std::abs(p.right - p.left - 3639) < 0.01,
                     qPrintable(QStringLiteral("%1..%2").arg(p.left).arg(p.right)));
            QVERIFY(std::abs((p.top - p.bottom) - 68 * images.at(p.object).height) < 0.01);
        }
        if (printed.sections.size() > kSectionCount)
            QCOMPARE(placed[0].object, placed[1].object);
    }

    // Poppler renders the pages, zxing-cpp reads them: whole pages at 300 dpi, as a scanner
    // delivers them, and each symbol's box with its quiet zone at 600 dpi.
    void readThroughPoppler_data() {
        QTest::addColumn<QString>("document");
        QTest::addColumn<int>("dpi");
        for (const auto& [name, printed] : m_printed) {
            for (int dpi : {300, 600})
                QTest::addRow("%s, %d dpi", qPrintable(name), dpi) << name << dpi;
        }
    }
    void readThroughPoppler() {
        QFETCH(QString, document);
        QFETCH(int, dpi);
        const Printed& printed = m_printed.at(document);
        auto pdf = Poppler::Document::load(printed.pdf);
        QVERIFY(pdf && !pdf->isLocked());
        const auto expected = expectedByPage(printed, pdf->numPages());
        QVERIFY(!expected.empty());
        const auto placed = placedImages(fileBytes(printed.pdf));
        const double scale = dpi / 1440.0;
        for (int p = 0; p < pdf->numPages(); ++p) {
            auto page = pdf->page(p);
            std::vector<std::string> contents;
            if (dpi == 300) {
                contents = readPdf417(page->renderToImage(dpi, dpi));
            } else {
                for (const PlacedImage& symbol : placed) {
                    if (symbol.page != p)
                        continue;
                    constexpr int kMargin = 240;
                    const QImage area = page->renderToImage(
                        dpi, dpi, static_cast<int>((symbol.left - kMargin) * scale),
                        static_cast<int>((-symbol.top - kMargin) * scale),
                        static_cast<int>((symbol.right - symbol.left + 2 * kMargin) * scale),
                        static_cast<int>((symbol.top - symbol.bottom + 2 * kMargin) * scale));
                    const auto read = readPdf417(area);
                    contents.insert(contents.end(), read.begin(), read.end());
                }
            }
            QCOMPARE(sectionsOf(printed, contents, p), expected[static_cast<std::size_t>(p)]);
        }
    }

    // The independent tools: pdftoppm turns the pages into grey pictures at 300 dpi, ZXingReader
    // reads every symbol on them.
    void readThroughTheCommandLineTools_data() { documents_data(); }
    void readThroughTheCommandLineTools() {
        QFETCH(QString, document);
        const Printed& printed = m_printed.at(document);
        QTemporaryDir pages;
        QProcess render;
        render.start(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"), printed.pdf,
                      pages.filePath(QStringLiteral("page"))});
        QVERIFY2(render.waitForFinished(60000) && render.exitCode() == 0,
                 render.readAllStandardError().constData());
        const QStringList files =
            QDir(pages.path()).entryList({QStringLiteral("page-*.pgm")}, QDir::Files, QDir::Name);
        const auto expected = expectedByPage(printed, static_cast<int>(files.size()));
        QVERIFY(!expected.empty());

        QStringList arguments{QStringLiteral("-1"), QStringLiteral("-format"), QStringLiteral("PDF417")};
        for (const QString& file : files)
            arguments << pages.filePath(file);
        QProcess reader;
        reader.start(QStringLiteral("ZXingReader"), arguments);
        QVERIFY(reader.waitForFinished(60000) && reader.exitStatus() == QProcess::NormalExit);
        // One line a symbol: the file, the format and the content in quotes ("None" for a
        // picture without one).
        static const QRegularExpression line(QStringLiteral("^(\\S+) PDF417 \"([A-Za-z0-9+/=]*)\"$"),
                                             QRegularExpression::MultilineOption);
        std::map<QString, std::vector<std::string>> read;
        auto it = line.globalMatch(QString::fromLatin1(reader.readAllStandardOutput()));
        while (it.hasNext()) {
            const auto m = it.next();
            read[QFileInfo(m.captured(1)).fileName()].push_back(m.captured(2).toStdString());
        }
        for (int p = 0; p < files.size(); ++p)
            QCOMPARE(sectionsOf(printed, read[files[p]], p), expected[static_cast<std::size_t>(p)]);
    }
};

QTEST_MAIN(TestPrintedBarcodes)
#include "TestPrintedBarcodes.moc"
