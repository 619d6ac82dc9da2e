#pragma once
#include <string>
#include <vector>
#include "common/CleaningRoom.h"

namespace moor {
class ParticleSystem;
}

// The garden: rubbish into the bin, cobwebs, two fallen chairs, the dusty
// patch, two patches of long grass mown, foam sprayed on the statue and
// rubbed off, the flowers watered until they grow.
class GardenCleaning : public CleaningRoom {
public:
    static moor::Scene* createScene(const Activity& row);
    static GardenCleaning* create(const Activity& row);
    // The pictures it shows as it opens, so the screen before can decode them ahead.
    static std::vector<std::string> pictures();
    bool init() override;

    // Arrays of 1-based groups are sized for their highest index.
    moor::Sprite* foam = nullptr;
    moor::Sprite* dust = nullptr;
    moor::Sprite* chairs[3] = {};
    moor::Sprite* webs[6] = {};
    moor::Sprite* longGrass[3] = {};  // 1 left, 2 right
    moor::Sprite* rubbish[18] = {};
    moor::Sprite* bigFlower = nullptr;
    moor::Sprite* flowers[13] = {};
    Bin bin;
    moor::Sprite* webTool = nullptr;
    moor::Sprite* dustTool = nullptr;
    moor::Sprite* cutter = nullptr;
    moor::Sprite* spray = nullptr;
    moor::Sprite* towel = nullptr;
    moor::Sprite* can = nullptr;
    moor::ParticleSystem* sprayCloud = nullptr;
    moor::ParticleSystem* hose = nullptr;

private:
    void buildRoom();
    void buildSteps();
    Rub mowing();
    Rub sprayFoam();
    Rub watering();
};
