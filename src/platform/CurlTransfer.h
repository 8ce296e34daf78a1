// Running a prepared libcurl transfer on the GUI thread while window events keep being
// served, and the RAII handles every curl user here needs.
#pragma once

#include <curl/curl.h>
#include <memory>

struct CurlEasyDeleter {
    void operator()(CURL *easy) const { curl_easy_cleanup(easy); }
};
using CurlEasy = std::unique_ptr<CURL, CurlEasyDeleter>;

struct CurlListDeleter {
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};
using CurlList = std::unique_ptr<curl_slist, CurlListDeleter>;

// A new easy handle, with libcurl initialised once for the process.
CurlEasy NewCurlEasy();

// Performs the transfer, sleeping in the socket wait and serving window events between
// waits, and returns its result.
CURLcode PerformPumpingEvents(CURL *easy);
