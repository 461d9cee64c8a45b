#pragma once
// The title page tab (ts9) of the main window. Its controls and the members of PersonData
// they edit are listed in one binding table, which both binds (every change of a control is
// written into its member at once) and shows (after a load each member is put back into its
// control). The page's rules run on the same controls: the name key filter and the capital on
// leaving a name, the birth date checks, the relative's panel and the receiving office shown
// as the choices ask.

#include "model/PostType.h"

#include <QObject>
#include <array>
#include <string>
#include <vector>

class Dialogs;
class QButtonGroup;
class QChar;
class QComboBox;
class QLineEdit;
class QRadioButton;
struct PersonData;
namespace Ui {
class TForm1;
}

class TitlePageTab : public QObject {
    Q_OBJECT

public:
    // The rules' messages go to dialogs.
    TitlePageTab(Ui::TForm1& ui, PersonData& person, Dialogs& dialogs, QObject* parent);

    // Fills the two lists, binds every control to its member, then connects the rules: they
    // run on every change of a choice, the user's and the program's alike, and see the
    // declaration already changed.
    void bind();
    // Every control from the person data. Each control writes back as it is set, so the data
    // is copied first; a declaration without a kind of post leaves every post button
    // unchecked.
    void show();

    // Handlers under their system names.
    void RadioButton2Click();
    void RadioButton5Click();
    void RadioButton6Click();
    // The key filter of the six name fields: the character to insert, or a null QChar to drop
    // the key.
    QChar _fKeyPress(QLineEdit* field, QChar key) const;
    void _fExit(QLineEdit* field);
    void MaskEdit1Change();
    void MaskEdit2Change();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Kind {
        Name,     // a name field: the key filter and the capital on leaving
        Text,     // any other text
        LongText, // a text longer than its field, shown from its beginning
        Date,     // a masked date field (dr, dr2): never refuses, holds blanks where untyped
    };
    struct TextField {
        QLineEdit* edit;
        std::string PersonData::*member;
        Kind kind;
    };
    struct ListField {
        QComboBox* box;
        std::string PersonData::*member;
    };
    // Two radio buttons of one group: the member is true while `on` is checked.
    struct Choice {
        QRadioButton* on;
        QRadioButton* off;
        bool PersonData::*member;
    };

    void bindTexts();
    void groupChoices();
    void connectRules();
    bool isNameField(const QObject* o) const;
    void birthDateRule(QLineEdit* field, bool whiten);

    Ui::TForm1& ui;
    PersonData& m_person;
    Dialogs& m_dialogs;
    // The binding table.
    std::vector<TextField> m_texts;
    std::array<ListField, 2> m_lists;
    std::array<Choice, 2> m_choices;
    // RadioButton5 .. RadioButton12 in the order of PostType.
    std::array<QRadioButton*, kPostTypeCount> m_posts;
    // The page's three choices, each exclusive on its own: whom the declaration is about
    // (RadioButton1, 2), candidate or holder (RadioButton3, 4) and the kind of post. The
    // buttons lie in panels inside one another, and buttons that are only auto-exclusive
    // would count the nested panels' buttons as theirs.
    QButtonGroup* m_whom = nullptr;
    QButtonGroup* m_held = nullptr;
    QButtonGroup* m_kind = nullptr;
};
