#pragma once
// TFrame1: one row of "7. Иные доходы", a description of the income and its amount.

#include <QFrame>
#include <memory>

class QLineEdit;
namespace Ui {
class TFrame1;
}

class TFrame1 : public QFrame {
    Q_OBJECT

public:
    explicit TFrame1(QWidget* parent = nullptr);
    ~TFrame1() override;

    void SetLabels(const QString& text1, const QString& text2);
    QLineEdit* le1() const;
    QLineEdit* le2() const;

private:
    std::unique_ptr<Ui::TFrame1> ui;
};
