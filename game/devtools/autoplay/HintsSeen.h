#pragma once
#include <string>
#include <vector>

#include "common/Hint.h"

namespace autoplay {

struct Sight;

// What the hint layer shows, read the way the demo follows it: its marks and
// what each asks (its aim), how long they have stayed as they are, and the
// room's news (the step it went on to, that it is finished).
class HintsSeen {
public:
    // A new scene: nothing seen yet.
    void reset() { *this = HintsSeen{}; }
    void update(const Sight& v, long frame);

    const std::vector<Hint::Shown>& marks() const { return marks_; }
    // The hint situation, coarsely (which arrows, what the hand does where), and
    // for how many frames it has stayed so.
    const std::string& key() const { return key_; }
    int stable() const { return stable_; }
    // Frames since a hint was last shown; whether this screen ever showed one.
    int none() const { return none_; }
    void noneFor(int frames) { none_ = frames; }
    bool everHinted() const { return everHinted_; }
    // The marks for a held thing that say where the finger works (their aims' areas).
    std::vector<Hint::Aim> heldAims() const;

    // The room's news since the screen came up.
    bool stepChangedThisFrame() const { return stepChanged_; }
    bool finished() const { return finished_; }

    // Points where pressing did nothing, forgotten after a while: three times there is enough.
    void failed(moor::Vec2 p, long frame);
    bool givenUp(moor::Vec2 p) const;
    void forgetFailures() { failures_.clear(); }

private:
    std::vector<Hint::Shown> marks_;
    std::string key_;
    int stable_ = 0, none_ = 0;
    bool everHinted_ = false;
    size_t eventsSeen_ = 0;
    bool stepChanged_ = false, finished_ = false;
    struct Failure {
        moor::Vec2 p;
        int count;
        long at;
    };
    std::vector<Failure> failures_;
};

}  // namespace autoplay
