/*
 * Hands Poppler an empty callback and libtiff null handlers, which libtiff takes as silence.
 */
#include "scan/PopplerMessages.h"

#include <poppler-qt6.h>
#include <tiffio.h>

namespace {

void ignore(const QString&, const QVariant&) {}

} // namespace

void SilencePopplerMessages() {
    Poppler::setDebugErrorFunction(ignore, QVariant());
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
}
