// The config file reader: whatever the file says, the settings it leaves pass
// their own checks, and nothing it logs can act on a terminal.
#include <cstdint>
#include <string>

#include "app/AppConfig.h"
#include "core/log.h"
#include "core/services.h"
#include "fuzz_check.h"

namespace {
size_t g_lines = 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    moor::setLogQuiet(true);
    moor::setLogSink([](const std::string& line) {
        ++g_lines;
        for (size_t i = 0; i < line.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(line[i]);
            FUZZ_CHECK(c >= 0x20 && c != 0x7f);
            FUZZ_CHECK(moor::invisibleControlAt(line, i) == 0);
        }
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    g_lines = 0;
    AppConfig c;
    const bool clean = c.applyText(text, "fuzz.conf");
    FUZZ_CHECK(clean == (g_lines == 0));
    FUZZ_CHECK(g_lines <= 3);  // a few lines, or one that sums them up
    FUZZ_CHECK(moor::isWebUrl(c.privacyUrl));
    FUZZ_CHECK(isJniClassPath(c.sdkClass) && isJniClassPath(c.activityClass) && isJniClassPath(c.rewardClass));
    return 0;
}
