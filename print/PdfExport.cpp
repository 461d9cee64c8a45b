/*
 * Prints a declaration into a file that takes the target name only after the job has succeeded.
 * The job draws through a PDF surface onto the open file, and its outcome decides whether the file
 * is committed or dropped. Failures to open or to commit leave by one helper, which tells the user
 * and returns DeviceError.
 */
#include "print/PdfExport.h"

#include "model/Cp1251.h"
#include "model/Declaration.h"
#include "model/Dialogs.h"
#include "storage/AtomicFile.h"
#include "surface/PdfSurface.h"

#include <QStringList>

namespace {

PrintJob::Result notWritten(Dialogs& dialogs, const QString& path, const QString& error) {
    dialogs.error(QStringLiteral("Не удалось записать файл \"%1\": %2").arg(path, error));
    return {PrintJob::Outcome::DeviceError, {}};
}

} // namespace

QString PdfDocumentTitle(const Declaration& d) {
    QStringList name;
    // Empty parts are skipped, so the join leaves no double blank: a surname and a patronymic
    // alone come out with one blank between them.
    for (const std::string* part : {&d.person.surname, &d.person.firstName, &d.person.patronymic}) {
        if (!part->empty())
            name << cp1251::decode(*part);
    }
    const QString form =
        QStringLiteral("Справка о доходах, об имуществе и обязательствах имущественного характера");
    return name.isEmpty() ? form : form + QStringLiteral(" — ") + name.join(QLatin1Char(' '));
}

PrintJob::Result ExportPdf(const Declaration& d, Dialogs& dialogs, const QString& path,
                           const std::function<void()>& saveFirst, bool checked) {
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
        job.checked = checked;
        job.documentTitle = PdfDocumentTitle(d);
        result = job.Run(pdf, path);
    }
    // Run has already told the user about its own failures, so its result goes back without a
    // second message.
    if (result.outcome != PrintJob::Outcome::Printed) {
        file.cancelWriting();
        return result;
    }
    if (!CommitAtomicFile(file, {}, &error))
        return notWritten(dialogs, path, error);
    return result;
}
