#pragma once
#include <string>
#include <vector>

#include "common/CleaningRoom.h"

// The living room: rubbish into the bin, five things back in their places,
// puddles vacuumed, the floor mopped, sofa and television dusted, stains and
// cobwebs; then the ceiling fan in a close-up: four wires joined, a switch
// fitted, the broken bulb out and a new one in and switched on. Its things
// are in LivingRoomLayout.h.
class LivingRoomCleaning : public CleaningRoom {
public:
    static moor::Scene* createScene(const Activity& row);
    static LivingRoomCleaning* create(const Activity& row);
    // The pictures it shows as it opens, so the screen before can decode them ahead.
    static std::vector<std::string> pictures();
    bool init() override;

private:
    void buildSteps();
    Join wiring();
};
