/*
 * Builds and runs one synchronous libcurl request, then hands back the body and, through the
 * option pointers, the completed header text, the raw reply headers, the cookies and whether the
 * transfer was whole. The caller's header text is filled in with defaults before the request, and
 * the user agent is taken from it first. Options left null are served by local strings, so every
 * path below can work on references. The body is returned even when the transfer failed.
 */
#include "online/InetRequest.h"

#include "online/SplitUrl.h"
#include "platform/CurlTransfer.h"
#include "platform/TextLines.h"
#include "web/Cookies.h"
#include "web/SetCookies.h"
#include "web/TextUtils.h"
#include "web/WebRequest.h"

namespace {

constexpr const char *kDefaultAgent = "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)";
constexpr size_t kHeaderBuffer = 5000;
constexpr long kStageSeconds = 30;
constexpr long kSlowestBytesPerSecond = 1024;

// Takes the text after "User-Agent:" up to the line end; the appended "\r\n" lets the last line be
// read too. If that value is blank, it uses whatever follows the first colon in the header text.
// With no "User-Agent:" at all, it uses the built-in agent.
std::string Agent(const std::string &headers) {
    if (FindText(headers, "User-Agent:", 1, true) < 0) {
        return kDefaultAgent;
    }
    std::string agent(
        platform::TrimBlanks(TextBetweenPlain(headers + "\r\n", "User-Agent:", "\r\n", 0)));
    if (agent.empty()) {
        const size_t colon = headers.find(':');
        agent = std::string(platform::TrimBlanks(
            colon == std::string::npos ? std::string() : headers.substr(colon + 1)));
    }
    return agent;
}

// Each default is appended only when its header name is absent, so caller-given lines win.
// Content-Type is added only for method 1.
void CompleteHeaders(std::string &headers, const std::string &url, int method,
                     const std::string *cookies) {
    if (headers.empty()) {
        headers = "Accept: */*";
    } else if (headers.find("Accept:") == std::string::npos) {
        headers += "\r\nAccept: */*";
    }
    if (headers.find("Referer:") == std::string::npos) {
        headers += "\r\nReferer: " + url;
    }
    if (headers.find("Accept-Language:") == std::string::npos) {
        headers += "\r\nAccept-Language: zh-cn";
    }
    if (method == 1 && headers.find("Content-Type:") == std::string::npos) {
        headers += "\r\nContent-Type: application/x-www-form-urlencoded";
    }
    // Cookie text without its own "Cookie:" prefix gets one: "a=1; b=2" becomes the line "Cookie:
    // a=1; b=2".
    if (cookies && !cookies->empty()) {
        headers += cookies->find("Cookie:") == std::string::npos ? "\r\nCookie: " + *cookies
                                                                 : "\r\n" + *cookies;
    }
}

} // namespace

std::string InetRequest(const std::string &url, const InetRequestOptions &options) {
    // Any method outside 0..7 is treated as GET.
    const int method = (options.method < 0 || options.method > 7) ? 0 : options.method;
    const bool secure = url.size() >= 8 && FindText(url.substr(0, 8), "https://", 1, true) == 1;
    std::string localHeaders;
    // Header defaults are written into the caller's string when one is given, which is how the
    // caller sees the completed header text.
    std::string &headers = options.headers ? *options.headers : localHeaders;
    const std::string agent = Agent(headers);

    const CurlEasy easy = NewCurlEasy();
    if (!easy) {
        return {};
    }
    CURL *curl = easy.get();
    // The address is rebuilt from its parts, always with an explicit port between host and path.
    const std::string target = std::string(secure ? "https://" : "http://") +
                               SplitUrlHost(url, false) + ":" + std::to_string(SplitUrlPort(url)) +
                               SplitUrlPath(url);
    curl_easy_setopt(curl, CURLOPT_URL, target.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(curl, CURLOPT_PROXY,
                     options.proxy.empty() ? "" : ("http://" + options.proxy).c_str());
    if (!options.cookies) {
        // An empty cookie file turns on libcurl's cookie engine without reading a file, so cookies
        // set during redirects are sent on the following hops.
        curl_easy_setopt(curl, CURLOPT_COOKIEFILE, ""); // the client's own cookie handling
    }
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, options.noRedirect ? 0L : 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 20L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kStageSeconds);
    // Slower than this for a whole stage is a server that trickles, not a slow network; a
    // real download (an update of a few MB) at this rate or above still completes.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, kSlowestBytesPerSecond);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStageSeconds);

    CompleteHeaders(headers, url, method, options.cookies);
    const CurlList headerList = HeaderList(headers, {"Content-Type:", "Expect:"});
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList.get());

    std::string localBytes;
    std::string &postBytes = options.postBytes ? *options.postBytes : localBytes;
    if (method == 2) {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else if (method == 1) {
        // A real POST, not a verb text: redirected with 301, 302 or 303 it becomes a GET, as
        // in browsers, instead of a POST that has lost its body; 307 and 308 keep both.
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, 0L);
    } else if (method != 0) {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, HttpVerb(method));
    }
    // Every method other than GET, HEAD included, takes a body. postBytes is filled from postText
    // when empty, and that write reaches the caller's string when one was given.
    if (method != 0) {
        if (postBytes.empty()) {
            postBytes = options.postText;
        }
        if (!postBytes.empty()) {
            // libcurl keeps this pointer rather than a copy, so postBytes must stay unchanged
            // until the transfer ends; it refers to a string that lives past the perform call.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, postBytes.data());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(postBytes.size()));
        }
    }

    CurlResponse received;
    CollectResponse(curl, &received);
    const CURLcode code = PerformPumpingEvents(curl); // a failed transfer returns what arrived
    if (options.whole) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        *options.whole = code == CURLE_OK && status >= 200 && status < 300;
    }

    // The headers come in a buffer of 5000 bytes: longer ones leave it blank.
    std::string rawHeaders = received.headers.size() + 1 > kHeaderBuffer
                                 ? std::string(kHeaderBuffer, ' ')
                                 : NormaliseSetCookie(received.headers);
    std::string returned = CollectSetCookies(rawHeaders);
    // Without merging, or without input cookies, only the cookies set by this reply are returned.
    if (options.mergeCookies && options.cookies) {
        returned = MergeCookies(*options.cookies, returned);
    }
    if (options.returnedHeaders) {
        *options.returnedHeaders = std::move(rawHeaders);
    }
    if (options.returnedCookies) {
        *options.returnedCookies = returned;
    }
    return received.body;
}
