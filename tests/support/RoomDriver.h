#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "base/Game.h"
#include "common/CleaningRoom.h"
#include "common/Hint.h"

// A tap whose end comes in the frame it began in, as a quick finger's does.
void quickTap(GameHarness& g, moor::Vec2 p);

// Drives one room of the real game for scenario tests: opens it straight
// (no loading screen), stages a step, carries a thing, rubs, taps.
// Whether the activity is a room of the room pattern (its progress a "LevelCleaned" key).
inline bool isCleaningRoom(const Activity& a) {
    return a.built() && a.progressKey && std::string(a.progressKey).rfind("LevelCleaned", 0) == 0;
}

class RoomDriver {
public:
    explicit RoomDriver(GameHarness& g) : g_(g) {}

    // The room for `code`, opened directly and a frame run; null on failure.
    template <class R>
    R* open(int code) {
        R* r = g_.openScreen<R>(code);
        room_ = r;
        return r;
    }
    // The room of an activity whatever its class, opened straight by its row; null if it is no room.
    CleaningRoom* open(int code);
    CleaningRoom* room() const { return room_; }
    // A room opened some other way.
    void attach(CleaningRoom* r) { room_ = r; }

    // Until the room takes touches again (at most `limit` seconds); false if it never does.
    bool waitIdle(double limit = 30);
    // Step 1's own staging (the first second and its staging time).
    void waitFirstStaging();
    // Jumps to a step as if the ones before were done, and waits out its staging.
    void stage(int step);
    // Jumps to a step and stages it now, without waiting.
    void playStep(int step);

    // The room's own state: the step, the number of the thing in hand (or of
    // the round, or of the tool taken last), and whether a thing is held.
    int step() const { return room_->step; }
    int itemIndex() const { return room_->itemIndex; }
    bool picked() const { return room_->isPicked; }
    // The steps that have a row, in order.
    std::vector<int> steps() const;
    // Whether target i of the step's use rule was used.
    bool used(size_t i) const { return room_->used(i); }
    // As if the room had counted to n (a round of like things, say).
    void setItemIndex(int n) { room_->itemIndex = n; }

    // Finger down on `from`, one move a frame along a line to `to`, up there.
    void carry(moor::Vec2 from, moor::Vec2 to, int moves = 20);
    // Drags a node by its centre so that the finger ends at `to`, keeping the finger down.
    void grab(const moor::Node* n);
    void moveAlong(moor::Vec2 from, moor::Vec2 to, int moves = 20);
    // `moves` move events around p (a point apart, so each is a move).
    void rubAt(moor::Vec2 p, int moves);
    void tap(moor::Vec2 p) { g_.tap(p.x, p.y); }
    void tap(const moor::Node* n) { g_.tap(n); }
    void release() { g_.up(finger_.x, finger_.y); }
    // Where the finger is (or was last).
    moor::Vec2 finger() const { return finger_; }

    static moor::Vec2 centre(const moor::Node* n) { return ::centre(n); }
    static moor::Vec2 screenPos(const moor::Node* n);
    static bool parked(const moor::Node* n);
    // What the room's hint layer shows now.
    std::vector<Hint::Shown> hints() const;
    // Number of times an effect was played so far.
    int played(const std::string& sound) const { return g_.played(sound); }

    // ---- the rule: whatever the finger did, a hint soon shows the way on

    // Nothing held, no staging, no pop-up, no fade: the room waits for a finger.
    bool settled() const;
    // Frames until it is settled (or finished); false if it never is within `limit` seconds.
    bool waitSettled(double limit = 30);
    // The room has announced its end.
    bool finished() const;
    // What is wrong with what the hint layer shows a free finger now; empty when
    // it shows the way on: a mark, none of them for a held thing, each drawn
    // inside the screen, naming something to do and standing on it.
    std::string hintProblem() const;
    // Frames until the hint shows the way on, at most `seconds`; the problem if it never does.
    std::string waitForHint(double seconds = 3);
    // Where the hint says to take or tap: the middle of what shows of the first thing it names.
    std::optional<moor::Vec2> hintedTake() const;
    // Parts of the current step done so far: things placed or tapped, dirt
    // gone, targets used, pairs joined.
    int partsDone() const;

    // A way of getting it wrong, starting with the finger where the hint says to take.
    struct Misuse {
        const char* name;
        std::function<void(GameHarness&, moor::Vec2 at)> act;
    };
    // Let go at each edge and corner, a tap without a move, taken and let go at
    // once, the back key and "no" while holding (where the back key opens the
    // menu pop-up), a trip to the background while holding.
    static std::vector<Misuse> misuses(const Activity& where);
    struct RunReport {
        std::vector<std::string> problems;  // where the rule did not hold, one a line
        int misused = 0;                    // moments the misuse was made at
        bool finished = false;              // the end was reached
    };
    // Plays the room to its end (or until `over` holds): at each step's start
    // and each time more of it is done, the misuse, then the hint is checked;
    // the demo plays on from there (a fresh one each time, as a new child
    // would) to the next such moment.
    RunReport misuseRun(const Misuse& m, int place, const std::function<bool()>& over = {}, double limit = 1500);

private:
    GameHarness& g_;
    CleaningRoom* room_ = nullptr;
    moor::Vec2 finger_;
};
