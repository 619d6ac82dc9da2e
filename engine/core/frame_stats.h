#pragma once
#include <string>
#include <vector>

#include "frame_loop.h"

namespace moor {

class Scene;

// What a run's frames cost: work time per screen (without the pacing sleep),
// the frames that miss the 60 Hz budget or freeze for 700 ms, and the longest
// frame around each scene change. Attached to a frame loop it counts every
// frame the loop steps.
class FrameStats : public FrameHook {
public:
    void afterFrame(const FrameReport& f) override {
        frame(f.workSeconds);
        if (f.shown && firstFrame_ < 0) firstFrameShown(sinceStart());
    }
    // Call after each frame with its work time in seconds; reads which scene
    // runs and whether a replacement is on its way from the director.
    void frame(double workSeconds);
    // Seconds from the start of the process to the first frame on screen.
    void firstFrameShown(double sinceStart) { firstFrame_ = sinceStart; }
    // The whole summary; peakRssBytes < 0 leaves that line out.
    std::string table(long long peakRssBytes) const;

    struct Change {
        std::string from, to;
        double longest = 0;   // seconds
        long longestAt = 0;   // frame number, from 1
    };
    const std::vector<Change>& changes() const { return changes_; }
    long frames() const { return frameCount_; }

    // Seconds since this process started (as near as the program can tell).
    static double sinceStart();
    // The name a screen gives its layer ("MainScreen"); "" when none.
    static std::string screenName(const Scene* s);

private:
    struct Screen {
        std::string name;
        std::vector<float> work;  // milliseconds
    };
    std::vector<Screen> screens_;
    std::vector<Change> changes_;
    long frameCount_ = 0;
    const Scene* lastRunning_ = nullptr;
    std::string lastName_;
    bool inChange_ = false;
    int settleFrames_ = 0;  // frames of the new screen still counted as part of its change
    double firstFrame_ = -1;
};

}  // namespace moor
