/*
 * Wraps the C++ packing functions for C callers, with keys loaded by the library itself. Failures
 * of any step come back as NULL or -1 without a message, since the error pointers passed on are
 * null. Standard exceptions are caught in both functions, so that they do not cross the C
 * boundary.
 */
#include "packlib/Pack.h"

#include "packlib/Base64.h"
#include "packlib/Packing.h"

#include <algorithm>
#include <cstring>
#include <exception>

extern "C" const char* packData(const char* text) {
    thread_local std::string content;
    if (!text)
        return nullptr;
    try {
        const auto key = packlib::builtInPublicKey(nullptr);
        if (!key)
            return nullptr;
        auto packed = packlib::pack(std::string(text), *key, nullptr);
        if (!packed)
            return nullptr;
        // Assigned only after success, so a failed call leaves this thread's earlier content in
        // place.
        content = std::move(*packed);
        return content.c_str();
    } catch (const std::exception&) {
        return nullptr;
    }
}

extern "C" int DePackData(char* buffer, int length, int capacity) {
    if (!buffer || length < 0 || capacity < 0 || length > capacity)
        return -1;
    try {
        // A copy is needed because the text is later written over the same buffer.
        const std::string content(buffer, static_cast<std::size_t>(length));
        const auto key = packlib::officeKey(nullptr);
        if (!key)
            return -1;
        const auto text = packlib::UnpackBarcodeText(content, *key, nullptr);
        if (!text || text->size() > static_cast<std::size_t>(capacity))
            return -1;
        // Decoded once more just for its length: 172 characters holding one block give 128 bytes
        // to zero. All checks lie before this write, and the zeroing must precede the copy.
        const std::size_t decoded = packlib::DecodeBarcodeText(content).size();
        std::memset(buffer, 0, std::min(decoded, static_cast<std::size_t>(capacity)));
        std::memcpy(buffer, text->data(), text->size());
        if (text->size() < static_cast<std::size_t>(capacity))
            buffer[text->size()] = '\0';
        return static_cast<int>(text->size());
    } catch (const std::exception&) {
        return -1;
    }
}
