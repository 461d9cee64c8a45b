#pragma once
// Barcode contents: a section text packed as gzip member, RSA blocks and base64, and back.
// Texts are code page 1251 bytes; contents are base64 text.

#include "packlib/RsaKey.h"

#include <QString>
#include <optional>
#include <string>

namespace packlib {

// The content of one barcode: base64 of the RSA blocks of the text's gzip member. The same
// text packs differently every time. Fails with "Не смогли зашифровать данные." (or, when the
// text cannot even be compressed, the compressor's message) and gives no content at all: an
// unencrypted content would put the declarant's data on paper in the clear, and no reader
// could read it anyway.
std::optional<std::string> pack(const std::string& text, const PublicKey& key, QString* error);

// DecodeBarcodeText, DecryptBlocks and gzip decompression, in this order. On failure the
// reason ("Data error", ...) and nothing else: no partial text.
std::optional<std::string> UnpackBarcodeText(const std::string& content, const PrivateKey& key,
                                             QString* error);

// The hidden self-test of the encryption: EncryptBlocks of a fixed 117-character sample,
// then DecryptBlocks. Returns false with the failure's message; also when the round trip
// does not give the sample back (the key pair does not match).
bool encryptionSelfTest(const PublicKey& publicKey, const PrivateKey& privateKey, QString* error);

// The sample text of the self-test (code page 1251, 117 bytes).
const std::string& selfTestSample();

} // namespace packlib
