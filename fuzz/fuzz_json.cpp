// The JSON helper's Parse on arbitrary replies, and a few reads of what it made.
#include "FuzzApplication.h"
#include "web/JsonHelper.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Without its script process the helper fails every reply before reading it, and a run would
// fuzz nothing but that failure: refuse to start instead.
void RequireScriptHost() {
    static const bool evaluates = JsonHelper(JsonHelper::Variant::Netdisk).Parse(R"({"a":1})");
    if (!evaluates) {
        std::fprintf(stderr, "fuzz_json: no script process (set TALVENOR_SCRIPT_HOST)\n");
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    EnsureFuzzApplication();
    RequireScriptHost();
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
