/*
 * Draws one fixed sheet of texts, a rule, a table and a footer through the print primitives, on
 * whichever surface the caller passes, so the same drawing can be measured or written to a PDF. A
 * single y runs through DrawSample: it starts at kPageTop, is moved by the result of each text or
 * table call, and is handed back at the end. SampleDeclaration supplies a person with just a name
 * and a birth date.
 */
#include "bench/surface/SampleDrawing.h"

#include "model/Cp1251.h"
#include "print/PrintUnit.h"

using cp1251::lit;

Declaration SampleDeclaration() {
    Declaration d;
    d.person.surname = lit("Иванов");
    d.person.firstName = lit("Иван");
    d.person.patronymic = lit("Иванович");
    d.person.birthDate = "01.02.1970";
    return d;
}

int DrawSample(PageSurface& surface, const Declaration& declaration, int rows) {
    const std::string& f = kTimesNewRoman;
    int y = kPageTop;
    y -= PrintText(surface, f, 12,
                   lit("Раздел 3. Сведения о денежных средствах, находящихся на счетах в банках"), 800, y, 0,
                   0, 1, 700, false, true, false);
    y -= PrintTextAt(surface, f, 12,
                     lit("Длинный текст, который не помещается в одну строку и поэтому переносится по словам "
                         "у правого края поля, как в справке."),
                     1600, y, false);
    y -= PrintText(surface, f, 14,
                   lit("Очень длинная строка, которую уменьшают до ширины поля от 1600 до 6000"), 1600, y,
                   6000, 0, 0, 0, false, true, false);
    DrawLine(surface, 1600, y, 10804, y);
    y = PrintLines(surface, f, 12, lit("Первая строка;;третья строка после пустой;"), 1600, y - 40, 11150, 0,
                   1, 0, false, false);
    // Added, where the results of PrintText and PrintTextAt are subtracted; PrintLines and
    // PrintTable return the new y itself, so the calls are not interchangeable.
    y += PrintTextOutAt(surface, f, 12, lit("Текст в точке (серый ниже)"), 1600, y, false);
    y -= PrintText(surface, f, 10, lit("серый текст"), 1600, y, 0, 0, 0, 0, false, false, true);

    const std::vector<std::string> headers = {
        lit("№;п/п"),
        lit("Наименование и адрес банка или иной кредитной организации"),
        lit("Вид и валюта счета"),
        lit("Дата открытия счета"),
        lit("Номер счета"),
        lit("Остаток на счете;(руб.)")};
    // One width per header and per cell of a row, six of each, 10200 in total; a new column needs
    // an entry in all three.
    const std::vector<int> widths = {400, 3600, 1500, 1400, 2000, 1300};
    std::vector<std::vector<std::string>> data;
    // The row number also ends the account text: row 5 gets 18 characters, row 100 gets 20. With
    // rows at 0 or below, data stays empty.
    for (int i = 1; i <= rows; ++i)
        data.push_back({std::to_string(i), lit("ОАО \"Сбербанк России\", г. Москва, ул. Вавилова, д. 19"),
                        lit("текущий, рубль"), "01.02.2003", "40817810000000000" + std::to_string(i),
                        lit("12 345,67")});
    y = PrintTable(surface, declaration, y - 200, 1000, headers, widths, data, 2, -1, -1);
    y -= PrintTextAt(surface, f, 12, "--------------------------------------", 1600, y, false);
    PrintPageFooter(surface, declaration);
    return y;
}
