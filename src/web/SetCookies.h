// Reading the cookies a server set from a block of raw response headers.
#pragma once

#include <string>
#include <string_view>

// The headers with every "Set-Cookie", in any letter case, spelled "Set-Cookie".
std::string NormaliseSetCookie(std::string headers);

// The name=value pair of every "Set-Cookie" line (spelled so), joined by "; ". Expects
// headers already normalised.
std::string CollectSetCookies(std::string_view headers);
