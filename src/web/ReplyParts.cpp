/*
 * Turns a finished transfer into what the program reads: the header block into its status text,
 * joined cookies and last redirect target, and the body into GBK text. Header reading normalises
 * the Set-Cookie spelling first, because the cookie collector only finds the exact spelling. Page
 * reading finds the declared charset with a regular expression before deciding whether any
 * conversion is needed.
 */
#include "web/ReplyParts.h"

#include "platform/GbkBytes.h"
#include "platform/TextCodec.h"
#include "platform/TextLines.h"
#include "web/RegexHelper.h"
#include "web/SetCookies.h"

#include <string_view>

namespace {

// Group 1 is the charset name; since "." stops at a line feed, the tag and its charset must be on
// one line.
constexpr const char *kCharsetPattern = "<meta.+?charset=[^\\w]?([-\\w]+)";

// The page's declared character set, looked for in its first 1024 bytes.
std::string DeclaredCharset(const std::string &text) {
    RegexHelper regex;
    if (!regex.Create(kCharsetPattern, text.substr(0, 1024))) {
        return {};
    }
    // With no match this reads out of range and gives "", which PageText takes as needing no
    // conversion.
    return regex.SubMatchText(1, 1);
}

} // namespace

ReplyHeaders ReadReplyHeaders(const std::string &rawHeaders) {
    ReplyHeaders reply;
    reply.headers = NormaliseSetCookie(rawHeaders);
    const std::string &headers = reply.headers;
    // The status line after "HTTP/1.1 "; a shorter line has none (never the next lines).
    const std::string_view statusLine = std::string_view(headers).substr(0, headers.find("\r\n"));
    // Nine is the length of "HTTP/1.1 "; e.g. "HTTP/1.1 302 Found" gives "302 Found".
    reply.status = statusLine.size() > 9 ? std::string(statusLine.substr(9)) : std::string();
    reply.cookies = CollectSetCookies(headers);
    // Each Location line overwrites the one before, so a block with two keeps the second.
    for (const std::string_view line : platform::CrLfLines(headers)) {
        if (line.size() >= 10 &&
            platform::GbkEqualsIgnoringAsciiCase(line.substr(0, 10), "Location: ")) {
            reply.location = std::string(line.substr(10));
        }
    }
    return reply;
}

std::string PageText(const std::string &body) {
    std::string text = body.substr(0, body.find('\0'));
    const std::string charset = DeclaredCharset(text);
    if (charset.empty() || platform::GbkEqualsIgnoringAsciiCase(charset, "gbk") ||
        platform::GbkEqualsIgnoringAsciiCase(charset, "gb2312")) {
        return text;
    }
    // A byte-order mark is no text of the page.
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    const std::string_view page = std::string_view(body).starts_with(kBom)
                                      ? std::string_view(body).substr(kBom.size())
                                      : std::string_view(body);
    bool known = false;
    // Conversion works on the whole body rather than the NUL-cut text, and its own result is cut
    // at its first NUL; characters with no GBK form become "?".
    std::string converted = platform::ConvertEncoding(page, charset.c_str(), "CP936", "?", &known);
    return known ? converted.substr(0, converted.find('\0')) : text;
}
