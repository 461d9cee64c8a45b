// Sections 3 (money in bank accounts), 4.1 (shares and participations) and 4.2 (other
// securities, with the total of section 4).

#include "print/SectionPages.h"

#include "model/Cp1251.h"
#include "model/SectionText.h"
#include "print/PrintUnit.h"
#include "print/SectionCells.h"
#include "print/SectionDrawing.h"
#include "print/SectionWording.h"
#include "print/Shares.h"

using cp1251::lit;

namespace {

// The rule and the footnotes under the table of section 4.1, from top.
void printSharesFootnotes(PageSurface& page, int top, int g) {
    // All offsets are fixed multiples of g and nothing is measured on the way. Notes <1> and <2>
    // get two steps each, which leaves room for a second line of text; a longer wording would need
    // all later offsets moved.
    PrintSectionRule(page, top);
    PrintFootnoteLine(page,
                      lit("<1>  Указываются полное или сокращенное официальное наименование организации и ее "
                          "организационно-правовая форма (акционерное общество, общество с ограниченной "
                          "ответственностью, товарищество, производственный кооператив и другие)."),
                      top - g);
    PrintFootnoteLine(
        page,
        lit("<2> Уставный капитал указывается согласно учредительным документам организации по "
            "состоянию на отчетную дату. Для уставных капиталов, выраженных в иностранной валюте, "
            "уставный капитал указывается в рублях по курсу Банка России на отчетную дату."),
        top - 3 * g);
    // Note <3> is divided by hand into two calls. The first part has to stay on one line, because
    // the rest follows just one step below, at top - 6 * g, and a wrapped line would run into it.
    PrintFootnoteLine(
        page,
        lit("<3> Доля участия выражается в процентах от уставного капитала. Для акционерных обществ "
            "указываются также номинальная стоимость"),
        top - 5 * g, LineFit::OneLine);
    PrintFootnoteLine(page, lit("и количество акций."), top - 6 * g);
    // The last note has the space from top - 7 * g down to top - 10 * g, where PrintSection41 sets
    // the barcode; adding a line here means changing that offset too.
    PrintFootnoteLine(
        page,
        lit("<4> Указываются основание приобретения доли участия (учредительный договор, "
            "приватизация, покупка, мена, дарение, наследование и другие), а также реквизиты (дата, "
            "номер) соответствующего договора или акта."),
        top - 7 * g);
}

// The total of section 4, the rule and the footnotes under the table of section 4.2 that ends
// at e. Returns the y of the rule.
int printSecuritiesClose(PageSurface& page, const Declaration& declaration, int e, int g) {
    // The total is one sentence over two lines. This half is held to one line since the half with
    // the amount is drawn a single step lower.
    PrintSectionLine(
        page,
        lit("Итого по разделу 4 \"Сведения о ценных бумагах\" суммарная декларированная стоимость "
            "ценных бумаг,"),
        1600, e - g, LineFit::OneLine);
    // The amount is worked out from the declaration at the moment of drawing, not handed over from
    // the table's rows.
    PrintSectionLine(page,
                     lit("включая доли участия в коммерческих организациях: ") +
                         FormatAmount(declaration, SecuritiesTotal(declaration)) + lit(" руб."),
                     1600, e - 2 * g);
    // The rule and the notes hang on t, three steps below the table. With e = -6000 and g = 200
    // the total takes -6200 and -6400, the rule stands at -6600 and the last note line at -7600.
    const int t = e - 3 * g;
    PrintSectionRule(page, t);
    PrintFootnoteLine(page,
                      lit("<1> Указываются все ценные бумаги по видам (облигации, векселя и другие), за "
                          "исключением акций, указанных в подразделе 4.1 \"Акции и"),
                      t - g, LineFit::OneLine);
    PrintFootnoteLine(page, lit("иное участие в коммерческих организациях\""), t - 2 * g);
    PrintFootnoteLine(page,
                      lit("<2> Указывается общая стоимость ценных бумаг данного вида исходя из стоимости их "
                          "приобретения (а если ее нельзя определить -"),
                      t - 3 * g);
    PrintFootnoteLine(
        page,
        lit("исходя из рыночной стоимости или номинальной стоимости). Для обязательств, выраженных в "
            "иностранной валюте, стоимость"),
        t - 4 * g);
    PrintFootnoteLine(page, lit("указывается в рублях по курсу Банка России на отчетную дату."), t - 5 * g);
    return t;
}

} // namespace

int PrintSection3(PageSurface& surface, const Declaration& declaration, int y, AfterTable afterTable,
                  const PageBarcode& barcode) {
    const TableRows rows = TableSectionRows(declaration, TableSection::S3);
    const int g = PrintSectionHeading(
        surface, lit("Раздел 3. Сведения о денежных средствах, находящихся на счетах в банках"), y);
    // The second half of one long title. Its height is not kept: g stands for both halves, and the
    // table therefore starts at y - 2 * g.
    PrintSectionHeading(surface, lit("и иных кредитных организациях"), y - g);
    const std::vector<std::string> headers = {
        lit("№ п/п"),
        lit("Наименование и адрес;банка или иной;кредитной организации"),
        lit("Вид и валюта счета <1>"),
        lit("Дата открытия счета"),
        lit("Номер счета"),
        lit("Остаток на счете<2> (руб.)")};
    // The last three arguments are column indexes from 0 whose order does not matter: 5, 3 and 2
    // raise the alignment of the balance, the opening date and the kind of account. Headers,
    // widths, row cells and these indexes have to change together when a column is moved.
    const int t = PrintTable(surface, declaration, y - 2 * g, 1000, headers,
                             {400, 3534, 1134, 1200, 2100, 1747}, rows, 5, 3, 2);
    const int end = PrintUnderTable(
        surface, declaration, t, afterTable, barcode,
        [&](PageSurface& page, int top, const PageBarcode& code) {
            PrintSectionRule(page, top);
            PrintFootnoteLine(
                page,
                lit("<1> Указываются вид счета (депозитный, текущий, расчетный, ссудный и другие) "
                    "и валюта счета."),
                top - g);
            PrintFootnoteLine(page, Section3BalanceFootnote(declaration.FormVariant()), top - 2 * g);
            const int h = PrintPageBarcode(page, top - 5 * g, declaration, Section::S3, code);
            // The end is counted from top, not from the barcode's own y, so shifting the barcode
            // leaves the returned value as it was unless this formula is changed as well.
            return top - 2 * g + 6 * h;
        });
    PrintPageFooter(surface, declaration);
    return end;
}

int PrintSection41(PageSurface& surface, const Declaration& declaration, int y, AfterTable afterTable,
                   const PageBarcode& barcode) {
    const TableRows rows = TableSectionRows(declaration, TableSection::S41);
    const int g = PrintSectionHeading(surface, lit("Раздел 4. Сведения о ценных бумагах"), y);
    PrintSectionHeading(surface, lit("4.1. Акции и иное участие в коммерческих организациях"), y - g);
    const std::vector<std::string> headers = {
        lit("№ п/п"),
        lit("Наименование и организационно-правовая форма организации <1>"),
        lit("Место нахождения организации (адрес)"),
        lit("Уставный капитал <2> (руб.)"),
        lit("Доля участия <3>"),
        lit("Основание участия <4>")};
    // The widths add up to 10012, so from x = 1000 the table's right border is at 11012, still
    // left of the default right edge of 11150 that text boxes use.
    const int t = PrintTable(surface, declaration, y - 2 * g, 1000, headers,
                             {400, 2084, 2634, 1400, 1547, 1947}, rows, 3, 4, 5);
    const int end = PrintUnderTable(surface, declaration, t, afterTable, barcode,
                                    [&](PageSurface& page, int top, const PageBarcode& code) {
                                        printSharesFootnotes(page, top, g);
                                        // The barcode's ten steps cover the seven at which notes
                                        // begin, plus space for the last note to wrap.
                                        const int h = PrintPageBarcode(page, top - 10 * g, declaration,
                                                                       Section::S41, code);
                                        return top - 5 * g + 7 * h;
                                    });
    PrintPageFooter(surface, declaration);
    return end;
}

int PrintSection42(PageSurface& surface, const Declaration& declaration, int y, AfterTable afterTable,
                   const PageBarcode& barcode) {
    const TableRows rows = TableSectionRows(declaration, TableSection::S42);
    const int g = PrintSectionHeading(surface, lit("4.2. Иные ценные бумаги"), y);
    // By the rule of SplitLines, "№ п/п;;" is the label followed by one empty line: the first ';'
    // ends the label, the second ends the empty line.
    const std::vector<std::string> headers = {lit("№ п/п;;"),
                                              lit("Вид ценной бумаги <1>"),
                                              lit("Лицо, выпустившее ценную бумагу"),
                                              lit("Номинальная величина обязательства (руб.)"),
                                              lit("Общее количество"),
                                              lit("Общая стоимость <2> (руб.)")};
    // e is where the table ends, not yet where the rule goes: the total of section 4 has to fit in
    // between, so the block is handed e and works out the rule's position itself.
    const int e = PrintTable(surface, declaration, y - g, 1000, headers, {400, 2084, 2734, 1700, 1047, 2047},
                             rows, 3, 4, 5);
    // The total of section 4 moves with the footnotes: it closes the section's table.
    const int end =
        PrintUnderTable(surface, declaration, e, afterTable, barcode,
                        [&](PageSurface& page, int top, const PageBarcode& code) {
                            const int t = printSecuritiesClose(page, declaration, top, g);
                            // t already lies three steps below top, so the barcode stands ten
                            // steps below the table and the returned end is top - 7 * g + 7 * h.
                            const int h = PrintPageBarcode(page, t - 7 * g, declaration, Section::S42, code);
                            return t - 4 * g + 7 * h;
                        });
    PrintPageFooter(surface, declaration);
    return end;
}
