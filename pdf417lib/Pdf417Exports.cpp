/*
 * Offers symbol drawing, base64 and unpacking as C functions that take pointers with lengths and
 * report through an int. Both drawing functions end in encodeAndDraw and differ in layout and in
 * whether the text is first packed. Each function checks its pointer and length before a view or a
 * copy is made from them, and no state is kept between calls.
 */
#include "pdf417lib/Pdf417Exports.h"

#include "packlib/Base64.h"
#include "packlib/Gzip.h"
#include "pdf417lib/Pdf417Drawing.h"
#include "pdf417lib/Pdf417Encoder.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// The sign tells the results apart: 1 to 3 is an EncodeError, 0 means the content encodes but
// there is no surface, and a negative value is the height on the intermediate picture. Empty
// content makes 5 rows, so kPrintLayout returns -200.
int encodeAndDraw(std::string_view content, PageSurface* surface, int x, int y,
                  const pdf417::Layout& layout) {
    auto encoded = pdf417::encode(content);
    if (const auto* error = std::get_if<pdf417::EncodeError>(&encoded))
        return static_cast<int>(*error);
    if (!surface)
        return 0;
    return pdf417::draw(*surface, std::get<pdf417::Symbol>(encoded), x, y, layout);
}

bool validInput(const char* text, int length) {
    return length >= 0 && (text || length == 0);
}

std::string_view bytes(const char* text, int length) {
    return length > 0 ? std::string_view(text, static_cast<std::size_t>(length)) : std::string_view();
}

} // namespace

extern "C" {

int printPDF4172(const char* text, int length, PageSurface* surface, int x, int y, int /*width*/,
                 int /*height*/) {
    if (!validInput(text, length))
        return static_cast<int>(pdf417::EncodeError::ContentTooLong);
    return encodeAndDraw(bytes(text, length), surface, x, y, pdf417::kPrintLayout);
}

int printPDF417(const char* text, int length, PageSurface* surface, int x, int y, int /*width*/,
                int /*height*/) {
    if (!validInput(text, length))
        return static_cast<int>(pdf417::EncodeError::ContentTooLong);
    // The member as zlib's own gzip writer makes it; a text zlib cannot compress is drawn as
    // the empty content.
    const auto member = packlib::gzipMember(std::string(bytes(text, length)), nullptr, packlib::GzipOs::Unix);
    // The length limit applies to this base64 text, not to the caller's: 1032 characters hold a
    // member of at most 774 bytes.
    const std::string content = packlib::base64Encode(member.value_or(std::string()));
    return encodeAndDraw(content, surface, x, y, pdf417::kFineLayout);
}

int Base64Code(const char* source, int length, char* destination, int* destinationSize) {
    if (!destinationSize)
        return -1;
    if (!validInput(source, length) || !destination || *destinationSize < 0) {
        *destinationSize = -1;
        return -1;
    }
    // Clearing comes before the source is read, so the two buffers must not overlap. It also
    // supplies the terminating zero, for which the check below demands one spare byte: 3 source
    // bytes become 4 characters and need a size of 5.
    std::memset(destination, 0, static_cast<std::size_t>(*destinationSize));
    const std::string text = packlib::base64Encode(bytes(source, length));
    if (text.size() + 1 > static_cast<std::size_t>(*destinationSize)) {
        *destinationSize = -1;
        return -1;
    }
    std::memcpy(destination, text.data(), text.size());
    *destinationSize = static_cast<int>(text.size());
    return *destinationSize;
}

int Base64Decode(const char* source, int length, char* destination) {
    if (!validInput(source, length))
        return -1;
    const auto decoded = packlib::base64Decode(bytes(source, length), packlib::Base64Rule::Strict);
    if (!decoded)
        return -1;
    // A null destination just asks for the size; otherwise the caller must provide enough room, as
    // no capacity is passed.
    if (destination)
        std::copy(decoded->begin(), decoded->end(), destination);
    return static_cast<int>(decoded->size());
}

int UnpackData(const char* source, int length, char* destination, int capacity) {
    if (!validInput(source, length) || capacity < 0 || (!destination && capacity > 0))
        return -1;
    const auto member = packlib::base64Decode(bytes(source, length), packlib::Base64Rule::Strict);
    if (!member)
        return -1;
    // The capacity is the unpacking limit, so the copy below cannot overrun the destination.
    const auto unpacked = packlib::gunzipMember(*member, nullptr, static_cast<std::size_t>(capacity),
                                                packlib::AfterMember::Anything);
    if (!unpacked)
        return -1;
    std::copy(unpacked->begin(), unpacked->end(), destination);
    return static_cast<int>(unpacked->size());
}

} // extern "C"
