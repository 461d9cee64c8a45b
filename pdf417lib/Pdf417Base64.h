#pragma once
// The PDF417 library's base64 (RFC 4648 alphabet, "=" padding, no line breaks) and gzip
// (RFC 1952) helpers.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pdf417 {

std::string base64Encode(std::string_view bytes);

// Decodes until the end of the text; "=" ends the group it is in (the bits read so far in that
// group give their whole bytes). Any character outside the alphabet and "=" fails.
std::optional<std::string> base64Decode(std::string_view text);

// A gzip member of the bytes: raw deflate at the default level, window bits 15, memory level 9.
std::string gzip(std::string_view bytes);

// The content of one gzip member, CRC and length checked; nullopt for a damaged member or one
// that unpacks to more than `limit` bytes.
std::optional<std::string> gunzip(std::string_view member, std::size_t limit);

// base64Decode followed by gunzip.
std::optional<std::string> unpackData(std::string_view text, std::size_t limit);

} // namespace pdf417
