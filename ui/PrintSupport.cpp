/*
 * Connects the print job and the page drawing to Qt's printer dialogs. ChoosePrinter only yields a
 * name, which PrintOnPrinter later turns into a surface for PrintJob; ShowPrintPreview runs the
 * job's check and then draws the pages through the same PrinterSurface class into the preview's
 * printer.
 */
#include "ui/PrintSupport.h"

#include "controls/Focus.h"

#include "surface/MeasuringSurface.h"
#include "surface/PrinterSurface.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

QString DefaultPrinterName() {
    return QPrinterInfo::defaultPrinterName();
}

QString ChoosePrinter(QWidget* owner) {
    // Declared before the dialog, so it is destroyed after it.
    const FocusKeeper keeper;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, owner);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return printer.printerName();
}

PrintJob::Result PrintOnPrinter(const Declaration& d, Dialogs& dialogs, const QString& printerName,
                                const std::function<void()>& saveFirst) {
    const QString device = printerName.isEmpty() ? DefaultPrinterName() : printerName;
    PrinterSurface printer(device);
    PrintJob job(d, dialogs);
    job.saveFirst = saveFirst;
    // The name shown for the job needs a text even when the system has no default printer and
    // device is still empty.
    return job.Run(printer, device.isEmpty() ? QStringLiteral("принтер по умолчанию") : device);
}

void ShowPrintPreview(QWidget* owner, const Declaration& d, Dialogs& dialogs) {
    PrintJob::Result checked;
    if (!PrintJob(d, dialogs).Check(checked))
        return;
    const FocusKeeper keeper;
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, owner);
    // The preview emits this again whenever its page settings change, so the handler draws the
    // whole document each time. Capturing d by reference holds because exec() below returns before
    // d goes out of scope.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&d](QPrinter* target) {
        PrinterSurface surface(*target);
        if (!surface.beginDocument(kPrintDocumentTitle))
            return;
        // Measuring uses the page size of the surface being drawn on, so the layout follows the
        // paper chosen in the preview.
        MeasuringSurface measuring(surface.pageSize());
        PrintDeclarationPages(surface, measuring, d);
        surface.endDocument();
    });
    preview.exec();
}
