#include "scan/GreyDecoding.h"

#include <QFile>

#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <libdeflate.h>
#include <memory>
#include <png.h>
#include <vector>

namespace scan {
namespace {

// zxing-cpp's own weights, so that a grey page reads as the colour page would.
inline uchar luminance(unsigned r, unsigned g, unsigned b) {
    return static_cast<uchar>((306 * r + 601 * g + 117 * b + 0x200) >> 10);
}

// A row of RGB pixels weighed to grey. Built for AVX2 as well, chosen at run time where the
// processor has it: there the compiler takes many pixels an instruction, where one at a time
// is most of a colour page's decoding.
__attribute__((target_clones("avx2", "default"))) void weighRow(const uchar* in, uchar* out, size_t width) {
    for (size_t x = 0; x < width; ++x)
        out[x] = static_cast<uchar>((306u * in[3 * x] + 601u * in[3 * x + 1] + 117u * in[3 * x + 2] + 0x200u) >> 10);
}

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

File openFile(const QString& path) {
    return File(std::fopen(QFile::encodeName(path).constData(), "rb"));
}

bool makeGrey(QImage& into, int width, int height) {
    if (into.width() == width && into.height() == height && into.format() == QImage::Format_Grayscale8 &&
        into.isDetached())
        return true;
    into = QImage();
    into = QImage(width, height, QImage::Format_Grayscale8);
    return !into.isNull();
}

const char* const kDamaged = "файл поврежден";

// ---------------------------------------------------------------------------------------
// PNG, the common kinds: 8-bit grey, RGB and palette pages, not interlaced, without
// transparency. Their compressed data are inflated whole by libdeflate (about twice as quick
// as zlib's inflate, which with its checksum is most of libpng's time on a page) into a buffer
// the thread keeps, then unfiltered and weighed to grey row by row. Other PNG files go to
// libpng below.

quint32 bigEndian(const uchar* p) {
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
}

inline uchar paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<uchar>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Undoes a row's filter in place; `prev` is the row above, already undone (zeros for the first).
bool unfilter(uchar type, uchar* row, const uchar* prev, size_t bytes, int bpp) {
    switch (type) {
    case 0:
        return true;
    case 1:
        for (size_t i = size_t(bpp); i < bytes; ++i)
            row[i] = static_cast<uchar>(row[i] + row[i - bpp]);
        return true;
    case 2:
        for (size_t i = 0; i < bytes; ++i)
            row[i] = static_cast<uchar>(row[i] + prev[i]);
        return true;
    case 3:
        for (size_t i = 0; i < bytes; ++i)
            row[i] = static_cast<uchar>(row[i] + ((i >= size_t(bpp) ? row[i - bpp] : 0) + prev[i]) / 2);
        return true;
    case 4:
        for (size_t i = 0; i < bytes; ++i) {
            const bool left = i >= size_t(bpp);
            row[i] = static_cast<uchar>(row[i] +
                                        paeth(left ? row[i - bpp] : 0, prev[i], left ? prev[i - bpp] : 0));
        }
        return true;
    default:
        return false;
    }
}

// What the quick path holds besides the file's mapping: the inflated rows, the grey page and
// the compressed data gathered from their chunks.
qint64 quickPngBytes(quint32 width, quint32 height, int bpp, qint64 compressed) {
    return (qint64(width) * bpp + 1) * height + qint64(width) * height + compressed;
}

// Buffers a thread keeps from page to page; one that grew for an unusually large page is
// given back after it rather than held for the thread's life.
constexpr size_t kKeptBufferBytes = size_t(48) << 20;

template <class T> void keepOrFree(std::vector<T>& buffer) {
    if (buffer.capacity() * sizeof(T) > kKeptBufferBytes)
        std::vector<T>().swap(buffer);
}

// NotTaken for every file it does not read to its end, damaged ones too: libpng then reads
// them and tells why, so that the quick path changes no verdict on a file.
GreyDecode quickPng(const uchar* data, size_t size, qint64 room, QImage& into) {
    if (size < 33 || bigEndian(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0)
        return GreyDecode::NotTaken;
    const quint32 width = bigEndian(data + 16), height = bigEndian(data + 20);
    const int depth = data[24], type = data[25], interlace = data[28];
    if (depth != 8 || (type != 0 && type != 2 && type != 3) || interlace != 0 || width == 0 || height == 0 ||
        width > 1u << 20 || height > 1u << 20)
        return GreyDecode::NotTaken;
    const int bpp = type == 2 ? 3 : 1;
    // Within the page's share of the reading's memory, counting the compressed data at the
    // file's size before they are gathered.
    if (quickPngBytes(width, height, bpp, qint64(size)) > room)
        return GreyDecode::NotTaken;
    std::array<uchar, 256> palette{};
    thread_local std::vector<uchar> compressed;
    compressed.clear();
    for (size_t at = 33; at + 12 <= size;) {
        const quint32 length = bigEndian(data + at);
        if (length > size - at - 12)
            return GreyDecode::NotTaken;
        const uchar* chunk = data + at + 4;
        if (std::memcmp(chunk, "tRNS", 4) == 0)
            return GreyDecode::NotTaken;
        if (std::memcmp(chunk, "PLTE", 4) == 0) {
            for (quint32 i = 0; i + 2 < length && i / 3 < 256; i += 3)
                palette[i / 3] = luminance(chunk[4 + i], chunk[5 + i], chunk[6 + i]);
        } else if (std::memcmp(chunk, "IDAT", 4) == 0) {
            compressed.insert(compressed.end(), chunk + 4, chunk + 4 + length);
        } else if (std::memcmp(chunk, "IEND", 4) == 0) {
            break;
        }
        at += 12 + length;
    }
    const size_t stride = size_t(width) * size_t(bpp);
    const size_t raw = (stride + 1) * height;
    thread_local std::vector<uchar> inflated;
    inflated.resize(raw);
    thread_local std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!inflater)
        throw std::bad_alloc();
    size_t got = 0;
    const bool whole = libdeflate_zlib_decompress(inflater.get(), compressed.data(), compressed.size(),
                                                  inflated.data(), raw, &got) == LIBDEFLATE_SUCCESS &&
                       got == raw;
    keepOrFree(compressed);
    if (!whole) {
        keepOrFree(inflated);
        return GreyDecode::NotTaken;
    }
    if (!makeGrey(into, static_cast<int>(width), static_cast<int>(height)))
        throw std::bad_alloc();
    thread_local std::vector<uchar> zeros;
    zeros.assign(stride, 0);
    const uchar* prev = zeros.data();
    bool filtered = true;
    for (quint32 y = 0; y < height && filtered; ++y) {
        uchar* row = inflated.data() + y * (stride + 1);
        filtered = unfilter(row[0], row + 1, prev, stride, bpp);
        prev = row + 1;
        uchar* out = into.scanLine(static_cast<int>(y));
        if (type == 0) {
            std::memcpy(out, row + 1, width);
        } else if (type == 3) {
            for (quint32 x = 0; x < width; ++x)
                out[x] = palette[row[1 + x]];
        } else {
            weighRow(row + 1, out, width);
        }
    }
    keepOrFree(inflated);
    keepOrFree(zeros);
    return filtered ? GreyDecode::Done : GreyDecode::NotTaken;
}

// ---------------------------------------------------------------------------------------
// PNG, every other kind, by libpng

struct PngState {
    std::jmp_buf jump;
};

void pngError(png_structp png, png_const_charp) {
    std::longjmp(static_cast<PngState*>(png_get_error_ptr(png))->jump, 1);
}
void pngWarning(png_structp, png_const_charp) {}

class PngReader {
public:
    PngReader() {
        m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &m_state, pngError, pngWarning);
        if (m_png)
            m_info = png_create_info_struct(m_png);
    }
    ~PngReader() { png_destroy_read_struct(&m_png, m_info ? &m_info : nullptr, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    GreyDecode decode(FILE* file, QImage& into, QString* error);

private:
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
    PngState m_state;
    std::vector<png_byte> m_row; // volatile across the jump: a member, not a local
};

GreyDecode PngReader::decode(FILE* file, QImage& into, QString* error) {
    if (!m_png || !m_info)
        throw std::bad_alloc();
    if (setjmp(m_state.jump)) {
        if (error)
            *error = QString::fromUtf8(kDamaged);
        return GreyDecode::Failed;
    }
    png_init_io(m_png, file);
    png_read_info(m_png, m_info);
    const png_uint_32 width = png_get_image_width(m_png, m_info),
                      height = png_get_image_height(m_png, m_info);
    const int type = png_get_color_type(m_png, m_info);
    if ((type & PNG_COLOR_MASK_ALPHA) || png_get_valid(m_png, m_info, PNG_INFO_tRNS) ||
        png_get_interlace_type(m_png, m_info) != PNG_INTERLACE_NONE || width > 0x7fffffff / 4 ||
        height > 0x7fffffff)
        return GreyDecode::NotTaken;
    png_set_strip_16(m_png);
    png_set_packing(m_png);
    if (type == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(m_png);
    if (type == PNG_COLOR_TYPE_GRAY)
        png_set_expand_gray_1_2_4_to_8(m_png);
    png_read_update_info(m_png, m_info);
    const int channels = png_get_channels(m_png, m_info);
    if (png_get_bit_depth(m_png, m_info) != 8 || (channels != 1 && channels != 3))
        return GreyDecode::NotTaken;
    if (!makeGrey(into, static_cast<int>(width), static_cast<int>(height)))
        throw std::bad_alloc();
    m_row.resize(size_t(width) * 3);
    for (png_uint_32 y = 0; y < height; ++y) {
        uchar* out = into.scanLine(static_cast<int>(y));
        if (channels == 1) {
            png_read_row(m_png, out, nullptr);
            continue;
        }
        png_read_row(m_png, m_row.data(), nullptr);
        weighRow(m_row.data(), out, width);
    }
    return GreyDecode::Done;
}

// ---------------------------------------------------------------------------------------
// JPEG

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void jpegErrorExit(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}
void jpegMessage(j_common_ptr, int) {}

class JpegReader {
public:
    JpegReader() {
        m_info.err = jpeg_std_error(&m_error.manager);
        m_error.manager.error_exit = jpegErrorExit;
        m_error.manager.emit_message = jpegMessage;
        jpeg_create_decompress(&m_info);
    }
    ~JpegReader() { jpeg_destroy_decompress(&m_info); }
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    GreyDecode decode(FILE* file, QImage& into, QString* error) {
        if (setjmp(m_error.jump)) {
            if (error)
                *error = QString::fromUtf8(kDamaged);
            return GreyDecode::Failed;
        }
        jpeg_stdio_src(&m_info, file);
        jpeg_read_header(&m_info, TRUE);
        // CMYK and YCCK pages have no luma channel of their own.
        if (m_info.jpeg_color_space != JCS_GRAYSCALE && m_info.jpeg_color_space != JCS_YCbCr &&
            m_info.jpeg_color_space != JCS_RGB)
            return GreyDecode::NotTaken;
        m_info.out_color_space = JCS_GRAYSCALE;
        m_info.dct_method = JDCT_ISLOW;
        jpeg_start_decompress(&m_info);
        if (m_info.output_components != 1 || m_info.output_width > 0x7fffffff ||
            m_info.output_height > 0x7fffffff)
            return GreyDecode::NotTaken;
        if (!makeGrey(into, static_cast<int>(m_info.output_width), static_cast<int>(m_info.output_height)))
            throw std::bad_alloc();
        while (m_info.output_scanline < m_info.output_height) {
            JSAMPROW row = into.scanLine(static_cast<int>(m_info.output_scanline));
            jpeg_read_scanlines(&m_info, &row, 1);
        }
        jpeg_finish_decompress(&m_info);
        return GreyDecode::Done;
    }

private:
    jpeg_decompress_struct m_info{};
    JpegError m_error;
};

template <class Reader> GreyDecode decodeFile(const QString& path, QImage& into, QString* error) {
    const File file = openFile(path);
    if (!file) {
        if (error)
            *error = QStringLiteral("ошибка чтения файла");
        return GreyDecode::Failed;
    }
    Reader reader;
    const GreyDecode result = reader.decode(file.get(), into, error);
    if (result != GreyDecode::Done && into.isDetached())
        into = QImage(); // half a page is no page
    return result;
}

} // namespace

GreyDecode DecodePngGrey(const QString& path, QImage& into, QString* error, qint64 room) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && file.size() > 0 && file.size() < room) {
        // Mapped, not read: the file's pages are the page cache's, not the reading's.
        if (const uchar* data = file.map(0, file.size())) {
            if (quickPng(data, static_cast<size_t>(file.size()), room, into) == GreyDecode::Done)
                return GreyDecode::Done;
            if (into.isDetached())
                into = QImage(); // half a page is no page
        }
    }
    return decodeFile<PngReader>(path, into, error);
}

GreyDecode DecodeJpegGrey(const QString& path, QImage& into, QString* error) {
    return decodeFile<JpegReader>(path, into, error);
}

} // namespace scan
