// A section's barcode on the page: packed with the built-in key, drawn at x = 3500 from y,
// and its height scaled for the page layout.

#include "barcode/SectionBarcode.h"
#include "barcode/WorkingDirectory.h"
#include "model/Cp1251.h"
#include "model/Declaration.h"
#include "model/SectionText.h"
#include "packlib/RsaKey.h"
#include "pdf417lib/Pdf417Encoder.h"
#include "pdf417lib/Pdf417Exports.h"
#include "surface/RecordingSurface.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <openssl/evp.h>

class TestSectionBarcode : public QObject {
    Q_OBJECT

private slots:
    void drawsThePackedText_data() {
        QTest::addColumn<int>("textLength");
        QTest::newRow("empty") << 0;    // 20-byte member, one block, 172 characters
        QTest::newRow("short") << 50;   // still one block after compression
        QTest::newRow("section") << -1; // a real section text
        QTest::newRow("long") << 700;   // several blocks
    }
    void drawsThePackedText() {
        QFETCH(int, textLength);
        std::string text;
        if (textLength < 0) {
            Declaration d;
            d.person.surname = cp1251::lit("Петров");
            text = BuildSectionText(d, Section::S21);
        } else {
            // Incompressible enough that the length decides the block count.
            for (int i = 0; i < textLength; ++i)
                text += static_cast<char>('A' + (i * 7919 % 26));
        }
        RecordingSurface surface;
        const int y = -3000;
        const int h = PrintSectionBarcode(surface, y, text);
        const auto bars = surface.blackAreas();
        QVERIFY(!bars.empty());
        double top = 0, bottom = 0, left = 1e9, right = -1e9;
        for (const auto& [b, item] : bars) {
            top = std::max(top == 0 ? b.top : top, b.top);
            bottom = std::min(bottom == 0 ? b.bottom : bottom, b.bottom);
            left = std::min(left, b.left);
            right = std::max(right, b.right);
        }
        QCOMPARE(std::lround(top), long(y));
        QVERIFY(left >= 3500 && right <= 3500 + 3639);
        // The symbol's rows follow from the content's length; the page advances by -40 * rows * 0.53.
        const int printedRows = static_cast<int>(std::lround((y - bottom) / 68.0));
        QVERIFY(printedRows >= 5);
        QCOMPARE(h, static_cast<int>(std::nearbyint(-40 * printedRows * 0.53)));
        if (textLength == 0)
            QCOMPARE(h, static_cast<int>(std::nearbyint(-560 * 0.53))); // 172 characters: 14 rows
    }

    // A print job packs a section once and hands the content to both passes: the measuring pass
    // gets the height the printing pass gets, from the content's length, and draws nothing; the
    // printing pass draws the very content packed, as one picture of its rows.
    void packedOnceForBothPasses_data() {
        QTest::addColumn<int>("textLength");
        QTest::newRow("one block") << 0;
        QTest::newRow("several blocks") << 500;
        QTest::newRow("too long for a symbol") << 3000;
    }
    void packedOnceForBothPasses() {
        QFETCH(int, textLength);
        std::string text;
        unsigned state = 99;
        for (int i = 0; i < textLength; ++i)
            text += static_cast<char>((state = state * 1103515245u + 12345u) >> 23);
        const PackedBarcode packed = PackSectionBarcode(text);
        QVERIFY(!packed.content.empty());

        RecordingSurface measuring, printing;
        QString measureError, printError;
        const int measured =
            PrintSectionBarcode(measuring, -567, packed, BarcodePass::Measure, &measureError);
        const int printed = PrintSectionBarcode(printing, -567, packed, BarcodePass::Draw, &printError);
        QVERIFY(measuring.items.empty());
        QCOMPARE(measured, printed);
        QCOMPARE(measureError, printError);
        if (packed.content.size() > pdf417::kMaxContentLength) {
            QCOMPARE(packed.rows, 0);
            QCOMPARE(printed, 0);
            QCOMPARE(printError, QStringLiteral("Сведения раздела не помещаются в штрих-код."));
            QVERIFY(printing.items.empty());
            return;
        }
        QCOMPARE(printed, static_cast<int>(std::nearbyint(-40 * packed.rows * 0.53)));
        const auto images = printing.ofKind(RecordedItem::Kind::Image);
        QCOMPARE(images.size(), std::size_t(1));
        QCOMPARE(images[0].imageSize, QSize(2600, packed.rows));
        QCOMPARE(images[0].box, (TwipRect{3500, -567, 3500 + 3639, -567 - 68 * packed.rows}));
        // The same content drawn by the library itself gives the same picture.
        RecordingSurface direct;
        printPDF4172(packed.content.data(), static_cast<int>(packed.content.size()), &direct, 3500, -567, 655,
                     400);
        QCOMPARE(direct.ofKind(RecordedItem::Kind::Image).at(0).image, images[0].image);
    }

    // When nothing is drawn, the reason says why: data too long for one symbol, or a text that
    // cannot be packed (encryption refused, as on a system allowing FIPS providers only).
    void saysWhyNothingWasDrawn() {
        QVERIFY(packlib::builtInPublicKey(nullptr));
        std::string noise(3000, '\0');
        unsigned state = 4711;
        for (char& c : noise)
            c = static_cast<char>((state = state * 1103515245u + 12345u) >> 23);
        RecordingSurface surface;
        QString error;
        QCOMPARE(PrintSectionBarcode(surface, -567, noise, &error), 0);
        QCOMPARE(error, QStringLiteral("Сведения раздела не помещаются в штрих-код."));
        QCOMPARE(EVP_set_default_properties(nullptr, "fips=yes"), 1);
        const int h = PrintSectionBarcode(surface, -567, "x", &error);
        EVP_set_default_properties(nullptr, "");
        QCOMPARE(h, 0);
        QCOMPARE(error, QStringLiteral("Не смогли зашифровать данные."));
        QVERIFY(surface.items.empty());
    }

    void returnsToTheWorkingDirectory() {
        QTemporaryDir recorded, elsewhere;
        const QString start = QDir::currentPath();
        QDir::setCurrent(recorded.path());
        RecordWorkingDirectory();
        QDir::setCurrent(elsewhere.path());
        RecordingSurface surface;
        QVERIFY(PrintSectionBarcode(surface, -567, "x") < 0);
        QCOMPARE(QDir::currentPath(), QDir(recorded.path()).canonicalPath());
        QDir::setCurrent(start);
    }
};

QTEST_MAIN(TestSectionBarcode)
#include "TestSectionBarcode.moc"
