#include "scan/PageLooks.h"

#include "scan/PageFilters.h"
#include "scan/SymbolRepair.h"
#include "scan/ThreadTime.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace scan {
namespace {

// The second look's steps at the scale of the first look. `image` says what each reads: the
// page as it was made for the first look, or a copy made over.
enum class Made { AsIs, Stretched, Despeckled, Deskewed };
struct Step {
    Made image;
    Look look;
};
constexpr Step kSecondLook[] = {
    {Made::Stretched, {Threshold::Fixed, -1}},
    {Made::AsIs, {Threshold::LocalAverage, -1}},
    {Made::AsIs, {Threshold::Fixed, 180}},
    {Made::AsIs, {Threshold::Fixed, 90}},
    {Made::AsIs, {Threshold::Fixed, 270}},
    {Made::Despeckled, {Threshold::Fixed, -1}},
    {Made::Despeckled, {Threshold::LocalAverage, -1}},
    {Made::Deskewed, {Threshold::Fixed, -1}},
    {Made::Deskewed, {Threshold::LocalAverage, -1}},
    {Made::AsIs, {Threshold::GlobalHistogram, -1}},
};
// Then, where it shows more, the page made at other scales.
// They look at the page upright only: zxing-cpp's turned copies of a page that large would
// not fit the reading's memory, and a turned page has had its turned looks at the first scale.
constexpr Look kScaledLook[] = {{Threshold::Fixed, 0}, {Threshold::LocalAverage, 0}};

// What looking at a page takes a pixel besides its image: zxing-cpp's black and white copies;
// for the second look also the grey copy and one made over; for the scaled page black and
// white, and perhaps turned back.
constexpr int kFirstWorkBytesPerPixel = 2;
constexpr int kSecondWorkBytesPerPixel = 5;
constexpr int kScaledWorkBytesPerPixel = 2;

// A page whose print is paler than this, or whose paper is darker, has its levels stretched
// first; other pages are not.
constexpr int kPalePrint = 90, kGreyPaper = 170;
// A page whose print is softer than this (blurred, or resampled from a lower resolution) is
// looked at at its other scales first.
constexpr double kSoft = 0.4;
// A page with more lone specks than this is despeckled first; a 1-bit one (dithered, or
// halftoned) is smoothed instead, its dots averaged back into the greys they stood for.
constexpr double kSpeckled = 0.001;
constexpr double kDotSigma = 1.2;
// A colour page with more strongly coloured pixels than this gets a look with the ink taken out.
constexpr double kColoured = 0.0005;
// Skew the first look leaves: below it turning the page back brings nothing. From kSkewed
// on, zxing-cpp's row search no longer follows the symbols' rows: such a page is turned back
// first.
constexpr double kDeskewFrom = 0.3;
constexpr double kSkewed = 1.5;

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

} // namespace

PageLooks::PageLooks(ScanFile& file, int index, const PageRequest& request, SymbolSink& sink)
    : m_file(file), m_index(index), m_request(request), m_sink(sink) {}

PageRequest PageLooks::firstScaleRequest(PageRequest request, bool second) {
    request.scale = 1;
    request.quick = !second;
    request.workBytesPerPixel = second ? kSecondWorkBytesPerPixel : kFirstWorkBytesPerPixel;
    return request;
}

bool PageLooks::over() const {
    return m_sink.stopping() || m_gained >= m_wanted || ThreadSeconds() > m_deadline;
}

// Whether a look at `scale` would end before the limit, by a first look's time and the page's
// pixels at that scale.
bool PageLooks::fits(double scale) const {
    if (m_firstLook <= 0 || std::isinf(m_deadline))
        return true;
    return ThreadSeconds() + m_firstLook * scale * scale <= m_deadline;
}

// What a reading finds goes to the sink; a symbol read whose content does not unpack is looked
// at again on its own crop (its rows beyond the error correction's reach may read there, and
// the program's largest symbols have their first codewords put right).
void PageLooks::read(const QImage& image, const Look& look) {
    std::vector<FoundSymbol> symbols = FindSymbols(image, look);
    const std::vector<FoundSymbol> found = symbols;
    const SymbolSink::Taken taken = m_sink.take(std::move(symbols));
    m_gained += taken.gained;
    // The corners of a symbol read on a turned view are that view's: no crop is made of them.
    if (look.turn > 0)
        return;
    for (size_t i : taken.failed) {
        if (m_sink.stopping())
            break;
        m_gained += m_sink.take(RepairSymbol(image, found[i])).gained;
    }
}

// A colour page with the coloured ink taken out (a signature across a symbol).
void PageLooks::inkRemoved() {
    if (over() || ColourShare(m_page.image) < kColoured)
        return;
    const QImage clean = InkRemoved(m_page.image);
    if (clean.isNull())
        throw std::bad_alloc();
    for (Threshold t : {Threshold::Fixed, Threshold::LocalAverage}) {
        if (over())
            break;
        read(clean, {t, -1});
    }
}

bool PageLooks::make(double scale, bool quick, int workBytesPerPixel, QString* error) {
    // Nothing of the page before is held: the file makes the next one in the memory it kept.
    m_page = PageImage();
    m_grey = m_base = QImage();
    m_request.scale = scale;
    m_request.quick = quick;
    m_request.workBytesPerPixel = workBytesPerPixel;
    // The second look's page at the first scale comes in its colours, for the ink to be taken out.
    m_request.colour = !quick && scale == 1;
    return m_file.readPage(m_index, m_request, m_page, error);
}

// Specks make zxing-cpp slow and blind alike, so a speckled page is looked at despeckled
// only; the second look works on a grey copy.
void PageLooks::prepare(bool second) {
    m_grey = m_base = QImage();
    auto makeGrey = [this] {
        m_grey = m_request.buffers ? GreyInto(m_page.image, m_request.buffers->grey) : Grey(m_page.image);
        if (m_grey.isNull())
            throw std::bad_alloc();
    };
    // A page zxing-cpp does not take as it is (1 bit) is made grey once, for both.
    if (!TakenAsIs(m_page.image.format()))
        makeGrey();
    m_speckled = SpeckShare(m_grey.isNull() ? m_page.image : m_grey) > kSpeckled;
    if (m_grey.isNull() && (m_speckled || second))
        makeGrey();
    m_dithered = m_speckled && Bilevel(m_grey);
    if (m_speckled) {
        m_base = m_grey = m_dithered ? Blurred(m_grey, kDotSigma) : Median3(m_grey);
        // The colours stay for the look that takes the ink out.
        if (!second || ColourShare(m_page.image) < kColoured)
            m_page.image = QImage();
        if (m_base.isNull())
            throw std::bad_alloc();
    } else {
        m_base = m_grey.isNull() ? m_page.image : m_grey;
    }
}

bool PageLooks::first(QString* error) {
    if (!make(1, true, kFirstWorkBytesPerPixel, error))
        return false;
    prepare(false);
    read(m_base, {Threshold::Fixed, -1});
    return true;
}

// The page made at another scale, its skew undone when it is too large for zxing-cpp. A scale
// whose page would not fit in the reading's memory is left out. The page was made once: a
// failure now (no memory at the other size) only ends this look.
void PageLooks::scaledLooks(double scale) {
    m_scales.erase(std::remove(m_scales.begin(), m_scales.end(), scale), m_scales.end());
    if (over() || !fits(scale))
        return;
    PageRequest request = m_request;
    request.scale = scale;
    request.workBytesPerPixel = kScaledWorkBytesPerPixel;
    request.colour = false;
    const qint64 share = m_file.pageShare(m_index, request);
    const qint64 budget = m_request.budget ? m_request.budget->total() : share;
    if (share <= 0 || share > budget || !make(scale, true, kScaledWorkBytesPerPixel, nullptr))
        return;
    prepare(true);
    const QImage image = std::abs(m_skew) >= kSkewed ? Turned(m_grey, -m_skew) : m_base;
    for (const Look& look : kScaledLook) {
        if (over())
            break;
        read(image, look);
    }
}

void PageLooks::otherScales() {
    for (double scale : std::vector<double>(m_scales))
        scaledLooks(scale);
}

// Every step at the scale of the first look, ordered by what troubles the page.
void PageLooks::stepsAtFirstScale() {
    std::vector<Step> steps(std::begin(kSecondLook), std::end(kSecondLook));
    if (std::abs(m_skew) >= kSkewed)
        std::stable_partition(steps.begin(), steps.end(),
                              [](const Step& step) { return step.image == Made::Deskewed; });
    QImage made;
    Made madeAs = Made::AsIs;
    for (const Step& step : steps) {
        if (over())
            break;
        if ((step.image == Made::Deskewed && std::abs(m_skew) < kDeskewFrom) ||
            (step.image == Made::Despeckled && m_speckled) || (step.image == Made::Stretched && !m_pale))
            continue;
        if (step.image != madeAs) {
            made = step.image == Made::Stretched    ? Stretched(m_grey, m_levels)
                   : step.image == Made::Despeckled ? Median3(m_grey)
                                                    : Turned(m_grey, -m_skew);
            if (made.isNull())
                throw std::bad_alloc();
            madeAs = step.image;
        }
        read(step.image == Made::AsIs ? m_base : made, step.look);
    }
}

bool PageLooks::second(const SecondLookHints& hints, QString* error) {
    if (hints.seconds > 0) {
        m_deadline = ThreadSeconds() + hints.seconds;
        m_firstLook = hints.firstLook;
    }
    // The page's skew: that of the symbols read on it, else that of its lines once it is made.
    m_skew = median(hints.skews);
    m_scales = m_file.otherScales();
    // A scanner of which no page read at the first look's scale may suffer from that scale:
    // its pages are looked at at the smaller scales first, the quickest looks of all.
    if (hints.systematic) {
        for (double scale : std::vector<double>(m_scales)) {
            if (scale < 1)
                scaledLooks(scale);
        }
        if (over())
            return true;
    }
    if (!make(1, false, kSecondWorkBytesPerPixel, error))
        return false;
    prepare(true);
    // A landscape sheet of these portrait pages may hold two of them (printed two to a sheet):
    // a section read on it leaves the other to find. (Or it is a page scanned sideways: the
    // look then goes on to its end, or to its time.)
    if (m_grey.width() > m_grey.height())
        m_wanted = std::max(1, 2 - static_cast<int>(hints.skews.size()));
    inkRemoved();
    if (hints.skews.empty())
        m_skew = PageSkew(m_grey);
    m_levels = PrintLevels(m_grey);
    m_pale = m_levels.print > kPalePrint || m_levels.paper < kGreyPaper;
    if (hints.seconds <= 0 && hints.barrenSeconds > 0 && !SymbolLikely(m_grey, m_levels)) {
        m_deadline = ThreadSeconds() + hints.barrenSeconds;
        m_firstLook = hints.firstLook;
    }

    // A page that shows its trouble (pale, skewed, speckled) is helped at the first look's
    // scale. Otherwise a page of a scanner that failed there, and a soft page (blurred, or
    // resampled from a lower resolution), are looked at at the other scales first.
    const bool diagnosed = m_pale || m_speckled || std::abs(m_skew) >= kSkewed;
    // A page enlarged for its first look is soft by the enlargement; its other scales are larger
    // still, and come last.
    const bool soft = !m_page.enlarged && SoftShare(m_grey, m_levels) > kSoft;
    if (!diagnosed && (hints.systematic || soft)) {
        m_grey = m_base = QImage();
        otherScales();
        if (!over() && make(1, false, kSecondWorkBytesPerPixel, nullptr)) {
            prepare(true);
            stepsAtFirstScale();
        }
    } else {
        stepsAtFirstScale();
        m_grey = m_base = QImage();
        otherScales();
    }
    return true;
}

} // namespace scan
