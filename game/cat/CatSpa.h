#pragma once
#include <string>
#include <vector>
#include <string>

#include "common/CleaningRoom.h"

namespace moor {
class ParticleSystem;
}

// The cat's bath: six tools from a tray of three slots, rubbed over the cat —
// water, foam, shower, towel, hair dryer, sparkle spray.
class CatSpa : public CleaningRoom {
public:
    static moor::Scene* createScene(const Activity& row);
    static CatSpa* create(const Activity& row);
    // The pictures it shows as it opens, so the screen before can decode them ahead.
    static std::vector<std::string> pictures();
    bool init() override;

    // Arrays of 1-based groups are sized for their highest index.
    moor::Sprite* cat = nullptr;
    moor::Sprite* tail = nullptr;
    moor::Sprite* eyes = nullptr;
    moor::Sprite* dirt = nullptr;
    moor::Sprite* water = nullptr;
    moor::Sprite* foam = nullptr;
    moor::Sprite* fluff = nullptr;
    moor::Sprite* drops[51] = {};
    moor::Sprite* trayButtons[4] = {};
    moor::Sprite* tools[7] = {};
    std::string toolPictures[7];
    std::string toolUsePictures[7];
    moor::ParticleSystem* shower = nullptr;
    moor::ParticleSystem* blower = nullptr;
    moor::ParticleSystem* spray = nullptr;

private:
    void buildSpa();
    void buildSteps();
    // A random meow and three wags, unless the tail is still wagging.
    void meow();
    void catSound();
    // Tool n shows its tray picture again once it is back in its slot.
    void toolHome(int n);
    void trayIn(int first);
    void trayOut(int first);
    Rub soak(moor::Sprite* target, int n, const char* sound, Pt probe);
    Rub rinse();
    Rub towelling();
    Rub sparkle();
};
