// The key blob readers (public.key, private.key). A blob they take must be one that OpenSSL's
// own reader of the layout (MSBLOB) takes too, as the same key; a private blob's public half
// must read as a public blob of that key.

#include "packlib/RsaKey.h"
#include "tests/fuzz/FuzzCheck.h"

#include <openssl/decoder.h>
#include <openssl/evp.h>

namespace {

// OpenSSL's reading of the blob, or nothing.
EVP_PKEY* openSslKey(const std::string& blob, int selection) {
    EVP_PKEY* pkey = nullptr;
    OSSL_DECODER_CTX* ctx =
        OSSL_DECODER_CTX_new_for_pkey(&pkey, "MSBLOB", nullptr, "RSA", selection, nullptr, nullptr);
    FUZZ_CHECK(ctx);
    const auto* bytes = reinterpret_cast<const unsigned char*>(blob.data());
    size_t left = blob.size();
    if (OSSL_DECODER_from_data(ctx, &bytes, &left) != 1) {
        EVP_PKEY_free(pkey);
        pkey = nullptr;
    }
    OSSL_DECODER_CTX_free(ctx);
    return pkey;
}

void sameKey(const packlib::KeyHandle& ours, const std::string& blob, int selection) {
    EVP_PKEY* theirs = openSslKey(blob, selection);
    FUZZ_CHECK(theirs);
    FUZZ_CHECK(EVP_PKEY_eq(ours.get(), theirs) == 1);
    EVP_PKEY_free(theirs);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const std::string blob(reinterpret_cast<const char*>(data), size);
    QString error;
    if (const auto pub = packlib::PublicKey::fromBlob(blob, QStringLiteral("public.key"), &error)) {
        FUZZ_CHECK(pub->blob() == blob && blob.size() == packlib::kPublicKeyBlobSize);
        sameKey(pub->handle(), blob, EVP_PKEY_PUBLIC_KEY);
    } else {
        FUZZ_CHECK(!error.isEmpty());
    }
    error.clear();
    if (const auto priv = packlib::PrivateKey::fromBlob(blob, QStringLiteral("private.key"), &error)) {
        FUZZ_CHECK(priv->blob() == blob && blob.size() == packlib::kPrivateKeyBlobSize);
        sameKey(priv->handle(), blob, EVP_PKEY_KEYPAIR);
        const auto half =
            packlib::PublicKey::fromBlob(priv->publicKey().blob(), QStringLiteral("public.key"), &error);
        FUZZ_CHECK(half && EVP_PKEY_eq(half->handle().get(), priv->handle().get()) == 1);
    } else {
        FUZZ_CHECK(!error.isEmpty());
    }
    return 0;
}
