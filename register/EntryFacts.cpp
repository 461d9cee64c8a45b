#include "register/EntryFacts.h"

#include "model/Cp1251.h"
#include "model/DeclarationJson.h"
#include "model/Numbers.h"
#include "model/StackGrouping.h"
#include "print/SectionCells.h"

#include <QDate>

namespace {

// Keeps the first message a fill shows; the fill of stored rows asks nothing.
class FirstMessage : public Dialogs {
public:
    void message(const QString&, const QString& text, MessageIcon) override {
        if (first.isEmpty())
            first = text;
    }
    bool question(const QString&, const QString&, MessageIcon) override { return true; }
    QString first;
};

QString keyPart(const QString& text) {
    QString out = text.trimmed().toCaseFolded();
    out.replace(QChar(0x451), QChar(0x435)); // ё and е are one letter in a name
    return out;
}

} // namespace

QString EntryFacts::subjectName() const {
    return aboutRelative ? QStringLiteral("relative") : QStringLiteral("declarant");
}

QString EntryFacts::positionName() const {
    return holder ? QStringLiteral("holder") : QStringLiteral("candidate");
}

QString EntryFacts::postTypeName() const {
    return postType == PostType::None ? QString() : PostTypeJsonName(postType);
}

QString EntryFacts::fillDateIso() const {
    const QDate date = QDate::fromString(fillDate, QStringLiteral("dd.MM.yyyy"));
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

QString EntryFacts::servantKey() const {
    return QStringList{keyPart(surname), keyPart(firstName), keyPart(patronymic), keyPart(birthDate)}.join(
        QChar(0x1F));
}

QString EntryFacts::personKey() const {
    QString key = servantKey();
    if (aboutRelative)
        key += QChar(0x1E) + QStringList{keyPart(relSurname), keyPart(relFirstName), keyPart(relPatronymic),
                                         keyPart(relBirthDate)}
                                 .join(QChar(0x1F));
    return key;
}

bool DeclarationOfTexts(const std::array<std::string, kSectionCount>& texts, Declaration& d, QString* error) {
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    for (int s = 0; s < kSectionCount; ++s) {
        const auto section = SectionOfSectionText(texts[static_cast<size_t>(s)]);
        if (section != static_cast<Section>(s))
            return fail(QStringLiteral("на месте раздела %1 нет его сведений")
                            .arg(QString::fromLatin1(SectionName(static_cast<Section>(s)))));
    }
    FirstMessage dialogs;
    switch (FillFromSectionTexts(d, texts, dialogs)) {
    case FillResult::Filled:
        return true;
    case FillResult::PersonBlocksDiffer:
        return fail(QStringLiteral("разделы относятся к разным справкам (сведения о лице в них различаются)"));
    case FillResult::IntegrityBroken:
    case FillResult::BadVariant:
        break;
    }
    return fail(dialogs.first);
}

std::optional<EntryFacts> FactsOfTexts(const std::array<std::string, kSectionCount>& texts, QString* error) {
    Declaration d;
    if (!DeclarationOfTexts(texts, d, error))
        return std::nullopt;
    // The person block as written: the filler keeps a declarant's own choices where the block
    // leaves them open, a register must not.
    const ta f = SplitBracketFields(SplitPersonBlock(texts[0]).first);
    auto field = [&f](size_t i) { return cp1251::decode(f.at(i)); };
    EntryFacts facts;
    facts.surname = field(0);
    facts.firstName = field(1);
    facts.patronymic = field(2);
    facts.birthDate = field(3);
    facts.workPlace = field(4);
    facts.addressee = field(7);
    facts.formVariant = ReadInteger(f.at(8)).value_or(0);
    facts.holder = IsHolderVariant(facts.formVariant);
    facts.postType = PostTypeOfVariant(facts.formVariant);
    // Even variants are a relative's; a block without a variant tells it by the relative's name.
    facts.aboutRelative = facts.formVariant != 0 ? facts.formVariant % 2 == 0 : !f.at(9).empty();
    if (facts.aboutRelative) {
        facts.relSurname = field(9);
        facts.relFirstName = field(10);
        facts.relPatronymic = field(11);
        facts.relBirthDate = field(12);
        facts.relation = field(14);
    }
    facts.fillDate = field(15);
    const std::string total = TotalIncome(d);
    facts.totalIncome = cp1251::decode(total);
    facts.totalIncomeValue = ReadDecimal(total).value_or(0);
    return facts;
}
