#pragma once
// The images of a PDF as Qt's PDF writer stores them, read from the file itself: each image
// object's dictionary, and where the pages draw them. Qt writes plain (uncompressed) object
// dictionaries and page content streams compressed with /FlateDecode.

#include <QByteArray>
#include <QRectF>
#include <QStringList>

#include <map>
#include <vector>

struct PdfImage {
    int object = 0;
    int width = 0;
    int height = 0;
    int bitsPerComponent = 0;
    QByteArray colorSpace;  // "/DeviceGray", ...
    QByteArrayList filters; // "/FlateDecode", "/DCTDecode", ...
    bool imageMask = false;
    bool interpolate = false;
    QByteArray dictionary; // as written, between << and >>
};

// The image objects by object number.
std::map<int, PdfImage> pdfImages(const QByteArray& pdf);

// The image read from one object dictionary (the text between << and >>).
PdfImage imageFromDictionary(int object, const QByteArray& dictionary);

// What keeps an image from being a barcode picture stored exactly: a filter other than
// /FlateDecode (the lossy /DCTDecode or /JPXDecode, or any other), /Interpolate true, or
// anything but a 1-bit /DeviceGray image. Empty when there is nothing.
QStringList barcodeImageFaults(const PdfImage& image);

// One drawing of an image on a page: the image's object and the box it fills, in twips from
// the page's top-left corner with y growing upwards (the page code's coordinates: top is 0 at
// the page's top edge and negative below it).
struct PlacedImage {
    int page = 0; // from 0
    int object = 0;
    double left = 0, top = 0, right = 0, bottom = 0;
};

// Every image drawing of every page, in page order and, on a page, in drawing order.
std::vector<PlacedImage> placedImages(const QByteArray& pdf);
