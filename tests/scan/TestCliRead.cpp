// deklaris-cli read: printed pages, scanned as PDF or as images, back into the save file.

#include "scan/ScanReader.h"
#include "tests/cli/CliRunner.h"
#include "tests/scan/HostileFiles.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <poppler-qt6.h>
#include <sys/stat.h>

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A TIFF of `pages` white grey pages of width × height that all share one strip of pixels,
// so that even thousands of A4 pages make a small file.
void writeTiff(const QString& path, int pages, quint32 width, quint32 height) {
    QByteArray tiff("II*\0", 4);
    auto u16 = [&](quint16 v) { tiff.append(reinterpret_cast<const char*>(&(v = qToLittleEndian(v))), 2); };
    auto u32 = [&](quint32 v) { tiff.append(reinterpret_cast<const char*>(&(v = qToLittleEndian(v))), 4); };
    const quint32 strip = width * height;
    u32(8 + strip);
    tiff.append(QByteArray(static_cast<qsizetype>(strip), '\xff'));
    for (int p = 0; p < pages; ++p) {
        const struct {
            quint16 tag, type;
            quint32 value;
        } entries[] = {{256, 4, width}, {257, 4, height}, {258, 3, 8},      {259, 3, 1},    {262, 3, 1},
                       {273, 4, 8},     {277, 3, 1},      {278, 4, height}, {279, 4, strip}};
        u16(static_cast<quint16>(std::size(entries)));
        for (const auto& e : entries) {
            u16(e.tag);
            u16(e.type);
            u32(1);
            if (e.type == 3) { // a SHORT value sits in the first half of the field
                u16(static_cast<quint16>(e.value));
                u16(0);
            } else {
                u32(e.value);
            }
        }
        // The next page's entries follow right after this one's.
        u32(p + 1 < pages ? static_cast<quint32>(tiff.size()) + 4 : 0);
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(tiff), tiff.size());
}

void writeBlankPdf(const QString& path, int pages) {
    QPdfWriter pdf(path);
    QPainter painter(&pdf);
    for (int p = 1; p < pages; ++p)
        pdf.newPage();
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

    void ensureOther() {
        if (!QFile::exists(path("other.pdf")))
            writeDeclaration(
                "other", R"({"person": {"surname": "Иванов", "firstName": "Иван", "patronymic": "Иванович",
                "birthDate": "01.01.1970", "workPlace": "министерство", "address": "ул. Лесная", "addressee": "отдел"},
                "income": {"amounts": ["1"]}})");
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
        QTest::newRow("missing sections")
            << QStringList{"page1.png", "page4.png"} << ""
            << "Не считаны разделы 2.1, 3, 4.1, 4.2, 5.1, 5.2: штрих-коды не найдены или не читаются.";
        QTest::newRow("not an image") << QStringList{"sample.json"} << ""
                                      << "sample.json";
        QTest::newRow("no such file") << QStringList{"nothing.png"} << ""
                                      << "nothing.png";
        QTest::newRow("two declarations") << QStringList{"sample.pdf", "other.pdf"} << ""
                                          << "раздел";
        // Only the four formats, told by their first bytes: an SVG that names another file is
        // no scan, whatever it is called.
        QTest::newRow("SVG named .png") << QStringList{"drawing.png"} << ""
                                        << "не PDF, PNG, JPEG или TIFF";
        QTest::newRow("a folder") << QStringList{"folder"} << ""
                                  << "это папка, а не файл скана";
        QTest::newRow("a pipe") << QStringList{"fifo.png"} << ""
                                << "не обычный файл";
        QTest::newRow("a device") << QStringList{"/dev/null"} << ""
                                  << "не обычный файл";
        // A few hundred bytes that declare an image of 100000 x 100000 pixels: the page's
        // error, never the reader's end.
        QTest::newRow("PDF image of 100000 x 100000") << QStringList{"hostile.pdf"} << ""
                                                      << "её не удалось отрисовать";
        QTest::newRow("PNG of 100000 x 100000") << QStringList{"hostile.png"} << ""
                                                << "слишком велика (100000 × 100000 точек)";
    }
    void refused() {
        QFETCH(QStringList, scans);
        QFETCH(QString, key);
        QFETCH(QString, message);
        if (scans.contains("other.pdf"))
            ensureOther();
        if (scans.contains("drawing.png")) {
            QFile svg(path("drawing.png"));
            QVERIFY(svg.open(QIODevice::WriteOnly));
            svg.write(
                QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                               "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"2480\" height=\"3508\">"
                               "<image xlink:href=\"%1\" width=\"2480\" height=\"3508\"/></svg>")
                    .arg(m_pageImages.at(1))
                    .toUtf8());
        }
        if (scans.contains("folder"))
            QVERIFY(QDir(m_dir.path()).mkpath("folder"));
        for (const char* hostile : {"hostile.pdf", "hostile.png"}) {
            if (!scans.contains(hostile))
                continue;
            QFile f(path(hostile));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(hostile).endsWith("pdf") ? HugeImagePdf(100000, 100000) : HugeGreyPng(100000, 100000));
        }
        if (scans.contains("fifo.png") && !QFile::exists(path("fifo.png")))
            QCOMPARE(mkfifo(QFile::encodeName(path("fifo.png")).constData(), 0600), 0);
        QStringList args{"read", "--key", key.isEmpty() ? m_key : key, "-o", path("refused.dkl")};
        for (const QString& s : scans)
            args << (s.startsWith('/') ? s : path(s));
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
        QVERIFY2(QString::fromUtf8(run.err).contains(
                     QStringLiteral("штрих-коды не расшифровываются ключом (%1, страница 1: Data error).")
                         .arg(path("sample.pdf"))),
                 run.err.constData());
        QVERIFY(!QFile::exists(path("x.dkl")));
    }

    // --verbose lists every page with the sections read on it, also when the reading fails.
    void verbose() {
        const CliRun run = runCli(
            {"read", "--verbose", "--key", m_key, "-o", path("v.dkl"), path("sample.pdf")}, m_dir.path());
        QVERIFY2(run.status == 0, run.err.constData());
        const QStringList lines = QString::fromUtf8(run.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 10);
        const QString pdf = path("sample.pdf");
        QCOMPARE(lines.at(0), pdf + ", страница 1: раздел 1");
        QCOMPARE(lines.at(2), pdf + ", страница 3: раздел 2.1");
        QCOMPARE(lines.at(6), pdf + ", страница 7: разделов нет");
        QCOMPARE(lines.at(9), pdf + ", страница 10: раздел 5.2");

        // A page that cannot be decoded is reported and the reading goes on with the others.
        QFile broken(path("broken.png"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write(readAll(m_pageImages.at(0)).left(2000));
        broken.close();
        const CliRun partly =
            runCli(QStringList{"read", "--verbose", "--key", m_key, "-o", path("v.dkl"), path("broken.png")} +
                       m_pageImages.mid(1, 2),
                   m_dir.path());
        QCOMPARE(partly.status, 1);
        const QString out = QString::fromUtf8(partly.out);
        QVERIFY2(out.startsWith(path("broken.png") + ": разделов нет; не прочитана: "),
                 partly.out.constData());
        QVERIFY2(out.contains(m_pageImages.at(1) + ": раздел 1\n"), partly.out.constData());
        QVERIFY2(
            QString::fromUtf8(partly.err)
                .contains(
                    QStringLiteral("Не удалось прочитать страницу 1 файла \"%1\"").arg(path("broken.png"))),
            partly.err.constData());
    }

    // A reading takes at most 200 pages; more are refused before any page is made, so that a
    // huge file costs neither time nor memory.
    void pageLimit_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("message");
        QTest::newRow("600 blank PDF pages")
            << "blank.pdf" << 600 << "Слишком много страниц: 600 (в одно чтение не более 200).";
        QTest::newRow("5000 A4 TIFF pages")
            << "many.tif" << 5000 << "Слишком много страниц: 5000 (в одно чтение не более 200).";
        QTest::newRow("200 small TIFF pages are read") << "small.tif" << 200 << "Не считаны разделы 1, 2.1";
        QTest::newRow("201 small TIFF pages") << "small.tif" << 201 << "Слишком много страниц: 201";
    }
    void pageLimit() {
        QFETCH(QString, file);
        QFETCH(int, pages);
        QFETCH(QString, message);
        if (file.endsWith(".pdf"))
            writeBlankPdf(path(file), pages);
        else if (file == "many.tif")
            writeTiff(path(file), pages, 2480, 3508);
        else
            writeTiff(path(file), pages, 16, 16);
        const CliRun run = runCli({"read", "--key", m_key, "-o", path("x.dkl"), path(file)}, m_dir.path());
        QCOMPARE(run.status, 1);
        QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err.constData());
        QVERIFY(!QFile::exists(path("x.dkl")));
    }

    // --batch reads each file as a declaration of its own and writes its save file, named as
    // the program names it, into the folder: what read -o writes for the same file.
    void batch() {
        ensureOther();
        QTemporaryDir out;
        QFile broken(path("broken.pdf"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("%PDF-1.4\n%%EOF\n");
        broken.close();
        const QStringList files{path("sample.pdf"), path("broken.pdf"), path("other.pdf"),
                                path("sample.pdf")};
        const CliRun run =
            runCli(QStringList{"read", "--key", m_key, "--batch", out.path(), "--threads", "2"} + files,
                   m_dir.path());
        QCOMPARE(run.status, 1);
        const QStringList lines = QString::fromUtf8(run.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 5);
        const QString date = QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd"));
        const QString sample = out.filePath(date + QStringLiteral("_Петрова_Мария.dkl"));
        const QString other = out.filePath(date + QStringLiteral("_Иванов_Иван_Иванович.dkl"));
        const QString again = out.filePath(date + QStringLiteral("_Петрова_Мария_2.dkl"));
        QCOMPARE(lines.at(0), files.at(0) + ": " + sample);
        QVERIFY2(lines.at(1).startsWith(files.at(1) + ": не считан: "), qPrintable(lines.at(1)));
        QCOMPARE(lines.at(2), files.at(2) + ": " + other);
        QCOMPARE(lines.at(3), files.at(3) + ": " + again);
        QCOMPARE(lines.at(4), QStringLiteral("Справок считано: 3 из 4, не считано: 1."));
        QCOMPARE(readAll(sample), readAll(path("sample.dkl")));
        QCOMPARE(readAll(again), readAll(path("sample.dkl")));
        QCOMPARE(readAll(other), readAll(path("other.dkl")));
        QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), 3);

        const CliRun good = runCli(
            {"read", "--key", m_key, "--batch", out.filePath("more"), path("other.pdf")}, m_dir.path());
        QVERIFY2(good.status == 0, good.err.constData());
        QCOMPARE(readAll(out.filePath("more/" + QFileInfo(other).fileName())), readAll(path("other.dkl")));
    }

    // A file of a batch that holds a scanned stack is split by person block: a save file for
    // each whole declaration, what the others lack on the file's line.
    void batchStack() {
        ensureOther();
        auto poppler = [](const QString& program, const QStringList& args) {
            QProcess p;
            p.start(program, args);
            return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        };
        QVERIFY(poppler("pdfunite", {path("other.pdf"), path("sample.pdf"), path("stack.pdf")}));
        QVERIFY(poppler("pdfseparate", {"-f", "2", "-l", "2", path("sample.pdf"), path("second.pdf")}));
        QVERIFY(poppler("pdfunite", {path("other.pdf"), path("second.pdf"), path("short.pdf")}));
        const int otherPages = Poppler::Document::load(path("other.pdf"))->numPages();
        const int samplePages = Poppler::Document::load(path("sample.pdf"))->numPages();
        QTemporaryDir out;
        const CliRun run = runCli(
            {"read", "--key", m_key, "--batch", out.path(), path("stack.pdf"), path("short.pdf")}, m_dir.path());
        QCOMPARE(run.status, 1);
        const QStringList lines = QString::fromUtf8(run.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        const QString date = QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd"));
        const QString sample = out.filePath(date + QStringLiteral("_Петрова_Мария.dkl"));
        const QString other = out.filePath(date + QStringLiteral("_Иванов_Иван_Иванович.dkl"));
        const QString otherAgain = out.filePath(date + QStringLiteral("_Иванов_Иван_Иванович_2.dkl"));
        auto pages = [](int from, int to) {
            QStringList numbers;
            for (int p = from; p <= to; ++p)
                numbers << QString::number(p);
            return (from == to ? QStringLiteral("страница ") : QStringLiteral("страницы ")) +
                   numbers.join(QStringLiteral(", "));
        };
        // The pages named are those that carry the declaration's symbols.
        QVERIFY2(lines.at(0).startsWith(path("stack.pdf") + ": " + pages(1, otherPages) + ": " + other + "; " +
                                        pages(otherPages + 1, otherPages + 2)),
                 qPrintable(lines.at(0)));
        QVERIFY2(lines.at(0).endsWith(QString::number(otherPages + samplePages) + ": " + sample),
                 qPrintable(lines.at(0)));
        QVERIFY2(lines.at(1).startsWith(path("short.pdf") + ": " + pages(1, otherPages) + ": " + otherAgain + "; " +
                                        pages(otherPages + 1, otherPages + 1) + ": не считана: нет разделов "),
                 qPrintable(lines.at(1)));
        QCOMPARE(lines.at(2), QStringLiteral("Справок считано: 3 из 4, не считано: 1."));
        QCOMPARE(readAll(sample), readAll(path("sample.dkl")));
        QCOMPARE(readAll(other), readAll(path("other.dkl")));
        QCOMPARE(readAll(otherAgain), readAll(path("other.dkl")));
        QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), 3);
    }

    void batchUsage_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no threads") << QStringList{"--threads", "0"};
        QTest::newRow("threads not a number") << QStringList{"--threads", "many"};
        QTest::newRow("with -o") << QStringList{"-o", "x.dkl"};
        QTest::newRow("with --verbose") << QStringList{"--verbose"};
        QTest::newRow("no file") << QStringList{};
    }
    void batchUsage() {
        QFETCH(QStringList, args);
        QStringList all{"read", "--key", m_key, "--batch", path("usage")};
        all << args;
        if (!args.isEmpty())
            all << path("sample.pdf");
        QCOMPARE(runCli(all, m_dir.path()).status, 2);
        QVERIFY(!QFile::exists(path("usage")));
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
