#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Layout.h"
#include "base/Screen.h"
#include "common/Hint.h"

class setting_penal;
class Particle;

// The step machine every cleaning room and the cat spa share. A room states
// its content as data: its things, a table in its layout header (base/Layout.h)
// that it is built from, and a row per step saying what the finger may take,
// the rule that decides when the step is done (a drop, a rub, a use, a tap, a
// join, free play), where it goes next, how it is staged and what its hints
// show; the steps name the things by their layout's names (thing(), all()).
// This class runs those rules: the busy guard, the touch handlers, hints and
// what each asks, scheduling and completion; the step, the thing in hand and
// whether one is held are its own. Every hit test is made in screen
// points. The rules are in CleaningRoomRules.cpp, what the hints ask in
// CleaningRoomAims.cpp.
class CleaningRoom : public ScreenLayer {
public:
    using Fn = std::function<void()>;
    using FnOf = std::function<void(moor::Sprite*)>;

    // How a step answers a finger going down.
    enum class Kind {
        None,      // nothing to take or tap
        PickMany,  // take one of `objects` and drag it
        Tool,      // take `tool` and work with it
        Tap,       // tap `target` to go on
        TapEach,   // tap each of `objects` once
        Join,      // draw a line from one end of a pair to its other end
        Play,      // tap what you like; the done button goes on
    };
    // Where a held thing goes when the finger lifts away from its target.
    // Whichever way, the hint comes back after kHintAgain.
    enum class Release {
        Home,           // back to homePos over 0.5 s, drop sound
        HomeAfterStop,  // all sounds stopped, a 0 s wait, then as Home
        Stay,           // stays where it was let go (kept in sight, off the menu button)
    };
    // How long after a let-go, a landing or a tap that leaves the step open the
    // hint for the step comes back: whenever nothing is held and nothing is
    // staged, a hint shows the way on.
    static constexpr double kHintAgain = 0.5;
    // How far above a layout's landing point things dropped into a bin land (plain points).
    static constexpr float kBinLift = 50;

    // A place on screen: a design point of the room, a point in a close-up's
    // space, or a node (its position, or its box where boxes are compared);
    // or a drop area round a point in a node's space (a target's visible
    // opening), which a box touches by meeting it.
    struct Spot {
        const moor::Node* node = nullptr;   // a node, or the space `point` is in
        moor::Vec2 point;
        bool inSpace = false;               // `point` is in `node`'s space
        moor::Size half;                    // an area: how far it reaches to each side of `point`
        static Spot at(moor::Vec2 screen) { return {nullptr, screen, false, {}}; }
        static Spot in(const moor::Node* space, moor::Vec2 p) { return {space, p, true, {}}; }
        static Spot of(const moor::Node* n) { return {n, {}, false, {}}; }
        static Spot around(const moor::Node* space, moor::Vec2 p, moor::Size half) { return {space, p, true, half}; }
        moor::Vec2 screen() const;  // an area: its middle
        bool valid() const { return node || !inSpace; }
        bool isArea() const { return half.width > 0 && half.height > 0; }
        moor::Rect area() const;    // on screen
        // The node it is, if it is one (not a point in a node's space).
        const moor::Node* thing() const { return inSpace ? nullptr : node; }
    };

    // A bin's two halves: what is dropped in falls between them.
    struct Bin {
        moor::Sprite* back = nullptr;
        moor::Sprite* front = nullptr;
    };

    // How the held thing, or its working end, touches a target: the one test
    // the drops, rubs and uses share.
    struct Contact {
        enum class By {
            Thing,     // the held thing's own box
            Probe,     // the rub probe at the finger plus `offset`
            Anywhere,  // any move counts
        };
        enum class Test {
            Holds,  // the box holds the target's point (a node: its position)
            Meets,  // the box meets the target's box
        };
        enum class Gate {
            Always,
            HeldIdle,    // only while the held thing has no running action (a puff, a swing at a time)
            TargetIdle,  // only while the target has none (a blow once the last has spread)
        };
        By by = By::Thing;
        Test test = Test::Holds;
        Gate gate = Gate::Always;
        moor::Vec2 offset;     // By::Probe, plain points
        float probeScale = 0;  // By::Probe: its absolute scale for the test; 0: the usual

        static Contact holds() { return {}; }
        static Contact meets() { return {By::Thing, Test::Meets, Gate::Always, {}, 0}; }
        static Contact probe(moor::Vec2 offset, Test t = Test::Meets, float scale = 0) {
            return {By::Probe, t, Gate::Always, offset, scale};
        }
        static Contact anywhere() { return {By::Anywhere, Test::Holds, Gate::Always, {}, 0}; }
        Contact& onlyWhile(Gate g) { gate = g; return *this; }
    };

    // A held thing dropped when it reaches its target; what happens then.
    struct Drop {
        Contact contact;  // the thing's box holds the target's point, unless said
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
    };

    // Dirt rubbed away (or foam rubbed on): how the tool touches each target ×
    // how its progress counts × what finishing it, and all of them, does.
    struct Rub {
        struct Target {
            moor::Sprite* dirt = nullptr;  // what the progress shows on
            // Touched at these points instead of its box, each point the working
            // end holds counting once a move (a lawn cut where the blades pass).
            std::vector<Spot> at;
            int arrow = 0;  // the numbered arrow over it; 0: its place in the list + 1
        };
        struct Progress {
            enum class By {
                Opacity,  // its opacity steps by `amount` each move event, up to `end`
                Tag,      // its tag counts the events instead (puffs of a spray)
                Once,     // one touch does it (fading to `end` over `fade`, if that is set)
            };
            By by = By::Opacity;
            int amount = -1;
            int end = 0;
            double fade = 0;
            bool seenNextEvent = false;  // done on the move event after the end is reached
        };
        struct Finish {
            // Each target: tagged, its hint hidden, a small burst with praise.
            int doneTag = 100;
            enum class Arrow { Own, First, Single, All, None };
            Arrow arrow = Arrow::Own;
            bool burst = true;
            double burstDelay = 0;
            FnOf each;                 // a room's own extras
            // All (active) targets:
            bool stopSounds = false;
            bool hideHints = true;
            bool toolHome = false;     // the tool goes home over 0.5 s, then the row's onHome runs (else it stays)
            double holdInput = 0;      // input waits this long
            Fn all;                    // a room's own extras
        };
        // Something that follows the working end every move (a shower, a spray).
        struct Companion {
            moor::Node* node = nullptr;
            std::optional<moor::Vec2> offset;  // its own offset from the finger (else the contact's)
            bool onPick = false;               // it goes there as the tool is taken
        };

        std::vector<Target> targets;
        Contact contact = Contact::probe({});
        Progress progress;
        Finish finish;
        const char* sound = nullptr;       // guarded rub sound; null: none
        Companion companion;
        bool wiggle = false;               // the tool wiggles as it rubs and is straightened on its way home
        std::function<bool(int)> active;   // target i can be rubbed now (default: all)
        Fn eachMove;                       // every move event, before rubbing
        // A target touched, done or not, before its progress moves (at: the
        // point touched where it is touched at points, else its position).
        std::function<void(moor::Sprite*, moor::Vec2 at)> touched;
        FnOf changed;                      // a target's progress moved

        moor::Sprite* dirt(size_t i) const { return targets[i].dirt; }
        // Each target is seen done on the move event after the one that took it to its end.
        Rub& seenOnNextMove() { progress.seenNextEvent = true; return *this; }
    };

    // A tool used on each of its targets once, in any order: where it touches
    // one not used yet, the tool is let go and the room's action runs (saying
    // how long it takes); once all are used the step goes on when that action
    // is over, else the hint comes back then.
    struct Use {
        std::vector<Spot> targets;
        Contact contact;
        std::function<bool(int)> active;   // target i can be used now (default: all)
        std::function<double(int)> act;    // on target i; returns how long it runs
        bool hideHints = true;             // the hints go as it is used
    };

    // Each of the step's objects tapped once.
    struct TapEach {
        const char* sound = nullptr;
        bool needsIdle = true;
        FnOf tapped;  // what a tap does to it, besides tag 100
    };

    // Tapped twice: on (the target's tag 10, and it is busy for `onFor`, after
    // which its hint comes back), then off, which finishes the step.
    struct Toggle {
        Fn on;
        double onFor = 0;
        Fn off;
        bool click = true;  // the pick sound with each tap
    };

    // Free play: each tap on one of the choices shown runs `chosen`; a tap on
    // `done` once it shows (scale above 0) runs `finished` and goes on.
    struct Play {
        std::vector<moor::Sprite*> choices;
        FnOf chosen;
        moor::Sprite* done = nullptr;
        Fn finished;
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
        int number = 0;                      // Tool: the number it is known by as it is taken (item())
        moor::Node* target = nullptr;        // Tap
        std::optional<moor::Rect> area;      // Tap on a part of the screen instead of a node
        int next = 0;                        // the step that follows when this one is done ...
        double delay = 0;                    // ... staged after this long
        // Like things one after another: staging this step starts round 1 of
        // `rounds` (item() counts them); a step that ends a round goes back to
        // `again`, at once and unstaged, while rounds are left.
        int rounds = 0, again = 0;
        Release release = Release::Home;
        moor::Vec2 followOffset;             // the held thing sits at the finger plus this
        double stageTime = 0;                // PlayFunc's staging time d ...
        Fn stage;                            // ... and what it stages
        Fn hintIdle, hintHolding;            // HintFunc while nothing / something is held
        // The rules: a drop, a rub (then, if there is one, a use), a use, ...
        std::optional<Drop> drop;
        std::optional<Rub> rub;
        std::optional<Use> use;
        std::optional<TapEach> tapEach;
        std::optional<Toggle> toggle;
        std::optional<Play> freePlay;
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
        std::function<void(moor::Vec2)> moving;  // every move while held, at the finger, once it has followed
        Fn home;                             // extras once a let-go thing is back home

        // A row reads like the step tables: kind, rule, next, staging, hints.
        Step& pick(std::vector<moor::Sprite*> v) { kind = Kind::PickMany; objects = std::move(v); return *this; }
        Step& take(moor::Sprite* t, int n = 0) { kind = Kind::Tool; tool = t; objects = {t}; number = n; return *this; }
        Step& takeAt(moor::Node* button) { takenAt = button; return *this; }
        Step& showsWhileHeld(std::string held, std::string rest) {
            heldPicture = std::move(held); restPicture = std::move(rest); return *this;
        }
        Step& tap(moor::Node* t) { kind = Kind::Tap; target = t; return *this; }
        Step& tapIn(moor::Rect screen) { kind = Kind::Tap; target = nullptr; area = screen; return *this; }
        Step& tapOnOff(moor::Node* t, Toggle g) { tap(t); toggle = std::move(g); return *this; }
        Step& playFree(Play p) { kind = Kind::Play; freePlay = std::move(p); return *this; }
        Step& joinEnds(Join j) { kind = Kind::Join; join = std::move(j); return *this; }
        Step& onTap(Fn f) { tapped = std::move(f); return *this; }
        Step& tapEachOf(std::vector<moor::Sprite*> v, TapEach r) {
            kind = Kind::TapEach; objects = std::move(v); tapEach = std::move(r); return *this;
        }
        Step& dropRule(Drop d) { drop = std::move(d); return *this; }
        Step& rubRule(Rub r) { rub = std::move(r); return *this; }
        Step& useRule(Use u) { use = std::move(u); return *this; }
        Step& then(int n, double after = 0) { next = n; delay = after; return *this; }
        Step& roundsOf(int n) { rounds = n; return *this; }
        Step& roundFrom(int first) { again = first; return *this; }
        Step& staged(double d, Fn f = {}) { stageTime = d; stage = std::move(f); return *this; }
        Step& hints(Fn idle, Fn holding = {}) { hintIdle = std::move(idle); hintHolding = std::move(holding); return *this; }
        Step& onRelease(Release r) { release = r; return *this; }
        Step& heldAt(moor::Vec2 off) { followOffset = off; return *this; }
        Step& onPick(Fn f) { picked = std::move(f); return *this; }
        Step& onLetGo(Fn f) { letGo = std::move(f); return *this; }
        Step& onMove(std::function<void(moor::Vec2)> f) { moving = std::move(f); return *this; }
        Step& onHome(Fn f) { home = std::move(f); return *this; }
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
    int shownCount = 0;  // parts of a refilling puzzle brought on so far (Drop::refill)
    moor::Vec2 homePos;

    // The step's row (a step without one: nothing to stage, hint or touch).
    const Step& stepDef(int n) const;
    int currentStep() const { return step; }
    // The thing the finger holds now, or null.
    moor::Sprite* held() const;
    bool isBusy() const;
    // A layout's table of design points in a node's space (a close-up's), as spots.
    template <int N>
    std::vector<Spot> spotsIn(const moor::Node* space, const Pt (&points)[N]) const {
        std::vector<Spot> v;
        for (const Pt& p : points) v.push_back(Spot::in(space, S(p.x, p.y)));
        return v;
    }
    // A bin made from the description (Thing::Kind::Bin).
    Bin bin(int id) const { return {thing(id, 1), thing(id, 2)}; }
    // The opening drawn on a bin's picture (either half), as a drop area.
    static Spot openingOf(const moor::Node* binHalf);

    // What a room shows as it opens, for the screen before to decode ahead: its
    // things' pictures and the pattern's own.
    static std::vector<std::string> roomPictures(const Thing* things, int count);
    template <int N>
    static std::vector<std::string> roomPictures(const Thing (&things)[N]) {
        return roomPictures(things, N);
    }

protected:
    // The scaffold's first steps (named after its activity) plus the panel,
    // particles, hints and the room's things: the first is its background, the
    // busy marker; tools wait away from their homes.
    bool beginRoom(const Thing* things, int count);
    template <int N>
    bool beginRoom(const Thing (&things)[N]) {
        return beginRoom(things, N);
    }
    // The probe, step 1 and the guarded first staging after 1 s, listeners, input on.
    void endRoom();
    // The row of step n, made when first asked for.
    Step& row(int n) { return steps_[n]; }
    // The number of the thing in hand (a pick of many), of the round (Step::rounds)
    // or of the tool taken last (Step::number); 0: none.
    int item() const { return itemIndex; }

    // Run PlayFunc once after t seconds; input waits as long (the busy guard).
    void schedulePlay(double t);
    void scheduleHint(double t);
    // Input waits for t seconds (a longer wait already running stands).
    void holdInput(double t);
    // The step's hint again after kHintAgain.
    void hintAgain();
    // A thing let go where it stays is kept whole in sight and off the menu button.
    void keepReachable(moor::Node* n) const;

    // Geometry: every test in screen points.
    static moor::Vec2 worldPos(const moor::Node* n);
    static bool hits(const moor::Node* n, moor::Vec2 screenPoint);
    static bool idle(const moor::Node* n) { return n->getNumberOfRunningActions() == 0; }
    static void follow(moor::Node* n, moor::Vec2 screenPoint);
    // A move of node n to a point on screen, over t seconds.
    static moor::ActionPtr moveToScreen(const moor::Node* n, moor::Vec2 screenPoint, double t);
    static bool allDone(const std::vector<moor::Sprite*>& v, int tag = 100);

    // ---- rules every room shares
    // The bin: dropped when the thing's box holds the mouth; it flies to `landing`,
    // drops between the bin's halves (z 3) and shrinks into `into` (the bin's
    // front), with a burst there.
    Drop intoBin(Spot mouth, Spot landing, moor::Node* into) const;
    Drop intoBin(Spot mouth, Spot landing, const Bin& bin) const { return intoBin(mouth, landing, bin.front); }
    // Where a layout's landing point over a bin puts what is dropped in: that
    // point (scaled) and a lift of plain points above it.
    moor::Vec2 binLanding(Pt p) const { return S(p.x, p.y) + moor::Vec2{0, kBinLift}; }
    // The rubbish row rooms open with: row n takes each of `rubbish` into the
    // bin (dropped on the mouth, landing over `landing`) and goes on to n + 1
    // after 1.5 s; staged over 2 s, the bin sliding in after 1; the numbered
    // arrows over what is left, and the single arrow at `arrow` while one is held.
    Step& rubbishIntoBin(int n, std::vector<moor::Sprite*> rubbish, const Bin& b, Spot mouth, Pt landing, Spot arrow);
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
    // Hints for the first of like things, shown again for what remains: the
    // single arrow over the first thing not done ...
    Fn arrowOverFirstOpen(std::vector<moor::Sprite*> objects) const;
    Fn pressOnFirstOpen(std::vector<moor::Sprite*> objects) const;
    // ... the hand gliding from the first part out and not yet in place to its target ...
    Fn oneWayFirstOpen(std::vector<moor::Sprite*> objects, std::vector<Spot> targets) const;
    // ... from one end of the first pair not yet joined to the other (Join) ...
    Fn oneWayFirstOpenPair(float delay = 0) const;
    // ... and, in free play, the hand on the done button once it shows, else on the first choice shown.
    Fn pressOnPlay() const;

    // ---- staging verbs
    // After `delay`, a tool (Thing tool, bin) to its home over 1 s with back-out easing.
    void slideIn(moor::Node* tool, double delay = 0);
    // After `delay`, from wherever it is, to its waiting place over 1 s with back-in easing.
    void slideOut(moor::Node* tool, double delay = 0);
    void slideIn(const Bin& b, double delay = 0) { slideIn(b.back, delay), slideIn(b.front, delay); }
    void slideOut(const Bin& b, double delay = 0) { slideOut(b.back, delay), slideOut(b.front, delay); }
    // A tool shown in its held picture goes back the way it was held: over 0.5 s
    // to `heldAt` (plain points, how far from the finger it was held; zero:
    // straight) from `home`, turning upright too if it is to be straightened,
    // then it takes its `rest` picture in its home.
    static moor::ActionPtr backAsHeld(moor::Sprite* tool, moor::Vec2 home, moor::Vec2 heldAt, std::string rest,
                                      bool straighten = false);
    // After `delay`, to `scale` (both axes, absolute) over `time`.
    void popTo(moor::Node* n, float scale, double delay = 0, double time = 0.5);
    // A close-up (Thing closeUp): a plain layer that opens by scaling from 0 to 1.
    void openCloseUp(moor::Node* layer);
    void closeCloseUp(moor::Node* layer, double wait = 0);

    // The last step: celebration after t, progress stored at once, the menu button pulses.
    void completeRoom(float t);

private:
    friend class RoomDriver;  // the tests' way to a step

    // A tool at its home waits `away` (plain points) from there until it slides in.
    void waitAway(moor::Node* tool, moor::Vec2 away);
    // The step goes on to n, announced through the hint layer.
    void setStep(int n);
    void goToStep(int next, double t) {
        setStep(next);
        schedulePlay(t);
    }
    // A rule is done with the step: what it does next (its delay, or `after`).
    void stepDone(const Step& s, double after);
    void stepDone(const Step& s) { stepDone(s, s.delay); }

    // What a mark the hint layer shows asks of the child, from the step's rule.
    Hint::Aim aimOf(const Hint::Shown& m) const;
    Hint::Aim aimToTake(const Step& s, const Hint::Shown& m) const;
    Hint::Aim aimAtEnd(const Step& s, const Hint::Shown& m) const;
    Hint::Aim aimWhileHeld(const Step& s, const Hint::Shown& m) const;
    Hint::Aim aimOfDrop(const Step& s) const;
    Hint::Aim aimOfRub(const Step& s, const Hint::Shown& m) const;
    Hint::Aim aimOfUse(const Step& s, const Hint::Shown& m) const;
    Hint::Aim aimAtFarEnd(const Step& s) const;
    moor::Rect reachArea(const Contact& c, const Step& s, const Spot& target) const;
    moor::Rect rubArea(const Step& s, size_t i) const;

    // The touch a step answers.
    void beganTool(const Step& s, moor::Vec2 p);
    void beganTap(const Step& s, moor::Vec2 p);
    void beganPick(const Step& s, moor::Vec2 p);
    void beganPlay(const Step& s, moor::Vec2 p);
    void sendHome(const Step& s, moor::Sprite* h);

    // Contact: whether the held thing (the probe placed first, where it is
    // used) touches a box, or a point.
    bool touches(const Contact& c, const moor::Node* target, const moor::Rect& box) const;
    bool touchesPoint(const Contact& c, moor::Vec2 point) const;
    bool touchesSpot(const Contact& c, const Spot& s) const;
    bool gateOpen(const Contact& c, const moor::Node* target) const;
    // The probe where the contact puts it, at its test scale; put back afterwards.
    void placeProbe(const Contact& c, moor::Vec2 p) const;
    void resetProbe(const Contact& c) const;

    void runDrop(const Step& s, moor::Sprite* h, moor::Vec2 p);
    // Where the thing held in a drop step goes (its place, where it has one).
    Spot dropTarget(const Step& s, moor::Sprite** place = nullptr) const;
    void land(const Step& s, moor::Sprite* h, moor::Sprite* place, const Spot& target);
    void arrive(const Step& s, moor::Sprite* h, moor::Sprite* place, moor::Vec2 slot, const Fn& burst);

    // The rub: contact × progress × finish.
    void runRub(const Step& s, moor::Vec2 p);
    bool rubDone(const Rub& r) const;
    bool rubActive(const Rub& r, size_t i) const { return !r.active || r.active(static_cast<int>(i)); }
    // The points where the working end touches target i (its position, for a box).
    std::vector<moor::Vec2> contacts(const Rub& r, size_t i) const;
    void rubTarget(const Step& s, size_t i, moor::Sprite* tool);
    void takeAtOneTouch(const Rub& r, size_t i, bool done);
    void stepOn(const Rub& r, size_t i, moor::Sprite* tool, bool done);
    // The arrow that stands over target i.
    static int arrowOf(const Rub& r, size_t i) { return r.targets[i].arrow ? r.targets[i].arrow : static_cast<int>(i) + 1; }
    bool advance(const Rub& r, size_t i);
    bool atEnd(const Rub& r, size_t i) const;
    void finishTarget(const Rub& r, size_t i);
    void finishRub(const Step& s, moor::Sprite* tool);

    void runUse(const Step& s, moor::Vec2 p);
    bool used(size_t i) const { return i < used_.size() && used_[i]; }
    // Whether target i can still be used.
    bool useOpen(const Use& u, size_t i) const { return !used(i) && (!u.active || u.active(static_cast<int>(i))); }
    bool useDone(const Use& u) const;

    void runTapEach(const Step& s, moor::Vec2 p);
    void beganJoin(const Step& s, moor::Vec2 p);
    void runJoin(const Step& s, moor::Vec2 p);
    void endJoin();
    // The pair whose line is being drawn (null: none), and the end the line must reach.
    const Join::Pair* heldPair(const Step& s) const;
    static const Spot& farEnd(const Join& j, const Join::Pair& pr) { return pr.mark->getTag() == j.fromA ? pr.b : pr.a; }

    int step = 1;
    int itemIndex = 0;
    bool isPicked = false;
    std::vector<bool> used_;  // the step's Use targets used so far

    struct Slide {
        moor::Vec2 home, away;
    };
    std::map<const moor::Node*, Slide> slides_;
    std::map<int, Step> steps_;
};
