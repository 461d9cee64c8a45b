#pragma once
// THouseFrame: the property list frame of sections 2.1 (real estate, land) and 2.2 (vehicles,
// tc). The user picks a kind, fills in the entry fields and adds the entry; the list shows
// every entry in the order of adding while the PropertyList files each into the store of its
// kind, which the section texts, the save file and the print job read.

#include <QFrame>
#include <memory>

class Dialogs;
class PropertyList;

namespace Ui {
class THouseFrame;
}
class PropertyListModel;

class THouseFrame : public QFrame {
    Q_OBJECT

public:
    THouseFrame(PropertyList& list, Dialogs& dialogs, QWidget* parent = nullptr);
    ~THouseFrame() override;

    // The headers of columns 0 to 4 and the labels of the kind and the entry fields. An empty
    // areaCaption selects the vehicle mode (eight kinds, no area), any other the real-estate
    // mode; the list starts afresh when its mode changes.
    void setCaption(const QString& kindCaption, const QString& nameCaption, const QString& ownershipCaption,
                    const QString& addressCaption, const QString& areaCaption);
    // A width greater than 0 replaces the width of column k (pixels).
    void SetWidth(int w0, int w1, int w2, int w3);
    // The position of a kind in the kind list; 0 when it is not there.
    int GetIndex(const QString& kind) const;
    // Selects the kind, writes the entry fields and adds them as the button does.
    bool SetData(const QString& kind, const QString& name, const QString& ownership, const QString& address,
                 const QString& area);

    // Reads everything again from the list after it was changed from outside.
    void refresh();

    PropertyList& list() { return m_list; }
    PropertyListModel* model() const { return m_model; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Button1Click();
    void Button2Click();
    void StringGrid1DblClick();
    void LabeledEdit1Exit();
    void Edit1Change();
    // The kind list and the fields of the list's mode.
    void showMode();
    int selectedTopRow() const;

    std::unique_ptr<Ui::THouseFrame> ui;
    PropertyList& m_list;
    Dialogs& m_dialogs;
    PropertyListModel* m_model;
};

// Sets a frame up as the declaration's list of its mode: land (section 2.1) or tc (2.2).
void ConfigurePropertyFrame(THouseFrame& frame);
