#include "packlib/Gzip.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <zlib.h>

namespace packlib {

namespace {

constexpr unsigned char kId1 = 0x1F, kId2 = 0x8B, kMethodDeflate = 8;
constexpr unsigned char kFlagHeaderCrc = 0x02, kFlagExtra = 0x04, kFlagName = 0x08, kFlagComment = 0x10;
constexpr unsigned char kReservedFlags = 0xE0;
constexpr std::size_t kHeaderSize = 10, kTrailerSize = 8;
// Far beyond any section text; keeps a hostile content from inflating without bound.
constexpr std::size_t kLargestText = std::size_t{64} << 20;

void putLe32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::uint32_t le32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

std::uint32_t crc32Of(const std::string& bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    std::size_t at = 0;
    while (at < bytes.size()) {
        const uInt n = static_cast<uInt>(std::min<std::size_t>(bytes.size() - at, 1u << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data() + at), n);
        at += n;
    }
    return static_cast<std::uint32_t>(crc);
}

bool fail(QString* error, int code) {
    if (error)
        *error = zlibMessage(code);
    return false;
}

struct InflateEnd {
    void operator()(z_stream* s) const { inflateEnd(s); }
};
struct DeflateEnd {
    void operator()(z_stream* s) const { deflateEnd(s); }
};

// Position of the deflate data after the header and its optional fields, or 0.
std::size_t skipHeader(const std::string& m) {
    if (m.size() < kHeaderSize || static_cast<unsigned char>(m[0]) != kId1 ||
        static_cast<unsigned char>(m[1]) != kId2 || static_cast<unsigned char>(m[2]) != kMethodDeflate)
        return 0;
    const auto flags = static_cast<unsigned char>(m[3]);
    if (flags & kReservedFlags)
        return 0;
    std::size_t at = kHeaderSize;
    if (flags & kFlagExtra) {
        if (m.size() - at < 2)
            return 0;
        const std::size_t length = static_cast<unsigned char>(m[at]) |
                                   static_cast<std::size_t>(static_cast<unsigned char>(m[at + 1])) << 8;
        at += 2;
        if (m.size() - at < length)
            return 0;
        at += length;
    }
    for (unsigned char flag : {kFlagName, kFlagComment}) {
        if (!(flags & flag))
            continue;
        const std::size_t end = m.find('\0', at);
        if (end == std::string::npos)
            return 0;
        at = end + 1;
    }
    if (flags & kFlagHeaderCrc) {
        if (m.size() - at < 2)
            return 0;
        at += 2;
    }
    return at;
}

} // namespace

QString zlibMessage(int code) {
    switch (code) {
    case Z_NEED_DICT:
        return QStringLiteral("Need dictionary");
    case Z_STREAM_ERROR:
        return QStringLiteral("Stream error");
    case Z_MEM_ERROR:
        return QStringLiteral("Insufficient memory");
    case Z_BUF_ERROR:
        return QStringLiteral("Buffer error");
    case Z_VERSION_ERROR:
        return QStringLiteral("Incompatible version");
    default:
        return QStringLiteral("Data error");
    }
}

std::optional<std::string> gzipMember(const std::string& text, QString* error) {
    std::string out = {static_cast<char>(kId1),
                       static_cast<char>(kId2),
                       static_cast<char>(kMethodDeflate),
                       0,
                       0,
                       0,
                       0,
                       0,
                       0,
                       0};
    z_stream zs{};
    if (const int rc =
            deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
        rc != Z_OK) {
        fail(error, rc);
        return std::nullopt;
    }
    std::unique_ptr<z_stream, DeflateEnd> guard(&zs);
    const std::size_t bound = deflateBound(&zs, static_cast<uLong>(text.size()));
    out.resize(kHeaderSize + bound);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    zs.avail_in = static_cast<uInt>(text.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data() + kHeaderSize);
    zs.avail_out = static_cast<uInt>(bound);
    // deflateBound guarantees that one call with Z_FINISH completes the stream.
    const int rc = deflate(&zs, Z_FINISH);
    if (rc != Z_STREAM_END) {
        fail(error, rc == Z_OK ? Z_BUF_ERROR : rc);
        return std::nullopt;
    }
    out.resize(kHeaderSize + zs.total_out);
    putLe32(out, crc32Of(text));
    putLe32(out, static_cast<std::uint32_t>(text.size()));
    return out;
}

std::optional<std::string> gunzipMember(const std::string& member, QString* error) {
    const std::size_t start = skipHeader(member);
    if (start == 0 || member.size() - start < kTrailerSize) {
        fail(error, Z_DATA_ERROR);
        return std::nullopt;
    }
    z_stream zs{};
    if (const int rc = inflateInit2(&zs, -MAX_WBITS); rc != Z_OK) {
        fail(error, rc);
        return std::nullopt;
    }
    std::unique_ptr<z_stream, InflateEnd> guard(&zs);
    // The deflate data lie between header and trailer; a stream that needs more than
    // that is truncated.
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(member.data() + start));
    zs.avail_in = static_cast<uInt>(member.size() - start);
    std::string text;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        if (text.size() >= kLargestText) {
            fail(error, Z_DATA_ERROR);
            return std::nullopt;
        }
        const std::size_t have = text.size();
        const std::size_t chunk = std::max<std::size_t>(4096, have);
        text.resize(have + chunk);
        zs.next_out = reinterpret_cast<Bytef*>(text.data() + have);
        zs.avail_out = static_cast<uInt>(chunk);
        rc = inflate(&zs, Z_NO_FLUSH);
        text.resize(have + (chunk - zs.avail_out));
        if (rc == Z_BUF_ERROR || (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0)) {
            // No more input and the stream has not ended: cut off.
            fail(error, Z_DATA_ERROR);
            return std::nullopt;
        }
        if (rc != Z_OK && rc != Z_STREAM_END) {
            fail(error, rc);
            return std::nullopt;
        }
    }
    const std::size_t end = member.size() - zs.avail_in;
    if (member.size() - end != kTrailerSize || le32(member, end) != crc32Of(text) ||
        le32(member, end + 4) != static_cast<std::uint32_t>(text.size())) {
        fail(error, Z_DATA_ERROR);
        return std::nullopt;
    }
    return text;
}

} // namespace packlib
