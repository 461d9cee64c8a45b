/*
 * Chains the layers of a barcode content: gzip, RSA blocks, base64, and the reverse for reading.
 * Each step runs only if the one before it succeeded, and the failing step supplies the message.
 * The self-test exercises the RSA layer alone.
 */
#include "packlib/Packing.h"

#include "packlib/Base64.h"
#include "packlib/Gzip.h"
#include "packlib/RsaBlocks.h"

#include <QStringEncoder>
#include <zlib.h>

namespace packlib {

std::optional<std::string> pack(const std::string& text, const PublicKey& key, QString* error) {
    const auto member = gzipMember(text, error);
    if (!member)
        return std::nullopt;
    const auto blocks = EncryptBlocks(*member, key, error);
    if (!blocks)
        return std::nullopt;
    return base64Encode(*blocks);
}

std::optional<std::string> UnpackBarcodeText(const std::string& content, const PrivateKey& key,
                                             QString* error) {
    // Tolerant decoding reports no failure itself, so a damaged content shows up later. An empty
    // content decrypts to an empty member, which gunzipMember then rejects as a data error.
    const auto member = DecryptBlocks(DecodeBarcodeText(content), key, error);
    if (!member)
        return std::nullopt;
    return gunzipMember(*member, error);
}

const std::string& selfTestSample() {
    // Encoded once, on first use. Code page 1251 takes one byte per character, so the sample fills
    // exactly one RSA chunk.
    static const std::string sample = [] {
        QStringEncoder encoder("windows-1251");
        const QByteArray bytes = encoder(
            QStringLiteral("а здесь длинный текст который должен быть ровно 117 символов и никак не меньше, "
                           "ну где мне его еще взять, а б12345678"));
        return bytes.toStdString();
    }();
    return sample;
}

bool encryptionSelfTest(const PublicKey& publicKey, const PrivateKey& privateKey, QString* error) {
    const auto blocks = EncryptBlocks(selfTestSample(), publicKey, error);
    if (!blocks)
        return false;
    const auto plain = DecryptBlocks(*blocks, privateKey, error);
    if (!plain)
        return false;
    // Decryption that succeeds may still give other bytes, hence the comparison.
    if (*plain != selfTestSample()) {
        if (error)
            *error = zlibMessage(Z_DATA_ERROR);
        return false;
    }
    return true;
}

} // namespace packlib
