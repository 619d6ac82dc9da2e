#include "devtools/autoplay/Journey.h"

#include <algorithm>

#include "base/Activity.h"
#include "base/Screen.h"
#include "devtools/autoplay/Sight.h"
#include "menus/LevelScreen.h"

namespace autoplay {

namespace {

bool onTheMap(const Activity& a) { return a.onMap(); }

std::string screenOf(int code) {
    const Activity* a = findActivity(code);
    return a ? a->screen : "";
}

}  // namespace

const moor::Node* placeOnMap(const Sight& v, int code) {
    const auto* map = dynamic_cast<const LevelScreen*>(v.screen);
    code = Journey::mapCode(code);
    const Activity* a = findActivity(code);
    if (!map || !a || !onTheMap(*a)) return nullptr;
    for (size_t i = 0; i < map->placeCodes.size(); ++i)
        if (map->placeCodes[i] == code) return map->places[i];
    return nullptr;
}

void Journey::newScene(const Sight& v) {
    noted_ = false;
    if (tapped_ && !(placeOnMap(v, tapped_) && v.of(placeOnMap(v, tapped_)))) opened_.insert(tapped_);
    tapped_ = 0;
}

// A screen counts once it is up, not while it fades out (the one random input
// was leaving when the demo took over).
void Journey::noteScreen(const Sight& v) {
    noted_ = true;
    const std::string name = v.screenName();
    if (name == "LoadingScreen") return;
    // The screen it just chose on a select screen is not one it comes back to,
    // even if it was there before (random input had it up as the demo took over).
    const bool asked = choseOnSelect_ && name == screenOf(openedSub);
    choseOnSelect_ = false;
    if (!name.empty() && !screensSeen_.insert(name).second && !asked) {
        if (!leaving) finishedHere();
        leaving = true;
    }
}

// An activity opened from a select screen is reached through the select
// screen's place; a run opened straight on it counts it as opened too.
void Journey::finishedHere() {
    const int code = openedSub ? openedSub : cameFor ? cameFor : config_.place;
    if (!code) return;
    played.insert(code);
    opened_.insert(mapCode(code));
}

int Journey::mapCode(int code) {
    const Activity* a = findActivity(code);
    return a && !onTheMap(*a) && a->selectButton ? a->select : code;
}

std::vector<int> Journey::offered(int code) {
    std::vector<int> v;
    for (const Activity& a : activities())
        if (a.selectButton && a.built() && (a.code == code || a.select == code)) v.push_back(a.code);
    return v;
}

bool Journey::strayed(const Sight& v) const {
    if (config_.place <= 0) return false;
    const auto* screen = dynamic_cast<const ScreenLayer*>(v.screen);
    const Activity* here = screen ? screen->activity : nullptr;
    if (!here) return false;
    const Activity* aim = findActivity(config_.place);
    if (here->code == config_.place || here->code == mapCode(config_.place)) return false;
    // The select screen on the way to it, and what a select screen aimed at offers.
    if (aim && aim->select && here->code == aim->select) return false;
    return !(here->select && here->select == config_.place);
}

bool Journey::dirty(const Sight& v, int code) {
    code = mapCode(code);
    const Activity* a = findActivity(code);
    if (!a || !onTheMap(*a)) return false;
    if (std::string(a->mapDirty) == a->mapClean) {
        // The picture never changes: what its select screen offers keeps its progress.
        const std::vector<int> subs = offered(code);
        return std::any_of(subs.begin(), subs.end(), [](int c) { return !progressKey(c).empty() && !activityDone(c); });
    }
    const moor::Node* place = placeOnMap(v, code);
    const Seen* s = place ? v.of(place) : nullptr;
    return s && s->picture == a->mapDirty;
}

int Journey::wantedPlace(const Sight& v) const {
    if (config_.place > 0) return config_.place;
    // A demo must not wait for ever on a place this build does not have yet.
    for (const Activity& a : activities())
        if (onTheMap(a) && !opened_.count(a.code) && a.built() && dirty(v, a.code)) return a.code;
    return 0;
}

bool Journey::placeDone(const Sight& v, int code) const {
    // What a select screen offers is done once played here; the place, once all of it is.
    const std::vector<int> subs = offered(code);
    const bool allPlayed = !subs.empty() && std::all_of(subs.begin(), subs.end(), [&](int c) { return played.count(c); });
    if (allPlayed) return true;
    if (!subs.empty() && (subs.front() == code || !played.empty())) return false;
    const Activity* a = findActivity(code);
    if (!a || !onTheMap(*a)) return true;
    // Done once it shows clean, where it shows that; else once opened.
    const bool showsProgress = std::string(a->mapDirty) != a->mapClean ||
                               std::any_of(subs.begin(), subs.end(), [](int c) { return !progressKey(c).empty(); });
    return showsProgress ? !dirty(v, code) : opened_.count(code) > 0;
}

}  // namespace autoplay
