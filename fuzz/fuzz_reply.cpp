// Web replies of any bytes: the header lines as the transfer hands them over (bare LF, no
// status line, several hops), then what the request reads from them, and the body's
// character set conversion. Headers and body are split at the first empty line.
#include "platform/CurlTransfer.h"
#include "web/ReplyParts.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const size_t split = input.find("\n\n");
    const std::string_view head = input.substr(0, split);
    const std::string body(split == std::string_view::npos ? std::string_view()
                                                           : input.substr(split + 2));
    CurlResponse response;
    for (size_t start = 0; start < head.size();) {
        const size_t end = head.find('\n', start);
        const size_t next = end == std::string_view::npos ? head.size() : end + 1;
        AppendHeaderLine(response, head.substr(start, next - start));
        start = next;
    }
    const ReplyHeaders reply = ReadReplyHeaders(response.headers);
    if (reply.status.find('\n') != std::string::npos) {
        std::abort(); // the status text runs into the next line
    }
    const std::string text = PageText(body);
    if (text.find('\0') != std::string::npos) {
        std::abort(); // the page text goes on past a NUL
    }
    return 0;
}
