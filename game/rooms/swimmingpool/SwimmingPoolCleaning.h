#pragma once
#include <string>
#include <vector>
#include "common/CleaningRoom.h"

// The swimming pool: rubbish into the bin, leaves caught with the net, the
// water let out, the floor scrubbed, close-ups of the steps, the tiles and the
// pipes, then the water back in and toys to float on it. Its things are in
// SwimmingPoolLayout.h.
class SwimmingPoolCleaning : public CleaningRoom {
public:
    static moor::Scene* createScene(const Activity& row);
    static SwimmingPoolCleaning* create(const Activity& row);
    // The pictures it shows as it opens, so the screen before can decode them ahead.
    static std::vector<std::string> pictures();
    bool init() override;
    void inspect(moor::Inspector& out) const override;

    bool allCaught = false;
    int toySlot = 0;

private:
    void buildSteps();
    Join pipeJoin();
    void openPlug();
    Rub catchLeaves();
    void carryCatch();
    Use emptyNet();
    Rub breakTiles();
    Use spreadGlue();
    Toggle runWater();
    Play playWithToys();
    void leaveRight(moor::Node* tool);
};
