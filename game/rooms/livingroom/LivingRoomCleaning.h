#pragma once
#include <string>
#include <vector>
#include <string>

#include "common/CleaningRoom.h"

// The living room: rubbish into the bin, five things back in their places,
// puddles vacuumed, the floor mopped, sofa and television dusted, stains and
// cobwebs; then the ceiling fan in a close-up: four wires joined, a switch
// fitted, the broken bulb out and a new one in and switched on.
class LivingRoomCleaning : public CleaningRoom {
public:
    static moor::Scene* createScene(const Activity& row);
    static LivingRoomCleaning* create(const Activity& row);
    // The pictures it shows as it opens, so the screen before can decode them ahead.
    static std::vector<std::string> pictures();
    bool init() override;

    // Arrays of 1-based groups are sized for their highest index (slot 0 unused).
    moor::Sprite* fanBroken = nullptr;
    moor::Sprite* fanRepaired = nullptr;
    moor::Sprite* floorStain = nullptr;
    moor::Sprite* puddles[4] = {};
    moor::Sprite* tv = nullptr;
    moor::Sprite* sofa = nullptr;
    moor::Sprite* table = nullptr;
    moor::Sprite* dustPatches[3] = {};  // 1 the sofa's, 2 the television's
    moor::Sprite* stains[5] = {};
    moor::Sprite* webs[8] = {};
    moor::Sprite* placeSlots[6] = {};
    moor::Sprite* looseItems[6] = {};
    moor::Sprite* rubbish[11] = {};
    Bin bin;
    moor::Sprite* vacuum = nullptr;
    moor::Sprite* mop = nullptr;
    moor::Sprite* duster = nullptr;
    moor::Sprite* towel = nullptr;
    moor::Sprite* webBrush = nullptr;

    // the fan close-up
    moor::Layer* fanCloseUp = nullptr;
    moor::Sprite* newBulb = nullptr;
    moor::Sprite* oldBulb = nullptr;
    moor::Sprite* switchBoard = nullptr;
    moor::Sprite* boardWire = nullptr;
    moor::Sprite* fanSwitch = nullptr;

    // the wiring panel; wires 1..4 are blue, green, red, yellow
    moor::Layer* wirePanel = nullptr;
    std::string wholeWirePictures[5], leftWirePictures[5], rightWirePictures[5];
    moor::Sprite* wholeWires[5] = {};  // their tags: 0 idle, 10/20 drawn from the left/right end, 100 joined
    moor::Sprite* leftEnds[5] = {};
    moor::Sprite* rightEnds[5] = {};
    moor::DrawNode* lineDrawers[5] = {};
    moor::Vec2 leftTargets[5], rightTargets[5];

private:
    void buildRoom();
    void buildFanCloseUp();
    void buildWirePanel();
    void buildSteps();
    Join wiring();
};
