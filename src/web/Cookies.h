// Cookies kept as one "name=value; name=value" text, as sent in a Cookie header.
#pragma once

#include <string>
#include <string_view>

// Folds the new cookies into the old: new values replace old ones of the same name (names
// compare with letter case), items ending in "=deleted" go, exact duplicates go. Spaces
// (half-width and the full-width A1 A1) are removed from both texts, and both variables
// are rewritten: `oldCookies` with the result, `newCookies` without its spaces.
std::string MergeCookies(std::string &oldCookies, std::string &newCookies);

// The item's name: the text before its first "=" (or the whole item), trimmed of spaces.
std::string CookieName(std::string_view item);

// The text's items (split at `separator`) with repeats of an earlier item dropped, joined
// with `separator` again.
std::string JoinDistinct(std::string_view text, std::string_view separator);
