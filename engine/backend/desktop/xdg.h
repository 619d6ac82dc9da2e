#pragma once
#include <string>

namespace moor::desktop {

// Where a program keeps its data and its configuration on a Linux desktop:
// $XDG_DATA_HOME/<app> (else ~/.local/share/<app>) and $XDG_CONFIG_HOME/<app>
// (else ~/.config/<app>). Relative XDG values are ignored, as the rules say.
std::string dataDir(const std::string& app);
std::string configDir(const std::string& app);

}  // namespace moor::desktop
