#pragma once
#include <string>
#include <vector>
#include "common/CleaningRoom.h"
#include "base/Layout.h"

namespace moor {
class Label;
}

// The car repair: a tray of three slots drops in and offers the tools in three
// sets; the car is wetted, lathered, sent through the car wash, dried, its
// tyres pumped up, its dents hammered out, oiled, its scratches sprayed over
// and polished. Tools on the tray are taken by touching their button. Its
// things are in CarRepairLayout.h.
class CarRepairView : public CleaningRoom {
public:
    static moor::Scene* createScene(const Activity& row);
    static CarRepairView* create(const Activity& row);
    // The pictures it shows as it opens, so the screen before can decode them ahead.
    static std::vector<std::string> pictures();
    bool init() override;
    // The car wash, after the frame's actions: it sees where they put the machine.
    void update(float dt) override;
    void inspect(moor::Inspector& out) const override;

    int gaugeCount = 0;

    moor::Label* gaugeLabel = nullptr;  // the gauge's count

    // Tray slot 1..3 on screen, and a tool's slot.
    moor::Vec2 slot(int n) const;
    static int slotOf(int tool) { return (tool - 1) % 3 + 1; }

private:
    void buildSteps();
    Rub soaking();
    Rub lathering();
    Rub blowing();
    Rub spraying();
    Rub polishing();

    // Staging
    // Buttons 1..3 and tools first..first + 2, each after its delay, to their
    // slots plus `offset` (on the tray, or lifted away above it).
    void moveSet(int first, const double (&delays)[3], moor::Vec2 offset);
    void sendHome(int tool);
    void carWash();
    void washPass();

    // The tyres, the hammer, the oil.
    Use pumpTyres();
    double inflate(int t);
    Rub hammerDents();
    Use pourOil();

    // Where the finger is that holds tool n `heldAt` away (plain points).
    moor::Vec2 fingerOf(int tool, Pt heldAt) const;
    moor::Vec2 nozzleRest;  // where the nozzle comes to rest once it is done moving
};
