// The page's icons, for browsers that install it: the game's icon at the
// sizes they ask for, and a full-bleed one for those that cut it to a shape.
#pragma once

#include <string>

namespace assetgen {

// Writes icon-192.png, icon-512.png and icon-maskable-512.png into `dir`.
bool writeWebIcons(const std::string& dir, const std::string& fontFile, std::string& err);

}  // namespace assetgen
