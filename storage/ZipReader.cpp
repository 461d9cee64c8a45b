#include "storage/ZipReader.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

constexpr quint32 kLocalHeader = 0x04034b50;
constexpr quint32 kCentralHeader = 0x02014b50;
constexpr quint32 kEndOfDirectory = 0x06054b50;
constexpr qsizetype kEndOfDirectorySize = 22;
constexpr qsizetype kCentralHeaderSize = 46;
constexpr qsizetype kLocalHeaderSize = 30;

struct Entry {
    QString name;
    quint16 flags = 0;
    quint16 method = 0;
    quint32 crc = 0;
    quint32 compressedSize = 0;
    quint32 size = 0;
    quint32 localOffset = 0;
};

quint16 u16(const QByteArray& d, qsizetype at) {
    const auto* p = reinterpret_cast<const unsigned char*>(d.constData()) + at;
    return static_cast<quint16>(p[0] | (p[1] << 8));
}

quint32 u32(const QByteArray& d, qsizetype at) {
    const auto* p = reinterpret_cast<const unsigned char*>(d.constData()) + at;
    return static_cast<quint32>(p[0]) | (static_cast<quint32>(p[1]) << 8) |
           (static_cast<quint32>(p[2]) << 16) | (static_cast<quint32>(p[3]) << 24);
}

bool fail(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

QString damaged() {
    return QStringLiteral("Архив ZIP повреждён или имеет неподдерживаемый формат.");
}

bool readDirectory(const QByteArray& zip, std::vector<Entry>& entries, QString* error) {
    // The end record is the last thing in the archive, followed only by a comment of at most
    // 65,535 bytes.
    const qsizetype size = zip.size();
    if (size < kEndOfDirectorySize)
        return fail(error, damaged());
    qsizetype end = -1;
    const qsizetype lowest = std::max<qsizetype>(0, size - kEndOfDirectorySize - 0xFFFF);
    for (qsizetype at = size - kEndOfDirectorySize; at >= lowest; --at) {
        if (u32(zip, at) == kEndOfDirectory && at + kEndOfDirectorySize + u16(zip, at + 20) == size) {
            end = at;
            break;
        }
    }
    if (end < 0)
        return fail(error, damaged());
    const quint16 disk = u16(zip, end + 4);
    const quint16 directoryDisk = u16(zip, end + 6);
    const quint16 entriesHere = u16(zip, end + 8);
    const quint16 count = u16(zip, end + 10);
    const quint32 directorySize = u32(zip, end + 12);
    const quint32 directoryOffset = u32(zip, end + 16);
    if (count == 0xFFFF || directorySize == 0xFFFFFFFF || directoryOffset == 0xFFFFFFFF)
        return fail(error, QStringLiteral("Архивы ZIP64 не поддерживаются."));
    if (disk != 0 || directoryDisk != 0 || entriesHere != count)
        return fail(error, QStringLiteral("Архивы ZIP из нескольких томов не поддерживаются."));
    if (qint64(directoryOffset) + directorySize > end)
        return fail(error, damaged());

    qsizetype at = directoryOffset;
    const qsizetype directoryEnd = qsizetype(directoryOffset) + directorySize;
    entries.clear();
    for (quint16 i = 0; i < count; ++i) {
        if (at + kCentralHeaderSize > directoryEnd || u32(zip, at) != kCentralHeader)
            return fail(error, damaged());
        Entry e;
        e.flags = u16(zip, at + 8);
        e.method = u16(zip, at + 10);
        e.crc = u32(zip, at + 16);
        e.compressedSize = u32(zip, at + 20);
        e.size = u32(zip, at + 24);
        const quint16 nameLength = u16(zip, at + 28);
        const quint16 extraLength = u16(zip, at + 30);
        const quint16 commentLength = u16(zip, at + 32);
        e.localOffset = u32(zip, at + 42);
        const qsizetype next = at + kCentralHeaderSize + nameLength + extraLength + commentLength;
        if (next > directoryEnd)
            return fail(error, damaged());
        const QByteArray rawName = zip.mid(at + kCentralHeaderSize, nameLength);
        // Bit 11: the name is UTF-8; otherwise it is in the archiver's code page, which only
        // matters here for telling ".xml" apart, so Latin-1 will do.
        e.name = (e.flags & 0x0800) ? QString::fromUtf8(rawName) : QString::fromLatin1(rawName);
        entries.push_back(std::move(e));
        at = next;
    }
    return true;
}

std::optional<QByteArray> inflateRaw(const QByteArray& zip, qsizetype from, qsizetype length,
                                     qsizetype expected, QString* error) {
    QByteArray out(expected, Qt::Uninitialized);
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) {
        fail(error, damaged());
        return std::nullopt;
    }
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.constData() + from));
    z.avail_in = static_cast<uInt>(length);
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(expected);
    int rc = inflate(&z, Z_FINISH);
    // A stream that would give more than its declared size leaves no room and stops here
    // with Z_BUF_ERROR: the output never grows past what the archive declared.
    if (rc == Z_OK || rc == Z_BUF_ERROR) {
        unsigned char probe = 0;
        if (z.avail_out == 0 && rc != Z_STREAM_END) {
            z.next_out = &probe;
            z.avail_out = 1;
            rc = inflate(&z, Z_FINISH);
            if (rc != Z_STREAM_END || z.avail_out == 0)
                rc = Z_DATA_ERROR;
        }
    }
    const uLong produced = z.total_out;
    inflateEnd(&z);
    if (rc != Z_STREAM_END || produced != uLong(expected)) {
        fail(error, damaged());
        return std::nullopt;
    }
    return out;
}

} // namespace

bool LooksLikeZip(const QByteArray& data) {
    return data.size() >= 4 && u32(data, 0) == kLocalHeader;
}

std::optional<QStringList> ZipEntryNames(const QByteArray& zip, QString* error) {
    std::vector<Entry> entries;
    if (!readDirectory(zip, entries, error))
        return std::nullopt;
    QStringList names;
    for (const Entry& e : entries)
        names << e.name;
    return names;
}

std::optional<QByteArray> ZipEntry(const QByteArray& zip, const QString& name, qint64 maxSize,
                                   QString* error) {
    std::vector<Entry> entries;
    if (!readDirectory(zip, entries, error))
        return std::nullopt;
    const Entry* entry = nullptr;
    for (const Entry& e : entries) {
        if (e.name == name) {
            entry = &e;
            break;
        }
    }
    if (!entry) {
        fail(error, QStringLiteral("В архиве нет файла %1.").arg(name));
        return std::nullopt;
    }
    if (entry->flags & 0x0001) {
        fail(error, QStringLiteral("Файл %1 в архиве зашифрован.").arg(name));
        return std::nullopt;
    }
    if (entry->method != 0 && entry->method != 8) {
        fail(error, QStringLiteral("Файл %1 в архиве сжат неподдерживаемым методом.").arg(name));
        return std::nullopt;
    }
    if (qint64(entry->size) > maxSize || qint64(entry->size) > std::numeric_limits<int>::max()) {
        fail(error, QStringLiteral("Файл %1 в архиве слишком велик (%2 байт, допустимо не более %3).")
                        .arg(name)
                        .arg(entry->size)
                        .arg(maxSize));
        return std::nullopt;
    }
    const qsizetype local = entry->localOffset;
    if (local + kLocalHeaderSize > zip.size() || u32(zip, local) != kLocalHeader) {
        fail(error, damaged());
        return std::nullopt;
    }
    const qsizetype data = local + kLocalHeaderSize + u16(zip, local + 26) + u16(zip, local + 28);
    if (data + qsizetype(entry->compressedSize) > zip.size()) {
        fail(error, damaged());
        return std::nullopt;
    }
    std::optional<QByteArray> content;
    if (entry->method == 0) {
        if (entry->compressedSize != entry->size) {
            fail(error, damaged());
            return std::nullopt;
        }
        content = zip.mid(data, entry->size);
    } else {
        content = inflateRaw(zip, data, entry->compressedSize, entry->size, error);
        if (!content)
            return std::nullopt;
    }
    const uLong crc = crc32_z(crc32_z(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(content->constData()),
                              static_cast<size_t>(content->size()));
    if (crc != entry->crc) {
        fail(error, QStringLiteral("Файл %1 в архиве повреждён: контрольная сумма не совпадает.").arg(name));
        return std::nullopt;
    }
    return content;
}
