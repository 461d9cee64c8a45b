/*
 * Decodes a PNG row by row into a grey image shrunk by a whole factor, each pixel the mean of a
 * step × step block. Beside libpng's own state it holds just one source row, one row of sums and
 * the small result, so the full picture is never in memory. libpng's errors return to decode() by
 * a long jump, which governs where its buffers live.
 */
#include "scan/ReducedPng.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <new>
#include <png.h>
#include <vector>

namespace scan {
namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

struct State {
    std::jmp_buf jump;
};

// libpng requires that its error function not return, so it jumps back into decode().
void fail(png_structp png, png_const_charp) {
    std::longjmp(static_cast<State*>(png_get_error_ptr(png))->jump, 1);
}
void warn(png_structp, png_const_charp) {}

class Reader {
public:
    Reader() {
        m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &m_state, fail, warn);
        if (m_png)
            m_info = png_create_info_struct(m_png);
    }
    ~Reader() { png_destroy_read_struct(&m_png, m_info ? &m_info : nullptr, nullptr); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    bool decode(FILE* file, int step, QImage& into, QString* error) {
        if (!m_png || !m_info)
            throw std::bad_alloc();
        // Must come before the libpng calls below, since an error in any of them lands here.
        if (setjmp(m_state.jump)) {
            if (error)
                *error = QStringLiteral("файл поврежден");
            return false;
        }
        png_init_io(m_png, file);
        png_read_info(m_png, m_info);
        const png_uint_32 width = png_get_image_width(m_png, m_info), height = png_get_image_height(m_png, m_info);
        // Interlaced rows come in several passes, which summing row by row cannot follow. The
        // bounds keep the sizes within int.
        if (png_get_interlace_type(m_png, m_info) != PNG_INTERLACE_NONE || width > (1u << 24) ||
            height > (1u << 24)) {
            if (error)
                *error = QStringLiteral("чересстрочный PNG такого размера не читается");
            return false;
        }
        // These bring palette, 16-bit, packed and alpha pictures to 8-bit grey or RGB; the layout
        // is read only after the update that applies them.
        png_set_strip_16(m_png);
        png_set_packing(m_png);
        png_set_palette_to_rgb(m_png);
        png_set_expand_gray_1_2_4_to_8(m_png);
        png_set_strip_alpha(m_png);
        png_read_update_info(m_png, m_info);
        const int channels = png_get_channels(m_png, m_info);
        if (png_get_bit_depth(m_png, m_info) != 8 || (channels != 1 && channels != 3)) {
            if (error)
                *error = QStringLiteral("файл поврежден");
            return false;
        }
        // Partial blocks at the right and bottom are dropped: 1003 pixels at step 4 give 250, and
        // the last 3 are left out.
        const int w = static_cast<int>(width) / step, h = static_cast<int>(height) / step;
        if (w < 1 || h < 1) {
            if (error)
                *error = QStringLiteral("файл поврежден");
            return false;
        }
        into = QImage();
        into = QImage(w, h, QImage::Format_Grayscale8);
        if (into.isNull())
            throw std::bad_alloc();
        m_row.resize(size_t(width) * size_t(channels));
        m_sum.assign(size_t(w), 0);
        const unsigned area = unsigned(step) * unsigned(step);
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(m_png, m_row.data(), nullptr);
            const int band = static_cast<int>(y) / step;
            if (band >= h)
                continue; // the rows below the last whole block
            const png_byte* in = m_row.data();
            for (int x = 0; x < w; ++x) {
                unsigned s = 0;
                // The weights add up to 1024, so the shift by 10 divides them out and white stays
                // 255.
                for (int k = 0; k < step; ++k, in += channels)
                    s += channels == 1 ? in[0] : (306u * in[0] + 601u * in[1] + 117u * in[2] + 512u) >> 10;
                m_sum[size_t(x)] += s;
            }
            if (static_cast<int>(y) % step == step - 1) {
                uchar* out = into.scanLine(band);
                // Half the area is added to round to nearest: at step 2 a sum of 42 gives 44 / 4 =
                // 11.
                for (int x = 0; x < w; ++x)
                    out[x] = static_cast<uchar>((m_sum[size_t(x)] + area / 2) / area);
                std::fill(m_sum.begin(), m_sum.end(), 0u);
            }
        }
        return true;
    }

private:
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
    State m_state;
    // Members, not locals: they stay valid across the jump.
    std::vector<png_byte> m_row;
    std::vector<unsigned> m_sum;
};

} // namespace

bool DecodePngGreyReduced(const QString& path, int step, QImage& into, QString* error) {
    const std::unique_ptr<FILE, FileCloser> file(std::fopen(QFile::encodeName(path).constData(), "rb"));
    if (!file) {
        if (error)
            *error = QStringLiteral("ошибка чтения файла");
        return false;
    }
    Reader reader;
    const bool done = reader.decode(file.get(), std::max(1, step), into, error);
    // An error midway leaves a partly filled picture, which the caller must not get.
    if (!done)
        into = QImage();
    return done;
}

} // namespace scan
