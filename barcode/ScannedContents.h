#pragma once
// The contents a keyboard-emulating scanner typed into the scan window, one per barcode, back
// into the eight section texts of the declaration.

#include "model/SectionText.h"
#include "packlib/RsaKey.h"

#include <QString>
#include <array>
#include <string>

// Unpacks every content (in the order scanned) with the office's private key, then places
// each text by the section it carries. Nothing is placed unless all of them unpack: the first
// content that does not gives its reason ("Data error", ...) with its place in the order, and
// a set that does not hold every section once names the sections (PlaceSectionTexts).
bool UnpackScannedContents(const std::array<std::string, kSectionCount>& contents,
                           const packlib::PrivateKey& key, std::array<std::string, kSectionCount>& texts,
                           QString* error);
