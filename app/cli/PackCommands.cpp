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

namespace cli {

namespace {

// The key files are names of the program's own in the folder given: written into that
// folder as regular files, never through a symbolic link put there meanwhile.
bool writeKeyFile(const QString& path, const std::string& blob, mode_t mode, QString* error) {
    QString reason;
    if (WriteFolderFile(path, QByteArray::fromStdString(blob), &reason, mode) == WriteOutcome::Written)
        return true;
    *error = QStringLiteral("Не удалось записать файл \"%1\": %2").arg(path, reason);
    return false;
}

int runPack(const Invocation&) {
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

int runUnpack(const Invocation& call) {
    const QString keyPath = call.value("key");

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

int runKeygen(const Invocation& call) {
    const QString dir = call.arguments().first();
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
    out.push_back(
        {.name = "pack",
         .synopsis = "pack",
         .help = "Читает текст одного раздела из stdin (байты как есть, кодовая страница 1251) и выводит\n"
                 "содержимое его штрих-кода одной строкой: текст, сжатый в gzip, зашифрованный блок за\n"
                 "блоком встроенным открытым ключом, в base64.",
         .run = runPack});
    out.push_back(
        {.name = "unpack",
         .synopsis = "unpack --key KEYFILE",
         .help = "Читает содержимое штрих-кодов из stdin, по одному в строке (CR в конце строки\n"
                 "отбрасывается), и выводит текст каждого распакованного раздела байтами как есть и CR\n"
                 "LF после него, в порядке ввода. KEYFILE - закрытый ключ, парный открытому, которым\n"
                 "содержимое упаковано. Первое содержимое, которое не распаковывается, завершает\n"
                 "команду с кодом 1 и своим сообщением.",
         .options =
             {{.name = "key", .valueName = "KEYFILE", .help = "файл закрытого ключа", .required = true}},
         .run = runUnpack});
    out.push_back(
        {.name = "keygen",
         .synopsis = "keygen DIR",
         .help = "Записывает новую пару ключей RSA длиной 1024 бита в существующую папку DIR: public.key\n"
                 "(открытый ключ, 148 байт, для сборки программы: cmake\n"
                 "-DDEKLARIS_PUBLIC_KEY=DIR/public.key) и private.key (закрытый ключ для unpack и\n"
                 "read, его может читать только владелец). Существующие файлы ключей никогда не\n"
                 "заменяются: тогда команда отказывается и ничего не записывает.",
         .arguments = {{"DIR", "не указана папка для ключей"}},
         .run = runKeygen});
}

} // namespace cli
