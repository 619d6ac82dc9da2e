#pragma once
#include <string>
#include <vector>
#include "common/CleaningRoom.h"

namespace moor {
class DrawNode;
class ParticleSystem;
}

// The swimming pool: rubbish into the bin, leaves caught with the net, the
// water let out, the floor scrubbed, close-ups of the steps, the tiles and the
// pipes, then the water back in and toys to float on it.
class SwimmingPoolCleaning : public CleaningRoom {
public:
    static moor::Scene* createScene(const Activity& row);
    static SwimmingPoolCleaning* create(const Activity& row);
    // The pictures it shows as it opens, so the screen before can decode them ahead.
    static std::vector<std::string> pictures();
    bool init() override;
    void inspect(moor::Inspector& out) const override;

    // Arrays of 1-based groups are sized for their highest index.
    moor::Sprite* pipeBox = nullptr;
    moor::Sprite* poolDirt = nullptr;
    moor::Sprite* plug = nullptr;
    moor::Sprite* stairs = nullptr;
    moor::Sprite* water = nullptr;
    moor::Sprite* crack = nullptr;
    moor::Sprite* rubbish[12] = {};
    moor::Sprite* leaves[10] = {};
    moor::Sprite* toySlots[4] = {};
    moor::Layer* stairView = nullptr;
    moor::Layer* tileView = nullptr;
    moor::Layer* pipeView = nullptr;
    moor::Sprite* toyPanel = nullptr;
    moor::Sprite* toyUp = nullptr;
    moor::Sprite* toyDown = nullptr;
    moor::Sprite* toys[7] = {};
    moor::Sprite* doneButton = nullptr;
    Bin bin;
    moor::Sprite* netLow = nullptr;
    moor::Sprite* netUp = nullptr;
    moor::Sprite* scrubber = nullptr;
    moor::ParticleSystem* tapWater = nullptr;
    moor::Sprite* waterPipe = nullptr;
    moor::Sprite* hammer = nullptr;
    moor::Sprite* lifter = nullptr;
    moor::Sprite* glueTube = nullptr;

    // stair close-up
    moor::Sprite* stairParts[5] = {};
    // tile close-up
    moor::Sprite* cracks = nullptr;
    moor::Sprite* bareFloor = nullptr;
    moor::Sprite* glueSpots[3] = {};
    moor::Sprite* newTile = nullptr;
    // pipe close-up
    moor::Sprite* pipes[4] = {};
    moor::DrawNode* pipeLines[4] = {};

    bool allCaught = false;
    int toySlot = 0;

private:
    void buildRoom();
    void buildStairView();
    void buildTileView();
    void buildPipeView();
    void buildToyPanel();
    void buildSteps();
    Join pipeJoin();
    void showFirstOpenPipe();
    void openPlug();
    Rub catchLeaves();
    void carryCatch(moor::Vec2 netAt);
    Use emptyNet();
    Rub breakTiles();
    Use spreadGlue();
    Toggle runWater();
    Play playWithToys();
    moor::Vec2 netAt;  // where the held net is
    void leaveRight(moor::Node* tool);
};
