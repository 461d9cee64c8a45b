#pragma once
// The gzip layer of a barcode content: one gzip member (RFC 1952) around a raw deflate
// stream of the section text.

#include <QString>
#include <optional>
#include <string>

namespace packlib {

// The member as the packing writes it: a 10-byte header with no flags, modification time 0,
// extra flags 0 and operating system 0; the text deflated by zlib (default level, window
// bits -15, memory level 9, default strategy); CRC-32 and length, least significant byte first.
// Fails with the compressor's message ("Insufficient memory", ...) when zlib cannot deflate.
std::optional<std::string> gzipMember(const std::string& text, QString* error);

// Inflates one gzip member. Optional header fields (extra, name, comment, header CRC) are
// skipped; the trailer must follow the deflate stream and end the data. On failure the
// message is the decompressor's: "Data error" for a bad header, a bad trailer or corrupt
// data, otherwise the name of the zlib error.
std::optional<std::string> gunzipMember(const std::string& member, QString* error);

// The decompressor's message for a zlib result code.
QString zlibMessage(int code);

} // namespace packlib
