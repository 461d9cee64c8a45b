#pragma once
// TAltTable: the table frame of sections 3, 4.1, 4.2, 5.1 and 5.2 (bank1 .. bank5). Column 0
// numbers the rows, columns 1 to 5 hold the section's values. The frame shows its
// SectionTable and forwards the grid's and the panel's events to the table's rules; the
// table stays the only place the rows live, which the section texts, the save file and the
// print job read.

#include <QFrame>
#include <memory>
#include <optional>

class Dialogs;
class DictionaryLookup;
class SectionTable;
struct SharesEntry;

namespace Ui {
class TAltTable;
}
class SectionTableModel;

class TAltTable : public QFrame {
    Q_OBJECT

public:
    TAltTable(SectionTable& table, Dialogs& dialogs, QWidget* parent = nullptr);
    ~TAltTable() override;

    // Set-up, once after construction: SetCaptions first (it forgets the dictionary owner),
    // then as needed the others.
    void SetCaptions(const QString& c0, const QString& c1, const QString& c2, const QString& c3,
                     const QString& c4, const QString& c5);
    // A width greater than 0 replaces the column's width (pixels).
    void SetColWidths(int w0, int w1, int w2, int w3, int w4, int w5);
    // "" no mask, "d" a numeric column, anything else a mask ("0" a digit).
    void SetEditMasks(const QString& m1, const QString& m2, const QString& m3, const QString& m4,
                      const QString& m5);
    // The dictionaries that find a bank by its BIK and a currency by its code.
    void SetDictionaryOwner(const DictionaryLookup* owner);
    // Section 4.1: rows are entered through the shares panel below a grid of half height.
    void ShowSharesPanel();
    // Widens every masked column that cannot show its whole mask in the grid's font (the
    // account number in a font wider than the one the widths were designed for), taking the
    // width from column 1, so that the frame keeps its width.
    void FitMaskedColumns();

    // Reads everything again from the table after it was changed from outside (a save file
    // loaded, barcodes read).
    void refresh();

    SectionTable& table() { return m_table; }
    SectionTableModel* model() const { return m_model; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BitBtn1Click(bool byUser);
    void Button1Click();
    void StringGrid1DblClick();
    void StringGrid1Exit();
    void ComboBox1Change();
    void lePortionExit();
    void focusChanged(QWidget* old, QWidget* now);

    // The shares panel's fields, or nothing when one holds a character the declaration cannot.
    std::optional<SharesEntry> panelEntry();
    void showPanelEntry(const SharesEntry& entry);

    std::unique_ptr<Ui::TAltTable> ui;
    SectionTable& m_table;
    Dialogs& m_dialogs;
    SectionTableModel* m_model;
};

// Sets a frame up as the declaration's table of its section (bank1 .. bank5), with the
// captions, column widths and masks of that section; section 3 looks banks and currencies up
// in `dictionaries`, section 4.1 is entered through the shares panel, the frames of sections
// 3, 5.1 and 5.2 are 400 pixels high.
void ConfigureSectionTable(TAltTable& frame, const DictionaryLookup* dictionaries);
