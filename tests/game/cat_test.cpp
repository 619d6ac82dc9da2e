// The cat corner on the real game, headless: its select screen, the spa and
// the dress-up, and what the map shows of them afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "GameHarness.h"
#include "RoomDriver.h"
#include "base/Game.h"
#include "cat/CatDressUp.h"
#include "cat/CatLayout.h"
#include "cat/CatLevelScreen.h"
#include "cat/CatSpa.h"
#include "common/Hint.h"
#include "common/setting_penal.h"
#include "core/particle.h"
#include "core/settings.h"
#include "menus/ExitPopUp.h"
#include "menus/LevelScreen.h"

using moor::Node;
using moor::Sprite;
using moor::Vec2;
namespace L = CatLayout;

namespace {

Vec2 v(Pt p) { return {p.x, p.y}; }

int soundsStarting(GameHarness& g, const std::string& prefix) {
    int n = 0;
    for (const auto& s : g.soundNames()) n += s.rfind(prefix, 0) == 0;
    return n;
}
int catSounds(GameHarness& g) { return soundsStarting(g, "cat_Sound_"); }
bool hasPopUp(const setting_penal* panel) {
    for (Node* c : panel->getChildren())
        if (dynamic_cast<ExitPopUp*>(c)) return true;
    return false;
}
// A store as the file holds it, not as memory does.
moor::Settings onDisk(const std::string& file) {
    moor::Settings s;
    s.open(file);
    return s;
}

// ---------------------------------------------------------------- select screen

class CatSelect : public ::testing::Test {
protected:
    void SetUp() override {
        s = g.openScreen<CatLevelScreen>(9);
        ASSERT_NE(s, nullptr);
    }
    GameHarness g{GameHarness::Config{.launch = false}};
    CatLevelScreen* s = nullptr;
};

struct Choice {
    int button;
    int code;
    const char* screen;
};

class CatSelectChoice : public CatSelect, public ::testing::WithParamInterface<Choice> {};

// Each picture opens its activity straight, not through the loading screen;
// a second tap during the bounce is not seen.
TEST_P(CatSelectChoice, OpensItsActivityDirectlyAndTakesOneTap) {
    const Choice& c = GetParam();
    Sprite* b = s->thing(L::Select::ActivityButtons, c.button + 1);
    EXPECT_FLOAT_EQ(b->getScale(), 1.f);  // shown unscaled
    g.tap(b);
    EXPECT_EQ(Game::state().whichLevelSelected, c.code);
    EXPECT_FALSE(moor::Director::get().events().isEnabled());
    EXPECT_EQ(b->getLocalZOrder(), 10);
    Sprite* other = s->thing(L::Select::ActivityButtons, 1 - c.button + 1);
    g.tap(other);
    EXPECT_EQ(Game::state().whichLevelSelected, c.code);
    EXPECT_EQ(g.played("item_selection.mp3"), 1);
    for (int i = 0; i < 70; ++i) {
        g.frame();
        EXPECT_NE(g.screen(), "LoadingScreen");
    }
    EXPECT_EQ(g.screen(), c.screen);
}

INSTANTIATE_TEST_SUITE_P(Buttons, CatSelectChoice,
                         ::testing::Values(Choice{0, 901, "CatSpa"}, Choice{1, 902, "CatDressUp"}),
                         [](const auto& info) { return std::string(info.param.screen); });

TEST_F(CatSelect, TheBackKeyOpensTheMenuPopUpAndATapBehindItDoesNothing) {
    g.backKey();
    g.wait(0.6);
    ASSERT_TRUE(hasPopUp(s->panel));
    ASSERT_TRUE(Game::state().isExitShow);
    g.tap(s->thing(L::Select::ActivityButtons, 0 + 1));
    EXPECT_EQ(Game::state().whichLevelSelected, 9);
    EXPECT_EQ(s->thing(L::Select::ActivityButtons, 0 + 1)->getNumberOfRunningActions(), 0);
}

// The spa's menu button leads back here, with both pictures at rest.
TEST_F(CatSelect, LeavingTheSpaThroughTheMenuComesBackHere) {
    g.tap(s->thing(L::Select::ActivityButtons, 0 + 1));
    g.wait(1.2);
    ASSERT_EQ(g.screen(), "CatSpa");
    auto* spa = g.layer<CatSpa>();
    const Vec2 menu = centre(spa->panel->menuButton);
    g.tap(menu.x, menu.y);
    g.wait(1.2);
    // The spa is gone by now (no pop-up came up on the way: nothing modal is up).
    EXPECT_FALSE(Game::state().isExitShow);
    ASSERT_EQ(g.screen(), "CatLevelScreen");
    EXPECT_EQ(Game::state().whichLevelSelected, 9);
    auto* back = g.layer<CatLevelScreen>();
    for (Sprite* b : back->all(L::Select::ActivityButtons)) EXPECT_FLOAT_EQ(b->getScale(), 1.f);
    EXPECT_TRUE(moor::Director::get().events().isEnabled());
}

// ---------------------------------------------------------------- spa

// Where the finger must be for a tool's working end (`probe` from the finger) to be on p.
Vec2 fingerFor(Vec2 p, Pt probe) { return p - v(probe); }

// Stages `step` as if the ones before were done, the cat as they leave it.
void stageSpa(GameHarness& g, RoomDriver& d, CatSpa* spa, int step) {
    if (step > 1) spa->thing(L::Spa::Water)->setOpacity(255), spa->thing(L::Spa::Water)->setTag(100);
    if (step > 2) spa->thing(L::Spa::Foam)->setOpacity(255), spa->thing(L::Spa::Foam)->setTag(100);
    if (step > 3) {
        spa->thing(L::Spa::Dirt)->setOpacity(0), spa->thing(L::Spa::Dirt)->setTag(100);
        spa->thing(L::Spa::Water)->setOpacity(0), spa->thing(L::Spa::Foam)->setOpacity(0);
        for (int i = 1; i <= L::kDrops; ++i) spa->thing(L::Spa::Drops, i)->setOpacity(255);
    }
    if (step > 4)
        for (int i = 1; i <= L::kDrops; ++i)
            spa->thing(L::Spa::Drops, i)->setOpacity(0), spa->thing(L::Spa::Drops, i)->setTag(100);
    if (step > 5) spa->thing(L::Spa::Fluff)->setTag(100);
    d.waitFirstStaging();
    if (step > 4) d.stage(4);  // the second load of the tray
    if (step > 1) d.stage(step);
    (void)g;
}

class Spa : public ::testing::Test {
protected:
    void SetUp() override {
        spa = d.open<CatSpa>(901);
        ASSERT_NE(spa, nullptr);
    }
    void stageAfter(int step) { stageSpa(g, d, spa, step); }
    GameHarness g{GameHarness::Config{.launch = false}};
    RoomDriver d{g};
    CatSpa* spa = nullptr;
};

TEST_F(Spa, TheTrayComesInAndTouchesWaitForItsStaging) {
    const Vec2 slot1 = v(L::kTraySlots[0]);
    for (double t : {0.5, 1.5, 2.9}) {  // before step 1 is staged, then during its 2 s pause
        g.wait(t - g.time());
        const Vec2 at = centre(spa->thing(L::Spa::Tools, 1));
        g.down(at.x, at.y);
        EXPECT_FALSE(d.picked()) << t;
        g.up(at.x, at.y);
    }
    g.wait(3.1 - g.time());
    EXPECT_EQ(spa->thing(L::Spa::Tools, 1)->getPosition(), slot1);
    EXPECT_EQ(spa->thing(L::Spa::TrayButtons, 1)->getPosition(), slot1);
    EXPECT_EQ(spa->thing(L::Spa::Tools, 4)->getPosition(), slot1 + (Vec2{L::kTrayAway, 0}));  // the second load waits
    EXPECT_GE(catSounds(g), 1);  // a meow with the staging
    // Only the step's own tool answers.
    g.down(centre(spa->thing(L::Spa::Tools, 2)).x, centre(spa->thing(L::Spa::Tools, 2)).y);
    EXPECT_FALSE(d.picked());
    g.up(centre(spa->thing(L::Spa::Tools, 2)).x, centre(spa->thing(L::Spa::Tools, 2)).y);
    d.grab(spa->thing(L::Spa::Tools, 1));
    EXPECT_TRUE(d.picked());
    EXPECT_EQ(d.itemIndex(), 1);
    EXPECT_EQ(spa->thing(L::Spa::Tools, 1)->getPictureName(), "Spa_Tool_2_Use.png");
    EXPECT_EQ(g.soundNames().back(), "pick_up_tool.mp3");
}

// Steps 1, 2, 3 and 5: one step of opacity per move over the target, done on
// the move after it reaches its end.
struct Soak {
    int step;
    Pt probe;
    const char* sound;  // the guarded rub sound, or the loop while the tool is held
    bool loops;
    int end;
};

class SpaSoak : public Spa, public ::testing::WithParamInterface<Soak> {
protected:
    Sprite* target() const {
        switch (GetParam().step) {
            case 1: return spa->thing(L::Spa::Water);
            case 2: return spa->thing(L::Spa::Foam);
            case 3: return spa->thing(L::Spa::Dirt);
            default: return spa->thing(L::Spa::Fluff);
        }
    }
};

TEST_P(SpaSoak, CountsMovesOverTheTargetAndKeepsThemWhenLetGo) {
    const Soak& c = GetParam();
    stageAfter(c.step);
    Sprite* t = target();
    const int start = t->getOpacity();
    const Vec2 on = fingerFor(centre(t), c.probe);
    d.grab(spa->thing(L::Spa::Tools, c.step));
    if (c.loops) EXPECT_TRUE(g.audio().looping(c.sound));
    // Round the cat, the working end off it all the way.
    const Vec2 taken = centre(spa->thing(L::Spa::Tools, c.step));
    d.moveAlong(taken, {taken.x, 740}, 5);
    d.moveAlong({taken.x, 740}, {1000, 740}, 10);
    EXPECT_EQ(t->getOpacity(), start);
    d.moveAlong({1000, 740}, on, 5);
    d.rubAt(on, 100);
    EXPECT_NE(t->getOpacity(), start);
    d.release();
    if (c.loops) EXPECT_FALSE(g.audio().looping(c.sound));
    EXPECT_EQ(g.soundNames().back(), "tool_back_to_place.mp3");
    g.wait(0.6);
    EXPECT_EQ(spa->thing(L::Spa::Tools, c.step)->getPosition(), v(L::kTraySlots[(c.step - 1) % 3]));
    EXPECT_EQ(spa->thing(L::Spa::Tools, c.step)->getPictureName(), L::kSpaToolPictures[c.step - 1]);
    const int kept = t->getOpacity();
    EXPECT_NE(kept, c.end);
    // Again: on to its end, and one more move anywhere finishes the step.
    d.grab(spa->thing(L::Spa::Tools, c.step));
    d.moveAlong(centre(spa->thing(L::Spa::Tools, c.step)), on, 5);
    const int from = t->getOpacity();
    int moves = 0;
    while (t->getOpacity() != c.end && moves < 300) d.rubAt(on, 1), ++moves;
    EXPECT_EQ(moves, std::abs(c.end - from)) << "one step a move";
    EXPECT_EQ(d.step(), c.step) << "done only on the move after its end";
    d.rubAt({1000, 740}, 1);
    EXPECT_EQ(d.step(), c.step + 1);
    EXPECT_EQ(t->getTag(), 100);
    EXPECT_FALSE(d.picked());
    if (!c.loops) EXPECT_GE(g.played(c.sound), 1);
    g.wait(0.6);
    EXPECT_EQ(spa->thing(L::Spa::Tools, c.step)->getPosition(), v(L::kTraySlots[(c.step - 1) % 3]));
    EXPECT_EQ(spa->thing(L::Spa::Tools, c.step)->getPictureName(), L::kSpaToolPictures[c.step - 1]);
    EXPECT_EQ(soundsStarting(g, "appreciation_"), 1);  // the small burst with praise
    EXPECT_EQ(g.findAll("podiumStartsExplosion.plist").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Steps, SpaSoak,
                         ::testing::Values(Soak{1, L::kWaterProbe, "GlueApply.mp3", false, 255},
                                           Soak{2, L::kFoamProbe, "ToolRub.mp3", false, 255},
                                           Soak{3, L::kShowerProbe, "shower_water.mp3", true, 0},
                                           Soak{5, L::kDryerProbe, "hairDryerWorks.mp3", true, 255}),
                         [](const auto& info) { return "Step" + std::to_string(info.param.step); });

TEST_F(Spa, TheShowerTakesTheWaterAndFoamWithTheDirtAndLeavesTheDrops) {
    stageAfter(3);
    const Vec2 on = fingerFor(centre(spa->thing(L::Spa::Dirt)), L::kShowerProbe);
    d.grab(spa->thing(L::Spa::Tools, 3));
    const Vec2 taken = centre(spa->thing(L::Spa::Tools, 3));
    EXPECT_TRUE(spa->effect(L::Spa::Shower)->isActive());
    EXPECT_EQ(spa->effect(L::Spa::Shower)->getPosition(), taken + v(L::kShowerProbe));
    EXPECT_EQ(spa->thing(L::Spa::Water)->getOpacity(), 255);
    EXPECT_EQ(spa->thing(L::Spa::Drops, 1)->getOpacity(), 0);
    d.moveAlong(taken, on, 5);
    EXPECT_EQ(spa->effect(L::Spa::Shower)->getPosition(), on + v(L::kShowerFollows));
    d.rubAt(on, 100);
    const int dirt = spa->thing(L::Spa::Dirt)->getOpacity();
    EXPECT_LT(dirt, 255);
    EXPECT_EQ(spa->thing(L::Spa::Water)->getOpacity(), dirt);
    EXPECT_EQ(spa->thing(L::Spa::Foam)->getOpacity(), dirt);
    for (int i = 1; i <= L::kDrops; ++i) EXPECT_EQ(spa->thing(L::Spa::Drops, i)->getOpacity(), 255 - dirt) << i;
    d.rubAt(on, 300);
    EXPECT_EQ(d.step(), 4);
    EXPECT_FALSE(spa->effect(L::Spa::Shower)->isActive());
    EXPECT_EQ(spa->thing(L::Spa::Water)->getOpacity(), 0);
    for (int i = 1; i <= L::kDrops; ++i) EXPECT_EQ(spa->thing(L::Spa::Drops, i)->getOpacity(), 255) << i;
}

TEST_F(Spa, TheTowelEndsItsStepOnlyWithTheLastOfTheFiftyDrops) {
    stageAfter(4);
    EXPECT_EQ(spa->thing(L::Spa::Tools, 4)->getPosition(), v(L::kTraySlots[0]));
    d.grab(spa->thing(L::Spa::Tools, 4));
    Vec2 at = centre(spa->thing(L::Spa::Tools, 4));
    for (int i = 1; i <= L::kDrops; ++i) {
        const Vec2 drop = d.screenPos(spa->thing(L::Spa::Drops, i));
        d.moveAlong(at, drop, 3);
        at = drop;
        int wiped = 0;
        for (int j = 1; j <= L::kDrops; ++j) wiped += spa->thing(L::Spa::Drops, j)->getTag() == 100;
        if (wiped < L::kDrops) EXPECT_EQ(d.step(), 4) << wiped;
    }
    EXPECT_EQ(d.step(), 5);
    for (int i = 1; i <= L::kDrops; ++i) EXPECT_EQ(spa->thing(L::Spa::Drops, i)->getOpacity(), 0);
    EXPECT_GE(g.played("ClothRub.mp3"), 1);
}

TEST_F(Spa, TheSprayNeedsAHundredPuffsAndSparklesEveryFifth) {
    stageAfter(6);
    const Vec2 on = fingerFor(centre(spa->thing(L::Spa::Fluff)), L::kSprayProbe);
    d.grab(spa->thing(L::Spa::Tools, 6));
    d.moveAlong(centre(spa->thing(L::Spa::Tools, 6)), on, 5);
    const int before = spa->thing(L::Spa::Fluff)->getTag();
    EXPECT_GT(before, 100);  // the last moves on the way already puffed
    EXPECT_TRUE(spa->effect(L::Spa::Spray)->isActive());
    EXPECT_EQ(spa->effect(L::Spa::Spray)->getPosition(), on + v(L::kSprayFollows));
    EXPECT_GT(spa->thing(L::Spa::Tools, 6)->getNumberOfRunningActions(), 0);  // a puff at most every 0.75 s
    // Every fifth puff brings a new sparkle (the newest in the scene; one lives
    // longer than five puffs take, so no new one can take a gone one's place).
    auto newest = [this]() -> const Node* {
        const auto all = g.findAll("CarShine.plist");
        return all.empty() ? nullptr : all.back();
    };
    int made = 0;
    const Node* last = newest();
    auto puff = [&] {
        d.rubAt(on, 1);
        if (const Node* n = newest(); n && n != last) {
            ++made, last = n;
            EXPECT_TRUE(spa->thing(L::Spa::Cat)->getBoundingBox().containsPoint(n->getPosition()));
        }
    };
    while (spa->thing(L::Spa::Fluff)->getTag() < 199) puff();
    EXPECT_EQ(d.step(), 6);
    EXPECT_EQ(made, 199 / 5 - before / 5);
    puff();
    EXPECT_EQ(spa->thing(L::Spa::Fluff)->getTag(), 200);
    EXPECT_EQ(d.step(), 7);
    EXPECT_EQ(made, 200 / 5 - before / 5);
    EXPECT_FALSE(spa->effect(L::Spa::Spray)->isActive());
    // Sparkles that have run out leave the scene.
    g.wait(3);
    EXPECT_TRUE(g.findAll("CarShine.plist").empty());
}

TEST_F(Spa, HintsPressTheToolToTakeAndGlideOverTheCatWhileItIsHeld) {
    d.waitFirstStaging();
    g.wait(0.1);
    auto h = d.hints();
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].kind, Hint::Shown::Kind::Tap);
    EXPECT_EQ(h[0].at, d.screenPos(spa->thing(L::Spa::Tools, 1)));
    d.grab(spa->thing(L::Spa::Tools, 1));
    g.frame();
    h = d.hints();
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].kind, Hint::Shown::Kind::Drag);
    EXPECT_TRUE(h[0].holding);
    EXPECT_EQ(h[0].at, v(L::kRubHintFrom));
    EXPECT_EQ(h[0].to, v(L::kRubHintTo));
    d.release();
    g.wait(0.6);
    h = d.hints();
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].kind, Hint::Shown::Kind::Tap);
}

// The last tool done: the tray goes, the celebration, the flag on disk, the
// pulsing menu button back to the select screen; the map then shows her clean.
TEST(SpaCompletion, TheCatIsRememberedCleanAfterARestart) {
    const std::string file = GameHarness::tempPath("cat-spa") + ".xml";
    {
        GameHarness g{GameHarness::Config{.settingsFile = file, .launch = false}};
        RoomDriver d{g};
        auto* spa = d.open<CatSpa>(901);
        stageSpa(g, d, spa, 6);
        spa->thing(L::Spa::Fluff)->setTag(199);
        d.grab(spa->thing(L::Spa::Tools, 6));
        d.moveAlong(centre(spa->thing(L::Spa::Tools, 6)), fingerFor(centre(spa->thing(L::Spa::Fluff)), L::kSprayProbe),
                    5);
        ASSERT_EQ(d.step(), 7);
        g.wait(1.1);  // step 7 is staged a second later
        EXPECT_TRUE(onDisk(file).getBool("LevelCleaned901"));
        g.wait(2.1);
        EXPECT_GT(spa->panel->menuButton->getNumberOfRunningActions(), 0);
        EXPECT_EQ(spa->thing(L::Spa::Tools, 6)->getPosition(), v(L::kTraySlots[2]) + (Vec2{L::kTrayAway, 0}));
        EXPECT_TRUE(d.hints().empty());
        const Vec2 menu = centre(spa->panel->menuButton);
        g.tap(menu.x, menu.y);
        g.wait(1.2);
        EXPECT_EQ(g.screen(), "CatLevelScreen");
    }
    GameHarness again{GameHarness::Config{.settingsFile = file, .launch = false}};
    moor::Director::get().replaceScene(LevelScreen::createScene(), 0);
    again.frame();
    auto* map = again.layer<LevelScreen>();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->catDirt->isVisible());
    // And a new bath starts from the dirty cat; the flag stays.
    RoomDriver d{again};
    auto* spa = d.open<CatSpa>(901);
    EXPECT_EQ(spa->thing(L::Spa::Dirt)->getOpacity(), 255);
    EXPECT_EQ(d.step(), 1);
    EXPECT_TRUE(moor::Settings::get().getBool("LevelCleaned901"));
    std::remove(file.c_str());
}

// ---------------------------------------------------------------- dress-up

class DressUp : public ::testing::Test {
protected:
    void SetUp() override { open(); }
    void open() {
        du = g.openScreen<CatDressUp>(902);
        ASSERT_NE(du, nullptr);
        g.wait(1.1);  // the wardrobe comes in
    }
    void settle() { g.wait(1.1); }
    void category(int k) {
        g.tap(du->thing(L::DressUp::CategoryButtons, k));
        settle();
    }
    // Pages to item n's page and taps its thumbnail.
    void choose(int n) {
        const int page = (n + 2) / 3;
        while (du->clothPage < page) g.tap(du->thing(L::DressUp::DownArrow)), settle();
        while (du->clothPage > page) g.tap(du->thing(L::DressUp::UpArrow)), settle();
        g.tap(du->thing(L::DressUp::Thumbnails, n));
    }
    GameHarness g{GameHarness::Config{.launch = false}};
    CatDressUp* du = nullptr;
};

TEST_F(DressUp, ArrowsPageThroughThreeThumbnailsAtATimeAndAreInertAtTheEnds) {
    EXPECT_EQ(du->thing(L::DressUp::UpArrow)->getOpacity(), 100);
    EXPECT_EQ(du->thing(L::DressUp::DownArrow)->getOpacity(), 255);
    g.tap(du->thing(L::DressUp::UpArrow));
    EXPECT_EQ(du->clothPage, 1);
    for (int page = 2; page <= 4; ++page) {
        g.tap(du->thing(L::DressUp::DownArrow));
        EXPECT_EQ(du->clothPage, page);
        g.tap(du->thing(L::DressUp::DownArrow));  // the page is still changing
        EXPECT_EQ(du->clothPage, page);
        settle();
        for (int n = 1; n <= L::kItems; ++n)
            EXPECT_FLOAT_EQ(du->thing(L::DressUp::Thumbnails, n)->getScale(),
                            n >= 3 * page - 2 && n <= 3 * page ? 1.f : 0.f)
                << n;
    }
    EXPECT_EQ(du->thing(L::DressUp::DownArrow)->getOpacity(), 100);
    EXPECT_EQ(du->thing(L::DressUp::UpArrow)->getOpacity(), 255);
    g.tap(du->thing(L::DressUp::DownArrow));
    EXPECT_EQ(du->clothPage, 4);
    g.tap(du->thing(L::DressUp::UpArrow));
    EXPECT_EQ(du->clothPage, 3);
}

TEST_F(DressUp, AChoiceIsWornStoredOnDiskAndCheered) {
    category(4);
    const int sounds = catSounds(g);
    choose(5);
    EXPECT_EQ(du->thing(L::DressUp::Worn, 4)->getPictureName(), "CatDressup_Shoe_5.png");
    EXPECT_EQ(du->wornItems[4], 5);
    EXPECT_EQ(onDisk(g.settingsFile()).getInt("CatDressUp4"), 5);
    EXPECT_EQ(catSounds(g), sounds + 1);
    EXPECT_GT(du->thing(L::DressUp::Tail)->getNumberOfRunningActions(), 0);
    // A second item replaces the first, in the store too.
    choose(10);
    EXPECT_EQ(du->thing(L::DressUp::Worn, 4)->getPictureName(), "CatDressup_Shoe_10.png");
    EXPECT_EQ(onDisk(g.settingsFile()).getInt("CatDressUp4"), 10);
    EXPECT_EQ(catSounds(g), sounds + 1);  // the tail was still wagging
}

TEST_F(DressUp, ChangingCategoryGoesBackToPageOneAndKeepsWhatIsWorn) {
    choose(8);
    ASSERT_EQ(du->clothPage, 3);
    g.tap(du->thing(L::DressUp::CategoryButtons, 2));
    EXPECT_EQ(du->clothType, 2);
    g.tap(du->thing(L::DressUp::CategoryButtons, 3));  // the wardrobe is still sliding
    EXPECT_EQ(du->clothType, 2);
    settle();
    EXPECT_EQ(du->clothPage, 1);
    EXPECT_EQ(du->thing(L::DressUp::Thumbnails, 1)->getPictureName(), "CatDressup_Cap_Thumb_1.png");
    EXPECT_FLOAT_EQ(du->thing(L::DressUp::Thumbnails, 1)->getScale(), 1.f);
    EXPECT_FLOAT_EQ(du->thing(L::DressUp::Thumbnails, 7)->getScale(), 0.f);
    EXPECT_FLOAT_EQ(du->thing(L::DressUp::CategoryButtons, 2)->getScale(), 1.f);
    EXPECT_FLOAT_EQ(du->thing(L::DressUp::CategoryButtons, 1)->getScale(), 0.8f);
    EXPECT_EQ(du->thing(L::DressUp::Worn, 1)->getPictureName(), "CatDressup_Dress_8.png");
}

// A thumbnail of one category puts its item on whatever number was chosen in
// another just before; its number is stored under that category's key.
TEST_F(DressUp, AfterAChoiceInOneCategoryEveryThumbnailOfAnotherPutsItsItemOn) {
    static const char* const worn[4] = {"CatDressup_Dress_", "CatDressup_Cap_", "CatDressup_Glass_",
                                        "CatDressup_Shoe_"};
    for (int n = 1; n <= L::kItems; ++n) {
        for (int k = 1; k <= 4; ++k) {
            category(k);
            choose(n);
            EXPECT_EQ(du->thing(L::DressUp::Worn, k)->getPictureName(), worn[k - 1] + std::to_string(n) + ".png")
                << "item " << n << " of category " << k;
            EXPECT_EQ(onDisk(g.settingsFile()).getInt("CatDressUp" + std::to_string(k)), n);
        }
    }
}

// The item worn in a category is not put on again: no second cheer.
TEST_F(DressUp, TheItemWornIsNotPutOnAgain) {
    choose(2);
    const int sounds = catSounds(g);
    g.wait(3.1);  // the tail is still
    choose(2);
    EXPECT_EQ(catSounds(g), sounds);
}

// Done needs a choice in each category in this visit; what earlier visits
// stored neither dresses the cat nor counts.
TEST_F(DressUp, AllFourInOneVisitMakeTheMenuPulseAndOpenThePopUp) {
    for (int k = 1; k <= 4; ++k) moor::Settings::get().setInt("CatDressUp" + std::to_string(k), k);
    open();
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(du->thing(L::DressUp::Worn, k)->getPictureName(), "") << "bare at each visit";
    for (int k = 1; k <= 3; ++k) {
        category(k);
        choose(k + 3);
    }
    EXPECT_FALSE(Game::state().CatDressupDone);
    EXPECT_EQ(du->panel->menuButton->getNumberOfRunningActions(), 0);
    category(4);
    choose(7);
    EXPECT_TRUE(Game::state().CatDressupDone);
    EXPECT_EQ(du->wornItems[4], 7);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(du->wornItems[k], k + 3);
    g.wait(0.6);
    EXPECT_GT(du->panel->menuButton->getNumberOfRunningActions(), 0);
    const Vec2 menu = centre(du->panel->menuButton);
    g.tap(menu.x, menu.y);
    g.wait(0.6);
    EXPECT_TRUE(hasPopUp(du->panel));
    EXPECT_EQ(g.screen(), "CatDressUp");
}

TEST_F(DressUp, UnfinishedItsMenuGoesBackToTheCatCorner) {
    category(3);
    choose(1);
    g.backKey();
    g.wait(1.2);
    EXPECT_EQ(g.screen(), "CatLevelScreen");
    EXPECT_EQ(Game::state().whichLevelSelected, 9);
}

// After the spa, the map wears what the dress-up stored, also after a restart.
TEST(DressUpProgress, TheMapShowsTheStoredClothesAfterARestart) {
    const std::string file = GameHarness::tempPath("cat-dress") + ".xml";
    const int items[5] = {0, 4, 9, 2, 6};
    {
        GameHarness g{GameHarness::Config{.settingsFile = file, .launch = false}};
        moor::Settings::get().setBool("LevelCleaned901", true);
        moor::Settings::get().flush();
        auto* du = g.openScreen<CatDressUp>(902);
        g.wait(1.1);
        for (int k = 1; k <= 4; ++k) {
            g.tap(du->thing(L::DressUp::CategoryButtons, k));
            g.wait(1.1);
            while (du->clothPage < (items[k] + 2) / 3) {
                g.tap(du->thing(L::DressUp::DownArrow));
                g.wait(1.1);
            }
            g.tap(du->thing(L::DressUp::Thumbnails, items[k]));
        }
    }
    GameHarness again{GameHarness::Config{.settingsFile = file, .launch = false}};
    moor::Director::get().replaceScene(LevelScreen::createScene(), 0);
    again.frame();
    auto* map = again.layer<LevelScreen>();
    ASSERT_NE(map, nullptr);
    const char* prefixes[4] = {"CatDressup_Dress_", "CatDressup_Cap_", "CatDressup_Glass_", "CatDressup_Shoe_"};
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(map->clothes[k - 1]->getPictureName(), prefixes[k - 1] + std::to_string(items[k]) + ".png");
    std::remove(file.c_str());
}

}  // namespace
