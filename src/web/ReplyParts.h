// What a web reply says, read from its header block and body as the transfer gave them.
#pragma once

#include <optional>
#include <string>

struct ReplyHeaders {
    std::string headers;                 // with every Set-Cookie line in one form
    std::string status;                  // the status line after "HTTP/1.1 "
    std::string cookies;                 // "name=value; ..." of its Set-Cookie lines
    std::optional<std::string> location; // the last "Location: " line's value, if any
};

// The header block of the final response (lines ending with CR LF).
ReplyHeaders ReadReplyHeaders(const std::string &headers);

// The body as the program's text: cut at its first NUL, and converted to GBK from the
// character set its first 1024 bytes declare in a <meta> tag (GBK and GB2312 need none; a
// byte-order mark is dropped; a set iconv does not know leaves the bytes as they are).
std::string PageText(const std::string &body);
