#pragma once
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/math.h"
#include "devtools/Autoplay.h"

namespace moor {
class Node;
}

namespace autoplay {

struct Sight;

// The demo's way through the menus, read from the activity table: the place
// it came for, what it opened and played, and whether the screen it is on is
// one it means to play or one to leave.
class Journey {
public:
    explicit Journey(Autoplay::Config c) : cameFor(c.place), config_(c) {}

    // A new scene is up: a place tapped on the map that is no longer in sight was opened.
    void newScene(const Sight& v);
    // Once the screen is up: back on one seen since the map means what was opened from there is over.
    void noteScreen(const Sight& v);
    bool noted() const { return noted_; }
    // What was being played is over.
    void finishedHere();

    // The row of the place on the map a code is reached through (a code opened from a select screen: its select screen's).
    static int mapCode(int code);
    // What a place's select screen offers, in table order (a code opened from one: itself).
    static std::vector<int> offered(int code);
    // Aimed at one activity, on the screen of another (random input took it there).
    bool strayed(const Sight& v) const;
    // The place to play: the one aimed at, else the first not yet opened with something left to do.
    int wantedPlace(const Sight& v) const;
    bool placeDone(const Sight& v, int code) const;
    // Its place on the map still shows it dirty (or, where the picture never changes, its progress is not kept yet).
    static bool dirty(const Sight& v, int code);

    // A place was tapped on the map / a button on a select screen.
    void tappedPlace(int code) { tapped_ = code, cameFor = code; }
    void choseOnSelect(int code) { openedSub = code, choseOnSelect_ = true, leaving = false; }
    void onMap() { leaving = false, screensSeen_.clear(); }
    // A detour: coming back from it ends nothing.
    void forgetScreens() { screensSeen_.clear(); }

    int cameFor;              // the place it came for
    int openedSub = 0;        // the activity whose button it tapped on a select screen last
    std::set<int> played;     // activities played to their end
    bool leaving = false;     // finished an activity: on the way back to the map

private:
    Autoplay::Config config_;
    std::set<int> opened_;               // places opened from the map
    int tapped_ = 0;                     // the place tapped on the map, until the next screen
    std::set<std::string> screensSeen_;  // since the map
    bool noted_ = false;                 // this scene is in screensSeen_
    bool choseOnSelect_ = false;         // a select screen's button was tapped since the last screen
};

// The place of `code` on the map, if the map is up; null otherwise.
const moor::Node* placeOnMap(const Sight& v, int code);

}  // namespace autoplay
