// read --key KEYFILE -o OUT.dkl [--verbose] SCAN...

#include "app/cli/Cli.h"
#include "scan/ScanReader.h"
#include "packlib/RsaKey.h"
#include "storage/SaveFile.h"

#include <QElapsedTimer>
#include <cstdio>
#include <unistd.h>

namespace cli {
namespace {

void printOut(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
}

// What --verbose lists for a page: the sections read on it and what was skipped.
QString pageLine(const scan::PageReport& page) {
    QString line = page.pages > 1 ? QStringLiteral("%1, страница %2: ").arg(page.file).arg(page.page)
                                  : page.file + QStringLiteral(": ");
    QStringList names;
    for (Section s : page.sections)
        names << QString::fromLatin1(SectionName(s));
    if (names.isEmpty())
        line += QStringLiteral("разделов нет");
    else
        line += (names.size() == 1 ? QStringLiteral("раздел ") : QStringLiteral("разделы ")) +
                names.join(QStringLiteral(", "));
    if (page.undecryptable > 0)
        line += QStringLiteral("; пропущено штрих-кодов: %1 (%2)").arg(page.undecryptable).arg(page.reason);
    if (page.secondLook)
        line += QStringLiteral("; просмотрена повторно");
    if (!page.error.isEmpty())
        line += QStringLiteral("; не прочитана: ") + page.error;
    return line + QLatin1Char('\n');
}

// Progress on stderr once the reading has taken a second: one line kept up to date on a
// terminal, a line a second otherwise.
class ProgressLine {
public:
    ProgressLine() : terminal_(isatty(STDERR_FILENO) == 1) { clock_.start(); }
    ~ProgressLine() {
        if (shown_ && terminal_)
            std::fputs("\n", stderr);
    }
    void operator()(int done, int total) {
        const qint64 now = clock_.elapsed();
        if (now < 1000 || (!terminal_ && now - last_ < 1000 && done < total))
            return;
        last_ = now;
        shown_ = true;
        const QByteArray text = QStringLiteral("Просмотрено страниц: %1 из %2").arg(done).arg(total).toUtf8();
        std::fprintf(stderr, terminal_ ? "\r%s\033[K" : "%s\n", text.constData());
        std::fflush(stderr);
    }

private:
    QElapsedTimer clock_;
    bool terminal_;
    bool shown_ = false;
    qint64 last_ = 0;
};

int runRead(const Invocation& call) {
    const QString keyFile = call.value("key");
    const QString out = call.value("o");
    const bool verbose = call.isSet("verbose");
    const QStringList& args = call.arguments();
    QString error;
    const auto key = packlib::PrivateKey::fromFile(keyFile, &error);
    if (!key)
        return refuse(error);
    scan::ScanReading reading;
    bool read = false;
    {
        ProgressLine progress;
        scan::ReadOptions options;
        options.progress = [&progress](int done, int total) { progress(done, total); };
        read = scan::ReadDeclaration(args, *key, reading, &error, options);
    }
    if (verbose) {
        for (const scan::PageReport& page : reading.pages)
            printOut(pageLine(page));
        std::fflush(stdout);
    }
    if (!read)
        return refuse(error);
    // A save file holds personal data: its owner's alone, as the desktop program writes it.
    if (!writeOutputFile(out, EncodeSectionTexts(reading.texts), &error, kSaveFilePermissions))
        return refuse(error);
    return Success;
}

} // namespace

void addScanCommands(std::vector<Command>& out) {
    out.push_back(
        {.name = "read",
         .synopsis = "read --key KEYFILE -o OUT.dkl [--verbose] SCAN...",
         .help = "Читает штрих-коды справки со сканов страниц (PNG, JPEG, TIFF, PDF; не более 200\n"
                 "страниц), распаковывает их закрытым ключом KEYFILE, расставляет по разделам, которые\n"
                 "они несут, и записывает файл сохранения OUT.dkl. Штрих-код, который не\n"
                 "распаковывается, пропускается и учитывается. Ничего не записывает и завершается\n"
                 "ошибкой, когда нет какого-либо раздела (называются все недостающие и почему), два\n"
                 "штрих-кода одного раздела различаются или штрих-коды относятся к разным справкам.\n"
                 "--verbose выводит в stdout по каждой странице найденные на ней разделы. Когда чтение\n"
                 "идет дольше секунды, его ход выводится в stderr.",
         .options =
             {{.name = "key", .valueName = "KEYFILE", .help = "файл закрытого ключа", .required = true},
              {.name = "o",
               .valueName = "OUT.dkl",
               .help = "файл сохранения, в который записать справку",
               .required = true},
              {.name = "verbose", .help = "перечислить разделы, найденные на каждой странице"}},
         .arguments = {{"SCAN", "не указан ни один файл скана"}},
         .lastArgumentRepeats = true,
         .run = runRead});
}

} // namespace cli
