/*
 * Builds the row from its form, fixes it at the form's size and hands out its two line edits for
 * callers to use directly.
 */
#include "ui/TwoPoleFrame.h"

#include "ui_TwoPoleFrame.h"

TFrame1::TFrame1(QWidget* parent) : QFrame(parent), ui(std::make_unique<Ui::TFrame1>()) {
    ui->setupUi(this);
    setFixedSize(size());
}

TFrame1::~TFrame1() = default;

void TFrame1::SetLabels(const QString& text1, const QString& text2) {
    ui->le1Label->setText(text1);
    ui->le2Label->setText(text2);
}

QLineEdit* TFrame1::le1() const {
    return ui->le1;
}

QLineEdit* TFrame1::le2() const {
    return ui->le2;
}
