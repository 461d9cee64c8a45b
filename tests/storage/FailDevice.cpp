#include "tests/storage/FailDevice.h"

#include <algorithm>

namespace {
const QString kFullDisk = QStringLiteral("No space left on device");
}

// Both let through what is left of the limit and fail once nothing is left.

qint64 FailDevice::writeData(const char* data, qint64 len) {
    if (m_left <= 0) {
        setErrorString(kFullDisk);
        return -1;
    }
    const qint64 n = QBuffer::writeData(data, std::min(len, m_left));
    m_left -= std::max<qint64>(n, 0);
    return n;
}

qint64 FailingSaveFile::writeData(const char* data, qint64 len) {
    if (m_left <= 0) {
        setErrorString(kFullDisk);
        return -1;
    }
    const qint64 n = QSaveFile::writeData(data, std::min(len, m_left));
    m_left -= std::max<qint64>(n, 0);
    return n;
}
