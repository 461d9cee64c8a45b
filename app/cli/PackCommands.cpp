// pack, unpack --key KEYFILE, keygen DIR: the barcode content packing on stdin / stdout.

#include "app/cli/Cli.h"

#include "packlib/Packing.h"
#include "packlib/RsaKey.h"
#include "storage/TextLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace cli {

namespace {

bool writeOut(const std::string& bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
}

int finishOutput() {
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return refuse(QStringLiteral("Не удалось записать результат в стандартный вывод."));
    return Success;
}

// The command's own entry, for its usage message (the list is complete once a command runs).
const Command& byName(const char* name) {
    for (const auto& c : commands())
        if (std::strcmp(c.name, name) == 0)
            return c;
    std::abort();
}

// Options are not expected here: "-x" or "--x" is a usage error, not a file name.
bool looksLikeOption(const QString& arg) {
    return arg.size() > 1 && arg.startsWith(QLatin1Char('-'));
}

int runPack(const Command& self, const QStringList& args) {
    if (!args.isEmpty())
        return usageError(self, QStringLiteral("unexpected argument \"%1\"").arg(args.first()));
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
    writeOut(*content + '\n');
    return finishOutput();
}

int runUnpack(const Command& self, QStringList args) {
    QString keyPath;
    bool present = false;
    if (!takeOption(args, QStringLiteral("--key"), keyPath, present))
        return usageError(self, QStringLiteral("option --key needs a value"));
    if (!present || keyPath.isEmpty())
        return usageError(self, QStringLiteral("the private key file is required (--key KEYFILE)"));
    if (!args.isEmpty())
        return usageError(self, QStringLiteral("unexpected argument \"%1\"").arg(args.first()));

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
        if (!writeOut(*text + "\r\n"))
            return finishOutput();
    }
    return finishOutput();
}

int runKeygen(const Command& self, const QStringList& args) {
    if (args.size() != 1 || looksLikeOption(args.first()))
        return usageError(self, args.isEmpty() ? QStringLiteral("the directory is missing")
                                               : QStringLiteral("exactly one directory is expected"));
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
    if (!writeOutputFile(privatePath, QByteArray::fromStdString(key->blob()), &error,
                         QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return refuse(error);
    if (!writeOutputFile(publicPath, QByteArray::fromStdString(key->publicKey().blob()), &error)) {
        // Neither file existed before: taking the private half away again leaves the folder as it was.
        QFile::remove(privatePath);
        return refuse(error);
    }
    return Success;
}

} // namespace

void addPackCommands(std::vector<Command>& out) {
    out.push_back({"pack", "pack",
                   "Reads one section text from stdin (bytes as they are, code page 1251) and prints its\n"
                   "barcode content on one line: the text as a gzip member, encrypted block by block\n"
                   "with the built-in public key, in base64.",
                   [](const QStringList& args) { return runPack(byName("pack"), args); }});
    out.push_back({"unpack", "unpack --key KEYFILE",
                   "Reads barcode contents from stdin, one per line (a trailing CR is dropped), and\n"
                   "prints each unpacked section text as raw bytes followed by CR LF, in input order.\n"
                   "KEYFILE is the private key blob that matches the public key the contents were\n"
                   "packed with. The first content that cannot be unpacked ends the command with\n"
                   "status 1 and its message.",
                   [](const QStringList& args) { return runUnpack(byName("unpack"), args); }});
    out.push_back({"keygen", "keygen DIR",
                   "Writes a new 1024-bit RSA key pair into the existing directory DIR: public.key\n"
                   "(the 148-byte public key blob, to build the program with: cmake\n"
                   "-DDEKLARIS_PUBLIC_KEY=DIR/public.key) and private.key (the private key blob for\n"
                   "unpack and read, readable by its owner only). Existing key files are never\n"
                   "replaced: the command then refuses and writes nothing.",
                   [](const QStringList& args) { return runKeygen(byName("keygen"), args); }});
}

} // namespace cli
