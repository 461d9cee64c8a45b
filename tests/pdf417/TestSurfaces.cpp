#include "tests/pdf417/TestSurfaces.h"

#include <algorithm>
#include <cmath>

RasterSurface::RasterSurface(const TwipRect& area, int dpi, bool antialiased)
    : area_(area), scale_(dpi / 1440.0), antialiased_(antialiased),
      image_(static_cast<int>(std::ceil((area.right - area.left) * scale_)),
             static_cast<int>(std::ceil((area.top - area.bottom) * scale_)), QImage::Format_Grayscale8) {
    image_.fill(Qt::white);
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHint(QPainter::Antialiasing, antialiased);
    painter_->setPen(Qt::NoPen);
}

RasterSurface::~RasterSurface() = default;

QImage RasterSurface::image() {
    painter_.reset();
    return image_;
}

QRectF RasterSurface::toPixels(double left, double top, double right, double bottom) const {
    return QRectF(QPointF((left - area_.left) * scale_, (area_.top - top) * scale_),
                  QPointF((right - area_.left) * scale_, (area_.top - bottom) * scale_));
}

void RasterSurface::whiteBox(const TwipRect& box) {
    if (painter_)
        painter_->fillRect(toPixels(box.left, box.top, box.right, box.bottom), Qt::white);
}

void RasterSurface::fillBlack(double left, double top, double right, double bottom) {
    if (painter_)
        painter_->fillRect(toPixels(left, top, right, bottom), Qt::black);
}

void RasterSurface::drawImage(const TwipRect& target, const QImage& picture) {
    if (!painter_)
        return;
    const QRectF box = toPixels(target.left, target.top, target.right, target.bottom);
    if (!antialiased_) {
        painter_->drawImage(box, picture); // each pixel takes the picture's pixel under its corner
        return;
    }
    // Across, each pixel takes the mean of the picture under it, as a scanner sees the printed
    // bars; down, the picture's rows stay sharp (a line of pixels belongs to one row). The box
    // goes to whole pixels, as a renderer puts an image.
    const QRect pixels(
        QPoint(static_cast<int>(std::lround(box.left())), static_cast<int>(std::lround(box.top()))),
        QPoint(static_cast<int>(std::lround(box.right())) - 1,
               static_cast<int>(std::lround(box.bottom())) - 1));
    if (pixels.isEmpty())
        return;
    const QImage scaled =
        picture.convertToFormat(QImage::Format_Grayscale8)
            .scaled(pixels.width(), picture.height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .scaled(pixels.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    painter_->drawImage(pixels.topLeft(), scaled);
}
