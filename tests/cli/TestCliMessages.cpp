// What deklaris-cli tells a user who gives it bad input: Russian sentences only, and nothing of
// Qt's or Poppler's own warnings.

#include "tests/cli/CliRunner.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

class TestCliMessages : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

    void write(const QString& name, const QByteArray& bytes) {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        write("bad.json", "{\"person\": {\"surname\": ");
        write("number.json", R"({"person": {"surname": 5}})");
        write("garbage.pdf", "this is no PDF file at all\n");
        // A printed declaration cut off after its first kilobyte, as a broken download is.
        const CliRun printed =
            runCli({"print", DEKLARIS_TEST_DATA "/sample.json", "-o", path("whole.pdf")}, m_dir.path());
        QVERIFY2(printed.status == 0, printed.err.constData());
        QFile whole(path("whole.pdf"));
        QVERIFY(whole.open(QIODevice::ReadOnly));
        write("cut.pdf", whole.read(1024));
        // Images whose data break off: libpng, libjpeg and libtiff's codecs each have words of
        // their own for it.
        QImage noise(300, 300, QImage::Format_Grayscale8);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.scanLine(y)[x] = static_cast<uchar>((x * 7 + y * 13) ^ (x * y));
        for (const char* format : {"png", "jpg", "tif"}) {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, format);
            if (QByteArray(format) == "tif")
                writer.setCompression(1); // LZW
            QVERIFY(writer.write(noise));
            QByteArray bytes = buffer.data();
            if (QByteArray(format) == "tif")
                bytes.replace(bytes.size() / 2, bytes.size() / 4, QByteArray(bytes.size() / 4, '\0'));
            else
                bytes.truncate(bytes.size() / 2);
            write(QStringLiteral("broken.%1").arg(QLatin1String(format)), bytes);
        }
    }

    void russianOnly_data() {
        QTest::addColumn<QStringList>("args");
        const QString key = QStringLiteral(DEKLARIS_TEST_DATA "/private.key");
        QTest::newRow("bad JSON") << QStringList{"save", "bad.json", "out.dkl"};
        QTest::newRow("JSON of the wrong type") << QStringList{"save", "number.json", "out.dkl"};
        QTest::newRow("bad JSON to print") << QStringList{"print", "bad.json", "-o", "out.pdf"};
        QTest::newRow("missing save file") << QStringList{"show", "missing.dkl"};
        QTest::newRow("missing input to print") << QStringList{"print", "missing.json", "-o", "out.pdf"};
        QTest::newRow("missing key file") << QStringList{"unpack", "--key", "missing.key"};
        QTest::newRow("missing scan") << QStringList{"read", "--key", key, "-o", "out.dkl", "missing.pdf"};
        QTest::newRow("no PDF at all") << QStringList{"read", "--key", key, "-o", "out.dkl", "garbage.pdf"};
        QTest::newRow("cut-off PDF") << QStringList{"read", "--key", key, "-o", "out.dkl", "cut.pdf"};
        QTest::newRow("cut-off PNG") << QStringList{"read", "--key", key, "-o", "out.dkl", "broken.png"};
        QTest::newRow("cut-off JPEG") << QStringList{"read", "--key", key, "-o", "out.dkl", "broken.jpg"};
        QTest::newRow("damaged LZW TIFF") << QStringList{"read", "--key", key, "-o", "out.dkl", "broken.tif"};
    }
    void russianOnly() {
        QFETCH(QStringList, args);
        const CliRun run = runCli(args, m_dir.path());
        QCOMPARE(run.status, 1);
        QVERIFY(run.out.isEmpty());
        // One line: the refusal, and no warning of a library before or after it.
        const QString err = QString::fromUtf8(run.err);
        QVERIFY2(err.endsWith('\n') && err.count('\n') == 1, run.err.constData());
        QVERIFY2(err.startsWith(QStringLiteral("Ошибка: ")), run.err.constData());
        // Without the file names it quotes or starts with and the place in a JSON document it
        // names ("person.surname"), what is left is Russian: Cyrillic words, and of Latin letters
        // only the names of the formats.
        QString words = err;
        words.remove(QRegularExpression(QStringLiteral("\"[^\"]*\"")));
        for (const QString& arg : args)
            words.remove(arg);
        words.remove(QRegularExpression(QStringLiteral("[A-Za-z]\\w*(\\.\\w+)+")));
        QVERIFY2(words.contains(QRegularExpression(QStringLiteral("[а-яА-Я]{3,}"))), run.err.constData());
        auto latin = QRegularExpression(QStringLiteral("[A-Za-z]+")).globalMatch(words);
        while (latin.hasNext()) {
            const QString word = latin.next().captured();
            const QStringList formats{"JSON", "PDF", "PNG", "JPEG", "TIFF"};
            QVERIFY2(formats.contains(word), qPrintable(QStringLiteral("\"%1\" in: %2").arg(word, err)));
        }
        QVERIFY(!QFile::exists(path("out.dkl")) && !QFile::exists(path("out.pdf")));
    }
};

QTEST_GUILESS_MAIN(TestCliMessages)
#include "TestCliMessages.moc"
