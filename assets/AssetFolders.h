#pragma once

// The asset pack's folders, in the order the game appends them to its search
// path; the generator writes the pack into the same folders.
inline constexpr const char* kAssetFolders[] = {
    "NewRes",  "BathRoomViewUse", "CB_LS",    "LivingRoom Cleaning", "KitchenViewUse", "SwimmingPoolCleaning",
    "Sounds",  "JigSawUse",       "Plist",    "BedRoomCleaning",     "ColorBookPlay",  "CatLevelUse",
    "GardenUse", "CarRepairUse",  "LS_USE",   "MS",
};
