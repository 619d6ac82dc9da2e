#pragma once
#include <string>
#include <vector>

// The order a page fetches the asset pack in, the order a child meets the
// screens: the loading screen's pictures (the first frame waits for them),
// the title's and the map's, then each activity's as the map lays them out
// from left to right, then the rest of the pack.
//
// Each group is named after the screen a loading screen opens and holds what
// that screen draws and reads, and what the screens it opens straight (with
// no loading screen between) do: the title's group holds the map's, the
// colouring book's its pages'. Sounds are in an activity's group but not in
// the title's: a sound waits for its own file, a picture cannot.
struct AssetGroup {
    std::string name;                // the screen's class name
    std::vector<std::string> files;  // under the asset root: "Folder/name"
};

// The groups for the pack in `root`, as far as its files are there (a page
// knows them before they have arrived).
std::vector<AssetGroup> assetPlan(const std::string& root);
// Only the first of them (the first frame waits for it, the rest can be worked out after).
AssetGroup firstAssetGroup(const std::string& root);

// The plan as JSON: [{"name": ..., "files": [...]}, ...].
std::string assetPlanJson(const std::vector<AssetGroup>& plan);
