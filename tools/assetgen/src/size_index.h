// The pack's picture size index: what the engine sizes a placeholder by when
// a picture of the pack is missing or damaged.
#pragma once

#include <string>

#include "manifest.h"

namespace assetgen {

// Its file name at the pack's root; the engine reads the same name.
constexpr const char* kSizeIndexFile = "picture-sizes.tsv";

// "name<TAB>width<TAB>height" for every picture of the manifest, in manifest
// order, under a comment saying what it is.
std::string sizeIndex(const Manifest& m);

}  // namespace assetgen
