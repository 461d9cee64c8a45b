#pragma once
// The gzip layer of a barcode content: one gzip member (RFC 1952) around a raw deflate
// stream of the section text. The PDF417 library's printPDF417 and UnpackData use the same
// codec with their own header byte and reading rule.

#include <QString>
#include <cstddef>
#include <optional>
#include <string>

namespace packlib {

// The operating system byte of a member's header. The barcode contents have always carried
// 0; printPDF417's members carry what zlib's own gzip writer puts there on this system, 3.
enum class GzipOs : unsigned char { Fat = 0, Unix = 3 };

// The member as the packing writes it: a 10-byte header with no flags, modification time 0,
// extra flags 0 and the operating system byte; the text deflated by zlib (default level, window
// bits 15, memory level 9, default strategy); CRC-32 and length, least significant byte first.
// Fails with the compressor's message ("Insufficient memory", ...) when zlib cannot deflate.
std::optional<std::string> gzipMember(const std::string& text, QString* error, GzipOs os = GzipOs::Fat);

// Far beyond any section text; keeps a hostile content from inflating without bound.
inline constexpr std::size_t kLargestGunzippedText = std::size_t{64} << 20;

// What may follow a member's trailer: nothing (a barcode content is one member and no more),
// or anything, which is not read (UnpackData, as zlib's gzip reader stops there).
enum class AfterMember { Nothing, Anything };

// Inflates one gzip member. Optional header fields (extra, name, comment, header CRC) are
// read past; the content may be at most `largest` bytes long. On failure the message is the
// decompressor's: "Data error" for a bad header, a bad trailer, corrupt data, a content that
// is too long or bytes after the trailer that `after` does not allow, otherwise the name of
// the zlib error.
std::optional<std::string> gunzipMember(const std::string& member, QString* error,
                                        std::size_t largest = kLargestGunzippedText,
                                        AfterMember after = AfterMember::Nothing);

// The decompressor's message for a zlib result code.
QString zlibMessage(int code);

} // namespace packlib
