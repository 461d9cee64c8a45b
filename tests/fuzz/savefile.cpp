// The load path of a save file: bytes, line decoding, the filler, the declaration JSON
// (deklaris-cli show), and back to a save file (deklaris-cli save). Whatever a file holds,
// what the program writes after loading it must come back byte for byte through show and
// save, and load again to the same declaration.

#include "storage/SaveFile.h"
#include "model/DeclarationJson.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

// deklaris-cli save of deklaris-cli show's output.
QByteArray savedFromJson(const QByteArray& json) {
    Declaration d;
    QString error;
    const bool read = DeclarationFromJson(json, d, &error);
    if (!read)
        std::fprintf(stderr, "JSON refused: %s\n", qPrintable(error));
    FUZZ_CHECK(read);
    return SaveFileBytes(d);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    SilentDialogs dialogs;
    Declaration loaded;
    if (FillFromSectionTexts(loaded, DecodeSaveFile(fuzzBytes(data, size)), dialogs) != FillResult::Filled)
        return 0;
    const QByteArray saved = SaveFileBytes(loaded);

    // The file the program wrote after the load is a fixed point of show and save.
    Declaration reloaded;
    FUZZ_CHECK(FillFromSectionTexts(reloaded, DecodeSaveFile(saved), dialogs) == FillResult::Filled);
    const QByteArray shown = DeclarationToJson(reloaded);
    FUZZ_CHECK(SaveFileBytes(reloaded) == saved);
    FUZZ_CHECK(savedFromJson(shown) == saved);
    return 0;
}
