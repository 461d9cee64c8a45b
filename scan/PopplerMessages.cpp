#include "scan/PopplerMessages.h"

#include <poppler-qt6.h>

namespace {

void ignore(const QString&, const QVariant&) {}

} // namespace

void SilencePopplerMessages() {
    Poppler::setDebugErrorFunction(ignore, QVariant());
}
