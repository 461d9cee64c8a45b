// deklaris-cli read: printed pages, scanned as PDF or as images, back into the save file.

#include "barcode/ScanReader.h"
#include "tests/cli/CliRunner.h"

#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <poppler-qt6.h>

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestCliRead : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }
    const QString m_key = QStringLiteral(DEKLARIS_TEST_DATA "/private.key");
    QStringList m_pageImages; // the sample's pages as images of several formats

    void writeDeclaration(const QString& name, const QByteArray& json) {
        QFile f(path(name + ".json"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(json);
        f.close();
        QCOMPARE(runCli({"save", path(name + ".json"), path(name + ".dkl")}, m_dir.path()).status, 0);
        QCOMPARE(runCli({"print", path(name + ".json"), "-o", path(name + ".pdf")}, m_dir.path()).status, 0);
    }

private slots:
    void initTestCase() {
        QFile sample(QStringLiteral(DEKLARIS_TEST_DATA "/sample.json"));
        QVERIFY(sample.open(QIODevice::ReadOnly));
        writeDeclaration("sample", sample.readAll());
        auto document = Poppler::Document::load(path("sample.pdf"));
        QVERIFY(document);
        const char* formats[] = {"png", "jpg", "tiff"};
        for (int p = 0; p < document->numPages(); ++p) {
            const QImage page = document->page(p)->renderToImage(300, 300);
            const QString name = path(QStringLiteral("page%1.%2").arg(p + 1).arg(formats[p % 3]));
            QImageWriter writer(name);
            if (QByteArray(formats[p % 3]) == "jpg")
                writer.setQuality(85);
            QVERIFY2(writer.write(page.convertToFormat(QImage::Format_Grayscale8)),
                     qPrintable(writer.errorString()));
            m_pageImages << name;
        }
    }

    // The barcodes carry exactly the section texts: reading them back gives the save file
    // that save writes for the same declaration, byte for byte.
    void readsPrintedDeclaration_data() {
        QTest::addColumn<bool>("images");
        QTest::newRow("PDF") << false;
        QTest::newRow("PNG, JPEG and TIFF pages") << true;
    }
    void readsPrintedDeclaration() {
        QFETCH(bool, images);
        QStringList args{"read", "--key", m_key, "-o", path("read.dkl")};
        args << (images ? m_pageImages : QStringList{path("sample.pdf")});
        QFile::remove(path("read.dkl"));
        const CliRun run = runCli(args, m_dir.path());
        QVERIFY2(run.status == 0, run.err.constData());
        QCOMPARE(readAll(path("read.dkl")), readAll(path("sample.dkl")));
    }

    void refused_data() {
        QTest::addColumn<QStringList>("scans");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing sections") << QStringList{"page1.png", "page4.png"} << ""
                                          << "разделов: 2.1, 3, 4.1, 4.2, 5.1, 5.2.";
        QTest::newRow("not an image") << QStringList{"sample.json"} << ""
                                      << "sample.json";
        QTest::newRow("no such file") << QStringList{"nothing.png"} << ""
                                      << "nothing.png";
        QTest::newRow("two declarations") << QStringList{"sample.pdf", "other.pdf"} << ""
                                          << "раздел";
    }
    void refused() {
        QFETCH(QStringList, scans);
        QFETCH(QString, key);
        QFETCH(QString, message);
        if (scans.contains("other.pdf") && !QFile::exists(path("other.pdf")))
            writeDeclaration(
                "other", R"({"person": {"surname": "Иванов", "firstName": "Иван", "patronymic": "Иванович",
                "birthDate": "01.01.1970", "workPlace": "министерство", "address": "ул. Лесная", "addressee": "отдел"},
                "income": {"amounts": ["1"]}})");
        QStringList args{"read", "--key", key.isEmpty() ? m_key : key, "-o", path("refused.dkl")};
        for (const QString& s : scans)
            args << path(s);
        const CliRun run = runCli(args, m_dir.path());
        QCOMPARE(run.status, 1);
        QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err.constData());
        QVERIFY(!QFile::exists(path("refused.dkl")));
    }

    void wrongKey() {
        QTemporaryDir keys;
        QCOMPARE(runCli({"keygen", keys.path()}, m_dir.path()).status, 0);
        const CliRun run =
            runCli({"read", "--key", keys.filePath("private.key"), "-o", path("x.dkl"), path("sample.pdf")},
                   m_dir.path());
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains("Data error"), run.err.constData());
        QVERIFY(!QFile::exists(path("x.dkl")));
    }

    void usage() {
        QCOMPARE(runCli({"read", "-o", "x.dkl", "a.png"}, m_dir.path()).status, 2);
        QCOMPARE(runCli({"read", "--key", m_key, "a.png"}, m_dir.path()).status, 2);
        QCOMPARE(runCli({"read", "--key", m_key, "-o", "x.dkl"}, m_dir.path()).status, 2);
        QCOMPARE(runCli({"read", "--key", path("missing.key"), "-o", "x.dkl", "a.png"}, m_dir.path()).status,
                 1);
    }

    void sectionOfText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("section");
        const QString person = QStringLiteral("{PERSON}{[a]}");
        QTest::newRow("1") << person + "{1}{[][][][][][]}" << 0;
        QTest::newRow("2.1") << person + "{211}{[]}{212}{[]}" << 1;
        QTest::newRow("2.2") << person + "{221}{[]}" << 2;
        QTest::newRow("3") << person + "{3}{}" << 3;
        QTest::newRow("5.2") << person + "{5.2}{}" << 7;
        QTest::newRow("unknown tag") << person + "{9}{}" << -1;
        QTest::newRow("no person block") << QStringLiteral("{3}{}") << -1;
    }
    void sectionOfText() {
        QFETCH(QString, text);
        QFETCH(int, section);
        const auto s = scan::SectionOfText(text.toStdString());
        QCOMPARE(s ? static_cast<int>(*s) : -1, section);
    }
};

QTEST_MAIN(TestCliRead)
#include "TestCliRead.moc"
