#include "scan/GreyDecoding.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <memory>
#include <png.h>
#include <vector>

namespace scan {
namespace {

// zxing-cpp's own weights, so that a grey page reads as the colour page would.
inline uchar luminance(unsigned r, unsigned g, unsigned b) {
    return static_cast<uchar>((306 * r + 601 * g + 117 * b + 0x200) >> 10);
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
// PNG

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
        const png_byte* in = m_row.data();
        for (png_uint_32 x = 0; x < width; ++x, in += 3)
            out[x] = luminance(in[0], in[1], in[2]);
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

GreyDecode DecodePngGrey(const QString& path, QImage& into, QString* error) {
    return decodeFile<PngReader>(path, into, error);
}

GreyDecode DecodeJpegGrey(const QString& path, QImage& into, QString* error) {
    return decodeFile<JpegReader>(path, into, error);
}

} // namespace scan
