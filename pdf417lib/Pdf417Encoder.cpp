#include "pdf417lib/Pdf417Encoder.h"

#include <array>
#include <cstdint>

namespace pdf417 {

namespace {

constexpr int kModulus = 929; // GF(929), a prime field
constexpr int kGroupBytes = 6;
constexpr int kGroupDigits = 5;

constexpr int kSquare = kModulus * kModulus;

// Operands are below 929, so their product fits an int.
int mulMod(int a, int b) {
    return a * b % kModulus;
}

const std::vector<int>& levelGenerator() {
    static const std::vector<int> generator = generatorPolynomial(kCorrectionCodewords);
    return generator;
}

// The check codewords of data under the monic generator g: the negated remainder of
// data(x) * x^k divided by g(x), so that the whole sequence is divisible by g.
std::vector<int> remainderCodewords(std::span<const int> data, const std::vector<int>& g) {
    const int count = static_cast<int>(g.size()) - 1;
    std::vector<int> r(count, 0); // r[i] is the coefficient of x^i
    for (int d : data) {
        const int lead = (r[count - 1] + d) % kModulus;
        // r(x) * x - lead * g(x), without its x^count term; 929^2 keeps the difference positive.
        for (int i = count - 1; i > 0; --i)
            r[i] = (r[i - 1] + kSquare - lead * g[i]) % kModulus;
        r[0] = (kSquare - lead * g[0]) % kModulus;
    }
    std::vector<int> out(count);
    for (int i = 0; i < count; ++i)
        out[i] = (kModulus - r[count - 1 - i]) % kModulus;
    return out;
}

// The same division under the level's own generator, by table: every codeword value's products
// with the generator's coefficients, negated, so that a step of the division is an addition and
// one subtraction of 929 per coefficient instead of a multiplication and a division. The
// program encodes every symbol with this generator.
std::vector<int> levelRemainderCodewords(std::span<const int> data) {
    constexpr int k = kCorrectionCodewords;
    static const std::vector<std::uint16_t> negatedProducts = [] {
        const std::vector<int>& g = levelGenerator();
        std::vector<std::uint16_t> table(static_cast<std::size_t>(kModulus) * k);
        for (int v = 0; v < kModulus; ++v) {
            for (int i = 0; i < k; ++i)
                table[static_cast<std::size_t>(v * k + i)] = static_cast<std::uint16_t>(
                    (kModulus - mulMod(v, g[static_cast<std::size_t>(i)])) % kModulus);
        }
        return table;
    }();
    std::array<int, k> r{}; // r[i] is the coefficient of x^i
    std::array<int, k> next{};
    for (int d : data) {
        int lead = r[k - 1] + d;
        if (lead >= kModulus)
            lead -= kModulus;
        const std::uint16_t* product = negatedProducts.data() + static_cast<std::size_t>(lead) * k;
        next[0] = product[0];
        for (int i = 1; i < k; ++i) {
            const int sum = r[static_cast<std::size_t>(i - 1)] + product[i];
            next[static_cast<std::size_t>(i)] = sum >= kModulus ? sum - kModulus : sum;
        }
        r = next;
    }
    std::vector<int> out(k);
    for (int i = 0; i < k; ++i)
        out[static_cast<std::size_t>(i)] = (kModulus - r[static_cast<std::size_t>(k - 1 - i)]) % kModulus;
    return out;
}

// Codewords of steps 1 to 4 for a content of `length` bytes: the descriptor, the latch, five
// for each group of six bytes and one for each byte left over.
std::size_t codewordsBeforePadding(std::size_t length) {
    return 2 + length / kGroupBytes * kGroupDigits + length % kGroupBytes;
}

// The pad codewords that make the whole symbol fill complete rows.
std::size_t padding(std::size_t codewords) {
    const std::size_t over = (codewords + kCorrectionCodewords) % kDataColumns;
    return over == 0 ? 0 : kDataColumns - over;
}

} // namespace

std::vector<int> compactBytes(std::string_view content) {
    std::vector<int> out;
    out.reserve(1 + content.size() / kGroupBytes * kGroupDigits + kGroupBytes);
    out.push_back(content.size() % kGroupBytes == 0 ? kByteLatchSixes : kByteLatch);
    std::size_t pos = 0;
    for (; pos + kGroupBytes <= content.size(); pos += kGroupBytes) {
        std::uint64_t value = 0;
        for (int i = 0; i < kGroupBytes; ++i)
            value = value << 8 | static_cast<unsigned char>(content[pos + i]);
        int digits[kGroupDigits];
        for (int i = kGroupDigits - 1; i >= 0; --i) {
            digits[i] = static_cast<int>(value % 900);
            value /= 900;
        }
        out.insert(out.end(), digits, digits + kGroupDigits);
    }
    for (; pos < content.size(); ++pos)
        out.push_back(static_cast<unsigned char>(content[pos]));
    return out;
}

std::vector<int> generatorPolynomial(int count) {
    std::vector<int> g{1}; // g[i] is the coefficient of x^i
    int root = 1;
    for (int i = 1; i <= count; ++i) {
        root = mulMod(root, 3);
        // g(x) * (x - root)
        std::vector<int> next(g.size() + 1, 0);
        for (std::size_t j = 0; j < g.size(); ++j) {
            next[j + 1] = (next[j + 1] + g[j]) % kModulus;
            next[j] = (next[j] + kModulus - mulMod(g[j], root)) % kModulus;
        }
        g = std::move(next);
    }
    return g;
}

std::vector<int> correctionCodewords(std::span<const int> data, int count) {
    if (count <= 0)
        return {};
    return count == kCorrectionCodewords ? levelRemainderCodewords(data)
                                         : remainderCodewords(data, generatorPolynomial(count));
}

int leftRowIndicator(int row, int rows, int columns, int level) {
    const int base = 30 * (row / 3);
    switch (row % 3) {
    case 0:
        return base + (rows - 1) / 3;
    case 1:
        return base + 3 * level + (rows - 1) % 3;
    default:
        return base + columns - 1;
    }
}

int rightRowIndicator(int row, int rows, int columns, int level) {
    const int base = 30 * (row / 3);
    switch (row % 3) {
    case 0:
        return base + columns - 1;
    case 1:
        return base + (rows - 1) / 3;
    default:
        return base + 3 * level + (rows - 1) % 3;
    }
}

int Symbol::leftRowIndicator(int row) const {
    return pdf417::leftRowIndicator(row, rows, kDataColumns, kCorrectionLevel);
}

int Symbol::rightRowIndicator(int row) const {
    return pdf417::rightRowIndicator(row, rows, kDataColumns, kCorrectionLevel);
}

std::vector<int> Symbol::rowCodewords(int row) const {
    std::vector<int> out;
    out.reserve(kDataColumns + 2);
    out.push_back(leftRowIndicator(row));
    const auto first = codewords.begin() + static_cast<std::ptrdiff_t>(row) * kDataColumns;
    out.insert(out.end(), first, first + kDataColumns);
    out.push_back(rightRowIndicator(row));
    return out;
}

std::variant<int, EncodeError> symbolRows(std::size_t length) {
    if (length > kMaxContentLength)
        return EncodeError::ContentTooLong;
    const std::size_t codewords = codewordsBeforePadding(length);
    if (codewords > static_cast<std::size_t>(kMaxCodewordsBeforeCorrection))
        return EncodeError::TooManyCodewords;
    return static_cast<int>((codewords + padding(codewords) + kCorrectionCodewords) / kDataColumns);
}

std::variant<Symbol, EncodeError> encode(std::string_view content) {
    if (content.size() > kMaxContentLength)
        return EncodeError::ContentTooLong;

    Symbol symbol;
    std::vector<int>& cw = symbol.codewords;
    cw.push_back(0); // the length descriptor, known once the pad codewords are in
    const std::vector<int> compacted = compactBytes(content);
    cw.insert(cw.end(), compacted.begin(), compacted.end());
    if (static_cast<int>(cw.size()) > kMaxCodewordsBeforeCorrection)
        return EncodeError::TooManyCodewords;

    cw.insert(cw.end(), padding(cw.size()), kPadCodeword);
    cw[0] = static_cast<int>(cw.size());

    const std::vector<int> correction = correctionCodewords(cw, kCorrectionCodewords);
    cw.insert(cw.end(), correction.begin(), correction.end());
    if (cw.size() % kDataColumns != 0)
        return EncodeError::IncompleteRows;
    symbol.rows = static_cast<int>(cw.size()) / kDataColumns;
    return symbol;
}

} // namespace pdf417
