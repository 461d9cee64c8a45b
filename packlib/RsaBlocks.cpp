/*
 * Encrypts data in chunks of up to 117 bytes into 128-byte blocks and joins the decrypted chunks
 * again. One OpenSSL context, prepared by pkcs1Context, serves all blocks of a call. The byte
 * order is reversed after encrypting and before decrypting, because the stored form is
 * little-endian. A failure in one block discards the whole result.
 */
#include "packlib/RsaBlocks.h"

#include "packlib/Gzip.h"
#include "packlib/OpenSslHandles.h"

#include <algorithm>
#include <openssl/core_names.h>
#include <openssl/rsa.h>
#include <zlib.h>

namespace packlib {

namespace {

const char* const kEncryptFailed = "Не смогли зашифровать данные.";

// Returns an empty owner when any required setup step fails; the callers turn that into their own
// message.
ossl::PkeyCtx pkcs1Context(const KeyHandle& key, bool decrypt) {
    ossl::PkeyCtx ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
    if (!ctx)
        return {};
    if ((decrypt ? EVP_PKEY_decrypt_init(ctx.get()) : EVP_PKEY_encrypt_init(ctx.get())) <= 0 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0)
        return {};
#ifdef OSSL_ASYM_CIPHER_PARAM_IMPLICIT_REJECTION
    // Newer OpenSSL answers a bad padding with a random plaintext instead of an error; the
    // reader is an offline tool, not an oracle, and wants to hear that a block is bad.
    if (decrypt) {
        unsigned int off = 0;
        OSSL_PARAM params[] = {OSSL_PARAM_construct_uint(OSSL_ASYM_CIPHER_PARAM_IMPLICIT_REJECTION, &off),
                               OSSL_PARAM_construct_end()};
        // The result is not checked, so a provider that refuses this setting does not stop the
        // decryption.
        EVP_PKEY_CTX_set_params(ctx.get(), params);
    }
#endif
    return ctx;
}

// Empties OpenSSL's error queue, so that stale entries do not turn up in a later message built
// from takeErrors.
bool failWith(QString* error, const QString& text) {
    ossl::takeErrors();
    if (error)
        *error = text;
    return false;
}

} // namespace

// 0 bytes need 0 blocks, 117 need 1 and 118 need 2, since (118 + 116) / 117 = 2.
std::size_t blockCount(std::size_t dataSize) {
    return (dataSize + kChunkSize - 1) / kChunkSize;
}

std::optional<std::string> EncryptBlocks(const std::string& data, const PublicKey& key, QString* error) {
    ossl::PkeyCtx ctx = pkcs1Context(key.handle(), false);
    if (!ctx) {
        failWith(error, QString::fromUtf8(kEncryptFailed));
        return std::nullopt;
    }
    const std::size_t count = blockCount(data.size());
    std::string out(count * kBlockSize, '\0');
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = i * kChunkSize;
        // The last chunk may be shorter: 300 bytes give chunks of 117, 117 and 66, and 384 bytes
        // of output.
        const std::size_t length = std::min(kChunkSize, data.size() - std::min(at, data.size()));
        auto* slot = reinterpret_cast<unsigned char*>(out.data() + i * kBlockSize);
        // Goes in as the room available and comes back as the size written, so it is set anew for
        // each block.
        std::size_t written = kBlockSize;
        if (EVP_PKEY_encrypt(ctx.get(), slot, &written,
                             reinterpret_cast<const unsigned char*>(data.data() + at), length) <= 0 ||
            written != kBlockSize) {
            failWith(error, QString::fromUtf8(kEncryptFailed));
            return std::nullopt;
        }
        std::reverse(slot, slot + kBlockSize);
    }
    return out;
}

std::optional<std::string> DecryptBlocks(const std::string& blocks, const PrivateKey& key, QString* error) {
    const QString dataError = zlibMessage(Z_DATA_ERROR); // what the reader has always said
    // An empty sequence passes this test and yields an empty result.
    if (blocks.size() % kBlockSize != 0) {
        failWith(error, dataError);
        return std::nullopt;
    }
    ossl::PkeyCtx ctx = pkcs1Context(key.handle(), true);
    if (!ctx) {
        failWith(error, dataError);
        return std::nullopt;
    }
    std::string out;
    out.reserve(blocks.size() / kBlockSize * kChunkSize);
    unsigned char block[kBlockSize];
    unsigned char plain[kBlockSize];
    for (std::size_t at = 0; at < blocks.size(); at += kBlockSize) {
        std::reverse_copy(blocks.begin() + static_cast<std::ptrdiff_t>(at),
                          blocks.begin() + static_cast<std::ptrdiff_t>(at + kBlockSize), block);
        std::size_t length = sizeof plain;
        // A plaintext above 117 bytes is refused, which also keeps out within the space reserved
        // for it.
        if (EVP_PKEY_decrypt(ctx.get(), plain, &length, block, kBlockSize) <= 0 || length > kChunkSize) {
            OPENSSL_cleanse(plain, sizeof plain);
            failWith(error, dataError);
            return std::nullopt;
        }
        out.append(reinterpret_cast<const char*>(plain), length);
    }
    // OPENSSL_cleanse is used because a plain memset of a buffer no longer read may be optimised
    // away.
    OPENSSL_cleanse(plain, sizeof plain);
    return out;
}

} // namespace packlib
