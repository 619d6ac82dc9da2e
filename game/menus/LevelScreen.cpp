#include "menus/LevelScreen.h"

#include <algorithm>
#include <cstdio>

#include "base/Activity.h"
#include "base/Game.h"
#include "common/Hint.h"
#include "common/Overlays.h"
#include "common/Particle.h"
#include "common/setting_penal.h"
#include "core/action.h"
#include "core/random.h"
#include "core/settings.h"

using namespace moor;

namespace {

constexpr int kCatCode = 9;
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

Scene* LevelScreen::createScene() {
    return createScreenScene<LevelScreen>();
}
LevelScreen* LevelScreen::create() {
    return createScreen<LevelScreen>();
}

bool LevelScreen::init() {
    if (!beginScreen("LevelScreen", true)) return false;

    Game::state().WhichScene = 2;  // before the panel, which sets its buttons and the banner by it
    addOverlays(this, panel, particle, hint);
    Game::ads().Show_Kestrova_Icon_Ad(false);

    buildStrip();
    nextButton = addSprite(this, "UI_Next.png", 963, 61, 5);
    previousButton = addSprite(this, "UI_Pre.png", 61, 61, 5);

    Game::state().CatDressupDone = false;
    startOpeningScroll();
    loadingPictures = Preloader(Game::routing().screenPictures("LoadingScreen"));
    titlePictures = Preloader(Game::routing().screenPictures("MainScreen"));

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
    background->setPosition(bg.width * scaleX / 2, bg.height * scaleY / 2);
    strip->addChild(background);

    house = addSprite(strip, "LS_House.png", 1700, 433);
    car = addSprite(strip, "LS_CAR_1.png", 2562, 278);
    treeBoy = addSprite(strip, "LS_Tree-boy1.png", 2852, 460);
    treeBoy->runAction(act::repeatForever(
        act::seq({act::animate({"LS_Tree-boy-eyeclose.png", "LS_Tree-boy1.png"}, 0.5), act::delay(4)})));

    // Each place where its row puts it, with its board (or an empty one parked off every screen).
    for (const Activity& a : activities()) {
        if (!a.onMap()) continue;
        const Activity::OnMap& m = a.map;
        Sprite* place = addSprite(strip, activityDone(a.code) ? a.mapClean : a.mapDirty, m.at.x, m.at.y);
        place->setPosition(S(m.at.x, m.at.y) + Vec2{m.shift.x, m.shift.y});
        if (m.scale != 1) place->setScale(m.scale * scaleX, m.scale * scaleY);
        Sprite* board = nullptr;
        if (m.board) {
            board = addSprite(strip, m.board, m.boardAt.x, m.boardAt.y);
        } else {
            board = Sprite::create();
            board->setPosition(S(1000, 10000));
            strip->addChild(board);
        }
        placeCodes.push_back(a.code);
        places.push_back(place);
        boards.push_back(board);
        if (a.code == kCatCode) buildCat(place);
    }
}

void LevelScreen::buildCat(Sprite* cat) {
    catTail = addSprite(cat, "DressUp_Tail.png", 420, 115, -1);
    catTail->setAnchorPoint({0.23f, 0.332f});

    catEyes = addSprite(cat, "Spa_Eyeclose.png", 155, 414);
    const int d = Random::get().uniformInt(5, 10);
    catEyes->runAction(act::repeatForever(act::seq({act::hide(), act::delay(d), act::show(), act::delay(0.5)})));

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
        const int item = Game::progress().clothes(k + 1);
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
    strip->setPosition(stripMinX(), 0);
    if (Game::state().isFirstTime) {
        strip->runAction(act::moveTo(2, {Game::state().LyrX, 0}));
    } else {
        Game::state().isFirstTime = true;
        strip->runAction(act::seq({act::moveTo(2, {Game::state().LyrX, 0}), act::moveBy(1, {-1042, 0})}));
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
    const float minX = stripMinX() * scaleX;
    // What a later visit scrolls back to: never past either end.
    Game::state().LyrX = std::clamp(proposed, std::min(minX, 0.f), 0.f);
    if (proposed >= minX && proposed <= 0) {
        strip->setPosition(strip->getPosition() + (p - touchLast));
        strip->setPositionY(0);
    }
    touchLast = p;
}

void LevelScreen::onTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    const bool taken = touchTaken;
    touchTaken = false;
    if (!taken || stripMoving()) return;

    const Vec2 p = convertToNodeSpace(touches[0]->getLocation());
    const float x = strip->getPositionX();
    Game::state().LyrX = x;
    if (p.distance(touchStart) >= 15) return;  // a drag

    if (nextButton->getBoundingBox().containsPoint(p)) {
        strip->runAction(act::moveTo(1, {std::max(x - 768, stripMinX()), 0}));
        return;
    }
    if (previousButton->getBoundingBox().containsPoint(p)) {
        strip->runAction(act::moveTo(1, {std::min(x + 768, 0.f), 0}));
        return;
    }

    const Vec2 q = strip->convertToNodeSpace(touches[0]->getLocation());
    int chosen = 0;
    for (size_t i = 0; i < places.size(); ++i) {
        if (places[i]->getBoundingBox().containsPoint(q)) chosen = placeCodes[i];
        if (boards[i]->getBoundingBox().containsPoint(q)) chosen = placeCodes[i];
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
    Game::state().WhichScene = 3;
    Game::state().whichLevelSelected = code;
    Game::routing().openLoading();
}
