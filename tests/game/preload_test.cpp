// Screens open without decoding: whoever comes before them (the loading
// screen, the title, the map, the menu pop-up) decodes their pictures ahead.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "app/Activities.h"
#include "GameHarness.h"
#include "base/Activity.h"
#include "base/Game.h"
#include "app/Router.h"
#include "app/ScreenPictures.h"
#include "core/random.h"
#include "core/texture.h"

using namespace moor;

namespace {

struct Opening {
    std::string screen;
    int whichScene;  // 1, 2: a menu; 3: the activity `code`
    int code;
};
void PrintTo(const Opening& o, std::ostream* os) { *os << o.screen; }

std::vector<Opening> openings() {
    std::vector<Opening> out{{"MainScreen", 1, 0}, {"LevelScreen", 2, 0}};
    for (const Activity& a : activityTable())
        if (a.create) out.push_back({a.screen, 3, a.code});
    return out;
}

moor::Scene* build(const Opening& o) {
    Game::state().WhichScene = o.whichScene;
    Game::state().whichLevelSelected = o.code;
    return o.whichScene == 3 ? Router::activityScene(o.code) : Router::menuScene(o.whichScene);
}

class ScreenOpening : public ::testing::TestWithParam<Opening> {};

}  // namespace

// After its pictures are in, building the screen and its first second decode nothing.
TEST_P(ScreenOpening, DecodesNothingOnceItsPicturesArePreloaded) {
    const Opening& o = GetParam();
    GameHarness g;
    Director::get().replaceScene(Scene::create(), 0);
    g.frame();  // the loading screen and its pictures go
    Preloader ahead(Game::routing().screenPictures(o.screen));
    while (!ahead.step(1.0)) {
    }
    Director::get().replaceScene(build(o), 0);
    g.wait(1);
    ASSERT_EQ(g.screen(), o.screen);
    // What it decodes ahead for the screens it opens straight away is no miss.
    static const std::map<std::string, std::vector<const char*>> opensStraight = {
        {"MainScreen", {"LevelScreen"}},
        {"LevelScreen", {"MainScreen", "LoadingScreen"}},
        {"CatLevelScreen", {"CatSpa", "CatDressUp"}},
    };
    const std::vector<std::string> own = Game::routing().screenPictures(o.screen);
    std::set<std::string> known(own.begin(), own.end());
    if (auto it = opensStraight.find(o.screen); it != opensStraight.end())
        for (const char* next : it->second) {
            const std::vector<std::string> theirs = Game::routing().screenPictures(next);
            known.insert(theirs.begin(), theirs.end());
        }
    std::ostringstream names;
    size_t missed = 0;
    for (const std::string& n : TextureCache::get().names())
        if (!known.count(n)) {
            names << " \"" << n << "\",";
            ++missed;
        }
    EXPECT_EQ(missed, 0u)
        << o.screen << " decoded pictures when it opened; add them to its pictures() (a menu: its row in "
        << "game/app/ScreenPictures.cpp):" << names.str();
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenOpening, ::testing::ValuesIn(openings()),
                         [](const ::testing::TestParamInfo<Opening>& i) { return i.param.screen; });

// The loading screen decodes the kitchen's pictures during its wait: the frame
// that builds the kitchen decodes none, and a seed gives what it always gave.
TEST(LoadingScreen, DecodesTheNextScreenDuringItsWait) {
    GameHarness g{GameHarness::Config{.openCode = 5}};
    g.wait(4.9);
    EXPECT_EQ(g.screen(), "LoadingScreen");
    for (const std::string& p : Game::routing().screenPictures("KitchenCleaning")) EXPECT_TRUE(TextureCache::get().has(p)) << p;
    const unsigned long long before = TextureCache::get().decodes();
    g.wait(0.9);
    EXPECT_EQ(g.screen(), "KitchenCleaning");
    EXPECT_EQ(TextureCache::get().decodes(), before);
}

// Preloading reads picture files only: the shared generator is where it was.
TEST(Preloader, LeavesTheSharedRandomGeneratorAlone) {
    GameHarness g;
    Random::get().seed(7);
    const std::mt19937_64 state = Random::get().engine();
    Preloader p(Game::routing().screenPictures("KitchenCleaning"));
    int steps = 0;
    while (!p.step(0.0)) ++steps;
    EXPECT_GT(steps, 1) << "a zero budget still takes one picture a step";
    EXPECT_EQ(p.held(), Game::routing().screenPictures("KitchenCleaning").size());
    EXPECT_TRUE(Random::get().engine() == state);
}
