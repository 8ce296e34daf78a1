#include "web/SetCookies.h"

#include "web/TextUtils.h"

namespace {

std::string TrimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

} // namespace

std::string NormaliseSetCookie(std::string headers) {
    for (int at = FindText(headers, "Set-Cookie", 1, true); at > 0;
         at = FindText(headers, "Set-Cookie", at + 10, true)) {
        headers.replace(static_cast<size_t>(at - 1), 10, "Set-Cookie");
    }
    return headers;
}

std::string CollectSetCookies(std::string_view headers) {
    std::string cookies;
    size_t start = 0;
    while (start < headers.size()) {
        const size_t end = headers.find("\r\n", start);
        const std::string line(headers.substr(start, end - start));
        if (line.find("Set-Cookie") != std::string::npos) {
            std::string value;
            if (line.find(';') != std::string::npos) {
                value = TextBetweenPlain(line, "Set-Cookie:", ";", 0);
            } else {
                value = line;
                for (int at = FindText(value, "Set-Cookie:", 1, true); at > 0;
                     at = FindText(value, "Set-Cookie:", at, true)) {
                    value.erase(static_cast<size_t>(at - 1), 11);
                }
            }
            cookies += TrimBlanks(value) + "; ";
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 2;
    }
    if (cookies.size() >= 2) {
        cookies.resize(cookies.size() - 2);
    }
    return cookies;
}
