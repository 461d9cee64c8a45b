#pragma once
// A little-endian TIFF of white 8-bit grey pages, written by hand so that its header can say
// what a real scanner's file would: many pages sharing one strip of pixels (a small file of
// thousands of pages), or a page far larger than its file (no pixels at all).

#include <QByteArray>
#include <QtEndian>
#include <iterator>

inline QByteArray WhiteGreyTiff(int pages, quint32 width, quint32 height, bool withPixels) {
    QByteArray tiff("II*\0", 4);
    auto u16 = [&](quint16 v) { tiff.append(reinterpret_cast<const char*>(&(v = qToLittleEndian(v))), 2); };
    auto u32 = [&](quint32 v) { tiff.append(reinterpret_cast<const char*>(&(v = qToLittleEndian(v))), 4); };
    const quint32 strip = width * height;
    u32(withPixels ? 8 + strip : 8);
    if (withPixels)
        tiff.append(QByteArray(static_cast<qsizetype>(strip), '\xff'));
    const quint32 entries[][3] = {{256, 4, width}, {257, 4, height}, {258, 3, 8},
                                  {259, 3, 1},     {262, 3, 1},      {273, 4, 8},
                                  {277, 3, 1},     {278, 4, height}, {279, 4, strip}};
    for (int p = 0; p < pages; ++p) {
        u16(static_cast<quint16>(std::size(entries)));
        for (const auto& e : entries) {
            u16(static_cast<quint16>(e[0]));
            u16(static_cast<quint16>(e[1]));
            u32(1);
            if (e[1] == 3) {
                u16(static_cast<quint16>(e[2]));
                u16(0);
            } else {
                u32(e[2]);
            }
        }
        u32(p + 1 < pages ? static_cast<quint32>(tiff.size()) + 4 : 0);
    }
    return tiff;
}
