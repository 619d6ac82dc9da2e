#include <gtest/gtest.h>

#include <cmath>

#include "app/GameApp.h"
#include "base/Game.h"
#include "common/setting_penal.h"
#include "menus/LevelScreen.h"
#include "menus/MainScreen.h"
#include "menus_helpers.h"

using namespace menus_test;
using moor::Vec2;

namespace {

// The title screen opened straight after launch; its timeline starts now.
class MainScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        m = openScreen<MainScreen>(g);
        // A null screen is a fatal failure, and googletest then skips the test body, so the tests
        // use m without checking it.
        ASSERT_NE(m, nullptr);
        t0 = g.time();
    }
    // Takes seconds since the screen opened, not a span. With the clock at 2.9, waitUntil(4.05)
    // waits 1.15 s; a moment already past returns at once.
    void waitUntil(double t) {
        double left = t0 + t - g.time();
        if (left > 0) g.wait(left);
    }
    Vec2 playPoint() const { return {555, 251}; }

    GameHarness g;
    // Points at the screen SetUp opened. Once another screen has replaced it, tests ask the
    // harness instead.
    MainScreen* m = nullptr;
    double t0 = 0;
};

}  // namespace

TEST_F(MainScreenTest, OpeningSceneTimeline) {
    EXPECT_EQ(Game::state().WhichScene, 1);
    struct Check {
        double t;
        const char* what;
        float x, y;
    };
    // Positions of the moving parts at moments of the opening (design points, scale 1).
    const Check checks[] = {
        {0.9, "girl", 1351, 83.5f},      {2.1, "girl", 851, 83.5f},      {1.9, "title", 467, 1143},
        {3.1, "title", 467, 643},        {3.9, "dust", 379, 198},        {3.9, "broom", 306, 277},
        {6.1, "broom", 306 - 1024, 277}, {7.1, "dust", 379 - 1024, 198}, {7.1, "dustpan", 393 - 1024, 234},
    };
    std::vector<Check> sorted(std::begin(checks), std::end(checks));
    std::stable_sort(sorted.begin(), sorted.end(), [](const Check& a, const Check& b) { return a.t < b.t; });
    for (const Check& c : sorted) {
        waitUntil(c.t);
        const moor::Sprite* s = std::string(c.what) == "girl"    ? m->girl
                                : std::string(c.what) == "title" ? m->title
                                : std::string(c.what) == "dust"  ? m->dustHeap
                                : std::string(c.what) == "broom" ? m->broom
                                                                 : m->dustpan;
        SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(c.t));
        // Moves still under way are checked loosely; finished ones exactly.
        EXPECT_NEAR(s->getPositionX(), c.x, 30.f);
        EXPECT_NEAR(s->getPositionY(), c.y, 30.f);
    }
    EXPECT_EQ(m->dustHeap->getPictureName(), "MS_Dust-in-dustpan.png");
    EXPECT_EQ(m->girl->getAnchorPoint(), (Vec2{0.5f, 0}));
    EXPECT_EQ(m->grass->getLocalZOrder(), 1);
}

TEST_F(MainScreenTest, PlayAnswersOnceItsPopInHasEnded) {
    for (double t : {0.5, 2.9}) {  // still at scale 0: nothing to hit
        waitUntil(t);
        SCOPED_TRACE(t);
        g.tap(playPoint().x, playPoint().y);
        EXPECT_TRUE(inputOn());
        EXPECT_EQ(countOf(g.soundNames(), "SelectBtn.mp3"), 0);
    }
    waitUntil(4.05);
    EXPECT_NEAR(m->playButton->getScaleX(), 1.0f, 0.05f);
    g.tap(playPoint().x, playPoint().y);
    const double tapped = g.time();
    EXPECT_EQ(countOf(g.soundNames(), "SelectBtn.mp3"), 1);
    EXPECT_FALSE(inputOn());
    // Input stays off until the level select switches it on again.
    g.wait(0.5);
    g.tap(playPoint().x, playPoint().y);
    g.tap(62, 724);
    EXPECT_EQ(countOf(g.soundNames(), "SelectBtn.mp3"), 1);
    EXPECT_TRUE(g.urls().opened.empty());
    g.wait(tapped + 0.95 - g.time());
    EXPECT_EQ(g.screen(), "MainScreen");
    EXPECT_FALSE(moor::Director::get().inTransition());
    g.wait(0.1);  // 1.0 s after the tap the fade has begun; it swallows input
    EXPECT_TRUE(moor::Director::get().inTransition());
    EXPECT_TRUE(moor::Director::get().events().isBlocked());
    g.wait(0.5);
    EXPECT_EQ(g.screen(), "LevelScreen");
    EXPECT_EQ(Game::state().WhichScene, 2);
    EXPECT_TRUE(inputOn());
}

// The growing button answers as soon as it can be hit; what follows the
// pop-in (pulse, icon ad) gives way to the press.
TEST_F(MainScreenTest, PlayAnswersWhileItStillGrows) {
    g.java().calls.clear();
    waitUntil(3.3);
    // At scale 0 the tap would miss and the rest would prove nothing, hence the fatal check.
    ASSERT_GT(m->playButton->getScaleX(), 0.05f);
    g.tap(playPoint().x, playPoint().y);
    const double tapped = g.time();
    EXPECT_EQ(countOf(g.soundNames(), "SelectBtn.mp3"), 1);
    EXPECT_FALSE(inputOn());
    g.wait(0.9);
    // By now it is 3.3 + 0.9 = 4.2 s, past the 4.05 s at which an untouched screen has shown the
    // ad, so a count of zero means the press held it back.
    EXPECT_EQ(countOf(g.javaMethods(), "showIconAd_Front"), 0);
    EXPECT_FLOAT_EQ(m->playShadow->getScaleX(), 1.f);  // at rest, not pulsing
    EXPECT_EQ(m->playShadow->getNumberOfRunningActions(), 0);
    g.wait(tapped + 1.0 - g.time());  // the press: 0.9, back to 1.0, then the spin
    EXPECT_FLOAT_EQ(m->playButton->getScaleX(), 1.f);
    g.wait(0.6);
    EXPECT_EQ(g.screen(), "LevelScreen");
}

TEST_F(MainScreenTest, IconAdComesWithThePlayButton) {
    g.java().calls.clear();
    // The checks at 3.95 and 4.05 pin the ad to a window of 0.1 s.
    waitUntil(3.95);
    EXPECT_EQ(countOf(g.javaMethods(), "showIconAd_Front"), 0);
    waitUntil(4.05);
    EXPECT_EQ(javaSince(g), join({iconHide(), iconShowAt858()}));
    EXPECT_GT(m->playButton->getNumberOfRunningActions(), 0);  // pulsing
    EXPECT_GT(m->playShadow->getNumberOfRunningActions(), 0);
}

TEST_F(MainScreenTest, PrivacyPolicyOpensTheConfiguredAddressAndKeepsInputOn) {
    AppConfig c = GameConfig();
    c.privacyUrl = "https://example.org/kids-privacy";
    SetGameConfig(c);
    g.tap(62, 724);
    EXPECT_EQ(g.urls().opened, std::vector<std::string>{"https://example.org/kids-privacy"});
    EXPECT_EQ(countOf(g.soundNames(), "SelectBtn.mp3"), 1);
    EXPECT_TRUE(inputOn());
    // A second tap while the first press still turns the button: both open the
    // page and the button comes to rest upright.
    g.wait(0.5);
    g.tap(62, 724);
    EXPECT_EQ(g.urls().opened.size(), 2u);
    g.wait(2.5);
    // Whole turns add up in the rotation, so 720 degrees counts as upright.
    EXPECT_NEAR(std::fmod(m->privacyButton->getRotation(), 360.f), 0.f, 0.01f);
    EXPECT_FLOAT_EQ(m->privacyButton->getScaleX(), 1.f);
    EXPECT_EQ(g.screen(), "MainScreen");
    // Puts the default configuration back for later tests. The checks above are all EXPECT, which
    // carry on after a failure, so this line is still reached.
    SetGameConfig(AppConfig{});
}

TEST_F(MainScreenTest, MoreGamesAfterItsPressAndNotTwiceWhilePressed) {
    moor::Vec2 p = centre(m->moreGamesButton);
    const float w = m->moreGamesButton->getContentSize().width;
    // Half the width and a gap of 5 from the right edge: a button 100 wide would stand at 1024 -
    // 50 - 5 = 969.
    EXPECT_FLOAT_EQ(m->moreGamesButton->getPositionX(), 1024 - w / 2 - 5);
    g.tap(p.x, p.y);
    g.tap(p.x, p.y);  // still pressed
    EXPECT_EQ(countOf(g.javaMethods(), "moreApps"), 0);
    g.wait(0.12);
    EXPECT_EQ(countOf(g.javaMethods(), "moreApps"), 1);
    EXPECT_EQ(countOf(g.soundNames(), "SelectBtn.mp3"), 1);
}

TEST_F(MainScreenTest, BackKeyEndsTheGameAfterHalfASecond) {
    g.backKey();
    g.wait(0.4);
    EXPECT_FALSE(g.ended());
    g.wait(0.1);
    EXPECT_TRUE(g.ended());
}

TEST_F(MainScreenTest, PanelIsOffScreenHere) {
    EXPECT_EQ(m->panel->getPosition(), (Vec2{5000, 5000}));
    EXPECT_EQ(m->panel->getLocalZOrder(), 100);
}

TEST_F(MainScreenTest, ComingBackFromTheLevelSelectReplaysTheOpening) {
    waitUntil(8);
    openScreen<LevelScreen>(g);
    g.backKey();
    g.wait(0.5 + 0.5 + 0.1);
    // Coming back builds the opening anew, so the layer is fetched again rather than read through
    // m.
    auto* again = g.layer<MainScreen>();
    ASSERT_NE(again, nullptr);
    // Beyond the right edge, as at the start of the opening, where she stands at 1351.
    EXPECT_GT(again->girl->getPositionX(), 1024);
    EXPECT_FLOAT_EQ(again->playButton->getScaleX(), 0);
}
