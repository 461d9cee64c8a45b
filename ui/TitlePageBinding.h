#pragma once
// The title page's controls and the members of PersonData they edit, in one table that both
// binds and shows: every change of a control is written into its member at once, and after a
// load each member is put back into its control. The page's rules stay the window's: it
// connects them to the same controls.

#include "model/PostType.h"

#include <array>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QObject;
class QRadioButton;
struct PersonData;
namespace Ui {
class TForm1;
}

class TitlePageBinding {
public:
    TitlePageBinding(Ui::TForm1& ui, PersonData& person);

    // Connects every control to its member, the connections owned by `context`; text fields
    // refuse what code page 1251 cannot hold.
    void bind(QObject* context);
    // Every control from the person data. Each control writes back as it is set, so the data
    // is copied first. A declaration without a kind of post leaves every post button unchecked.
    void show();

    // The six name fields (_f, _i, _o, _f2, _i2, _o2), which take the name key filter.
    const std::vector<QLineEdit*>& nameFields() const { return m_names; }
    // RadioButton5 .. RadioButton12 in the order of PostType.
    const std::array<QRadioButton*, kPostTypeCount>& postButtons() const { return m_posts; }

private:
    enum class Kind {
        Name,     // a name field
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

    PersonData& m_person;
    std::vector<TextField> m_texts;
    std::array<ListField, 2> m_lists;
    std::array<Choice, 2> m_choices;
    std::array<QRadioButton*, kPostTypeCount> m_posts;
    std::vector<QLineEdit*> m_names;
};
