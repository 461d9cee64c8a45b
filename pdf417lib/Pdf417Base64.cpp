#include "pdf417lib/Pdf417Base64.h"

#include "packlib/Base64.h"

#include <zlib.h>

#include <array>

namespace pdf417 {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<signed char, 256> makeReverse() {
    std::array<signed char, 256> table{};
    for (auto& v : table)
        v = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
    return table;
}

constexpr std::array<signed char, 256> kReverse = makeReverse();

struct InflateStream {
    z_stream s{};
    bool open = false;
    InflateStream() { open = inflateInit2(&s, 16 + MAX_WBITS) == Z_OK; }
    ~InflateStream() {
        if (open)
            inflateEnd(&s);
    }
    InflateStream(const InflateStream&) = delete;
    InflateStream& operator=(const InflateStream&) = delete;
};

struct DeflateStream {
    z_stream s{};
    bool open = false;
    DeflateStream() {
        open = deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY) ==
               Z_OK;
    }
    ~DeflateStream() {
        if (open)
            deflateEnd(&s);
    }
    DeflateStream(const DeflateStream&) = delete;
    DeflateStream& operator=(const DeflateStream&) = delete;
};

} // namespace

// The same encoding as the barcode contents themselves.
std::string base64Encode(std::string_view bytes) {
    return packlib::base64Encode(std::string(bytes));
}

std::optional<std::string> base64Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3 + 2);
    unsigned bits = 0;
    int count = 0; // characters in the current group
    auto flush = [&] {
        // n characters carry 6n bits, that is (6n) / 8 whole bytes.
        const int bytes = count * 6 / 8;
        for (int k = 0; k < bytes; ++k)
            out += static_cast<char>((bits >> (16 - 8 * k)) & 0xff);
        bits = 0;
        count = 0;
    };
    for (char c : text) {
        if (c == '=') {
            flush();
            continue;
        }
        const int v = kReverse[static_cast<unsigned char>(c)];
        if (v < 0)
            return std::nullopt;
        bits |= static_cast<unsigned>(v) << (18 - 6 * count);
        if (++count == 4)
            flush();
    }
    flush();
    return out;
}

std::string gzip(std::string_view bytes) {
    DeflateStream z;
    if (!z.open)
        return {};
    std::string out(deflateBound(&z.s, static_cast<uLong>(bytes.size())), '\0');
    z.s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.s.avail_in = static_cast<uInt>(bytes.size());
    z.s.next_out = reinterpret_cast<Bytef*>(out.data());
    z.s.avail_out = static_cast<uInt>(out.size());
    if (deflate(&z.s, Z_FINISH) != Z_STREAM_END)
        return {};
    out.resize(z.s.total_out);
    return out;
}

std::optional<std::string> gunzip(std::string_view member, std::size_t limit) {
    InflateStream z;
    if (!z.open)
        return std::nullopt;
    std::string out;
    std::array<char, 16384> chunk;
    z.s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(member.data()));
    z.s.avail_in = static_cast<uInt>(member.size());
    for (;;) {
        z.s.next_out = reinterpret_cast<Bytef*>(chunk.data());
        z.s.avail_out = static_cast<uInt>(chunk.size());
        const int rc = inflate(&z.s, Z_NO_FLUSH);
        const std::size_t produced = chunk.size() - z.s.avail_out;
        if (out.size() + produced > limit)
            return std::nullopt;
        out.append(chunk.data(), produced);
        if (rc == Z_STREAM_END)
            return out;
        // Z_BUF_ERROR with input left over means no progress; without input the member is cut short.
        if (rc != Z_OK)
            return std::nullopt;
    }
}

std::optional<std::string> unpackData(std::string_view text, std::size_t limit) {
    const auto member = base64Decode(text);
    if (!member)
        return std::nullopt;
    return gunzip(*member, limit);
}

} // namespace pdf417
