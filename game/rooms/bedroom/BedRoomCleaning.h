#pragma once
#include <string>
#include <vector>
#include "common/CleaningRoom.h"

// The bedroom: rubbish into the bin, the lamp and the mirror back in place, a
// lamp assembled from its parts in a pop-up to mend the bulb, the pot's pieces
// and then its flowers fitted in a second pop-up, mop, duster, cobweb brush
// and vacuum.
class BedRoomCleaning : public CleaningRoom {
public:
    static moor::Scene* createScene(const Activity& row);
    static BedRoomCleaning* create(const Activity& row);
    // The pictures it shows as it opens, so the screen before can decode them ahead.
    static std::vector<std::string> pictures();
    bool init() override;
    void inspect(moor::Inspector& out) const override;

    // Arrays of 1-based groups are sized for their highest index.
    moor::Sprite* crackedBulb = nullptr;
    moor::Sprite* table = nullptr;
    moor::Sprite* crackedPot = nullptr;
    moor::Sprite* floorStain = nullptr;
    moor::Sprite* bed = nullptr;
    moor::Sprite* sofaDust = nullptr;
    moor::Sprite* webs[7] = {};
    moor::Sprite* looseItems[3] = {};
    moor::Sprite* placeSlots[3] = {};
    moor::Sprite* puddles[3] = {};
    moor::Sprite* rubbish[8] = {};
    moor::LayerColor* dimmer = nullptr;
    Bin bin;
    moor::Sprite* vacuum = nullptr;
    moor::Sprite* mop = nullptr;
    moor::Sprite* duster = nullptr;
    moor::Sprite* webBrush = nullptr;

    // lamp pop-up
    moor::Layer* lampPopup = nullptr;
    moor::Sprite* lampShadows[6] = {};
    moor::Sprite* mainLamp = nullptr;
    moor::Sprite* lampParts[6] = {};

    // pot pop-up
    moor::Layer* potPopup = nullptr;
    moor::Sprite* potOutline = nullptr;
    moor::Sprite* potWithFlowers = nullptr;
    moor::Sprite* potPieces[5] = {};
    moor::Sprite* flowers[5] = {};

private:
    void buildRoom();
    void buildLampPopup();
    void buildPotPopup();
    void buildSteps();
    void dim(bool dark);
};
