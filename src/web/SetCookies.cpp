/*
 * Rewrites every Set-Cookie header name to one spelling, then reads each such line's first
 * name=value pair and joins them. The collector searches case-sensitively, so it depends on
 * normalising first.
 */
#include "web/SetCookies.h"

#include "platform/TextLines.h"
#include "web/TextUtils.h"

std::string NormaliseSetCookie(std::string headers) {
    for (int at = FindText(headers, "Set-Cookie", 1, true); at > 0;
         at = FindText(headers, "Set-Cookie", at + 10, true)) {
        // FindText is 1-based, hence at - 1; the next search starts just past the ten replaced
        // bytes.
        headers.replace(static_cast<size_t>(at - 1), 10, "Set-Cookie");
    }
    return headers;
}

std::string CollectSetCookies(std::string_view headers) {
    std::string cookies;
    for (const std::string_view piece : platform::CrLfLines(headers)) {
        const std::string line(piece);
        if (line.find("Set-Cookie") != std::string::npos) {
            std::string value;
            if (line.find(';') != std::string::npos) {
                // E.g. "Set-Cookie: a=1; Path=/" gives " a=1", trimmed to "a=1".
                value = TextBetweenPlain(line, "Set-Cookie:", ";", 0);
            } else {
                value = line;
                for (int at = FindText(value, "Set-Cookie:", 1, true); at > 0;
                     at = FindText(value, "Set-Cookie:", at, true)) {
                    value.erase(static_cast<size_t>(at - 1), 11);
                }
            }
            cookies.append(platform::TrimBlanks(value)).append("; ");
        }
    }
    // Drops the final "; " separator; with no cookie lines the result is "".
    if (cookies.size() >= 2) {
        cookies.resize(cookies.size() - 2);
    }
    return cookies;
}
