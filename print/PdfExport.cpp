#include "print/PdfExport.h"

#include "model/Dialogs.h"
#include "storage/AtomicFile.h"
#include "surface/PdfSurface.h"

namespace {

PrintJob::Result notWritten(Dialogs& dialogs, const QString& path, const QString& error) {
    dialogs.error(QStringLiteral("Не удалось записать файл \"%1\": %2").arg(path, error));
    return {PrintJob::Outcome::DeviceError, {}};
}

} // namespace

PrintJob::Result ExportPdf(const Declaration& d, Dialogs& dialogs, const QString& path,
                           const std::function<void()>& saveFirst) {
    AtomicFile file(path);
    QString error;
    if (!OpenAtomicFile(file, &error))
        return notWritten(dialogs, path, error);
    PrintJob::Result result;
    {
        // The surface ends its document when it goes, before the file is committed.
        PdfSurface pdf(&file);
        PrintJob job(d, dialogs);
        job.saveFirst = saveFirst;
        result = job.Run(pdf, path);
    }
    if (result.outcome != PrintJob::Outcome::Printed) {
        file.cancelWriting();
        return result;
    }
    if (!CommitAtomicFile(file, {}, &error))
        return notWritten(dialogs, path, error);
    return result;
}
