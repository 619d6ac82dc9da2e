// The headless PNG probe: a size only from a well-formed header, within bounds.
#include <cstdint>

#include "backend/headless/headless.h"
#include "fuzz_check.h"

using moor::headless::ImageProbe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    moor::Size s;
    if (ImageProbe::probe(data, size, s)) {
        FUZZ_CHECK(size >= 33);
        FUZZ_CHECK(s.width >= 1 && s.width <= ImageProbe::kMaxSide);
        FUZZ_CHECK(s.height >= 1 && s.height <= ImageProbe::kMaxSide);
    }
    return 0;
}
