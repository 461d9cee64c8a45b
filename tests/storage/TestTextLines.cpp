// The one line splitter of save files, dictionaries and barcode contents on stdin.

#include "storage/TextLines.h"

#include <QStringList>
#include <QTest>

// Feeds byte texts through SplitCrLfLines and compares the pieces, in order, with the expected
// lines; QtTest runs split once for each row of split_data.
class TestTextLines : public QObject {
    Q_OBJECT

private slots:
    void split_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << QByteArray() << QStringList{};
        QTest::newRow("one line, no end") << QByteArray("a") << QStringList{"a"};
        QTest::newRow("LF at the end") << QByteArray("a\n") << QStringList{"a"};
        QTest::newRow("CR LF at the end") << QByteArray("a\r\n") << QStringList{"a"};
        QTest::newRow("CR LF between") << QByteArray("a\r\nb") << QStringList{"a", "b"};
        QTest::newRow("mixed endings") << QByteArray("a\nb\r\nc\n") << QStringList{"a", "b", "c"};
        QTest::newRow("empty lines kept") << QByteArray("a\n\r\n\nb") << QStringList{"a", "", "", "b"};
        // An LF ends a line and does not open another, so this text has one empty line while the
        // empty text has none.
        QTest::newRow("a lone LF") << QByteArray("\n") << QStringList{""};
        QTest::newRow("CR at the very end") << QByteArray("a\r") << QStringList{"a"};
        // One CR goes with each line end: of the two here, the first stays as text.
        QTest::newRow("only the CR before LF goes") << QByteArray("a\r\r\n") << QStringList{"a\r"};
        QTest::newRow("CR inside a line") << QByteArray("a\rb\n") << QStringList{"a\rb"};
    }
    void split() {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, lines);
        QStringList got;
        // Lines come as views, which own no bytes, so text has to live through the loop.
        for (const std::string_view line :
             SplitCrLfLines(std::string_view(text.constData(), static_cast<size_t>(text.size()))))
            got << QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
        QCOMPARE(got, lines);
    }
};

QTEST_APPLESS_MAIN(TestTextLines)
#include "TestTextLines.moc"
