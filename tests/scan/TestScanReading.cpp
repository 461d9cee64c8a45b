// The reading as a caller uses it (deklaris-cli, the desktop window): progress per page on the
// calling thread, cancelling from another thread, symbols that do not unpack skipped and
// counted, pages of every size read or refused with a message, and the filters of the second
// look.

#include "model/Declaration.h"
#include "model/DeclarationJson.h"
#include "model/SectionText.h"
#include "packlib/Packing.h"
#include "pdf417lib/Pdf417Encoder.h"
#include "scan/GreyDecoding.h"
#include "scan/PageFilters.h"
#include "scan/ScanReader.h"
#include "tests/cli/CliRunner.h"
#include "tests/pdf417/ScanSupport.h"
#include "tests/scan/GreyTiff.h"
#include "tests/scan/HostileFiles.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>
#include <poppler-qt6.h>

#include <algorithm>
#include <fstream>
#include <malloc.h>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

enum class BigPage { Png600, Tiff600, Jpeg750, A3GreyPng600, ColourPng6000x8000, HugePdfPage, HugeTiff };

QImage render(const QString& pdf, int page, double dpi) {
    auto document = Poppler::Document::load(pdf);
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    return document->page(page)->renderToImage(dpi, dpi);
}

bool write(const QImage& image, const QString& path, int quality = -1) {
    QImageWriter writer(path);
    if (quality >= 0)
        writer.setQuality(quality);
    if (path.endsWith(".tif"))
        writer.setCompression(1);
    return writer.write(image);
}

} // namespace

Q_DECLARE_METATYPE(BigPage)
Q_DECLARE_METATYPE(std::string)

class TestScanReading : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString pdf_;
    std::optional<packlib::PrivateKey> key_;
    QStringList rest_;  // the sample's pages 3 to 10 as images: all sections but section 1
    QImage page2At600_; // section 1 in colour

    QString path(const QString& name) const { return dir_.filePath(name); }

    // A white A4 page at 300 dpi with the symbol of `content` on it.
    QString symbolPage(const std::string& content, const QString& name) {
        const auto encoded = pdf417::encode(content);
        const auto* symbol = std::get_if<pdf417::Symbol>(&encoded);
        if (!symbol)
            return {};
        QImage page(2480, 3508, QImage::Format_Grayscale8);
        page.fill(255);
        QPainter painter(&page);
        painter.drawImage(700, 1000, renderSymbol(*symbol, 300));
        painter.end();
        const QString file = path(name);
        return write(page, file) ? file : QString();
    }

private slots:
    void initTestCase() {
        pdf_ = path("sample.pdf");
        const CliRun run = runCli({"print", DEKLARIS_TEST_DATA "/sample.json", "-o", pdf_}, dir_.path());
        QVERIFY2(run.status == 0, run.err.constData());
        QString error;
        key_ = packlib::PrivateKey::fromFile(QStringLiteral(DEKLARIS_TEST_DATA "/private.key"), &error);
        QVERIFY2(key_, qPrintable(error));
        const int pages = Poppler::Document::load(pdf_)->numPages();
        for (int p = 2; p < pages; ++p) {
            rest_ << path(QStringLiteral("rest%1.tif").arg(p));
            QVERIFY(write(render(pdf_, p, 300).convertToFormat(QImage::Format_Grayscale8), rest_.back()));
        }
    }

    // Progress comes on the calling thread, page by page, up to the number of pages.
    void progress() {
        std::vector<std::pair<int, int>> calls;
        scan::ReadOptions options;
        options.threads = 2;
        const auto caller = std::this_thread::get_id();
        bool elsewhere = false;
        options.progress = [&](int done, int total) {
            calls.emplace_back(done, total);
            elsewhere = elsewhere || std::this_thread::get_id() != caller;
        };
        scan::ScanReading reading;
        QString error;
        QVERIFY2(scan::ReadDeclaration({pdf_}, *key_, reading, &error, options), qPrintable(error));
        QVERIFY(!elsewhere);
        QCOMPARE(calls.size(), size_t(10));
        for (size_t i = 0; i < calls.size(); ++i)
            QCOMPARE(calls[i], std::make_pair(int(i) + 1, 10));
    }

    // A reading on a thread of its own stops soon after another thread asks it to.
    void cancel() {
        std::atomic<bool> cancel{false};
        std::atomic<int> done{0};
        scan::ReadOptions options;
        options.threads = 1;
        options.cancel = &cancel;
        options.progress = [&](int d, int) { done = d; };
        scan::ScanReading reading;
        QString error;
        bool read = true;
        // Five copies of the declaration: fifty pages, far more than are read before the stop.
        std::thread reader(
            [&] { read = scan::ReadDeclaration(QStringList(5, pdf_), *key_, reading, &error, options); });
        QTRY_VERIFY_WITH_TIMEOUT(done >= 1, 20000);
        cancel = true;
        reader.join();
        QVERIFY(!read);
        QVERIFY(reading.cancelled);
        QCOMPARE(error, QString::fromUtf8(scan::kReadCancelled));
        QVERIFY2(done < 50, qPrintable(QString::number(done)));
    }

    // A symbol whose content does not unpack, or unpacks to no section, is skipped and counted;
    // the sections come from the other pages all the same.
    void badSymbolSkipped_data() {
        QTest::addColumn<std::string>("content");
        QTest::addColumn<QString>("reason");
        std::mt19937 rng(19);
        QTest::newRow("not for this key")
            << QByteArray::fromStdString(randomBytes(rng, 768)).toBase64().toStdString() << "Data error";
        QTest::newRow("no section text") << *packlib::pack("{PERSON}{[]}", key_->publicKey(), nullptr)
                                         << "штрих-код не содержит раздела справки";
    }
    void badSymbolSkipped() {
        QFETCH(std::string, content);
        QFETCH(QString, reason);
        const QString bad = symbolPage(content, "bad.tif");
        QVERIFY(!bad.isEmpty());
        scan::ScanReading reading;
        QString error;
        QVERIFY2(scan::ReadDeclaration({bad, pdf_}, *key_, reading, &error), qPrintable(error));
        QCOMPARE(reading.undecryptable, 1);
        QCOMPARE(reading.pages.front().undecryptable, 1);
        QCOMPARE(reading.pages.front().reason, reason);
        QVERIFY(reading.pages.front().sections.empty());
    }

    // One misread codeword anywhere in a symbol is put right, in the program's largest symbols
    // (62 rows, 930 codewords: the descriptor and the latch alias the last two correction
    // codewords) as in smaller ones. The misread codeword is printed so, on a page of its own.
    void oneMisreadCodeword_data() {
        QTest::addColumn<int>("blocks"); // of the content: 6 make 62 rows, 5 make 52
        QTest::addColumn<int>("position");
        for (int blocks : {6, 5}) {
            for (int position : {0, 1, 2, 500})
                QTest::addRow("%d rows, codeword %d", blocks == 6 ? 62 : 52, position) << blocks << position;
        }
    }
    void oneMisreadCodeword() {
        QFETCH(int, blocks);
        QFETCH(int, position);
        QFile json(QStringLiteral(DEKLARIS_TEST_DATA "/sample.json"));
        QVERIFY(json.open(QIODevice::ReadOnly));
        Declaration d;
        QVERIFY(DeclarationFromJson(json.readAll(), d, nullptr));
        // A section text of the sample that packs into that many blocks, longer or shorter as needed.
        std::string text, content;
        for (int s = 0; s < kSectionCount && content.empty(); ++s) {
            text = BuildSectionText(d, static_cast<Section>(s));
            const auto packed = packlib::pack(text, key_->publicKey(), nullptr);
            QVERIFY(packed);
            if (packed->size() == size_t(blocks) * 128 / 3 * 4 + (blocks * 128 % 3 ? 4 : 0))
                content = *packed;
        }
        QVERIFY2(!content.empty(), "no section of the sample packs into that many blocks");
        auto encoded = pdf417::encode(content);
        auto* symbol = std::get_if<pdf417::Symbol>(&encoded);
        QVERIFY(symbol);
        QCOMPARE(symbol->rows, blocks == 6 ? 62 : 52);
        int& misread = symbol->codewords[static_cast<size_t>(position)];
        misread = (misread + 123) % 929;
        QImage page(2480, 3508, QImage::Format_Grayscale8);
        page.fill(255);
        QPainter painter(&page);
        painter.drawImage(700, 1000, renderSymbol(*symbol, 300));
        painter.end();
        const QString file = path("misread.tif");
        QVERIFY(write(page, file));
        scan::ReadOptions options;
        options.stack = true;
        scan::ScanReading reading;
        QString error;
        QVERIFY2(scan::ReadDeclaration({file}, *key_, reading, &error, options), qPrintable(error));
        QCOMPARE(reading.pages.front().texts, std::vector<std::string>{text});
    }

    // A symbol that is read but whose content is no barcode content of whole blocks was misread
    // (or damaged past the error correction's reach), and is said to be damaged: not a key's fault.
    void damagedSymbolSaid() {
        const QString bad = symbolPage("this text was read where a barcode content stood", "misread.tif");
        scan::ScanReading reading;
        QString error;
        QStringList scans = rest_.mid(2, 3);
        scans << bad << rest_.mid(6);
        QVERIFY(!scan::ReadDeclaration(scans, *key_, reading, &error));
        QVERIFY2(error.endsWith(QStringLiteral("штрих-код раздела 4.2 поврежден: прочитан, но не распаковывается "
                                               "(%1: Data error).")
                                    .arg(bad)),
                 qPrintable(error));
        QVERIFY2(!error.contains(QStringLiteral("ключом")), qPrintable(error));
    }

    // The reading fails only for the sections nothing supplied, and says which and why.
    void sectionsNothingSupplied() {
        const QString bad =
            symbolPage(QByteArray(1024, 'A').toStdString(), "zero.tif"); // decodes to zero blocks of RSA
        scan::ScanReading reading;
        QString error;
        // Sections 3 to 5.2 and, after section 4.1, a symbol that does not unpack.
        QStringList scans = rest_.mid(2, 3);
        scans << bad << rest_.mid(6);
        QVERIFY(!scan::ReadDeclaration(scans, *key_, reading, &error));
        QCOMPARE(reading.missing,
                 (std::vector<Section>{Section::S1, Section::S21, Section::S22, Section::S42}));
        QCOMPARE(error,
                 QStringLiteral("Не считаны разделы 1, 2.1, 2.2, 4.2: штрих-коды разделов 1, 2.1, 2.2 не "
                                "найдены или не читаются; штрих-код раздела 4.2 не расшифровывается "
                                "ключом (%1: Data error).")
                     .arg(bad));
    }

    // Pages of a high resolution are read, scaled down where the format allows; pages too
    // large to read are refused with a message, and the reading goes on with the others.
    void bigPages_data() {
        QTest::addColumn<BigPage>("page");
        QTest::addColumn<QString>("error");
        QTest::newRow("600 dpi colour PNG, read scaled") << BigPage::Png600 << "";
        QTest::newRow("600 dpi colour TIFF, read whole") << BigPage::Tiff600 << "";
        QTest::newRow("750 dpi colour JPEG, above Qt's limit") << BigPage::Jpeg750 << "";
        // Reduced while they are decoded: as large as they are, they read like a JPEG.
        QTest::newRow("A3 sheet at 600 dpi, grey PNG") << BigPage::A3GreyPng600 << "";
        QTest::newRow("6000 x 8000 colour PNG") << BigPage::ColourPng6000x8000 << "";
        QTest::newRow("PDF page of 3 x 3 m") << BigPage::HugePdfPage << "слишком велика (3000 × 3000 мм)";
        QTest::newRow("TIFF of 12000 x 17000 pixels")
            << BigPage::HugeTiff << "слишком велика (12000 × 17000 точек)";
    }
    void bigPages() {
        QFETCH(BigPage, page);
        QFETCH(QString, error);
        QString file;
        switch (page) {
        case BigPage::Png600:
        case BigPage::Tiff600:
            if (page2At600_.isNull())
                page2At600_ = render(pdf_, 1, 600);
            file = path(page == BigPage::Png600 ? "big.png" : "big.tif");
            QVERIFY(write(page2At600_, file));
            break;
        case BigPage::Jpeg750:
            file = path("big.jpg");
            QVERIFY(write(render(pdf_, 1, 750), file, 90));
            break;
        case BigPage::A3GreyPng600:
        case BigPage::ColourPng6000x8000: {
            if (page2At600_.isNull())
                page2At600_ = render(pdf_, 1, 600);
            const bool a3 = page == BigPage::A3GreyPng600;
            QImage sheet(a3 ? QSize(7016, 9921) : QSize(6000, 8000),
                         a3 ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
            sheet.fill(Qt::white);
            QPainter painter(&sheet);
            painter.drawImage(QPoint(0, 0), page2At600_);
            painter.end();
            // The A3 sheet says its resolution; the other leaves it to its size.
            sheet.setDotsPerMeterX(a3 ? 23622 : 0);
            sheet.setDotsPerMeterY(a3 ? 23622 : 0);
            file = path("sheet.png");
            QImageWriter writer(file);
            writer.setCompression(1);
            QVERIFY(writer.write(sheet));
            break;
        }
        case BigPage::HugePdfPage: {
            file = path("huge.pdf");
            QPdfWriter pdf(file);
            pdf.setPageSize(QPageSize(QSizeF(3000, 3000), QPageSize::Millimeter));
            QPainter painter(&pdf);
            break;
        }
        case BigPage::HugeTiff: {
            // Its header only: the page is refused by the size it tells.
            file = path("huge.tif");
            QFile tiff(file);
            QVERIFY(tiff.open(QIODevice::WriteOnly));
            QVERIFY(tiff.write(WhiteGreyTiff(1, 12000, 17000, false)) > 0);
            break;
        }
        }
        scan::ScanReading reading;
        QString message;
        const QStringList scans = error.isEmpty() ? QStringList{file} + rest_ : QStringList{file, pdf_};
        QVERIFY2(scan::ReadDeclaration(scans, *key_, reading, &message), qPrintable(message));
        const scan::PageReport& big = reading.pages.front();
        if (error.isEmpty()) {
            QCOMPARE(big.sections, std::vector<Section>{Section::S1});
            QVERIFY2(big.error.isEmpty(), qPrintable(big.error));
        } else {
            QVERIFY2(big.error.contains(error), qPrintable(big.error));
        }
        QFile::remove(file);
    }

    // Short of memory, the reading reports and goes on; it never ends the program. A child
    // process reads a 600-dpi colour page and the rest of the declaration with little address
    // space left, at several margins: from none for the page to enough for everything.
    void memoryRunsOut() {
        if (page2At600_.isNull())
            page2At600_ = render(pdf_, 1, 600);
        const QString file = path("tight.tif");
        QVERIFY(write(page2At600_, file));
        for (const qint64 margin : {60, 130, 200}) {
            const pid_t child = fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                malloc_trim(0); // what the test freed before goes, so the margin is all there is
                std::ifstream statm("/proc/self/statm");
                qint64 pages = 0;
                statm >> pages;
                const rlim_t limit = static_cast<rlim_t>(pages * sysconf(_SC_PAGESIZE) + (margin << 20));
                const rlimit space{limit, limit};
                setrlimit(RLIMIT_AS, &space);
                scan::ScanReading reading;
                scan::ReadOptions options;
                options.threads = 2;
                QString error;
                const bool read =
                    scan::ReadDeclaration(QStringList{file} + rest_, *key_, reading, &error, options);
                // Read, or failed with the reason named.
                _exit(read || !error.isEmpty() ? 0 : 3);
            }
            int status = 0;
            QCOMPARE(waitpid(child, &status, 0), child);
            QVERIFY2(WIFEXITED(status),
                     qPrintable(QStringLiteral("margin %1 MB: signal %2").arg(margin).arg(WTERMSIG(status))));
            QCOMPARE(WEXITSTATUS(status), 0);
        }
    }

    // Files of a few hundred bytes that declare images of gigapixels: each is a page error with
    // its reason, in a reading that stays within a small address space (a child process with
    // a limit on it, 300 MB above what it holds at the start), never a crash.
    void hostilePages_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        const QString painter = QStringLiteral("её не удалось отрисовать");
        QTest::newRow("PDF image of 100000 x 100000")
            << "huge.pdf" << HugeImagePdf(100000, 100000) << painter;
        QTest::newRow("PDF image of 30000 x 30000") << "big.pdf" << HugeImagePdf(30000, 30000) << painter;
        QTest::newRow("PNG of 100000 x 100000")
            << "huge.png" << HugeGreyPng(100000, 100000) << "слишком велика (100000 × 100000 точек)";
        QTest::newRow("PNG of 100000 x 100000 named .pdf")
            << "png.pdf" << HugeGreyPng(100000, 100000) << "слишком велика (100000 × 100000 точек)";
    }
    void hostilePages() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        QVERIFY(bytes.size() < 1000);
        const QString file = path(name);
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        int pipe[2];
        QVERIFY(::pipe(pipe) == 0);
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            ::close(pipe[0]);
            malloc_trim(0);
            std::ifstream statm("/proc/self/statm");
            qint64 pages = 0;
            statm >> pages;
            rlimit space{};
            getrlimit(RLIMIT_AS, &space);
            space.rlim_cur = static_cast<rlim_t>(pages * sysconf(_SC_PAGESIZE) + (qint64(300) << 20));
            setrlimit(RLIMIT_AS, &space);
            scan::ScanReading reading;
            QString message;
            scan::ReadDeclaration({file}, *key_, reading, &message);
            const QByteArray said =
                reading.pages.empty() ? message.toUtf8() : reading.pages.front().error.toUtf8();
            (void)!::write(pipe[1], said.constData(), static_cast<size_t>(said.size()));
            _exit(0);
        }
        ::close(pipe[1]);
        QByteArray said;
        char buffer[512];
        for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
            said.append(buffer, n);
        ::close(pipe[0]);
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY2(WIFEXITED(status), qPrintable(QStringLiteral("signal %1").arg(WTERMSIG(status))));
        const QString page = QString::fromUtf8(said);
        QVERIFY2(page.contains(error), qPrintable(page));
        QVERIFY2(!page.contains(QStringLiteral("поврежден")), qPrintable(page));
    }

    // PNG and JPEG pages decoded straight to grey give the grey that zxing-cpp would weigh from
    // the colours Qt reads: every kind of PNG (libdeflate's path or libpng's), and JPEG's luma.
    void greyDecoding_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("tolerance");
        for (const char* kind : {"grey", "rgb", "palette", "text", "filtered"})
            QTest::newRow(kind) << QString::fromLatin1(kind) << 0;
        // libpng keeps a 16-bit sample's high byte, Qt rounds it.
        QTest::newRow("grey16") << "grey16" << 1;
        // The luma as stored against the grey of colours rebuilt from it and the subsampled
        // chroma: on a smooth page within a few steps.
        QTest::newRow("jpeg") << "jpeg" << 4;
    }
    void greyDecoding() {
        QFETCH(QString, kind);
        QFETCH(int, tolerance);
        // A colourful patch with edges and gradients, so that every row filter is worth choosing.
        QImage colour(173, 91, QImage::Format_RGB32);
        for (int y = 0; y < colour.height(); ++y)
            for (int x = 0; x < colour.width(); ++x)
                colour.setPixel(x, y, kind == "jpeg" ? qRgb(x + 40, y * 2 + 20, 200 - x)
                                                     : qRgb((x * 3) & 255, (y * 5 + x) & 255, ((x / 8 + y / 8) % 2) * 200));
        QImage image = colour;
        if (kind == "grey" || kind == "text" || kind == "filtered")
            image = colour.convertToFormat(QImage::Format_Grayscale8);
        else if (kind == "grey16")
            image = colour.convertToFormat(QImage::Format_Grayscale16);
        else if (kind == "palette")
            image = colour.convertToFormat(QImage::Format_Indexed8);
        const QString file = path(kind == "jpeg" ? "decode.jpg" : "decode.png");
        QImageWriter writer(file);
        if (kind == "jpeg")
            writer.setQuality(100);
        if (kind == "text")
            writer.setText(QStringLiteral("x"), QStringLiteral("y")); // a chunk the quick path passes over
        QVERIFY(writer.write(image));
        const QImage expected = scan::Grey(QImage(file).convertToFormat(QImage::Format_RGB32));
        // With room for the whole inflated page (libdeflate's path for the common kinds) and
        // with room for the grey page alone (libpng's, row by row), into a kept image or none.
        QImage grey;
        for (const qint64 room : {qint64(1) << 30, qint64(image.width()) * image.height(), qint64(1) << 30}) {
            QString error;
            const scan::GreyDecode decoded = kind == "jpeg" ? scan::DecodeJpegGrey(file, grey, &error)
                                                            : scan::DecodePngGrey(file, grey, &error, room);
            QCOMPARE(int(decoded), int(scan::GreyDecode::Done));
            QCOMPARE(grey.size(), expected.size());
            int worst = 0;
            for (int y = 0; y < grey.height(); ++y)
                for (int x = 0; x < grey.width(); ++x)
                    worst = std::max(worst, std::abs(grey.constScanLine(y)[x] - expected.constScanLine(y)[x]));
            QVERIFY2(worst <= tolerance, qPrintable(QString::number(worst)));
        }
    }

    // A PNG of a common kind whose data are damaged or cut short is said to be damaged, as
    // libpng says, whichever path met it first.
    void damagedPng_data() {
        QTest::addColumn<int>("cut");   // bytes kept of the file, 0: all of them
        QTest::addColumn<int>("flip");  // a byte of the compressed data turned, -1: none
        QTest::newRow("cut in its data") << 200 << -1;
        QTest::newRow("cut after its data") << -20 << -1;
        QTest::newRow("data turned") << 0 << 300;
    }
    void damagedPng() {
        QFETCH(int, cut);
        QFETCH(int, flip);
        QImage image(300, 200, QImage::Format_Grayscale8);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.scanLine(y)[x] = static_cast<uchar>((x * x + y * 7) & 255);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(image.save(&buffer, "PNG"));
        QByteArray bytes = buffer.data();
        if (cut > 0)
            bytes.truncate(cut);
        else if (cut < 0)
            bytes.chop(-cut);
        if (flip >= 0)
            bytes[flip] = static_cast<char>(bytes[flip] ^ 0x5a);
        const QString file = path("damaged.png");
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();
        QImage grey;
        QString error;
        QCOMPARE(int(scan::DecodePngGrey(file, grey, &error, qint64(1) << 30)), int(scan::GreyDecode::Failed));
        QCOMPARE(error, QStringLiteral("файл поврежден"));
        QVERIFY(grey.isNull());
    }

    // The median leaves bars and spaces of two pixels and more as they are and takes every
    // lone speck; SpeckShare tells a clean page from a speckled one.
    void filters() {
        QImage page = render(pdf_, 1, 300).convertToFormat(QImage::Format_Grayscale8);
        const QImage clean = scan::Median3(page);
        QVERIFY(scan::SpeckShare(page) < 1e-4);
        QVERIFY(scan::SpeckShare(render(pdf_, 1, 300)) < 1e-4); // colour, by its green channel
        std::mt19937 rng(3);
        std::uniform_int_distribution<int> x(1, page.width() - 2), y(1, page.height() - 2);
        QImage specked = page.copy();
        for (int i = 0; i < 20000; ++i) {
            uchar& p = specked.scanLine(y(rng))[x(rng)];
            p = p < 128 ? 255 : 0;
        }
        QVERIFY(scan::SpeckShare(specked) > 1e-3);
        // Against the median taken the slow way, on a patch of the page.
        const QImage filtered = scan::Median3(specked);
        for (int py = 1100; py < 1300; ++py) {
            for (int px = 700; px < 1000; ++px) {
                std::array<uchar, 9> n;
                for (int i = 0; i < 9; ++i)
                    n[static_cast<size_t>(i)] = specked.constScanLine(py + i / 3 - 1)[px + i % 3 - 1];
                std::nth_element(n.begin(), n.begin() + 4, n.end());
                QCOMPARE(filtered.constScanLine(py)[px], n[4]);
            }
        }
        QVERIFY(scan::SpeckShare(filtered) < 1e-4);
        QVERIFY(scan::SpeckShare(clean) < 1e-4);
    }
};

QTEST_MAIN(TestScanReading)
#include "TestScanReading.moc"
