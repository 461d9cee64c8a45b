/*
 * Compresses a text into one gzip member and inflates such a member again, both in memory through
 * zlib. Each direction initialises a z_stream, hands its cleanup to a guard and reports failures
 * as an empty optional plus a message from zlibMessage. Deflating needs a single call into a
 * buffer sized beforehand, while inflating grows its buffer in a loop, since the final size is not
 * known, and stops at a limit.
 */
#include "packlib/Gzip.h"

#include <algorithm>
#include <memory>
#include <zlib.h>

namespace packlib {

namespace {

// zlib's window bits for a gzip member, header and trailer written and read by zlib itself.
constexpr int kGzipWindowBits = 16 + MAX_WBITS;

bool fail(QString* error, int code) {
    if (error)
        *error = zlibMessage(code);
    return false;
}

// The deleters release zlib's internal state only; the z_stream itself is a local variable of the
// caller.
struct InflateEnd {
    void operator()(z_stream* s) const { inflateEnd(s); }
};
struct DeflateEnd {
    void operator()(z_stream* s) const { deflateEnd(s); }
};

} // namespace

// Z_DATA_ERROR has no case of its own and takes the default, as does any code not listed.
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

std::optional<std::string> gzipMember(const std::string& text, QString* error, GzipOs os) {
    z_stream zs{};
    if (const int rc =
            deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 9, Z_DEFAULT_STRATEGY);
        rc != Z_OK) {
        fail(error, rc);
        return std::nullopt;
    }
    // Set up only after a successful init, so that deflateEnd runs on every later return.
    std::unique_ptr<z_stream, DeflateEnd> guard(&zs);
    // No flags and modification time 0; zlib sets the extra flags from the level (0 here).
    gz_header header{};
    header.os = static_cast<int>(os);
    // zlib keeps the pointer and reads the header during deflate, so header must outlive that
    // call, and this must come before it.
    if (const int rc = deflateSetHeader(&zs, &header); rc != Z_OK) {
        fail(error, rc);
        return std::nullopt;
    }
    std::string out(deflateBound(&zs, static_cast<uLong>(text.size())), '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    zs.avail_in = static_cast<uInt>(text.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    // deflateBound guarantees that one call with Z_FINISH completes the member.
    if (const int rc = deflate(&zs, Z_FINISH); rc != Z_STREAM_END) {
        // Z_OK here means that the output ran full before the end, which is reported as a buffer
        // error.
        fail(error, rc == Z_OK ? Z_BUF_ERROR : rc);
        return std::nullopt;
    }
    out.resize(zs.total_out);
    return out;
}

std::optional<std::string> gunzipMember(const std::string& member, QString* error, std::size_t largest,
                                        AfterMember after) {
    z_stream zs{};
    if (const int rc = inflateInit2(&zs, kGzipWindowBits); rc != Z_OK) {
        fail(error, rc);
        return std::nullopt;
    }
    std::unique_ptr<z_stream, InflateEnd> guard(&zs);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(member.data()));
    zs.avail_in = static_cast<uInt>(member.size());
    std::string text;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        const std::size_t have = text.size();
        if (have > largest) {
            fail(error, Z_DATA_ERROR);
            return std::nullopt;
        }
        // Never more room than one byte beyond the largest content.
        const std::size_t chunk = std::min(std::max<std::size_t>(4096, have), largest + 1 - have);
        // The room doubles the text after the first 4096 bytes: 4096, 8192, 16384. With largest =
        // 10 the first chunk is 11 bytes, and a filled eleventh byte shows that the content is too
        // long.
        text.resize(have + chunk);
        zs.next_out = reinterpret_cast<Bytef*>(text.data() + have);
        zs.avail_out = static_cast<uInt>(chunk);
        rc = inflate(&zs, Z_NO_FLUSH);
        text.resize(have + (chunk - zs.avail_out));
        // Z_OK with no input left but a full output buffer is not a cut-off: zlib may still hold
        // output, so the loop goes round again.
        if (rc == Z_BUF_ERROR || (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0)) {
            // No more input and the member has not ended: cut off.
            fail(error, Z_DATA_ERROR);
            return std::nullopt;
        }
        if (rc != Z_OK && rc != Z_STREAM_END) {
            fail(error, rc);
            return std::nullopt;
        }
    }
    // The size is tested again because the last call can reach the end and exceed the limit at
    // once. Unread input here is whatever follows the trailer, including a second member.
    if (text.size() > largest || (after == AfterMember::Nothing && zs.avail_in != 0)) {
        fail(error, Z_DATA_ERROR);
        return std::nullopt;
    }
    return text;
}

} // namespace packlib
