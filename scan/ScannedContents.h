#pragma once
// The contents a keyboard-emulating scanner typed into the scan window, one per barcode, back
// into the eight section texts of the declaration.

#include "model/SectionText.h"
#include "packlib/RsaKey.h"

#include <QString>
#include <array>
#include <string>
#include <vector>

namespace scan {

// Puts texts, given in the order they were read, at the sections they carry (SectionOfText),
// so that barcodes read in the wrong order cannot fill one section with another's data. A
// section's text read twice as it is (two printouts of one declaration) is that text. False,
// with a message naming the sections, when a text carries no section, or a section is carried
// by differing texts or by none; `placed` is then left as it was.
bool PlaceSectionTexts(const std::vector<std::string>& texts, std::array<std::string, kSectionCount>& placed,
                       QString* error);

// Unpacks every content (in the order scanned) with the office's private key, then places
// each text by the section it carries. Nothing is placed unless all of them unpack: the first
// content that does not gives its reason ("Data error", ...) with its place in the order.
bool UnpackScannedContents(const std::vector<std::string>& contents,
                           const packlib::PrivateKey& key, std::array<std::string, kSectionCount>& texts,
                           QString* error);

} // namespace scan
