// Nothing a child sees at rest lies half off the screen.
//
// Every activity's demo is played from start to the map again; every few
// frames each thing at rest on the running screen (no action on it or above
// it, shown, not see-through, and where it was a moment ago) must lie inside
// the 1024 x 768 screen, give or take a few points. A picture that covers the
// whole screen is a background; one wholly outside is parked there, waiting
// to be moved in. What else the screens' positions put past an edge is
// listed per screen, each with its reason.
#include <gtest/gtest.h>

#include "common/CleaningRoom.h"

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>


#include "GameHarness.h"
#include "app/Activities.h"
#include "core/settings.h"
#include "devtools/Autoplay.h"

namespace {

constexpr float kScreenW = 1024, kScreenH = 768;
constexpr float kSlack = 4;         // points a picture's soft edge may spill
constexpr int kEvery = 5;           // frames between looks
constexpr int kRestLooks = 6;       // looks in a row unchanged: at rest (0.5 s)

// Which edges a picture may pass, and why.
struct Allowed {
    const char* picture;  // exact name, or a prefix ending in '*'
    bool x, y;            // may pass the left/right edges, the bottom/top edges
    const char* reason;
};

struct ScreenRule {
    const char* screen;  // the layer's class name
    std::vector<Allowed> allowed;
};

// Every screen the demos bring up, and what its positions put past an edge.
const std::vector<ScreenRule>& screens() {
    static const std::vector<ScreenRule> rows = {
        {"LoadingScreen", {}},
        {"MainScreen", {}},
        {"LevelScreen",
         {{"*", true, false, "the map is a strip 3072 wide that scrolls sideways: its places run past the side edges"}}},
        {"KitchenCleaning", {}},
        {"BathRoomCleaning",
         {{"BathView_Toilet_Water-pipe.png", true, false,
           "the hose rests at its home (1281, 120), off the right edge, and reaches in so the press hint at (926, 205) "
           "lands on it"},
          {"BathView_Mirror_Mirror.png", true, false,
           "the new mirror grows in place at (967, 426) and waits there for the finger; it must fill its frame at "
           "(527, 392), across which the glue trail runs (365..679), so it cannot be the 114 wide that would end at "
           "the right edge"},
          {"LivingRoom_Web_2.png", true, true, "the shared cobweb: see the bedroom"}}},
        {"SwimmingPoolCleaning",
         {{"Pool_pipe.png", false, true,
           "the water pipe rests at its home (753, -150), below the bottom edge, and reaches up so the press hint at "
           "(754, 169) lands on it"}}},
        {"LivingRoomCleaning", {{"LivingRoom_Web_2.png", true, true, "the shared cobweb: see the bedroom"}}},
        {"BedRoomCleaning",
         {{"LivingRoom_Web_2.png", true, true,
           "cobwebs hang where the walls meet the ceiling and the sides: web 6 at x 1002 would need a web 52 wide, "
           "too small to find and brush in the four rooms that share the picture"}}},
        {"GardenCleaning", {{"LivingRoom_Web_2.png", true, true, "the shared cobweb: see the bedroom"}}},
        {"CarRepairView", {}},
        {"CatLevelScreen", {}},
        {"CatSpa", {}},
        {"CatDressUp",
         {{"CatDressup_Panel.png", true, false,
           "the wardrobe's home (989, 408) and its thumbnails at x 80 in it: a panel ending at the edge (78 wide) "
           "would carry them off the screen, so it is drawn as a drawer out of the right edge"}}},
        {"ColorBookLevelScreen", {}},
        {"ColorBookPlay", {}},
        {"JigSawLevelScreen", {}},
        {"JigSawLevelPlay",
         {{"Puzzle*", true, true,
           "a piece's picture keeps room for its knobs round the cut; what shows of a placed piece lies on the "
           "puzzle picture (310..958)"}}},
    };
    return rows;
}

const ScreenRule* ruleFor(const std::string& screen) {
    for (const ScreenRule& r : screens())
        if (screen == r.screen) return &r;
    return nullptr;
}

bool matches(const char* pattern, const std::string& picture) {
    const std::string p = pattern;
    if (!p.empty() && p.back() == '*') return picture.rfind(p.substr(0, p.size() - 1), 0) == 0;
    return picture == p;
}

// Moving, or inside something that moves, or faded out on the way.
bool busy(const moor::Node* n) {
    for (; n; n = n->getParent())
        if (n->getNumberOfRunningActions() > 0 || n->getOpacity() == 0) return true;
    return false;
}

bool within(const moor::Node* n, const moor::Node* holder) {
    for (; holder && n; n = n->getParent())
        if (n == holder) return true;
    return false;
}

struct Fault {
    std::string screen, picture;
    moor::Rect box;
    double time;
};

std::string boxText(const moor::Rect& b) {
    std::ostringstream o;
    o << "(" << b.minX() << ".." << b.maxX() << " x " << b.minY() << ".." << b.maxY() << ")";
    return o.str();
}

// Looks at the running screen every few frames and keeps the first fault of each picture.
class Watcher {
public:
    explicit Watcher(GameHarness& g) : g_(g) {}

    void look() {
        if (++frame_ % kEvery != 0) return;
        const std::string screen = g_.screen();
        if (screen != screen_) {
            screen_ = screen;
            last_.clear();
        }
        seen_.insert(screen);
        const ScreenRule* rule = ruleFor(screen);
        // What the finger holds is not at rest, however still the finger is; nor
        // is anything while a room hands over from one step to the next (what the
        // step leaves behind is about to be moved out).
        const auto* room = dynamic_cast<const CleaningRoom*>(g_.screenLayer());
        if (room && room->isBusy()) return;
        const moor::Node* held = room ? room->held() : nullptr;
        std::map<const moor::Node*, Seen> now;
        for (const moor::NodeView& v : g_.nodes()) {
            if (!v.visible || (v.type != "sprite" && v.type != "label")) continue;
            if (v.box.size.width <= 0 || v.box.size.height <= 0 || busy(v.node) || within(v.node, held)) continue;
            Seen s{v.box, 1};
            auto was = last_.find(v.node);
            if (was != last_.end() && same(was->second.box, v.box)) s.looks = was->second.looks + 1;
            now[v.node] = s;
            if (s.looks == kRestLooks) check(screen, rule, v);
        }
        last_ = std::move(now);
    }

    const std::vector<Fault>& faults() const { return faults_; }
    const std::set<std::string>& seen() const { return seen_; }

private:
    struct Seen {
        moor::Rect box;
        int looks;
    };

    static bool same(const moor::Rect& a, const moor::Rect& b) {
        return std::fabs(a.minX() - b.minX()) < 0.01f && std::fabs(a.minY() - b.minY()) < 0.01f &&
               std::fabs(a.maxX() - b.maxX()) < 0.01f && std::fabs(a.maxY() - b.maxY()) < 0.01f;
    }

    void check(const std::string& screen, const ScreenRule* rule, const moor::NodeView& v) {
        const moor::Rect& b = v.box;
        if (b.minX() <= 0 && b.minY() <= 0 && b.maxX() >= kScreenW && b.maxY() >= kScreenH) return;  // background
        if (b.maxX() <= 0 || b.minX() >= kScreenW || b.maxY() <= 0 || b.minY() >= kScreenH) return;  // parked
        bool xOk = b.minX() >= -kSlack && b.maxX() <= kScreenW + kSlack;
        bool yOk = b.minY() >= -kSlack && b.maxY() <= kScreenH + kSlack;
        if (rule)
            for (const Allowed& a : rule->allowed)
                if (matches(a.picture, v.picture)) {
                    xOk = xOk || a.x;
                    yOk = yOk || a.y;
                }
        if (xOk && yOk) return;
        const std::string key = screen + " " + v.picture + " " + boxText(b);
        if (!reported_.insert(key).second) return;
        faults_.push_back({screen, v.picture.empty() ? "(" + v.type + ")" : v.picture, b, g_.time()});
    }

    GameHarness& g_;
    int frame_ = 0;
    std::string screen_;
    std::map<const moor::Node*, Seen> last_;
    std::set<std::string> seen_;
    std::set<std::string> reported_;
    std::vector<Fault> faults_;
};

struct Demo {
    const char* name;
    int code;             // the place the demo plays
    bool fromTitle;       // else opened straight
};

// Back on the map with the activity's progress stored, or, for those that keep
// none, after its play screen came up.
bool finished(GameHarness& g, const Demo& d, const std::set<std::string>& seen) {
    if (g.screen() != "LevelScreen") return false;
    switch (d.code) {
        case 7: return seen.count("ColorBookPlay") > 0;
        case 8: return seen.count("JigSawLevelPlay") > 0;
        case 9: {
            const moor::Settings& s = moor::Settings::get();
            if (!s.getBool("LevelCleaned901", false)) return false;
            for (int k = 1; k <= 4; ++k)
                if (s.getInt("CatDressUp" + std::to_string(k), 0) < 1) return false;
            return true;
        }
        default: return activityDone(d.code);
    }
}

const std::vector<Demo> kDemos = {
    {"Garden", 1, true},      {"SwimmingPool", 2, false}, {"Bathroom", 3, false}, {"Bedroom", 4, false},
    {"Kitchen", 5, false},    {"LivingRoom", 6, false},   {"ColorBook", 7, false}, {"Jigsaw", 8, false},
    {"CatCorner", 9, false},  {"CarRepair", 10, false},
};

class OnScreen : public ::testing::TestWithParam<Demo> {};

}  // namespace

TEST_P(OnScreen, EverythingAtRestLiesInsideTheScreen) {
    const Demo& d = GetParam();
    GameHarness g{GameHarness::Config{.openCode = d.fromTitle ? 0 : d.code, .seed = 1}};
    Autoplay demo{Autoplay::Config{.place = d.code}};
    g.handTo(&demo);
    Watcher w{g};
    bool done = g.runUntil([&] { return finished(g, d, w.seen()); }, 900, [&] { w.look(); });
    // and the map at rest after it
    const double end = g.time() + 4;
    g.runUntil([] { return false; }, end, [&] { w.look(); });
    ASSERT_TRUE(done) << d.name << ": the demo did not finish, at " << g.time() << " s on " << g.screen()
                      << ", autoplay: " << demo.status();
    for (const std::string& s : w.seen())
        EXPECT_NE(ruleFor(s), nullptr) << s << " came up but is not in the table of screens";
    for (const Fault& f : w.faults())
        ADD_FAILURE() << f.screen << ": " << f.picture << " rests at " << boxText(f.box) << " at " << f.time << " s";
}

INSTANTIATE_TEST_SUITE_P(Demos, OnScreen, ::testing::ValuesIn(kDemos),
                         [](const auto& info) { return std::string(info.param.name); });
