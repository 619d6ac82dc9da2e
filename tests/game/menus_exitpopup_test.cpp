#include <gtest/gtest.h>

#include "RoomDriver.h"
#include "base/Game.h"
#include "common/setting_penal.h"
#include "core/settings.h"
#include "menus/ExitPopUp.h"
#include "menus/LevelScreen.h"
#include "menus_helpers.h"
#include "rooms/kitchen/KitchenCleaning.h"
#include "rooms/kitchen/KitchenLayout.h"

using namespace menus_test;
using moor::Vec2;

namespace {

// Where the pop-up's buttons rest once they have slid in.
const Vec2 kYes{877, 568}, kNo{877, 418}, kMore{877, 268};

// The kitchen with step 1 staged, then the back key: the pop-up is up.
class PopUp : public ::testing::Test {
protected:
    void SetUp() override {
        Game::state().WhichScene = 3;
        Game::state().whichLevelSelected = 5;
        moor::Director::get().replaceScene(KitchenCleaning::createScene(*findActivity(5)), 0);
        k = g.layer<KitchenCleaning>();
        ASSERT_NE(k, nullptr);
        d.attach(k);
        g.wait(3.1);
        calls = g.java().calls.size();
        sounds = g.audio().effects.size();
        g.backKey();
        g.wait(0.5);
        pop = popUp();
        ASSERT_NE(pop, nullptr);
        opened = g.time() - 1.0 / 60;
    }
    ExitPopUp* popUp() const {
        for (moor::Node* n : k->panel->getChildren())
            if (auto* p = dynamic_cast<ExitPopUp*>(n)) return p;
        return nullptr;
    }
    int popUps() const {
        int n = 0;
        for (moor::Node* c : k->panel->getChildren()) n += dynamic_cast<ExitPopUp*>(c) != nullptr;
        return n;
    }
    void waitUntil(double t) {  // seconds after the pop-up was made
        double left = opened + t - g.time();
        if (left > 0) g.wait(left);
    }
    void mark() {
        calls = g.java().calls.size();
        sounds = g.audio().effects.size();
    }

    GameHarness g;
    RoomDriver d{g};
    KitchenCleaning* k = nullptr;
    ExitPopUp* pop = nullptr;
    double opened = 0;
    size_t calls = 0, sounds = 0;
};

}  // namespace

TEST_F(PopUp, OpensOverTheRoomWithTheRectangleAd) {
    EXPECT_TRUE(Game::state().isExitShow);
    EXPECT_EQ(pop->getLocalZOrder(), 200);
    EXPECT_EQ(javaSince(g, calls),
              join({iconHide(), {"KestrovaBridge.hideBanner()", "KestrovaBridge.showRectangleBanner(4)"}}));
    EXPECT_FALSE(moor::Settings::get().getBool("rectads", true));
    EXPECT_LT(pop->dimming->getOpacity(), 155);  // fading in
    waitUntil(1.05);
    EXPECT_EQ(pop->dimming->getOpacity(), 155);
}

TEST_F(PopUp, WhileUpTheRoomThePanelAndTheBackKeyDoNothing) {
    mark();
    g.backKey();
    g.tap(k->panel->menuButton);
    g.wait(0.6);
    EXPECT_EQ(popUps(), 1);
    // A piece of rubbish is not taken.
    g.down(centre(k->thing(KitchenLayout::Rubbish, 1)).x, centre(k->thing(KitchenLayout::Rubbish, 1)).y);
    EXPECT_FALSE(d.picked());
    g.up(centre(k->thing(KitchenLayout::Rubbish, 1)).x, centre(k->thing(KitchenLayout::Rubbish, 1)).y);
    EXPECT_TRUE(javaSince(g, calls).empty());
}

struct Entrance {
    const char* button;
    Vec2 at;
    double early, late;  // seconds after the pop-up was made: still sliding, at rest
};

class PopUpEntrance : public PopUp, public ::testing::WithParamInterface<Entrance> {};

TEST_P(PopUpEntrance, ButtonAnswersOnlyOnceItHasSlidIn) {
    const Entrance& c = GetParam();
    waitUntil(c.early);
    mark();
    g.tap(c.at.x, c.at.y);
    g.wait(0.5);
    EXPECT_TRUE(soundsSince(g, sounds).empty());
    EXPECT_TRUE(javaSince(g, calls).empty());
    EXPECT_EQ(popUps(), 1);
    EXPECT_EQ(Game::state().WhichScene, 3);
    waitUntil(c.late);
    g.tap(c.at.x, c.at.y);
    EXPECT_EQ(soundsSince(g, sounds), std::vector<std::string>{"put.mp3"});
}

// Each early tap plus its 0.5 s wait ends before the late time: for "yes", 0.9 + 0.5 = 1.4, short
// of 1.55.
INSTANTIATE_TEST_SUITE_P(Buttons, PopUpEntrance,
                         ::testing::Values(Entrance{"yes", kYes, 0.9, 1.55}, Entrance{"no", kNo, 1.4, 2.05},
                                           Entrance{"more", kMore, 1.9, 2.55}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(PopUp, MoreGamesOpensThePageAfterItsPress) {
    waitUntil(2.6);
    mark();
    g.tap(kMore.x, kMore.y);
    g.tap(kMore.x, kMore.y);  // still pressed
    EXPECT_EQ(countOf(g.javaMethods(), "moreApps"), 0);
    g.wait(0.12);
    EXPECT_EQ(javaSince(g, calls), std::vector<std::string>{"KestrovaBridge.moreApps()"});
    EXPECT_EQ(soundsSince(g, sounds), std::vector<std::string>{"put.mp3"});
    EXPECT_TRUE(Game::state().isExitShow);
}

TEST_F(PopUp, YesGoesThroughTheLoadingScreenToTheMap) {
    waitUntil(1.6);
    Game::state().isHideIconAd = true;
    mark();
    const double tapped = g.time();
    g.tap(kYes.x, kYes.y);
    EXPECT_FALSE(Game::state().isHideIconAd);
    EXPECT_EQ(soundsSince(g, sounds), std::vector<std::string>{"put.mp3"});
    EXPECT_EQ(javaSince(g, calls),
              (std::vector<std::string>{"KestrovaBridge.bannerAdBottom()", "KestrovaBridge.rectangleBannerHide()"}));
    g.wait(tapped + 0.45 - g.time());
    EXPECT_EQ(Game::state().WhichScene, 3);
    g.wait(0.1);
    EXPECT_EQ(Game::state().WhichScene, 2);
    EXPECT_TRUE(moor::Director::get().inTransition());
    EXPECT_TRUE(Game::state().isExitShow);
    g.wait(0.5);
    EXPECT_EQ(g.screen(), "LoadingScreen");

    // Loading screen made at 0.5 s: the interstitial at 0.7 s after it, the map at 5 s.
    const auto& log = g.java().calls;
    auto firstAfter = [&](const std::string& method, double t) -> double {
        for (const auto& c : log)
            if (c.method == method && c.t >= t) return c.t;
        return -1;
    };
    g.wait(5.6);
    EXPECT_EQ(g.screen(), "LevelScreen");
    EXPECT_FALSE(Game::state().isExitShow);
    EXPECT_NEAR(firstAfter("interstitialAd", tapped) - tapped, 0.5 + 0.7, 2.0 / 60);
    EXPECT_EQ(
        javaSince(g, calls),
        join({
            {"KestrovaBridge.bannerAdBottom()", "KestrovaBridge.rectangleBannerHide()"},
            iconHide(),  // the loading screen
            {"KestrovaBridge.interstitialAd()"},
            // the map: its panel, then the icon ad in the menu place
            {"KestrovaBridge.bannerAdBottom()", "KestrovaBridge.rectangleBannerHide()", "KestrovaBridge.hideBanner()"},
            iconHide(),
            iconShowAt858(),
        }));
}

TEST_F(PopUp, NoClosesItAndTheRoomCarriesOn) {
    struct Case {
        bool iconHidden;
        std::vector<std::string> icon;
    };
    const Case cases[] = {{false, join({iconHide(), iconShowAt960()})}, {true, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iconHidden);
        if (!pop) {
            g.backKey();
            g.wait(0.5);
            pop = popUp();
            ASSERT_NE(pop, nullptr);
            opened = g.time() - 1.0 / 60;
        }
        waitUntil(2.1);
        Game::state().isHideIconAd = c.iconHidden;
        mark();
        g.tap(kNo.x, kNo.y);
        EXPECT_EQ(popUps(), 0);
        EXPECT_FALSE(Game::state().isExitShow);
        EXPECT_EQ(soundsSince(g, sounds), std::vector<std::string>{"put.mp3"});
        EXPECT_EQ(javaSince(g, calls),
                  join({{"KestrovaBridge.bannerAdBottom()", "KestrovaBridge.rectangleBannerHide()"}, c.icon}));
        // The room answers again.
        Vec2 r = centre(k->thing(KitchenLayout::Rubbish, 1));
        g.down(r.x, r.y);
        EXPECT_TRUE(d.picked());
        g.up(r.x, r.y);
        g.wait(0.6);
        pop = nullptr;
    }
    EXPECT_EQ(Game::state().WhichScene, 3);
    EXPECT_EQ(d.step(), 1);
}

// The same touch reaches every layer of the screen after the pop-up; the one
// that closes it must not also reach the room underneath.
TEST_F(PopUp, TheTapOnNoDoesNotReachTheRoomBelow) {
    waitUntil(2.1);
    k->thing(KitchenLayout::Rubbish, 1)->setPosition(kNo);
    g.down(kNo.x, kNo.y);
    EXPECT_EQ(popUps(), 0);
    EXPECT_FALSE(d.picked());
    EXPECT_EQ(d.itemIndex(), 0);
    g.up(kNo.x, kNo.y);
    EXPECT_FALSE(Game::state().isExitShow);
}

TEST(PopUpOnTheMap, NoPutsTheBannerDownAgain) {
    GameHarness g;
    auto* ls = openScreen<LevelScreen>(g);
    g.wait(3.1);
    ls->panel->addChild(ExitPopUp::create(), 200);
    g.wait(2.1);
    const size_t calls = g.java().calls.size();
    g.tap(kNo.x, kNo.y);
    EXPECT_EQ(javaSince(g, calls), join({{"KestrovaBridge.bannerAdBottom()", "KestrovaBridge.rectangleBannerHide()",
                                          "KestrovaBridge.hideBanner()"},
                                         iconHide(),
                                         iconShowAt858()}));
    EXPECT_FALSE(Game::state().isExitShow);
}
