// The PNG check both backends make says what is wrong or hands over only
// sound chunks, within bounds, and never reads past the bytes.
#include <cstdint>
#include <string>

#include "backend/desktop/png_check.h"
#include "backend/headless/headless.h"
#include "fuzz_check.h"

using moor::headless::ImageProbe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    moor::PngLayout layout;
    const std::string fault = moor::desktop::pngFault(data, size, &layout, ImageProbe::kMaxSide);
    if (fault.empty()) {
        FUZZ_CHECK(layout.width >= 1 && layout.width <= ImageProbe::kMaxSide);
        FUZZ_CHECK(layout.height >= 1 && layout.height <= ImageProbe::kMaxSide);
        FUZZ_CHECK(!layout.data.empty());
        const std::string kept = moor::desktop::pngWithoutAncillaryChunks(data, layout);
        FUZZ_CHECK(kept.size() <= size);
        // What is handed over is itself sound.
        FUZZ_CHECK(moor::desktop::pngFault(reinterpret_cast<const unsigned char*>(kept.data()), kept.size()).empty());
    }
    return 0;
}
