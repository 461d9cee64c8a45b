#include "ui/ModalForm.h"

#include "model/InputRules.h"

#include "ui_ModalForm.h"

#include <QKeyEvent>

#include <algorithm>

TPDF417ScanForm::TPDF417ScanForm(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TPDF417ScanForm>()) {
    // The main window's font: the fixed places in pixels hold the captions as they do there.
    if (owner)
        setFont(owner->font());
    ui->setupUi(this);
    // Above every other window, so that a scan never goes into another program's field.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    ui->Edit1->installEventFilter(this);
    ui->Button2->installEventFilter(this);
    connect(ui->Button1, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->Button2, &QPushButton::clicked, this, &QDialog::accept);
    FormCreate();
    ui->Edit1->setFocus(Qt::OtherFocusReason);
}

TPDF417ScanForm::~TPDF417ScanForm() = default;

void TPDF417ScanForm::FormCreate() {
    m_counter = 1;
    m_texts.clear();
}

bool TPDF417ScanForm::Edit1KeyDown(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    // Taken here, so that the dialog does not treat it as a press of a button.
    Edit1Enter();
    return true;
}

void TPDF417ScanForm::Edit1Enter() {
    // Barcode contents are base64, plain ASCII. The program switches to the Russian layout for
    // the form, and a scanner that emulates a keyboard then arrives as Russian letters: they are
    // read back as the keys that were pressed. Any other character stays a byte that ends the
    // decoding, as it would on paper.
    const std::string text = LatinOfRussianKeys(ui->Edit1->text()).toLatin1().toStdString();
    ui->Edit1->clear();
    // The same symbol again (a page scanned twice, or section 1's barcode under the title page
    // and after the section): the content read already.
    if (!text.empty() && std::find(m_texts.begin(), m_texts.end(), text) != m_texts.end())
        return;
    // Once all are in, an Enter without a content is no barcode.
    if (text.empty() && m_counter > kSectionCount)
        return;
    m_texts.push_back(text);
    ++m_counter;
    if (m_counter == kSectionCount + 1) {
        // Not the default button, and the focus stays in the field: the fill starts with a click
        // or a key on the button, never with the scanner's Enter.
        ui->Button2->setEnabled(true);
    } else if (m_counter <= kSectionCount) {
        ui->Label2->setText(QString::fromLatin1(SectionName(static_cast<Section>(m_counter - 1))));
    }
}

bool TPDF417ScanForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->Edit1 && event->type() == QEvent::KeyPress &&
        Edit1KeyDown(static_cast<QKeyEvent*>(event)))
        return true;
    // Enter on the fill button once the user has gone to it (it is no default button, so that no
    // Enter elsewhere presses it).
    if (watched == ui->Button2 && event->type() == QEvent::KeyPress && ui->Button2->isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui->Button2->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
