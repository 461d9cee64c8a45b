/*
 * Converts between bytes, base64 text and gzip members. Encoding and the gzip work are handed to
 * packlib, while base64 decoding is done here through a reverse table built at compile time.
 * Unpacking chains the two: text is decoded to a member, which is then inflated under the caller's
 * size limit, and a failure in either step gives nullopt.
 */
#include "pdf417lib/Pdf417Base64.h"

#include "packlib/Base64.h"
#include "packlib/Gzip.h"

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
    // Writes out the group's whole bytes from the top of its 24 bits and starts a new group.
    // "QUI=" reaches "=" with three characters, 18 bits, and gives the two bytes "AB"; a lone
    // character gives none.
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
        // The cast keeps bytes from 0x80 up from becoming negative indexes.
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

// A failed compression comes back as an empty string.
std::string gzip(std::string_view bytes) {
    return packlib::gzipMember(std::string(bytes), nullptr, packlib::GzipOs::Unix).value_or(std::string());
}

std::optional<std::string> gunzip(std::string_view member, std::size_t limit) {
    return packlib::gunzipMember(std::string(member), nullptr, limit, packlib::AfterMember::Anything);
}

std::optional<std::string> unpackData(std::string_view text, std::size_t limit) {
    const auto member = base64Decode(text);
    if (!member)
        return std::nullopt;
    return gunzip(*member, limit);
}

} // namespace pdf417
