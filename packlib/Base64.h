#pragma once
// The base64 layer of a barcode content (alphabet A-Z a-z 0-9 + /, "=" padding).

#include <string>

namespace packlib {

// Encodes with "=" padding and without line breaks.
std::string base64Encode(const std::string& bytes);

// Decodes the way the reader of scanned contents always has: groups of four characters,
// the last one possibly shorter; "=" contributes nothing wherever it stands; a character
// outside the alphabet ends the decoding and the bytes of the complete groups before it
// are the result. So a blank after a content is harmless, a blank inside one cuts it.
std::string DecodeBarcodeText(const std::string& text);

} // namespace packlib
