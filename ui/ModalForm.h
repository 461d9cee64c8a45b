#pragma once
// TPDF417ScanForm, the scan window: a keyboard-emulating scanner types the content of each of
// the eight section barcodes into Edit1 and ends it with Enter, in section order, while Label2
// names the section expected next. The window keeps the texts as typed; it does not unpack
// them and does not switch the keyboard layout. A content read again as it was read before is
// taken as the one it is and not counted: a printout scanned page by page shows section 1's
// barcode twice when section 1 did not fit under the title page. Button2 closes the window with
// the result Accepted once eight texts are in; Button1, Esc and the close box with Rejected. The
// field keeps the keys after the eighth text, so that an Enter the scanner sends then never
// presses the fill button; a further content that differs is kept for the reading to refuse.

#include "model/SectionText.h"

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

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
    // The texts in the order scanned, a repeated one once.
    const std::vector<std::string>& texts() const { return m_texts; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::TPDF417ScanForm> ui;
    int m_counter = 1;
    std::vector<std::string> m_texts;
};
