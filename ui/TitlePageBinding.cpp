/*
 * Copies the title page between its controls and PersonData through tables that pair a control
 * with a pointer to a member. The constructor fills the tables, bind() walks them to connect
 * change signals, and show() walks them to set the controls. Controls hold Unicode text and the
 * data holds code page 1251 bytes, so text is decoded on its way out and encoded on its way back.
 * Once bound, the handlers also run when show() changes a control.
 */
#include "ui/TitlePageBinding.h"

#include "model/Cp1251.h"
#include "model/PersonData.h"
#include "ui/FieldGuards.h"

#include "ui_MainForm.h"

TitlePageBinding::TitlePageBinding(Ui::TForm1& ui, PersonData& person)
    : m_person(person), m_texts{{ui._f, &PersonData::surname, Kind::Name},
                                {ui._i, &PersonData::firstName, Kind::Name},
                                {ui._o, &PersonData::patronymic, Kind::Name},
                                {ui.dr, &PersonData::birthDate, Kind::Date},
                                {ui.WorkPlace, &PersonData::workPlace, Kind::LongText},
                                {ui.Address, &PersonData::address, Kind::LongText},
                                {ui.LabeledEdit1, &PersonData::addressee, Kind::LongText},
                                {ui._f2, &PersonData::relSurname, Kind::Name},
                                {ui._i2, &PersonData::relFirstName, Kind::Name},
                                {ui._o2, &PersonData::relPatronymic, Kind::Name},
                                {ui.dr2, &PersonData::relBirthDate, Kind::Date},
                                {ui.WorkPlace2, &PersonData::relWorkPlace, Kind::LongText},
                                {ui.DateEdit1, &PersonData::fillDate, Kind::Text}},
      m_lists{{{ui.ComboBox3, &PersonData::region}, {ui.ComboBox2, &PersonData::relation}}},
      m_choices{{{ui.RadioButton2, ui.RadioButton1, &PersonData::aboutRelative},
                 {ui.RadioButton4, ui.RadioButton3, &PersonData::holder}}},
      m_posts{ui.RadioButton5, ui.RadioButton6,  ui.RadioButton7,  ui.RadioButton8,
              ui.RadioButton9, ui.RadioButton10, ui.RadioButton11, ui.RadioButton12} {
    for (const TextField& f : m_texts) {
        if (f.kind == Kind::Name)
            m_names.push_back(f.edit);
    }
}

// The handlers hold a reference to the person data, not a copy, so it must live as long as the
// connections do.
void TitlePageBinding::bind(QObject* context) {
    PersonData& p = m_person;
    for (const TextField& f : m_texts) {
        QLineEdit* edit = f.edit;
        const auto member = f.member;
        if (f.kind == Kind::Date) {
            QObject::connect(edit, &QLineEdit::textChanged, context,
                             [&p, edit, member] { p.*member = MaskedText(edit); });
            continue;
        }
        GuardCodePage(edit);
        QObject::connect(edit, &QLineEdit::textChanged, context, [&p, member](const QString& text) {
            // Text that cannot be encoded leaves the member at its last encodable value.
            if (auto bytes = cp1251::encode(text))
                p.*member = std::move(*bytes);
        });
    }
    for (const ListField& f : m_lists) {
        GuardCodePage(f.box->lineEdit());
        const auto member = f.member;
        QObject::connect(f.box, &QComboBox::currentTextChanged, context, [&p, member](const QString& text) {
            if (auto bytes = cp1251::encode(text))
                p.*member = std::move(*bytes);
        });
    }
    for (const Choice& c : m_choices) {
        QRadioButton* on = c.on;
        const auto member = c.member;
        // Listening to `on` is enough: checking its partner unchecks it, and that toggle writes
        // false.
        QObject::connect(on, &QRadioButton::toggled, context,
                         [&p, on, member] { p.*member = on->isChecked(); });
    }
    for (int i = 0; i < kPostTypeCount; ++i) {
        QObject::connect(m_posts[static_cast<size_t>(i)], &QRadioButton::toggled, context,
                         [&p, i](bool checked) {
                             // Moving the choice toggles two buttons. Going from the first to the
                             // fourth, button 0 reports false and is ignored, and button 3 reports
                             // true and stores 3.
                             if (checked)
                                 p.postType = static_cast<PostType>(i);
                         });
    }
}

void TitlePageBinding::show() {
    const PersonData p = m_person;
    for (const TextField& f : m_texts)
        f.edit->setText(cp1251::decode(p.*f.member));
    for (const ListField& f : m_lists)
        f.box->setEditText(cp1251::decode(p.*f.member));
    for (const Choice& c : m_choices)
        (p.*c.member ? c.on : c.off)->setChecked(true);
    if (p.postType == PostType::None) {
        // A declaration read from a text of another form variant has no kind of post.
        for (QRadioButton* b : m_posts) {
            // Qt does not let the checked button of an exclusive set be unchecked, so the rule is
            // lifted around the change and put back for the user's next click.
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
        m_person.postType = PostType::None;
    } else {
        m_posts[static_cast<size_t>(p.postType)]->setChecked(true);
    }
    for (const TextField& f : m_texts) {
        // setText leaves the cursor at the end, which would scroll a long text to its tail.
        if (f.kind == Kind::LongText)
            f.edit->setCursorPosition(0);
    }
}
