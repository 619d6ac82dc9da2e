// The headless script parser: any text is commands or one ScriptError naming a line.
#include <cmath>
#include <cstdint>
#include <string>

#include "backend/headless/script.h"
#include "fuzz_check.h"

using namespace moor::headless;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        int last = 0;
        // Only ScriptError is caught around this call, so an exception of another type ends the
        // run as a failure.
        for (const Command& c : parseScript(text)) {
            // Starting from 0 makes the first line at least 1, and strict growth means no two
            // commands share a line.
            FUZZ_CHECK(c.line > last);
            last = c.line;
            FUZZ_CHECK(c.seconds >= 0 && c.seconds <= kMaxScriptSeconds);
            FUZZ_CHECK(c.count >= 0 && c.count <= kMaxMonkeyEvents);
            for (float v : {c.a.x, c.a.y, c.b.x, c.b.y}) FUZZ_CHECK(std::isfinite(v));
        }
    } catch (const ScriptError& e) {
        FUZZ_CHECK(e.line >= 1);
    }
    return 0;
}
