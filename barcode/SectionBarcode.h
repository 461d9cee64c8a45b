#pragma once
// Puts one section's barcode on a page: packs the section text into barcode content with
// the built-in public key and draws it as a PDF417 symbol at x = 3500, top edge y.

#include "surface/PageSurface.h"

#include <QString>
#include <string>

// Returns the symbol's height on the intermediate picture scaled by 0.53 (rounded half to
// even; negative, since the symbol is drawn downwards), or 0 when no symbol was printed; then
// error (when given) says why: the packing's reason, or that the data do not fit into a symbol.
int PrintSectionBarcode(PageSurface& surface, int y, const std::string& sectionText,
                        QString* error = nullptr);
