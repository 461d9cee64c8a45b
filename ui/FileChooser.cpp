#include "ui/FileChooser.h"

#include "controls/Focus.h"

#include <QFileDialog>

QString FileDialogChooser::openFile(QWidget* owner, const QString& directory, const QStringList& filters,
                                    const QString& selectedFilter) {
    const FocusKeeper keeper;
    QFileDialog dialog(owner, QStringLiteral("Открыть"), directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(selectedFilter);
    dialog.resize(760, 480);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QStringList FileDialogChooser::openFiles(QWidget* owner, const QString& caption, const QString& directory,
                                         const QStringList& filters, const QString& selectedFilter) {
    const FocusKeeper keeper;
    QFileDialog dialog(owner, caption, directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(selectedFilter);
    dialog.resize(760, 480);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

QString FileDialogChooser::saveFile(QWidget* owner, const QString& caption, const QString& suggested,
                                    const QString& filter) {
    const FocusKeeper keeper;
    QFileDialog dialog(owner, caption, suggested);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    dialog.selectFile(suggested);
    dialog.resize(760, 480);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
