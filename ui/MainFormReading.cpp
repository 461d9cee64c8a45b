// The main window's reading of barcodes back: by a hand scanner into the scan window, from
// scanned files on a thread of their own, the self-test of the office key, and the register.

#include "ui/MainForm.h"

#include "barcode/WorkingDirectory.h"
#include "model/Declaration.h"
#include "model/FreshDeclaration.h"
#include "packlib/Packing.h"
#include "scan/ScannedContents.h"
#include "storage/DeclarationSession.h"
#include "storage/EmbeddedFiles.h"
#include "ui/ModalForm.h"
#include "ui/RegisterWindow.h"
#include "ui/ScanFiles.h"

#include <QDir>
#include <QFile>

const char* const kReplaceByReadingQuestion = "В форме уже есть данные. Заменить их считанной справкой?";

void TForm1::Button1Click() {
    if (m_scanForm) {
        m_scanForm->activateWindow();
        return;
    }
    auto* form = new TPDF417ScanForm(this);
    m_scanForm = form;
    connect(form, &QDialog::finished, this, [this, form](int result) {
        // The window goes with the end of the reading, whatever it came to.
        form->deleteLater();
        scanFormClosed(*form, result);
    });
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
}

void TForm1::scanFormClosed(const TPDF417ScanForm& form, int result) {
    if (result != QDialog::Accepted)
        return;
    ReturnToWorkingDirectory();
    QString error;
    const auto key = m_session.OfficeKey(&error);
    if (!key) {
        dialogs().error(error);
        return;
    }
    std::array<std::string, kSectionCount> texts;
    if (!scan::UnpackScannedContents(form.texts(), *key, texts, &error)) {
        dialogs().error(error);
        return;
    }
    if (FillFromReadTexts(texts))
        OfferToRegister(m_session, texts, {});
}

bool TForm1::FillFromReadTexts(const std::array<std::string, kSectionCount>& texts,
                               const QString& replaceQuestion) {
    // Tried on a declaration of its own first: texts that do not fill one leave the form as it
    // is, and the question is asked only about texts that do.
    Declaration trial;
    const FillResult result = FillFromSectionTexts(trial, texts, dialogs());
    // The filler lets texts of two declarations pass without a word; a reading says why the
    // form stayed as it was.
    if (result == FillResult::PersonBlocksDiffer)
        dialogs().error(QStringLiteral("Штрих-коды относятся к разным справкам. Форма не заполнена."));
    if (result != FillResult::Filled)
        return false;
    Declaration& d = declaration();
    if (HoldsData(d) && !dialogs().ask(replaceQuestion))
        return false;
    StartAfresh(d);
    SilentDialogs told; // what the filler says was said with the trial
    FillFromSectionTexts(d, texts, told);
    RefreshFromDeclaration();
    return true;
}

void TForm1::Button2Click() {
    QString error;
    if (!QFile::exists(QStringLiteral("public.key")) &&
        ExtractEmbeddedFile(QStringLiteral("public.key"), QStringLiteral("PK1"), &error) != 0) {
        dialogs().error(error);
        return;
    }
    const auto publicKey = packlib::builtInPublicKey(&error);
    const auto privateKey = publicKey ? m_session.OfficeKey(&error) : std::nullopt;
    if (!privateKey || !packlib::encryptionSelfTest(*publicKey, *privateKey, &error))
        dialogs().error(error);
}

void TForm1::ReadFileClick() {
    if (m_scanJob)
        return;
    const QStringList files = m_chooser->openFiles(
        this, QStringLiteral("Считать из файла"), QDir::currentPath(),
        {QStringLiteral("Сканированные страницы (*.pdf *.png *.jpg *.jpeg *.tif *.tiff)"),
         QStringLiteral("Все файлы (*)")},
        QStringLiteral("Сканированные страницы (*.pdf *.png *.jpg *.jpeg *.tif *.tiff)"));
    if (files.isEmpty())
        return;
    ReturnToWorkingDirectory();
    QString error;
    auto key = m_session.OfficeKey(&error);
    if (!key) {
        dialogs().error(error);
        return;
    }
    auto* job =
        new ScanFilesJob(files, std::move(*key), m_scanFilesReader ? m_scanFilesReader : ReadScanFiles, this);
    auto* progress = new ScanProgressDialog(this);
    m_scanJob = job;
    m_scanProgress = progress;
    connect(job, &ScanFilesJob::progressed, progress, &ScanProgressDialog::setProgress);
    connect(job, &ScanFilesJob::finished, this, [this, job] { scanFilesEnded(job); });
    connect(progress, &QProgressDialog::canceled, this, [this, job, progress] {
        // The reading is let go at once: it stops on its own soon, and what it found is dropped.
        job->cancel();
        progress->deleteLater();
        if (m_scanJob == job)
            m_scanJob = nullptr;
    });
    progress->open();
    job->start();
}

void TForm1::RegisterClick() {
    auto* window = new RegisterWindow(*this, DesktopRegisterLocation());
    connect(window, &QDialog::finished, window, &QObject::deleteLater);
    window->open();
}

void TForm1::scanFilesEnded(ScanFilesJob* job) {
    job->deleteLater();
    if (job != m_scanJob)
        return;
    m_scanJob = nullptr;
    if (m_scanProgress) {
        m_scanProgress->hide();
        m_scanProgress->deleteLater();
    }
    const ScanFilesOutcome& outcome = job->outcome();
    switch (outcome.kind) {
    case ScanFilesOutcome::Kind::Cancelled:
        return;
    case ScanFilesOutcome::Kind::Failed:
        dialogs().error(outcome.error);
        return;
    case ScanFilesOutcome::Kind::Read:
        if (FillFromReadTexts(outcome.texts))
            OfferToRegister(m_session, outcome.texts, job->files());
        return;
    }
}
