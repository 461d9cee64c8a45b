#pragma once
// The bar/space patterns of PDF417 (ISO/IEC 15438). A pattern is read from its highest set bit
// down to bit 0; a 1 is a bar module and a 0 a space module, so every run of equal bits is one
// bar or one space. Codeword patterns are 17 modules wide, four bars and four spaces.

#include <array>
#include <cstdint>

namespace pdf417 {

inline constexpr int kCodewordValues = 929;

// One table per cluster: index 0, 1, 2 hold the clusters 0, 3 and 6.
extern const std::array<std::array<std::uint32_t, kCodewordValues>, 3> kCodewordPatterns;

inline constexpr std::uint32_t kStartPattern = 0x1fea8; // 8 1 1 1 1 1 1 3
inline constexpr std::uint32_t kStopPattern = 0x3fa29;  // 7 1 1 3 1 1 1 2 1

} // namespace pdf417
