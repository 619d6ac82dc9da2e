#include "cat/CatDressUp.h"

#include <string>

#include "base/Game.h"
#include "cat/CatLayout.h"
#include "cat/CatMoves.h"
#include "common/Hint.h"
#include "common/Overlays.h"
#include "common/Particle.h"
#include "common/setting_penal.h"
#include "core/action.h"
#include "core/settings.h"

using namespace moor;
using namespace CatLayout;
using namespace CatLayout::DressUp;

namespace {

const char* const kWornPictures[5] = {nullptr, "CatDressup_Dress_%d.png", "CatDressup_Cap_%d.png",
                                      "CatDressup_Glass_%d.png", "CatDressup_Shoe_%d.png"};
const char* const kThumbPictures[5] = {nullptr, "CatDressup_Dress_Thumb_%d.png", "CatDressup_Cap_Thumb_%d.png",
                                       "CatDressup_Glass_Thumb_%d.png", "CatDressup_Shoe_Thumb_%d.png"};
constexpr uint8_t kDim = 100;  // an arrow at this opacity does not answer

// Serves as the busy test: a node with an action still running is not ready for another one.
bool idle(const Node* n) { return n->getNumberOfRunningActions() == 0; }

}  // namespace

Scene* CatDressUp::createScene(const Activity& row) { return createScreenScene<CatDressUp>(&row); }
CatDressUp* CatDressUp::create(const Activity& row) { return createScreen<CatDressUp>(&row); }

bool CatDressUp::init() {
    clothType = 1;
    clothItem = 0;
    clothPage = 1;
    if (!beginScreen(true)) return false;
    addOverlays(this, panel, particle, hint);

    build(kThings);
    CatMoves::blink(thing(Eyes));
    for (int k = 1; k <= kCategories; ++k)
        thing(CategoryButtons, k)
            ->runAction(act::seq({act::delay(0.25 * k), act::backOut(act::moveBy(1, {kCategoryIn, 0}))}));
    for (int n = 1; n <= kItems; ++n) thing(Thumbnails, n)->setScale(n <= 3 ? 1 : 0);

    ClothTypeSelect();
    endScreen();
    return true;
}

void CatDressUp::inspect(Inspector& out) const {
    out.field("clothType", clothType);
    out.field("clothPage", clothPage);
    out.field("clothItem", clothItem);
}

void CatDressUp::ClothTypeSelect() {
    clothPage = 1;
    for (int k = 1; k <= kCategories; ++k)
        thing(CategoryButtons, k)->runAction(act::backOut(act::scaleTo(1, k == clothType ? 1.0f : 0.8f)));
    thing(Wardrobe)->runAction(act::seq({
        act::moveBy(0.5, {kPanelSlide, 0}),
        act::call([this] {
            for (int n = 1; n <= kItems; ++n) {
                thing(Thumbnails, n)->setTexture(numbered(kThumbPictures[clothType], n));
                thing(Thumbnails, n)->setScale(n <= 3 ? 1 : 0);
            }
        }),
        act::moveTo(0.5, S(kPanelHome.x, kPanelHome.y)),
    }));
    setArrows();
}

void CatDressUp::ClothTypePage() {
    const int first = 3 * clothPage - 2, last = 3 * clothPage;
    for (int n = 1; n <= kItems; ++n) {
        Sprite* t = thing(Thumbnails, n);
        if (n >= first && n <= last)
            t->runAction(act::seq({act::backIn(act::scaleTo(0.5, 0)), act::backOut(act::scaleTo(0.5, 1))}));
        else
            t->runAction(act::backIn(act::scaleTo(0.5, 0)));
    }
    thing(Wardrobe)->runAction(act::delay(1));
    setArrows();
}

void CatDressUp::setArrows() {
    thing(UpArrow)->setOpacity(clothPage == 1 ? kDim : 255);
    thing(DownArrow)->setOpacity(clothPage == kPages ? kDim : 255);
}

void CatDressUp::onTouchesBegan(const Touches& touches) {
    if (touches.empty() || Game::state().isExitShow || !idle(thing(Wardrobe))) return;
    const Vec2 screen = touches[0]->getLocation();
    const Vec2 inPanel = thing(Wardrobe)->convertToNodeSpace(screen);
    const Vec2 inLayer = convertToNodeSpace(screen);

    if (thing(UpArrow)->getBoundingBox().containsPoint(inPanel) && thing(UpArrow)->getOpacity() == 255) {
        thing(UpArrow)->runAction(
            act::seq({act::scaleTo(0.25, 0.9f * scaleX, 0.9f * scaleY), act::scaleTo(0.25, scaleX, scaleY)}));
        --clothPage;
        ClothTypePage();
        return;
    }
    if (thing(DownArrow)->getBoundingBox().containsPoint(inPanel) && thing(DownArrow)->getOpacity() == 255) {
        ++clothPage;
        ClothTypePage();
        return;
    }
    for (int n = 1; n <= kItems; ++n) {
        Sprite* t = thing(Thumbnails, n);
        // The item already worn in this category is not put on again; any
        // other is, whatever number was chosen last in another category.
        const bool worn = n == wornItems[clothType];
        if (t->getBoundingBox().containsPoint(inPanel) && idle(thing(Wardrobe)) && !worn && idle(t)) {
            clothItem = n;
            clothChangefunc();
        }
    }
    for (int k = 1; k <= kCategories; ++k) {
        if (thing(CategoryButtons, k)->getBoundingBox().containsPoint(inLayer) && idle(thing(Wardrobe)) &&
            clothType != k) {
            clothType = k;
            ClothTypeSelect();
        }
    }
}

void CatDressUp::clothChangefunc() {
    thing(Worn, clothType)->setTexture(numbered(kWornPictures[clothType], clothItem));
    // Stored at once: the choice must survive the app being killed right after.
    Game::progress().setClothes(clothType, clothItem);
    wornItems[clothType] = clothItem;
    particle->showParticle(thing(Cat)->convertToWorldSpace(thing(Worn, clothType)->getPosition()), false, 0);

    CatMoves::meowAndWag(*panel, thing(Tail), kDressTailWag);
    for (int k = 1; k <= kCategories; ++k)
        if (wornItems[k] == 0) return;
    Game::state().CatDressupDone = true;
    // Once per visit: every later choice would stack one more endless pulse.
    if (pulsing_) return;
    pulsing_ = true;
    panel->Home_page();
    hint->announce({Hint::Event::Kind::Finished});
}

std::vector<std::string> CatDressUp::pictures() { return picturesOf(kThings); }
