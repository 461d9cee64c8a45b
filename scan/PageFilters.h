#pragma once
// Grey page images made over for a second look at their barcodes: against speckle, skew and a
// low resolution. The filters take and give Format_Grayscale8 images.

#include <QImage>

namespace scan {

// The image in grey, one byte a pixel; transparent parts count as white paper. The image
// itself when it already is grey.
QImage Grey(const QImage& image);

// The image in grey, written into `into` (kept from call to call: no allocation when it has the
// image's size already) and returned; the image itself when it is grey. Colour pixels of 32 and
// 24 bits are weighed straight from their own bytes, without an intermediate copy; transparent
// parts count as white paper. A null image when memory runs out.
QImage GreyInto(const QImage& image, QImage& into);

// The share of pixels, in a sample of the rows, that stand alone: dark amid light or light amid
// dark on all four sides. Clean pages have next to none; dust and noise make them. Takes any
// image, colour ones by their green channel.
double SpeckShare(const QImage& image);

// The angle, in degrees clockwise, by which the page's lines (text, rules, the rows of its
// symbols) lie off the horizontal, within ±`most` degrees: the angle at which the dark pixels'
// row profile is sharpest.
double PageSkew(const QImage& grey, double most = 10);

// The grey level of the print (its darkest hundredth) and of the paper (the commonest half).
struct Levels {
    int print = 0;
    int paper = 255;
};
Levels PrintLevels(const QImage& grey);

// The share of the print's pixels that are mid grey between its levels: edges a pixel wide on
// a sharp scan, wider on one blurred or resampled from a lower resolution.
double SoftShare(const QImage& grey, const Levels& levels);

// The levels from `levels.print` to `levels.paper` spread over black to white: a pale print on
// grey paper becomes black on white.
QImage Stretched(const QImage& grey, const Levels& levels);

// Each pixel the median of its 3 × 3 neighbourhood: isolated specks go, bars and spaces of two
// pixels and more stay.
QImage Median3(const QImage& grey);

// The picture turned clockwise by `degrees` about its centre (bilinear), on an image of the
// same size; what comes in from outside is white.
QImage Turned(const QImage& grey, double degrees);

// The picture enlarged `factor` times with a sharp kernel (Lanczos' of three lobes): a bar of one and a
// half pixels comes out three pixels wide with edges as steep as the scan had, where a bilinear
// enlargement smears it into its neighbours.
QImage Enlarged(const QImage& grey, double factor);

// The picture resampled to `width` × `height` pixels with the same kernel; each axis on its own
// (a fax page's rows twice as far apart as its columns made square). A null image when memory
// runs out.
QImage Resampled(const QImage& grey, int width, int height);

// Whether the page shows something like a PDF417 symbol somewhere: enough blocks of it whose
// grey levels change far more often across than down (the bars of a symbol's rows), or down
// than across (a page turned by a quarter), as text, rules and pictures do not. Coarse and
// quick; a page it finds nothing on has no symbol a look could read.
bool SymbolLikely(const QImage& grey, const Levels& levels);

// Gaussian blur of `sigma` pixels (separable, edges repeated): a dithered or halftoned page's
// dots averaged back into the grey levels they stood for.
QImage Blurred(const QImage& grey, double sigma);

// Whether nearly every pixel of a sample is black or white: a 1-bit scan, perhaps made grey on
// its way.
bool Bilevel(const QImage& grey);

// A colour page with coloured ink (a signature in blue or violet across a symbol, a stamp)
// taken out: each pixel its lightest channel plus its saturation, so that any ink that is
// lighter than black in one channel goes pale, while black toner stays as dark as it is in
// every channel. A null image when memory runs out; the grey page as it is.
QImage InkRemoved(const QImage& colour);

// The share of a sample of the pixels that are strongly coloured (ink, a stamp): none on a grey
// page, next to none on a colour scan of black print.
double ColourShare(const QImage& image);

} // namespace scan
