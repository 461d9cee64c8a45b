#pragma once
// The print job into a PDF file of A4 pages: "Сохранить в PDF" of the desktop program and
// deklaris-cli print.

#include "print/PrintJob.h"

#include <QString>
#include <functional>

class Declaration;
class Dialogs;

// The file is opened before the job runs, so that an output that cannot be written stops the
// job before its questions; the pages go straight into it, and it replaces a file of that name
// only once the job has printed: a job that stopped or failed leaves the old file as it was
// and no temporary one behind. A file that cannot be written is told through dialogs and
// comes out as DeviceError. saveFirst is the job's first step (PrintJob::saveFirst); checked
// says that the job's checks have been passed already (PrintJob::checked). The file's title
// is PdfDocumentTitle.
PrintJob::Result ExportPdf(const Declaration& d, Dialogs& dialogs, const QString& path,
                           const std::function<void()>& saveFirst = {}, bool checked = false);

// The title of a PDF file of the declaration, as a PDF reader shows it: the form's title and
// the declarant's name ("Справка о доходах, об имуществе и обязательствах имущественного
// характера — Иванов Иван Иванович").
QString PdfDocumentTitle(const Declaration& d);
