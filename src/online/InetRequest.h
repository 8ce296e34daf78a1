// The second HTTP routine: one request returning the body as bytes, with its own default
// headers written back into the caller's header text, and cookies collected and merged.
// Synchronous; window events are served while it waits.
#pragma once

#include <string>

struct InetRequestOptions {
    // 0 GET, 1 POST, 2 HEAD, 3 PUT, 4 OPTIONS, 5 DELETE, 6 TRACE, 7 CONNECT; others GET.
    int method = 0;
    // The body as text, used when postBytes is empty.
    std::string postText{};
    // In and out: cookies to send; given (even empty) the client's own cookie handling is
    // off and the merge runs. Null: left out.
    std::string *cookies = nullptr;
    std::string *returnedCookies = nullptr;
    // In and out: extra header lines joined by "\r\n"; the defaults are appended to it.
    std::string *headers = nullptr;
    std::string *returnedHeaders = nullptr;
    bool noRedirect = false;
    // In and out: the body as bytes; when empty it is set from postText.
    std::string *postBytes = nullptr;
    // "host:port", or "" for a direct connection.
    std::string proxy{};
    bool mergeCookies = true;
    // Out: whether the body arrived whole: the transfer ended without an error (not cut
    // short of its Content-Length, by a bound or by the slow-server rule) and the status
    // is 2xx. Null: left out.
    bool *whole = nullptr;
};

// Returns the body's bytes; empty when the request could not be made at all. Each stage
// (connecting, waiting, receiving) is given up after 30 s without progress.
std::string InetRequest(const std::string &url, const InetRequestOptions &options = {});
