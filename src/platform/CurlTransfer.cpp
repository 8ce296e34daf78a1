#include "platform/CurlTransfer.h"

#include <QCoreApplication>
#include <mutex>

namespace {

struct CurlMultiDeleter {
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

} // namespace

CurlEasy NewCurlEasy() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    return CurlEasy(curl_easy_init());
}

CURLcode PerformPumpingEvents(CURL *easy) {
    const std::unique_ptr<CURLM, CurlMultiDeleter> multi(curl_multi_init());
    if (!multi) {
        return CURLE_OUT_OF_MEMORY;
    }
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    const Attachment attachment(multi.get(), easy);
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK || running == 0) {
            break;
        }
        curl_multi_poll(multi.get(), nullptr, 0, 20, nullptr);
        QCoreApplication::processEvents();
    }
    CURLcode code = CURLE_OK;
    int left = 0;
    while (CURLMsg *message = curl_multi_info_read(multi.get(), &left)) {
        if (message->msg == CURLMSG_DONE) {
            code = message->data.result;
        }
    }
    return code;
}
