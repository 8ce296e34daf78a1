#include "platform/GbkBytes.h"

namespace platform {

bool GbkMatchesAt(std::string_view text, std::size_t pos, std::string_view marker,
                  bool ignoreAsciiCase) {
    if (pos > text.size() || text.size() - pos < marker.size()) {
        return false;
    }
    std::size_t i = 0;
    while (i < marker.size()) {
        if (IsGbkLeadByte(marker[i])) {
            // Both bytes of a double-byte character compare exactly. Equal lead bytes keep
            // the two texts' character boundaries in step.
            const std::size_t width = (i + 1 < marker.size()) ? 2 : 1;
            if (text.compare(pos + i, width, marker, i, width) != 0) {
                return false;
            }
            i += width;
            continue;
        }
        const char a = text[pos + i];
        const char b = marker[i];
        if (ignoreAsciiCase ? AsciiLower(a) != AsciiLower(b) : a != b) {
            return false;
        }
        ++i;
    }
    return true;
}

} // namespace platform
