// The jigsaw: its select screen and the puzzle, played through touches.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameHarness.h"
#include "base/Game.h"
#include "common/setting_penal.h"
#include "devtools/Autoplay.h"
#include "jigsaw/JigSawLevelPlay.h"
#include "jigsaw/JigSawLevelScreen.h"
#include "jigsaw/JigsawLayout.h"

using moor::Node;
using moor::Vec2;

namespace {

class JigsawSelect : public ::testing::Test {
protected:
    GameHarness g{GameHarness::Config{.launch = false}};
};

class Jigsaw : public ::testing::Test {
protected:
    JigSawLevelPlay* openPuzzle(int puzzle) {
        Game::state().WhichColorBookLevelSelected = puzzle;
        JigSawLevelPlay* j = g.openScreen<JigSawLevelPlay>(801);
        g.wait(2.6);  // the first piece is on the tray
        return j;
    }
    // Carries the piece on the tray so that its centre ends at `to`, and lets go.
    void carry(JigSawLevelPlay* j, Vec2 to) {
        const Vec2 from = centre(j->current());
        g.down(from.x, from.y);
        for (int i = 1; i <= 10; ++i) g.move(from.x + (to.x - from.x) * i / 10.f, from.y + (to.y - from.y) * i / 10.f);
        g.up(to.x, to.y);
    }
    void placeAll(JigSawLevelPlay* j) {
        for (int n = 1; n <= j->pieceCount; ++n) {
            ASSERT_EQ(j->currentPiece, n);
            carry(j, j->targets[j->pieceOrder[n]]);
            g.wait(1.1);  // flies in, and the next comes out
        }
    }
    GameHarness g{GameHarness::Config{.launch = false}};
};

}  // namespace

TEST_F(JigsawSelect, AKeptSecondPageShowsPuzzlesFourToSixWithTheNextArrowDimmed) {
    Game::state().whichJigSawPage = 2;
    auto* s = g.openScreen<JigSawLevelScreen>(8);
    ASSERT_NE(s, nullptr);
    g.wait(2.1);
    for (int k = 1; k <= 6; ++k)
        EXPECT_FLOAT_EQ(s->thing(SelectPage::Thumbnails, k)->getScaleX(), k >= 4 ? 1.f : 0.f) << k;
    EXPECT_EQ(s->thing(SelectPage::NextArrow)->getOpacity(), 150);
    EXPECT_EQ(s->thing(SelectPage::PrevArrow)->getOpacity(), 255);
    g.tap(s->thing(SelectPage::NextArrow));  // dimmed: nothing
    EXPECT_EQ(Game::state().whichJigSawPage, 2);
    g.tap(s->thing(SelectPage::PrevArrow));
    EXPECT_EQ(Game::state().whichJigSawPage, 1);
    EXPECT_EQ(g.played("button_tap_new.mp3"), 1);
    // During the 2 s of a page change neither arrow answers.
    g.wait(1.0);
    g.tap(s->thing(SelectPage::NextArrow));
    EXPECT_EQ(Game::state().whichJigSawPage, 1);
}

TEST_F(JigsawSelect, ChoosingAPuzzleOpensItAndKeepsThePage) {
    Game::state().whichJigSawPage = 2;
    auto* s = g.openScreen<JigSawLevelScreen>(8);
    g.wait(1.5);  // still growing: a tap does nothing
    g.tap(s->thing(SelectPage::Thumbnails, 5));
    EXPECT_EQ(Game::state().whichLevelSelected, 8);
    g.wait(0.6);
    g.tap(s->thing(SelectPage::Thumbnails, 5));
    EXPECT_EQ(Game::state().WhichColorBookLevelSelected, 5);
    EXPECT_EQ(Game::state().whichLevelSelected, 801);
    EXPECT_EQ(g.played("item_selection.mp3"), 1);
    g.wait(1.1);
    EXPECT_EQ(g.screen(), "JigSawLevelPlay");
    EXPECT_EQ(Game::state().whichJigSawPage, 2);
    auto* j = g.layer<JigSawLevelPlay>();
    EXPECT_EQ(j->pieceCount, 9);
    EXPECT_EQ(j->imageNumber, 2);
}

// A 6-piece and a 9-piece puzzle to the end: the pieces come out one at a
// time in the shuffled order and the full picture ends it.
TEST_F(Jigsaw, SixAndNinePiecesToTheFullPicture) {
    for (int puzzle : {3, 4}) {
        SCOPED_TRACE(puzzle);
        JigSawLevelPlay* j = openPuzzle(puzzle);
        ASSERT_NE(j, nullptr);
        EXPECT_EQ(j->outline->getPictureName(), puzzle == 3 ? "JS_Line_6.png" : "JS_Line_9.png");
        std::vector<int> order(j->pieceOrder + 1, j->pieceOrder + 1 + j->pieceCount);
        std::sort(order.begin(), order.end());
        for (int k = 1; k <= j->pieceCount; ++k) EXPECT_EQ(order[static_cast<size_t>(k - 1)], k);
        placeAll(j);
        EXPECT_EQ(j->currentPiece, j->pieceCount + 1);
        EXPECT_EQ(j->picture->getPictureName(), "Puzzle_Full" + std::to_string(puzzle) + ".png");
        // Done: touches anywhere are ignored, nothing reads past the pieces.
        g.tap(123, 361);
        EXPECT_FALSE(j->isPicked);
        g.wait(2.1);
        EXPECT_EQ(j->picture->getPosition(), (Vec2{512, 411}));
    }
}

TEST_F(Jigsaw, AWrongDropFliesBackToWhereItWasTakenAndCannotBeTakenInFlight) {
    JigSawLevelPlay* j = openPuzzle(1);
    const Vec2 tray = j->current()->getPosition();
    carry(j, {900, 700});  // far from every target
    EXPECT_EQ(g.played("wrong_item.mp3"), 1);
    EXPECT_EQ(g.played("tool_back_to_place.mp3"), 1);
    const Vec2 flying = centre(j->current());
    g.down(flying.x, flying.y);
    EXPECT_FALSE(j->isPicked);
    g.up(flying.x, flying.y);
    g.wait(0.6);
    EXPECT_EQ(j->current()->getPosition(), tray);
    EXPECT_FLOAT_EQ(j->current()->getScaleX(), 0.3f);
    EXPECT_EQ(j->currentPiece, 1);
}

// A touch that ends under a modal pop-up changes nothing: the piece stays in
// the hand and the next touch drags it on.
TEST_F(Jigsaw, ATouchEndingUnderThePopUpKeepsThePieceInHand) {
    JigSawLevelPlay* j = openPuzzle(2);
    const Vec2 from = centre(j->current());
    g.down(from.x, from.y);
    g.move(500, 300);
    Game::state().isExitShow = true;
    g.up(500, 300);
    EXPECT_TRUE(j->isPicked);
    Game::state().isExitShow = false;
    g.down(500, 300);
    g.move(520, 320);
    EXPECT_EQ(j->current()->getPosition(), (Vec2{520, 320}));
}

// The puzzle number is shared with the colouring book (1..20): one out of range
// opens the nearest puzzle and says so.
TEST_F(Jigsaw, APuzzleNumberOutOfRangeIsClampedWithALogLine) {
    JigSawLevelPlay* j = openPuzzle(15);
    EXPECT_EQ(j->puzzle, 6);
    EXPECT_EQ(j->pieceCount, 9);
    EXPECT_TRUE(std::any_of(g.log().begin(), g.log().end(),
                            [](const std::string& l) { return l.find("puzzle 15") != std::string::npos; }));
}

TEST_F(Jigsaw, TheMenuGoesBackToThePuzzleSelect) {
    JigSawLevelPlay* j = openPuzzle(1);
    j->panel->Level_page();
    g.wait(0.6);
    EXPECT_EQ(g.screen(), "JigSawLevelScreen");
    EXPECT_EQ(Game::state().whichLevelSelected, 8);
}

// The demo knows no targets: it reads the frame and tries its parts in turn.
TEST_F(Jigsaw, TheDemoFinishesANinePiecePuzzle) {
    JigSawLevelPlay* j = openPuzzle(5);
    Autoplay autoplay{Autoplay::Config{.place = 8}};
    g.handTo(&autoplay);
    g.runUntil([&] { return j->currentPiece > j->pieceCount; }, 600);
    EXPECT_EQ(j->currentPiece, 10) << autoplay.status();
}
