// The sample declaration printed to PDF by deklaris-cli, rasterised at a scanner's
// resolution: every barcode on the pages decodes and unpacks to its section's text.

#include "model/DeclarationJson.h"
#include "model/SectionText.h"
#include "packlib/Packing.h"
#include "packlib/RsaKey.h"
#include "tests/cli/CliRunner.h"
#include "tests/pdf417/Zxing.h"

#include <QFile>
#include <QTemporaryDir>
#include <poppler-qt6.h>

class TestPrintedBarcodes : public QObject {
    Q_OBJECT

private slots:
    void sampleBarcodesUnpackToSectionTexts() {
        QTemporaryDir dir;
        const QString sample = QStringLiteral(DEKLARIS_TEST_DATA "/sample.json");
        const QString pdf = dir.filePath("sample.pdf");
        const CliRun run = runCli({"print", sample, "-o", pdf}, dir.path());
        QVERIFY2(run.status == 0, run.err.constData());

        QFile json(sample);
        QVERIFY(json.open(QIODevice::ReadOnly));
        Declaration d;
        QString error;
        QVERIFY(DeclarationFromJson(json.readAll(), d, &error));
        std::map<std::string, QString> sectionOf;
        for (int s = 0; s < kSectionCount; ++s)
            sectionOf[BuildSectionText(d, static_cast<Section>(s))] =
                QString::fromLatin1(SectionName(static_cast<Section>(s)));

        const auto key =
            packlib::PrivateKey::fromFile(QStringLiteral(DEKLARIS_TEST_DATA "/private.key"), &error);
        QVERIFY2(key, qPrintable(error));

        auto document = Poppler::Document::load(pdf);
        QVERIFY(document && !document->isLocked());
        QVERIFY(document->numPages() >= 9);
        QStringList found; // sections in page order
        for (int p = 0; p < document->numPages(); ++p) {
            auto page = document->page(p);
            const QImage image = page->renderToImage(300, 300);
            QVERIFY(!image.isNull());
            auto contents = readPdf417(image);
            QStringList onPage;
            for (const std::string& content : contents) {
                const auto text = packlib::UnpackBarcodeText(content, *key, &error);
                QVERIFY2(text, qPrintable(QStringLiteral("page %1: %2").arg(p + 1).arg(error)));
                const auto it = sectionOf.find(*text);
                QVERIFY2(it != sectionOf.end(),
                         qPrintable(QStringLiteral("page %1: an unknown text").arg(p + 1)));
                onPage << it->second;
            }
            onPage.sort(); // the decoder does not promise reading order within a page
            found << onPage;
        }
        // Section 1 does not fit under the sample's title page: its barcode stands there
        // and again after the section on the next page.
        QCOMPARE(found, (QStringList{"1", "1", "2.1", "2.2", "3", "4.1", "4.2", "5.1", "5.2"}));
    }
};

QTEST_MAIN(TestPrintedBarcodes)
#include "TestPrintedBarcodes.moc"
