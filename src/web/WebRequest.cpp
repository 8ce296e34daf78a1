#include "web/WebRequest.h"

#include "platform/CurlTransfer.h"
#include "platform/Diagnostics.h"
#include "platform/TextCodec.h"
#include "web/Cookies.h"
#include "web/ReplyParts.h"
#include "web/TextUtils.h"

#include <array>

using platform::Gbk;

namespace {

constexpr long kWholeRequestStages = 4;

struct Message {
    const char *utf8;
};
constexpr Message kBadAddress{"701 解析URL地址失败!"};
constexpr Message kNoSession{"702 创建WinHttp会话失败!"};
constexpr Message kSendFailed{"711 发送请求失败!"};
constexpr Message kNoResponse{"712 服务器未响应!"};
constexpr Message kReadFailed{"713 读取数据失败!"};

bool HttpAddress(const std::string &url) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        return false;
    }
    char *scheme = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK) {
        return false;
    }
    const std::string name = scheme;
    curl_free(scheme);
    return name == "http" || name == "https";
}

// The request's header block: the caller's lines, then each missing default.
std::string HeaderBlock(const WebRequestOptions &options) {
    std::string block = options.headers.empty() ? "" : options.headers + "\r\n";
    auto addUnless = [&block](const char *search, bool foldCase, const char *line) {
        if (FindText(block, search, 1, foldCase) < 0) {
            block += line;
            block += "\r\n";
        }
    };
    addUnless("User-Agent: ", true,
              "User-Agent: Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)");
    addUnless("Accept: ", true, "Accept: text/html, application/xhtml+xml, */*");
    addUnless("Accept-Encoding: ", true, "Accept-Encoding: gbk, GB2312");
    addUnless("Accept-Language: ", true, "Accept-Language: zh-cn");
    if (options.method == 1 || options.formTypeAlways) {
        addUnless("Content-Type:", false, "Content-Type: application/x-www-form-urlencoded");
    }
    addUnless("Cache-Control: ", true, "Cache-Control: no-cache");
    if (FindText(block, "Cookie: ", 1, true) < 0 && options.cookies && !options.cookies->empty()) {
        block += "Cookie: " + *options.cookies + "\r\n";
    }
    return block;
}

// Whether the headers are those of a redirect that the transfer went on to follow.
bool IsFollowedRedirect(std::string_view headers) {
    if (headers.size() < 12 || headers[9] != '3') {
        return false;
    }
    const int location = FindText(std::string(headers), "\r\nLocation:", 1, true);
    return location > 0;
}

void Report(const WebRequestOptions &options, const Message &message) {
    qCWarning(platform::lcRequest) << "request failed:" << message.utf8;
    if (options.status) {
        *options.status = Gbk(message.utf8);
    }
}

} // namespace

const char *HttpVerb(int method) {
    static constexpr std::array<const char *, 8> kMethods{"GET",     "POST",   "HEAD",  "PUT",
                                                          "OPTIONS", "DELETE", "TRACE", "CONNECT"};
    return (method >= 0 && method < 8) ? kMethods[static_cast<size_t>(method)] : "GET";
}

std::string WebRequest(std::string url, const WebRequestOptions &options) {
    if (!HttpAddress(url)) {
        Report(options, kBadAddress);
        return {};
    }
    const CurlEasy easy = NewCurlEasy();
    if (!easy) {
        Report(options, kNoSession);
        return {};
    }
    CURL *curl = easy.get();
    CurlResponse received;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    const int method = options.method;
    const char *verb = HttpVerb(method);
    if (method == 2) {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else if (method == 1) {
        // A real POST, not a verb text: redirected with 301, 302 or 303 it becomes a GET, as
        // in browsers and WinHTTP, instead of a POST that has lost its body.
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, 0L);
    } else if (std::string_view(verb) != "GET" || !options.postText.empty()) {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, verb);
    }
    if (!options.postText.empty()) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, options.postText.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(options.postText.size()));
    }
    const long seconds = options.timeout > 0 ? options.timeout : 30;
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, seconds * 1000);
    // Waiting for the answer and receiving it: no byte for that long ends the transfer, and
    // a server that trickles its page cannot hold the request longer than four such stages.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, seconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, kWholeRequestStages * seconds * 1000);
    if (!options.user.empty() && !options.password.empty()) {
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
        curl_easy_setopt(curl, CURLOPT_USERNAME, options.user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, options.password.c_str());
    }
    if (!options.proxy.empty()) {
        curl_easy_setopt(curl, CURLOPT_PROXY, ("http://" + options.proxy).c_str());
        if (!options.proxyUser.empty() && !options.proxyPassword.empty()) {
            curl_easy_setopt(curl, CURLOPT_PROXYAUTH, CURLAUTH_BASIC);
            curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, options.proxyUser.c_str());
            curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, options.proxyPassword.c_str());
        }
    } else {
        curl_easy_setopt(curl, CURLOPT_PROXY, ""); // no proxy from the environment either
    }
    if (options.cookies) {
        // Given cookies: the client keeps the cookies of redirect hops within this request.
        curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");
    }
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, options.noRedirect ? 0L : 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 20L);
    const CurlList headerList =
        HeaderList(HeaderBlock(options), {"Accept:", "Content-Type:", "Expect:", "User-Agent:"});
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList.get());
    CollectResponse(curl, &received);

    const CURLcode code = PerformPumpingEvents(curl);
    if (code != CURLE_OK) {
        // Once a redirect was followed, the request was sent and answered; whatever fails on
        // a later hop (refused, silent, a scheme not spoken, no end of redirects) is an
        // answer that never came, not the redirect's.
        if ((!options.noRedirect && IsFollowedRedirect(received.headers)) ||
            code == CURLE_TOO_MANY_REDIRECTS) {
            Report(options, kNoResponse);
            return {};
        }
        switch (code) {
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
            Report(options, kBadAddress);
            return {};
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SEND_ERROR:
            Report(options, kSendFailed);
            return {};
        default:
            if (!received.headersComplete) {
                Report(options, kNoResponse);
                return {};
            }
            Report(options, kReadFailed); // the body was cut off: keep what came
            break;
        }
    }
    if (received.headers.empty()) {
        return {};
    }

    const ReplyHeaders reply = ReadReplyHeaders(received.headers);
    if (options.returnedHeaders) {
        *options.returnedHeaders = reply.headers;
    }
    if (options.status) {
        *options.status = reply.status;
    }
    std::string returned = reply.cookies;
    if (options.location && reply.location) {
        *options.location = *reply.location;
    }
    if (options.mergeCookies && options.cookies) {
        returned = MergeCookies(*options.cookies, returned);
    }
    if (options.returnedCookies) {
        *options.returnedCookies = returned;
    }
    if (options.body) {
        *options.body = received.body;
    }
    return PageText(received.body);
}
