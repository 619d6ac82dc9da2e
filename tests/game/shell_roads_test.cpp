#include <gtest/gtest.h>

#include "base/Game.h"
#include "app/LoadingScreen.h"
#include "common/setting_penal.h"
#include "core/settings.h"
#include "menus/ExitPopUp.h"
#include "menus/LevelScreen.h"
#include "menus/MainScreen.h"
#include "menus_helpers.h"
#include "rooms/kitchen/KitchenCleaning.h"

using namespace menus_test;
using moor::Vec2;

namespace {

void waitUntil(GameHarness& g, double t) {
    if (t > g.time()) g.wait(t - g.time());
}

int visibleDots(GameHarness& g, std::vector<float>* xs = nullptr) {
    int n = 0;
    for (const auto& v : g.nodes()) {
        if (v.picture != "Loading_Dot.png") continue;
        if (xs) xs->push_back(v.position.x);
        n += v.visible;
    }
    return n;
}

ExitPopUp* popUpOn(const setting_penal* panel) {
    for (moor::Node* n : panel->getChildren())
        if (auto* p = dynamic_cast<ExitPopUp*>(n)) return p;
    return nullptr;
}

}  // namespace

TEST(Roads, StartUpShowsTheLoadingScreenThenTheTitle) {
    GameHarness g;
    ASSERT_EQ(g.screen(), "LoadingScreen");
    EXPECT_TRUE(Game::state().isExitShow);
    std::vector<float> xs;
    visibleDots(g, &xs);
    EXPECT_EQ(xs, (std::vector<float>{681, 711, 741}));

    // No dot, then one, two and three for half a second each, every 2 s.
    struct Moment {
        double t;
        int dots;
    };
    for (const Moment m :
         {Moment{0.25, 0}, {0.75, 1}, {1.25, 2}, {1.75, 3}, {2.25, 0}, {2.75, 1}, {3.75, 3}, {4.25, 0}}) {
        waitUntil(g, m.t);
        EXPECT_EQ(visibleDots(g), m.dots) << "at " << m.t;
    }
    // Taps and the back key during the wait do nothing.
    g.tap(512, 384);
    g.backKey();
    waitUntil(g, 4.95);
    EXPECT_FALSE(g.ended());
    EXPECT_EQ(g.screen(), "LoadingScreen");
    EXPECT_EQ(javaSince(g), iconHide());  // and no interstitial on the way to the title
    EXPECT_FALSE(moor::Settings::get().entries().count("rectads"));

    waitUntil(g, 5.55);
    EXPECT_EQ(g.screen(), "MainScreen");
    EXPECT_FALSE(Game::state().isExitShow);
    EXPECT_FALSE(moor::Settings::get().getBool("rectads", true));
    waitUntil(g, 9.1);  // the play button has popped in 4 s after the title came
    EXPECT_EQ(javaSince(g), join({iconHide(),
                                  {"KestrovaBridge.bannerAdBottom()", "KestrovaBridge.rectangleBannerHide()"},
                                  iconHide(),
                                  iconShowAt858()}));
}

// The whole road of a visit: title, map, kitchen, the pop-up's yes, map, title, out.
TEST(Roads, FromStartUpToTheKitchenAndBack) {
    GameHarness g;
    waitUntil(g, 9.05);
    ASSERT_EQ(g.screen(), "MainScreen");
    g.tap(555, 251);
    waitUntil(g, 9.05 + 1.0 + 0.5 + 0.05);
    ASSERT_EQ(g.screen(), "LevelScreen");
    auto* ls = g.layer<LevelScreen>();
    waitUntil(g, 9.05 + 1.0 + 3.1);  // the opening scroll ends at -1042
    g.tap(963, 61);                  // next: the kitchen comes into view
    g.wait(1.05);
    ASSERT_FLOAT_EQ(ls->strip->getPositionX(), std::max(-1042.f - 768, -(ls->stripWidth - 1024)));

    const size_t calls = g.java().calls.size();
    const double tapped = g.time();
    g.tap(ls->places[4]);
    EXPECT_EQ(Game::state().WhichScene, 3);
    EXPECT_EQ(Game::state().whichLevelSelected, 5);
    g.wait(0.6);
    ASSERT_EQ(g.screen(), "LoadingScreen");
    EXPECT_TRUE(Game::state().isExitShow);
    g.wait(5.0);
    ASSERT_EQ(g.screen(), "KitchenCleaning");
    // The loading screen: icon ad hidden at once, interstitial at 0.7 s, at 5 s the
    // icon ad in the activity place; then the kitchen's panel.
    EXPECT_EQ(javaSince(g, calls), join({iconHide(),
                                         {"KestrovaBridge.interstitialAd()"},
                                         iconHide(),
                                         iconShowAt960(),
                                         {"KestrovaBridge.bannerAdBottom()", "KestrovaBridge.rectangleBannerHide()"}}));
    const auto& log = g.java().calls;
    for (size_t i = calls; i < log.size(); ++i) {
        const double at = log[i].t - tapped;
        if (log[i].method == "interstitialAd")
            EXPECT_NEAR(at, 0.7, 2.0 / 60);
        else if (log[i].method == "showIconAd_Front")
            EXPECT_NEAR(at, 5.0, 2.0 / 60);
        else if (i - calls < 3)
            EXPECT_NEAR(at, 0, 2.0 / 60);
    }

    auto* kitchen = g.layer<KitchenCleaning>();
    g.backKey();
    g.wait(0.55);
    ASSERT_NE(popUpOn(kitchen->panel), nullptr);
    g.wait(1.6);
    g.tap(877, 568);  // yes
    g.wait(0.5 + 0.5 + 0.1);
    ASSERT_EQ(g.screen(), "LoadingScreen");
    EXPECT_EQ(Game::state().WhichScene, 2);
    g.wait(5.0);
    ASSERT_EQ(g.screen(), "LevelScreen");
    ls = g.layer<LevelScreen>();
    EXPECT_EQ(ls->places[4]->getPictureName(), "LS_Kitchen_Dirt.png");  // not cleaned on this visit
    g.wait(2.1);  // a later visit: only back to where the strip was left
    EXPECT_FLOAT_EQ(ls->strip->getPositionX(), Game::state().LyrX);

    g.backKey();
    g.wait(1.1);
    ASSERT_EQ(g.screen(), "MainScreen");
    EXPECT_EQ(Game::state().WhichScene, 1);
    g.backKey();
    g.wait(0.55);
    EXPECT_TRUE(g.ended());
}

// The back key, on each kind of screen.
TEST(Roads, BackKeyOnEachKindOfScreen) {
    {
        SCOPED_TRACE("title screen: the game ends after 0.5 s");
        GameHarness g;
        openScreen<MainScreen>(g);
        g.backKey();
        g.wait(0.45);
        EXPECT_FALSE(g.ended());
        g.wait(0.1);
        EXPECT_TRUE(g.ended());
    }
    {
        SCOPED_TRACE("map: the title screen, directly");
        GameHarness g;
        openScreen<LevelScreen>(g);
        g.wait(3.1);
        g.backKey();
        g.wait(0.45);
        EXPECT_EQ(Game::state().WhichScene, 2);
        g.wait(0.1);
        EXPECT_EQ(Game::state().WhichScene, 1);
        EXPECT_TRUE(moor::Director::get().inTransition());
        g.wait(0.5);
        EXPECT_EQ(g.screen(), "MainScreen");
        EXPECT_FALSE(g.ended());
    }
    {
        SCOPED_TRACE("room: the menu pop-up, once");
        GameHarness g{GameHarness::Config{.openCode = 5}};
        g.wait(5.6);
        ASSERT_EQ(g.screen(), "KitchenCleaning");
        auto* kitchen = g.layer<KitchenCleaning>();
        g.backKey();
        g.wait(0.45);
        EXPECT_EQ(popUpOn(kitchen->panel), nullptr);
        g.wait(0.1);
        ASSERT_NE(popUpOn(kitchen->panel), nullptr);
        EXPECT_TRUE(Game::state().isExitShow);
        g.backKey();
        g.wait(0.6);
        int n = 0;
        for (moor::Node* c : kitchen->panel->getChildren()) n += dynamic_cast<ExitPopUp*>(c) != nullptr;
        EXPECT_EQ(n, 1);
        EXPECT_EQ(g.screen(), "KitchenCleaning");
    }
}

TEST(Roads, MenuButtonTwiceWithinHalfASecondLeavesOnce) {
    GameHarness g;
    auto* ls = openScreen<LevelScreen>(g);
    g.wait(3.1);
    const size_t calls = g.java().calls.size();
    g.tap(ls->panel->menuButton);
    g.wait(0.2);
    g.tap(ls->panel->menuButton);
    g.wait(2.0);
    EXPECT_EQ(g.screen(), "MainScreen");
    EXPECT_FALSE(moor::Director::get().inTransition());
    EXPECT_EQ(countOf(javaSince(g, calls), "KestrovaBridge.bannerAdBottom()"), 1);  // one title screen made
}

// A code with no screen (none in the table) leaves the loading screen up.
TEST(Roads, ACodeWithoutAScreenLeavesTheLoadingScreenUp) {
    GameHarness g{GameHarness::Config{.openCode = 11}};
    g.wait(6.0);
    EXPECT_EQ(g.screen(), "LoadingScreen");
    EXPECT_FALSE(Game::state().isExitShow);
    g.wait(0.5);
    EXPECT_GT(visibleDots(g), 0);
}
