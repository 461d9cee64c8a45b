#pragma once
// Declaration values, section texts, save files, dictionaries and barcode contents are
// single-byte code page 1251 text. They are kept as bytes; these convert at the edges
// (widgets, JSON, the page surface).

#include <QString>
#include <optional>
#include <string>

namespace cp1251 {

// Decodes code page 1251 bytes; the one unassigned byte (0x98) becomes U+0098, which encode
// turns back into it (WHATWG windows-1251), so decoding and encoding are inverse on all bytes.
QString decode(const std::string& bytes);

// Encodes text, or nothing when a character has no code page 1251 byte.
std::optional<std::string> encode(const QString& text);

// Encodes text known to be representable (program literals); unrepresentable
// characters become '?'.
std::string fromUtf16(const QString& text);

// A literal of the program, written in UTF-8 in the source, as code page 1251 bytes.
std::string lit(const char* utf8);

} // namespace cp1251
