#pragma once
// The PDF417 library: encoding (Pdf417Encoder.h), drawing (Pdf417Drawing.h), the base64 and gzip
// helpers (Pdf417Base64.h) and the plain exports (Pdf417Exports.h).

#include "pdf417lib/Pdf417Base64.h"
#include "pdf417lib/Pdf417Drawing.h"
#include "pdf417lib/Pdf417Encoder.h"
#include "pdf417lib/Pdf417Exports.h"
