#pragma once
// The file dialogs of the window behind a small interface, so that a test can answer them
// without a modal dialog: the window asks a FileDialogChooser (QFileDialog), a test a scripted
// chooser.

#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // An existing file chosen to open, starting in `directory`, with the filters ("Name (*.ext)")
    // and the one selected at first; empty when the user cancels.
    virtual QString openFile(QWidget* owner, const QString& directory, const QStringList& filters,
                             const QString& selectedFilter) = 0;
    // One or more existing files chosen to open, under `caption`, starting in `directory`;
    // empty when the user cancels.
    virtual QStringList openFiles(QWidget* owner, const QString& caption, const QString& directory,
                                  const QStringList& filters, const QString& selectedFilter) = 0;
    // A file to write, suggested by `suggested`; empty when the user cancels.
    virtual QString saveFile(QWidget* owner, const QString& caption, const QString& suggested,
                             const QString& filter) = 0;
};

class FileDialogChooser : public FileChooser {
public:
    QString openFile(QWidget* owner, const QString& directory, const QStringList& filters,
                     const QString& selectedFilter) override;
    QStringList openFiles(QWidget* owner, const QString& caption, const QString& directory,
                          const QStringList& filters, const QString& selectedFilter) override;
    QString saveFile(QWidget* owner, const QString& caption, const QString& suggested,
                     const QString& filter) override;
};

// The program's own file dialog, not the desktop's: its texts are Qt's Russian ones, and its
// list shows sizes and dates in the program's locale rather than the system's (which Qt's
// file list would use, so that under an English or C locale "KiB" and "Dec" came in).
void MakeRussianFileDialog(QFileDialog& dialog);
