// pack, unpack --key KEYFILE, keygen DIR: the barcode content packing on stdin / stdout.

#include "app/cli/Cli.h"

#include "packlib/Packing.h"
#include "packlib/RsaKey.h"
#include "storage/FolderFiles.h"
#include "storage/TextLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace cli {

namespace {

// The command's own entry, for its usage message (the list is complete once a command runs).
const Command& byName(const char* name) {
    for (const auto& c : commands())
        if (std::strcmp(c.name, name) == 0)
            return c;
    std::abort();
}

// The key files are names of the program's own in the folder given: written into that
// folder as regular files, never through a symbolic link put there meanwhile.
bool writeKeyFile(const QString& path, const std::string& blob, mode_t mode, QString* error) {
    QString reason;
    if (WriteFolderFile(path, QByteArray::fromStdString(blob), &reason, mode) == WriteOutcome::Written)
        return true;
    *error = QStringLiteral("Не удалось записать файл \"%1\": %2").arg(path, reason);
    return false;
}

// Options are not expected here: "-x" or "--x" is a usage error, not a file name.
bool looksLikeOption(const QString& arg) {
    return arg.size() > 1 && arg.startsWith(QLatin1Char('-'));
}

int runPack(const Command& self, const QStringList& args) {
    if (!args.isEmpty())
        return usageError(self, QStringLiteral("лишний аргумент \"%1\"").arg(args.first()));
    QByteArray input;
    QString error;
    if (!readInput(QStringLiteral("-"), input, &error))
        return refuse(error);
    const auto key = packlib::builtInPublicKey(&error);
    if (!key)
        return refuse(error);
    const auto content = packlib::pack(input.toStdString(), *key, &error);
    if (!content)
        return refuse(error);
    return printResult(QByteArray::fromStdString(*content + '\n'));
}

int runUnpack(const Command& self, QStringList args) {
    QString keyPath;
    bool present = false;
    if (!takeOption(args, QStringLiteral("--key"), keyPath, present))
        return usageError(self, QStringLiteral("у параметра --key нет значения"));
    if (!present || keyPath.isEmpty())
        return usageError(self, QStringLiteral("нужен файл закрытого ключа (--key KEYFILE)"));
    if (!args.isEmpty())
        return usageError(self, QStringLiteral("лишний аргумент \"%1\"").arg(args.first()));

    QString error;
    const auto key = packlib::PrivateKey::fromFile(keyPath, &error);
    if (!key)
        return refuse(error);
    QByteArray input;
    if (!readInput(QStringLiteral("-"), input, &error))
        return refuse(error);

    for (const std::string_view line :
         SplitCrLfLines(std::string_view(input.constData(), static_cast<size_t>(input.size())))) {
        const auto text = packlib::UnpackBarcodeText(std::string(line), *key, &error);
        if (!text) {
            std::fflush(stdout);
            return refuse(error);
        }
        if (!writeStdout(QByteArray::fromStdString(*text + "\r\n")))
            return finishStdout();
    }
    return finishStdout();
}

int runKeygen(const Command& self, const QStringList& args) {
    if (args.size() != 1 || looksLikeOption(args.first()))
        return usageError(self, args.isEmpty() ? QStringLiteral("не указана папка")
                                               : QStringLiteral("нужна ровно одна папка"));
    const QString dir = args.first();
    if (!QFileInfo(dir).isDir())
        return refuse(QFileInfo::exists(dir) ? QStringLiteral("\"%1\" не является папкой.").arg(dir)
                                             : QStringLiteral("Папка \"%1\" не существует.").arg(dir));
    const QString publicPath = QDir(dir).filePath(QStringLiteral("public.key"));
    const QString privatePath = QDir(dir).filePath(QStringLiteral("private.key"));
    // An office's private key is the only way to read what was printed for it: never
    // replace one.
    for (const QString& path : {privatePath, publicPath})
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
            return refuse(
                QStringLiteral("Файл \"%1\" уже существует; новая пара ключей не записана.").arg(path));

    QString error;
    const auto key = packlib::PrivateKey::generate(&error);
    if (!key)
        return refuse(error);
    if (!writeKeyFile(privatePath, key->blob(), 0600, &error))
        return refuse(error);
    // The public half is handed out to be built in: readable by all, writable by its owner
    // only, whatever the umask.
    if (!writeKeyFile(publicPath, key->publicKey().blob(), 0644, &error)) {
        // Neither file existed before: taking the private half away again leaves the folder as it was.
        QFile::remove(privatePath);
        return refuse(error);
    }
    return Success;
}

} // namespace

void addPackCommands(std::vector<Command>& out) {
    out.push_back({"pack", "pack",
                   "Читает текст одного раздела из stdin (байты как есть, кодовая страница 1251) и выводит\n"
                   "содержимое его штрих-кода одной строкой: текст, сжатый в gzip, зашифрованный блок за\n"
                   "блоком встроенным открытым ключом, в base64.",
                   [](const QStringList& args) { return runPack(byName("pack"), args); }});
    out.push_back({"unpack", "unpack --key KEYFILE",
                   "Читает содержимое штрих-кодов из stdin, по одному в строке (CR в конце строки\n"
                   "отбрасывается), и выводит текст каждого распакованного раздела байтами как есть и CR\n"
                   "LF после него, в порядке ввода. KEYFILE - закрытый ключ, парный открытому, которым\n"
                   "содержимое упаковано. Первое содержимое, которое не распаковывается, завершает\n"
                   "команду с кодом 1 и своим сообщением.",
                   [](const QStringList& args) { return runUnpack(byName("unpack"), args); }});
    out.push_back({"keygen", "keygen DIR",
                   "Записывает новую пару ключей RSA длиной 1024 бита в существующую папку DIR: public.key\n"
                   "(открытый ключ, 148 байт, для сборки программы: cmake\n"
                   "-DDEKLARIS_PUBLIC_KEY=DIR/public.key) и private.key (закрытый ключ для unpack и\n"
                   "read, его может читать только владелец). Существующие файлы ключей никогда не\n"
                   "заменяются: тогда команда отказывается и ничего не записывает.",
                   [](const QStringList& args) { return runKeygen(byName("keygen"), args); }});
}

} // namespace cli
