// The declaration JSON reader (deklaris-cli save). What it takes must be written back by show
// to a JSON that reads to the same declaration and gives the same save file. (What a save
// file does through show and save is the savefile target's.)

#include "model/DeclarationJson.h"
#include "storage/SaveFile.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    Declaration d;
    QString error;
    if (!DeclarationFromJson(fuzzBytes(data, size), d, &error)) {
        FUZZ_CHECK(!error.isEmpty());
        return 0;
    }
    const QByteArray shown = DeclarationToJson(d);
    Declaration again;
    FUZZ_CHECK(DeclarationFromJson(shown, again, &error));
    FUZZ_CHECK(DeclarationToJson(again) == shown);
    const QByteArray saved = SaveFileBytes(d);
    FUZZ_CHECK(SaveFileBytes(again) == saved);
    return 0;
}
