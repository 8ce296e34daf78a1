/*
 * Runs one easy handle through a private multi handle so that the GUI thread keeps serving events
 * while it waits. CollectResponse must be called before PerformPumpingEvents, so that the header
 * and body callbacks fill one CurlResponse. HeaderList builds the request's header list, and
 * NewCurlEasy makes the handle after libcurl has been initialised once for the process.
 */
#include "platform/CurlTransfer.h"

#include "platform/EventWait.h"
#include "platform/TextLines.h"

#include <QCoreApplication>
#include <cctype>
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
    // In PerformPumpingEvents this object is declared after the multi handle, so it is destroyed
    // first. The easy handle therefore leaves the multi handle before curl_multi_cleanup runs.
    ~Attachment() { curl_multi_remove_handle(m_multi, m_easy); }
    Attachment(const Attachment &) = delete;
    Attachment &operator=(const Attachment &) = delete;

private:
    CURLM *m_multi;
    CURL *m_easy;
};

size_t OnHeader(char *data, size_t size, size_t count, void *user) {
    AppendHeaderLine(*static_cast<CurlResponse *>(user), std::string_view(data, size * count));
    // Returning anything other than the full size would make curl abort the transfer, so every
    // header line is accepted.
    return size * count;
}

size_t OnBody(char *data, size_t size, size_t count, void *user) {
    std::string &body = static_cast<CurlResponse *>(user)->body;
    // For example, with 64 MiB less 100 bytes already stored, a 16 KiB chunk is refused outright
    // rather than partly kept.
    if (body.size() + size * count > kLongestBody) {
        return 0; // ends the transfer with a write error
    }
    body.append(data, size * count);
    return size * count;
}

bool ContainsIgnoringCase(std::string_view text, std::string_view name) {
    for (size_t i = 0; i + name.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < name.size() && std::tolower(static_cast<unsigned char>(text[i + k])) ==
                                      std::tolower(static_cast<unsigned char>(name[k]))) {
            ++k;
        }
        if (k == name.size()) {
            return true;
        }
    }
    return false;
}

} // namespace

void AppendHeaderLine(CurlResponse &response, std::string_view line) {
    if (line.starts_with("HTTP/")) {
        response.headers.clear(); // a new response: keep only the last hop's headers
        response.headersComplete = false;
    }
    std::string_view content = line;
    // The line "Content-Type: x\n" is stored as "Content-Type: x\r\n". The bare "\r\n" that ends
    // the headers becomes empty content, which marks them complete.
    if (content.ends_with('\n')) {
        content.remove_suffix(1);
    }
    if (content.ends_with('\r')) {
        content.remove_suffix(1);
    }
    response.headers.append(content);
    response.headers.append("\r\n");
    if (content.empty()) {
        response.headersComplete = true;
    }
}

void CollectResponse(CURL *easy, CurlResponse *response) {
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, response);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, response);
}

CurlList HeaderList(std::string_view block, std::initializer_list<const char *> suppressed) {
    CurlList list;
    auto append = [&list](const std::string &line) {
        if (curl_slist *grown = curl_slist_append(list.get(), line.c_str())) {
            // The list is released before reset because the old nodes are now part of grown, and
            // reset alone would free them. If curl_slist_append fails, it returns null and the
            // list stays as it was.
            list.release(); // now owned by `grown`
            list.reset(grown);
        }
    };
    for (const std::string_view line : platform::CrLfLines(block)) {
        if (!line.empty()) {
            append(std::string(line));
        }
    }
    for (const char *name : suppressed) {
        // The whole block is searched, so the name counts as present wherever it appears, even
        // inside another line.
        if (!ContainsIgnoringCase(block, name)) {
            append(name); // a name without a value removes curl's own line
        }
    }
    return list;
}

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
    // Web transfers speak http and https only, also where a server redirects them: a
    // reply must not make the program read a local file or talk to another kind of server.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    const Attachment attachment(multi.get(), easy);
    for (;;) {
        if (ProgramEnding()) {
            return CURLE_ABORTED_BY_CALLBACK; // nothing may keep an ending program alive
        }
        int running = 0;
        // The loop stops when curl reports an error or when no transfer is still running. The
        // result then comes from the done message.
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK || running == 0) {
            break;
        }
        // Waits at most 20 ms for socket activity, so window events are served at least that
        // often.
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
