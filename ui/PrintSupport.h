#pragma once
// The desktop program's side of printing: the system print dialog for choosing a printer
// ("Выбрать принтер"), the print job on the chosen printer and a print preview.

#include "print/PrintJob.h"

#include <QString>
#include <functional>

class Declaration;
class Dialogs;
class QWidget;

// The name of the system's default printer, empty when there is none.
QString DefaultPrinterName();

// ChoosePrinter: the system print dialog (no selection, no page numbers, no print to file).
// Returns the chosen printer's name, or the empty text when the user cancels.
QString ChoosePrinter(QWidget* owner);

// The print job on the printer of that name (the default printer for an empty name).
PrintJob::Result PrintOnPrinter(const Declaration& d, Dialogs& dialogs, const QString& printerName,
                                const std::function<void()>& saveFirst);

// The print job into the pages of a print preview window; the job's checks run first.
void ShowPrintPreview(QWidget* owner, const Declaration& d, Dialogs& dialogs);
