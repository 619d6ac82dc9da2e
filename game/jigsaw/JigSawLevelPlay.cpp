#include "jigsaw/JigSawLevelPlay.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/Game.h"
#include "common/Hint.h"
#include "common/Overlays.h"
#include "common/Particle.h"
#include "common/setting_penal.h"
#include "core/action.h"
#include "core/log.h"
#include "core/random.h"
#include "jigsaw/JigsawLayout.h"

using namespace moor;
using namespace JigsawLayout;

namespace {

// How puzzle n (1..kPuzzles) is cut: the first three in six pieces, the rest
// in nine, each set numbering its pictures from 1.
struct Cut {
    int pieces, image;
};
Cut cutOf(int puzzle) { return puzzle <= 3 ? Cut{6, puzzle} : Cut{9, puzzle - 3}; }

}  // namespace

Scene* JigSawLevelPlay::createScene(const Activity& row) { return createScreenScene<JigSawLevelPlay>(&row); }
JigSawLevelPlay* JigSawLevelPlay::create(const Activity& row) { return createScreen<JigSawLevelPlay>(&row); }

bool JigSawLevelPlay::init() {
    if (!beginScreen(true)) return false;
    addOverlays(this, panel, particle, hint);

    // The number is shared with the colouring book, whose pictures go up to 20.
    puzzle = Game::state().WhichColorBookLevelSelected;
    if (puzzle < 1 || puzzle > kPuzzles) {
        const int given = puzzle;
        puzzle = given < 1 ? 1 : kPuzzles;
        logLine("jigsaw: puzzle " + std::to_string(given) + " does not exist; showing puzzle " + std::to_string(puzzle));
    }
    const Cut cut = cutOf(puzzle);
    pieceCount = cut.pieces;
    imageNumber = cut.image;
    const Pt* cells = pieceCount == 6 ? kTargets6 : kTargets9;

    background = addSprite(this, "JS_PA_Bg.png", 512, 384);
    picture = addSprite(this, numbered("GrayScale_%d.png", puzzle), 0, 0);
    picture->setPosition(kPicture.x * scaleX, kUp + kPicture.y * scaleY);
    const Pt o = pieceCount == 9 ? kOutline9 : kOutline6;
    outline = addSprite(this, pieceCount == 9 ? "JS_Line_9.png" : "JS_Line_6.png", 0, 0, 5);
    outline->setPosition(o.x * scaleX, kUp + o.y * scaleY);
    picture->setScale(0);
    outline->setScale(0);
    tray = addSprite(this, "JS_PA__Button.png", kTray.x, kTray.y);
    tray->setScale(0);
    for (int k = 1; k <= pieceCount; ++k) {
        pieces[k] = addSprite(this, numbered("Puzzle%d_%d_%d.png", pieceCount, imageNumber, k), 0, 0, 10);
        pieces[k]->setScale(0);
        pieces[k]->setPosition(tray->getPosition());
        pieceOrder[k] = k;
        targets[k] = {cells[k - 1].x * scaleX, kUp + cells[k - 1].y * scaleY};
    }
    for (int j = 1; j <= pieceCount; ++j) std::swap(pieceOrder[j], pieceOrder[Random::get().uniformInt(1, pieceCount)]);

    picture->runAction(act::scaleTo(1, pieceScale));
    outline->runAction(act::scaleTo(1, pieceScale));
    tray->runAction(act::seq({act::delay(1), act::scaleTo(0.5, scaleX, scaleY)}));
    pieces[pieceOrder[1]]->runAction(act::seq({act::delay(2), act::scaleTo(0.5, pieceScale / 3)}));
    endScreen();
    return true;
}

// Once nine pieces are in, currentPiece is 10, one past the last slot of pieceOrder, so the range
// test has to come before the lookup.
Sprite* JigSawLevelPlay::current() const {
    // The range first: after the last piece there is none.
    if (currentPiece < 1 || currentPiece > pieceCount) return nullptr;
    return pieces[pieceOrder[currentPiece]];
}

void JigSawLevelPlay::onTouchesBegan(const Touches& touches) {
    if (touches.empty() || Game::state().isExitShow) return;
    Sprite* piece = current();
    if (!piece) return;
    const Vec2 p = convertToNodeSpace(touches[0]->getLocation());
    if (!piece->getBoundingBox().containsPoint(p) || piece->getNumberOfRunningActions() > 0) return;
    isPicked = true;
    panel->ToolPickSound();
    pickPos = piece->getPosition();
    piece->runAction(act::scaleTo(0.25, pieceScale));
}

void JigSawLevelPlay::onTouchesMoved(const Touches& touches) {
    if (touches.empty() || Game::state().isExitShow || !isPicked) return;
    if (Sprite* piece = current()) piece->setPosition(convertToNodeSpace(touches[0]->getLocation()));
}

void JigSawLevelPlay::onTouchesEnded(const Touches& touches) {
    if (touches.empty() || Game::state().isExitShow || !isPicked) return;
    Sprite* piece = current();
    if (!piece) return;
    const int k = pieceOrder[currentPiece];
    if (piece->getBoundingBox().containsPoint(targets[k])) {
        isPicked = false;
        piece->runAction(act::seq({act::spawn({act::moveTo(0.5, targets[k]), act::scaleTo(0.5, pieceScale)}),
                                   act::call([this, piece, k] { placed(piece, k); })}));
    } else {
        panel->PlaySound("wrong_item.mp3");
        panel->ToolDropSound();
        piece->stopAllActions();
        piece->runAction(act::spawn({act::moveTo(0.5, pickPos), act::scaleTo(0.5, pieceScale / 3)}));
    }
    isPicked = false;
}

void JigSawLevelPlay::placed(Sprite* piece, int k) {
    panel->PlaySound("item_selection.mp3");
    // A settled piece drops from layer 10 to 1, under the outline at 5 and the pieces still to
    // come.
    piece->setLocalZOrder(1);
    particle->showParticle(targets[k], false, 0);
    // Worked out before the increment. After the sixth of six pieces it is false, currentPiece
    // becomes 7 and current() returns null, so later touches do nothing.
    const bool more = currentPiece < pieceCount;
    ++currentPiece;
    if (more) pieces[pieceOrder[currentPiece]]->runAction(act::scaleTo(0.5, pieceScale / 3));
    else runAction(act::seq({act::delay(0.5), act::call([this] { completed(); })}));
}

void JigSawLevelPlay::completed() {
    tray->runAction(act::scaleTo(0.5, 0));
    picture->setTexture(numbered("Puzzle_Full%d.png", puzzle));
    const Vec2 middle{kFinished.x * scaleX, kUp + kFinished.y * scaleY};
    picture->runAction(act::seq({act::delay(1), act::moveTo(1, middle)}));
    outline->runAction(act::seq({act::delay(1), act::spawn({act::fadeTo(1, 0), act::moveTo(1, middle)})}));
    for (int k = 1; k <= pieceCount; ++k) pieces[k]->runAction(act::fadeTo(1, 0));
    particle->showParticle(background->getPosition(), true, 1);
    hint->announce({Hint::Event::Kind::Finished});
}

void JigSawLevelPlay::inspect(Inspector& out) const {
    out.field("puzzle", puzzle);
    out.field("pieceCount", pieceCount);
    out.field("currentPiece", currentPiece);
    out.field("isPicked", isPicked ? 1 : 0);
}

std::vector<std::string> JigSawLevelPlay::pictures() {
    // The puzzle about to open, as the screen will clamp it.
    const int puzzle = std::clamp(Game::state().WhichColorBookLevelSelected, 1, kPuzzles);
    const Cut cut = cutOf(puzzle);
    std::vector<std::string> v = {numbered("GrayScale_%d.png", puzzle),
                                  cut.pieces == 6 ? "JS_Line_6.png" : "JS_Line_9.png", "JS_PA_Bg.png",
                                  "JS_PA__Button.png", numbered("Puzzle_Full%d.png", puzzle)};
    for (int k = 1; k <= cut.pieces; ++k) v.push_back(numbered("Puzzle%d_%d_%d.png", cut.pieces, cut.image, k));
    return v;
}
