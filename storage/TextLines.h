#pragma once
// The lines of the program's line files: save files, dictionaries, barcode contents on stdin.
// A line ends at LF; a CR just before it belongs to the line break (CR LF), so files written
// with either ending read alike.

#include <functional>
#include <string_view>
#include <vector>

// The lines of the text, as views into it: each ends at an LF or at the end of the text,
// without a CR just before that end. An LF at the very end starts no further line; an empty
// text has no lines.
std::vector<std::string_view> SplitCrLfLines(std::string_view text);

// The same lines one at a time, with nothing kept per line, until `line` returns false.
// Returns whether every line was taken.
bool ForEachCrLfLine(std::string_view text, const std::function<bool(std::string_view)>& line);
