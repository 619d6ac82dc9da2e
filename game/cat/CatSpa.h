#pragma once
#include <string>
#include <vector>

#include "common/CleaningRoom.h"

// The cat's bath: six tools from a tray of three slots, rubbed over the cat —
// water, foam, shower, towel, hair dryer, sparkle spray. Its things are in
// CatLayout.h.
class CatSpa : public CleaningRoom {
public:
    static moor::Scene* createScene(const Activity& row);
    static CatSpa* create(const Activity& row);
    // The pictures it shows as it opens, so the screen before can decode them ahead.
    static std::vector<std::string> pictures();
    bool init() override;

private:
    void buildSteps();
    // A random meow and three wags, unless the tail is still wagging.
    void meow();
    void trayIn(int first);
    void trayOut(int first);
    Rub soak(moor::Sprite* target, int n, const char* sound, Pt probe);
    Rub rinse();
    Rub towelling();
    Rub sparkle();
};
