#include "packlib/Base64.h"

#include <algorithm>
#include <array>

namespace packlib {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kPadding = -1;
constexpr int kInvalid = -2;

constexpr std::array<int, 256> makeIndex() {
    std::array<int, 256> index{};
    for (int& v : index)
        v = kInvalid;
    for (int i = 0; i < 64; ++i)
        index[static_cast<unsigned char>(kAlphabet[i])] = i;
    index[static_cast<unsigned char>('=')] = kPadding;
    return index;
}

constexpr std::array<int, 256> kIndex = makeIndex();

} // namespace

std::string base64Encode(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                           static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2)
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string DecodeBarcodeText(const std::string& text) {
    std::string out;
    out.reserve(text.size() / 4 * 3 + 3);
    for (std::size_t start = 0; start < text.size(); start += 4) {
        unsigned value = 0;
        bool produces[4] = {false, false, false, false};
        const std::size_t count = std::min<std::size_t>(4, text.size() - start);
        for (std::size_t k = 0; k < count; ++k) {
            const int index = kIndex[static_cast<unsigned char>(text[start + k])];
            if (index == kInvalid)
                return out;
            if (index != kPadding) {
                value |= static_cast<unsigned>(index) << (18 - 6 * k);
                produces[k] = true;
            }
        }
        // The second, third and fourth characters each complete one byte.
        for (std::size_t k = 1; k < 4; ++k)
            if (produces[k])
                out += static_cast<char>((value >> (24 - 8 * k)) & 0xFF);
    }
    return out;
}

} // namespace packlib
