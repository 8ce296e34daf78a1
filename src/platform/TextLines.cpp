/*
 * Trims GBK or ASCII text and splits it at CR LF. Both return views into the caller's text, so
 * that text must outlive the results.
 */
#include "platform/TextLines.h"

namespace platform {

std::string_view TrimBlanks(std::string_view text) {
    constexpr std::string_view kBlanks = " \t";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        // A text of only spaces and tabs, or an empty one, gives an empty view.
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::vector<std::string_view> CrLfLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        // With no CR LF left, end is npos and end - start is past the text, so substr takes the
        // rest.
        lines.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 2;
    }
    return lines;
}

} // namespace platform
