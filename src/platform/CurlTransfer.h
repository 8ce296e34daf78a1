// Running a prepared libcurl transfer on the GUI thread while window events keep being
// served, and the RAII handles every curl user here needs.
#pragma once

#include <cstddef>
#include <curl/curl.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

struct CurlEasyDeleter {
    void operator()(CURL *easy) const { curl_easy_cleanup(easy); }
};
using CurlEasy = std::unique_ptr<CURL, CurlEasyDeleter>;

struct CurlListDeleter {
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};
using CurlList = std::unique_ptr<curl_slist, CurlListDeleter>;

// The headers of the final response (a followed redirect reports every hop; only the last
// is kept) and the body, as a transfer delivers them.
struct CurlResponse {
    std::string headers;
    bool headersComplete = false;
    std::string body;
};

// No reply the program reads is anywhere near this long (an update download is a few MB);
// a body without end stops here instead of filling the memory.
constexpr std::size_t kLongestBody = std::size_t{64} << 20;

// Adds one header line as the transfer delivers it: a status line starts a new response
// (a followed redirect reports every hop; only the last is kept), every line is kept with
// CR LF also where the server ended it with a bare LF, and the empty line completes them.
void AppendHeaderLine(CurlResponse &response, std::string_view line);

// Points the transfer's header and body callbacks at `response`.
void CollectResponse(CURL *easy, CurlResponse *response);

// A block of header lines joined by "\r\n" as curl's list. `suppressed` names (with their
// colon) curl would add on its own: each one the block lacks is removed from the request,
// so the server sees the block as written.
CurlList HeaderList(std::string_view block, std::initializer_list<const char *> suppressed);

// A new easy handle, with libcurl initialised once for the process.
CurlEasy NewCurlEasy();

// Performs the web transfer (http and https only, redirects included), sleeping in the
// socket wait and serving window events between waits, and returns its result. A program
// that is ending abandons it at once.
CURLcode PerformPumpingEvents(CURL *easy);
