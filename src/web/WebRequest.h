// One HTTP or HTTPS request, returning the body as GBK text, with browser-like default
// headers, cookies folded back into the caller's text and failures as numbered messages
// ("701 解析URL地址失败!" ... "713 读取数据失败!"). Synchronous; window events are served
// while it waits.
#pragma once

#include <string>

struct WebRequestOptions {
    // 0 GET, 1 POST, 2 HEAD, 3 PUT, 4 OPTIONS, 5 DELETE, 6 TRACE, 7 CONNECT; others GET.
    int method = 0;
    // Sent as the body (GBK bytes) with any method when not empty.
    std::string postText{};
    // In and out: the cookies to send; afterwards the merged cookies. Null: left out, which
    // also turns off the client's own cookie handling and the merge.
    std::string *cookies = nullptr;
    // Out: the cookies the server set, "name=value; name=value" (merged when cookies given).
    std::string *returnedCookies = nullptr;
    // Extra request header lines joined by "\r\n", without a final line break.
    std::string headers{};
    // Out: the raw headers of the final response, "Set-Cookie" spelled exactly so.
    std::string *returnedHeaders = nullptr;
    bool noRedirect = false;
    // Basic authentication at the server and at the proxy ("host:port"; "" for none).
    std::string user{};
    std::string password{};
    std::string proxy{};
    std::string proxyUser{};
    std::string proxyPassword{};
    // Seconds for each stage (connecting, sending, waiting, receiving); 0 or less: 30.
    int timeout = 0;
    // Out: the "Location: " header's value.
    std::string *location = nullptr;
    // Out: the status text ("200 OK") or the failure's message.
    std::string *status = nullptr;
    // Out: the raw body bytes.
    std::string *body = nullptr;
    bool mergeCookies = true;
    // The default Content-Type line for every method, not only for POST.
    bool formTypeAlways = false;
};

// The verb of a method number: 0 GET ... 7 CONNECT, any other number GET.
const char *HttpVerb(int method);

// `url` is a GBK text with its scheme. Returns the body as text up to its first NUL,
// converted to GBK when the page declares another character set; "" after a failure
// (except a body cut off, whose bytes are kept).
std::string WebRequest(std::string url, const WebRequestOptions &options = {});
