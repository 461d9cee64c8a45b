// deklaris-pdf-pages: paints the pages of one scanned PDF for the scan reader, in a process
// of its own (see scan/PdfPages.h). Not for calling by hand.

#include "scan/PdfPages.h"
#include "scan/PopplerMessages.h"

#include <QGuiApplication>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    SilencePopplerMessages();
    QGuiApplication app(argc, argv);
    return scan::ServePdfPages(QString::fromLocal8Bit(argv[1]));
}
