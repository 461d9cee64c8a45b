/*
 * Takes a declaration from its checks to finished pages. Run passes the checks, the key and the
 * packing of the barcodes before the document begins, so a job stopped up to there has drawn
 * nothing. Each section is then laid out twice by the same function: on a measuring surface from y
 * = 0 to learn its height, and on the printer at the y the previous one returned. Both passes
 * share the packed barcodes, and the reasons for missing ones come back in the placements for the
 * closing message.
 */
#include "print/PrintJob.h"

#include "barcode/WorkingDirectory.h"
#include "packlib/RsaKey.h"
#include "pdf417lib/Pdf417Encoder.h"
#include "print/PageLimits.h"
#include "print/PrintUnit.h"
#include "print/SectionPages.h"
#include "print/Shares.h"
#include "print/TitlePage.h"
#include "surface/MeasuringSurface.h"

#include <algorithm>
#include <utility>

namespace {

bool isEmptyDate(const std::string& s) {
    return s.empty() || s == kEmptyDate;
}

using SectionPrinter = int (*)(PageSurface&, const Declaration&, int, AfterTable, const PageBarcode&);

AfterTable printedAfterTable(bool breakAfterTable) {
    return breakAfterTable ? AfterTable::NextPage : AfterTable::WhereItFits;
}

// One message per reason: "Раздел 3 напечатан ..." or "Разделы 1, 2.1 напечатаны ...".
QString missingBarcodesMessage(const std::vector<std::pair<QString, QStringList>>& byReason) {
    QStringList lines;
    for (const auto& [reason, sections] : byReason) {
        lines << (sections.size() == 1
                      ? QStringLiteral("Раздел %1 напечатан без штрих-кода: %2").arg(sections.first(), reason)
                      : QStringLiteral("Разделы %1 напечатаны без штрих-кода: %2")
                            .arg(sections.join(QStringLiteral(", ")), reason));
    }
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

bool RequiredFieldsFilled(const Declaration& d) {
    const PersonData& p = d.person;
    const bool addresseeShown = p.postType != PostType::Government;
    return !p.surname.empty() && !p.firstName.empty() && !p.patronymic.empty() && !isEmptyDate(p.birthDate) &&
           !d.income.amounts[0].empty() && !p.address.empty() && !(addresseeShown && p.addressee.empty());
}

bool SectionTablesConsistent(const Declaration& d) {
    for (const auto& t : d.tables) {
        if (!t.LastRowConsistent())
            return false;
    }
    return true;
}

QString PartlyFilledQuestion(const Declaration& d) {
    // Indexed by the table's position in d.tables, so the order of these lines must stay that of
    // the tables.
    static const char* const lines[kTableCount] = {
        "\r\n    - \"Раздел 3. Сведения о денежных средствах\";",
        "\r\n    - \"Раздел 4.1. Акции и иное участие в коммерческих организациях\";",
        "\r\n    - \"Раздел 4.2. Иные ценные бумаги\";",
        "\r\n    - \"Раздел 5.1. Объекты недвижимого имущества, находящиеся в пользовании\";",
        "\r\n    - \"Раздел 5.2. Прочие обязательства\";",
    };
    QString text = QStringLiteral("У вас частично заполнены следующие разделы: ");
    for (int t = 0; t < kTableCount; ++t) {
        if (!d.tables[static_cast<size_t>(t)].LastRowConsistent())
            text += QString::fromUtf8(lines[t]);
    }
    return text + QStringLiteral("\r\nВы хотите напечатать справку?");
}

std::vector<SectionPlacement> PrintDeclarationPages(PageSurface& printer, PageSurface& measuring,
                                                    const Declaration& d) {
    // The temporary lives until the call returns, which the pages need: they are handed pointers
    // into it.
    return PrintDeclarationPages(printer, measuring, d, JobBarcodes(d));
}

std::vector<SectionPlacement> PrintDeclarationPages(PageSurface& printer, PageSurface& measuring,
                                                    const Declaration& d, const JobBarcodes& barcodes) {
    std::vector<SectionPlacement> placements;
    int y = PrintTitlePage(printer, d);

    // Measured from 0, the end is the section's height as a negative number, so y + measured
    // foretells where it would end on the page. With y = -9000 and measured = -7500 that is
    // -16500, below -16000: the section moves to the next page and ends near -567 - 7500 = -8067.
    SectionPlacement first{
        Section::S1, y,
        PrintSection1(measuring, d, 0, AfterTable::InOneRun, false, barcodes.measuring(Section::S1))};
    if (y + first.measured < kPageBottomLimit) {
        // Section 1 does not fit under the title page: its barcode and the footer go there,
        // the section itself starts on the next page.
        PrintSection1(printer, d, y, AfterTable::NextPage, true,
                      barcodes.printing(Section::S1, &first.barcodeError));
        printer.endPage();
        y = kPageTop;
        first.newPage = true;
    }
    // Worked out again because y may have become kPageTop. A section moved to a new page breaks
    // after its table only when it is too tall for a whole page: -567 + measured falls below
    // -16000 once measured is below -15433.
    first.breakAfterTable = y + first.measured < kPageBottomLimit;
    QString barcodeError;
    y = first.yAfter = PrintSection1(printer, d, y, printedAfterTable(first.breakAfterTable), false,
                                     barcodes.printing(Section::S1, &barcodeError));
    // After a move the barcode has been drawn under the title page already, and a reason from
    // there is kept; the second call's reason counts only when the first left none.
    if (first.barcodeError.isEmpty())
        first.barcodeError = barcodeError;
    placements.push_back(first);

    struct Step {
        Section section;
        SectionPrinter print;
        int limit;
    };
    // The order here is the print order, since each step starts at the y the one before it
    // returned.
    const Step steps[] = {
        {Section::S21, PrintSection21, kSectionEndLimit},    {Section::S22, PrintSection22, kSectionEndLimit},
        {Section::S3, PrintSection3, kSectionEndLimit},      {Section::S41, PrintSection41, kSectionEndLimit},
        {Section::S42, PrintSection42, kSectionEndLimit},    {Section::S51, PrintSection51, kSectionEndLimit},
        {Section::S52, PrintSection52, kLastSectionEndLimit}};
    for (const Step& step : steps) {
        SectionPlacement placed{
            step.section, y,
            step.print(measuring, d, 0, AfterTable::InOneRun, barcodes.measuring(step.section))};
        // The limit decides how early a section moves. With y = -5000 and measured = -7500 the end
        // is -12500: section 5.2 starts a new page because that is below -12000, while another
        // section would stay, its limit being -15500.
        if (y + placed.measured < step.limit) {
            printer.endPage();
            y = kPageTop;
            placed.newPage = true;
        }
        placed.breakAfterTable = y + placed.measured < kPageBottomLimit;
        y = placed.yAfter = step.print(printer, d, y, printedAfterTable(placed.breakAfterTable),
                                       barcodes.printing(step.section, &placed.barcodeError));
        // Stored only after the printing call, which writes yAfter and, through the pointer,
        // barcodeError into this local copy.
        placements.push_back(placed);
    }
    printer.endPage();
    return placements;
}

JobBarcodes::JobBarcodes(const Declaration& d) {
    // The loop number serves both as the Section value and as the index that operator[] uses
    // later, so the enumerators must run from 0 without gaps.
    for (int s = 0; s < kSectionCount; ++s)
        m_packed[static_cast<std::size_t>(s)] =
            PackSectionBarcode(BuildSectionText(d, static_cast<Section>(s)));
}

QStringList JobBarcodes::tooLong() const {
    QStringList names;
    for (int s = 0; s < kSectionCount; ++s) {
        // Content of exactly kMaxContentLength still fits; one more character puts the section on
        // the list.
        if (m_packed[static_cast<std::size_t>(s)].content.size() > pdf417::kMaxContentLength)
            names << QString::fromLatin1(SectionName(static_cast<Section>(s)));
    }
    return names;
}

// On a false return the outcome is left at its default, Stopped; only the two work-place checks
// write to result. The refusals come before the question, so the user is not asked about a job
// that would be refused anyway.
bool PrintJob::Check(Result& result) {
    // Runs ahead of the checks, so it has been called even when one of them then stops the job.
    if (saveFirst)
        saveFirst();
    const PersonData& p = m_declaration.person;
    if (!RequiredFieldsFilled(m_declaration)) {
        m_dialogs.error(
            QStringLiteral("Внимание! Заполните обязательные поля, выделенные желтым цветом, в разделах: "
                           "Титульная страница, 1. Сведения о доходах!"));
        return false;
    }
    if (p.workPlace.size() < 3) {
        m_dialogs.error(QStringLiteral("Поле \"Основное место работы\" должно быть больше 3-х знаков."));
        result.focusField = QStringLiteral("WorkPlace");
        return false;
    }
    if (p.aboutRelative && p.relWorkPlace.size() < 3) {
        m_dialogs.error(
            QStringLiteral("Дополнительное поле \"Основное место работы\" должно быть больше 3-х знаков."));
        result.focusField = QStringLiteral("WorkPlace2");
        return false;
    }
    // A share the section 4.1 page cannot compute would stop the job half-way: say which
    // row it is before anything is printed.
    QString sharesProblem;
    if (!CheckSharesTable(m_declaration, &sharesProblem)) {
        m_dialogs.error(sharesProblem);
        return false;
    }
    RecordWorkingDirectory();
    // The question is asked only when some table's last row is partly filled; a "no" stops the job
    // like a failed check.
    if (!SectionTablesConsistent(m_declaration) && !m_dialogs.ask(PartlyFilledQuestion(m_declaration)))
        return false;
    return true;
}

PrintJob::Result PrintJob::Run(PageSurface& printer, const QString& deviceName) {
    Result result;
    // With checked set the whole of Check is skipped, saveFirst included.
    if (!checked && !Check(result))
        return result;

    // Without the built-in key no barcode could be printed: a declaration without its
    // barcodes is of no use to the receiving office.
    QString keyError;
    const auto builtInKey = packlib::builtInPublicKey(&keyError);
    if (!builtInKey) {
        m_dialogs.error(QStringLiteral("Штрих-коды не могут быть напечатаны: %1").arg(keyError));
        result.outcome = Outcome::DeviceError;
        return result;
    }

    // Each section is packed once, for both passes.
    const JobBarcodes barcodes(m_declaration);

    // A section whose data do not fit into one symbol is printed without its barcode: tell
    // the user before the pages come out rather than leave it to the receiving office.
    const QStringList tooLong = barcodes.tooLong();
    if (!tooLong.isEmpty()) {
        m_dialogs.message(kAttentionCaption,
                          (tooLong.size() == 1
                               ? QStringLiteral("Сведения раздела %1 не помещаются в штрих-код: этот раздел будет "
                                                "напечатан без штрих-кода.")
                               : QStringLiteral("Сведения разделов %1 не помещаются в штрих-код: эти разделы будут "
                                                "напечатаны без штрих-кода."))
                              .arg(tooLong.join(QStringLiteral(", "))),
                          MessageIcon::Warning);
    }

    if (!printer.beginDocument(documentTitle)) {
        m_dialogs.error(QStringLiteral("Не удалось начать печать на \"%1\".").arg(deviceName));
        result.outcome = Outcome::DeviceError;
        return result;
    }
    // Takes the printer's page size, so that the heights measured on it hold for the pages drawn
    // afterwards.
    MeasuringSurface measuring(printer.pageSize());
    const std::vector<SectionPlacement> placements =
        PrintDeclarationPages(printer, measuring, m_declaration, barcodes);
    // A failure here returns before the missing barcodes are listed, so the user gets the device
    // error alone.
    if (!printer.endDocument()) {
        m_dialogs.error(QStringLiteral("Не удалось завершить печать на \"%1\".").arg(deviceName));
        result.outcome = Outcome::DeviceError;
        return result;
    }
    // The receiving office cannot read a section without its barcode: say which came out
    // without one (those too long for a symbol were named before the pages).
    std::vector<std::pair<QString, QStringList>> missing;
    // Groups the sections by the text of their reason, in the order the reasons first appear. If 1
    // and 3 fail for one reason and 2.1 for another, the message has two lines: the first names 1
    // and 3, the second 2.1.
    for (const SectionPlacement& placed : placements) {
        const QString name = QString::fromLatin1(SectionName(placed.section));
        // tooLong holds names made by the same SectionName, so comparing names is enough to leave
        // out the sections already announced.
        if (placed.barcodeError.isEmpty() || tooLong.contains(name))
            continue;
        auto group = std::find_if(missing.begin(), missing.end(),
                                  [&](const auto& entry) { return entry.first == placed.barcodeError; });
        // insert returns the new entry's position, so the section's name is appended below in the
        // same way for a new group and a found one.
        if (group == missing.end())
            group = missing.insert(missing.end(), {placed.barcodeError, {}});
        group->second << name;
    }
    // Shown as an error, yet the outcome is still Printed: the pages are complete apart from the
    // barcodes, and ExportPdf goes on to commit its file.
    if (!missing.empty())
        m_dialogs.error(missingBarcodesMessage(missing));
    result.outcome = Outcome::Printed;
    return result;
}
