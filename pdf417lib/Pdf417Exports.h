#pragma once
// The PDF417 library's plain exports. Texts are bytes with an explicit length; the caller keeps
// ownership of every buffer.

class PageSurface;

extern "C" {

// Encodes text[0, length) as a PDF417 symbol (byte compaction, correction level 5, 15 data
// columns) and draws it with its top-left corner at (x, y), 3639 twips wide and 68 twips per row.
// width and height are accepted and have no effect. Returns -40 * rows; 1 for a content longer
// than 1032 bytes (or a negative length), 2 or 3 for the other encoding errors, all without
// drawing; 0 when surface is null.
int printPDF4172(const char* text, int length, PageSurface* surface, int x, int y, int width, int height);

// Packs text[0, length) as a gzip member written in base64, then encodes and draws that like
// printPDF4172 with 2-twip modules and 10-twip rows. Returns -10 * rows or the error number.
int printPDF417(const char* text, int length, PageSurface* surface, int x, int y, int width, int height);

// Base64 of source[0, length) into destination, whose size *destinationSize must leave room for
// the text and a terminating zero. The destination is zero-filled first. Returns the text's
// length and stores it in *destinationSize; a destination that is too small gets
// *destinationSize = -1 and no output, and the result is -1.
int Base64Code(const char* source, int length, char* destination, int* destinationSize);

// Decodes base64 source[0, length) into destination, which must hold 3 * ((length + 3) / 4)
// bytes. Returns the decoded length, or -1 at the first character outside the alphabet (nothing
// is written then). "=" ends a group.
int Base64Decode(const char* source, int length, char* destination);

// Base64 decoding followed by gzip decompression into destination[0, capacity). Returns the
// unpacked length, or -1 when the text is no base64 of a whole gzip member or its content does
// not fit.
int UnpackData(const char* source, int length, char* destination, int capacity);

} // extern "C"
