#include "platform/HttpGet.h"

#include "platform/CurlTransfer.h"

namespace {

size_t Collect(char *data, size_t size, size_t count, void *user) {
    auto *body = static_cast<std::string *>(user);
    if (body->size() + size * count > kLongestBody) {
        return 0; // ends the transfer with a write error
    }
    body->append(data, size * count);
    return size * count;
}

} // namespace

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
    curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &result.body);
    const CURLcode code = PerformPumpingEvents(easy.get());
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &result.status);
    result.ok = code == CURLE_OK;
    return result;
}
