#pragma once
// A PNG page too large to hold whole (an A3 sheet at 600 dpi in colour, a page at 1200 dpi)
// decoded row by row into a grey image `step` times smaller each way, each pixel the average
// of its step × step block: only the smaller page and a few rows are ever held.

#include <QImage>
#include <QString>

namespace scan {

// False with the reason in the user's words when the file is damaged or of a kind this does not
// take (interlaced); throws std::bad_alloc when memory runs out.
bool DecodePngGreyReduced(const QString& path, int step, QImage& into, QString* error);

} // namespace scan
