#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/Screen.h"

class setting_penal;
class Particle;
class Hint;

// The step machine every cleaning room and the cat spa share. A room states its
// content as a table of steps; this class owns the guards, the shape of the
// touch handlers, hints, scheduling and completion.
class CleaningRoom : public ScreenLayer {
public:
    // How a step answers a finger.
    enum class Kind {
        None,      // nothing to take or tap
        PickMany,  // take one of `objects` and drag it
        Tool,      // take `tool` and work with it
        Tap,       // tap `target` to go on to `next`
    };
    // Where a held thing goes when the finger lifts away from its target.
    enum class Release {
        Home,          // back to homePos over 0.5 s, drop sound, hint again after 0.5 s
        HomeAfterStop, // all sounds stopped, a 0 s wait, then as Home
        Stay,          // stays where it was let go
    };
    struct Step {
        Kind kind = Kind::None;
        std::vector<moor::Sprite*> objects;  // PickMany: index i is object i + 1
        moor::Sprite* tool = nullptr;        // Tool
        moor::Sprite* target = nullptr;      // Tap
        int next = 0;                        // Tap
        Release release = Release::Home;
        std::function<double()> stage;                // PlayFunc's branch: stages, returns d
        std::function<void()> hintIdle, hintHolding;  // HintFunc while nothing / something is held
        std::function<bool(moor::Vec2)> began;        // replaces the kind's touch-began rule
        std::function<void(moor::Vec2)> moved;        // while held: follow, drop or rub tests
    };

    void PlayFunc();
    void HintFunc();
    void onTouchesBegan(const moor::Touches& touches) override;
    void onTouchesMoved(const moor::Touches& touches) override;
    void onTouchesEnded(const moor::Touches& touches) override;
    void inspect(moor::Inspector& out) const override;

    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
    moor::Sprite* busyNode = nullptr;
    moor::Sprite* rubProbe = nullptr;
    int step = 1;
    int itemIndex = 0;
    bool isPicked = false;
    moor::Vec2 homePos;

protected:
    // The scaffold's first steps plus the panel, particles, hints and the background.
    bool beginRoom(const char* className, const std::string& background);
    // The probe, step 1 and the guarded first staging after 1 s, listeners, input on.
    void endRoom();
    const Step& stepDef(int n) const;

    bool isBusy() const;
    // Run PlayFunc once after t seconds; input waits as long (the busy guard).
    void schedulePlay(double t);
    void goToStep(int next, double t) {
        step = next;
        schedulePlay(t);
    }
    void scheduleHint(double t);
    // Input waits for t seconds (a longer wait already running stands).
    void holdInput(double t);

    // Geometry across layers: every test is done in screen points.
    static moor::Vec2 worldPos(const moor::Node* n);
    static bool hits(const moor::Node* n, moor::Vec2 screenPoint);
    static bool meets(const moor::Node* a, const moor::Node* b);
    static bool idle(const moor::Node* n) { return n->getNumberOfRunningActions() == 0; }
    static void follow(moor::Node* n, moor::Vec2 screenPoint);
    static bool allDone(const std::vector<moor::Sprite*>& v);
    moor::Sprite* held() const;

    // Rubbing: moves the dirt's opacity by `amount` towards `end`. True while it changed.
    bool rub(moor::Sprite* dirt, int amount, int end, const char* sound);
    // Dirt at its end opacity and not yet tagged: tag, hide arrow i, small burst.
    bool finishDirt(moor::Sprite* dirt, int arrow);
    // Drag-and-drop bookkeeping after a hit: the held thing is let go and tagged.
    void dropped(moor::Sprite* obj);
    // After a drop: next step when every object is done, else the hint again.
    void afterDrop(const std::vector<moor::Sprite*>& objects, int next, double delay);

    // Hints that point at nodes.
    void arrowsOver(const std::vector<moor::Sprite*>& objects);
    void pressOn(const moor::Node* n);
    void oneWay(const moor::Node* from, const moor::Node* to);

    // The last step: celebration after t, progress stored at once, the menu button pulses.
    void completeRoom(float t);
    void openCloseUp(moor::Node* layer);
    void closeCloseUp(moor::Node* layer, double wait = 0);

    // A close-up: a plain layer that opens by scaling from 0 to 1.
    moor::Layer* addCloseUp(int z);

    std::vector<Step> steps_;
};
