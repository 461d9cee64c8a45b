/*
 * Walks a text line by line through a callback without copying it; the splitter gathers the same
 * views into a vector.
 */
#include "storage/TextLines.h"

bool ForEachCrLfLine(std::string_view text, const std::function<bool(std::string_view)>& line) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        // Fixed before end steps back over a CR: "a\r\nb" gives end 1 but next 3.
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos)
            end = text.size();
        // For an empty line at pos 0, end - 1 would wrap around.
        if (end > pos && text[end - 1] == '\r')
            --end;
        if (!line(text.substr(pos, end - pos)))
            return false;
        pos = next;
    }
    return true;
}

std::vector<std::string_view> SplitCrLfLines(std::string_view text) {
    std::vector<std::string_view> lines;
    ForEachCrLfLine(text, [&](std::string_view line) {
        lines.push_back(line);
        return true;
    });
    return lines;
}
