#pragma once
// TPDF417ScanForm, the scan window: a keyboard-emulating scanner types the content of each of
// the eight section barcodes into Edit1 and ends it with Enter, in section order, while Label2
// names the section expected next. The window keeps the eight texts as typed; it does not look
// at them and does not switch the keyboard layout. Button2 closes it with the result Accepted
// once eight texts are in; Button1, Esc and the close box with Rejected.

#include "model/SectionText.h"

#include <QDialog>
#include <array>
#include <memory>
#include <string>

class QKeyEvent;
namespace Ui {
class TPDF417ScanForm;
}

class TPDF417ScanForm : public QDialog {
    Q_OBJECT

public:
    // The window of `owner` (the main window), centred on it.
    explicit TPDF417ScanForm(QWidget* owner);
    ~TPDF417ScanForm() override;

    void FormCreate();
    // Enter stores the text (Edit1Enter); true when the key was taken.
    bool Edit1KeyDown(QKeyEvent* event);
    void Edit1Enter();

    // 1 before the first text, 9 after the eighth.
    int scanCounter() const { return m_counter; }
    // The texts in the order scanned; one not scanned yet is empty.
    const std::array<std::string, kSectionCount>& texts() const { return m_texts; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::TPDF417ScanForm> ui;
    int m_counter = 1;
    std::array<std::string, kSectionCount> m_texts;
};
