// title_sample OUTDIR [VARIANT...]: writes OUTDIR/title-V.pdf, the title page of each form
// variant (all 33 without arguments), filled with a sample declarant and relative.
#include "model/Cp1251.h"
#include "model/Declaration.h"
#include "print/TitlePage.h"
#include "surface/PdfSurface.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

Declaration sample(int v) {
    using cp1251::lit;
    Declaration d;
    PersonData& p = d.person;
    p.surname = lit("Константинопольский");
    p.firstName = lit("Александр");
    p.patronymic = lit("Святославович");
    p.birthDate = "01.02.1970";
    p.workPlace = lit("Министерство финансов Российской Федерации, Департамент бюджетной политики, главный "
                      "специалист-эксперт отдела планирования расходов");
    p.region = lit("Москва");
    p.address = lit("ул. Большая Никитская, д. 10, корп. 2, стр. 3, кв. 145, подъезд 6");
    p.addressee =
        lit("Управление государственной службы и кадров Министерства финансов Российской Федерации");
    p.relation = lit("несовершеннолетнего сына");
    p.relSurname = lit("Константинопольский");
    p.relFirstName = lit("Сергей");
    p.relPatronymic = lit("Александрович");
    p.relBirthDate = "03.04.2005";
    p.relWorkPlace = lit("ГБОУ Школа № 1234, ученик 5 класса");
    p.fillDate = "20.04.2010";
    // The post type and the holder flag come from the variant number through the print code's own
    // functions, so the sample follows their numbering; the texts above are the same for each
    // variant, the relative's included.
    p.postType = PostTypeOfVariant(v);
    p.holder = IsHolderVariant(v);
    // Even variants from 2 up are about the relative: 2 and 32 are, 1 and 31 are not, and 0 is
    // excluded although it is even.
    p.aboutRelative = v != 0 && v % 2 == 0;
    return d;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: title_sample OUTDIR [VARIANT...]\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    std::vector<int> variants;
    // An argument that is not a number becomes variant 0, and a repeated one writes the same file
    // again.
    for (int i = 2; i < argc; ++i)
        variants.push_back(std::atoi(argv[i]));
    if (variants.empty())
        for (int v = 0; v <= 32; ++v)
            variants.push_back(v);
    for (int v : variants) {
        // Padded to two digits so that the files sort by variant: 5 gives title-05.pdf, 12 gives
        // title-12.pdf.
        const QString file = out.filePath(QStringLiteral("title-%1.pdf").arg(v, 2, 10, QLatin1Char('0')));
        PdfSurface pdf(file);
        // The first file that cannot be opened ends the run; those written before it stay. QDir
        // only joins the path here, so OUTDIR must already exist.
        if (!pdf.beginDocument(QStringLiteral("title page %1").arg(v))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
        const int y = PrintTitlePage(pdf, sample(v));
        pdf.endPage();
        pdf.endDocument();
        std::printf("%s: variant %d, section 1 continues at y = %d\n", qPrintable(file), v, y);
    }
    return 0;
}
