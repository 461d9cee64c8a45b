#pragma once
// A symbol read whose content does not unpack, looked at again on its own: its crop under the
// other looks, and for the program's largest symbols its first two codewords put right.
//
// A symbol of 62 rows holds 930 codewords, two more than the 928 positions of a Reed-Solomon
// code over GF(929): its length descriptor and its latch share their positions with the last
// two correction codewords, and a misread descriptor or latch is "corrected" in the wrong place
// (zxing-cpp then reads the rest as text). The program's own symbols hold known values there:
// the descriptor 866 and the byte latch 901 (924 for a content whose length is a multiple of 6).
// Painted over the scan's reading of them, they leave any one other misread codeword to the
// error correction, as in every smaller symbol.

#include "scan/SymbolSearch.h"

#include <QImage>
#include <vector>

namespace scan {

// The rows a symbol of the program's has, by the shape of its corners (its modules are 6.05
// times as tall as wide and its rows 324 modules wide); 0 when the shape is none of ours.
int SymbolRows(const FoundSymbol& symbol);

// The crop of the grey image around the symbol, with a quiet zone; its corners moved to match.
QImage SymbolCrop(const QImage& grey, FoundSymbol& symbol);

// The crop with row 0's first two data codewords painted as `descriptor` and `latch`, the
// symbol having `rows` rows.
QImage WithCodewords(const QImage& crop, const FoundSymbol& symbol, int rows, int descriptor, int latch);

// Every symbol the repairing looks read on the symbol's crop with a content other than the one
// it had; their corners are the crop's.
std::vector<FoundSymbol> RepairSymbol(const QImage& grey, FoundSymbol symbol);

} // namespace scan
