#include "ui/ModalForm.h"

#include "model/InputRules.h"

#include "ui_ModalForm.h"

#include <QKeyEvent>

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
    connect(ui->Button1, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->Button2, &QPushButton::clicked, this, &QDialog::accept);
    FormCreate();
    ui->Edit1->setFocus(Qt::OtherFocusReason);
}

TPDF417ScanForm::~TPDF417ScanForm() = default;

void TPDF417ScanForm::FormCreate() {
    m_counter = 1;
}

bool TPDF417ScanForm::Edit1KeyDown(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    // Taken here, so that the dialog does not treat it as a press of a button.
    Edit1Enter();
    return true;
}

void TPDF417ScanForm::Edit1Enter() {
    if (m_counter > kSectionCount)
        return;
    // Barcode contents are base64, plain ASCII. The program switches to the Russian layout for
    // the form, and a scanner that emulates a keyboard then arrives as Russian letters: they are
    // read back as the keys that were pressed. Any other character stays a byte that ends the
    // decoding, as it would on paper.
    m_texts[static_cast<size_t>(m_counter - 1)] =
        LatinOfRussianKeys(ui->Edit1->text()).toLatin1().toStdString();
    ui->Edit1->clear();
    ++m_counter;
    if (m_counter > kSectionCount) {
        ui->Button2->setEnabled(true);
        ui->Button2->setDefault(true);
        ui->Button2->setFocus(Qt::OtherFocusReason);
        ui->Edit1->setEnabled(false);
    } else {
        ui->Label2->setText(QString::fromLatin1(SectionName(static_cast<Section>(m_counter - 1))));
    }
}

bool TPDF417ScanForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->Edit1 && event->type() == QEvent::KeyPress &&
        Edit1KeyDown(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}
