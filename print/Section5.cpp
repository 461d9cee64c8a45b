// Sections 5.1 (real estate in use) and 5.2 (other obligations), and the signature block
// that closes the declaration.

#include "print/SectionPages.h"

#include "model/Cp1251.h"
#include "model/SectionText.h"
#include "print/PageLimits.h"
#include "print/PrintUnit.h"
#include "print/SectionCells.h"
#include "print/SectionDrawing.h"
#include "print/SectionWording.h"

using cp1251::lit;

namespace {

// The rule and the footnotes under the table of section 5.1, from top.
void printUseFootnotes(PageSurface& page, int top, int g) {
    // The four notes begin one step apart. Only the last has two steps to itself, as
    // PrintSection51 sets the barcode at top - 6 * g; a longer text in the first three would run
    // into the note below.
    PrintSectionRule(page, top);
    PrintFootnoteLine(page, lit("<1> Указываются по состоянию на отчетную дату."), top - g);
    PrintFootnoteLine(page,
                      lit("<2> Указывается вид недвижимого имущества (земельный участок, жилой дом, дача и "
                          "другие)."),
                      top - 2 * g);
    PrintFootnoteLine(
        page,
        lit("<3> Указываются вид пользования (аренда, безвозмездное пользование и другие) и сроки "
            "пользования."),
        top - 3 * g);
    PrintFootnoteLine(
        page,
        lit("<4> Указываются основание пользования (договор, фактическое предоставление и другие), а "
            "также реквизиты (дата, номер) соответствующего договора или акта."),
        top - 4 * g);
}

// The rule and the footnotes under the signature block of section 5.2, from top.
void printObligationFootnotes(PageSurface& page, const Declaration& declaration, int top, int g) {
    // The steps follow the length of the notes: the short note <2> gets one, the others get two
    // each. The last begins at top - 10 * g, and the caller's barcode at top - 12 * g closes its
    // space.
    PrintSectionRule(page, top);
    PrintFootnoteLine(page, Section52ObligationFootnote(declaration.FormVariant()), top - g);
    PrintFootnoteLine(page, lit("<2> Указывается существо обязательства (заем, кредит и другие)."),
                      top - 3 * g);
    PrintFootnoteLine(
        page,
        lit("<3> Указывается вторая сторона обязательства: кредитор или должник, его фамилия, имя и "
            "отчество (наименование юридического лица), адрес."),
        top - 4 * g);
    PrintFootnoteLine(
        page,
        lit("<4> Указываются основание возникновения обязательства (договор, передача денег или "
            "имущества и другие), а также реквизиты (дата, номер) соответствующего договора или "
            "акта."),
        top - 6 * g);
    PrintFootnoteLine(
        page,
        lit("<5> Указывается сумма основного обязательства (без суммы процентов). Для обязательств, "
            "выраженных в иностранной валюте, сумма указывается в рублях по курсу Банка России на "
            "отчетную дату."),
        top - 8 * g);
    PrintFootnoteLine(page,
                      lit("<6> Указываются годовая процентная ставка обязательства, заложенное в обеспечение "
                          "обязательства имущество, выданные в обеспечение обязательства гарантии и "
                          "поручительства."),
                      top - 10 * g);
}

} // namespace

int PrintSection51(PageSurface& surface, const Declaration& declaration, int y, AfterTable afterTable,
                   const PageBarcode& barcode) {
    const TableRows rows = TableSectionRows(declaration, TableSection::S51);
    const int g =
        PrintSectionHeading(surface, lit("Раздел 5. Сведения об обязательствах имущественного характера"), y);
    // The returned height is dropped, since g of the first heading is used for both; the table
    // start at y - 2 * g depends on their being equally high.
    PrintSectionHeading(surface, lit("5.1. Объекты недвижимого имущества, находящиеся в пользовании <1>"),
                        y - g);
    const std::vector<std::string> headers = {lit("№ п/п;;"),
                                              lit("Вид имущества <2>"),
                                              lit("Вид и сроки пользования <3>"),
                                              lit("Основание пользования <4>"),
                                              lit("Место нахождения (адрес)"),
                                              lit("Площадь (кв. м)")};
    // The three -1 mean that no column has its alignment raised. Column 0 is centred all the same,
    // as in every table row.
    const int t = PrintTable(surface, declaration, y - 2 * g, 1000, headers,
                             {400, 1400, 1500, 2600, 3047, 1023}, rows, -1, -1, -1);
    const int end = PrintUnderTable(surface, declaration, t, afterTable, barcode,
                                    [&](PageSurface& page, int top, const PageBarcode& code) {
                                        printUseFootnotes(page, top, g);
                                        const int h = PrintPageBarcode(page, top - 6 * g, declaration,
                                                                       Section::S51, code);
                                        return top - 4 * g + 7 * h;
                                    });
    PrintPageFooter(surface, declaration);
    return end;
}

// Draws everything at fixed steps below e. With e = -3000 and g = 200 the date stands at -3600,
// the lines under it at -3800 and the officer's line at -4800. PrintSection52 starts its notes at
// e - 11 * g, so whatever is added here has to end above that.
void PrintSignatureBlock(PageSurface& surface, const Declaration& declaration, int e, int g) {
    PrintSectionLine(surface, lit("Достоверность и полноту настоящих сведений подтверждаю."), 1600, e - g);

    // The fill date "dd.mm.yyyy": day, month in words, the year's last two digits.
    const std::string& date = declaration.person.fillDate;
    // std::string::substr throws when the start lies beyond the end, so a short or empty date is
    // caught here and gives an empty part. A count that reaches past the end is simply cut off.
    auto part = [&](size_t from, size_t count) {
        return from < date.size() ? date.substr(from, count) : std::string();
    };
    // For "05.03.2021" the parts are "05", "03" and "21". The month number is turned into a word,
    // and the year is printed as a fixed "20 " followed by the last two digits. With an empty date
    // the frame of quotes and "20" is still printed.
    PrintSectionLine(surface, "\" " + part(0, 2) + " \"  " + GenitiveMonth(part(3, 2)), 1600, e - 3 * g);
    PrintSectionLine(surface, "20 " + part(8, 2) + lit("  г."), 3100, e - 3 * g);

    // The lines run one step below the date's top edge: three short ones for day, month and year,
    // then a long one for the signature. Their x ranges match the texts at 1600 and 3100, so the
    // two have to be moved together.
    const int line = e - 4 * g;
    DrawLine(surface, 1700, line, 2000, line);
    DrawLine(surface, 2100, line, 3050, line);
    DrawLine(surface, 3250, line, 3600, line);
    DrawLine(surface, 3800, line, 11000, line);
    const SignatureHint hint = SignatureHintOf(declaration.FormVariant());
    // Each hint has its top edge on the line and so hangs below it. Centred and Left use a box
    // from hint.left to the default right edge and shrink a text that is too wide; Plain keeps 8
    // points however long the text is.
    switch (hint.drawing) {
    case SignatureHint::Drawing::None:
        break;
    case SignatureHint::Drawing::Centred:
        PrintText(surface, kTimesNewRoman, 8, hint.text, hint.left, line, 0, 0, 1, 0, false, true, false);
        break;
    case SignatureHint::Drawing::Left:
        PrintText(surface, kTimesNewRoman, 8, hint.text, hint.left, line, 0, 0, 0, 0, false, true, false);
        break;
    case SignatureHint::Drawing::Plain:
        PrintTextAt(surface, kTimesNewRoman, 8, hint.text, hint.left, line, false);
        break;
    }

    const int officer = e - 9 * g;
    DrawLine(surface, 1600, officer, 11000, officer);
    // A right edge of 0 stands for 11150, so the hint is centred between 1600 and 11150, slightly
    // right of the middle of the line, which ends at 11000.
    PrintText(surface, kTimesNewRoman, 8, ReceivingOfficerHint(declaration.FormVariant()), 1600, officer, 0,
              0, 1, 0, false, true, false);
}

int PrintSection52(PageSurface& surface, const Declaration& declaration, int y, AfterTable afterTable,
                   const PageBarcode& barcode) {
    const TableRows rows = TableSectionRows(declaration, TableSection::S52);
    const int g = PrintSectionHeading(surface, lit("5.2. Прочие обязательства <1>"), y);
    const std::vector<std::string> headers = {lit("№ п/п;;"),
                                              lit("Содержание обязательства <2>"),
                                              lit("Кредитор (должник) <3>"),
                                              lit("Основание возникновения <4>"),
                                              lit("Сумма обязательства <5> (руб.)"),
                                              lit("Условия обязательства <6>")};
    // e is not const because the signature block may still send the section to a new page, which
    // resets it.
    int e = PrintTable(surface, declaration, y - g, 1000, headers, {400, 1500, 2450, 2500, 1200, 2000}, rows,
                       -1, -1, -1);
    // The signature block is signed on the paper: it stays under the table only where all of it
    // keeps above the footer, else it opens the next page.
    const PageBlock signature = [&](PageSurface& page, int top, const PageBarcode&) {
        PrintSignatureBlock(page, declaration, top, g);
        return top;
    };
    // The mode is tested first: in one run the block never moves, and KeepsAboveFooter is not even
    // asked.
    const bool signatureMoves =
        afterTable != AfterTable::InOneRun && !KeepsAboveFooter(surface, e, barcode, signature);
    if (signatureMoves) {
        // The old page has to be ended before anything of the block is drawn, and e has to be
        // reset with it, since the old e belongs to the page just ended.
        EndSectionPage(surface, declaration);
        e = kPageTop;
    }
    // The same lambda that was tested for fit is drawn here, so both work with the same layout.
    // Its result is just top, not the block's lower edge, and is ignored.
    signature(surface, e, barcode);
    // A break after the table puts the footnotes on a page of their own, unless the signature
    // block has gone to a new page already and leads it.
    const AfterTable afterSignature =
        afterTable == AfterTable::NextPage && signatureMoves ? AfterTable::WhereItFits : afterTable;
    // The notes start eleven steps below e, on whichever page the block stands. NextPage still
    // holds when the block stayed under the table; once it has moved, a second forced break would
    // leave it alone on its page.
    const int f = PrintUnderTable(surface, declaration, e - 11 * g, afterSignature, barcode,
                                  [&](PageSurface& page, int top, const PageBarcode& code) {
                                      printObligationFootnotes(page, declaration, top, g);
                                      const int h = PrintPageBarcode(page, top - 12 * g, declaration,
                                                                     Section::S52, code);
                                      return top + 6 * h;
                                  });
    // Goes on the page where the notes ended, which may be neither the table's nor the
    // signature's.
    PrintPageFooter(surface, declaration);
    return f;
}
