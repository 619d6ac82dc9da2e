#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/Screen.h"
#include "common/Hint.h"
#include "common/Layout.h"

class setting_penal;
class Particle;

// The step machine every cleaning room and the cat spa share. A room states
// its content as data: a row per step saying what the finger may take, the
// rule that decides when the step is done (a drop, a rub, a tap), where it
// goes next, how it is staged and what its hints show. This class runs those
// rules: the busy guard, the touch handlers, hints, scheduling and completion.
// Every hit test is made in screen points.
class CleaningRoom : public ScreenLayer {
public:
    using Fn = std::function<void()>;

    // How a step answers a finger going down.
    enum class Kind {
        None,      // nothing to take or tap
        PickMany,  // take one of `objects` and drag it
        Tool,      // take `tool` and work with it
        Tap,       // tap `target` to go on
        TapEach,   // tap each of `objects` once
        Join,      // draw a line from one end of a pair to its other end
    };
    // Where a held thing goes when the finger lifts away from its target.
    enum class Release {
        Home,           // back to homePos over 0.5 s, drop sound, hint again after 0.5 s
        HomeAfterStop,  // all sounds stopped, a 0 s wait, then as Home
        Stay,           // stays where it was let go (kept where a finger can reach it)
        HomeNoHint,     // as Home, but no hint comes back
    };

    // A place on screen: a design point of the room, a point in a close-up's
    // space, or a node (its position, or its box where boxes are compared).
    struct Spot {
        const moor::Node* node = nullptr;   // a node, or the space `point` is in
        moor::Vec2 point;
        bool inSpace = false;               // `point` is in `node`'s space
        static Spot at(moor::Vec2 screen) { return {nullptr, screen, false}; }
        static Spot in(const moor::Node* space, moor::Vec2 p) { return {space, p, true}; }
        static Spot of(const moor::Node* n) { return {n, {}, false}; }
        moor::Vec2 screen() const;
        bool valid() const { return node || !inSpace; }
    };

    // A bin's two halves: what is dropped in falls between them.
    struct Bin {
        moor::Sprite* back = nullptr;
        moor::Sprite* front = nullptr;
    };

    // A held thing dropped when it reaches its target; what happens then.
    struct Drop {
        enum class Test {
            HoldsPoint,  // its box holds the target's point (a node: its position)
            MeetsBox,    // its box meets the target node's box
        };
        Test test = Test::HoldsPoint;
        Spot target;
        std::vector<moor::Sprite*> places;  // instead: object i's target is places[i]
        std::vector<Spot> targets;          // or instead: object i's target is targets[i]
        // The landing: the thing flies to `flyTo` (default: its target) ...
        std::optional<Spot> flyTo;
        double fly = 0.5;
        int landedZ = -1;                  // ... and there takes this z-order (-1: unchanged),
        moor::Node* into = nullptr;        // then shrinks into this node's position over 0.5 s (a bin),
        bool reveal = false;               // or its place shows and the thing hides.
        bool lightsPlace = false;          // on landing its place stops glowing and shows in full
        // A puzzle whose parts come out a few at a time (`shownCount` of them so
        // far): each landing brings the next one into the slot the placed one left.
        bool refill = false;
        const char* sound = nullptr;
        bool soundOnArrival = true;        // else at the drop
        bool burst = false;                // the small burst with praise ...
        std::optional<Spot> burstAt;       // ... here (default: the place or the target)
        double burstDelay = 0.5;
        bool burstOnArrival = false;       // ... asked for on arrival, else at the drop
        Fn dropped;                        // a room's own extras at the drop
        bool hintAfter = true;             // the hint comes back 0.5 s after a drop that leaves the step open
    };

    // Dirt rubbed away (or foam rubbed on) a step of opacity per move event.
    struct Rub {
        enum class By {
            Probe,         // the rub probe at the finger plus `offset` meets the dirt
            Tool,          // the tool's own box meets the dirt
            ToolOverAnchor,// the tool's box holds anchor i's position
        };
        enum class Arrow { Own, First, All, None };  // the hint hidden as a dirt is done
        std::vector<moor::Sprite*> dirt;  // arrow i + 1 marks dirt i
        int amount = -1;                  // per move event, on 0..255
        int end = 0;                      // the opacity it ends at
        int doneTag = 100;
        const char* sound = nullptr;      // guarded rub sound; null: none
        By by = By::Probe;
        moor::Vec2 offset;                // plain points
        moor::Node* companion = nullptr;  // follows the probe point every move event (a shower, a spray)
        float probeScale = 0;             // absolute probe scale for the test; 0: the usual
        std::vector<moor::Node*> anchors; // By::ToolOverAnchor
        std::function<bool(int)> active;  // dirt i can be rubbed now (default: all)
        bool finishNextEvent = false;     // done on the move event after the end is reached
        bool burst = true;                // small burst with praise as each is done
        bool wiggle = false;              // the tool wiggles as it rubs and is straightened on its way home
        Arrow arrow = Arrow::Own;
        Fn eachMove;                      // every move event, before rubbing
        std::function<void(moor::Sprite*)> changed;  // after a dirt's opacity changed
        // The dirt's tag counts the rubbing events by `amount` up to `end` instead
        // of its opacity (a spray that works by the number of puffs); doneTag = end.
        bool byTag = false;
        std::optional<moor::Vec2> companionOffset;  // the companion's own offset from the finger
        bool companionOnPick = false;               // the companion goes to the probe point as the tool is taken
        // A dirt the rub meets fades to its end over this long and is done at
        // once, instead of stepping by `amount` (0: stepping).
        double fade = 0;
        std::function<void(moor::Sprite*)> finished;  // after a dirt is done: a room's own extras
        // When every (active) dirt is done:
        bool stopSounds = false;
        bool hideHints = true;
        bool toolHome = false;            // the tool goes home over 0.5 s (else it stays)
        double holdInput = 0;             // input waits this long
        Fn done;                          // a room's own extras
    };

    // Each of the step's objects tapped once.
    struct TapEach {
        const char* sound = nullptr;
        bool needsIdle = true;
        std::function<void(moor::Sprite*)> tapped;  // what a tap does to it, besides tag 100
    };

    // Pairs of ends (wires, say) joined by drawing a line from one end to the
    // other. The finger takes an end that lies under the probe; the pair's mark
    // keeps its state in its tag: fromA drawn from a, fromB from b, doneTag joined.
    struct Join {
        struct Pair {
            Spot a, b;
            moor::Sprite* mark = nullptr;
            moor::DrawNode* line = nullptr;  // draws the line while the finger draws it
            moor::Color4F colour;
        };
        std::vector<Pair> pairs;  // pair i + 1
        int fromA = 10, fromB = 20, doneTag = 100;
        float grabScale = 0;              // absolute probe scale for finding an end (0: the usual)
        float lineWidth = 30;
        const char* sound = nullptr;      // looped while a line is drawn
        std::function<void(int)> joined;  // pair i + 1 is joined: a room's own extras
        bool burst = true;                // the small burst at the background once all are joined
        bool firstPair = false;           // where the finger covers ends of two pairs, the first is taken
    };

    struct Step {
        Kind kind = Kind::None;
        std::vector<moor::Sprite*> objects;  // PickMany, TapEach: object i + 1
        moor::Sprite* tool = nullptr;        // Tool
        moor::Node* target = nullptr;        // Tap
        std::optional<moor::Rect> area;      // Tap on a part of the screen instead of a node
        int next = 0;                        // the step that follows when this one is done ...
        double delay = 0;                    // ... staged after this long
        Release release = Release::Home;
        moor::Vec2 followOffset;             // the held thing sits at the finger plus this
        double stageTime = 0;                // PlayFunc's staging time d ...
        Fn stage;                            // ... and what it stages
        Fn hintIdle, hintHolding;            // HintFunc while nothing / something is held
        std::optional<Drop> drop;
        std::optional<Rub> rub;
        std::optional<TapEach> tapEach;
        std::optional<Join> join;
        Fn tapped;                           // Tap: extras as the tap is taken
        // Tool: taken by touching this node (its tray button) instead of the
        // tool, which then comes to the finger (plus followOffset).
        moor::Node* takenAt = nullptr;
        // Tool: shown while held; the rest picture is shown again as it is let go
        // (a tool held away from the finger first flies to that far from its home,
        // then takes its rest picture in its home).
        std::string heldPicture, restPicture;
        Fn picked, letGo;                    // extras when the thing is taken / let go
        Fn home;                             // extras once a let-go thing is back home
        std::function<bool(moor::Vec2)> began;   // one-off rule replacing the kind's touch-began
        std::function<void(moor::Vec2)> moved;   // one-off rule replacing follow-and-test

        // A row reads like the step tables: kind, rule, next, staging, hints.
        Step& pick(std::vector<moor::Sprite*> v) { kind = Kind::PickMany; objects = std::move(v); return *this; }
        Step& take(moor::Sprite* t) { kind = Kind::Tool; tool = t; objects = {t}; return *this; }
        Step& takeAt(moor::Node* button) { takenAt = button; return *this; }
        Step& showsWhileHeld(std::string held, std::string rest) {
            heldPicture = std::move(held); restPicture = std::move(rest); return *this;
        }
        Step& tap(moor::Node* t) { kind = Kind::Tap; target = t; return *this; }
        Step& tapIn(moor::Rect screen) { kind = Kind::Tap; target = nullptr; area = screen; return *this; }
        Step& joinEnds(Join j) { kind = Kind::Join; join = std::move(j); return *this; }
        Step& onTap(Fn f) { tapped = std::move(f); return *this; }
        Step& tapEachOf(std::vector<moor::Sprite*> v, TapEach r) {
            kind = Kind::TapEach; objects = std::move(v); tapEach = std::move(r); return *this;
        }
        Step& dropRule(Drop d) { drop = std::move(d); return *this; }
        Step& rubRule(Rub r) { rub = std::move(r); return *this; }
        Step& then(int n, double after = 0) { next = n; delay = after; return *this; }
        Step& staged(double d, Fn f = {}) { stageTime = d; stage = std::move(f); return *this; }
        Step& hints(Fn idle, Fn holding = {}) { hintIdle = std::move(idle); hintHolding = std::move(holding); return *this; }
        Step& onRelease(Release r) { release = r; return *this; }
        Step& heldAt(moor::Vec2 off) { followOffset = off; return *this; }
        Step& onPick(Fn f) { picked = std::move(f); return *this; }
        Step& onLetGo(Fn f) { letGo = std::move(f); return *this; }
        Step& onHome(Fn f) { home = std::move(f); return *this; }
        Step& onBegan(std::function<bool(moor::Vec2)> f) { began = std::move(f); return *this; }
        Step& onMoved(std::function<void(moor::Vec2)> f) { moved = std::move(f); return *this; }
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
    int shownCount = 0;  // parts of a refilling puzzle brought on so far (Drop::refill)
    bool isPicked = false;
    moor::Vec2 homePos;

    // The step's row (a step without one: nothing to stage, hint or touch).
    const Step& stepDef(int n) const;
    // The thing the finger holds now, or null.
    moor::Sprite* held() const;
    bool isBusy() const;

protected:
    // The scaffold's first steps plus the panel, particles, hints and the background.
    bool beginRoom(const char* className, const std::string& background);
    // The probe, step 1 and the guarded first staging after 1 s, listeners, input on.
    void endRoom();
    // The row of step n, made when first asked for.
    Step& row(int n) { return steps_[n]; }

    // Run PlayFunc once after t seconds; input waits as long (the busy guard).
    void schedulePlay(double t);
    void goToStep(int next, double t) {
        setStep(next);
        schedulePlay(t);
    }
    // The step goes on to n, announced through the hint layer.
    void setStep(int n);
    void scheduleHint(double t);
    // Input waits for t seconds (a longer wait already running stands).
    void holdInput(double t);
    // A thing let go where it stays is brought back where a finger can take it.
    void keepReachable(moor::Node* n) const;

    // Geometry: every test in screen points.
    static moor::Vec2 worldPos(const moor::Node* n);
    static bool hits(const moor::Node* n, moor::Vec2 screenPoint);
    static bool meets(const moor::Node* a, const moor::Node* b);
    static bool idle(const moor::Node* n) { return n->getNumberOfRunningActions() == 0; }
    static void follow(moor::Node* n, moor::Vec2 screenPoint);
    // A move of node n to a point on screen, over t seconds.
    static moor::ActionPtr moveToScreen(const moor::Node* n, moor::Vec2 screenPoint, double t);
    static bool allDone(const std::vector<moor::Sprite*>& v, int tag = 100);

    // Rubbing: moves the dirt's opacity by `amount` towards `end`. True while it changed.
    bool rub(moor::Sprite* dirt, int amount, int end, const char* sound);
    // The same on the dirt's tag (Rub::byTag). True while it changed.
    bool count(moor::Sprite* dirt, int amount, int end, const char* sound);
    // Dirt at its end opacity and not yet tagged: tag, hide arrow i, small burst.
    bool finishDirt(moor::Sprite* dirt, int arrow);

    // ---- rules every room shares
    // The bin: dropped when the thing's box holds the mouth; it flies to `landing`,
    // drops between the bin's halves (z 3) and shrinks into `into` (the bin's
    // front), with a burst there.
    Drop intoBin(Spot mouth, Spot landing, moor::Node* into) const;
    Drop intoBin(Spot mouth, Spot landing, const Bin& bin) const { return intoBin(mouth, landing, bin.front); }
    // Onto its place: dropped when its box holds place i's position; the place shows.
    Drop ontoPlaces(std::vector<moor::Sprite*> places) const;
    // Onto a spot of its own (a puzzle's outline): dropped when its box holds target i; a burst there.
    Drop ontoSpots(std::vector<Spot> targets) const;
    // A rubbing rule with the usual finish (tag, arrow, burst).
    Rub rubAway(std::vector<moor::Sprite*> dirt, int amount, const char* sound, moor::Vec2 offset = {}) const;

    // ---- hints, as rows name them
    Fn arrowsOver(std::vector<moor::Sprite*> objects) const;     // numbered, over those not done
    Fn arrowsOverShown(std::vector<moor::Sprite*> objects) const;// numbered, over those still visible
    Fn arrowAt(Spot s) const;                                     // the single arrow
    Fn arrowAtPlaceOfHeld(std::vector<moor::Sprite*> places) const;
    // The held thing's place (at opacity 0) glows dark until it lands (Drop::lightsPlace) ...
    Fn glowAtPlaceOfHeld(std::vector<moor::Sprite*> places) const;
    // ... or is let go: the place goes dark again.
    Fn unglowPlaceOfHeld(std::vector<moor::Sprite*> places) const;
    Fn arrowsAt(std::vector<Spot> spots) const;                   // numbered from 1
    Fn pressOn(Spot s) const;
    Fn oneWay(Spot from, Spot to, float delay = 0) const;
    Fn twoWay(Spot from, Spot to) const;
    Fn arrowAtOtherEnd() const;  // Join: the single arrow at the end the line must reach

    // ---- staging verbs
    // A tool with a home on screen that waits `away` (plain points) from it.
    moor::Sprite* addTool(moor::Node* parent, const std::string& picture, Pt home, moor::Vec2 away, int z = 30);
    // After `delay`, to its home over 1 s with back-out easing.
    void slideIn(moor::Node* tool, double delay = 0);
    // After `delay`, from wherever it is, to its waiting place over 1 s with back-in easing.
    void slideOut(moor::Node* tool, double delay = 0);
    // The room's bin: its two halves (z 0 and 10) at `home`, waiting at home + away.
    Bin addBin(Pt home, moor::Vec2 away);
    void slideIn(const Bin& b, double delay = 0) { slideIn(b.back, delay), slideIn(b.front, delay); }
    void slideOut(const Bin& b, double delay = 0) { slideOut(b.back, delay), slideOut(b.front, delay); }
    // After `delay`, to `scale` (both axes, absolute) over `time`.
    void popTo(moor::Node* n, float scale, double delay = 0, double time = 0.5);
    // A close-up: a plain layer that opens by scaling from 0 to 1.
    moor::Layer* addCloseUp(int z);
    void openCloseUp(moor::Node* layer);
    void closeCloseUp(moor::Node* layer, double wait = 0);

    // The last step: celebration after t, progress stored at once, the menu button pulses.
    void completeRoom(float t);

    // Object i + 1 of a 1-based array of `count`.
    template <class T>
    static std::vector<moor::Sprite*> group(T* const* oneBased, int count) {
        return std::vector<moor::Sprite*>(oneBased + 1, oneBased + 1 + count);
    }

private:
    // What a mark the hint layer shows asks of the child, from the step's rule.
    Hint::Aim aimOf(const Hint::Shown& m) const;
    Hint::Aim aimToTake(const Step& s, const Hint::Shown& m) const;
    Hint::Aim aimWhileHeld(const Step& s, const Hint::Shown& m) const;
    moor::Rect rubArea(const Step& s, size_t i) const;

    void beganPick(const Step& s, moor::Vec2 p);
    void runDrop(const Step& s, moor::Sprite* h);
    void runRub(const Step& s, moor::Vec2 p);
    void runTapEach(const Step& s, moor::Vec2 p);
    void beganJoin(const Step& s, moor::Vec2 p);
    void runJoin(const Step& s, moor::Vec2 p);
    void endJoin();

    struct Slide {
        moor::Vec2 home, away;
    };
    std::map<const moor::Node*, Slide> slides_;
    std::map<int, Step> steps_;
};
