/*
 * Configures a QPdfWriter for a file or an open device and hands it to PainterSurface, which owns
 * it and draws.
 */
#include "surface/PdfSurface.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

namespace {
constexpr int kTwipsPerInch = 1440;

std::unique_ptr<QPdfWriter> configured(std::unique_ptr<QPdfWriter> writer) {
    // This makes PainterSurface's scale 1440 / 1440 = 1.
    writer->setResolution(kTwipsPerInch);
    writer->setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer->setCreator(QStringLiteral("Декларис"));
    return writer;
}
} // namespace

PdfSurface::PdfSurface(const QString& fileName)
    : PainterSurface(configured(std::make_unique<QPdfWriter>(fileName))) {}

PdfSurface::PdfSurface(QIODevice* output)
    : PainterSurface(configured(std::make_unique<QPdfWriter>(output))) {}

void PdfSurface::prepareDocument(const QString& title) {
    // The cast is valid because both constructors pass a QPdfWriter.
    static_cast<QPdfWriter*>(device())->setTitle(title);
}
