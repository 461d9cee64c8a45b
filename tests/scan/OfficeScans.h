#pragma once
// Pages made the ways offices scan them, from grey page images of the printed sample: 1-bit
// error diffusion, a 1-bit scan with sensor noise, a signature in ink across the symbol, two
// pages to a sheet. Shared by the damage test and the scan benchmark.

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

// Black and white by error diffusion (Floyd and Steinberg), the paper a scanner's light grey.
inline QImage dithered(const QImage& grey) {
    const int w = grey.width(), h = grey.height();
    std::vector<int> err(static_cast<size_t>(w + 2) * 2, 0);
    QImage out(grey.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < h; ++y) {
        int* cur = err.data() + (y % 2) * (w + 2) + 1;
        int* next = err.data() + ((y + 1) % 2) * (w + 2) + 1;
        std::fill(next - 1, next + w + 1, 0);
        const uchar* in = grey.constScanLine(y);
        uchar* dst = out.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const int v = 25 + in[x] * (225 - 25) / 255 + cur[x] / 16; // toner 25, paper 225
            const int q = v < 128 ? 0 : 255;
            dst[x] = static_cast<uchar>(q);
            const int e = v - q;
            cur[x + 1] += e * 7;
            next[x - 1] += e * 3;
            next[x] += e * 5;
            next[x + 1] += e;
        }
    }
    return out;
}

// Black where darker than the middle grey, with a little sensor noise: a 1-bit scan.
inline QImage thresholded(const QImage& grey, std::mt19937& rng) {
    QImage out(grey.size(), QImage::Format_Grayscale8);
    std::normal_distribution<double> normal(0, 12);
    std::array<int, 4096> noise;
    for (int& n : noise)
        n = static_cast<int>(std::lround(normal(rng)));
    std::minstd_rand pick(rng());
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* in = grey.constScanLine(y);
        uchar* dst = out.scanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            dst[x] = in[x] + noise[(pick() >> 4) & 4095] < 128 ? 0 : 255;
    }
    return out;
}

// Where the page's symbol is: its bounding box, read by zxing-cpp on the clean page.
inline QRect symbolBox(const QImage& grey) {
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::PDF417);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(grey.bytesPerLine()));
    QRect box;
    for (const ZXing::Result& symbol : ZXing::ReadBarcodes(view, hints)) {
        for (int i = 0; i < 4; ++i)
            box |= QRect(QPoint(symbol.position()[i].x, symbol.position()[i].y), QSize(1, 1));
    }
    return box;
}

// A signature scribbled in blue ballpoint across the symbol: loops of a thick line, dense
// enough to cross most of its rows several times.
inline QImage signedAcross(const QImage& grey, std::mt19937& rng) {
    QImage out = grey.convertToFormat(QImage::Format_RGB32);
    const QRect box = symbolBox(grey);
    if (box.isEmpty())
        return out;
    QPainter pen(&out);
    pen.setRenderHint(QPainter::Antialiasing);
    // Ink is a translucent layer: over toner it stays black.
    pen.setCompositionMode(QPainter::CompositionMode_Multiply);
    pen.setPen(QPen(QColor(30, 45, 150), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    std::uniform_real_distribution<double> across(box.left(), box.right()), down(box.top(), box.bottom());
    QPainterPath path(QPointF(box.left(), box.center().y()));
    for (int i = 0; i < 14; ++i)
        path.cubicTo(QPointF(across(rng), down(rng)), QPointF(across(rng), down(rng)),
                     QPointF(across(rng), down(rng)));
    pen.drawPath(path);
    pen.end();
    return out;
}

// Two pages on one landscape sheet, each at 71 %, scanned at 300 dpi.
inline QImage twoUp(const QImage& left, const QImage& right) {
    QImage sheet(left.height(), left.width(), QImage::Format_Grayscale8);
    sheet.fill(255);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize half = left.size().scaled(sheet.width() / 2, sheet.height(), Qt::KeepAspectRatio);
    p.drawImage(QRect(QPoint(0, 0), half), left);
    p.drawImage(QRect(QPoint(sheet.width() / 2, 0), half), right);
    p.end();
    return sheet;
}

