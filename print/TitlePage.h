#pragma once
// The title page of the declaration: the decree the form was approved by, the addressee, the
// title with the subtitle naming the kind of person, the block that begins with "Я," (name,
// place of work, address) and the statement sentence with its footnotes. All wording is chosen
// by the form variant (Declaration::FormVariant).
//
// Layout: L is the negative line height of the first 12-point text item (about -240). Line n of
// the upper part has its top at n * L - 567; line k of the lower part at k * L + D, where D is
// where the subtitle ends plus one line, adjusted by the person block.

#include "model/Declaration.h"
#include "surface/PageSurface.h"

#include <cstdint>
#include <span>
#include <string>

// Draws the title page (once, no measuring pass, no barcode or footer of its own) and returns
// the y below it, where section 1 continues.
int PrintTitlePage(PageSurface& surface, const Declaration& d);

// The wording tables of the title page, one entry per form variant or group of variants.
// Texts are UTF-8 literals of the program; they go through cp1251::lit when drawn. In a text
// the fields {yy} (the reporting year), {rel} (the relation), {N} (the relative's name line)
// and {P} (the relative's place of work) are filled in when it is drawn.
namespace title {

// One drawing of a statement block, on `line` of the lower part.
struct Item {
    enum class Kind {
        Text,      // PrintText with the parameters below
        TextBreak, // as Text, with ';' in the text starting a new line within the box
        Rule,      // DrawLine from (left, line top) to (10804, line top)
    };
    int line = 0;
    Kind kind = Kind::Text;
    int size = 12;
    int weight = 0;
    int left = 1600;
    int right = 0; // 0: the default right edge
    int format = 0;
    bool pointMode = false;
    bool shrink = false;
    const char* text = "";
};

// The statement block of a group of variants: what it draws and by how many lines D moves on.
struct StatementBlock {
    std::uint64_t variants = 0; // bit v set for every variant v of the group
    std::span<const Item> items;
    int advance = 0;
};

// The statement block of a variant; every variant 0 to 32 belongs to exactly one.
const StatementBlock& StatementOf(int v);

// The subtitle (';' separates its lines); empty for variant 0.
const char* SubtitleOf(int v);
// The hint under the addressee.
const char* AddresseeHintOf(int v);
// The hint under the place of work on line 4 of the lower part (variants 15, 16, 27 and 28
// have no place of work and get a Text item with an empty text).
Item WorkHintOf(int v);

} // namespace title
