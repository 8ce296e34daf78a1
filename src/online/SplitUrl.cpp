/*
 * Splits an address into host, port and path by searching its text rather than parsing it. The
 * port and path are found again from the host that SplitUrlHost returns, so all three functions
 * agree on where the host ends.
 */
#include "online/SplitUrl.h"

#include "web/TextUtils.h"

#include <algorithm>

namespace {

std::string AsciiLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; });
    return text;
}

} // namespace

std::string SplitUrlHost(const std::string &url, bool keepPort) {
    std::string v = AsciiLower(url);
    if (!v.ends_with('/')) {
        v += '/';
    }
    std::string scheme = "https://";
    if (!v.starts_with("https://")) {
        if (v.find("http://") == std::string::npos) {
            v = "http://" + v;
        }
        scheme = "http://";
    }
    const std::string hostPort = TextBetweenPlain(v, scheme, "/", 0);
    if (keepPort || hostPort.find(':') == std::string::npos) {
        return hostPort;
    }
    return hostPort.substr(0, hostPort.find(':'));
}

int SplitUrlPort(const std::string &url) {
    const std::string hostPort = SplitUrlHost(url, true);
    const size_t colon = hostPort.rfind(':');
    if (colon == std::string::npos) {
        return AsciiLower(url.substr(0, 5)) == "https" ? 443 : 80;
    }
    return TextToInt(hostPort.substr(colon + 1));
}

std::string SplitUrlPath(const std::string &url) {
    const std::string host = SplitUrlHost(url, false);
    const int at = FindText(url, host, 1, true);
    const int slash = FindText(url, "/", at, true);
    // FindText positions count from 1, so slash - 1 is the slash's own index in url, and the path
    // keeps that slash.
    return slash < 0 ? std::string("/") : url.substr(static_cast<size_t>(slash - 1));
}
