#pragma once
// The base64 layer of a barcode content (alphabet A-Z a-z 0-9 + /, "=" padding). The PDF417
// library's Base64Code and Base64Decode use the same codec.

#include <optional>
#include <string>
#include <string_view>

namespace packlib {

// How a decoder meets "=" and characters outside the alphabet.
enum class Base64Rule {
    // "=" ends the group it stands in (the characters read so far give their whole bytes) and
    // the next group begins after it; any other character outside the alphabet fails the
    // decoding. The PDF417 library's Base64Decode.
    Strict,
    // The reader of scanned contents: groups of four characters, the last one possibly
    // shorter; "=" keeps its place in the group and contributes nothing; a character outside
    // the alphabet ends the decoding, and the bytes of the complete groups before it are the
    // result. So a blank after a content is harmless, a blank inside one cuts it.
    Tolerant,
};

// Encodes with "=" padding and without line breaks.
std::string base64Encode(std::string_view bytes);

// Decodes by the rule; only the strict rule fails.
std::optional<std::string> base64Decode(std::string_view text, Base64Rule rule);

// A barcode content's blocks: the tolerant decoding.
std::string DecodeBarcodeText(const std::string& text);

} // namespace packlib
