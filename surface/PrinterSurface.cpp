/*
 * Finds or accepts a QPrinter, forces its page setup and leaves the drawing to PainterSurface. A
 * failed lookup travels on as a null device.
 */
#include "surface/PrinterSurface.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

QPrinter* forcedA4(QPrinter* printer) {
    // Without full-page mode the origin lies at the printable area, where the page code's y = 0
    // belongs.
    printer->setFullPage(false);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Portrait);
    return printer;
}

std::unique_ptr<QPrinter> forcedA4(std::unique_ptr<QPrinter> printer) {
    // Null passes through unchanged, so beginDocument can refuse it later.
    if (printer)
        forcedA4(printer.get());
    return printer;
}

std::unique_ptr<QPrinter> openByName(const QString& name) {
    const QPrinterInfo info =
        name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
    if (info.isNull())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    // A printer that is listed but cannot be used is treated like a missing one.
    if (!printer->isValid())
        return nullptr;
    return forcedA4(std::move(printer));
}

} // namespace

PrinterSurface::PrinterSurface(const QString& printerName) : PrinterSurface(openByName(printerName)) {}

PrinterSurface::PrinterSurface(std::unique_ptr<QPrinter> printer)
    : PainterSurface(forcedA4(std::move(printer))) {}

PrinterSurface::PrinterSurface(QPrinter& borrowed) : PainterSurface(forcedA4(&borrowed)) {}

QPrinter* PrinterSurface::printer() const {
    // The cast is valid because each constructor passes on a QPrinter or null.
    return static_cast<QPrinter*>(device());
}

QString PrinterSurface::printerName() const {
    return printer() ? printer()->printerName() : QString();
}

void PrinterSurface::prepareDocument(const QString& title) {
    if (QPrinter* p = printer())
        p->setDocName(title);
}
