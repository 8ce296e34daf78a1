#include "platform/HttpGet.h"

#include <QCoreApplication>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace {

struct EasyDeleter {
    void operator()(CURL *easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM *multi) const { curl_multi_cleanup(multi); }
};

// Detaches the easy handle from the multi handle before either is cleaned up.
class Attachment {
public:
    Attachment(CURLM *multi, CURL *easy) : m_multi(multi), m_easy(easy) {
        curl_multi_add_handle(m_multi, m_easy);
    }
    ~Attachment() { curl_multi_remove_handle(m_multi, m_easy); }
    Attachment(const Attachment &) = delete;
    Attachment &operator=(const Attachment &) = delete;

private:
    CURLM *m_multi;
    CURL *m_easy;
};

size_t Collect(char *data, size_t size, size_t count, void *user) {
    static_cast<std::string *>(user)->append(data, size * count);
    return size * count;
}

void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

HttpGetResult HttpGet(const std::string &url, const HttpTimeouts &timeouts) {
    InitialiseCurlOnce();
    HttpGetResult result;
    const std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    const std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!easy || !multi) {
        return result;
    }
    curl_easy_setopt(easy.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy.get(), CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy.get(), CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy.get(), CURLOPT_CONNECTTIMEOUT_MS, timeouts.connectMs);
    curl_easy_setopt(easy.get(), CURLOPT_TIMEOUT_MS, timeouts.totalMs);
    curl_easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &result.body);

    CURLcode code = CURLE_OK;
    {
        const Attachment attachment(multi.get(), easy.get());
        for (;;) {
            int running = 0;
            curl_multi_perform(multi.get(), &running);
            if (running == 0) {
                break;
            }
            // Sleep until the socket is ready or a short while has passed, then serve the
            // window's events.
            curl_multi_poll(multi.get(), nullptr, 0, 20, nullptr);
            QCoreApplication::processEvents();
        }
        int left = 0;
        while (CURLMsg *message = curl_multi_info_read(multi.get(), &left)) {
            if (message->msg == CURLMSG_DONE) {
                code = message->data.result;
            }
        }
    }
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &result.status);
    result.ok = code == CURLE_OK;
    return result;
}
