// surface_sample OUT.pdf [ROWS]: writes the sample page(s) to a PDF file.
#include "bench/surface/SampleDrawing.h"
#include "model/Declaration.h"
#include "surface/PdfSurface.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // Tested after QGuiApplication is built, since that removes Qt's own options, such as
    // -platform, from argc and argv.
    if (argc < 2) {
        std::fprintf(stderr, "usage: surface_sample OUT.pdf [ROWS]\n");
        return 2;
    }
    // atoi turns text that is not a number into 0, which gives a table without data rows.
    const int rows = argc > 2 ? std::atoi(argv[2]) : 30;
    PdfSurface pdf(QString::fromLocal8Bit(argv[1]));
    if (!pdf.beginDocument(QStringLiteral("TEST - DOC"))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    const Declaration declaration = SampleDeclaration();
    // Once the table has run over several pages, y belongs to the last one.
    const int y = DrawSample(pdf, declaration, rows);
    pdf.endPage();
    pdf.endDocument();
    std::printf("ends at y = %d on page %d\n", y, pdf.pageCount());
    return 0;
}
