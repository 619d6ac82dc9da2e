#pragma once
#include <string>
#include <vector>
#include "common/CleaningRoom.h"

// The bathroom: rubbish, puddle, shelf, floor, then close-ups of the mirror
// (glue and a new glass), the sink (foam, towel, a new tap) and the toilet
// (germs, plunger, brush, soap, hose, drops, fragrance); the tub and the webs.
// Steps run 1 to 17, then 19 to 23. Its things are in BathRoomLayout.h.
class BathRoomCleaning : public CleaningRoom {
public:
    static moor::Scene* createScene(const Activity& row);
    static BathRoomCleaning* create(const Activity& row);
    // The pictures it shows as it opens, so the screen before can decode them ahead.
    static std::vector<std::string> pictures();
    bool init() override;

private:
    void buildSteps();
    Rub wipeFoam();
    Rub rinseFoam();
    Rub wipeDrops();
    Use glueAlongTheCrack();
    Use plungeTheBowl();
};
