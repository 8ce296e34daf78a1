/*
 * Runs one GET on a fresh handle per call, following up to 10 redirects, while events are pumped.
 * The body is kept even when the transfer fails, and status stays 0 when no response code was
 * read.
 */
#include "platform/HttpGet.h"

#include "platform/CurlTransfer.h"

HttpGetResult HttpGet(const std::string &url, const HttpTimeouts &timeouts) {
    HttpGetResult result;
    const CurlEasy easy = NewCurlEasy();
    if (!easy) {
        return result;
    }
    curl_easy_setopt(easy.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy.get(), CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy.get(), CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy.get(), CURLOPT_CONNECTTIMEOUT_MS, timeouts.connectMs);
    curl_easy_setopt(easy.get(), CURLOPT_TIMEOUT_MS, timeouts.totalMs);
    CurlResponse response; // its body bounded as every web reply's
    CollectResponse(easy.get(), &response);
    const CURLcode code = PerformPumpingEvents(easy.get());
    result.body = std::move(response.body);
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &result.status);
    result.ok = code == CURLE_OK;
    return result;
}
