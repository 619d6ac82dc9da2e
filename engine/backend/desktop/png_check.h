#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/whole_file.h"

namespace moor::desktop {

// What keeps PNG bytes from being a picture, for a log line; empty when a
// decoder takes them without a word of its own. On top of pngLayoutFault its
// image data is inflated once, to its end: a zlib stream that is whole,
// holding exactly the rows its header gives, each with a filter PNG has (not
// in the browser, which has no zlib: its decoder inflates the data itself).
// `layout`, when given, is filled once the bytes are found sound. A picture
// wider or taller than `maxSide` (0: any) is refused before it is inflated.
std::string pngFault(const unsigned char* bytes, size_t size, PngLayout* layout = nullptr, uint32_t maxSide = 0);

// The PNG with only the chunks a decoder needs (see PngLayout::needed): the
// ancillary ones are what libpng has words of its own for (an ICC profile it
// knows to be wrong, a chunk out of its place), and no picture needs them.
std::string pngWithoutAncillaryChunks(const unsigned char* bytes, const PngLayout& layout);

}  // namespace moor::desktop
