#pragma once
// The looks at one page of a scan: how the page is made and made over, and in which order
// zxing-cpp is asked to read it, until the page has given what it can or the reading needs no
// more of it.
//
// The first look is one quick reading of the page as it is made. The second look, for pages
// where sections may still be found, goes step by step, likeliest and cheapest first, ordered
// by what troubles the page: a pale print's levels stretched, other thresholds, the page
// turned, specks removed, the skew undone, the page made at other scales. Every step is one
// reading of a page image; a step that reads a section new to the page ends the look.

#include "scan/PageFilters.h"
#include "scan/ScanPages.h"
#include "scan/SymbolSearch.h"

#include <QImage>
#include <QString>
#include <limits>
#include <vector>

namespace scan {

// What the first look left for the second to go on.
struct SecondLookHints {
    // Every page of the scanner failed at the first look's scale (a PDF of 200-dpi page images
    // resampled unevenly to 300 dpi): the smaller scales are tried first.
    bool systematic = false;
    std::vector<double> skews; // of the symbols the first look read on the page
    // The processor time the look may take; it stops at the first step that ends later (0: no
    // limit).
    double seconds = 0;
    // The time a look without a limit takes all the same on a page that shows no symbol at all
    // (a page of text between sections).
    double barrenSeconds = 0;
    // What a first look took on the average (0: not known). Within a limit, a scale whose page
    // would take longer than the time left (about this times its pixels over the first look's)
    // is not tried at all.
    double firstLook = 0;
};

// Where the looks send what they read.
class SymbolSink {
public:
    virtual ~SymbolSink() = default;
    struct Taken {
        bool gained = false;        // one of them gave the page a section it had not given before
        std::vector<size_t> failed; // those new to the page whose content was misread
    };
    // The symbols one reading of the page found.
    virtual Taken take(std::vector<FoundSymbol> symbols) = 0;
    // True once the reading needs nothing more from any page: cancelled, refused, or complete.
    virtual bool stopping() const = 0;
};

class PageLooks {
public:
    // `request` gives the budget and the cancel flag; the looks set the rest.
    PageLooks(ScanFile& file, int index, const PageRequest& request, SymbolSink& sink);

    // The request with which a look makes its page at the first scale: what it takes from the
    // budget, for the reading to know how many pages fit at once.
    static PageRequest firstScaleRequest(PageRequest request, bool second);

    // The quick first look. False with a message when the page cannot be made.
    bool first(QString* error);
    // The second look. False with a message when the page cannot be made at its first scale.
    bool second(const SecondLookHints& hints, QString* error);

private:
    bool over() const;
    void read(const QImage& image, const Look& look);
    void inkRemoved();
    bool make(double scale, bool quick, int workBytesPerPixel, QString* error);
    void prepare(bool second);
    void scaledLooks(double scale);
    void otherScales();
    void stepsAtFirstScale();

    ScanFile& m_file;
    const int m_index;
    PageRequest m_request;
    SymbolSink& m_sink;
    int m_gained = 0;     // readings that gave the page a new section
    int m_wanted = 1;     // the look ends after this many (a sheet of two pages: the sections it lacks)
    // The limit in the thread's processor time (ThreadSeconds); none when infinite.
    double m_deadline = std::numeric_limits<double>::infinity();
    double m_firstLook = 0; // seconds, when the look has a limit
    bool fits(double scale) const;

    PageImage m_page;
    // The page as the looks take it (m_base) and in grey for the made-over copies (m_grey);
    // a speckled page is looked at despeckled only.
    QImage m_grey, m_base;
    bool m_speckled = false;
    bool m_dithered = false; // a 1-bit page of dots: looked at smoothed
    // What the second look learns of the page.
    double m_skew = 0;
    Levels m_levels;
    bool m_pale = false;
    std::vector<double> m_scales; // other scales not yet looked at
};

} // namespace scan
