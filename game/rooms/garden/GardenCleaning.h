#pragma once
#include <string>
#include <vector>
#include "common/CleaningRoom.h"

// The garden: rubbish into the bin, cobwebs, two fallen chairs, the dusty
// patch, two patches of long grass mown, foam sprayed on the statue and
// rubbed off, the flowers watered until they grow. Its things are in
// GardenLayout.h.
class GardenCleaning : public CleaningRoom {
public:
    static moor::Scene* createScene(const Activity& row);
    static GardenCleaning* create(const Activity& row);
    // The pictures it shows as it opens, so the screen before can decode them ahead.
    static std::vector<std::string> pictures();
    bool init() override;

private:
    void buildSteps();
    Rub mowing();
    Rub sprayFoam();
    Rub watering();
};
