#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <vector>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>

#include "GameHarness.h"
#include "base/Activity.h"
#include "colorbook/ColorBookPlay.h"
#include "core/sprite.h"
#include "devtools/Autoplay.h"
#include "common/Hint.h"
#include "core/action.h"
#include "core/settings.h"
#include "common/setting_penal.h"
#include "menus/LevelScreen.h"
#include "rooms/kitchen/KitchenCleaning.h"

namespace {

// What "finished" looks like to a player, per activity.
using Finished = std::function<bool(GameHarness&)>;

// A room: its key is stored and the map shows its place clean.
Finished mapShowsClean(int code) {
    return [code](GameHarness& g) {
        const Activity* a = findActivity(code);
        return activityDone(code) && g.screen() == "LevelScreen" && g.find(a->mapClean) != nullptr;
    };
}

// An activity with no progress kept: a picture of its end was on screen, and
// the demo came back to the map after it.
// The colouring demo: strokes in several colours, the eraser once, done, and
// back on the map.
Finished paintedThenBackOnTheMap() {
    struct Seen {
        std::set<int> colours;
        long long last = 0;
        bool done = false;
    };
    auto seen = std::make_shared<Seen>();
    return [seen](GameHarness& g) {
        if (auto* c = g.layer<ColorBookPlay>()) {
            const long long painted = c->strokes->paintedSinceClear();
            if (painted > seen->last) seen->colours.insert(c->colorIndex);
            seen->last = painted;
        }
        if (g.screen() == "ColorBookLevelScreen" && !seen->colours.empty()) seen->done = true;
        return seen->done && seen->colours.size() >= 3 && seen->colours.count(0) && g.screen() == "LevelScreen";
    };
}

Finished sawThenBackOnTheMap(std::string picturePrefix) {
    auto seen = std::make_shared<bool>(false);
    return [picturePrefix, seen](GameHarness& g) {
        for (const moor::NodeView& n : g.nodes())
            if (n.visible && n.picture.rfind(picturePrefix, 0) == 0) *seen = true;
        return *seen && g.screen() == "LevelScreen";
    };
}

// The cat corner: back on the map, which shows the cat as the store says —
// washed or not, wearing the stored clothes once washed — after `keys` were stored.
Finished catOnTheMap(std::vector<std::string> keys) {
    return [keys](GameHarness& g) {
        const moor::Settings& s = moor::Settings::get();
        for (const std::string& k : keys)
            if (k.rfind("LevelCleaned", 0) == 0 ? !s.getBool(k, false) : s.getInt(k, 0) < 1 || s.getInt(k, 0) > 10) return false;
        auto* map = g.layer<LevelScreen>();
        if (!map || map->strip->getNumberOfRunningActions() > 0) return false;
        const bool washed = s.getBool("LevelCleaned901", false);
        if (map->catDirt->isVisible() == washed) return false;
        static const char* const prefixes[4] = {"CatDressup_Dress_", "CatDressup_Cap_", "CatDressup_Glass_", "CatDressup_Shoe_"};
        for (int k = 0; k < 4; ++k) {
            const int item = s.getInt("CatDressUp" + std::to_string(k + 1), 0);
            const std::string want = washed && item ? prefixes[k] + std::to_string(item) + ".png" : "";
            if (map->clothes[k]->getPictureName() != want) return false;
        }
        return true;
    };
}

// One row per activity the demo plays to its end; each journey gets a fresh check.
struct Played {
    int code;
    const char* name;
    std::function<Finished()> finished;
};
const std::vector<Played>& played() {
    static const std::vector<Played> rows = {
        {1, "Garden", [] { return mapShowsClean(1); }},
        {2, "SwimmingPool", [] { return mapShowsClean(2); }},
        {4, "Bedroom", [] { return mapShowsClean(4); }},
        {3, "Bathroom", [] { return mapShowsClean(3); }},
        {5, "Kitchen", [] { return mapShowsClean(5); }},
        {6, "LivingRoom", [] { return mapShowsClean(6); }},
        {7, "ColorBook", [] { return paintedThenBackOnTheMap(); }},
        {10, "CarRepair", [] { return mapShowsClean(10); }},
        {8, "Jigsaw", [] { return sawThenBackOnTheMap("Puzzle_Full"); }},
        {901, "CatSpa", [] { return catOnTheMap({"LevelCleaned901"}); }},
        {902, "CatDressUp", [] { return catOnTheMap({"CatDressUp1", "CatDressUp2", "CatDressUp3", "CatDressUp4"}); }},
        // The whole corner: bathed, then dressed, and the map shows her in her clothes.
        {9, "CatCorner", [] {
             return catOnTheMap({"LevelCleaned901", "CatDressUp1", "CatDressUp2", "CatDressUp3", "CatDressUp4"});
         }},
    };
    return rows;
}

struct Journey {
    Played activity;
    bool fromTitle;  // else opened straight (--open CODE)
    unsigned long long seed;
};

std::vector<Journey> journeys() {
    std::vector<Journey> v;
    for (const Played& p : played())
        for (bool fromTitle : {true, false})
            for (unsigned long long seed : {1ull, 2ull, 3ull, 7ull}) v.push_back({p, fromTitle, seed});
    return v;
}

std::string describe(GameHarness& g, const Autoplay& a) {
    std::ostringstream o;
    o << "at " << g.time() << " s on " << g.screen() << ", autoplay: " << a.status();
    return o.str();
}

class AutoplayActivity : public ::testing::TestWithParam<Journey> {};

}  // namespace

// From a fresh store the demo plays the activity to its end (from the title
// screen it chooses the place on the map) and leaves it as a child would.
TEST_P(AutoplayActivity, PlaysItToTheEnd) {
    const Journey& j = GetParam();
    const int code = j.activity.code;
    GameHarness g{GameHarness::Config{.openCode = j.fromTitle ? 0 : code, .seed = j.seed}};
    Autoplay autoplay{Autoplay::Config{.place = code}};
    g.handTo(&autoplay);
    const Finished finished = j.activity.finished();
    const bool done = g.runUntil([&] { return finished(g); }, 900);
    ASSERT_TRUE(done) << j.activity.name << " not finished: " << describe(g, autoplay);
    std::printf("[ %s seed %llu ] finished at %.1f s\n", j.activity.name, j.seed, g.time());
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayActivity, ::testing::ValuesIn(journeys()), [](const auto& info) {
    const Journey& j = info.param;
    return std::string(j.activity.name) + (j.fromTitle ? "FromTitle" : "Opened") + std::to_string(j.seed);
});

// The pattern's made-up room is played by the same strategies (tests/game/pattern_test.cpp).

// The menu pop-up opened in the middle of a room (a stray touch on the menu
// button) is answered no: the demo goes on with the room where it was.
TEST(AutoplayMenus, APopUpOpenedBeforeTheRoomIsDoneIsAnsweredNo) {
    GameHarness g{GameHarness::Config{.openCode = 5}};
    Autoplay autoplay{Autoplay::Config{.place = 5}};
    g.handTo(&autoplay);
    ASSERT_TRUE(g.runUntil([&] { auto* k = g.layer<KitchenCleaning>(); return k && k->currentStep() >= 3; }, 300));
    KitchenCleaning* k = g.layer<KitchenCleaning>();
    const int step = k->currentStep();
    k->panel->Level_page();
    ASSERT_TRUE(Game::state().isExitShow);
    ASSERT_TRUE(g.runUntil([] { return !Game::state().isExitShow; }, g.time() + 10)) << autoplay.status();
    EXPECT_EQ(g.layer<KitchenCleaning>(), k) << "still the same visit";
    EXPECT_GE(k->currentStep(), step);
    EXPECT_TRUE(g.runUntil([&] { return mapShowsClean(5)(g); }, 900)) << describe(g, autoplay);
}

namespace {

// The object named `key` inside the JSON object `line`, as text (no nested objects).
std::string jsonObject(const std::string& line, const std::string& key) {
    const std::string open = "\"" + key + "\":{";
    size_t at = line.find(open);
    if (at == std::string::npos) return {};
    size_t i = at + open.size() - 1;
    bool inString = false;
    for (size_t j = i; j < line.size(); ++j) {
        char c = line[j];
        if (inString) {
            if (c == '\\') ++j;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '}') {
            return line.substr(i, j - i + 1);
        }
    }
    return {};
}

}  // namespace

// The command a demo is started with: headless, it plays the kitchen and ends.
TEST(AutoplayExecutable, OpenKitchenHeadlessEndsWithTheKitchenStoredClean) {
    const std::string dump = GameHarness::tempPath("autoplay-dump") + ".jsonl";
    const std::string store = GameHarness::tempPath("autoplay-settings") + ".xml";
    const std::string cmd = std::string("'") + TIDYMOOR_EXE + "' --headless --open 5 --autoplay --max-time 600 --dump '" +
                            dump + "' --settings '" + store + "' > /dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    std::ifstream in(dump);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    ASSERT_FALSE(last.empty()) << "no dump written";
    const std::string settings = jsonObject(last, "settings");
    EXPECT_NE(settings.find("\"LevelCleaned5\":true"), std::string::npos) << settings;
    EXPECT_NE(last.find("\"screen\":\"LevelScreen\""), std::string::npos);
    std::remove(dump.c_str());
    std::remove(store.c_str());
}

namespace {

// A made-up room the autoplay has never seen: no hint at first, a switch among
// other things; behind it a cloth that must wipe drops, which slips from the
// finger every two drops and stays where it fell, with no hint ever again.
class Chores : public moor::Layer {
public:
    static Chores* create() {
        auto* c = new Chores();
        c->init();
        c->autorelease();
        return c;
    }
    bool init() override {
        if (!Layer::init()) return false;
        hint = Hint::create();
        addChild(hint, 90);
        lamp = add("chore_switch.png", 820, 640);
        decoy = add("chore_decoy.png", 200, 640);  // drawn on top: tried first
        cloth = add("chore_cloth.png", 900, 120);
        cloth->setVisible(false);
        for (int i = 0; i < 6; ++i) {
            drops[i] = add("chore_drop.png", 140 + 140 * static_cast<float>(i), 300 + 120 * static_cast<float>(i % 2));
            drops[i]->setVisible(false);
        }
        listenForTouches();
        return true;
    }
    void onTouchesBegan(const moor::Touches& t) override {
        count();
        const moor::Vec2 p = t[0]->getLocation();
        if (!lampOn && lamp->getBoundingBox().containsPoint(p)) {
            lampOn = true;
            cloth->setVisible(true);
            for (auto* d : drops) d->setVisible(true);
        } else if (lampOn && cloth->getBoundingBox().containsPoint(p)) {
            held = true;
            ++takes;
        }
    }
    void onTouchesMoved(const moor::Touches& t) override {
        count();
        if (!held) return;
        cloth->setPosition(t[0]->getLocation());
        for (auto* d : drops) {
            if (d->getOpacity() == 0 || !d->getBoundingBox().intersectsRect(cloth->getBoundingBox())) continue;
            d->setOpacity(0);
            ++wiped;
            if (wiped % 2 == 0 && wiped < 6) {
                held = false;  // it slips
            }
        }
    }
    void onTouchesEnded(const moor::Touches&) override {
        count();
        held = false;
    }
    void count() { ++eventsThisFrame; }

    Hint* hint = nullptr;
    moor::Sprite *decoy = nullptr, *lamp = nullptr, *cloth = nullptr;
    moor::Sprite* drops[6] = {};
    bool lampOn = false, held = false;
    int wiped = 0, takes = 0, eventsThisFrame = 0;

private:
    moor::Sprite* add(const std::string& picture, float x, float y) {
        auto* s = moor::Sprite::create(picture);
        s->setPosition(x, y);
        addChild(s);
        return s;
    }
};

}  // namespace

// With nothing ever hinted it taps untried things; a tool without a hint is
// passed over everything in sight.
TEST(AutoplayGeneric, UnhintedRoomIsTriedTappedAndWipedWithOneEventAFrame) {
    GameHarness g{GameHarness::Config{.launch = false}};
    auto* scene = moor::Scene::create();
    Chores* room = Chores::create();
    scene->addChild(room);
    moor::Director::get().runWithScene(scene);
    Autoplay autoplay{Autoplay::Config{}};
    int mostEvents = 0;
    moor::BeforeEachFrame counted([&] {
        room->eventsThisFrame = 0;
        autoplay.beforeFrame();
        mostEvents = std::max(mostEvents, room->eventsThisFrame);
    });
    g.platform().frameLoop().attach(&counted);
    while (g.time() < 120 && room->wiped < 6) g.frame();
    g.platform().frameLoop().detach(&counted);
    EXPECT_TRUE(room->lampOn);
    EXPECT_EQ(room->wiped, 6) << "autoplay: " << autoplay.status();
    EXPECT_GE(room->takes, 3);
    EXPECT_LE(mostEvents, 1);
}
