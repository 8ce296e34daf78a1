// The JSON helper's Parse on arbitrary replies, and a few reads of what it made.
#include "FuzzApplication.h"
#include "web/JsonHelper.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    EnsureFuzzApplication();
    JsonHelper json(JsonHelper::Variant::Netdisk);
    const std::string reply(reinterpret_cast<const char *>(data), size);
    if (json.Parse(reply)) {
        std::vector<std::string> keys;
        json.GetKeys(keys);
        json.MemberType("a");
        json.GetMemberText("a");
        json.ToJson();
    }
    return 0;
}
