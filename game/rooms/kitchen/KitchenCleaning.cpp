#include "rooms/kitchen/KitchenCleaning.h"

#include <cstdio>

#include "common/Hint.h"
#include "common/Particle.h"
#include "common/setting_penal.h"
#include "core/action.h"
#include "core/particle.h"
#include "core/random.h"

using namespace moor;

namespace {

struct Pt {
    float x, y;
};

std::string fmt(const char* pattern, int n) {
    char buf[96];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

const Pt kCobwebs[4] = {{43, 550}, {391, 719}, {757, 628}, {838, 715}};
const Pt kRubbish[8] = {{506, 199}, {785, 162}, {372, 214}, {273, 188}, {614, 186}, {511, 256}, {306, 466}, {689, 248}};
// Floor item 3 is placed with unscaled offsets; see buildRoom.
const Pt kFloorItems[11] = {{131, 313}, {687, 314}, {31, 434},  {207, 294}, {785, 218}, {224, 235},
                            {602, 289}, {291, 293}, {513, 311}, {414, 332}, {241, 467}};
const Pt kShelfItems[11] = {{115, 613}, {153, 612}, {193, 612}, {246, 649}, {247, 596}, {308, 624},
                            {364, 608}, {431, 649}, {432, 599}, {492, 610}, {548, 604}};
// Dish 1 is placed with an unscaled offset; see buildDishView.
const Pt kDishes[5] = {{538, 250}, {529, 241}, {528, 245}, {529, 248}, {554, 262}};
const Pt kSinkBits[6] = {{533, 286}, {448, 343}, {617, 421}, {399, 427}, {528, 530}, {491, 395}};
const Pt kDrops[40] = {
    {401, 668}, {511, 674}, {623, 666}, {727, 643}, {770, 547}, {751, 469}, {759, 362}, {699, 269},
    {639, 229}, {477, 228}, {628, 293}, {700, 398}, {602, 373}, {531, 298}, {363, 335}, {316, 425},
    {461, 383}, {429, 284}, {564, 406}, {646, 456}, {606, 540}, {490, 512}, {402, 559}, {430, 468},
    {401, 401}, {310, 523}, {369, 593}, {218, 438}, {294, 263}, {431, 190}, {710, 218}, {797, 366},
    {804, 534}, {514, 583}, {678, 552}, {240, 560}, {304, 636}, {239, 560}, {830, 456}, {562, 204}};

// Dirt and foam overlays per dish: picture numbers and offsets from the dish's centre.
struct DishOverlay {
    int picture;
    Pt dirtOffset, foamOffset;
};
const DishOverlay kDishOverlays[5] = {
    {1, {0, 0}, {-20, 12}}, {2, {0, 8}, {5, 15}}, {2, {0, 8}, {5, 15}}, {2, {0, 8}, {5, 15}}, {5, {0, 0}, {-50, 0}}};

const Pt kBinMouth{93, 260};
const Pt kSinkBinMouth{150, 320};
const Pt kDishDone{927, 396};

}  // namespace

Scene* KitchenCleaning::createScene() { return createScreenScene<KitchenCleaning>(); }
KitchenCleaning* KitchenCleaning::create() { return createScreen<KitchenCleaning>(); }

bool KitchenCleaning::init() {
    if (!beginRoom("KitchenCleaning", "Kitchen_Bg.png")) return false;
    buildRoom();
    buildSteps();
    endRoom();
    return true;
}

void KitchenCleaning::inspect(Inspector& out) const {
    CleaningRoom::inspect(out);
    out.field("sprayCount", sprayCount);
}

std::vector<Sprite*> KitchenCleaning::group(Sprite* const* oneBased, int count) const {
    return std::vector<Sprite*>(oneBased + 1, oneBased + 1 + count);
}

void KitchenCleaning::buildRoom() {
    dirtySink = addSprite(this, "Kitchen_Sink-in-dirt.png", 549, 457);
    floorDirt = addSprite(this, "Kitchen_Dirt-on-floor.png", 498, 217);
    for (int i = 1; i <= 4; ++i) cobwebs[i] = addSprite(this, "Kitchen_Web_2.png", kCobwebs[i - 1].x, kCobwebs[i - 1].y);
    cobwebs[3]->setScale(0.75f * scaleX, 0.75f * scaleY);
    sink = addSprite(this, "Kitchen_PA_Sink_1.png", 871, 359);
    for (int i = 1; i <= 11; ++i) {
        floorItems[i] = addSprite(this, fmt("Kitchen_ArrangeItems_Floor_%d.png", i), kFloorItems[i - 1].x, kFloorItems[i - 1].y);
    }
    floorItems[3]->setPosition(3 + 31 * scaleX, 2 + 434 * scaleY);
    for (int i = 1; i <= 11; ++i) {
        shelfItems[i] = addSprite(this, fmt("Kitchen_ArrangeItems_Set_%d.png", i), kShelfItems[i - 1].x, kShelfItems[i - 1].y);
        shelfItems[i]->setVisible(false);
    }
    for (int i = 1; i <= 8; ++i) rubbish[i] = addSprite(this, fmt("Kitchen_Bin_Dirt_%d.png", i), kRubbish[i - 1].x, kRubbish[i - 1].y);

    dishView = addCloseUp(30);
    sinkView = addCloseUp(30);
    buildDishView();
    buildSinkView();

    sprayCloud = ParticleSystem::create("WaterSpary.plist");
    sprayCloud->setRotation(-45);
    sprayCloud->setScale(2);
    sprayCloud->stopSystem();
    addChild(sprayCloud, 30);

    binBack = addSprite(this, "PC_BinBack.png", 0, 196);
    binFront = addSprite(this, "PC_BinFront.png", 0, 196, 10);
    binBack->setPositionX(86 * scaleX - 500);
    binFront->setPositionX(86 * scaleX - 500);
    mop = addSprite(this, "BathView_Floor-dirt.png", 0, 300, 30);
    mop->setPositionX(500 + 900 * scaleX);
    duster = addSprite(this, "BathView_for-web.png", 0, 348, 30);
    duster->setPositionX(500 + 915 * scaleX);
}

void KitchenCleaning::buildDishView() {
    addSprite(dishView, "Skin_DishWash_Zoom.png", 512, 384);
    tap = addSprite(dishView, "Skin_DishWash_Tap.png", 555, 515, 5);
    runningWater = ParticleSystem::create("TapWaterEffect.plist");
    runningWater->setScale(2);
    runningWater->setPosition(S(495, 538));
    runningWater->stopSystem();
    dishView->addChild(runningWater, 30);
    // Made from dish 5 down to dish 1, so that dish 1 lies on top.
    for (int i = 5; i >= 1; --i) {
        dishes[i] = addSprite(dishView, fmt("Sink_Obj_%d.png", i), kDishes[i - 1].x, kDishes[i - 1].y);
        const DishOverlay& o = kDishOverlays[i - 1];
        Size s = dishes[i]->getContentSize();
        dishDirt[i] = Sprite::create(fmt("Sink_Obj_%d_Dirt.png", o.picture));
        dishDirt[i]->setPosition(s.width / 2 + o.dirtOffset.x, s.height / 2 + o.dirtOffset.y);
        dishes[i]->addChild(dishDirt[i]);
        dishFoam[i] = Sprite::create(fmt("Sink_Obj_%d_Bubble.png", o.picture));
        dishFoam[i]->setPosition(s.width / 2 + o.foamOffset.x, s.height / 2 + o.foamOffset.y);
        dishFoam[i]->setOpacity(0);
        dishes[i]->addChild(dishFoam[i]);
    }
    dishes[1]->setPositionX(538 * scaleX - 10);
    for (int i = 1; i <= 10; ++i) {
        shampooDrops[i] = Sprite::create("Skin_DishWash_Shampoo-Drop.png");
        shampooDrops[i]->setScale(scaleX, scaleY);
        shampooDrops[i]->setPosition(1000, 10000);
        dishView->addChild(shampooDrops[i]);
    }
    shampoo = addSprite(dishView, "Skin_DishWash_Shampoo.png", 115, 403, 5);
    sponge = addSprite(dishView, "BathView_Sink_Sponge.png", 106, 198, 5);
}

void KitchenCleaning::buildSinkView() {
    addSprite(sinkView, "Kitchen_Sink_Bg.png", 512, 384);
    for (int i = 1; i <= 6; ++i) sinkBits[i] = addSprite(sinkView, fmt("Kitchen_SinkDirt_%d.png", i), kSinkBits[i - 1].x, kSinkBits[i - 1].y);
    sinkGrime = addSprite(sinkView, "Kitchen_Sink_Dirt.png", 503, 400);
    filter = addSprite(sinkView, "Kitchen_Sink_Filter.png", 523, 440);
    filterGrime = Sprite::create("Kitchen_Sink_Filter-dirt.png");
    filterGrime->setPosition(filter->getContentSize().width / 2, filter->getContentSize().height / 2);
    filter->addChild(filterGrime);
    for (int i = 1; i <= 40; ++i) {
        drops[i] = addSprite(sinkView, "Car_Waterdrop.png", kDrops[i - 1].x, kDrops[i - 1].y);
        drops[i]->setOpacity(0);
    }
    filterTool = addSprite(sinkView, "Kitchen_Sink_Filter-tool.png", 277, 658);
    filterTool->setAnchorPoint({0.9f, 0.8f});
    filterTool->setScale(0);
    sprayBottle = addSprite(sinkView, "Sink_Spray1.png", 884, 277);
    sprayBottle->setScale(0);
    towel = addSprite(sinkView, "BathView_Sink_Towel.png", 884, 277);
    towel->setScale(0);
    sinkBinBack = addSprite(sinkView, "PC_BinBack.png", 140, 258);
    sinkBinFront = addSprite(sinkView, "PC_BinFront.png", 140, 258);
    for (Sprite* b : {sinkBinBack, sinkBinFront}) {
        b->setScale(1.2f * scaleX, 1.2f * scaleY);
        b->setScale(0);
    }
}

void KitchenCleaning::buildSteps() {
    using K = Kind;
    steps_.assign(16, Step{});
    const auto rubbishAll = group(rubbish, 8), floorAll = group(floorItems, 11), bitsAll = group(sinkBits, 6);
    const float binHomeX = 86 * scaleX - 500;

    Step& s1 = steps_[1];
    s1.kind = K::PickMany;
    s1.objects = rubbishAll;
    s1.stage = [this] {
        for (Sprite* b : {binBack, binFront})
            b->runAction(act::seq({act::delay(1), act::backOut(act::moveTo(1, S(86, 196)))}));
        return 2.0;
    };
    s1.hintIdle = [this, rubbishAll] { arrowsOver(rubbishAll); };
    s1.hintHolding = [this] { hint->ShowArrowHint(0, S(96, 290)); };
    s1.moved = [this](Vec2 p) { dropRubbish(p); };

    Step& s2 = steps_[2];
    s2.kind = K::PickMany;
    s2.objects = floorAll;
    s2.stage = [this, binHomeX] {
        for (Sprite* b : {binBack, binFront}) b->runAction(act::backIn(act::moveTo(1, {binHomeX, b->getPositionY()})));
        return 2.0;
    };
    s2.hintIdle = [this, floorAll] { arrowsOver(floorAll); };
    s2.hintHolding = [this] {
        if (itemIndex >= 1 && itemIndex <= 11) hint->ShowArrowHint(0, worldPos(shelfItems[itemIndex]));
    };
    s2.moved = [this](Vec2 p) { dropFloorItem(p); };

    Step& s3 = steps_[3];
    s3.kind = K::Tap;
    s3.target = dirtySink;
    s3.next = 4;
    s3.stage = [] { return 2.0; };
    s3.hintIdle = [this] { pressOn(dirtySink); };

    Step& s4 = steps_[4];
    s4.kind = K::Tool;
    s4.tool = shampoo;
    s4.stage = [this] {
        openCloseUp(dishView);
        itemIndex = 1;
        return 2.0;
    };
    s4.hintIdle = [this] { oneWay(shampoo, dishes[itemIndex]); };
    s4.moved = [this](Vec2 p) { pourShampoo(p); };

    Step& s5 = steps_[5];
    s5.kind = K::Tool;
    s5.tool = sponge;
    s5.hintIdle = [this] { oneWay(sponge, dishes[itemIndex]); };
    s5.moved = [this](Vec2 p) { scrubDish(p); };

    Step& s6 = steps_[6];
    s6.began = [this](Vec2 p) { return turnTap(p); };
    s6.hintIdle = [this] { pressOn(tap); };

    Step& s7 = steps_[7];
    s7.kind = K::Tap;
    s7.target = sink;
    s7.next = 8;
    s7.stage = [this] {
        dirtySink->setVisible(false);
        itemIndex = 0;
        closeCloseUp(dishView);
        return 1.0;
    };
    s7.hintIdle = [this] { pressOn(sink); };

    Step& s8 = steps_[8];
    s8.kind = K::Tap;
    s8.target = filterTool;
    s8.next = 9;
    s8.stage = [this] {
        openCloseUp(sinkView);
        filterTool->runAction(act::seq({act::delay(1), act::scaleTo(0.5, 1)}));
        return 1.0;
    };
    s8.hintIdle = [this] { pressOn(filterTool); };

    Step& s9 = steps_[9];
    s9.kind = K::PickMany;
    s9.objects = bitsAll;
    s9.stage = [this] {
        itemIndex = 0;
        filter->runAction(act::seq({act::delay(0.5), act::rotateBy(1, -90), act::moveBy(2, {1024, 0})}));
        filterTool->runAction(act::seq({act::moveTo(0.5, S(533, 439)), act::rotateBy(1, -90), act::moveBy(2, {1024, 0})}));
        for (Sprite* b : {sinkBinBack, sinkBinFront}) b->runAction(act::seq({act::delay(3.5), act::scaleTo(0.5, 1)}));
        return 4.0;
    };
    s9.hintIdle = [this, bitsAll] { arrowsOver(bitsAll); };
    s9.hintHolding = [this] { hint->ShowArrowHint(0, S(kSinkBinMouth.x, kSinkBinMouth.y)); };
    s9.moved = [this](Vec2 p) { dropSinkBit(p); };

    Step& s10 = steps_[10];
    s10.kind = K::Tap;
    s10.target = filterTool;
    s10.next = 11;
    s10.stage = [this] {
        for (Sprite* b : {sinkBinBack, sinkBinFront}) b->runAction(act::scaleTo(0.5, 0));
        filter->runAction(act::moveBy(2, {-1024, 0}));
        filterTool->runAction(act::moveBy(2, {-1024, 0}));
        return 2.0;
    };
    s10.hintIdle = [this] { pressOn(filterTool); };

    Step& s11 = steps_[11];
    s11.kind = K::Tool;
    s11.tool = sprayBottle;
    s11.release = Release::Stay;
    s11.stage = [this] {
        filter->runAction(act::rotateBy(1, 90));
        filterTool->runAction(act::seq({act::rotateBy(1, 90), act::moveTo(0.5, S(277, 658)), act::scaleTo(0.5, 0)}));
        sprayBottle->runAction(act::seq({act::delay(2), act::scaleTo(0.5, 1)}));
        return 3.0;
    };
    s11.hintIdle = [this] { hint->OneWayHint(0, S(909, 280), S(537, 438)); };
    s11.moved = [this](Vec2 p) { spray(p); };

    Step& s12 = steps_[12];
    s12.kind = K::Tool;
    s12.tool = towel;
    s12.release = Release::Stay;
    s12.stage = [this] {
        sprayBottle->runAction(act::scaleTo(0.5, 0));
        towel->runAction(act::seq({act::delay(1), act::scaleTo(0.5, 1)}));
        return 2.0;
    };
    s12.hintIdle = [this] { pressOn(towel); };
    s12.moved = [this](Vec2 p) { wipeDrops(p); };

    Step& s13 = steps_[13];
    s13.kind = K::Tool;
    s13.tool = mop;
    s13.release = Release::HomeAfterStop;
    s13.stage = [this] {
        towel->runAction(act::scaleTo(0.5, 0));
        sink->setTexture("Kitchen_PA_Sink_2.png");
        closeCloseUp(sinkView, 0.5);
        mop->runAction(act::seq({act::delay(1), act::backOut(act::moveTo(1, S(900, 300)))}));
        return 2.0;
    };
    s13.hintIdle = [this] { pressOn(mop); };
    s13.hintHolding = [this] {
        if (floorDirt->getTag() != 100) hint->ShowMultiArrowHint(1, worldPos(floorDirt));
    };
    s13.moved = [this](Vec2 p) { mopFloor(p); };

    Step& s14 = steps_[14];
    s14.kind = K::Tool;
    s14.tool = duster;
    s14.stage = [this] {
        mop->runAction(act::backIn(act::moveTo(1, {500 + 900 * scaleX, mop->getPositionY()})));
        duster->runAction(act::seq({act::delay(1), act::backOut(act::moveTo(1, S(915, 348)))}));
        return 2.0;
    };
    s14.hintIdle = [this] { pressOn(duster); };
    s14.hintHolding = [this] { arrowsOver(group(cobwebs, 4)); };
    s14.moved = [this](Vec2 p) { dustCobwebs(p); };

    Step& s15 = steps_[15];
    s15.stage = [this] {
        duster->runAction(act::backIn(act::moveTo(1, {500 + 915 * scaleX, duster->getPositionY()})));
        completeRoom(2.0f);
        return 0.0;
    };
}

// ---- drag and drop

void KitchenCleaning::dropRubbish(Vec2 p) {
    Sprite* piece = held();
    if (!piece) return;
    follow(piece, p);
    if (!piece->getBoundingBox().containsPoint(S(kBinMouth.x, kBinMouth.y))) return;
    dropped(piece);
    piece->runAction(act::seq({
        act::moveTo(0.5, {98 * scaleX, 50 + 269 * scaleY}),
        act::call([this, piece] {
            piece->setLocalZOrder(3);
            itemIndex = 0;
            panel->PlaySound("trash_in_place.mp3");
            particle->showParticle(binFront->getPosition(), false, 0.5f);
        }),
        act::spawn({act::moveTo(0.5, binFront->getPosition()), act::scaleTo(0.5, 0)}),
    }));
    afterDrop(group(rubbish, 8), 2, 1.5);
}

void KitchenCleaning::dropFloorItem(Vec2 p) {
    Sprite* item = held();
    if (!item) return;
    follow(item, p);
    Sprite* place = shelfItems[itemIndex];
    if (!item->getBoundingBox().containsPoint(place->getPosition())) return;
    dropped(item);
    item->runAction(act::seq({
        act::moveTo(0.5, place->getPosition()),
        act::call([this, place] {
            place->setVisible(true);
            itemIndex = 0;
        }),
        act::hide(),
    }));
    particle->showParticle(place->getPosition(), false, 0.5f);
    afterDrop(group(floorItems, 11), 3, 1.5);
}

void KitchenCleaning::dropSinkBit(Vec2 p) {
    Sprite* bit = held();
    if (!bit) return;
    follow(bit, p);
    if (!bit->getBoundingBox().containsPoint(S(kSinkBinMouth.x, kSinkBinMouth.y))) return;
    dropped(bit);
    bit->runAction(act::seq({
        act::moveTo(0.5, {150 * scaleX, 50 + 320 * scaleY}),
        act::call([this, bit] {
            bit->setLocalZOrder(3);
            itemIndex = 0;
            panel->PlaySound("trash_in_place.mp3");
            particle->showParticle(worldPos(sinkBinBack), false, 0.5f);
        }),
        act::spawn({act::moveTo(0.5, sinkBinBack->getPosition()), act::scaleTo(0.5, 0)}),
    }));
    afterDrop(group(sinkBits, 6), 10, 1.5);
}

// ---- the dishes

void KitchenCleaning::pourShampoo(Vec2 p) {
    follow(shampoo, p);
    Sprite* dish = dishes[itemIndex];
    if (!dish || !meets(shampoo, dish)) return;
    isPicked = false;
    const Vec2 home = homePos;
    shampoo->runAction(act::seq({
        act::spawn({act::moveTo(0.5, dish->getPosition() + Vec2{-100, 100}), act::rotateTo(0.5, 135)}),
        act::call([this, dish] {
            // Drops land in a box around the foam, half the dish's size.
            Rect r = dishFoam[itemIndex]->worldBoundingBox();
            Size ds = dish->getContentSize();
            float w = ds.width * dish->getScaleX() / 2, h = ds.height * dish->getScaleY() / 2;
            Vec2 c{r.midX(), r.midY()};
            for (int i = 1; i <= 5; ++i) {
                Sprite* drop = shampooDrops[i];
                drop->runAction(act::seq({act::delay(0.5 * (i - 1)), act::call([this, drop, c, w, h] {
                                              auto& rnd = Random::get();
                                              Vec2 q{static_cast<float>(rnd.uniformReal(c.x - w / 2, c.x + w / 2)),
                                                     static_cast<float>(rnd.uniformReal(c.y - h / 2, c.y + h / 2))};
                                              follow(drop, q);
                                              panel->PlaySound("5.drop.mp3");
                                              drop->setOpacity(255);
                                          })}));
            }
        }),
        act::delay(2),
        act::spawn({act::moveTo(0.5, home), act::rotateTo(0.5, 0)}),
    }));
    hint->HideallHint();
    goToStep(5, 4.0);
}

void KitchenCleaning::scrubDish(Vec2 p) {
    follow(sponge, p);
    Sprite* dish = dishes[itemIndex];
    Sprite* foam = dishFoam[itemIndex];
    if (!dish || !sponge->getBoundingBox().containsPoint(dish->getPosition())) return;
    if (rub(foam, +3, 255, "ToolRub.mp3")) {
        for (int i = 1; i <= 10; ++i) shampooDrops[i]->setOpacity(static_cast<uint8_t>(255 - foam->getOpacity()));
    }
    if (foam->getOpacity() < 255) return;
    holdInput(1.0);
    isPicked = false;
    sponge->runAction(act::moveTo(0.5, homePos));
    goToStep(6, 0);
}

bool KitchenCleaning::turnTap(Vec2 p) {
    if (!hits(tap, p) || !idle(tap)) return false;
    panel->ToolPickSound();
    Sprite* dish = dishes[itemIndex];
    if (tap->getTag() != 10) {
        runningWater->resetSystem();
        panel->PlaySound("Tap_water.mp3", true);
        tap->runAction(act::delay(2));
        dishFoam[itemIndex]->runAction(act::fadeTo(2, 0));
        dishDirt[itemIndex]->runAction(act::fadeTo(2, 0));
        tap->setTag(10);
        hint->HideallHint();
        hint->pressHint(2, worldPos(tap));
        return true;
    }
    tap->setTag(0);
    runningWater->stopSystem();
    panel->stopAllSound();
    particle->showParticle(S(kDishDone.x, kDishDone.y), false, 0.5f);
    hint->HideallHint();
    dish->runAction(act::moveTo(0.5, S(kDishDone.x, kDishDone.y)));
    if (itemIndex == 5) {
        goToStep(7, 1.0);
    } else {
        step = 4;
        ++itemIndex;
        HintFunc();
    }
    return true;
}

// ---- the sink

void KitchenCleaning::spray(Vec2 p) {
    follow(sprayBottle, p);
    const Vec2 nozzle = p + Vec2{-91, 100};
    sprayCloud->setPosition(nozzle);
    rubProbe->setPosition(nozzle);
    if (sinkGrime->getTag() != 100 && idle(sprayBottle) && meets(rubProbe, sinkGrime)) {
        panel->PlaySound("1_spray.mp3");
        sprayBottle->runAction(
            act::spawn({act::animate({"Sink_Spray2.png", "Sink_Spray1.png"}, 0.5), act::delay(0.5)}));
        sprayCloud->resetSystem();
        for (int i = sprayCount; i <= sprayCount + 4 && i <= 40; ++i) drops[i]->runAction(act::fadeTo(0.5, 255));
        if (sprayCount + 4 >= 40) sinkGrime->setTag(100);
        sprayCount += 5;
    }
    if (sinkGrime->getTag() != 100) return;
    sprayBottle->runAction(act::moveTo(0.5, homePos));
    hint->HideallHint();
    isPicked = false;
    goToStep(12, 0.5);
}

void KitchenCleaning::wipeDrops(Vec2 p) {
    follow(towel, p);
    int alreadyTagged = 0;
    for (int i = 1; i <= 40; ++i)
        if (drops[i]->getTag() == 100) ++alreadyTagged;
    int tagged = alreadyTagged;
    for (int i = 1; i <= 40; ++i) {
        Sprite* d = drops[i];
        if (d->getOpacity() == 0 || !meets(d, towel)) continue;
        d->setOpacity(0);
        if (d->getTag() != 100) ++tagged;
        d->setTag(100);
        panel->PlaySound("ToolRub.mp3", 1.0);
    }
    const auto grime = static_cast<uint8_t>((255 - 6 * alreadyTagged) % 256);
    sinkGrime->setOpacity(grime);
    filterGrime->setOpacity(grime);
    if (tagged < 40) return;
    sinkGrime->setOpacity(0);
    filterGrime->setOpacity(0);
    panel->stopAllSound();
    hint->HideallHint();
    isPicked = false;
    particle->showParticle(worldPos(filter), false, 0);
    towel->runAction(act::moveTo(0.5, homePos));
    goToStep(13, 0.5);
}

// ---- floor and cobwebs

void KitchenCleaning::mopFloor(Vec2 p) {
    follow(mop, p);
    rubProbe->setPosition(p + Vec2{-61, -135});
    if (meets(rubProbe, floorDirt)) rub(floorDirt, -1, 0, "mopCleaning.mp3");
    if (floorDirt->getOpacity() == 0) finishDirt(floorDirt, 1);
    if (floorDirt->getTag() != 100) return;
    panel->stopAllSound();
    hint->HideallHint();
    isPicked = false;
    goToStep(14, 0.5);
}

void KitchenCleaning::dustCobwebs(Vec2 p) {
    follow(duster, p);
    rubProbe->setPosition(p);
    for (int i = 1; i <= 4; ++i) {
        if (meets(rubProbe, cobwebs[i])) rub(cobwebs[i], -15, 0, "DustToolClean.mp3");
        if (cobwebs[i]->getOpacity() == 0) finishDirt(cobwebs[i], i);
    }
    if (!allDone(group(cobwebs, 4))) return;
    isPicked = false;
    goToStep(15, 0.5);
}
