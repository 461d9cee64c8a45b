#pragma once
// Puts one section's barcode on a page: packs the section text into barcode content with
// the built-in public key and draws it as a PDF417 symbol at x = 3500, top edge y.
//
// A print job packs each section once and hands the same content to both of its passes: the
// measuring pass needs only the symbol's height, which follows from the content's length, and
// draws nothing; the printing pass draws the symbol.

#include "surface/PageSurface.h"

#include <QString>
#include <string>

// A section text packed into barcode content.
struct PackedBarcode {
    std::string content; // the base64 content; empty when the text could not be packed
    int rows = 0;        // rows of its symbol; 0 when there is no symbol
    QString error;       // why there is no symbol: the packing's reason, or that it does not fit
};

// Packs the section text with the built-in public key, in the working directory.
PackedBarcode PackSectionBarcode(const std::string& sectionText);

// Whether a pass draws the symbol or only takes the height it would have.
enum class BarcodePass { Draw, Measure };

// Draws the packed content's symbol (in the working directory) or, for the measuring pass, draws
// nothing. Returns the symbol's height on the intermediate picture scaled by 0.53 (rounded half to
// even; negative, since the symbol is drawn downwards), or 0 when there is no symbol; then
// error (when given) says why.
int PrintSectionBarcode(PageSurface& surface, int y, const PackedBarcode& barcode,
                        BarcodePass pass = BarcodePass::Draw, QString* error = nullptr);

// Packs the section text and draws it (PackSectionBarcode, then PrintSectionBarcode).
int PrintSectionBarcode(PageSurface& surface, int y, const std::string& sectionText,
                        QString* error = nullptr);
