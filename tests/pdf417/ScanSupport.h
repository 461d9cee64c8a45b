#pragma once
// Drawing a symbol the way the page does and reading it back with zxing-cpp.

#include "pdf417lib/Pdf417Drawing.h"

#include <QImage>

#include <optional>
#include <random>
#include <string>

// Margin around the symbol on a rendered image, in twips (a quiet zone of well over 2 modules).
inline constexpr int kQuietZone = 240;

// The symbol drawn at (0, 0) and rendered at `dpi` onto an image just large enough for it.
QImage renderSymbol(const pdf417::Symbol& symbol, int dpi, bool antialiased = true,
                    const pdf417::Layout& layout = pdf417::kPrintLayout);

// The symbol of `content`, rendered and read back; nullopt when zxing-cpp finds no single symbol.
std::optional<std::string> roundTrip(const std::string& content, int dpi, bool antialiased = true);

std::string randomBytes(std::mt19937& rng, std::size_t length);
