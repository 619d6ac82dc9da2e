#include "frame_stats.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "director.h"
#include "sprite.h"

namespace moor {
namespace {

// Taken while the program loads, before main runs.
const std::chrono::steady_clock::time_point g_start = std::chrono::steady_clock::now();

// Frames of the new screen after a change that still belong to it: the old
// scene's pictures are let go, the new one's first draws upload its own.
constexpr int kSettleFrames = 10;

double percentileOf(std::vector<float> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

}  // namespace

double FrameStats::sinceStart() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_start).count();
}

std::string FrameStats::screenName(const Scene* s) {
    if (!s) return {};
    for (const Node* n : s->getChildren())
        if (!n->getName().empty()) return n->getName();
    return {};
}

void FrameStats::frame(double work) {
    ++frameCount_;
    const Director& d = Director::get();
    const Scene* running = d.getRunningScene();
    const std::string name = screenName(running);
    auto it = std::find_if(screens_.begin(), screens_.end(), [&](const Screen& s) { return s.name == name; });
    if (it == screens_.end()) it = screens_.insert(screens_.end(), Screen{name, {}});
    it->work.push_back(static_cast<float>(work * 1000.0));

    // A change runs from the frame that asked for the new scene (and built it)
    // through the fade to a few frames into the new screen.
    const bool incoming = d.getIncomingScene() != nullptr;
    const bool replaced = lastRunning_ && running != lastRunning_;
    auto open = [&](const std::string& from) {
        changes_.push_back({from, {}, 0, 0});
        settleFrames_ = -1;
        inChange_ = true;
    };
    if (!inChange_ && (incoming || replaced)) open(replaced ? lastName_ : name);
    else if (inChange_ && settleFrames_ >= 0 && incoming) open(name);  // the new screen moves on at once
    if (inChange_) {
        Change& c = changes_.back();
        if (work > c.longest) {
            c.longest = work;
            c.longestAt = frameCount_;
        }
        if (settleFrames_ < 0 && !incoming) {
            c.to = name;
            settleFrames_ = kSettleFrames;
        } else if (settleFrames_ > 0 && --settleFrames_ == 0) {
            inChange_ = false;
        }
    }
    lastRunning_ = running;  // compared only: a replaced scene is gone by now
    lastName_ = name;
}

std::string FrameStats::table(long long peakRssBytes) const {
    std::string out;
    char line[256];
    auto put = [&](const char* fmt, auto... args) {
        std::snprintf(line, sizeof line, fmt, args...);
        out += line;
    };
    put("---- frame stats: %ld frames\n", frameCount_);
    put("%-24s %7s %8s %8s %8s %8s %8s %8s\n", "screen", "frames", "p50 ms", "p95 ms", "p99 ms", "max ms", ">16.7ms",
        ">700ms");
    std::vector<float> all;
    auto row = [&](const std::string& name, const std::vector<float>& w) {
        const long slow = std::count_if(w.begin(), w.end(), [](float x) { return x > 1000.f / 60.f; });
        const long frozen = std::count_if(w.begin(), w.end(), [](float x) { return x > 700.f; });
        put("%-24s %7zu %8.2f %8.2f %8.2f %8.2f %8ld %8ld\n", name.empty() ? "(none)" : name.c_str(), w.size(),
            percentileOf(w, 0.5), percentileOf(w, 0.95), percentileOf(w, 0.99), percentileOf(w, 1.0), slow, frozen);
    };
    for (const Screen& s : screens_) {
        row(s.name, s.work);
        all.insert(all.end(), s.work.begin(), s.work.end());
    }
    row("all", all);
    if (!changes_.empty()) {
        put("scene changes (longest frame from the request to %d frames in):\n", kSettleFrames);
        for (const Change& c : changes_)
            put("  %-22s -> %-22s %8.2f ms at frame %ld\n", c.from.empty() ? "(none)" : c.from.c_str(),
                c.to.empty() ? "(unfinished)" : c.to.c_str(), c.longest * 1000.0, c.longestAt);
    }
    if (firstFrame_ >= 0) put("start to first frame (ms): %.1f\n", firstFrame_ * 1000.0);
    if (peakRssBytes >= 0) put("peak RSS (MB): %.1f\n", static_cast<double>(peakRssBytes) / (1024.0 * 1024.0));
    return out;
}

}  // namespace moor
