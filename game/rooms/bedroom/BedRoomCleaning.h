#pragma once
#include <string>
#include <vector>
#include "common/CleaningRoom.h"

// The bedroom: rubbish into the bin, the lamp and the mirror back in place, a
// lamp assembled from its parts in a pop-up to mend the bulb, the pot's pieces
// and then its flowers fitted in a second pop-up, mop, duster, cobweb brush
// and vacuum. Its things are in BedRoomLayout.h.
class BedRoomCleaning : public CleaningRoom {
public:
    static moor::Scene* createScene(const Activity& row);
    static BedRoomCleaning* create(const Activity& row);
    // The pictures it shows as it opens, so the screen before can decode them ahead.
    static std::vector<std::string> pictures();
    bool init() override;
    void inspect(moor::Inspector& out) const override;

private:
    void buildSteps();
    void dim(bool dark);
};
