#pragma once
// Encoding of a barcode content into a PDF417 symbol with the program's fixed parameters:
// byte compaction of the whole content, error correction level 5 and 15 data columns.

#include <cstddef>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

namespace pdf417 {

inline constexpr int kDataColumns = 15;
inline constexpr int kCorrectionLevel = 5;
inline constexpr int kCorrectionCodewords = 2 << kCorrectionLevel; // 64
inline constexpr std::size_t kMaxContentLength = 1032;
// Codewords of steps 1 to 4 at most: the symbol holds 927 codewords besides the correction.
inline constexpr int kMaxCodewordsBeforeCorrection = 927 - kCorrectionCodewords;

inline constexpr int kPadCodeword = 900;
inline constexpr int kByteLatch = 901;      // byte compaction, length not a multiple of 6
inline constexpr int kByteLatchSixes = 924; // byte compaction, length a multiple of 6

// The error numbers printPDF4172 returns in place of a height.
enum class EncodeError {
    ContentTooLong = 1,   // more than kMaxContentLength bytes
    TooManyCodewords = 2, // the data leave no room for the correction codewords
    IncompleteRows = 3,   // the codewords do not fill whole rows
};

struct Symbol {
    int rows = 0;
    // The length descriptor, the latch, the compacted data and the pad codewords, followed by the
    // kCorrectionCodewords correction codewords: rows * kDataColumns values, row by row.
    std::vector<int> codewords;

    // Codewords before the correction codewords, as the length descriptor counts them.
    int dataCount() const { return static_cast<int>(codewords.size()) - kCorrectionCodewords; }
    // The cluster of a row, 0, 3 or 6.
    static int cluster(int row) { return 3 * (row % 3); }
    int leftRowIndicator(int row) const;
    int rightRowIndicator(int row) const;
    // The 17 codewords of a row: left row indicator, the 15 data columns, right row indicator.
    std::vector<int> rowCodewords(int row) const;
};

// The latch and the byte compaction of the content (steps 2 to 4), without the descriptor.
std::vector<int> compactBytes(std::string_view content);

// The coefficients of the Reed-Solomon generator polynomial over GF(929) for `count` correction
// codewords, lowest degree first, the leading 1 included: the product of (x - 3^i), i = 1..count.
std::vector<int> generatorPolynomial(int count);

// The correction codewords over `data`, the codeword sent first as the highest power.
std::vector<int> correctionCodewords(std::span<const int> data, int count);

// Row indicators of row `row` of a symbol with `rows` rows, `columns` data columns and the
// correction level `level`.
int leftRowIndicator(int row, int rows, int columns, int level);
int rightRowIndicator(int row, int rows, int columns, int level);

// The number of rows encode gives a content of `length` bytes, or the error it gives, found from
// the length alone: the rows do not depend on the bytes. Nothing is encoded.
std::variant<int, EncodeError> symbolRows(std::size_t length);

// Contents of 1019 bytes and more fill 62 rows, 930 codewords: two more than the 928 positions of
// a Reed-Solomon code over GF(929), so the descriptor and the latch share theirs with the last two
// correction codewords. Readers read such symbols; only damage to those four codewords cannot be
// told apart. The format is kept as it is, since printed declarations carry it.
std::variant<Symbol, EncodeError> encode(std::string_view content);

} // namespace pdf417
