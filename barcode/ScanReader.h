#pragma once
// Reading a printed declaration back from scanned pages: every PDF417 symbol on the pages is
// decoded (zxing-cpp), unpacked with the office's private key and placed by the section its
// text carries.

#include "model/SectionText.h"
#include "packlib/RsaKey.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace scan {

// The pages of one scan file: an image (PNG, JPEG, TIFF with all its pages, ...) or a PDF
// document, rendered at `pdfDpi`. False with a message when the file cannot be read.
bool LoadScanPages(const QString& path, std::vector<QImage>& pages, QString& error, int pdfDpi = 300);

// The contents of every PDF417 symbol found on the image.
std::vector<std::string> ReadPdf417Contents(const QImage& image);

// The section a section text belongs to, told by the tag of its body's first group;
// nothing when it is no section text.
std::optional<Section> SectionOfText(const std::string& text);

// The eight section texts of the declaration on the scans, in section order. Fails with a
// message when a scan cannot be read, a symbol does not unpack, two symbols of one section
// differ, the texts belong to different declarations, or a section is missing (all missing
// sections are named).
bool ReadDeclaration(const QStringList& scans, const packlib::PrivateKey& key,
                     std::array<std::string, kSectionCount>& texts, QString& error);

} // namespace scan
