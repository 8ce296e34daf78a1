// The host, port and path of an address, as the second HTTP routine reads them.
#pragma once

#include <string>

// The host in lower case, with ":" and the port when `keepPort` and the address names one.
std::string SplitUrlHost(const std::string &url, bool keepPort);
// The named port, else 443 for https and 80 otherwise.
int SplitUrlPort(const std::string &url);
// From the first "/" after the host to the end (the query included), or "/".
std::string SplitUrlPath(const std::string &url);
