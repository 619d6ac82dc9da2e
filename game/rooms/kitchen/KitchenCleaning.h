#pragma once
#include <string>
#include <vector>
#include "common/CleaningRoom.h"

// The kitchen: rubbish into the bin, things onto the shelves, five dishes in a
// close-up of the sink, the sink itself in a second close-up, mop and duster.
// Its things are in KitchenLayout.h.
class KitchenCleaning : public CleaningRoom {
public:
    static moor::Scene* createScene(const Activity& row);
    static KitchenCleaning* create(const Activity& row);
    // The pictures it shows as it opens, so the screen before can decode them ahead.
    static std::vector<std::string> pictures();
    bool init() override;
    void inspect(moor::Inspector& out) const override;

    int sprayCount = 1;

private:
    void buildSteps();
    Rub scrubRule();
    Rub wipeRule();
    Use pourShampoo();
    void dropShampoo(moor::Sprite* dish, moor::Sprite* foam);
    Toggle runTheTap();
    Rub sprayRule();
};
