/*
 * Holds one path for the whole process in a function-local static, so a later recording replaces
 * the earlier.
 */
#include "barcode/WorkingDirectory.h"

#include <QDir>

namespace {
QString& recorded() {
    static QString dir;
    return dir;
}
} // namespace

void RecordWorkingDirectory() {
    recorded() = QDir::currentPath();
}

void ReturnToWorkingDirectory() {
    if (!recorded().isEmpty() && QDir::currentPath() != recorded())
        QDir::setCurrent(recorded());
}
