#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>

#include "GameHarness.h"
#include "devtools/Autoplay.h"
#include "common/Hint.h"
#include "core/action.h"
#include "core/settings.h"

namespace {

struct Journey {
    const char* name;
    int openCode;  // 0: from the title screen through the map
    unsigned long long seed;
};

std::string describe(GameHarness& g, const Autoplay& a) {
    std::ostringstream o;
    o << "at " << g.time() << " s on " << g.screen() << ", autoplay: " << a.status();
    return o.str();
}

class AutoplayKitchen : public ::testing::TestWithParam<Journey> {};

}  // namespace

// From a fresh store the demo plays the kitchen to its end and leaves it through
// the menu; the map then shows the kitchen clean.
TEST_P(AutoplayKitchen, CleansTheKitchenAndTheMapShowsItClean) {
    const Journey& j = GetParam();
    GameHarness g{GameHarness::Config{.openCode = j.openCode, .seed = j.seed}};
    Autoplay autoplay{Autoplay::Config{.place = 5}};
    g.platform().options().beforeFrame = [&] { autoplay.beforeFrame(); };

    double cleanedAt = -1;
    auto mapShowsClean = [&] { return g.screen() == "LevelScreen" && g.find("LS_Kitchen_Clean.png"); };
    while (g.time() < 600 && !(cleanedAt >= 0 && mapShowsClean())) {
        g.frame();
        if (cleanedAt < 0 && moor::Settings::get().getBool("LevelCleaned5", false)) cleanedAt = g.time();
    }
    ASSERT_GE(cleanedAt, 0) << "kitchen not finished: " << describe(g, autoplay);
    EXPECT_TRUE(mapShowsClean()) << describe(g, autoplay);
    EXPECT_EQ(g.find("LS_Kitchen_Dirt.png"), nullptr);
    std::printf("[ seed %llu ] kitchen clean at %.1f s, map at %.1f s\n", j.seed, cleanedAt, g.time());
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayKitchen,
                         ::testing::Values(Journey{"Map1", 0, 1}, Journey{"Map2", 0, 2}, Journey{"Map3", 0, 3},
                                           Journey{"Map7", 0, 7}, Journey{"Open1", 5, 1}, Journey{"Open7", 5, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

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
            if (slippedAt >= 0) longestPause = std::max(longestPause, now() - slippedAt);
            slippedAt = -1;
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
                slippedAt = now();
            }
        }
    }
    void onTouchesEnded(const moor::Touches&) override {
        count();
        held = false;
    }
    void count() { ++eventsThisFrame; }
    static double now() { return moor::Director::get().time(); }

    Hint* hint = nullptr;
    moor::Sprite *decoy = nullptr, *lamp = nullptr, *cloth = nullptr;
    moor::Sprite* drops[6] = {};
    bool lampOn = false, held = false;
    int wiped = 0, takes = 0, eventsThisFrame = 0;
    double slippedAt = -1, longestPause = 0;  // from a slip to taking the cloth again

private:
    moor::Sprite* add(const std::string& picture, float x, float y) {
        auto* s = moor::Sprite::create(picture);
        s->setPosition(x, y);
        addChild(s);
        return s;
    }
};

}  // namespace

// With nothing hinted it taps untried things; a tool without a hint is passed over
// everything in sight and taken again from wherever it was left.
TEST(AutoplayGeneric, UnhintedRoomIsTriedTappedAndWipedWithOneEventAFrame) {
    GameHarness g{GameHarness::Config{.launch = false}};
    auto* scene = moor::Scene::create();
    Chores* room = Chores::create();
    scene->addChild(room);
    moor::Director::get().runWithScene(scene);
    Autoplay autoplay{Autoplay::Config{}};
    int mostEvents = 0;
    g.platform().options().beforeFrame = [&] {
        room->eventsThisFrame = 0;
        autoplay.beforeFrame();
        mostEvents = std::max(mostEvents, room->eventsThisFrame);
    };
    while (g.time() < 120 && room->wiped < 6) g.frame();
    EXPECT_TRUE(room->lampOn);
    EXPECT_EQ(room->wiped, 6) << "autoplay: " << autoplay.status();
    EXPECT_GE(room->takes, 3);
    // Taken again from where it fell soon after each slip, not found by chance later.
    EXPECT_LT(room->longestPause, 3.0);
    EXPECT_LE(mostEvents, 1);
}
