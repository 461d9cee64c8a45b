/*
 * Turns bytes into padded base64 and back, using one alphabet and an inverse table computed at
 * compile time. Both directions work through a 24-bit value that holds three bytes or four 6-bit
 * characters. The two decoding rules share one loop and differ in how "=" and foreign characters
 * affect the current group.
 */
#include "packlib/Base64.h"

#include <algorithm>
#include <array>

namespace packlib {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kPadding = -1;
constexpr int kInvalid = -2;

// Filling with kInvalid first matters: 0 is the value of "A", so an untouched entry would
// otherwise decode as that letter.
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

std::string base64Encode(std::string_view bytes) {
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
    // One left-over byte gives two characters and two "=": "M" (0x4D) makes v = 0x4D0000, whose
    // first two 6-bit parts are 19 and 16, so "TQ==".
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

std::optional<std::string> base64Decode(std::string_view text, Base64Rule rule) {
    std::string out;
    out.reserve(text.size() / 4 * 3 + 3);
    unsigned value = 0;
    // Marks the places that held an alphabet character. A byte is written when the character
    // completing it was there, so a lone first character yields nothing.
    std::array<bool, 4> produces{};
    std::size_t slot = 0; // the character's place in its group
    const auto endGroup = [&] {
        // The second, third and fourth characters each complete one byte.
        for (std::size_t k = 1; k < 4; ++k)
            if (produces[k])
                out += static_cast<char>((value >> (24 - 8 * k)) & 0xFF);
        value = 0;
        produces = {};
        slot = 0;
    };
    for (const char c : text) {
        const int index = kIndex[static_cast<unsigned char>(c)];
        if (index == kInvalid) {
            if (rule == Base64Rule::Strict)
                return std::nullopt;
            return out; // without the group begun
        }
        // In "TQ==" the first "=" writes the one byte; the second closes an empty group and adds
        // nothing.
        if (index == kPadding && rule == Base64Rule::Strict) {
            endGroup();
            continue;
        }
        if (index != kPadding) {
            value |= static_cast<unsigned>(index) << (18 - 6 * slot);
            produces[slot] = true;
        }
        if (++slot == 4)
            endGroup();
    }
    // Writes an unpadded rest, such as "TQ"; after a complete group nothing is pending and this
    // adds nothing.
    endGroup();
    return out;
}

std::string DecodeBarcodeText(const std::string& text) {
    // The dereference relies on the tolerant rule never returning nullopt.
    return *base64Decode(text, Base64Rule::Tolerant);
}

} // namespace packlib
