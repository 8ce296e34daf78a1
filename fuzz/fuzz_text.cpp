// The text utilities and cookie merging on arbitrary bytes: TextBetween, UrlDecode,
// MergeCookies. The input is cut at NUL bytes into the routines' arguments.
#include "web/Cookies.h"
#include "web/TextUtils.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Parts(const uint8_t *data, size_t size) {
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && parts.size() < 3) {
            parts.emplace_back();
        } else {
            parts.back().push_back(static_cast<char>(data[i]));
        }
    }
    parts.resize(3);
    return parts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::vector<std::string> parts = Parts(data, size);
    std::vector<std::string> results;
    TextBetween(parts[0], parts[1], parts[2]);
    TextBetween(parts[0], parts[1], parts[2], true, &results);
    TextBetweenPlain(parts[0], parts[1], parts[2], 0);
    TextBeforeFirst(parts[0], parts[1]);
    TextAfterLast(parts[0], parts[1]);
    UrlDecode(parts[0], true);
    UrlDecode(parts[0], false);
    std::string oldCookies = parts[0];
    std::string newCookies = parts[1];
    MergeCookies(oldCookies, newCookies);
    return 0;
}
