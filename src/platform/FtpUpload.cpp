/*
 * Uploads local files over FTP through one libcurl easy handle. The handle is made in the
 * constructor, kept behind the incomplete Handle type, and reused by each upload call, so options
 * set by one upload stay on it. upload reads the whole file into memory and builds an ftp URL from
 * the account and the escaped name. The bytes then reach libcurl through ReadSource, which moves a
 * Source cursor, and the result is true only when the transfer returns CURLE_OK.
 */
#include "platform/FtpUpload.h"

#include "platform/CurlTransfer.h"
#include "platform/FileSystem.h"
#include "platform/TextCodec.h"

#include <algorithm>

struct FtpSession::Handle {
    CurlEasy easy = NewCurlEasy();
};

namespace {

// A read cursor over the bytes being sent; ReadSource keeps offset at or below the size of the
// bytes.
struct Source {
    const std::string *bytes;
    size_t offset = 0;
};

// libcurl read callback: it copies at most size*count bytes from the cursor and returns 0 once all
// are sent, which ends the upload; 10 bytes with a 4-byte buffer go as 4, 4, 2, then 0.
size_t ReadSource(char *buffer, size_t size, size_t count, void *user) {
    auto *source = static_cast<Source *>(user);
    const size_t n = std::min(size * count, source->bytes->size() - source->offset);
    source->bytes->copy(buffer, n, source->offset);
    source->offset += n;
    return n;
}

} // namespace

FtpSession::FtpSession(FtpAccount account, FtpTimeouts timeouts)
    : m_account(std::move(account)), m_timeouts(timeouts), m_handle(std::make_unique<Handle>()) {}

FtpSession::~FtpSession() = default;

bool FtpSession::upload(const QString &localPath, const std::string &remoteName) {
    CURL *easy = m_handle->easy.get();
    const std::optional<std::string> bytes = platform::ReadWholeFile(localPath);
    // A null handle or an unreadable file ends the call before any connection is tried.
    if (!easy || !bytes) {
        return false;
    }
    // source points into bytes, which outlives curl_easy_perform below, so the callback never
    // reads freed memory.
    Source source{&*bytes};
    // Every byte of the name escaped, so a name in any encoding reaches the server unchanged.
    const std::string url = "ftp://" + m_account.host + ":" + std::to_string(m_account.port) + "/" +
                            platform::PercentEncodeBytes(remoteName);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_USERNAME, m_account.user.c_str());
    curl_easy_setopt(easy, CURLOPT_PASSWORD, m_account.password.c_str());
    curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(easy, CURLOPT_READFUNCTION, ReadSource);
    curl_easy_setopt(easy, CURLOPT_READDATA, &source);
    curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(bytes->size()));
    curl_easy_setopt(easy, CURLOPT_TRANSFERTEXT, 0L); // binary
    curl_easy_setopt(easy, CURLOPT_FTPPORT, "-");     // active mode on the connection's address
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, m_timeouts.connectMs);
    curl_easy_setopt(easy, CURLOPT_ACCEPTTIMEOUT_MS, m_timeouts.connectMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, m_timeouts.totalMs);
    // Keeps libcurl from using signals for its timeouts.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    return curl_easy_perform(easy) == CURLE_OK;
}
