/*
 * Reads, checks and creates RSA keys in the Windows CryptoAPI blob format and turns them into
 * OpenSSL keys. A file passes through readKeyFile, then checkLayout for its form, then
 * importNumbers for its numbers; the order matters, because importNumbers reads at fixed offsets
 * without testing the length. A private key also carries its public half, derived from the same
 * blob. A generated key is written as a blob and read back along the same path. The built-in
 * public key comes from an embedded resource and is loaded once.
 */
#include "packlib/RsaKey.h"

#include "model/SystemErrors.h"
#include "packlib/OpenSslHandles.h"
#include "resources/EmbeddedResources.h"

#include <QFile>
#include <sys/stat.h>
#include <algorithm>
#include <cstdint>
#include <openssl/core_names.h>
#include <vector>

namespace packlib {

namespace {

constexpr unsigned char kPublicBlobType = 6;  // PUBLICKEYBLOB
constexpr unsigned char kPrivateBlobType = 7; // PRIVATEKEYBLOB
constexpr unsigned char kBlobVersion = 2;
constexpr std::uint32_t kCalgRsaKeyx = 0x0000A400;
// Compared with a value from le32, which takes the first byte as the lowest: "R" is 0x52, the last
// byte of this constant.
constexpr std::uint32_t kTagRsa1 = 0x31415352; // "RSA1"
constexpr std::uint32_t kTagRsa2 = 0x32415352; // "RSA2"
// An 8-byte general header, then tag, bit length and public exponent of 4 bytes each; the modulus
// starts right after it.
constexpr std::size_t kHeaderSize = 20;
constexpr std::size_t kModulusSize = kKeyBits / 8;
constexpr std::size_t kPrimeSize = kKeyBits / 16;

enum class Kind { Public, Private };

std::size_t blobSize(Kind kind) {
    return kind == Kind::Public ? kPublicKeyBlobSize : kPrivateKeyBlobSize;
}

// Reads four bytes, lowest first: 00 04 00 00 gives 0x400 = 1024. The caller must make sure that
// at + 4 does not pass the end.
std::uint32_t le32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

// The inverse of le32: 1024 is appended as 00 04 00 00.
void putLe32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

QString wrongType(Kind wanted, const QString& name) {
    return wanted == Kind::Public
               ? QStringLiteral("Файл \"%1\" не является файлом открытого ключа RSA.").arg(name)
               : QStringLiteral("Файл \"%1\" не является файлом закрытого ключа RSA.").arg(name);
}

QString notAKey(const QString& name) {
    return QStringLiteral("Числа в файле ключа \"%1\" не образуют ключ RSA.").arg(name);
}

QString wrongLength(const QString& name, qint64 have, std::size_t want) {
    return QStringLiteral("Файл ключа \"%1\" имеет длину %2 байт, а должен иметь %3 байт.")
        .arg(name)
        .arg(have)
        .arg(want);
}

// Checks everything of the blob but its numbers; on success the blob has exactly the
// size of a 1024-bit key of the wanted kind.
bool checkLayout(const std::string& blob, Kind kind, const QString& name, QString* error) {
    const std::size_t want = blobSize(kind);
    // Must come before the field reads below, which reach up to byte 15.
    if (blob.size() < kHeaderSize) {
        setError(error, wrongLength(name, static_cast<qint64>(blob.size()), want));
        return false;
    }
    const auto type = static_cast<unsigned char>(blob[0]);
    const auto version = static_cast<unsigned char>(blob[1]);
    const std::uint32_t algorithm = le32(blob, 4);
    const std::uint32_t tag = le32(blob, 8);
    // Type byte and tag must agree; a public type with the private tag counts as neither kind.
    const bool isPublic = type == kPublicBlobType && tag == kTagRsa1;
    const bool isPrivate = type == kPrivateBlobType && tag == kTagRsa2;
    if (version != kBlobVersion || algorithm != kCalgRsaKeyx ||
        (kind == Kind::Public ? !isPublic : !isPrivate)) {
        QString text = wrongType(kind, name);
        // An intact header of the other kind gets an extra sentence naming what the file holds.
        // Reaching this point with either flag set means that it is the kind not wanted.
        if (version == kBlobVersion && algorithm == kCalgRsaKeyx && (isPublic || isPrivate))
            text +=
                isPrivate ? QStringLiteral(" В нём закрытый ключ.") : QStringLiteral(" В нём открытый ключ.");
        setError(error, text);
        return false;
    }
    // Tested before the exact length, because a key of another size also has another length, and
    // the message about its bits tells the user more.
    const std::uint32_t bits = le32(blob, 12);
    if (bits != static_cast<std::uint32_t>(kKeyBits)) {
        setError(error, QStringLiteral("Ключ в файле \"%1\" имеет длину %2 бит, а нужен ключ длиной %3 бит.")
                            .arg(name)
                            .arg(bits)
                            .arg(kKeyBits));
        return false;
    }
    // After this test the offsets used by importNumbers lie inside the blob.
    if (blob.size() != want) {
        setError(error, wrongLength(name, static_cast<qint64>(blob.size()), want));
        return false;
    }
    return true;
}

// With a null target BN_lebin2bn allocates a new number, which the returned owner frees; the owner
// is empty if that fails. The range must lie inside the blob.
ossl::Bn leNumber(const std::string& blob, std::size_t at, std::size_t size) {
    return ossl::Bn(BN_lebin2bn(reinterpret_cast<const unsigned char*>(blob.data() + at),
                                static_cast<int>(size), nullptr));
}

// Builds the OpenSSL key from the blob's numbers and lets OpenSSL check that they form
// one (for a private key: primes, modulus, exponents and CRT values agree).
KeyHandle importNumbers(const std::string& blob, Kind kind) {
    std::vector<std::pair<const char*, ossl::Bn>> numbers;
    // Modulus first and exponent second: the checks further down address them as numbers[0] and
    // numbers[1].
    numbers.emplace_back(OSSL_PKEY_PARAM_RSA_N, leNumber(blob, kHeaderSize, kModulusSize));
    numbers.emplace_back(OSSL_PKEY_PARAM_RSA_E, leNumber(blob, 16, 4));
    if (kind == Kind::Private) {
        // The five half-size values start at 20 + 128 = 148 and take 64 bytes each, up to 468; the
        // private exponent follows and ends at 596. The order of the names in the loop is the
        // order in the blob.
        std::size_t at = kHeaderSize + kModulusSize;
        for (const char* param :
             {OSSL_PKEY_PARAM_RSA_FACTOR1, OSSL_PKEY_PARAM_RSA_FACTOR2, OSSL_PKEY_PARAM_RSA_EXPONENT1,
              OSSL_PKEY_PARAM_RSA_EXPONENT2, OSSL_PKEY_PARAM_RSA_COEFFICIENT1}) {
            numbers.emplace_back(param, leNumber(blob, at, kPrimeSize));
            at += kPrimeSize;
        }
        numbers.emplace_back(OSSL_PKEY_PARAM_RSA_D, leNumber(blob, at, kModulusSize));
    }
    // Has to precede the size and parity checks, which dereference the numbers.
    for (const auto& [param, bn] : numbers)
        if (!bn)
            return {};
    // The modulus must have its full size, the exponent must be odd and greater than 1.
    if (BN_num_bits(numbers[0].second.get()) != kKeyBits || !BN_is_odd(numbers[1].second.get()) ||
        BN_is_one(numbers[1].second.get()))
        return {};

    ossl::ParamBld builder(OSSL_PARAM_BLD_new());
    if (!builder)
        return {};
    // The builder keeps references to the numbers until OSSL_PARAM_BLD_to_param copies them, so
    // the vector must stay alive until then.
    for (const auto& [param, bn] : numbers)
        if (!OSSL_PARAM_BLD_push_BN(builder.get(), param, bn.get()))
            return {};
    ossl::Params params(OSSL_PARAM_BLD_to_param(builder.get()));
    ossl::PkeyCtx ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    if (!params || !ctx || EVP_PKEY_fromdata_init(ctx.get()) <= 0)
        return {};
    EVP_PKEY* raw = nullptr;
    if (EVP_PKEY_fromdata(ctx.get(), &raw, kind == Kind::Public ? EVP_PKEY_PUBLIC_KEY : EVP_PKEY_KEYPAIR,
                          params.get()) <= 0)
        return {};
    ossl::Pkey key(raw);
    ossl::PkeyCtx check(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
    if (!check)
        return {};
    // The public check has just modulus and exponent to judge, while the full check also tests the
    // private values against them. Both return 1 for a valid key, and 0 or a negative value
    // otherwise.
    const int valid = kind == Kind::Public ? EVP_PKEY_public_check(check.get()) : EVP_PKEY_check(check.get());
    if (valid != 1)
        return {};
    // The unique_ptr gives up the key here, so that it is freed once, by the handle.
    return KeyHandle(key.release(), EVP_PKEY_free);
}

// Reads the file for checkLayout, which tells a wrong type or key size from a wrong
// length; a file far larger than any key blob is not read whole.
std::optional<std::string> readKeyFile(const QString& path, Kind kind, QString* error) {
    constexpr qint64 kLargestRead = 64 * 1024;
    // A pipe or a device under the key's name would hold the window in open() or read() for
    // ever; only a regular file (a link to one allowed) is opened.
    struct stat info {};
    // stat follows links, so a link is judged by its target. If stat itself fails, the code goes
    // on and lets open report the reason.
    if (::stat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISREG(info.st_mode)) {
        setError(error, QStringLiteral("Не удалось открыть файл ключа \"%1\": %2")
                            .arg(path, NotRegularFileText(info.st_mode)));
        return std::nullopt;
    }
    QFile file(path);
    // Cleared so that a failure of open that sets no errno is not explained by an older value.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        setError(
            error,
            QStringLiteral("Не удалось открыть файл ключа \"%1\": %2").arg(path, OpenErrorText(file, errno)));
        return std::nullopt;
    }
    // Asking for one byte more than the limit is what reveals a larger file: 65537 bytes read
    // means too long.
    const QByteArray data = file.read(kLargestRead + 1);
    if (file.error() != QFileDevice::NoError) {
        setError(error,
                 QStringLiteral("Не удалось прочитать файл ключа \"%1\": %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    if (data.size() > kLargestRead) {
        // Reports the larger of the two sizes, so the length shown is at least what was actually
        // read.
        setError(error, wrongLength(path, std::max(file.size(), data.size()), blobSize(kind)));
        return std::nullopt;
    }
    return data.toStdString();
}

} // namespace

// The name is used in messages only; for a key from a file it is the path.
std::optional<PublicKey> PublicKey::fromBlob(const std::string& blob, const QString& name, QString* error) {
    if (!checkLayout(blob, Kind::Public, name, error))
        return std::nullopt;
    KeyHandle key = importNumbers(blob, Kind::Public);
    // Drained on success too, since an import can leave entries behind that would surface in a
    // later, unrelated message.
    ossl::takeErrors();
    if (!key) {
        setError(error, notAKey(name));
        return std::nullopt;
    }
    return PublicKey(blob, std::move(key));
}

std::optional<PublicKey> PublicKey::fromFile(const QString& path, QString* error) {
    const auto blob = readKeyFile(path, Kind::Public, error);
    return blob ? fromBlob(*blob, path, error) : std::nullopt;
}

// Yields a key only if both the pair and its public half import. The public half goes through
// importNumbers as a blob of its own, so it gets the same checks as a public key read from a file.
std::optional<PrivateKey> PrivateKey::fromBlob(const std::string& blob, const QString& name, QString* error) {
    if (!checkLayout(blob, Kind::Private, name, error))
        return std::nullopt;
    KeyHandle key = importNumbers(blob, Kind::Private);
    // The public half: the same header with blob type and tag of a public key, and the modulus.
    std::string publicBlob = blob.substr(0, kPublicKeyBlobSize);
    // Type byte and tag are all that must change; version, algorithm, bit length, exponent and
    // modulus stand at the same offsets in both kinds.
    publicBlob[0] = static_cast<char>(kPublicBlobType);
    publicBlob.replace(8, 4, "RSA1");
    // Skipped when the pair itself was refused; the empty handle then leads to the same error.
    KeyHandle publicHandle = key ? importNumbers(publicBlob, Kind::Public) : KeyHandle();
    ossl::takeErrors();
    if (!key || !publicHandle) {
        setError(error, notAKey(name));
        return std::nullopt;
    }
    return PrivateKey(blob, std::move(key), PublicKey(std::move(publicBlob), std::move(publicHandle)));
}

std::optional<PrivateKey> PrivateKey::fromFile(const QString& path, QString* error) {
    const auto blob = readKeyFile(path, Kind::Private, error);
    return blob ? fromBlob(*blob, path, error) : std::nullopt;
}

// Creates a new key pair and serialises it by hand: header fields first, then the numbers in blob
// order, each little-endian and padded to its fixed width.
std::optional<PrivateKey> PrivateKey::generate(QString* error) {
    ossl::Pkey key(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<std::size_t>(kKeyBits)));
    // Takes the queued OpenSSL errors as the message, so it must run before anything else empties
    // the queue.
    const auto fail = [error] {
        setError(error, QStringLiteral("Не удалось создать ключ RSA: %1")
                            .arg(QString::fromStdString(ossl::takeErrors())));
        return std::nullopt;
    };
    if (!key)
        return fail();

    std::string blob;
    blob.push_back(static_cast<char>(kPrivateBlobType));
    blob.push_back(static_cast<char>(kBlobVersion));
    // The two reserved bytes, which bring the algorithm to offset 4, where checkLayout looks for
    // it.
    blob.append(2, '\0');
    putLe32(blob, kCalgRsaKeyx);
    putLe32(blob, kTagRsa2);
    putLe32(blob, static_cast<std::uint32_t>(kKeyBits));
    // The exponent leads because it completes the 20-byte header; the rest must match the offsets
    // that importNumbers uses.
    const std::pair<const char*, std::size_t> layout[] = {
        {OSSL_PKEY_PARAM_RSA_E, 4},
        {OSSL_PKEY_PARAM_RSA_N, kModulusSize},
        {OSSL_PKEY_PARAM_RSA_FACTOR1, kPrimeSize},
        {OSSL_PKEY_PARAM_RSA_FACTOR2, kPrimeSize},
        {OSSL_PKEY_PARAM_RSA_EXPONENT1, kPrimeSize},
        {OSSL_PKEY_PARAM_RSA_EXPONENT2, kPrimeSize},
        {OSSL_PKEY_PARAM_RSA_COEFFICIENT1, kPrimeSize},
        {OSSL_PKEY_PARAM_RSA_D, kModulusSize},
    };
    for (const auto& [param, size] : layout) {
        // A null pointer makes OpenSSL allocate the number; bn then frees it at the end of each
        // round.
        BIGNUM* raw = nullptr;
        if (!EVP_PKEY_get_bn_param(key.get(), param, &raw))
            return fail();
        ossl::Bn bn(raw);
        std::string field(size, '\0');
        // Pads with zero bytes at the high end, so 65537 in 4 bytes is 01 00 01 00. The result is
        // negative if the number does not fit the field, which ends the generation.
        if (BN_bn2lebinpad(bn.get(), reinterpret_cast<unsigned char*>(field.data()), static_cast<int>(size)) <
            0)
            return fail();
        blob += field;
    }
    // Reading the blob back checks the numbers once more and gives the key its usual form.
    return fromBlob(blob, QStringLiteral("private.key"), error);
}

// A relative name, so the key is looked for in the process's current directory.
const char* const kOfficeKeyFile = "private.key";

// Tests existence alone; officeKey can still fail on an unreadable or malformed file.
bool officeKeyPresent() {
    return QFile::exists(QString::fromLatin1(kOfficeKeyFile));
}

// Reads the file anew on each call, so a replaced key takes effect without a restart.
std::optional<PrivateKey> officeKey(QString* error) {
    return PrivateKey::fromFile(QString::fromLatin1(kOfficeKeyFile), error);
}

std::optional<PublicKey> builtInPublicKey(QString* error) {
    struct Loaded {
        std::optional<PublicKey> key;
        QString error;
    };
    // Runs once, on the first call, and keeps a failure as well as a key: later calls repeat the
    // stored message without another attempt.
    static const Loaded loaded = [] {
        // Has to run before the ":/" path is opened, as the key lies in the embedded resources.
        ensureEmbeddedResources();
        const QString name = QStringLiteral(":/PK1");
        Loaded out;
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly)) {
            out.error =
                QStringLiteral("Не удалось открыть файл ключа \"%1\": %2").arg(name, file.errorString());
            return out;
        }
        out.key = PublicKey::fromBlob(file.readAll().toStdString(), name, &out.error);
        return out;
    }();
    if (!loaded.key)
        setError(error, loaded.error);
    return loaded.key;
}

} // namespace packlib
