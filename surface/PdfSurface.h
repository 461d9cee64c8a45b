#pragma once
// A PDF page surface: A4 portrait, no margins, 1440 dots per inch, so one device unit is
// one twip. The text stays text (the font is embedded), so a PDF can be searched and read.

#include "surface/PainterSurface.h"

#include <QIODevice>
#include <QString>

class QPdfWriter;

class PdfSurface final : public PainterSurface {
public:
    // Writes the file when the document ends; beginDocument fails if it cannot be opened.
    explicit PdfSurface(const QString& fileName);
    // Writes to an open device that outlives the surface.
    explicit PdfSurface(QIODevice* output);

private:
    void prepareDocument(const QString& title) override;
};
