// SplitUrl on arbitrary addresses.
#include "online/SplitUrl.h"

#include <cstdint>
#include <string>

// Both host modes run on the same bytes, so every input reaches each flag's path through
// SplitUrlHost.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string url(reinterpret_cast<const char *>(data), size);
    SplitUrlHost(url, false);
    SplitUrlHost(url, true);
    SplitUrlPort(url);
    SplitUrlPath(url);
    return 0;
}
