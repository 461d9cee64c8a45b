// A section's barcode on the page: packed with the built-in key, drawn at x = 3500 from y,
// and its height scaled for the page layout.

#include "barcode/SectionBarcode.h"
#include "barcode/WorkingDirectory.h"
#include "model/Cp1251.h"
#include "model/SectionText.h"
#include "packlib/RsaKey.h"
#include "pdf417lib/Pdf417Encoder.h"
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
        const auto bars = surface.ofKind(RecordedItem::Kind::FillBlack);
        QVERIFY(!bars.empty());
        double top = 0, bottom = 0, left = 1e9, right = -1e9;
        for (const auto& b : bars) {
            top = std::max(top == 0 ? b.area.top : top, b.area.top);
            bottom = std::min(bottom == 0 ? b.area.bottom : bottom, b.area.bottom);
            left = std::min(left, b.area.left);
            right = std::max(right, b.area.right);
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
