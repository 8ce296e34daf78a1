// A plain HTTP GET of a whole body over libcurl, with bounded time-outs, serving window
// events while it waits so the window stays responsive.
#pragma once

#include <string>

struct HttpGetResult {
    bool ok = false;  // a response arrived whole (whatever its status)
    long status = 0;  // the HTTP status, 0 without a response
    std::string body; // the bytes received

    // The body is all the server meant to send: a whole transfer with a 2xx status.
    bool whole() const { return ok && status >= 200 && status < 300; }
};

struct HttpTimeouts {
    long connectMs = 5000; // to establish the connection
    long totalMs = 15000;  // for the whole transfer
};

// `url` is ASCII (percent-encoded where needed).
HttpGetResult HttpGet(const std::string &url, const HttpTimeouts &timeouts = {});
