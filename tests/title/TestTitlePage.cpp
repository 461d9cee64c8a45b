// The title page in every form variant, drawn on the recording surface: each text at its line
// and edge, the rules, the line unit taken from the first item and the y handed on to section 1.

#include "model/Cp1251.h"
#include "model/Declaration.h"
#include "print/PrintUnit.h"
#include "print/TitlePage.h"
#include "surface/PageFonts.h"
#include "surface/RecordingSurface.h"

#include <QTest>
#include <algorithm>

namespace {

using Kind = RecordedItem::Kind;

// Expected texts are written as UTF-16 literals, while the form's fields and the recorded items
// hold Windows-1251 bytes, so a literal passes through here before it is stored or compared. The
// code page uses one byte per character, which lets the tests read size() as a number of
// characters, as the 46-character limit of the judge candidate's name needs.
std::string cp(const QString& text) {
    return cp1251::fromUtf16(text);
}
// The way back from cp(): recorded bytes become readable text for failure messages, and fill()
// uses it to put stored field values into QString templates.
QString show(const std::string& bytes) {
    return cp1251::decode(bytes);
}

// The declaration printed in the tests: everything filled in; the fill date of April 2010
// makes the reporting year "09".
Declaration declarationFor(int v) {
    Declaration d;
    PersonData& p = d.person;
    p.surname = cp(QStringLiteral("Иванов"));
    p.firstName = cp(QStringLiteral("Петр"));
    p.patronymic = cp(QStringLiteral("Сергеевич"));
    p.birthDate = "01.02.1970";
    // The length matters more than the wording: everyVariant breaks this text at 8500 twips and
    // requires a non-empty second line. A shorter value that fits on one line would leave that
    // code no space to cut at.
    p.workPlace =
        cp(QStringLiteral("Министерство финансов Российской Федерации, Департамент бюджетной политики, "
                          "главный специалист-эксперт отдела планирования расходов"));
    p.region = cp(QStringLiteral("Москва"));
    p.address = cp(QStringLiteral("ул. Тверская, д. 1, кв. 2"));
    p.addressee = cp(QStringLiteral("Управление кадров Министерства"));
    p.relation = cp(QStringLiteral("несовершеннолетнего сына"));
    p.relSurname = cp(QStringLiteral("Иванов"));
    p.relFirstName = cp(QStringLiteral("Сергей"));
    p.relPatronymic = cp(QStringLiteral("Петрович"));
    p.relBirthDate = "03.04.2005";
    p.relWorkPlace = cp(QStringLiteral("ГБОУ Школа № 1234, ученик 5 класса"));
    p.fillDate = "20.04.2010";
    // The post type and the holder flag are derived from the variant number, and everyVariant then
    // checks that FormVariant() leads from these fields back to the same number. A wrong mapping
    // therefore shows up as such and not as a page full of misplaced texts.
    p.postType = PostTypeOfVariant(v);
    p.holder = IsHolderVariant(v);
    // Even numbers are the forms about a relative, with 0 as the exception: v = 2 gives true, v =
    // 1 and v = 0 give false.
    p.aboutRelative = v != 0 && v % 2 == 0;
    return d;
}

// Collects what differs from the expected page, to report it all at once.
class PageCheck {
public:
    // Build the check after the page has been printed. The texts are taken over once, here, while
    // the full item list is only referred to, so items drawn later would be seen by rule() and
    // hasRule() but not by the text checks. The surface must outlive this object.
    explicit PageCheck(const RecordingSurface& surface) : m_texts(surface.texts()), m_items(surface.items) {}

    // The checking methods append here and do not stop the test. A test has to look at this list
    // itself at its end, or mismatches found by text(), boxed(), rule() and the others go
    // unnoticed.
    QStringList errors;

    // The text item `text` with its top at `top`; nullptr (and an error) when there is none.
    const RecordedItem* at(const std::string& text, int top, const QString& what) {
        // Remembers the other heights at which the same text occurs, so that the message tells a
        // text that has moved from one that is missing altogether.
        QStringList tops;
        for (const RecordedItem& item : m_texts) {
            // The comparison is byte for byte on the whole item, so a doubled space or a missing
            // comma counts as a different text.
            if (item.text != text)
                continue;
            // With several equal texts at one height the first one drawn is returned. The pointer
            // leads into m_texts and stays valid as long as this PageCheck does.
            if (item.box.top == top)
                return &item;
            tops << QString::number(item.box.top);
        }
        // The heights are printed in page coordinates, where y is negative and falls towards the
        // foot of the page. A text expected at -1287 but found one line too low is reported as
        // found at -1527.
        errors << QStringLiteral("%1: \"%2\" not at top %3 (found at: %4)")
                      .arg(what, show(text))
                      .arg(top)
                      .arg(tops.isEmpty() ? QStringLiteral("nowhere") : tops.join(", "));
        return nullptr;
    }

    // A text item in a box (or at a point) with its left edge at `left`.
    void text(const std::string& text, int left, int top, const QString& what) {
        // A missing text has been reported by at() already, so the left edge is compared only when
        // an item came back. How the item was drawn is not looked at, which makes this check
        // usable for texts in a box and at a point alike.
        if (const RecordedItem* item = at(text, top, what); item && item->box.left != left)
            errors << QStringLiteral("%1: \"%2\" left %3, expected %4")
                          .arg(what, show(text))
                          .arg(item->box.left)
                          .arg(left);
    }

    // A text item in the box (left, right), with its alignment, size and weight.
    void boxed(const std::string& text, int left, int right, int top, TextAlign align, int size, bool bold,
               const QString& what) {
        const RecordedItem* item = at(text, top, what);
        if (!item)
            return;
        // A text drawn at a point fails here even when its coordinates agree, because alignment
        // and right edge are part of what is promised about a boxed text.
        if (item->kind != Kind::DrawText || item->box.left != left || item->box.right != right ||
            item->align != align)
            errors << QStringLiteral("%1: \"%2\" in box %3..%4 align %5, expected %6..%7 align %8")
                          .arg(what, show(text))
                          .arg(item->box.left)
                          .arg(item->box.right)
                          .arg(int(item->align))
                          .arg(left)
                          .arg(right)
                          .arg(int(align));
        // The size is an upper limit, since a text too wide for its box is drawn smaller: with 12
        // expected, 11 passes and 14 does not. The weight has to match exactly.
        if (item->font.bold != bold || item->font.size > size)
            errors << QStringLiteral("%1: \"%2\" in %3 pt%4")
                          .arg(what, show(text))
                          .arg(item->font.size)
                          .arg(item->font.bold ? " bold" : "");
    }

    // A right-aligned item: drawn at a point so that it ends 20 twips left of rightEdge.
    void rightAligned(const std::string& text, int rightEdge, int top, const QString& what) {
        // The recorded right edge is what is compared, so the check does not depend on how wide
        // the text is. For rightEdge = 10804 the text has to end at 10784.
        if (const RecordedItem* item = at(text, top, what); item && item->box.right != rightEdge - 20)
            errors << QStringLiteral("%1: \"%2\" ends at %3, expected %4")
                          .arg(what, show(text))
                          .arg(item->box.right)
                          .arg(rightEdge - 20);
    }

    // Looks for an item consisting of exactly this text. The single letter of the addressee line
    // can thus be reported absent although the tax service line begins with the same letter. Each
    // occurrence adds its own error.
    void absent(const std::string& text, const QString& what) {
        for (const RecordedItem& item : m_texts)
            if (item.text == text)
                errors << QStringLiteral("%1: \"%2\" drawn at %3").arg(what, show(text)).arg(item.box.top);
    }

    // A rule from (x, y) to (10804, y).
    void rule(int x, int y, const QString& what, int right = 10804) {
        // Both ends and the height must agree exactly. A rule that starts a few twips further
        // left, or is split into two pieces, does not count as found.
        for (const RecordedItem& item : m_items)
            if (item.kind == Kind::Line && item.box == TwipRect{x, y, right, y})
                return;
        errors << QStringLiteral("%1: no rule from (%2, %3) to %4").arg(what).arg(x).arg(y).arg(right);
    }
    // The silent counterpart of rule(): it answers without recording an error, so that a test can
    // also require that a rule is not there, as for the variant without an addressee.
    bool hasRule(int x, int y) const {
        return std::any_of(m_items.begin(), m_items.end(), [&](const RecordedItem& item) {
            return item.kind == Kind::Line && item.box == TwipRect{x, y, 10804, y};
        });
    }

private:
    // A list of its own, because at() hands out pointers to its elements. Nothing changes it after
    // construction.
    std::vector<RecordedItem> m_texts;
    // Refers to the surface's own list with lines and texts together. The rule checks need it
    // because m_texts is filled from texts() alone.
    const std::vector<RecordedItem>& m_items;
};

// Statement expectations, one per drawing: "line x size text" for a text whose left edge is x,
// drawn in `size` points (or smaller, where it is shrunk to fit its box), with a "p" after the
// size when it is drawn at a point; "R line x" for a rule. {yy}, {rel}, {N} and {P} stand for the
// filled-in values.
using Statement = QStringList;

// Captions and hints that recur in several statements are kept once. The recorded text is compared
// byte for byte, so one changed character here alters the expectation of each variant that uses
// the constant.
const QString kRelationCaption =
    QStringLiteral("(супруги (супруга), несовершеннолетней дочери, несовершеннолетнего сына)");
const QString kNameCaption = QStringLiteral("(фамилия, имя, отчество, дата рождения)");
const QString kWorkHint =
    QStringLiteral("(основное место работы или службы, занимаемая должность; в случае отсутствия "
                   "основного места работы или службы - род занятий)");
const QString kSeparator = QStringLiteral("--------------------------------------");
const QString kAsOfSubmission =
    QStringLiteral("<1> Сведения, за исключением сведений о доходах, указываются по "
                   "состоянию на 1-е число месяца, предшествующего месяцу подачи");
// Both {yy} marks are replaced when the page is checked. The sentence breaks off after its last
// word because the next entry, one line lower, continues it.
const QString kOwnPeriod = QStringLiteral(
    "сообщаю сведения о своих доходах за отчетный период с 1 января 20{yy} г. по 31 декабря 20{yy} г., об");

// Statement of a candidate's own form. Its users differ in the last footnote line alone, so that
// is the one parameter. The footnote's first line is expected at a point ("9p") and its second in
// a box ("9"), a difference everyVariant checks through the item's kind.
Statement ownCandidate(const QString& line12) {
    return {"8 1600 12 сообщаю сведения <1> о своих доходах, об имуществе, принадлежащем мне на праве "
            "собственности,",
            "9 1600 12 о вкладах в банках, ценных бумагах, об обязательствах имущественного характера:",
            "10 1600 12 " + kSeparator, "11 1600 9p " + kAsOfSubmission, "12 1600 9 " + line12};
}

Statement relativeCandidate(int rule9, int nameCaptionLeft, const QString& hint15, const QString& line20,
                            const QString& line22) {
    return {
        "8 1600 12 сообщаю сведения <2> о доходах моей (моего) {rel}",
        QStringLiteral("R 9 %1").arg(rule9),
        "R 11 1600",
        "11 1600 10 " + kRelationCaption,
        "12 1600 14 {N}",
        "R 13 1600",
        QStringLiteral("13 %1 10 ").arg(nameCaptionLeft) + kNameCaption,
        "14 1600 12 {P}",
        "R 15 1600",
        hint15,
        "16 1600 12 об имуществе, принадлежащем ей (ему) на праве собственности, о вкладах в банках, ценных "
        "бумагах,",
        "17 1600 12 об обязательствах имущественного характера:",
        "18 1600 12 " + kSeparator,
        "19 1600 9p <1> Сведения представляются отдельно на супругу (супруга) и на каждого из "
        "несовершеннолетних "
        "детей гражданина, претендующего",
        "20 1600 9p " + line20,
        "21 1600 9 <2> Сведения, за исключением сведений о доходах, указываются по состоянию на 1-е число "
        "месяца, "
        "предшествующего месяцу подачи",
        "22 1600 9 " + line22};
}

Statement relativeHolder(int rule10, int hintLeft, const QString& footnote) {
    return {
        "8 1600 12 сообщаю сведения о доходах за отчетный период с 1 января 20{yy} г. по 31 декабря 20{yy}г.",
        "9 1600 12 моей (моего) {rel}",
        QStringLiteral("R 10 %1").arg(rule10),
        "10 1600 10 " + kRelationCaption,
        "11 1600 14 {N}",
        "R 12 1600",
        "12 1600 10 " + kNameCaption,
        "13 1600 12 {P}",
        "R 14 1600",
        QStringLiteral("14 %1 9 ").arg(hintLeft) + kWorkHint,
        "15 1600 12 об имуществе, принадлежащем ей (ему) на праве собственности, о вкладах в банках, ценных "
        "бумагах,",
        "16 1600 12 об обязательствах имущественного характера по состоянию на конец отчетного периода (на "
        "отчетную",
        "17 1600 12 дату):",
        "18 1600 12 " + kSeparator,
        "19 1600 9 " + footnote};
}

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to fill its table. The tests share no fixture: each run builds its own declaration and
// prints it on a fresh recording surface, so order does not matter and one row can be run alone.
class TestTitlePage : public QObject {
    Q_OBJECT

private slots:
    void everyVariant_data();
    void everyVariant();
    void judgeCandidateName_data();
    void judgeCandidateName();
    void address_data();
    void address();
    void relativeNameLine_data();
    void relativeNameLine();
    void emptyFields();
    void noOverprint_data();
    void noOverprint();
};

// One row for each variant from 0 to 32, holding what sets its page apart. Everything common to
// the variants is spelled out in everyVariant(), which reads these columns by name.
void TestTitlePage::everyVariant_data() {
    QTest::addColumn<int>("v");
    QTest::addColumn<QString>("decree");    // "558", "559", or "" without the header
    QTest::addColumn<QString>("addressee"); // the hint, "FNS" for the tax service line, "" for none
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("workHint"); // "left right text" on line 4, "" without a place of work
    QTest::addColumn<int>("shift");        // lines the person block moves the lower part by
    QTest::addColumn<Statement>("statement");
    // The line of the lower part at which the caller may go on, counted after the person block's
    // shift. For variant 0 the lower part starts at -2727, so 9 stands for -2727 - 9 * 240 =
    // -4887.
    QTest::addColumn<int>("advance");

    const QString personnel = QStringLiteral(
        "(указывается наименование кадрового подразделения федерального государственного органа)");
    const QString institution =
        QStringLiteral("(указывается наименование федерального государственного учреждения)");
    // Packed as "left right text" and taken apart at the spaces by everyVariant. The left edge
    // also selects the expected size there: 1200 means 9 points, another value 10, so changing
    // this number changes two expectations.
    const QString fullHint = "1200 11150 " + kWorkHint;
    // The two service hints differ in one place, a conjunction in the own form and a comma in the
    // form about a relative, and therefore cannot share a constant.
    const QString serviceHint = QStringLiteral("1600 11905 (место службы и занимаемая должность)");
    const QString serviceHintRelative = QStringLiteral("1600 11905 (место службы, занимаемая должность)");
    const QString postHint = QStringLiteral("1600 11905 (замещаемая должность)");

    // In the subtitles a semicolon marks the end of a printed line. The number of pieces also
    // decides where the lower part of the page begins, so adding a line here moves the expected
    // place of everything below it by 240 twips.
    const QString civilSubtitle = QStringLiteral(
        "характера гражданина, претендующего на замещение должности;федеральной государственной службы");
    const QString civilRelativeSubtitle = QStringLiteral(
        "характера супруги (супруга) и несовершеннолетних детей;гражданина, претендующего на замещение "
        "должности;федеральной государственной службы <1>");
    const QString servantSubtitle = QStringLiteral("характера федерального государственного служащего");
    const QString servantRelativeSubtitle = QStringLiteral(
        "характера супруги (супруга) и несовершеннолетних детей;федерального государственного служащего <1>");

    const Statement ownCivil = ownCandidate(
        "документов для замещения должности федеральной государственной службы (на отчетную дату).");
    const Statement ownState = ownCandidate("гражданином документов для замещения государственной должности "
                                            "Российской Федерации (на отчетную дату).");
    const Statement ownHolder = {
        "8 1600 12 " + kOwnPeriod,
        "9 1600 12 имуществе, принадлежащем мне на праве собственности, о вкладах в банках, ценных бумагах, "
        "об "
        "обязательствах имущественного характера по состоянию на конец отчетного периода (на отчетную",
        "11 1600 12 дату):"};
    // The hint is passed with its full "15 1600 9" prefix because the state-post form puts the
    // same words at 1550.
    const Statement relCivil = relativeCandidate(
        5684, 800, "15 1600 9 " + kWorkHint,
        "на замещение должности федеральной государственной службы, который представляет сведения.",
        "документов для замещения должности федеральной государственной службы (на отчетную дату).");
    const Statement relServant = relativeHolder(
        2800, 1200,
        "<1> Сведения представляются отдельно на супругу (супруга) и на каждого из несовершеннолетних детей "
        "федерального государственного служащего, который представляет сведения.");

    // Here both footnote lines are drawn in boxes at 10 points, unlike the 9-point pair of
    // ownCandidate(), so this statement is written out instead of being built by that function.
    const Statement govCandidate = {
        "8 1600 12 сообщаю сведения <1> о своих являющихся объектами налогообложения доходах, ценных бумагах "
        "и",
        "9 1600 12 ином имуществе, принадлежащем мне на праве собственности, о вкладах в банках, об "
        "обязательствах",
        "10 1600 12 имущественного характера:",
        "11 1600 12 " + kSeparator,
        "12 1600 10 " + kAsOfSubmission,
        "13 1600 10 гражданином документов для замещения должности члена Правительства Российской Федерации "
        "(на "
        "отчетную дату)."};
    const Statement govRelativeCandidate = {
        "8 1600 12 сообщаю сведения <2> о являющихся объектами налогообложения доходах моей (моего)",
        "R 9 9650",
        "9 1600 12 {rel}",
        "R 10 1600",
        "10 1600 10 " + kRelationCaption,
        "11 1600 14 {N}",
        "R 12 1600",
        "12 1600 10 " + kNameCaption,
        "13 1600 12 {P}",
        "R 14 1600",
        "14 1600 9 " + kWorkHint,
        "15 1600 12 ценных бумагах и ином имуществе, принадлежащем ей (ему) на праве собственности, о "
        "вкладах",
        "16 1600 12 в банках, об обязательствах имущественного характера:",
        "17 1600 12 " + kSeparator,
        "18 1600 9 <1> Сведения представляются отдельно на супругу (супруга) и на каждого из "
        "несовершеннолетних детей "
        "гражданина, претендующего на замещение должности члена Правительства Российской Федерации, который "
        "представляет сведения.",
        "20 1600 9 <2> Сведения, за исключением сведений о доходах, указываются по состоянию на 1-е число "
        "месяца, "
        "предшествующего месяцу подачи гражданином документов для замещения должности члена Правительства "
        "Российской Федерации (на отчетную дату)."};
    const Statement govHolder = {
        "8 1600 12 сообщаю сведения о являющихся объектами налогообложения доходах за отчетный финансовый "
        "год",
        "9 1600 12 с 1 января 20{yy} г. по 31 декабря 20{yy} г., ценных бумагах и ином имуществе, "
        "принадлежащем "
        "мне на",
        "10 1600 12 праве собственности, о вкладах в банках, об обязательствах имущественного характера по "
        "состоянию",
        "11 1600 12 на конец отчетного периода (на отчетную дату):"};
    const Statement govRelativeHolder = {
        "8 1600 12 сообщаю сведения о являющихся объектами налогообложения доходах за отчетный финансовый "
        "год",
        "9 1600 12 с 1 января 20{yy}г. по 31 декабря 20{yy}г. моей (моего) {rel}",
        "R 10 6000",
        "10 5300 9 " + kRelationCaption,
        "11 1600 14 {N}",
        "R 12 1600",
        "12 1600 10 " + kNameCaption,
        "13 1600 12 {P}",
        "R 14 1600",
        "14 1550 9 " + kWorkHint,
        "15 1600 12 ценных бумагах и ином имуществе, принадлежащем ей (ему) на праве собственности, о "
        "вкладах в",
        "16 1600 12 банках, об обязательствах имущественного характера по состоянию на конец отчетного "
        "периода",
        "17 1600 12 (на отчетную дату):",
        "18 1600 12 " + kSeparator,
        "19 1600 9 <1> Сведения представляются отдельно на супругу (супруга) и на каждого из "
        "несовершеннолетних детей "
        "члена Правительства",
        "20 1600 9 Российской Федерации, который представляет сведения."};
    const Statement stateRelativeCandidate = relativeCandidate(
        6000, 1600, "15 1550 9 " + kWorkHint,
        "на замещение государственной должности Российской Федерации, который представляет сведения.",
        "гражданином документов для замещения государственной должности Российской Федерации (на отчетную "
        "дату).");
    const Statement stateRelativeHolder = relativeHolder(
        2000, 1600,
        "<1> Сведения представляются отдельно на супругу (супруга) и на каждого из несовершеннолетних детей "
        "лица, "
        "замещающего государственную должность Российской Федерации, которое представляет сведения.");
    const Statement institutionCandidate = {
        "8 1600 12 сообщаю сведения о своих доходах, об имуществе, о вкладах в банках, ценных бумагах, об "
        "обязательствах имущественного характера:"};
    // The three spaces before {rel} are intended to be matched: the text of an entry is cut off
    // with section(), which keeps repeated spaces as they are.
    const Statement institutionRelativeCandidate = {
        "8 1600 12 сообщаю сведения о доходах моей (моего)   {rel}",
        "R 9 5200",
        "9 1600 10 " + kRelationCaption,
        "10 1600 14 {N}",
        "R 11 1600",
        "11 1600 10 " + kNameCaption,
        "12 1600 12 {P}",
        "R 13 1600",
        "13 1200 9 " + kWorkHint,
        "14 1600 12 об имуществе, о вкладах в банках, ценных бумагах, об обязательствах имущественного "
        "характера.",
        "15 1600 12 " + kSeparator,
        "16 1600 9 <1> Сведения представляются отдельно на супругу (супруга) и на каждого из "
        "несовершеннолетних детей "
        "лица, поступающего на работу на должность руководителя федерального государственного учреждения, "
        "представляющего сведения."};
    const Statement institutionHolder = {
        "8 1600 12 " + kOwnPeriod,
        "9 1600 12 имуществе, о вкладах в банках, ценных бумагах, об обязательствах имущественного характера "
        "по",
        "10 1600 12 состоянию на конец отчетного периода (на отчетную дату):"};
    const Statement institutionRelativeHolder = {
        "8 1600 12 сообщаю сведения о своих доходах за отчетный период с 1 января 20{yy} г. по 31 декабря "
        "20{yy} г.,",
        "9 1600 12 моей (моего) {rel}",
        "R 10 3400",
        "10 1600 10 " + kRelationCaption,
        "11 1600 14 {N}",
        "R 12 1600",
        "12 1600 10 " + kNameCaption,
        "13 1600 12 {P}",
        "R 14 1600",
        "14 1200 9 " + kWorkHint,
        "15 1600 12 об имуществе, о вкладах в банках, ценных бумагах, об обязательствах имущественного "
        "характера по "
        "состоянию на конец отчетного периода (на отчетную дату).",
        "17 1600 12 " + kSeparator,
        "18 1600 9 <1> Сведения представляются отдельно на супругу (супруга) и на каждого из "
        "несовершеннолетних детей "
        "руководителя федерального государственного учреждения, который представляющего сведения."};
    const Statement corporationRelativeCandidate = {
        "8 1600 12 сообщаю сведения <2> о доходах моей (моего)   {rel}",
        "R 9 5200",
        "9 1600 10 " + kRelationCaption,
        "10 1600 14 {N}",
        "R 11 1600",
        "11 1600 10 " + kNameCaption,
        "12 1600 12 {P}",
        "R 13 1600",
        "13 1200 9 " + kWorkHint,
        "14 1600 12 об имуществе, принадлежащем ей (ему) на праве собственности, о вкладах в банках, ценных "
        "бумагах, об "
        "обязательствах имущественного характера:",
        "16 1600 12 " + kSeparator,
        "17 1600 9 <1> Сведения представляются отдельно на супругу (супруга) и на каждого из "
        "несовершеннолетних детей "
        "гражданина, претендующего на замещение должности федеральной государственной службы, который "
        "представляет сведения.",
        "19 1600 9 <2> Сведения за исключением сведений о доходах, указываются по состоянию на 1-е число "
        "месяца, "
        "предшествующего месяцу подачи документов для замещения должности федеральной государственной службы "
        "(на "
        "отчетную дату)."};
    const Statement judgeRelativeCandidate = {
        "8 1600 12 сообщаю сведения <1> {rel}",
        "R 9 3400",
        "10 1600 10 (степень родства)",
        "R 11 1600",
        "12 1600 14 {N}",
        "R 13 1600",
        "13 800 10 " + kNameCaption,
        "14 1600 12 {P}",
        "R 15 1600",
        "15 1600 9 " + kWorkHint,
        "16 1600 12 о доходах моих супруга (супруги) и несовершеннолетних детей, об имуществе, принадлежащем "
        "им",
        "17 1600 12 на праве собственности, о вкладах в банках, ценных бумагах, об обязательствах "
        "имущественного "
        "характера:",
        "18 1600 12 " + kSeparator,
        "19 1600 9p <1> Сведения, за исключением сведений о доходах, указываются по состоянию на 1-е число "
        "месяца, в "
        "котором в средствах массовой информации",
        "20 1600 9p было объявлено об открытии вакансии судьи (отчетную дату)."};
    const Statement judgeHolder = {
        "8 1600 12 " + kOwnPeriod,
        "9 1600 12 имуществе, принадлежащем мне на праве собственности, о вкладах в банках, "
        "ценных бумагах, об обязательствах имущественного характера:"};
    // The last text contains a line break. everyVariant treats such an entry specially: it also
    // looks at the placed lines and requires that the part after the break stands alone on the
    // last one.
    const Statement judgeRelativeHolder = {
        "8 1600 12 сообщаю сведения  {rel}",
        "R 9 3400",
        "9 1600 10 (степень родства)",
        "10 1600 14 {N}",
        "R 11 1600",
        "11 800 10 " + kNameCaption,
        "12 1600 12 {P}",
        "R 13 1600",
        "13 1600 9 " + kWorkHint,
        "14 1600 12 о доходах моих супруга (супруги) и несовершеннолетних детей за отчетный период с 01 "
        "января "
        "20{yy} г.",
        "15 1600 12 по 01 декабря 20{yy} г., об имуществе, принадлежащем им на праве собственности, о "
        "вкладах в "
        "банках,\nценных бумагах, об обязательствах имущественного характера:"};

    // Keeps the order of the values in one place, where it must agree with the addColumn calls
    // above. The tag, such as "V=7", names the variant in the test output and can be used to run
    // that row alone.
    auto row = [](int v, const QString& decree, const QString& addressee, const QString& subtitle,
                  const QString& workHint, int shift, const Statement& statement, int advance) {
        QTest::addRow("V=%d", v) << v << decree << addressee << subtitle << workHint << shift << statement
                                 << advance;
    };
    row(0, "558", personnel, "", fullHint, 0, {}, 9);
    row(1, "559", personnel, civilSubtitle, fullHint, 0, ownCivil, 15);
    row(2, "559", personnel, civilRelativeSubtitle, fullHint, 0, relCivil, 25);
    // "FNS" is a marker and not a text to look for: it selects the single tax service line in
    // place of the addressee with its rule and hint.
    row(3, "558", "FNS",
        "характера гражданина, претендующего на замещение должности;члена Правительства Российской Федерации",
        fullHint, 0, govCandidate, 15);
    row(4, "558", "FNS",
        "характера супруги (супруга) и несовершеннолетних детей;гражданина, претендующего на замещение "
        "должности "
        "члена;Правительства Российской Федерации <1>",
        fullHint, 0, govRelativeCandidate, 24);
    row(5, "559", personnel, servantSubtitle, serviceHint, 0, ownHolder, 13);
    row(6, "559", personnel, servantRelativeSubtitle, serviceHintRelative, 0, relServant, 21);
    row(7, "558", "FNS", "характера члена Правительства;Российской Федерации", postHint, 0, govHolder, 13);
    row(8, "558", "FNS",
        "характера супруги (супруга) и несовершеннолетних детей члена Правительства;Российской Федерации <1>",
        postHint, 0, govRelativeHolder, 21);
    row(9, "558", personnel,
        "характера гражданина, претендующего на замещение;государственной должности Российской Федерации",
        fullHint, 0, ownState, 15);
    row(10, "558", personnel,
        "характера супруги (супруга) и несовершеннолетних детей;гражданина, претендующего на "
        "замещение;государственной должности Российской Федерации <1>",
        fullHint, 0, stateRelativeCandidate, 25);
    row(11, "558", personnel, "характера лица, замещающего государственную должность;Российской Федерации",
        postHint, 0, ownHolder, 13);
    row(12, "558", personnel,
        "характера супруги (супруга) и несовершеннолетних детей;лица, замещающего государственную "
        "должность;Российской Федерации <1>",
        postHint, 0, stateRelativeHolder, 21);
    const QString institutionWorkHint = QStringLiteral(
        "1600 11905 (основное место работы, в случае отсутствия основного места работы - род занятий)");
    row(13, "", institution,
        "характера лица, поступающего на работу на должность;руководителя федерального государственного "
        "учреждения",
        institutionWorkHint, 0, institutionCandidate, 17);
    row(14, "", institution,
        "характера супруга (супруги) и несовершеннолетних детей лица, поступающего;на работу на должность "
        "руководителя федерального государственного учреждения <1>",
        institutionWorkHint, 0, institutionRelativeCandidate, 19);
    // Without a place of work the shift is -3: the address and the statement move up three lines,
    // 720 twips. The addressee is empty as well, so this row also covers the page without the
    // addressee line and its rule.
    row(15, "", "", "характера руководителя федерального государственного учреждения", "", -3,
        institutionHolder, 13);
    row(16, "", QStringLiteral("(указывается наименование федерального органа)"),
        "характера супруга (супруги) и несовершеннолетних детей;руководителя федерального государственного "
        "учреждения <1>",
        "", -3, institutionRelativeHolder, 20);
    // Like variant 0 this one has no statement, but it does have a two-line subtitle. Its lower
    // part starts 480 twips further down, and the advance is 9 in both.
    row(17, "559", personnel,
        "характера гражданина, претендующего на замещение;должности федеральной государственной службы",
        fullHint, 0, {}, 9);
    row(18, "559", personnel, civilRelativeSubtitle, fullHint, 0, corporationRelativeCandidate, 21);
    row(19, "559", personnel, servantSubtitle, serviceHint, 0, ownHolder, 13);
    row(20, "559", personnel, servantRelativeSubtitle, serviceHintRelative, 0, relServant, 21);
    row(21, "559", personnel, civilSubtitle, fullHint, 0, ownCivil, 15);
    row(22, "559", personnel, civilRelativeSubtitle, fullHint, 0, relCivil, 25);
    row(23, "559", personnel, servantSubtitle, serviceHint, 0, ownHolder, 13);
    row(24, "559", personnel, servantRelativeSubtitle, serviceHintRelative, 0, relServant, 21);
    const QString board = QStringLiteral("(указывается наименование квалификационной коллегии судей)");
    const QString court = QStringLiteral("(указывается наименование суда)");
    // The judge candidate's name block has a second line for a long name, hence a shift of +2 for
    // what follows. The statement is the one of variant 9, checked two lines lower relative to the
    // person line.
    row(25, "", board,
        "Сведения о доходах претендента на должность судьи,;об имуществе, принадлежащем ему на праве "
        "собственности,;и обязательствах имущественного характера претендента;на должность судьи",
        fullHint, 2, ownState, 15);
    row(26, "", board,
        "Сведения о доходах супруга (супруги);и несовершеннолетних детей претендента на должность;судьи, об "
        "имуществе, принадлежащем ему на праве собственности,;и обязательствах имущественного характера "
        "супруга "
        "(супруги);и несовершеннолетних детей претендента на должность судьи",
        fullHint, 2, judgeRelativeCandidate, 23);
    row(27, "", court,
        "Сведения о доходах судьи, об имуществе,;принадлежащем ему на праве собственности,;и обязательствах "
        "имущественного характера судьи",
        "", -3, judgeHolder, 12);
    // Some subtitle pieces begin with a space. Splitting at the semicolons keeps it, so the
    // recorded line has to begin with the space too.
    row(28, "", court,
        "Сведения о доходах супруга (супруги); и несовершеннолетних детей судьи, об имуществе,;принадлежащем "
        "им на "
        "праве собственности, и обязательствах;имущественного характера супруга (супруги); и "
        "несовершеннолетних "
        "детей судьи",
        "", -3, judgeRelativeHolder, 19);
    // Variants 29 to 32 repeat the expectations of 21 to 24. They are listed all the same, because
    // each number has to find its way through FormVariant() and the printing code on its own.
    row(29, "559", personnel, civilSubtitle, fullHint, 0, ownCivil, 15);
    row(30, "559", personnel, civilRelativeSubtitle, fullHint, 0, relCivil, 25);
    row(31, "559", personnel, servantSubtitle, serviceHint, 0, ownHolder, 13);
    row(32, "559", personnel, servantRelativeSubtitle, serviceHintRelative, 0, relServant, 21);
}

// Prints one variant and goes down the page from top to bottom. Positions in the upper part count
// from the page top, those in the lower part from the origin D, which depends on the subtitle and
// moves once more after the person block. The order of the sections is therefore fixed. Mismatches
// gather in PageCheck, while QVERIFY and QCOMPARE end the row at once.
void TestTitlePage::everyVariant() {
    QFETCH(int, v);
    QFETCH(QString, decree);
    QFETCH(QString, addressee);
    QFETCH(QString, subtitle);
    QFETCH(QString, workHint);
    QFETCH(int, shift);
    QFETCH(Statement, statement);
    QFETCH(int, advance);

    const Declaration d = declarationFor(v);
    // Makes sure that the fixture really stands for variant v, before differences on the page are
    // blamed on the printing.
    QCOMPARE(d.FormVariant(), v);
    const PersonData& p = d.person;
    RecordingSurface surface;
    const int y = PrintTitlePage(surface, d);
    PageCheck check(surface);

    // The first item gives the line unit: a 12-point line drawn right-aligned at the top.
    const std::vector<RecordedItem> texts = surface.texts();
    // front() needs at least one item, so an empty page has to end the test here.
    QVERIFY(!texts.empty());
    const RecordedItem& first = texts.front();
    // Without a decree a single space is drawn in its place. It has the same font and therefore
    // the same height, so the line unit can be measured on the forms without a header too.
    QCOMPARE(first.text, decree.isEmpty() ? std::string(" ") : cp(QStringLiteral("Утверждена Указом")));
    QCOMPARE(first.box.top, -567);
    QCOMPARE(first.box.right, 10764 - 20);
    QCOMPARE(first.font.size, 12);
    // The recorded height is positive, but y falls down the page, so the unit is negated: 12
    // points * 20 twips = 240 becomes -240, and adding L goes one line down.
    const int L = -first.height;
    QCOMPARE(L, -240);
    const auto upper = [&](int n) { return n * L - 567; };

    // 1. The decree.
    const std::string president = cp(QStringLiteral("Президента Российской Федерации"));
    const std::string decree558 = cp(QStringLiteral("от 18 мая 2009 г. № 558"));
    const std::string decree559 = cp(QStringLiteral("от 18 мая 2009 г. № 559"));
    // The forms without a decree must show neither the president's line nor either number. The
    // others must show one number and not the other, so that printing both would be noticed.
    if (decree.isEmpty()) {
        check.absent(president, "header");
        check.absent(decree558, "header");
        check.absent(decree559, "header");
    } else {
        check.rightAligned(president, 10804, upper(1), "header");
        check.rightAligned(decree == "558" ? decree558 : decree559, 10804, upper(2), "decree");
        check.absent(decree == "558" ? decree559 : decree558, "decree");
    }

    // 2. The addressee.
    const std::string tax = cp(QStringLiteral("В Федеральную налоговую службу"));
    const std::string to = cp(QStringLiteral("В"));
    if (addressee == "FNS") {
        check.rightAligned(tax, 10804, upper(4), "tax service");
        check.absent(to, "addressee");
        check.absent(p.addressee, "addressee");
    } else if (addressee.isEmpty()) {
        check.absent(tax, "addressee");
        check.absent(to, "addressee");
        check.absent(p.addressee, "addressee");
        // This rule belongs to the addressee line and has to disappear with it, or an empty line
        // to fill in would be left on the page.
        QVERIFY(!check.hasRule(1780, 4 * L - 570));
    } else {
        check.text(to, 1600, upper(3), "addressee");
        check.text(p.addressee, 1780, upper(3), "addressee");
        check.rule(1780, 4 * L - 570, "addressee rule");
        check.boxed(cp(addressee), 567, 11905, upper(4), TextAlign::Center, 10, false, "addressee hint");
        check.absent(tax, "addressee");
    }

    // 3. The title.
    const bool judge = v >= 25 && v <= 28;
    const std::string certificate = cp(QStringLiteral("СПРАВКА"));
    const std::string about = cp(QStringLiteral("о доходах, об имуществе и обязательствах имущественного"));
    if (judge) {
        check.absent(certificate, "title");
        check.absent(about, "title");
    } else {
        check.boxed(certificate, 567, 11905, upper(6), TextAlign::Center, 12, true, "title");
        check.boxed(about, 567, 11905, upper(7), TextAlign::Center, 12, true, "title");
    }

    // 4. The subtitle, one 12-point line under the other; the lower part begins a line below it.
    const QStringList subtitleLines = subtitle.isEmpty() ? QStringList() : subtitle.split(';');
    // For variant 1 the first subtitle line is at upper(8) = -2487 and the second at -2727. The
    // loop leaves -2967, and the line added afterwards puts the origin of the lower part at -3207.
    int subtitleTop = upper(judge ? 6 : 8);
    for (const QString& line : subtitleLines) {
        check.boxed(cp(line), 567, 11905, subtitleTop, TextAlign::Center, 12, true, "subtitle");
        subtitleTop -= 240;
    }
    int D = subtitleTop + L;
    // D is captured by reference. The same lower() therefore counts from the shifted origin once D
    // has been changed after the person block.
    const auto lower = [&](int k) { return k * L + D; };

    // 5. The person block.
    const std::string nameLine = cp(QStringLiteral("Иванов Петр Сергеевич, 01.02.1970"));
    const std::string nameCaption = cp(kNameCaption);
    if (v == 25 || v == 26) {
        check.text(cp(QStringLiteral("Я, претендент на должность судьи")), 1600, lower(0), "person");
        check.rule(4800, lower(1), "person");
        check.rule(1600, lower(3), "person");
        check.boxed(nameCaption, 1567, 11905, lower(3), TextAlign::Center, 10, false, "person");
        check.boxed(nameLine, 4900, 11905, lower(0), TextAlign::Left, 14, true, "name line");
    } else if (v == 27 || v == 28) {
        check.text(cp(QStringLiteral("Я, судья")), 1600, lower(0), "person");
        check.rule(2400, lower(1), "person");
        check.boxed(nameCaption, 1567, 11905, lower(1), TextAlign::Center, 10, false, "person");
        // Compared by its left edge alone, where the other branches also require the box, the
        // alignment and the 14-point bold font.
        check.text(nameLine, 2800, lower(0), "name line");
    } else {
        check.text(cp(QStringLiteral("Я,")), 1600, lower(0), "person");
        check.rule(1700, lower(1), "person");
        check.boxed(nameCaption, 567, 11905, lower(1), TextAlign::Center, 10, false, "person");
        check.boxed(nameLine, 1900, 11905, lower(0), TextAlign::Left, 14, true, "name line");
    }
    D += shift * L;

    // 6. The place of work: the fixture's is long enough to take two lines.
    // The fixture's place of work is long enough to take two lines: it breaks at the last
    // space that leaves the first line within 8500 twips in the page's base font.
    const PageFonts& fonts = PageFonts::instance();
    // Starts with the whole text and goes back one space at a time until the part before the cut
    // fits. This relies on the text having a space early enough for the first part to fit.
    size_t cut = p.workPlace.size();
    while (fonts.width(kBaseFont, p.workPlace.substr(0, cut)) > 8500)
        cut = p.workPlace.rfind(' ', cut - 1);
    const std::string work1 = p.workPlace.substr(0, cut);
    // The space at the cut belongs to neither line. Skipping it requires the cut to lie inside the
    // text, which is why the fixture has to be too long for one line.
    const std::string work2 = p.workPlace.substr(cut + 1);
    QVERIFY(fonts.width(kBaseFont, work1) <= 8500 && !work2.empty());
    // An empty hint column marks the forms without a place of work. The value is still filled in
    // in the declaration, so this proves that the printing leaves it out and not that it was
    // missing.
    if (workHint.isEmpty()) {
        check.absent(work1, "work place");
        check.absent(work2, "work place");
    } else {
        check.rule(1600, lower(3), "work place");
        check.rule(1600, lower(4), "work place");
        // The first two words are the edges of the box and the rest is the text. The text contains
        // spaces itself, so it is taken with section() from the third word on, not from the split
        // list.
        const QStringList hint = workHint.split(' ');
        check.boxed(cp(workHint.section(' ', 2)), hint[0].toInt(), hint[1].toInt(), lower(4),
                    TextAlign::Center, hint[0] == "1200" ? 9 : 10, false, "work hint");
        check.boxed(work1, 1600, 10804, lower(2), TextAlign::Left, 12, false, "work place");
        check.boxed(work2, 1600, 10804, lower(3), TextAlign::Left, 12, false, "work place");
    }

    // 7. The address.
    check.boxed(cp(QStringLiteral("проживающий по адресу:")), 1600, 11905, lower(5), TextAlign::Left, 12,
                false, "address");
    check.boxed(cp(QStringLiteral("(адрес места жительства)")), 1600, 11905, lower(6), TextAlign::Center, 10,
                false, "address");
    check.rule(3800, lower(6), "address");
    check.rule(1600, lower(8), "address");
    check.text(cp(QStringLiteral("Москва, ул. Тверская, д. 1, кв. 2")), 4000, lower(5), "address");

    // 8. The statement.
    const auto fill = [&](QString text) {
        // Each mark is replaced wherever it occurs, so a sentence with two years needs no special
        // care. The filling works on a copy and leaves the table's entry as it was.
        text.replace("{yy}", "09");
        text.replace("{rel}", show(p.relation));
        // The relative's name is written as it should appear, joined with the birth date, instead
        // of being built by the code under test.
        text.replace("{N}", QStringLiteral("Иванов Сергей Петрович, 03.04.2005"));
        text.replace("{P}", show(p.relWorkPlace));
        return text;
    };
    for (const QString& expected : statement) {
        const QStringList parts = expected.split(' ');
        if (parts[0] == "R") {
            check.rule(parts[2].toInt(), lower(parts[1].toInt()), "statement");
            continue;
        }
        const int top = lower(parts[0].toInt());
        const int left = parts[1].toInt();
        // "9p" is taken apart into the size 9 and the requirement that the text be drawn at a
        // point.
        const bool atPoint = parts[2].endsWith('p');
        const int size = QString(parts[2]).remove('p').toInt();
        const QString text = fill(expected.section(' ', 3));
        check.text(cp(text), left, top, "statement");
        if (const RecordedItem* item = check.at(cp(text), top, "statement")) {
            // Tells the two ways of drawing apart. A text at a point has no box to wrap or shrink
            // in, so a long footnote line drawn the wrong way would look different even with the
            // same x and y.
            QVERIFY2((item->kind == Kind::TextOut) == atPoint, qPrintable(text));
            // Smaller only when the text is too wide for its box at the given size.
            if (item->font.size != size)
                QVERIFY2(item->font.size < size && fonts.width(PageFont{size, item->font.bold}, item->text) >
                                                       item->box.right - item->box.left,
                         qPrintable(QStringLiteral("%1 pt: %2").arg(item->font.size).arg(text)));
        }
        if (!text.contains('\n'))
            continue;
        // A text that starts a new line within its box.
        if (const RecordedItem* item = check.at(cp(text), top, "statement")) {
            // The part before the break may wrap too, so two lines are the minimum. The part after
            // it has to fill exactly the last line, which stands 240 twips below its predecessor:
            // with three lines, 480 below the top of the text.
            QVERIFY(item->lines.size() >= 2);
            QCOMPARE(show(item->lines.back().text), text.section('\n', 1));
            QCOMPARE(item->lines.back().top, top - 240 * int(item->lines.size() - 1));
        }
    }
    // From line 8 on there is nothing but the address block's last rule and the statement.
    int fromLine8 = 0;
    for (const RecordedItem& item : surface.items)
        if (item.box.top <= lower(8))
            ++fromLine8;
    QCOMPARE(fromLine8, 1 + int(statement.size()));

    // Comes after the checks by position, so that one run shows all the differences gathered up to
    // here, and before the checks of the page limits, which stop at the first failure.
    QVERIFY2(check.errors.isEmpty(), qPrintable(check.errors.join('\n')));

    // 9. The y handed on, below everything on the page.
    QCOMPARE(y, lower(advance));
    // Nothing may leave the first page or reach below the y handed on, or section 1 would be
    // printed over it. For variant 1 that limit is -3207 - 15 * 240 = -6807.
    for (const RecordedItem& item : surface.items) {
        QCOMPARE(item.page, 0);
        if (item.kind == Kind::Line) {
            QVERIFY(item.box.top <= -567 && item.box.top >= y);
            continue;
        }
        for (const PlacedLine& line : item.lines) {
            // A placed line's lower edge is its top minus 20 twips per point, 280 for the 14-point
            // name. Testing placed lines and not boxes matters for wrapped texts and for boxes
            // wider than what is written in them.
            QVERIFY2(line.top <= -567 && line.top - 20 * item.font.size >= y, qPrintable(show(line.text)));
            QVERIFY2(line.x >= 0 && line.x + line.width <= kA4PageTwips.width(), qPrintable(show(line.text)));
        }
    }
}

// The judge candidate's name line: at most 46 characters on line 0 from x = 4900; a longer one
// is split after its last space among the first 46 characters and goes on on line 2 from 1600.
void TestTitlePage::judgeCandidateName_data() {
    // The value "  .  .    " is a date mask with no digits filled in; the rows using it expect a
    // name line without a comma and date. That lets them hit a length exactly. line0 and line2
    // joined must give the whole line, including the space at which it was split.
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("patronymic");
    QTest::addColumn<QString>("birthDate");
    QTest::addColumn<QString>("line0");
    QTest::addColumn<QString>("line2"); // "-" when the name is not split

    // 19 + 1 + 12 + 1 + 13 = 46 characters.
    QTest::newRow("46 characters") << "Константинопольская"
                                   << "Александрина"
                                   << "Святославовна"
                                   << "  .  .    "
                                   << "Константинопольская Александрина Святославовна"
                                   << "-";
    // "Константинопольский Александр Святославович, 01.02.1970": 55 characters, the last
    // space at or before position 46 is the one after the comma (position 45).
    QTest::newRow("split at a space") << "Константинопольский"
                                      << "Александр"
                                      << "Святославович"
                                      << "01.02.1970"
                                      << "Константинопольский Александр Святославович, "
                                      << "01.02.1970";
    // A space exactly at position 46 stays on line 0.
    QTest::newRow("space at 46") << "Константинопольская-Оглы"
                                 << "Александра-Анастасия"
                                 << "Петровна"
                                 << "  .  .    "
                                 << "Константинопольская-Оглы Александра-Анастасия "
                                 << "Петровна";
    // Exactly 47 characters, the only space at position 25.
    QTest::newRow("47 characters") << "Константинопольская-Оглы"
                                   << "Александра-Мариам-Анна"
                                   << ""
                                   << "  .  .    "
                                   << "Константинопольская-Оглы "
                                   << "Александра-Мариам-Анна";
    // No space among the first 46 characters: line 0 stays empty.
    QTest::newRow("no space before 46") << "Константинопольская-Заднепровская-Остроградская"
                                        << "Анна"
                                        << ""
                                        << "  .  .    "
                                        << ""
                                        << "Константинопольская-Заднепровская-Остроградская Анна";
}

// Each row is printed for both judge candidate forms. They treat the declarant's name alike, but
// the number of subtitle lines differs, so the name line has to be found at two different heights.
void TestTitlePage::judgeCandidateName() {
    QFETCH(QString, surname);
    QFETCH(QString, name);
    QFETCH(QString, patronymic);
    QFETCH(QString, birthDate);
    QFETCH(QString, line0);
    QFETCH(QString, line2);

    for (int v : {25, 26}) {
        Declaration d = declarationFor(v);
        d.person.surname = cp(surname);
        d.person.firstName = cp(name);
        d.person.patronymic = cp(patronymic);
        d.person.birthDate = birthDate.toStdString();
        // The unsplit line is checked first. Together with the two checks of the pieces on the
        // page this shows that the split loses no character and adds none.
        const std::string full = DeclarantNameLine(d);
        QCOMPARE(cp1251::decode(full), line2 == "-" ? line0 : line0 + line2);
        // Guards the table itself: an unsplit row must be exactly at the limit and a split one
        // beyond it, or the row would no longer test the boundary.
        if (line2 == "-")
            QCOMPARE(int(full.size()), 46);
        else
            QVERIFY(full.size() >= 47);

        RecordingSurface surface;
        PrintTitlePage(surface, d);
        PageCheck check(surface);
        // The line unit is fixed here, as everyVariant already establishes it. The person line
        // then comes at 11 * -240 - 567 = -3207 for variant 25 and one line lower, at -3447, for
        // 26.
        const int L = -240;
        // The subtitles of 25 and 26 have 4 and 5 lines from line 6.
        const int D = 6 * L - 567 + (v == 25 ? 4 : 5) * L + L;
        if (line2 == "-") {
            check.boxed(cp(line0), 4900, 11905, D, TextAlign::Left, 14, true, "line 0");
            for (const RecordedItem& item : surface.texts())
                QVERIFY(item.box.top != 2 * L + D || item.font.size != 14);
        } else {
            // A split name uses kDefaultRight as the right edge of both boxes, in place of 11905.
            // In the row without an early space line0 is empty, and an empty text is still
            // expected at 4900.
            check.boxed(cp(line0), 4900, kDefaultRight, D, TextAlign::Left, 14, true, "line 0");
            check.boxed(cp(line2), 1600, kDefaultRight, 2 * L + D, TextAlign::Left, 14, true, "line 2");
        }
        QVERIFY2(check.errors.isEmpty(), qPrintable(check.errors.join('\n')));
    }
}

// The address: region + ", " + address on line 5 from 4000, continued on line 7 from 1600 when
// longer than 70 characters; without an address the region alone, double-spaced.
void TestTitlePage::address_data() {
    // part1 and part2 are used by the rows with an address. The rows with a region alone leave
    // them empty, because address() works out their break from the font widths.
    QTest::addColumn<int>("v");
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("part1");
    QTest::addColumn<QString>("part2"); // at x = 1600 on line 7

    // "Москва, " is 8 characters; 62 more make 70, which still fits on one line.
    const QString address62 =
        QStringLiteral("ул. Большая Никитская, д. 10, корп. 2, стр. 3, кв. 145, под. 6");
    QTest::newRow("70 characters") << 1 << "Москва" << address62 << "Москва, " + address62 << "";
    // One character more than the row before: 8 + 63 = 71.
    const QString address71 =
        QStringLiteral("ул. Большая Никитская, д. 10, корп. 2, стр. 3, кв. 145, подъезд");
    QTest::newRow("71, split at a space")
        << 1 << "Москва" << address71 << "Москва, ул. Большая Никитская, д. 10, корп. 2, стр. 3, кв. 145,"
        << " подъезд";
    // The text has 72 characters, with a comma at position 63 and the nearest space before it. The
    // later of the two is where the text breaks, and as with a space, the separator itself goes to
    // the second line.
    const QString commas = QStringLiteral("ул. Большая Никитская, д. 10, корп. 2, стр. 3, кв. 145,подъезд-6");
    QTest::newRow("split at a comma")
        << 1 << "Москва" << commas << "Москва, ул. Большая Никитская, д. 10, корп. 2, стр. 3, кв. 145"
        << ",подъезд-6";
    // Variant 15 has no place of work: its address sits three lines higher.
    QTest::newRow("71, variant 15") << 15 << "Москва" << address71
                                    << "Москва, ул. Большая Никитская, д. 10, корп. 2, стр. 3, кв. 145,"
                                    << " подъезд";
    QTest::newRow("region alone") << 1 << "Ярославская область"
                                  << ""
                                  << ""
                                  << "";
    QTest::newRow("long region alone")
        << 1 << "Республика Северная Осетия - Алания, округ Владикавказ-Заводской-Промышленный"
        << ""
        << ""
        << "";
    // Its first line is too wide for the box at 12 points and shrinks, so the second moves up
    // by twice what the first line lost.
    QTest::newRow("long region, shrunk")
        << 1 << "Республика Северная Осетия - Алания, городской округ Владикавказ, поселок Заводской"
        << ""
        << ""
        << "";
}

// Follows one of two ways, depending on whether there is an address. An address is split by
// counting characters, a region alone by measured width, so the expected second line is found
// differently and also starts at a different x.
void TestTitlePage::address() {
    QFETCH(int, v);
    QFETCH(QString, region);
    QFETCH(QString, address);
    QFETCH(QString, part1);
    QFETCH(QString, part2);

    Declaration d = declarationFor(v);
    d.person.region = cp(region);
    d.person.address = cp(address);
    RecordingSurface surface;
    PrintTitlePage(surface, d);
    PageCheck check(surface);

    // The "проживающий по адресу:" label is on line 5 of the lower part.
    const std::optional<RecordedItem> label = surface.findText(cp(QStringLiteral("проживающий по адресу:")));
    // The label is the anchor for the checks below, and its position may be read only once it is
    // known to be there.
    QVERIFY(label);
    const int line5 = label->box.top;
    // Holds for the two variants in the table, 1 and 15. A row with another variant needs its own
    // number of subtitle lines here and its own shift in the next comparison.
    const int subtitleLines = v == 15 ? 1 : 2;
    // Confirms the anchor independently of the print result: variant 1 gives -3207 - 5 * 240 =
    // -4407, and variant 15, with one subtitle line and the address three lines higher, gives
    // -2967 - 2 * 240 = -3447.
    QCOMPARE(line5, 8 * -240 - 567 - subtitleLines * 240 - 240 + (v == 15 ? 2 : 5) * -240);

    if (address.isEmpty()) {
        // The region alone, broken at the last space that leaves the first line within 6500
        // twips in the page's base font, double-spaced: the second line on line 7 from x = 800.
        const std::string text = cp(region);
        const PageFonts& fonts = PageFonts::instance();
        // Goes back from the end one space at a time, as for the place of work, but with a limit
        // of 6500 twips. A region that fits leaves the cut at the end of the text, which the
        // branch below takes as "no second line".
        size_t cut = text.size();
        while (fonts.width(kBaseFont, text.substr(0, cut)) > 6500)
            cut = text.rfind(' ', cut - 1);
        check.boxed(text.substr(0, cut), 4000, 10804, line5, TextAlign::Left, 12, false, "region");
        if (cut == text.size()) {
            // x = 800 serves as the sign of a second line. That works for variant 1, where no
            // other expected text starts there; in variant 2 the name caption does.
            for (const RecordedItem& item : surface.texts())
                QVERIFY(item.box.left != 800);
        } else if (const auto first = surface.findText(text.substr(0, cut)); first) {
            // Double spacing means 480 twips at 12 points. When the first line has shrunk, twice
            // its own height counts: at a height of 220 the second line would come 440 below, 40
            // higher than usual.
            const int line7 = first->font.size == 12 ? line5 - 480 : line5 - 2 * first->height;
            // Requires the shrinking in the row named after it and forbids it in the others, so
            // that neither row silently ends up testing the other case. Comparing with a
            // QByteArray compares the characters of the tag and not its address.
            QCOMPARE(QTest::currentDataTag() == QByteArray("long region, shrunk"), first->font.size < 12);
            check.boxed(text.substr(cut + 1), 800, 10804, line7, TextAlign::Left, 12, false, "region");
        }
    } else {
        check.text(cp(part1), 4000, line5, "address part 1");
        check.text(cp(part2), 1600, line5 - 480, "address part 2");
        QVERIFY(surface.findText(cp(part1))->kind == Kind::TextOut);
        // Checks that the table's two parts make up the full text, with 2 for the comma and space
        // between region and address: 6 + 2 + 63 = 63 + 8 in the row with 71 characters.
        QCOMPARE(region.size() + 2 + address.size(), part1.size() + part2.size());
    }
    QVERIFY2(check.errors.isEmpty(), qPrintable(check.errors.join('\n')));
}

// The relative's name line on the statement's line: with ", " and the birth date only when
// the date is filled in.
void TestTitlePage::relativeNameLine_data() {
    // The rows use different variants because the name stands on a different statement line in
    // each. The line is counted from the person line, so a shift has to be included: for variant
    // 28 it is 10 - 3 = 7. A mask without digits and an empty date must both suppress the comma.
    QTest::addColumn<int>("v");
    QTest::addColumn<QString>("birthDate");
    QTest::addColumn<QString>("patronymic");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("line");

    QTest::newRow("dated") << 2 << "03.04.2005"
                           << "Петрович"
                           << "Иванов Сергей Петрович, 03.04.2005" << 12;
    QTest::newRow("mask") << 6 << "  .  .    "
                          << "Петрович"
                          << "Иванов Сергей Петрович" << 11;
    QTest::newRow("empty") << 14 << ""
                           << "Петрович"
                           << "Иванов Сергей Петрович" << 10;
    QTest::newRow("no patronymic") << 28 << "03.04.2005"
                                   << ""
                                   << "Иванов Сергей, 03.04.2005" << 10 - 3;
}

// Changes the relative's date and patronymic alone and looks the name up by its full expected
// text. A stray comma or a double space from the missing patronymic would thus make the search
// fail.
void TestTitlePage::relativeNameLine() {
    QFETCH(int, v);
    QFETCH(QString, birthDate);
    QFETCH(QString, patronymic);
    QFETCH(QString, expected);
    QFETCH(int, line);

    Declaration d = declarationFor(v);
    d.person.relBirthDate = birthDate.toStdString();
    d.person.relPatronymic = cp(patronymic);
    RecordingSurface surface;
    PrintTitlePage(surface, d);

    // Line `line` of the lower part, counted from the "Я," line.
    const std::optional<RecordedItem> name = surface.findText(cp(expected));
    QVERIFY2(name, qPrintable(expected));
    // The name must keep its full 14 points, unlike in everyVariant, where a smaller size is
    // accepted for a text too wide for its box.
    QCOMPARE(name->font.size, 14);
    QVERIFY(name->font.bold);
    QCOMPARE(name->box.left, 1600);
    QCOMPARE(name->box.right, 11150);
    // The height is measured from the person line on the same page, so the test needs no knowledge
    // of header and subtitle. That line begins differently on the judges' own forms.
    const std::string me = cp(v >= 27 ? QStringLiteral("Я, судья") : QStringLiteral("Я,"));
    QCOMPARE(name->box.top, surface.findText(me)->box.top + line * -240);
}

// Empty optional fields print as empty texts: the addressee leaves "В" and its rule, an empty
// relation leaves the sentence without it.
void TestTitlePage::emptyFields() {
    // Variant 2 prints both fields, the addressee above the title and the relation in the
    // statement, so one page serves for both.
    Declaration d = declarationFor(2);
    d.person.addressee.clear();
    d.person.relation.clear();
    RecordingSurface surface;
    PrintTitlePage(surface, d);
    PageCheck check(surface);
    check.text(cp(QStringLiteral("В")), 1600, 3 * -240 - 567, "addressee");
    // The empty text has to be recorded at its usual place: the item is still drawn and not
    // skipped.
    check.text("", 1780, 3 * -240 - 567, "addressee");
    check.rule(1780, 4 * -240 - 570, "addressee");
    // The space that separates the words from the relation remains at the end of the sentence.
    QVERIFY(surface.findText(cp(QStringLiteral("сообщаю сведения <2> о доходах моей (моего) "))));
    QVERIFY2(check.errors.isEmpty(), qPrintable(check.errors.join('\n')));
}

void TestTitlePage::noOverprint_data() {
    QTest::addColumn<int>("v");
    // Covers the variants 0 to 32, both ends included, the same range as the rows of everyVariant.
    for (int v = 0; v <= 32; ++v)
        QTest::addRow("V=%d", v) << v;
}

// Compares what is on the page with itself and needs no expected positions. It finds collisions
// between texts that are each where their entry says, for instance when a text wraps onto more
// lines than the entry below it allows for.
void TestTitlePage::noOverprint() {
    QFETCH(int, v);
    RecordingSurface surface;
    PrintTitlePage(surface, declarationFor(v));
    // The area covered by one placed line, with its text for the message. A wrapped text gives
    // several cells, and its width is that of the writing, not of the box, since boxes overlap
    // freely on this page.
    struct Cell {
        TwipRect box;
        std::string text;
    };
    std::vector<Cell> cells;
    // The name lines are 14 point on the page's 12-point line grid: their descent reaches
    // into the next line by design, so a cell counts at most one grid line (240) high.
    for (const RecordedItem& item : surface.texts())
        for (const PlacedLine& line : item.lines)
            if (line.width > 0)
                cells.push_back({TwipRect{line.x, line.top, line.x + line.width,
                                          line.top - std::min(20 * item.font.size, 240)},
                                 line.text});
    QStringList overlaps;
    // Starting j behind i takes each pair once and does not compare a cell with itself.
    for (size_t i = 0; i < cells.size(); ++i)
        for (size_t j = i + 1; j < cells.size(); ++j) {
            const TwipRect& a = cells[i].box;
            const TwipRect& b = cells[j].box;
            // Two cells collide when they overlap both across and down. As y falls down the page,
            // bottom is smaller than top. The strict comparisons let neighbours touch: a cell from
            // -1000 to -1240 and one starting at -1240 are fine.
            if (a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top)
                overlaps << QStringLiteral("\"%1\" (%2..%3, %4) and \"%5\" (%6..%7, %8)")
                                .arg(show(cells[i].text))
                                .arg(a.left)
                                .arg(a.right)
                                .arg(a.top)
                                .arg(show(cells[j].text))
                                .arg(b.left)
                                .arg(b.right)
                                .arg(b.top);
        }
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join('\n')));
}

// Supplies main() with the application object in place before the tests run. The .moc file is
// included below because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TestTitlePage)
#include "TestTitlePage.moc"
