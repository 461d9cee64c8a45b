/*
 * Runs modal dialogs for opening one file, opening several and saving one, and returns the chosen
 * paths, or an empty result when the dialog is not accepted. Each method creates its FocusKeeper
 * before the dialog, so it is destroyed after it, and applies MakeRussianFileDialog() before the
 * modes and filters. That helper puts a proxy over Qt's file model to reword sizes and dates.
 */
#include "ui/FileChooser.h"

#include "controls/Focus.h"
#include "model/RussianPlural.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace {

// A file's size as the list shows it: bytes counted in words, larger sizes in кБ, МБ, ГБ
// (of 1024) with two decimals.
QString sizeText(qint64 bytes) {
    // A negative size is taken as 0 for the word form, since the unsigned cast would make it huge.
    // 1023 is still counted in words; 1536 goes to the locale as 1.5 units of 1024.
    if (bytes < 1024)
        return QStringLiteral("%1 %2").arg(bytes).arg(RussianPlural(static_cast<qulonglong>(qMax<qint64>(0, bytes)),
                                                                      QStringLiteral("байт"), QStringLiteral("байта"),
                                                                      QStringLiteral("байт")));
    return QLocale().formattedDataSize(bytes, 2, QLocale::DataSizeTraditionalFormat);
}

// The file list's size and date columns written in the default locale.
class FileDetailsInLocale : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        // QFileSystemModel orders its columns name, size, type, date.
        constexpr int kSizeColumn = 1;
        constexpr int kDateColumn = 3;
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || (index.column() != kSizeColumn && index.column() != kDateColumn))
            return QIdentityProxyModel::data(index, role);
        // The index belongs to the proxy; the file model's functions accept only its own.
        const QModelIndex source = mapToSource(index);
        if (index.column() == kSizeColumn)
            return files->isDir(source) ? QString() : sizeText(files->size(source));
        return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
    }
};

} // namespace

void MakeRussianFileDialog(QFileDialog& dialog) {
    // Comes first because a proxy model has no effect on a native dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new FileDetailsInLocale(&dialog));
}

QString FileDialogChooser::openFile(QWidget* owner, const QString& directory, const QStringList& filters,
                                    const QString& selectedFilter) {
    const FocusKeeper keeper;
    QFileDialog dialog(owner, QStringLiteral("Открыть"), directory);
    MakeRussianFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(selectedFilter);
    dialog.resize(760, 480);
    // The second check keeps constFirst() from being called on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QStringList FileDialogChooser::openFiles(QWidget* owner, const QString& caption, const QString& directory,
                                         const QStringList& filters, const QString& selectedFilter) {
    const FocusKeeper keeper;
    QFileDialog dialog(owner, caption, directory);
    MakeRussianFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(selectedFilter);
    dialog.resize(760, 480);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // No check for emptiness is needed here: an empty list already means that nothing was chosen.
    return dialog.selectedFiles();
}

QString FileDialogChooser::saveFile(QWidget* owner, const QString& caption, const QString& suggested,
                                    const QString& filter) {
    const FocusKeeper keeper;
    QFileDialog dialog(owner, caption, suggested);
    MakeRussianFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Lets the user enter a name that does not exist yet, which ExistingFile would refuse.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    dialog.selectFile(suggested);
    dialog.resize(760, 480);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
