/*
 * Shows a map wider than the screen and opens the activity whose place is tapped. Places, boards
 * and scenery hang on strip, a layer that slides sideways, while the arrow buttons hang on the
 * screen and stay put. buildStrip lays out the places by activity code and buildCat dresses the
 * ninth. The touch handlers tell a tap from a drag and do nothing while the strip runs an action.
 * The global LyrX keeps the scroll position between visits, and choosePlace passes the choice on
 * in globals.
 */
#include "menus/LevelScreen.h"

#include <algorithm>
#include <cstdio>

#include "app/Activities.h"
#include "app/GameApp.h"
#include "app/Globals.h"
#include "app/Router.h"
#include "app/ScreenPictures.h"
#include "common/Hint.h"
#include "common/Overlays.h"
#include "common/Particle.h"
#include "common/setting_penal.h"
#include "core/action.h"
#include "core/random.h"
#include "core/settings.h"

using namespace moor;

namespace {

// Where each activity's place lies on the strip; its pictures are the activity's.
struct Place {
    float x, y;
    const char* board;  // null: an empty board parked off every screen
    float bx, by;
};

// By activity code - 1. The jigsaw's and the cat's x are worked out in buildStrip.
const Place kPlaceTable[LevelScreen::kPlaces] = {
    {214, 340, "LS_GARDEN_Board.png", 131, 449},
    {713, 270, "LS_SP_Board.png", 897, 455},
    {1340, 532, nullptr, 0, 0},
    {1719, 532, nullptr, 0, 0},
    {2077, 532, nullptr, 0, 0},
    {1517, 292, nullptr, 0, 0},
    {1840, 292, nullptr, 0, 0},
    {0, 292, nullptr, 0, 0},
    {0, 92, "LS_CAT_Board.png", 2082, 120},
    {2561, 338, "LS_CAR_Board.png", 2740, 394},
};

constexpr int kCatCode = 9;
constexpr float kCatScale = 0.31588f;
// About 1 / kCatScale. The dirt is a child of the shrunken cat, and 0.31588 * 3.1657 brings it
// back to almost exactly 1.
constexpr float kCatDirtScale = 3.1657f;
constexpr int kClothesItems = 10;

struct Clothes {
    const char* prefix;
    float x, y;
};
// The order is tied to the saved keys: entry k belongs to dressUpKey(k + 1), so the dress is kind
// 1 and the shoes are kind 4. The points lie in the cat's own space.
const Clothes kClothes[4] = {
    {"CatDressup_Dress_", 231, 188},
    {"CatDressup_Cap_", 172, 542},
    {"CatDressup_Glass_", 144, 420},
    {"CatDressup_Shoe_", 253, 42},
};

std::string picture(const char* prefix, int n) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s%d.png", prefix, n);
    return buf;
}

}  // namespace

std::string LevelScreen::cleanedKey(int code) {
    return progressKey(code);
}
std::string LevelScreen::dressUpKey(int kind) {
    return "CatDressUp" + std::to_string(kind);
}

Scene* LevelScreen::createScene() {
    return createScreenScene<LevelScreen>();
}
LevelScreen* LevelScreen::create() {
    return createScreen<LevelScreen>();
}

bool LevelScreen::init() {
    if (!beginScreen("LevelScreen", true)) return false;

    WhichScene = 2;  // before the panel, which sets its buttons and the banner by it
    addOverlays(this, panel, particle, hint);
    GameApp::Show_Kestrova_Icon_Ad(false);

    buildStrip();
    nextButton = addSprite(this, "UI_Next.png", 963, 61, 5);
    previousButton = addSprite(this, "UI_Pre.png", 61, 61, 5);

    CatDressupDone = false;
    // Needs buildStrip first, since the scroll starts from stripMinX, which is worked out from
    // stripWidth.
    startOpeningScroll();
    loadingPictures = Preloader(screenPictures("LoadingScreen"));
    titlePictures = Preloader(screenPictures("MainScreen"));

    endScreen();
    return true;
}

void LevelScreen::buildStrip() {
    strip = Layer::create();
    addChild(strip);

    background = Sprite::create("LS_Bg.png");
    background->setScale(scaleX, scaleY);
    const Size bg = background->getContentSize();
    stripWidth = bg.width;
    // Half the scaled size, so that the picture's left edge lies at x = 0 of the strip.
    background->setPosition(bg.width * scaleX / 2, bg.height * scaleY / 2);
    strip->addChild(background);

    house = addSprite(strip, "LS_House.png", 1700, 433);
    car = addSprite(strip, "LS_CAR_1.png", 2562, 278);
    treeBoy = addSprite(strip, "LS_Tree-boy1.png", 2852, 460);
    treeBoy->runAction(act::repeatForever(
        act::seq({act::animate({"LS_Tree-boy-eyeclose.png", "LS_Tree-boy1.png"}, 0.5), act::delay(4)})));

    for (int i = 0; i < kPlaces; ++i) {
        const Place& row = kPlaceTable[i];
        const int code = i + 1;
        // Every code from 1 to kPlaces needs an activity, because the result is used at once.
        const Activity* a = findActivity(code);
        Sprite* place = addSprite(strip, activityDone(code) ? a->mapClean : a->mapDirty, row.x, row.y);
        // The fixed 10 points are added after scaling, which a table entry can't express. The
        // cat's 125 below are taken off in the same way.
        if (code == 8) place->setPosition(10 + 2134 * scaleX, 292 * scaleY);
        if (code == kCatCode) {
            place->setPosition(2113 * scaleX - 125, 92 * scaleY);
            place->setScale(kCatScale * scaleX, kCatScale * scaleY);
        }
        places[i] = place;

        if (row.board) {
            boards[i] = addSprite(strip, row.board, row.bx, row.by);
        } else {
            // The empty sprite leaves no gap in boards, so the hit test can ask each entry without
            // a null check.
            boards[i] = Sprite::create();
            boards[i]->setPosition(S(1000, 10000));
            strip->addChild(boards[i]);
        }
    }
    buildCat(places[kCatCode - 1]);
}

void LevelScreen::buildCat(Sprite* cat) {
    catTail = addSprite(cat, "DressUp_Tail.png", 420, 115, -1);
    catTail->setAnchorPoint({0.23f, 0.332f});

    catEyes = addSprite(cat, "Spa_Eyeclose.png", 155, 414);
    // Drawn once, so the cat blinks at a steady pace for the whole visit: the closed eyes stay
    // hidden for 5 to 10 seconds and then show for half a second.
    const int d = Random::get().uniformInt(5, 10);
    catEyes->runAction(act::repeatForever(act::seq({act::hide(), act::delay(d), act::show(), act::delay(0.5)})));

    // An unwashed cat shows the dirt and no clothes, whatever the settings hold; a washed one
    // shows its saved clothes and no dirt.
    const bool washed = activityDone(901);
    catDirt = Sprite::create("LS_CAT_Cat-dirt.png");
    const Size c = cat->getContentSize();
    catDirt->setPosition(c.width / 2, c.height / 2);
    catDirt->setScale(kCatDirtScale);
    catDirt->setVisible(!washed);
    cat->addChild(catDirt);

    for (int k = 0; k < 4; ++k) {
        clothes[k] = Sprite::create();
        clothes[k]->setScale(scaleX, scaleY);
        clothes[k]->setPosition(S(kClothes[k].x, kClothes[k].y));
        cat->addChild(clothes[k]);
        if (!washed) continue;
        // Only a number the dress-up can store names a picture; anything else
        // (never chosen, or a damaged store) leaves the cat without that item.
        const int item = Settings::get().getInt(dressUpKey(k + 1), 0);
        if (item >= 1 && item <= kClothesItems) clothes[k]->setTexture(picture(kClothes[k].prefix, item));
    }
}

// The strip position at which its right edge meets that of a 1024-point screen. A strip 3072 wide
// gives -2048.
float LevelScreen::stripMinX() const {
    return -(stripWidth - 1024);
}

bool LevelScreen::stripMoving() const {
    return strip->getNumberOfRunningActions() > 0;
}

void LevelScreen::startOpeningScroll() {
    // Each visit starts at the far right end and glides to LyrX in two seconds.
    strip->setPosition(stripMinX(), 0);
    // The flag is false on the first visit and true from then on. That first visit alone glides a
    // further 1042 points to the left.
    if (isFirstTime) {
        strip->runAction(act::moveTo(2, {LyrX, 0}));
    } else {
        isFirstTime = true;
        strip->runAction(act::seq({act::moveTo(2, {LyrX, 0}), act::moveBy(1, {-1042, 0})}));
    }
}

void LevelScreen::update(float) {
    // The title pictures wait until step returns true for the loading screen's.
    if (loadingPictures.step(kPreloadBudget)) titlePictures.step(kPreloadBudget);
    const float x = strip->getPositionX();
    // Near an end, the arrow that leads there is scaled to 0. With a strip 3072 wide, the previous
    // button goes above x = -100 and the next button below -1948.
    if (x > -100) {
        previousButton->setScale(0);
        nextButton->setScale(scaleX, scaleY);
    } else {
        previousButton->setScale(scaleX, scaleY);
        if (x < 100 - (stripWidth - 1024))
            nextButton->setScale(0);
        else
            nextButton->setScale(scaleX, scaleY);
    }
}

void LevelScreen::onTouchesBegan(const Touches& touches) {
    if (touches.empty()) return;
    // A touch that begins during a scroll stays refused until it ends, even if the scroll stops in
    // the meantime.
    touchTaken = !stripMoving();
    if (!touchTaken) return;
    touchStart = touchLast = convertToNodeSpace(touches[0]->getLocation());
}

void LevelScreen::onTouchesMoved(const Touches& touches) {
    if (touches.empty() || !touchTaken || stripMoving()) return;
    const Vec2 p = convertToNodeSpace(touches[0]->getLocation());
    const float dx = p.x - touchLast.x;
    const float proposed = strip->getPositionX() + dx;
    // For a strip narrower than the screen this would be positive. The std::min below then keeps
    // the lower bound of std::clamp from passing the upper one, which it doesn't allow.
    const float minX = stripMinX() * scaleX;
    // What a later visit scrolls back to: never past either end.
    LyrX = std::clamp(proposed, std::min(minX, 0.f), 0.f);
    // A step that would pass either end is dropped whole, not shortened.
    if (proposed >= minX && proposed <= 0) {
        strip->setPosition(strip->getPosition() + (p - touchLast));
        // Undoes the vertical part of the drag, so the strip only slides sideways.
        strip->setPositionY(0);
    }
    // Moves on even when the step was dropped, so the strip follows as soon as the finger turns
    // back.
    touchLast = p;
}

void LevelScreen::onTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    const bool taken = touchTaken;
    // Cleared before the early returns below, so no ended touch leaves it set.
    touchTaken = false;
    if (!taken || stripMoving()) return;

    const Vec2 p = convertToNodeSpace(touches[0]->getLocation());
    const float x = strip->getPositionX();
    LyrX = x;
    // Only the start and end points count, so a finger that wandered off and came back still makes
    // a tap.
    if (p.distance(touchStart) >= 15) return;  // a drag

    if (nextButton->getBoundingBox().containsPoint(p)) {
        // One press moves the strip 768 points at most. At -1700 on a strip 3072 wide it would
        // reach -2468, so it stops at -2048.
        strip->runAction(act::moveTo(1, {std::max(x - 768, stripMinX()), 0}));
        return;
    }
    if (previousButton->getBoundingBox().containsPoint(p)) {
        strip->runAction(act::moveTo(1, {std::min(x + 768, 0.f), 0}));
        return;
    }

    // Places and boards are children of the strip, so the touch has to be in strip space here. The
    // arrows were tested first, so they win over a place beneath them.
    const Vec2 q = strip->convertToNodeSpace(touches[0]->getLocation());
    int chosen = 0;
    for (int i = 0; i < kPlaces; ++i) {
        if (places[i]->getBoundingBox().containsPoint(q)) chosen = i + 1;
        if (boards[i]->getBoundingBox().containsPoint(q)) chosen = i + 1;
    }
    if (chosen) choosePlace(chosen);
}

void LevelScreen::onTouchesCancelled(const Touches&) {
    // A cancelled touch must not leave the flag set for later move events.
    touchTaken = false;
}

// Sprites that overlap under the finger open one place, the last one hit.
void LevelScreen::choosePlace(int code) {
    panel->PlaySound("SelectBtn.mp3");
    TouchOff();
    // Both globals are set before loading opens, so that what comes next finds the choice already
    // made.
    WhichScene = 3;
    whichLevelSelected = code;
    Router::openLoading();
}
