#pragma once
// Reading PDF417 symbols back with zxing-cpp, the independent decoder.

#include <QImage>

#include <optional>
#include <string>
#include <vector>

// The bytes of every PDF417 symbol zxing-cpp finds in the image.
std::vector<std::string> readPdf417(const QImage& image);

// The bytes of the image's only PDF417 symbol; nullopt when there is none or more than one.
std::optional<std::string> readSinglePdf417(const QImage& image);
