/*
 * Merges cookie texts of "name=value" items kept as one Cookie-header string. RemoveSpaces walks
 * each text by GBK character and drops half-width and full-width spaces. MergeCookies then splits
 * both texts at ";", keeps every new item plus each old item whose trimmed name no new item has,
 * drops items ending "=deleted", and lets JoinDistinct remove exact repeats. Both argument strings
 * are rewritten in place.
 */
#include "web/Cookies.h"

#include "platform/GbkBytes.h"
#include "web/TextUtils.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::string_view kFullWidthSpace = "\xA1\xA1";

bool SpaceAt(std::string_view text, size_t pos) {
    // Callers pass pos < text.size(); at the last byte substr yields one byte, so a lone trailing
    // half of a pair never counts as a full-width space.
    return text[pos] == ' ' || text.substr(pos, 2) == kFullWidthSpace;
}

std::string RemoveSpaces(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        // Stepping by whole GBK characters tests for the two-byte space only at a character's
        // start, never across the halves of two neighbours.
        const size_t width = platform::GbkCharWidth(text, pos);
        if (!SpaceAt(text, pos)) {
            result.append(text.substr(pos, width));
        }
        pos += width;
    }
    return result;
}

} // namespace

std::string CookieName(std::string_view item) {
    // With no "=", find gives npos and substr keeps the whole item as the name.
    std::string_view name = item.substr(0, item.find('='));
    // Trim half-width and full-width spaces at both ends.
    while (!name.empty() && SpaceAt(name, 0)) {
        // Removes one byte for a half-width space or two for the full-width pair, whichever
        // SpaceAt found.
        name.remove_prefix(name[0] == ' ' ? 1 : 2);
    }
    for (;;) {
        if (name.ends_with(' ')) {
            name.remove_suffix(1);
        } else if (name.ends_with(kFullWidthSpace)) {
            name.remove_suffix(2);
        } else {
            break;
        }
    }
    return std::string(name);
}

std::string JoinDistinct(std::string_view text, std::string_view separator) {
    std::vector<std::string> seen;
    std::string joined;
    // Example: "a; b; a" with "; " joins to "a; b; " and is trimmed to "a; b".
    for (std::string &item : SplitText(text, separator)) {
        if (std::find(seen.begin(), seen.end(), item) == seen.end()) {
            joined += item;
            joined += separator;
            seen.push_back(std::move(item));
        }
    }
    // Guards the trim when no item was kept and joined is still empty.
    if (joined.size() >= separator.size()) {
        joined.resize(joined.size() - separator.size());
    }
    return joined;
}

std::string MergeCookies(std::string &oldCookies, std::string &newCookies) {
    oldCookies = RemoveSpaces(oldCookies);
    newCookies = RemoveSpaces(newCookies);
    // New items come first, so their values win: old "a=1;b=2" with new "a=3" gives working "a=3",
    // "b=2".
    std::vector<std::string> working = SplitText(newCookies, ";");
    for (const std::string &item : SplitText(oldCookies, ";")) {
        const std::string name = CookieName(item);
        const bool known = std::any_of(working.begin(), working.end(),
                                       [&](const std::string &w) { return CookieName(w) == name; });
        if (!known) {
            working.push_back(item);
        }
    }
    std::string merged;
    for (const std::string &item : working) {
        // A cookie the server cleared, such as "sid=deleted", is left out of the result.
        if (!item.ends_with("=deleted")) {
            merged += item;
            merged += "; ";
        }
    }
    // Drops the final "; " separator.
    if (merged.size() >= 2) {
        merged.resize(merged.size() - 2);
    }
    oldCookies = JoinDistinct(merged, "; ");
    return oldCookies;
}
