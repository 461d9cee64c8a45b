#include "storage/ZipReader.h"

#include "model/RussianPlural.h"

#include <zip.h>

#include <limits>
#include <memory>

namespace {

constexpr char kLocalHeader[] = {'P', 'K', '\x03', '\x04'};

struct ArchiveDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveDiscard>;

struct EntryClose {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using EntryFile = std::unique_ptr<zip_file_t, EntryClose>;

struct ZipError {
    ZipError() { zip_error_init(&error); }
    ~ZipError() { zip_error_fini(&error); }
    ZipError(const ZipError&) = delete;
    ZipError& operator=(const ZipError&) = delete;
    zip_error_t error;
};

bool fail(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

QString damaged() {
    return QStringLiteral("Архив ZIP повреждён или имеет неподдерживаемый формат.");
}

// The archive over the bytes in memory (libzip reads them in place, it never writes).
Archive openArchive(const QByteArray& zip, QString* error) {
    ZipError why;
    zip_source_t* source =
        zip_source_buffer_create(zip.constData(), static_cast<zip_uint64_t>(zip.size()), 0, &why.error);
    if (!source) {
        fail(error, damaged());
        return nullptr;
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &why.error);
    if (!archive) {
        zip_source_free(source);
        fail(error, zip_error_code_zip(&why.error) == ZIP_ER_MULTIDISK
                        ? QStringLiteral("Архивы ZIP из нескольких томов не поддерживаются.")
                        : damaged());
        return nullptr;
    }
    return Archive(archive);
}

std::optional<QStringList> entryNames(zip_t* archive, QString* error) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0) {
        fail(error, damaged());
        return std::nullopt;
    }
    QStringList names;
    for (zip_int64_t i = 0; i < count; ++i) {
        // A name not marked as UTF-8 is in the archiver's code page; libzip makes UTF-8 of it,
        // which only matters here for telling ".xml" apart.
        const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!name) {
            fail(error, damaged());
            return std::nullopt;
        }
        names << QString::fromUtf8(name);
    }
    return names;
}

// What the entry's directory record says is readable here: not encrypted, stored or deflated,
// within the size limit (checked before anything is inflated), a stored entry as long as it
// says.
bool entryAccepted(const zip_stat_t& stat, const QString& name, qint64 maxSize, QString* error) {
    if (stat.encryption_method != ZIP_EM_NONE)
        return fail(error, QStringLiteral("Файл %1 в архиве зашифрован.").arg(name));
    // The Bank of Russia deflates its archive; other methods, which libzip may know, are
    // more to trust in its decoders than an import needs.
    if (stat.comp_method != ZIP_CM_STORE && stat.comp_method != ZIP_CM_DEFLATE)
        return fail(error, QStringLiteral("Файл %1 в архиве сжат неподдерживаемым методом.").arg(name));
    if (stat.size > static_cast<zip_uint64_t>(maxSize) ||
        stat.size > static_cast<zip_uint64_t>(std::numeric_limits<int>::max()))
        return fail(error, QStringLiteral("Файл %1 в архиве слишком велик (%2 %3, допустимо не более %4).")
                               .arg(name)
                               .arg(stat.size)
                               .arg(RussianPlural(stat.size, QStringLiteral("байт"),
                                                  QStringLiteral("байта"), QStringLiteral("байт")))
                               .arg(maxSize));
    if (stat.comp_method == ZIP_CM_STORE && stat.comp_size != stat.size)
        return fail(error, damaged());
    return true;
}

// Exactly the declared size, then one read more: libzip checks the CRC-32 and the size when
// it reaches the end, and a stream that would give more than it declared (the shape of a zip
// bomb) is refused without the output ever growing past the declared size.
std::optional<QByteArray> readEntry(zip_file_t* file, qsizetype size, const QString& name, QString* error) {
    const auto readFailed = [&]() {
        fail(error,
             zip_error_code_zip(zip_file_get_error(file)) == ZIP_ER_CRC
                 ? QStringLiteral("Файл %1 в архиве повреждён: контрольная сумма не совпадает.").arg(name)
                 : damaged());
        return std::nullopt;
    };
    QByteArray content(size, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < content.size()) {
        const zip_int64_t n =
            zip_fread(file, content.data() + got, static_cast<zip_uint64_t>(content.size() - got));
        if (n < 0)
            return readFailed();
        if (n == 0) {
            fail(error, damaged());
            return std::nullopt;
        }
        got += static_cast<qsizetype>(n);
    }
    char probe = 0;
    const zip_int64_t more = zip_fread(file, &probe, 1);
    if (more < 0)
        return readFailed();
    if (more > 0) {
        fail(error, damaged());
        return std::nullopt;
    }
    return content;
}

} // namespace

bool LooksLikeZip(const QByteArray& data) {
    return data.startsWith(QByteArrayView(kLocalHeader, sizeof kLocalHeader));
}

std::optional<QStringList> ZipEntryNames(const QByteArray& zip, QString* error) {
    const Archive archive = openArchive(zip, error);
    if (!archive)
        return std::nullopt;
    return entryNames(archive.get(), error);
}

std::optional<QByteArray> ZipEntry(const QByteArray& zip, const QString& name, qint64 maxSize,
                                   QString* error) {
    const Archive archive = openArchive(zip, error);
    if (!archive)
        return std::nullopt;
    const auto names = entryNames(archive.get(), error);
    if (!names)
        return std::nullopt;
    const qsizetype index = names->indexOf(name);
    if (index < 0) {
        fail(error, QStringLiteral("В архиве нет файла %1.").arg(name));
        return std::nullopt;
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    constexpr zip_uint64_t wanted =
        ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
    if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        (stat.valid & wanted) != wanted) {
        fail(error, damaged());
        return std::nullopt;
    }
    if (!entryAccepted(stat, name, maxSize, error))
        return std::nullopt;
    const EntryFile file(zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(index), 0));
    if (!file) {
        fail(error, damaged());
        return std::nullopt;
    }
    return readEntry(file.get(), static_cast<qsizetype>(stat.size), name, error);
}
