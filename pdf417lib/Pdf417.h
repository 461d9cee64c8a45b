#pragma once
// The PDF417 library: encoding (Pdf417Encoder.h), drawing (Pdf417Drawing.h), the base64 and gzip
// helpers (Pdf417Base64.h) and the plain exports (Pdf417Exports.h).

#include "Pdf417Base64.h"
#include "Pdf417Drawing.h"
#include "Pdf417Encoder.h"
#include "Pdf417Exports.h"
