#pragma once
// The drawing pieces every section page is made of: its headings, the rule under its table,
// footnote and text lines, and the end of its page. Texts are code page 1251 bytes.

#include "model/Declaration.h"
#include "model/SectionText.h"
#include "print/SectionPages.h"
#include "surface/PageSurface.h"

#include <functional>
#include <string>

// A heading line: 12 pt bold, centred between 800 and 11150, shrunk to one line. Returns its
// height, the section's heading step g.
int PrintSectionHeading(PageSurface& surface, const std::string& text, int y);
// The rule under a table: 38 hyphens, 12 pt, at x = 1600.
void PrintSectionRule(PageSurface& surface, int y);
// How a line below the table meets the right edge of its box.
enum class LineFit {
    // Wraps in the box from its left edge to 11150: the next item lies two or more heading
    // steps below it, so a second line has room.
    Wrap,
    // Shrunk to fit one line of that box: the next item lies one heading step below, where
    // a wrapped part would be printed over.
    OneLine,
    // Shrunk to fit up to x = 13000, or up to the page's right edge where that comes first.
    Squeezed,
};
// A footnote line, 9 pt from x = 1600.
void PrintFootnoteLine(PageSurface& surface, const std::string& text, int y, LineFit fit = LineFit::Wrap);
// A text line of a section (totals, confirmation), 12 pt.
void PrintSectionLine(PageSurface& surface, const std::string& text, int x, int y,
                      LineFit fit = LineFit::Wrap);
// The page footer, then the end of the page.
void EndSectionPage(PageSurface& surface, const Declaration& declaration);

// What a section draws under its table on one page, from top down: its closing lines, the
// rule, the footnotes and the barcode (with `barcode`), or the signature block. Returns the y
// below the section.
using PageBlock = std::function<int(PageSurface& surface, int top, const PageBarcode& barcode)>;
// Whether everything the block draws from top, its barcode symbol included, keeps above the
// page footer. The block is drawn on a page that keeps nothing but how low it reaches.
bool KeepsAboveFooter(const PageSurface& surface, int top, const PageBarcode& barcode,
                      const PageBlock& block);
// The block under the table that ends at top, or, as afterTable says, from the top of the next
// page after the footer has ended this one. Returns what the block returns.
int PrintUnderTable(PageSurface& surface, const Declaration& declaration, int top, AfterTable afterTable,
                    const PageBarcode& barcode, const PageBlock& block);
// The section's barcode with its top at y, as `barcode` says: from the job's packed content or
// from the section's own text, drawn or only measured. Returns PrintSectionBarcode's height.
int PrintPageBarcode(PageSurface& surface, int y, const Declaration& declaration, Section section,
                     const PageBarcode& barcode);
