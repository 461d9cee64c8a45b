/*
 * Gives the commands their shared table, their way of refusing and their input and output. The
 * table is built once from the groups' add functions, and the parser looks commands up in it. A
 * command reads through readInput, writes through writeOutputFile or printResult, and hands a
 * failure's text to refuse, whose Refused becomes the exit status. Results go to stdout and
 * reasons to stderr, so a pipe receives only results.
 */
#include "app/cli/Cli.h"

#include "model/Dialogs.h"
#include "model/SystemErrors.h"
#include "storage/AtomicFile.h"

#include <QFile>
#include <cstdio>

namespace cli {

const std::vector<Command>& commands() {
    // Built on the first call and unchanged afterwards, so pointers and references to its entries,
    // such as the one an Invocation keeps, stay valid until the program exits.
    static const std::vector<Command> all = [] {
        std::vector<Command> out;
        addDeclarationCommands(out);
        addPackCommands(out);
        addPrintCommands(out);
        addScanCommands(out);
        addBankCommands(out);
        addRegisterCommands(out);
        return out;
    }();
    return all;
}

static void printErr(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fprintf(stderr, "%s\n", bytes.constData());
}

int refuse(const QString& caption, const QString& text) {
    printErr(caption + QStringLiteral(": ") + text);
    return Refused;
}

int refuse(const QString& text) {
    return refuse(kErrorCaption, text);
}

bool writeStdout(const QByteArray& bytes) {
    return std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout) ==
           static_cast<size_t>(bytes.size());
}

int finishStdout() {
    // An earlier write may have failed while this flush succeeds: ferror then reports the failure
    // but errno stays 0, and the message goes out without a reason instead of with a stale one.
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int code = errno;
        return refuse(code != 0 ? QStringLiteral("Не удалось записать результат в стандартный вывод: %1.")
                                      .arg(SystemErrorText(code))
                                : QStringLiteral("Не удалось записать результат в стандартный вывод."));
    }
    return Success;
}

int printResult(const QByteArray& bytes) {
    // The result can be ignored because a short write sets the stream's error flag, which
    // finishStdout checks.
    writeStdout(bytes);
    return finishStdout();
}

bool readInput(const QString& path, QByteArray& data, QString* error) {
    const auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    QFile file;
    const bool isStdin = path == QLatin1String("-");
    errno = 0;
    const bool opened = isStdin ? file.open(stdin, QIODevice::ReadOnly)
                                : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    if (!opened)
        return fail(
            QStringLiteral("Не удалось открыть файл \"%1\": %2").arg(path, OpenErrorText(file, errno)));
    // Cleared again so that a code left over from opening is not reported as the reason for a
    // failed read.
    errno = 0;
    data = file.readAll();
    // readAll returns whatever it got, so an empty or short result alone does not show a failure;
    // an empty file is read successfully.
    if (file.error() != QFileDevice::NoError) {
        const int code = errno;
        return fail(QStringLiteral("Не удалось прочитать файл \"%1\": %2")
                        .arg(path, code != 0 ? SystemErrorText(code) : DeviceErrorText(file)));
    }
    return true;
}

bool writeOutputFile(const QString& path, const QByteArray& data, QString* error,
                     QFileDevice::Permissions permissions) {
    QString reason;
    if (WriteFileAtomically(path, data, &reason, permissions))
        return true;
    if (error)
        *error = QStringLiteral("Не удалось записать файл \"%1\": %2").arg(path, reason);
    return false;
}

} // namespace cli
