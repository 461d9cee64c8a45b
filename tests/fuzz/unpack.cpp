// The barcode content unpacker with the development private key. The first byte chooses:
//   0  the rest is a barcode content as a scanner types it: base64, RSA blocks, gzip member;
//   1  the rest is a section text: packed with the key's public half, it unpacks to itself;
//   2  the rest is a gzip member: what inflates deflates and inflates to itself;
//   3  the rest is base64 text: the tolerant decoding, and bytes encoded decode to themselves.

#include "packlib/Base64.h"
#include "packlib/Gzip.h"
#include "packlib/Packing.h"
#include "tests/fuzz/FuzzCheck.h"

#include <memory>

namespace {

std::unique_ptr<packlib::PrivateKey> key;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QString error;
    auto loaded = packlib::PrivateKey::fromFile(QStringLiteral(DEKLARIS_TEST_DATA "/private.key"), &error);
    if (!loaded) {
        std::fprintf(stderr, "development key: %s\n", qPrintable(error));
        std::abort();
    }
    key = std::make_unique<packlib::PrivateKey>(std::move(*loaded));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    if (size == 0)
        return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    QString error;
    switch (data[0] % 4) {
    case 0: {
        const auto text = packlib::UnpackBarcodeText(rest, *key, &error);
        FUZZ_CHECK(text || !error.isEmpty());
        break;
    }
    case 1: {
        const auto content = packlib::pack(rest, key->publicKey(), &error);
        FUZZ_CHECK(content);
        const auto text = packlib::UnpackBarcodeText(*content, *key, &error);
        FUZZ_CHECK(text && *text == rest);
        break;
    }
    case 2: {
        for (const auto after : {packlib::AfterMember::Nothing, packlib::AfterMember::Anything}) {
            const auto text = packlib::gunzipMember(rest, &error, 1 << 20, after);
            if (!text)
                continue;
            const auto member = packlib::gzipMember(*text, &error);
            FUZZ_CHECK(member);
            const auto back = packlib::gunzipMember(*member, &error);
            FUZZ_CHECK(back && *back == *text);
        }
        break;
    }
    default: {
        const std::string decoded = packlib::DecodeBarcodeText(rest);
        FUZZ_CHECK(packlib::DecodeBarcodeText(packlib::base64Encode(decoded)) == decoded);
        const auto strict = packlib::base64Decode(rest, packlib::Base64Rule::Strict);
        FUZZ_CHECK(packlib::DecodeBarcodeText(packlib::base64Encode(rest)) == rest);
        (void)strict;
        break;
    }
    }
    return 0;
}
