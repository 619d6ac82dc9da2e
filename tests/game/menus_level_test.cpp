#include <gtest/gtest.h>

#include <cstdio>

#include "base/Game.h"
#include "core/settings.h"
#include "menus/LevelScreen.h"
#include "menus/MainScreen.h"
#include "menus_helpers.h"

using namespace menus_test;
using moor::Vec2;

namespace {

// The map opened straight after launch, on the first visit of the run.
class LevelSelect : public ::testing::Test {
protected:
    void SetUp() override { open(); }
    void open() {
        ls = openScreen<LevelScreen>(g);
        ASSERT_NE(ls, nullptr);
        opened = g.time();
    }
    void settle() {  // waits out the opening scroll
        double left = opened + 3.05 - g.time();
        if (left > 0) g.wait(left);
    }
    float minX() const { return -(ls->stripWidth - 1024); }
    float x() const { return ls->strip->getPositionX(); }
    // Screen point of a design point on the strip.
    Vec2 onStrip(float sx, float sy) const { return {sx + x(), sy}; }
    void moveTo(Vec2 from, Vec2 to, int moves) {
        for (int i = 1; i <= moves; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(moves);
            g.move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        }
    }
    void drag(Vec2 from, Vec2 to, int moves) {
        g.down(from.x, from.y);
        moveTo(from, to, moves);
        g.up(to.x, to.y);
    }
    bool leaving() const { return moor::Director::get().inTransition(); }

    GameHarness g;
    LevelScreen* ls = nullptr;
    double opened = 0;
};

// The bedroom stands on screen once the opening scroll is over.
const Vec2 kBedroomAtRest{1719 - 1042, 532};

}  // namespace

TEST_F(LevelSelect, TheStripIsWiderThanTheScreen) {
    // Everything below relies on a strip that can scroll the opening's full sweep.
    ASSERT_GE(ls->stripWidth, 1024 + 1042) << "the LS_Bg.png picture is missing or too small";
    EXPECT_EQ(Game::state().WhichScene, 2);
    EXPECT_FALSE(Game::state().CatDressupDone);
}

TEST_F(LevelSelect, FirstVisitSweepsToItsStartAndOneScreenBack) {
    EXPECT_FLOAT_EQ(x(), minX());
    EXPECT_TRUE(Game::state().isFirstTime);
    g.wait(2.0 - (g.time() - opened));
    EXPECT_NEAR(x(), 0, 1);
    settle();
    EXPECT_FLOAT_EQ(x(), -1042);
    EXPECT_FLOAT_EQ(ls->strip->getPositionY(), 0);
}

TEST_F(LevelSelect, LaterVisitScrollsToWhereTheLastOneLeftOff) {
    g.wait(0.5);
    Game::state().LyrX = -500;
    open();
    EXPECT_FLOAT_EQ(x(), minX());
    settle();
    EXPECT_FLOAT_EQ(x(), -500);
    EXPECT_EQ(ls->strip->getNumberOfRunningActions(), 0);
}

TEST_F(LevelSelect, TapsAreIgnoredWhileTheStripScrolls) {
    auto tapAPlaceOnScreen = [&] {
        for (auto* place : ls->places) {
            Vec2 c = centre(place);
            if (c.x > 0 && c.x < 1024) {
                g.tap(c.x, c.y);
                return true;
            }
        }
        return false;
    };
    for (double t : {0.5, 1.9, 2.5}) {  // both legs of the opening scroll
        g.wait(opened + t - g.time());
        SCOPED_TRACE(t);
        ASSERT_TRUE(tapAPlaceOnScreen());
        EXPECT_FALSE(leaving());
    }
    settle();
    g.tap(963, 61);  // next: a 1 s scroll
    g.wait(0.5);
    ASSERT_TRUE(tapAPlaceOnScreen());
    EXPECT_FALSE(leaving());
    EXPECT_EQ(Game::state().WhichScene, 2);
    EXPECT_EQ(countOf(g.soundNames(), "SelectBtn.mp3"), 0);
}

// A finger that came down while the strip was moving is not taken, even once the
// strip has stopped: its moves do not drag and its release does not choose.
TEST_F(LevelSelect, ATouchRefusedAtItsStartIsNotTakenLater) {
    settle();
    // An earlier touch that leaves touchStart on the bedroom.
    drag(kBedroomAtRest, kBedroomAtRest + Vec2{0, 60}, 3);
    ASSERT_FALSE(leaving());
    g.tap(963, 61);  // next: the strip scrolls for 1 s
    g.wait(0.3);
    const Vec2 p = kBedroomAtRest;
    g.down(p.x, p.y);
    g.wait(1.0);
    const float rest = x();
    ASSERT_EQ(ls->strip->getNumberOfRunningActions(), 0);
    const float lyr = Game::state().LyrX;
    g.move(p.x + 10, p.y);
    g.move(p.x, p.y);
    EXPECT_FLOAT_EQ(x(), rest);
    EXPECT_FLOAT_EQ(Game::state().LyrX, lyr);
    g.up(p.x, p.y);
    EXPECT_FALSE(leaving());
    EXPECT_EQ(Game::state().WhichScene, 2);
    // The next touch is taken as usual.
    drag({500, 300}, {400, 300}, 5);
    EXPECT_FLOAT_EQ(x(), rest - 100);
}

TEST_F(LevelSelect, DragsMoveTheStripOnlyWithinItsEnds) {
    struct Case {
        float start, from, to;  // strip x, finger x
        int moves;
        float expected;
    };
    const Case cases[] = {
        {-1042, 500, 300, 10, -1242},
        {-300, 100, 1000, 20, -30},     // the move that would pass the left end is not applied
        {-1800, 1000, 100, 20, -2025},  // nor the one past the right end (-2048)
        {-1042, 500, 600, 1, -942},
    };
    settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        ls->strip->setPosition(c.start, 0);
        drag({c.from, 300}, {c.to, 340}, c.moves);
        EXPECT_FLOAT_EQ(x(), c.expected);
        EXPECT_FLOAT_EQ(ls->strip->getPositionY(), 0);
        EXPECT_FLOAT_EQ(Game::state().LyrX, c.expected);
        EXPECT_FALSE(leaving());
    }
}

// Leaving in the middle of a drag that pushes past an end keeps the remembered
// position inside the strip, so the next visit never scrolls past its end.
TEST_F(LevelSelect, RememberedPositionStaysWithinTheStrip) {
    settle();
    for (float dx : {+1200.f, -1500.f}) {
        SCOPED_TRACE(dx);
        ls->strip->setPosition(-1042, 0);
        g.down(500, 300);
        moveTo({500, 300}, {500 + dx, 300}, 20);
        EXPECT_GE(Game::state().LyrX, minX());
        EXPECT_LE(Game::state().LyrX, 0);
        g.backKey();  // the panel leaves for the title screen, finger still down
        g.wait(1.1);
        ASSERT_EQ(g.screen(), "MainScreen");
        g.up(500 + dx, 300);
        open();
        settle();
        EXPECT_GE(x(), minX());
        EXPECT_LE(x(), 0);
    }
}

TEST_F(LevelSelect, ShortMovesCountAsTaps) {
    struct Case {
        float dy;
        bool opens;
    };
    for (const Case c : {Case{0, true}, Case{14, true}, Case{15, false}, Case{40, false}}) {
        SCOPED_TRACE(c.dy);
        settle();
        ls->strip->setPosition(-1042, 0);
        drag(kBedroomAtRest, kBedroomAtRest + Vec2{0, c.dy}, 2);
        EXPECT_EQ(leaving(), c.opens);
        if (c.opens) {
            EXPECT_EQ(Game::state().whichLevelSelected, 4);
            g.wait(0.6);
            open();
        }
    }
}

TEST_F(LevelSelect, NextAndPreviousScrollByThreeQuartersOfAScreen) {
    settle();
    struct Step {
        Vec2 button;
        float expected;
    };
    const Vec2 next{963, 61}, previous{61, 61};
    const float end = minX();
    const Step steps[] = {
        {next, std::max(-1042 - 768.f, end)},
        {next, end},
        {previous, end + 768},
        {previous, end + 2 * 768},
        {previous, 0},
    };
    for (const Step& s : steps) {
        g.tap(s.button.x, s.button.y);
        g.tap(s.button.x, s.button.y);  // while it scrolls: ignored
        g.wait(1.05);
        EXPECT_FLOAT_EQ(x(), s.expected);
    }
    // At the left end the previous button is gone, so its place takes no tap.
    g.tap(previous.x, previous.y);
    g.wait(1.05);
    EXPECT_FLOAT_EQ(x(), 0);
}

TEST_F(LevelSelect, ButtonsHideNearTheEnds) {
    settle();
    struct Case {
        float x;
        bool previous, next;
    };
    const float end = minX();
    const Case cases[] = {
        {0, false, true},        {-99, false, true},      {-101, true, true},
        {end + 101, true, true}, {end + 99, true, false}, {end, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        ls->strip->setPosition(c.x, 0);
        g.frame();
        EXPECT_EQ(ls->previousButton->getScaleX() > 0, c.previous);
        EXPECT_EQ(ls->nextButton->getScaleX() > 0, c.next);
    }
}

TEST_F(LevelSelect, EachPlaceOpensThroughTheLoadingScreen) {
    struct Case {
        int code;
        bool board;
    };
    const Case cases[] = {{1, false}, {1, true},  {2, false}, {2, true},  {3, false}, {4, false},  {5, false},
                          {6, false}, {7, false}, {8, false}, {9, false}, {9, true},  {10, false}, {10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << (c.board ? " board" : ""));
        settle();
        moor::Sprite* s = c.board ? ls->boards[c.code - 1] : ls->places[c.code - 1];
        // Bring it on screen first.
        float sx = s->getPositionX();
        ls->strip->setPosition(std::clamp(512 - sx, minX(), 0.f), 0);
        g.frame();
        const size_t sounds = g.audio().effects.size();
        g.tap(s);
        ASSERT_TRUE(leaving());
        EXPECT_EQ(Game::state().WhichScene, 3);
        EXPECT_EQ(Game::state().whichLevelSelected, c.code);
        EXPECT_EQ(soundsSince(g, sounds), std::vector<std::string>{"SelectBtn.mp3"});
        g.wait(0.6);
        EXPECT_EQ(g.screen(), "LoadingScreen");
        Game::state().WhichScene = 2;
        open();
    }
}

TEST_F(LevelSelect, EmptyBoardsAreParkedOffScreen) {
    for (int code : {3, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(ls->boards[code - 1]->getPictureName(), "");
        EXPECT_EQ(ls->boards[code - 1]->getPosition(), (Vec2{1000, 10000}));
    }
}

// The fade swallows input: a second tap while it runs chooses nothing, although
// the new loading screen has already switched the dispatcher on.
TEST_F(LevelSelect, ASecondTapDuringTheFadeChoosesNothing) {
    settle();
    g.tap(kBedroomAtRest.x, kBedroomAtRest.y);
    ASSERT_TRUE(leaving());
    ASSERT_EQ(Game::state().whichLevelSelected, 4);
    EXPECT_TRUE(inputOn());
    const Vec2 livingRoom{1517 - 1042, 292};
    g.wait(0.2);
    g.tap(livingRoom.x, livingRoom.y);
    g.tap(963, 61);
    EXPECT_EQ(Game::state().whichLevelSelected, 4);
    EXPECT_EQ(countOf(g.soundNames(), "SelectBtn.mp3"), 1);
    g.wait(0.3);
    EXPECT_EQ(g.screen(), "LoadingScreen");
    EXPECT_EQ(Game::state().whichLevelSelected, 4);
}

namespace {

constexpr int kPlaces = 10;
const char* const kDirty[kPlaces] = {
    "LS_GARDEN_Dirt.png", "LS_SP_dirt.png",       "LS_BR_Dirt.png", "LS_LR_Dirt.png",  "LS_Kitchen_Dirt.png",
    "LS_DR_Dirt.png",     "LS_COLORING-BOOK.png", "LS_JIGSAW.png",  "DressUp_Cat.png", "LS_CAR_Dirt.png",
};
const char* const kClean[kPlaces] = {
    "LS_GARDEN_Clean.png", "LS_SP_Clean.png",      "LS_BR_Clean.png", "LS_LR_Clean.png", "LS_Kitchen_Clean.png",
    "LS_DR_Clean.png",     "LS_COLORING-BOOK.png", "LS_JIGSAW.png",   "DressUp_Cat.png", "LS_CAR_Clean.png",
};

// A store written as the rooms would, then read by a new run of the game.
class Progress : public ::testing::Test {
protected:
    void TearDown() override { std::remove(file.c_str()); }
    void store(const std::function<void(moor::Settings&)>& write) {
        GameHarness first{GameHarness::Config{.settingsFile = file}};
        write(moor::Settings::get());
        moor::Settings::get().flush();
    }
    LevelScreen* restart() {
        next = std::make_unique<GameHarness>(GameHarness::Config{.settingsFile = file});
        return openScreen<LevelScreen>(*next);
    }
    std::string file = GameHarness::tempPath("progress") + ".xml";
    std::unique_ptr<GameHarness> next;
};

}  // namespace

TEST_F(Progress, AFreshStoreShowsEveryPlaceDirty) {
    GameHarness g;
    auto* ls = openScreen<LevelScreen>(g);
    for (int i = 0; i < kPlaces; ++i) EXPECT_EQ(ls->places[i]->getPictureName(), kDirty[i]) << i + 1;
    EXPECT_TRUE(ls->catDirt->isVisible());
    for (auto* c : ls->clothes) EXPECT_EQ(c->getPictureName(), "");
}

TEST_F(Progress, ACleanedKitchenStaysCleanAfterARestart) {
    store([](moor::Settings& s) { s.setBool("LevelCleaned5", true); });
    LevelScreen* ls = restart();
    for (int i = 0; i < kPlaces; ++i) {
        EXPECT_EQ(ls->places[i]->getPictureName(), i == 4 ? kClean[i] : kDirty[i]) << i + 1;
    }
}

TEST_F(Progress, EveryPlaceShowsItsCleanPicture) {
    store([](moor::Settings& s) {
        for (int code = 1; code <= 10; ++code) s.setBool(progressKey(code), true);
    });
    LevelScreen* ls = restart();
    for (int i = 0; i < kPlaces; ++i) EXPECT_EQ(ls->places[i]->getPictureName(), kClean[i]) << i + 1;
    EXPECT_TRUE(ls->catDirt->isVisible());  // only the spa washes the cat
}

TEST_F(Progress, AWashedCatWearsTheStoredClothes) {
    struct Case {
        int stored;  // 0: never stored
        const char* dress;
    };
    // A number the dress-up can never store leaves the item off rather than
    // naming a picture that does not exist.
    const Case cases[] = {{3, "CatDressup_Dress_3.png"},
                          {1, "CatDressup_Dress_1.png"},
                          {10, "CatDressup_Dress_10.png"},
                          {0, ""},
                          {11, ""},
                          {-2, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        store([&](moor::Settings& s) {
            s.clear();
            s.setBool("LevelCleaned901", true);
            if (c.stored) s.setInt("CatDressUp1", c.stored);
            s.setInt("CatDressUp2", 2);
            s.setInt("CatDressUp3", 7);
            s.setInt("CatDressUp4", 4);
        });
        LevelScreen* ls = restart();
        EXPECT_FALSE(ls->catDirt->isVisible());
        EXPECT_EQ(ls->clothes[0]->getPictureName(), c.dress);
        EXPECT_EQ(ls->clothes[0]->texture() == nullptr, std::string(c.dress).empty());
        EXPECT_EQ(ls->clothes[1]->getPictureName(), "CatDressup_Cap_2.png");
        EXPECT_EQ(ls->clothes[2]->getPictureName(), "CatDressup_Glass_7.png");
        EXPECT_EQ(ls->clothes[3]->getPictureName(), "CatDressup_Shoe_4.png");
        next.reset();
    }
}

TEST_F(Progress, StoredClothesStayOffAnUnwashedCat) {
    store([](moor::Settings& s) {
        for (int k = 1; k <= 4; ++k) s.setInt("CatDressUp" + std::to_string(k), k);
    });
    LevelScreen* ls = restart();
    EXPECT_TRUE(ls->catDirt->isVisible());
    for (auto* c : ls->clothes) EXPECT_EQ(c->getPictureName(), "");
}
