#pragma once
// The print job of "Распечатать справку" (BitBtn12Click), without a window: the checks, the
// question about partly filled tables, then the title page and the eight sections, each
// measured first and started on a new page when it would not fit.

#include "model/SectionText.h"
#include "print/SectionPages.h"
#include "surface/PageSurface.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

class Declaration;
class Dialogs;

// The title every print job gives its document (the printer's queue shows it).
inline const QString kPrintDocumentTitle = QStringLiteral("TEST - DOC");

// The fields painted yellow on the form are all filled: the declarant's names, birth date,
// address, income 1 and (while it is shown, for every post but a member of the Government)
// the receiving office.
bool RequiredFieldsFilled(const Declaration& d);
// In each of the tables of sections 3 to 5.2 the last row is empty or complete.
bool SectionTablesConsistent(const Declaration& d);
// The question asked when a table's last row is partly filled.
QString PartlyFilledQuestion(const Declaration& d);

// Where a section went: the y it would have started at on the current page, the end its
// measuring pass gave (drawn from 0 in one run), whether it started a new page instead, whether its
// page breaks after its table, and the y below it; and why its barcode is missing from the
// printed page (empty when it was printed).
struct SectionPlacement {
    Section section;
    int yBefore = 0;
    int measured = 0;
    bool newPage = false;
    bool breakAfterTable = false;
    int yAfter = 0;
    QString barcodeError = {};
};

// The barcodes of one print job: every section's text packed once with the built-in key (in
// the working directory), and the same content handed to the measuring and the printing pass.
class JobBarcodes {
public:
    explicit JobBarcodes(const Declaration& d);

    const PackedBarcode& operator[](Section s) const { return m_packed[static_cast<std::size_t>(s)]; }
    // What a section page gets in each pass: the measuring pass only takes the symbol's height,
    // the printing pass draws it and says in *error why it could not.
    PageBarcode measuring(Section s) const { return {&(*this)[s], BarcodePass::Measure, nullptr}; }
    PageBarcode printing(Section s, QString* error) const { return {&(*this)[s], BarcodePass::Draw, error}; }
    // The sections whose content is longer than a symbol holds (1032 characters), by name;
    // they print without a barcode.
    QStringList tooLong() const;

private:
    std::array<PackedBarcode, kSectionCount> m_packed;
};

// The pages themselves: title page, sections 1 to 5.2 with the page-break decisions, and
// the last page ended. The printer surface's document must have begun. Returns the
// decisions in print order (section 1 once, its barcode under the title page counted as
// its new page). Without barcodes given, the sections are packed here, once.
std::vector<SectionPlacement> PrintDeclarationPages(PageSurface& printer, PageSurface& measuring,
                                                    const Declaration& d);
std::vector<SectionPlacement> PrintDeclarationPages(PageSurface& printer, PageSurface& measuring,
                                                    const Declaration& d, const JobBarcodes& barcodes);

class PrintJob {
public:
    enum class Outcome {
        Printed,
        Stopped,     // a check failed (focusField names the field) or the user said no
        DeviceError, // the printer or file could not be opened or written
    };
    struct Result {
        Outcome outcome = Outcome::Stopped;
        QString focusField; // "WorkPlace" or "WorkPlace2" after the work-place checks
    };

    PrintJob(const Declaration& declaration, Dialogs& dialogs)
        : m_declaration(declaration), m_dialogs(dialogs) {}

    // Step 1 of the job: the desktop program saves the declaration (SaveDeclaration of
    // SaveFileName) before anything else.
    std::function<void()> saveFirst;
    // The checks and the question have been passed already (Check of a job over the same
    // declaration, just before): Run goes straight to the pages.
    bool checked = false;
    // The document's title: what a printer's queue shows, or the title a PDF file carries.
    QString documentTitle = kPrintDocumentTitle;

    // The checks and the question: false when the job stops here.
    bool Check(Result& result);

    // Runs the whole job onto the printer surface (a printer or a PDF file), which
    // `deviceName` names in the failure message. Nothing is drawn unless every check passed;
    // a device that cannot begin a document or finish it is reported as a failure. A section
    // printed without its barcode is reported after the pages, naming the section and why.
    Result Run(PageSurface& printer, const QString& deviceName);

private:
    const Declaration& m_declaration;
    Dialogs& m_dialogs;
};
