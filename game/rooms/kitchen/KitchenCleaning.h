#pragma once
#include <string>
#include <vector>
#include "common/CleaningRoom.h"

namespace moor {
class ParticleSystem;
}

// The kitchen: rubbish into the bin, things onto the shelves, five dishes in a
// close-up of the sink, the sink itself in a second close-up, mop and duster.
class KitchenCleaning : public CleaningRoom {
public:
    static moor::Scene* createScene(const Activity& row);
    static KitchenCleaning* create(const Activity& row);
    // The pictures it shows as it opens, so the screen before can decode them ahead.
    static std::vector<std::string> pictures();
    bool init() override;
    void inspect(moor::Inspector& out) const override;

    // Arrays of 1-based groups are sized for their highest index.
    moor::Sprite* dirtySink = nullptr;
    moor::Sprite* floorDirt = nullptr;
    moor::Sprite* cobwebs[5] = {};
    moor::Sprite* sink = nullptr;
    moor::Sprite* floorItems[12] = {};
    moor::Sprite* shelfItems[12] = {};
    moor::Sprite* rubbish[9] = {};
    moor::Layer* dishView = nullptr;
    moor::Layer* sinkView = nullptr;
    moor::ParticleSystem* sprayCloud = nullptr;
    Bin bin;
    moor::Sprite* mop = nullptr;
    moor::Sprite* duster = nullptr;

    // dish close-up
    moor::Sprite* tap = nullptr;
    moor::ParticleSystem* runningWater = nullptr;
    moor::Sprite* dishes[6] = {};
    moor::Sprite* dishDirt[6] = {};
    moor::Sprite* dishFoam[6] = {};
    moor::Sprite* shampooDrops[11] = {};
    moor::Sprite* shampoo = nullptr;
    moor::Sprite* sponge = nullptr;

    // sink close-up
    moor::Sprite* sinkBits[7] = {};
    moor::Sprite* sinkGrime = nullptr;
    moor::Sprite* filter = nullptr;
    moor::Sprite* filterGrime = nullptr;
    moor::Sprite* drops[41] = {};
    moor::Sprite* filterTool = nullptr;
    moor::Sprite* sprayBottle = nullptr;
    moor::Sprite* towel = nullptr;
    moor::Sprite* sinkBinBack = nullptr;
    moor::Sprite* sinkBinFront = nullptr;

    int sprayCount = 1;

private:
    void buildRoom();
    void buildDishView();
    void buildSinkView();
    void buildSteps();
    Rub scrubRule();
    Rub wipeRule();
    Use pourShampoo();
    void dropShampoo(moor::Sprite* dish, moor::Sprite* foam);
    Toggle runTheTap();
    Rub sprayRule();
};
