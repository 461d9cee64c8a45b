// read --key KEYFILE -o OUT.dkl [--verbose] SCAN...
// read --key KEYFILE --batch OUTDIR [--threads N] FILE...

#include "app/cli/Cli.h"
#include "app/cli/ProgressLine.h"
#include "model/Dialogs.h"
#include "packlib/RsaKey.h"
#include "scan/BatchReading.h"
#include "storage/SaveFile.h"

#include <QDir>
#include <QSet>

#include <cstdio>

namespace cli {
namespace {

// Leaves the text in the stdio buffer; callers flush once after their last line.
void printOut(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
}

// What --verbose lists for a page: the sections read on it and what was skipped.
QString pageLine(const scan::PageReport& page) {
    // The page number appears only for a file of several pages, so a single image is listed by its
    // name alone.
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
    // The remarks are independent and are added in a fixed order. A page with one unreadable
    // barcode that was looked at twice gets both, after its sections or after the note that it has
    // none.
    if (page.undecryptable > 0)
        line += QStringLiteral("; пропущено штрих-кодов: %1 (%2)").arg(page.undecryptable).arg(page.reason);
    if (page.secondLook)
        line += QStringLiteral("; просмотрена повторно");
    if (!page.error.isEmpty())
        line += QStringLiteral("; не прочитана: ") + page.error;
    return line + QLatin1Char('\n');
}

// The save file's name for a declaration read: the one the program gives the declaration, made
// unique within the batch ("…_2.dkl", "…_3.dkl") when two declarations would share it.
QString batchFileName(const std::array<std::string, kSectionCount>& texts, QSet<QString>& taken) {
    // The file name is derived from a Declaration, so one is rebuilt from the texts just for that.
    // SilentDialogs stands in for the user, as a batch has nobody to answer questions.
    Declaration d;
    SilentDialogs quiet;
    FillFromSectionTexts(d, texts, quiet);
    const QString name = SaveFileName(d);
    QString unique = name;
    // With a.dkl taken the loop tries a_2.dkl, then a_3.dkl. Each try starts from the original
    // name, so suffixes do not pile up; cutting 4 characters relies on that name ending in ".dkl".
    for (int n = 2; taken.contains(unique); ++n)
        unique = name.chopped(4) + QStringLiteral("_%1.dkl").arg(n);
    // The name is reserved before the file is written, so a failed write still uses it up and a
    // later namesake gets the next number.
    taken.insert(unique);
    return unique;
}

// A line per file: the save file written, "не считан" and why, or for a stack each of its
// declarations by its pages. Counts the declarations written and those that were not.
QString batchLine(const scan::BatchFile& f, const QDir& dir, QSet<QString>& taken, int& written, int& failed) {
    // Shared by whole files and parts of a stack: returns the path written, or an empty string
    // with the reason in error.
    auto save = [&](const std::array<std::string, kSectionCount>& texts, QString* error) {
        const QString path = dir.filePath(batchFileName(texts, taken));
        // A save file holds personal data: its owner's alone, as the desktop program writes it.
        if (!writeOutputFile(path, EncodeSectionTexts(texts), error, kSaveFilePermissions))
            return QString();
        return path;
    };
    // A copy, so that a failed save can put its own reason in place of the reader's for the
    // message below.
    QString error = f.error;
    if (f.read) {
        const QString path = save(f.reading.texts, &error);
        if (!path.isEmpty()) {
            ++written;
            return QStringLiteral("%1: %2").arg(f.file, path);
        }
    }
    // Reached when the file was not read as one declaration or when saving it failed. With no
    // stack to go through, the file counts as one failure.
    if (f.stack.empty()) {
        ++failed;
        return QStringLiteral("%1: не считан: %2").arg(f.file, error);
    }
    QStringList parts;
    // Parts count one by one but share the file's line: a stack of three with one bad part adds 2
    // to written and 1 to failed.
    for (const scan::StackPart& part : f.stack) {
        QString why = part.error;
        // A part that already has an error is not saved. One whose save fails gets its reason in
        // the same variable, so both kinds end at the same message.
        if (why.isEmpty()) {
            const QString path = save(part.texts, &why);
            if (!path.isEmpty()) {
                ++written;
                parts << QStringLiteral("%1: %2").arg(part.pages, path);
                continue;
            }
        }
        ++failed;
        parts << QStringLiteral("%1: не считана: %2").arg(part.pages, why);
    }
    return QStringLiteral("%1: %2").arg(f.file, parts.join(QStringLiteral("; ")));
}

int runReadBatch(const Invocation& call, const packlib::PrivateKey& key, int threads) {
    const QString outDir = call.value("batch");
    // An existing folder is fine: mkpath also succeeds when the path is already there.
    if (!QDir().mkpath(outDir))
        return refuse(QStringLiteral("Не удалось создать папку \"%1\".").arg(outDir));
    const QDir dir(outDir);
    // These three are shared by every call of the callback, which changes them without a lock, so
    // calls from ReadEachDeclaration must not overlap.
    QSet<QString> taken;
    int written = 0, failed = 0;
    scan::ReadEachDeclaration(call.arguments(), key, threads, [&](int, scan::BatchFile& f) {
        printOut(batchLine(f, dir, taken, written, failed) + QLatin1Char('\n'));
    });
    // The totals count declarations, not files: one plain file and a stack of three with one bad
    // part give 3 of 4 read and 1 not.
    printOut(QStringLiteral("Справок считано: %1 из %2, не считано: %3.\n")
                 .arg(written)
                 .arg(written + failed)
                 .arg(failed));
    // Sends the summary out before refuse reports the failures, so the two appear in that order.
    std::fflush(stdout);
    if (failed > 0)
        return refuse(QStringLiteral("Не считано справок: %1 из %2.").arg(failed).arg(written + failed));
    return Success;
}

int runRead(const Invocation& call) {
    const QString keyFile = call.value("key");
    const QString out = call.value("o");
    const bool verbose = call.isSet("verbose");
    const QStringList& args = call.arguments();
    const bool batch = call.isSet("batch");
    // The option list cannot express which options exclude each other, so the two forms of the
    // command are told apart here, before the key is loaded.
    if (batch && (call.isSet("o") || verbose))
        return call.usageError(QStringLiteral("--batch не сочетается с -o и --verbose"));
    if (!batch && call.isSet("threads"))
        return call.usageError(QStringLiteral("--threads только вместе с --batch"));
    // In the option list -o is not marked as required because --batch does without it; the single
    // form demands it here.
    if (!batch && out.isEmpty())
        return call.usageError(QStringLiteral("нужен параметр -o OUT.dkl"));
    // Starts as true so that a missing --threads passes the check; threads is then 0, which leaves
    // the number to the batch reader. A given "0" or "x" is refused.
    bool number = true;
    const int threads = call.isSet("threads") ? call.value("threads").toInt(&number) : 0;
    if (!number || (call.isSet("threads") && threads < 1))
        return call.usageError(QStringLiteral("--threads: нужно целое число не меньше 1"));
    QString error;
    // Loaded and checked once, for every file of a batch.
    const auto key = packlib::PrivateKey::fromFile(keyFile, &error);
    if (!key)
        return refuse(error);
    if (batch)
        return runReadBatch(call, *key, threads);
    scan::ScanReading reading;
    bool read = false;
    {
        // The inner block ends the progress line before anything else is printed: its destructor
        // adds the newline that keeps the last count on the terminal.
        ProgressLine progress(ProgressLine::Ending::Kept);
        scan::ReadOptions options;
        options.progress = [&progress](int done, int total) {
            progress.show(QStringLiteral("Просмотрено страниц: %1 из %2"), done, total);
        };
        // Both callbacks draw through the same object, so on a terminal the second look's count
        // takes the place of the first one's.
        options.secondLookProgress = [&progress](int done, int total) {
            progress.show(QStringLiteral("Повторно просмотрено страниц: %1 из %2"), done, total);
        };
        read = scan::ReadDeclaration(args, *key, reading, &error, options);
    }
    // The pages are listed before the result is checked, so a failed reading still shows which
    // sections were found where.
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

// Both forms are one command with one run function. Only --key is required in either, and the last
// argument repeats to take any number of scans.
void addScanCommands(std::vector<Command>& out) {
    out.push_back(
        {.name = "read",
         .synopsis = "read --key KEYFILE -o OUT.dkl [--verbose] SCAN...\n"
                     "read --key KEYFILE --batch OUTDIR [--threads N] FILE...",
         .help = "Читает штрих-коды справки со сканов страниц (PNG, JPEG, TIFF, PDF; не более 200\n"
                 "страниц), распаковывает их закрытым ключом KEYFILE, расставляет по разделам, которые\n"
                 "они несут, и записывает файл сохранения OUT.dkl. Штрих-код, который не\n"
                 "распаковывается, пропускается и учитывается. Ничего не записывает и завершается\n"
                 "ошибкой, когда нет какого-либо раздела (называются все недостающие и почему), два\n"
                 "штрих-кода одного раздела различаются или штрих-коды относятся к разным справкам.\n"
                 "--verbose выводит в stdout по каждой странице найденные на ней разделы. Когда чтение\n"
                 "идет дольше секунды, его ход выводится в stderr.\n\n"
                 "С --batch читает каждый FILE как отдельную справку (или делит отсканированную пачку\n"
                 "справок по лицам) и записывает файл сохранения каждой справки в папку OUTDIR под\n"
                 "именем, которое дает ему программа. Файлы читаются параллельно в N потоках (по\n"
                 "умолчанию по числу ядер), ключ загружается один раз. По строке на файл в stdout и\n"
                 "итог в конце; код 1, когда какая-либо справка не считана.",
         .options =
             {{.name = "key", .valueName = "KEYFILE", .help = "файл закрытого ключа", .required = true},
              {.name = "o", .valueName = "OUT.dkl", .help = "файл сохранения, в который записать справку"},
              {.name = "verbose", .help = "перечислить разделы, найденные на каждой странице"},
              {.name = "batch", .valueName = "OUTDIR", .help = "папка, в которую записать справки каждого файла"},
              {.name = "threads", .valueName = "N", .help = "потоков чтения при --batch (по умолчанию по числу ядер)"}},
         .arguments = {{"SCAN", "не указан ни один файл скана"}},
         .lastArgumentRepeats = true,
         .run = runRead});
}

} // namespace cli
