#pragma once
/* The packing library's plain C interface. The program itself uses the C++ interface of
 * Packing.h; these two functions are the library's exports for callers that want the
 * classic entry points. Texts are code page 1251 bytes, contents base64 text. */

#ifdef __cplusplus
extern "C" {
#endif

/* Packs the NUL-terminated text with the built-in public key. Returns the NUL-terminated
 * barcode content; the library owns it, and it stays valid until the calling thread calls
 * packData again. Returns NULL when the text could not be encrypted. */
const char* packData(const char* text);

/* Unpacks the `length` content characters at the start of `buffer` with the key file
 * "private.key" of the current directory, and writes the text over the start of the
 * buffer, which holds `capacity` bytes: first the buffer's first min(decoded length,
 * capacity) bytes are zeroed, then the text is copied, with a terminating NUL when there is
 * room for one. Returns the text's length; -1 when the content cannot be unpacked, the key
 * cannot be read, or the text does not fit: then the buffer is left as it was. */
int DePackData(char* buffer, int length, int capacity);

#ifdef __cplusplus
}
#endif
