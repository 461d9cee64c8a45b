#pragma once
// The chief header of printing: the drawing primitives from which the title page and the
// section pages are composed, and the helpers that prepare texts for them.
//
// Positions are twips on a PageSurface: y <= 0 on the page, moving down makes y smaller,
// every page starts at y = -567. Texts are code page 1251 bytes; in texts given to
// PrintLines and in table cells ';' is a line break and is not printed.
//
// Signed heights, on which all callers rely:
//  - a text item drawn in a box returns its height as a positive number (subtract it);
//  - a text item drawn at a point returns its line height as a negative number (add it);
//  - a table row returns its height as a negative number (or 0);
//  - PrintLines and PrintTable return the y below what they drew.
// None of the primitives keeps state between calls.

#include "model/Declaration.h"
#include "print/PageLimits.h"
#include "surface/PageSurface.h"

#include <QDateTime>
#include <string>
#include <vector>

// Defaults of a text box: a right edge of 0 or less, a bottom edge of 0 or more (or one
// equal to the top) stand for these.
inline constexpr int kDefaultRight = 11150;
inline constexpr int kDefaultBottom = -16800;

// The face every page asks for; the surfaces draw it with the embedded Liberation Serif.
inline const std::string kTimesNewRoman = "Times New Roman";

// The general text item.
//  size:    in points; the font's cell height is 20 * size twips
//  right:   the box's right edge (<= 0: kDefaultRight)
//  bottom:  the box's bottom edge (>= 0 or == top: kDefaultBottom)
//  format:  0 left-aligned, 1 centred in the box; 2 right-aligned at a point, ending
//           20 twips left of `right` as passed
//  weight:  0 normal, 700 bold
//  pointMode:   draw at (left, top) without a box
//  shrinkToFit: make the font smaller (not below 1 pt) until the text fits right - left
//  grey:    draw in RGB(192,192,192)
// Returns the text's height (> 0) in a box, the negative line height at a point
// (format 2 or point mode).
int PrintText(PageSurface& surface, const std::string& face, int size, const std::string& text, int left,
              int top, int right, int bottom, int format, int weight, bool pointMode, bool shrinkToFit,
              bool grey);

// PrintText in a box with the default right and bottom edges, left-aligned, normal weight,
// not grey. Returns the positive height.
int PrintTextAt(PageSurface& surface, const std::string& face, int size, const std::string& text, int left,
                int top, bool shrinkToFit);

// As PrintTextAt, but at the point (left, top). Returns the negative line height.
int PrintTextOutAt(PageSurface& surface, const std::string& face, int size, const std::string& text, int left,
                   int top, bool shrinkToFit);

// Several lines separated by ';', one PrintText each (shrink to fit on). A line wider than
// 8460 twips in the surface's current font makes all lines 2 points smaller (per such
// line, not below 1). An empty line advances by the current font's line height. With
// double spacing every line advances twice its height and the lines after the first start
// at x = 800. Returns the y below the last line.
int PrintLines(PageSurface& surface, const std::string& face, int size, const std::string& text, int left,
               int top, int right, int bottom, int format, int weight, bool pointMode, bool doubleSpacing);

// A solid black line of width 1.
void DrawLine(PageSurface& surface, int x1, int y1, int x2, int y2);

// One bordered table row in the surface's current font. cells[i] is drawn in a box from
// x + (sum of widths before i) + leftInset to that + widths[i], top y + topOffset.
// Cell 0 and cells containing "п/п" are centred, the others aligned by `align`; cells
// c1, c2, c3 (-1: none) have their alignment increased by one (left becomes centred).
// With centreVertically, a cell right of a taller one is moved down into the middle.
// Returns the row height (<= 0); an all-empty row has height 0.
int PrintTableRow(PageSurface& surface, int x, int y, const std::vector<std::string>& cells,
                  const std::vector<int>& widths, int align, int leftInset, int topOffset,
                  bool centreVertically, int c1, int c2, int c3);

// PrintTableRow with left inset 70, top offset -10, centred vertically, no centred columns.
int PrintHeaderRow(PageSurface& surface, int x, int y, const std::vector<std::string>& cells,
                   const std::vector<int>& widths, int align);

// A bordered table: the header row, a row of column numbers "1", "2", ..., then the data
// rows. Before a row whose expected height would take the table's running height below
// kLookAheadLimit the page gets the footer and ends. A row whose lines would reach below
// kFooterTop is cut between two lines: the lines that fit are drawn in the row's frame, the
// page gets the footer and ends, and the rest of the row, framed again, goes on at the top of
// the next page (over as many pages as it needs), so that every line is on a page and none on
// the footer. After a row that ends below kPageBottomLimit the page ends without a footer.
// The table goes on at kPageTop without repeating the header. Returns the y below the table.
int PrintTable(PageSurface& surface, const Declaration& declaration, int y, int x,
               const std::vector<std::string>& headers, const std::vector<int>& widths,
               const std::vector<std::vector<std::string>>& rows, int c1, int c2, int c3);

// The page footer: the program version, the name line of the person the declaration is
// about and the time of printing (grey).
void PrintPageFooter(PageSurface& surface, const Declaration& declaration);
void PrintPageFooter(PageSurface& surface, const Declaration& declaration, const std::string& timestamp);

// 1 + the number of ';' in the text.
int CountLines(const std::string& text);

// The lines of a text split at ';': a trailing ';' adds no empty line, ";;" gives one.
// An empty text has no lines.
std::vector<std::string> SplitLines(const std::string& text);

// The declarant's "surname name[ patronymic][, birth date]".
std::string DeclarantNameLine(const Declaration& declaration);

// The name line of the footer: the relative's when the declaration is about a relative,
// DeclarantNameLine otherwise.
std::string FooterNameLine(const Declaration& declaration);

// "dd.MM.yyyy HH:mm:ss" of now (local time), or of the given moment.
std::string TimestampText();
std::string TimestampText(const QDateTime& moment);

// The text with its last space before the point where it fits `width` (measured in the
// surface's current font) replaced by ';'. At most one break is inserted; a text that fits,
// or has no space to break at, comes back unchanged.
std::string SplitToWidth(const PageSurface& surface, const std::string& text, int width);

// An address split for two lines: part 1 up to the last space or comma among the first 70
// characters (exclusive), part 2 from there on; texts of at most 70 characters are part 1
// alone. part is 1 or 2; any other part is empty.
std::string SplitAddress(const std::string& text, int part);
