#pragma once
#include <string>
#include <vector>
#include "common/CleaningRoom.h"

namespace moor {
class ParticleSystem;
}

// The bathroom: rubbish, puddle, shelf, floor, then close-ups of the mirror
// (glue and a new glass), the sink (foam, towel, a new tap) and the toilet
// (germs, plunger, brush, soap, hose, drops, fragrance); the tub and the webs.
// Steps run 1 to 17, then 19 to 23.
class BathRoomCleaning : public CleaningRoom {
public:
    static moor::Scene* createScene(const Activity& row);
    static BathRoomCleaning* create(const Activity& row);
    // The pictures it shows as it opens, so the screen before can decode them ahead.
    static std::vector<std::string> pictures();
    bool init() override;

    // Arrays of 1-based groups are sized for their highest index.
    moor::Sprite* tubDirt = nullptr;
    moor::Sprite* sink = nullptr;
    moor::Sprite* mirror = nullptr;
    moor::Sprite* sinkDirt = nullptr;
    moor::Sprite* tap = nullptr;
    moor::Sprite* sinkWater = nullptr;
    moor::Sprite* toilet = nullptr;
    moor::Sprite* toiletDirt = nullptr;
    moor::Sprite* webs[7] = {};
    moor::Sprite* floorDirt = nullptr;
    moor::Sprite* puddle = nullptr;
    moor::Sprite* shelfObjects[3] = {};
    moor::Sprite* shelfPlaces[3] = {};
    moor::Sprite* rubbish[11] = {};
    moor::Layer* mirrorView = nullptr;
    moor::Layer* sinkView = nullptr;
    moor::Layer* toiletView = nullptr;
    moor::ParticleSystem* tapWater = nullptr;
    Bin bin;

    // mirror close-up
    moor::Sprite* glueTrace = nullptr;
    moor::Sprite* newMirror = nullptr;
    // sink close-up
    moor::ParticleSystem* runningWater = nullptr;
    moor::Sprite* basinDirt = nullptr;
    moor::Sprite* sinkFoam = nullptr;
    moor::Sprite* newTap = nullptr;
    // toilet close-up
    moor::Sprite* bowlDirt = nullptr;
    moor::Sprite* dirtyWater = nullptr;
    moor::Sprite* cleanWater = nullptr;
    moor::Sprite* germs[7] = {};
    moor::Sprite* rimDirt = nullptr;
    moor::Sprite* toiletFoam = nullptr;
    moor::Sprite* drops[50] = {};  // 0..49
    moor::Sprite* fragrance = nullptr;

    // tools
    moor::Sprite* vacuum = nullptr;
    moor::Sprite* mop = nullptr;
    moor::Sprite* glueTube = nullptr;
    moor::Sprite* sponge = nullptr;
    moor::Sprite* sinkTowel = nullptr;
    moor::Sprite* plunger = nullptr;
    moor::Sprite* toiletBrush = nullptr;
    moor::Sprite* soap = nullptr;
    moor::ParticleSystem* shower = nullptr;
    moor::Sprite* hose = nullptr;
    moor::Sprite* toiletTowel = nullptr;
    moor::Sprite* tubScrubber = nullptr;
    moor::Sprite* webDuster = nullptr;

private:
    void buildRoom();
    void buildMirrorView();
    void buildSinkView();
    void buildToiletView();
    void buildTools();
    void buildSteps();
    Rub rubbed(std::vector<moor::Sprite*> dirt, int amount, const char* sound, Pt probe = {0, 0}) const;
    Rub wipeFoam();
    Rub rinseFoam();
    Rub wipeDrops();
    Use glueAlongTheCrack();
    Use plungeTheBowl();
};
