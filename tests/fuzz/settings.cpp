// The settings store reader: any bytes are a store or damaged; what it reads,
// written out again, reads back the same.
#include <cstdint>
#include <string>

#include "core/settings.h"
#include "fuzz_check.h"

using moor::Settings;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::map<std::string, Settings::Value> values;
    std::string why;
    if (!Settings::parse(bytes, values, why)) {
        FUZZ_CHECK(!why.empty());
        return 0;
    }
    std::map<std::string, Settings::Value> again;
    std::string whyAgain;
    FUZZ_CHECK(Settings::parse(Settings::serialise(values), again, whyAgain));
    FUZZ_CHECK(again.size() == values.size());
    for (const auto& [key, v] : values) {
        auto it = again.find(key);
        FUZZ_CHECK(it != again.end());
        FUZZ_CHECK(it->second.kind == v.kind && it->second.text == v.text);
    }
    return 0;
}
