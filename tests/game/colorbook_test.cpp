// The colouring book: its page select and the colouring page, played through touches.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameHarness.h"
#include "base/Game.h"
#include "colorbook/ColorBookLayout.h"
#include "colorbook/ColorBookLevelScreen.h"
#include "colorbook/ColorBookPlay.h"
#include "common/setting_penal.h"
#include "core/sprite.h"

using moor::Node;
using moor::Vec2;

namespace {

class ColorBookSelect : public ::testing::Test {
protected:
    GameHarness g{GameHarness::Config{.launch = false}};
};

class ColorBook : public ::testing::Test {
protected:
    void SetUp() override {
        Game::state().WhichColorBookLevelSelected = 3;
        c = g.openScreen<ColorBookPlay>(701);
        ASSERT_NE(c, nullptr);
    }
    long long painted() const { return c->strokes->paintedSinceClear(); }
    GameHarness g{GameHarness::Config{.launch = false}};
    ColorBookPlay* c = nullptr;
};

}  // namespace

TEST_F(ColorBookSelect, TheArrowsStayWithinThePagesAndWaitForAPageToTurnIn) {
    auto* s = g.openScreen<ColorBookLevelScreen>(7);
    g.wait(2.1);
    for (int n = 1; n <= 20; ++n) EXPECT_FLOAT_EQ(s->thing(SelectPage::Thumbnails, n)->getScaleX(), n <= 5 ? 1.f : 0.f);
    EXPECT_EQ(s->thing(SelectPage::PrevArrow)->getOpacity(), 150);
    g.tap(s->thing(SelectPage::PrevArrow));
    EXPECT_EQ(Game::state().whichColorBookPage, 1);
    for (int page = 2; page <= 4; ++page) {
        g.tap(s->thing(SelectPage::NextArrow));
        EXPECT_EQ(Game::state().whichColorBookPage, page);
        g.tap(s->thing(SelectPage::NextArrow));  // within 2 s: nothing
        EXPECT_EQ(Game::state().whichColorBookPage, page);
        g.wait(2.1);
    }
    EXPECT_EQ(s->thing(SelectPage::NextArrow)->getOpacity(), 150);
    g.tap(s->thing(SelectPage::NextArrow));
    EXPECT_EQ(Game::state().whichColorBookPage, 4);
    for (int n = 16; n <= 20; ++n) EXPECT_FLOAT_EQ(s->thing(SelectPage::Thumbnails, n)->getScaleX(), 1.f);
}

TEST_F(ColorBookSelect, APictureOpensItsPageAndASecondTapDoesNothing) {
    Game::state().whichColorBookPage = 2;
    auto* s = g.openScreen<ColorBookLevelScreen>(7);
    g.wait(1.5);  // still turning in
    g.tap(s->thing(SelectPage::Thumbnails, 8));
    EXPECT_EQ(Game::state().whichLevelSelected, 7);
    g.wait(0.6);
    g.tap(s->thing(SelectPage::Thumbnails, 8));
    EXPECT_EQ(Game::state().WhichColorBookLevelSelected, 8);
    EXPECT_EQ(Game::state().whichLevelSelected, 701);
    g.tap(s->thing(SelectPage::Thumbnails, 9));  // input is off now
    EXPECT_EQ(Game::state().WhichColorBookLevelSelected, 8);
    g.wait(1.1);
    EXPECT_EQ(g.screen(), "ColorBookPlay");
    EXPECT_EQ(g.layer<ColorBookPlay>()->outline->getPictureName(), "CB_ColorImages_8.png");
}

// Every move lays one segment from the last point, however far the finger went.
TEST_F(ColorBook, AStrokeJoinsEveryMoveAndGoesOnOverThePalette) {
    g.down(500, 400);
    EXPECT_EQ(painted(), 1);  // the dot under the finger
    EXPECT_TRUE(c->isDrawing);
    g.move(900, 100);
    g.move(60, 700);  // over the palette: still painting
    EXPECT_EQ(painted(), 3);
    g.up(60, 700);
    EXPECT_FALSE(c->isDrawing);
}

TEST_F(ColorBook, ATouchStartingOnThePalettePaintsNothing) {
    g.down(100, 400);
    g.move(600, 400);
    g.up(600, 400);
    EXPECT_EQ(painted(), 0);
}

TEST_F(ColorBook, ACrayonIsChosenByLiftingTheFingerOnIt) {
    EXPECT_EQ(c->colorIndex, 1);
    EXPECT_FALSE(c->thing(ColorBookLayout::Caps, 1)->isVisible());  // the chosen crayon shows without its cap
    const Vec2 crayon3 = centre(c->thing(ColorBookLayout::Crayons, 3));
    g.down(crayon3.x, crayon3.y);
    EXPECT_EQ(c->colorIndex, 1);
    g.up(crayon3.x, crayon3.y);
    EXPECT_EQ(c->colorIndex, 3);
    EXPECT_TRUE(c->thing(ColorBookLayout::Caps, 1)->isVisible());
    EXPECT_FALSE(c->thing(ColorBookLayout::Caps, 3)->isVisible());
    // A stroke ending on a crayon chooses it too.
    const Vec2 crayon2 = centre(c->thing(ColorBookLayout::Crayons, 2));
    g.down(500, 400);
    g.move(crayon2.x, crayon2.y);
    g.up(crayon2.x, crayon2.y);
    EXPECT_EQ(c->colorIndex, 2);
    EXPECT_EQ(g.played("button_tap_new.mp3"), 2);
}

TEST_F(ColorBook, ThePaletteHasThreePagesOfFour) {
    struct Page {
        bool up, down;
        int first;
    };
    const Page pages[] = {{true, false, 1}, {true, true, 5}, {false, true, 9}};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_EQ(c->palettePage, k + 1);
        EXPECT_EQ(c->thing(ColorBookLayout::UpArrow)->isVisible(), pages[k].up);
        EXPECT_EQ(c->thing(ColorBookLayout::DownArrow)->isVisible(), pages[k].down);
        for (int n = 1; n <= 12; ++n)
            EXPECT_EQ(c->thing(ColorBookLayout::Crayons, n)->isVisible(), n >= pages[k].first && n < pages[k].first + 4)
                << n;
        if (k < 2) g.tap(c->thing(ColorBookLayout::UpArrow));
    }
    g.tap(c->thing(ColorBookLayout::UpArrow));  // hidden on page 3: nothing
    EXPECT_EQ(c->palettePage, 3);
}

TEST_F(ColorBook, TheEraserPaintsWhiteAndClearTakesEverything) {
    g.tap(c->thing(ColorBookLayout::EraserButton));
    EXPECT_EQ(c->colorIndex, 0);
    for (int n = 1; n <= 12; ++n) EXPECT_TRUE(c->thing(ColorBookLayout::Caps, n)->isVisible());
    g.down(500, 400);
    g.move(520, 420);
    g.up(520, 420);
    EXPECT_EQ(painted(), 2);
    g.tap(c->thing(ColorBookLayout::ClearButton));
    EXPECT_EQ(painted(), 0);
}

// Done goes back to the page select and leaves the code of the select there,
// so its menu button opens the pop-up instead of the page select again.
TEST_F(ColorBook, DoneLeadsBackToThePageSelectWhoseMenuOpensThePopUp) {
    EXPECT_GT(c->panel->menuButton->getPositionX(), 900);  // top right on this screen
    g.tap(c->thing(ColorBookLayout::DoneButton));
    EXPECT_EQ(Game::state().whichLevelSelected, 7);
    g.wait(0.6);
    ASSERT_EQ(g.screen(), "ColorBookLevelScreen");
    g.layer<ColorBookLevelScreen>()->panel->Level_page();
    g.frame();
    EXPECT_TRUE(Game::state().isExitShow);
    EXPECT_NE(g.find("EXIT_YES.png"), nullptr);
}

// Headless nothing takes the paint into pixels: what is held stays bounded.
TEST_F(ColorBook, TenMinutesOfPaintingKeepMemoryFlat) {
    g.down(500, 400);
    for (int i = 0; i < 200000; ++i) c->strokes->drawSegment({500, 400}, {501.f + static_cast<float>(i % 7), 400}, 10, {1, 0, 0, 1});
    EXPECT_LE(c->strokes->pendingCount(), moor::PaintCanvas::kMaxPending);
    EXPECT_EQ(painted(), 200001);
}
