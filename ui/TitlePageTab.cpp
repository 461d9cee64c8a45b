/*
 * Runs the title page: it keeps PersonData in step with the controls and applies the page's rules
 * to the same controls. bind() is called once, before show(); it fills the lists, connects the
 * handlers that write the data, and connects the rules last. show() then only sets controls, and
 * the toggles and text changes this causes drive both the write-back and the rules. Keys and focus
 * changes of the name and date fields come through eventFilter(), which hands them to the handlers
 * under their system names.
 */
#include "ui/TitlePageTab.h"

#include "controls/Focus.h"
#include "model/Cp1251.h"
#include "model/Dialogs.h"
#include "model/PersonData.h"
#include "model/Regions.h"
#include "model/TitlePageRules.h"
#include "ui/FieldGuards.h"

#include "ui_MainForm.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>
#include <initializer_list>

// Only pointers are stored here; nothing is filled or connected before bind(). The place of a
// button in m_posts is cast to and from PostType, so this order must follow the enum.
TitlePageTab::TitlePageTab(Ui::TForm1& form, PersonData& person, Dialogs& dialogs, QObject* parent)
    : QObject(parent), ui(form), m_person(person),
      m_dialogs(dialogs), m_texts{{form._f, &PersonData::surname, Kind::Name},
                                  {form._i, &PersonData::firstName, Kind::Name},
                                  {form._o, &PersonData::patronymic, Kind::Name},
                                  {form.dr, &PersonData::birthDate, Kind::Date},
                                  {form.WorkPlace, &PersonData::workPlace, Kind::LongText},
                                  {form.Address, &PersonData::address, Kind::LongText},
                                  {form.LabeledEdit1, &PersonData::addressee, Kind::LongText},
                                  {form._f2, &PersonData::relSurname, Kind::Name},
                                  {form._i2, &PersonData::relFirstName, Kind::Name},
                                  {form._o2, &PersonData::relPatronymic, Kind::Name},
                                  {form.dr2, &PersonData::relBirthDate, Kind::Date},
                                  {form.WorkPlace2, &PersonData::relWorkPlace, Kind::LongText},
                                  {form.DateEdit1, &PersonData::fillDate, Kind::Text}},
      m_lists{{{form.ComboBox3, &PersonData::region}, {form.ComboBox2, &PersonData::relation}}},
      m_choices{{{form.RadioButton2, form.RadioButton1, &PersonData::aboutRelative},
                 {form.RadioButton4, form.RadioButton3, &PersonData::holder}}},
      m_posts{form.RadioButton5, form.RadioButton6,  form.RadioButton7,  form.RadioButton8,
              form.RadioButton9, form.RadioButton10, form.RadioButton11, form.RadioButton12} {}

void TitlePageTab::bind() {
    // The lists are filled before their boxes are connected: the first item added to an empty box
    // becomes its current text, which a connected handler would write into the person data.
    for (const auto& name : RegionNames())
        ui.ComboBox3->addItem(cp1251::decode(name));
    for (const auto& name : RelationNames())
        ui.ComboBox2->addItem(cp1251::decode(name));
    for (const ListField& f : m_lists) {
        // Text typed by hand stays in the field and the data, and Enter does not add it to the
        // list.
        f.box->setInsertPolicy(QComboBox::NoInsert);
        f.box->setMaxVisibleItems(20);
    }
    bindTexts();
    groupChoices();
    PersonData& p = m_person;
    for (const ListField& f : m_lists) {
        GuardCodePage(f.box->lineEdit());
        connect(f.box, &QComboBox::currentTextChanged, this, [&p, member = f.member](const QString& text) {
            if (auto bytes = cp1251::encode(text))
                p.*member = std::move(*bytes);
        });
    }
    for (const Choice& c : m_choices) {
        // Only `on` is connected, since checking `off` unchecks it through their group and so
        // writes false.
        connect(c.on, &QRadioButton::toggled, this,
                [&p, on = c.on, member = c.member] { p.*member = on->isChecked(); });
    }
    for (int i = 0; i < kPostTypeCount; ++i) {
        connect(m_posts[static_cast<size_t>(i)], &QRadioButton::toggled, this, [&p, i](bool checked) {
            if (checked)
                p.postType = static_cast<PostType>(i);
        });
    }
    // Qt calls slots in the order they were connected, so a rule connected after the handlers
    // above finds the member already written.
    connectRules();
}

// Date fields leave the loop early: they get no code page guard, and their text is read with
// MaskedText. Name fields get, beyond the guard, the key filter, the paste filter and the exit
// handler.
void TitlePageTab::bindTexts() {
    PersonData& p = m_person;
    for (const TextField& f : m_texts) {
        QLineEdit* edit = f.edit;
        if (f.kind == Kind::Date) {
            connect(edit, &QLineEdit::textChanged, this,
                    [&p, edit, member = f.member] { p.*member = MaskedText(edit); });
            edit->installEventFilter(this);
            continue;
        }
        GuardCodePage(edit);
        connect(edit, &QLineEdit::textChanged, this, [&p, member = f.member](const QString& text) {
            if (auto bytes = cp1251::encode(text))
                p.*member = std::move(*bytes);
        });
        if (f.kind == Kind::Name) {
            edit->installEventFilter(this);
            FilterPastes(edit, [](const QLineEdit& field, QChar c) {
                const QChar typed = NameKey(field.text(), c);
                // Backspace (8) may pass as a key but is no character to paste, so it is dropped
                // like a refused one.
                return typed.isNull() || typed == QChar(8) ? QString() : QString(typed);
            });
            // The cast is unchecked: an entry of Kind::Name must point to a TLayoutEdit, whose
            // exited signal is used here.
            connect(static_cast<TLayoutEdit*>(edit), &TLayoutEdit::exited, this,
                    [this, edit] { _fExit(edit); });
        }
    }
}

namespace {

// Tab enters a choice at its selected button (at its first one while none is selected), and
// the arrow keys move the choice within it: the other buttons are no tab stops.
void keepTabStopOnChoice(QButtonGroup* group) {
    const QList<QAbstractButton*> buttons = group->buttons();
    QAbstractButton* stop = group->checkedButton() ? group->checkedButton() : buttons.value(0);
    // ClickFocus takes a button out of the Tab chain but still lets the mouse focus it.
    for (QAbstractButton* b : buttons)
        b->setFocusPolicy(b == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace

// The first button named in a group is its tab stop until one is checked, so the order of the
// lists below matters.
void TitlePageTab::groupChoices() {
    const auto group = [this](std::initializer_list<QRadioButton*> buttons) {
        auto* g = new QButtonGroup(this);
        for (QRadioButton* b : buttons)
            g->addButton(b);
        // The stop is worked out anew on each toggle, whether the user or show() caused it.
        connect(g, &QButtonGroup::buttonToggled, this, [g] { keepTabStopOnChoice(g); });
        keepTabStopOnChoice(g);
        return g;
    };
    m_whom = group({ui.RadioButton1, ui.RadioButton2});
    m_held = group({ui.RadioButton3, ui.RadioButton4});
    m_kind = group({m_posts[0], m_posts[1], m_posts[2], m_posts[3], m_posts[4], m_posts[5], m_posts[6],
                    m_posts[7]});
}

void TitlePageTab::connectRules() {
    // Yellow marks the birth date as still to be filled in; show() or the first exit with a date
    // typed turns it white.
    SetBase(ui.dr, kLightYellow);
    connect(ui.RadioButton2, &QRadioButton::toggled, this, &TitlePageTab::RadioButton2Click);
    for (size_t i = 0; i < m_posts.size(); ++i) {
        const bool government = i == static_cast<size_t>(PostType::Government);
        connect(m_posts[i], &QRadioButton::toggled, this, [this, government](bool on) {
            // A button going off is ignored; otherwise the one losing the choice could undo what
            // the newly checked one has just shown or hidden.
            if (on)
                government ? RadioButton5Click() : RadioButton6Click();
        });
    }
}

// Texts, lists and choices go first, then the post, whose rule shows or hides the receiving
// office. The copy keeps the values to be shown apart from the members being written back
// meanwhile.
void TitlePageTab::show() {
    const PersonData p = m_person;
    for (const TextField& f : m_texts)
        f.edit->setText(cp1251::decode(p.*f.member));
    for (const ListField& f : m_lists)
        f.box->setEditText(cp1251::decode(p.*f.member));
    for (const Choice& c : m_choices)
        (p.*c.member ? c.on : c.off)->setChecked(true);
    // An exclusive group refuses to uncheck its checked button, so exclusiveness is off while the
    // posts are cleared. With none left checked, the tab stop falls back to the first post.
    if (p.postType == PostType::None) {
        // A declaration read from a text of another form variant has no kind of post.
        m_kind->setExclusive(false);
        for (QRadioButton* b : m_posts)
            b->setChecked(false);
        m_kind->setExclusive(true);
        keepTabStopOnChoice(m_kind);
        m_person.postType = PostType::None;
        // Called directly because the rules answer only to a button going on, and here none does.
        RadioButton6Click(); // the receiving office is asked for every post but a member of the Government
    } else {
        m_posts[static_cast<size_t>(p.postType)]->setChecked(true);
    }
    if (MaskedText(ui.dr) != kEmptyDate)
        SetBase(ui.dr, Qt::white);
    for (const TextField& f : m_texts) {
        // Setting the text put the cursor at its end; moving it to 0 brings the beginning into
        // view.
        if (f.kind == Kind::LongText)
            f.edit->setCursorPosition(0);
    }
}

// Hiding the panel clears nothing: the relative's fields and their members keep their values and
// are there again when it is shown.
void TitlePageTab::RadioButton2Click() {
    ui.Panel2->setVisible(ui.RadioButton2->isChecked());
}

void TitlePageTab::RadioButton5Click() {
    ui.LabeledEdit1->setVisible(false);
    ui.Label6->setVisible(false);
}

void TitlePageTab::RadioButton6Click() {
    ui.LabeledEdit1->setVisible(true);
    ui.Label6->setVisible(true);
}

QChar TitlePageTab::_fKeyPress(QLineEdit* field, QChar key) const {
    return NameKey(field->text(), key);
}

void TitlePageTab::_fExit(QLineEdit* field) {
    const QString text = NameOnExit(field->text());
    // The text is set only if it differs, which spares the field a needless reset; when it is set,
    // textChanged carries the corrected name into the person data.
    if (text != field->text())
        field->setText(text);
}

void TitlePageTab::MaskEdit1Change() {
    birthDateRule(ui.dr, true);
}

void TitlePageTab::MaskEdit2Change() {
    birthDateRule(ui.dr2, false);
}

// An untouched date is no error, so the field can be left empty and keeps its colour. Any other
// date turns the field white when `whiten` is set, even a wrong one; a wrong one then brings the
// message and the focus back.
void TitlePageTab::birthDateRule(QLineEdit* field, bool whiten) {
    const BirthDateCheck check = CheckBirthDate(MaskedText(field), QDate::currentDate());
    if (check == BirthDateCheck::Empty)
        return;
    if (whiten)
        SetBase(field, Qt::white);
    if (check != BirthDateCheck::Valid) {
        m_dialogs.error(BirthDateMessage(check));
        ReturnFocus(field);
    }
}

bool TitlePageTab::isNameField(const QObject* o) const {
    for (const TextField& f : m_texts) {
        if (f.kind == Kind::Name && f.edit == o)
            return true;
    }
    return false;
}

// Typed characters of name fields are taken over completely; the focus and mouse events of the
// date fields are only watched and still reach the field.
bool TitlePageTab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && isNameField(watched)) {
        auto* edit = static_cast<QLineEdit*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Editing keys carry no text or a control character (Backspace is 0x08, Enter 0x0D, Delete
        // 0x7F), and shortcuts carry a modifier; both go on to the field's own handling.
        if (!text.isEmpty() && text.front() >= QChar(0x20) && text.front() != QChar(0x7F) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            // One key event may bring several characters; each is judged against the text as the
            // one before it left it.
            for (QChar c : text) {
                const QChar typed = _fKeyPress(edit, c);
                if (!typed.isNull())
                    edit->insert(QString(typed));
            }
            // The event ends here, or the field would insert the unfiltered character as well.
            return true;
        }
    } else if ((event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonRelease) &&
               (watched == ui.dr || watched == ui.dr2)) {
        // An empty date is typed from its first place, wherever the click fell.
        auto* edit = static_cast<QLineEdit*>(watched);
        if (MaskedText(edit) == kEmptyDate)
            QTimer::singleShot(0, edit, [edit] {
                if (MaskedText(edit) == kEmptyDate)
                    edit->setCursorPosition(0);
            });
    } else if (event->type() == QEvent::FocusOut && (watched == ui.dr || watched == ui.dr2)) {
        // Leaving the field for another control of the window; a change of window or a
        // context menu is no exit.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            watched == ui.dr ? MaskEdit1Change() : MaskEdit2Change();
    }
    return QObject::eventFilter(watched, event);
}
