#pragma once
// The printer page: a QPrinter for a printer chosen by name, A4 portrait, painted from
// twips scaled to the printer's resolution. The origin is the top-left of the printable
// area, as on the printer's own page.

#include "surface/PainterSurface.h"

#include <QString>
#include <memory>

class QPrinter;

class PrinterSurface final : public PainterSurface {
public:
    // The installed printer of that name, or the system's default printer for an empty
    // name. When there is no such printer, beginDocument fails and nothing is drawn.
    explicit PrinterSurface(const QString& printerName);
    // A printer already set up by the caller (for instance one printing to a file); the
    // page is forced to A4 portrait all the same.
    explicit PrinterSurface(std::unique_ptr<QPrinter> printer);
    // A printer the caller owns and keeps alive longer than the surface, such as the one a
    // print preview paints on; it is set to A4 portrait as well.
    explicit PrinterSurface(QPrinter& borrowed);

    // The printer's name, empty when none was found.
    QString printerName() const;

private:
    void prepareDocument(const QString& title) override;
    QPrinter* printer() const;
};
