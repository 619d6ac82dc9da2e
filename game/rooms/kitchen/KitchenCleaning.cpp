#include "rooms/kitchen/KitchenCleaning.h"

#include "common/Hint.h"
#include "common/Particle.h"
#include "common/setting_penal.h"
#include "core/action.h"
#include "core/particle.h"
#include "core/random.h"
#include "rooms/kitchen/KitchenLayout.h"

using namespace moor;
using namespace KitchenLayout;

Scene* KitchenCleaning::createScene(const Activity& row) { return createScreenScene<KitchenCleaning>(&row); }
KitchenCleaning* KitchenCleaning::create(const Activity& row) { return createScreen<KitchenCleaning>(&row); }

bool KitchenCleaning::init() {
    if (!beginRoom(kThings)) return false;
    buildSteps();
    endRoom();
    return true;
}

// The added field is the number of the next drop to light: 1 at the start, 6 after one puff, 41
// once the sink is covered.
void KitchenCleaning::inspect(Inspector& out) const {
    CleaningRoom::inspect(out);
    out.field("sprayCount", sprayCount);
}

// One row per step: what the finger takes, the rule, the next step, the
// staging (d), the hints while nothing / something is held.
void KitchenCleaning::buildSteps() {
    const Spot sinkBinMouth = Spot::in(view(SinkView), S(kSinkBinMouth.x, kSinkBinMouth.y));
    Sprite* const dirtySink = thing(DirtySink);
    Sprite* const filter = thing(Filter);
    Sprite* const filterTool = thing(FilterTool);
    Rub mopping = rubAway({thing(FloorDirt)}, -1, "mopCleaning.mp3", plain(kMopProbe));
    mopping.finish.stopSounds = true;
    Rub dusting = rubAway(all(Cobwebs), -15, "DustToolClean.mp3");
    dusting.finish.hideHints = false;

    rubbishIntoBin(1, all(Rubbish), bin(Dustbin), Spot::at(S(kBinMouth.x, kBinMouth.y)), kBinLanding,
                   Spot::at(S(kBinArrow.x, kBinArrow.y)));
    row(2).pick(all(FloorItems)).dropRule(ontoPlaces(all(ShelfItems))).then(3, 1.5)
        .staged(2, [this] { slideOut(bin(Dustbin)); })
        .hints(arrowsOver(all(FloorItems)), arrowAtPlaceOfHeld(all(ShelfItems)));
    row(3).tap(dirtySink).then(4).staged(2).hints(pressOn(Spot::of(dirtySink)));
    // Five rounds, a dish each: later dishes come back to step 4 without its staging.
    row(4).take(thing(Shampoo)).useRule(pourShampoo()).then(5).roundsOf(5)
        .staged(2, [this] { openCloseUp(view(DishView)); })
        .hints([this] { oneWay(Spot::of(thing(Shampoo)), Spot::of(thing(Dishes, item())))(); });
    row(5).take(thing(Sponge)).rubRule(scrubRule()).then(6)
        .hints([this] { oneWay(Spot::of(thing(Sponge)), Spot::of(thing(Dishes, item())))(); });
    row(6).tapOnOff(thing(Tap), runTheTap()).then(7, 1.0).roundFrom(4).hints(pressOn(Spot::of(thing(Tap))));
    row(7).tap(thing(Sink)).then(8)
        .staged(1, [this, dirtySink] { dirtySink->setVisible(false), closeCloseUp(view(DishView)); })
        .hints(pressOn(Spot::of(thing(Sink))));
    row(8).tap(filterTool).then(9)
        .staged(1, [this, filterTool] { openCloseUp(view(SinkView)), popTo(filterTool, 1, 1); })
        .hints(pressOn(Spot::of(filterTool)));
    row(9).pick(all(SinkBits))
        .dropRule(intoBin(sinkBinMouth, Spot::in(view(SinkView), binLanding(kSinkBinLanding)),
                          thing(SinkBin, 1)))
        .then(10, 1.5)
        .staged(4, [this, filter, filterTool] {
            filter->runAction(act::seq({act::delay(0.5), act::rotateBy(1, -90), act::moveBy(2, {1024, 0})}));
            filterTool->runAction(act::seq({act::moveTo(0.5, S(kFilterToolAtFilter.x, kFilterToolAtFilter.y)),
                                            act::rotateBy(1, -90), act::moveBy(2, {1024, 0})}));
            for (Sprite* half : all(SinkBin)) popTo(half, 1, 3.5);
        })
        .hints(arrowsOver(all(SinkBits)), arrowAt(sinkBinMouth));
    row(10).tap(filterTool).then(11)
        .staged(2, [this, filter, filterTool] {
            for (Sprite* half : all(SinkBin)) popTo(half, 0);
            filter->runAction(act::moveBy(2, {-1024, 0}));
            filterTool->runAction(act::moveBy(2, {-1024, 0}));
        })
        .hints(pressOn(Spot::of(filterTool)));
    row(11).take(thing(SprayBottle)).rubRule(sprayRule()).then(12, 0.5).onRelease(Release::Stay)
        .staged(3, [this, filter, filterTool] {
            filter->runAction(act::rotateBy(1, 90));
            filterTool->runAction(act::seq({act::rotateBy(1, 90), act::moveTo(0.5, S(kFilterTool.x, kFilterTool.y)),
                                            act::scaleTo(0.5, 0)}));
            popTo(thing(SprayBottle), 1, 2);
        })
        // The glide from beside the bottle to the grime, from wherever the bottle was left.
        .hints([this] {
            const Vec2 beside = S(kSprayHintFrom.x - kSprayBottle.x, kSprayHintFrom.y - kSprayBottle.y);
            const Vec2 from = worldPos(thing(SprayBottle)) + beside;
            oneWay(Spot::at(from), Spot::at(S(kSprayHintTo.x, kSprayHintTo.y)))();
        });
    row(12).take(thing(Towel)).rubRule(wipeRule()).then(13, 0.5).onRelease(Release::Stay)
        .staged(2, [this] { popTo(thing(SprayBottle), 0), popTo(thing(Towel), 1, 1); })
        .hints(pressOn(Spot::of(thing(Towel))));
    row(13).take(thing(Mop)).rubRule(mopping).then(14, 0.5).onRelease(Release::HomeAfterStop)
        .staged(2, [this] {
            popTo(thing(Towel), 0);
            thing(Sink)->setTexture("Kitchen_PA_Sink_2.png");
            closeCloseUp(view(SinkView), 0.5);
            slideIn(thing(Mop), 1);
        })
        .hints(pressOn(Spot::of(thing(Mop))), arrowsOver({thing(FloorDirt)}));
    row(14).take(thing(Duster)).rubRule(dusting).then(15, 0.5)
        .staged(2, [this] { slideOut(thing(Mop)), slideIn(thing(Duster), 1); })
        .hints(pressOn(Spot::of(thing(Duster))), arrowsOver(all(Cobwebs)));
    row(15).staged(0, [this] { slideOut(thing(Duster)), completeRoom(2.0f); });
}

// The sponge foams the current dish; its shampoo drops fade as the foam grows.
CleaningRoom::Rub KitchenCleaning::scrubRule() {
    Rub r = rubAway(all(DishFoam), +3, "ToolRub.mp3");
    r.contact = Contact::holds();
    for (int i = 1; i <= 5; ++i) r.targets[static_cast<size_t>(i) - 1].at = {Spot::of(thing(Dishes, i))};
    r.active = [this](int i) { return i + 1 == item(); };
    r.finish.burst = false;
    r.finish.arrow = Rub::Finish::Arrow::None;
    r.changed = [this](Sprite* foam) {
        for (Sprite* drop : all(ShampooDrops)) drop->setOpacity(static_cast<uint8_t>(255 - foam->getOpacity()));
    };
    r.finish.hideHints = false;
    r.finish.holdInput = 1.0;
    r.finish.toolHome = true;
    return r;
}

// The towel wipes the drops with its own box; the grime fades 6 for every drop
// wiped in an earlier move, and goes once the last drop does.
CleaningRoom::Rub KitchenCleaning::wipeRule() {
    Rub r = rubAway(all(Drops), -255, "ToolRub.mp3");
    r.contact = Contact::meets();
    r.finish.burst = false;
    r.finish.arrow = Rub::Finish::Arrow::None;
    r.eachMove = [this] {
        int wiped = 0;
        for (const Sprite* drop : all(Drops)) wiped += drop->getTag() == 100;
        const auto grime = static_cast<uint8_t>((255 - 6 * wiped) % 256);
        thing(SinkGrime)->setOpacity(grime);
        thing(FilterGrime)->setOpacity(grime);
    };
    r.finish.stopSounds = true;
    r.finish.toolHome = true;
    r.finish.all = [this] {
        thing(SinkGrime)->setOpacity(0);
        thing(FilterGrime)->setOpacity(0);
        particle->showParticle(worldPos(thing(Filter)), false, 0);
    };
    return r;
}

// ---- the shampoo, the tap, the spray

// On the round's dish the shampoo tips over and lets five drops fall on it.
CleaningRoom::Use KitchenCleaning::pourShampoo() {
    Use u;
    for (Sprite* dish : all(Dishes)) u.targets.push_back(Spot::of(dish));
    u.contact = Contact::meets();
    u.active = [this](int i) { return i + 1 == item(); };
    u.act = [this](int i) {
        Sprite* dish = thing(Dishes, i + 1);
        thing(Shampoo)->runAction(act::seq({
            act::spawn({act::moveTo(0.5, dish->getPosition() + plain(kShampooPour)),
                        act::rotateTo(0.5, 135)}),
            act::call([this, dish, i] { dropShampoo(dish, thing(DishFoam, i + 1)); }),
            act::delay(2),
            act::spawn({act::moveTo(0.5, homePos), act::rotateTo(0.5, 0)}),
        }));
        return 4.0;
    };
    return u;
}

// Drops land in a box around the foam, half the dish's size.
void KitchenCleaning::dropShampoo(Sprite* dish, Sprite* foam) {
    Rect r = foam->worldBoundingBox();
    Size ds = dish->getContentSize();
    float w = ds.width * dish->getScaleX() / 2, h = ds.height * dish->getScaleY() / 2;
    Vec2 c{r.midX(), r.midY()};
    for (int i = 1; i <= 5; ++i) {
        Sprite* drop = thing(ShampooDrops, i);
        drop->runAction(act::seq({act::delay(0.5 * (i - 1)), act::call([this, drop, c, w, h] {
                                      auto& rnd = Random::get();
                                      Vec2 q{static_cast<float>(rnd.uniformReal(c.x - w / 2, c.x + w / 2)),
                                             static_cast<float>(rnd.uniformReal(c.y - h / 2, c.y + h / 2))};
                                      follow(drop, q);
                                      panel->PlaySound("5.drop.mp3");
                                      drop->setOpacity(255);
                                  })}));
    }
}

// Water on: the round's foam and dirt rinse off. Off: the dish goes to the rack.
CleaningRoom::Toggle KitchenCleaning::runTheTap() {
    Toggle t;
    t.on = [this] {
        effect(RunningWater)->resetSystem();
        panel->PlaySound("Tap_water.mp3", true);
        thing(DishFoam, item())->runAction(act::fadeTo(2, 0));
        thing(DishDirt, item())->runAction(act::fadeTo(2, 0));
    };
    t.onFor = 2;
    t.off = [this] {
        effect(RunningWater)->stopSystem();
        panel->stopAllSound();
        particle->showParticle(S(kDishDone.x, kDishDone.y), false, 0.5f);
        thing(Dishes, item())->runAction(act::moveTo(0.5, S(kDishDone.x, kDishDone.y)));
    };
    return t;
}

// Eight puffs on the grime, each while the bottle is not busy with the last;
// each turns on the next five drops. Then the bottle goes home.
CleaningRoom::Rub KitchenCleaning::sprayRule() {
    thing(SinkGrime)->setTag(0);  // counts the puffs
    Rub r = rubAway({thing(SinkGrime)}, +1, nullptr, plain(kSprayNozzle));
    r.progress.by = Rub::Progress::By::Tag;
    r.progress.end = 8;
    r.contact.onlyWhile(Contact::Gate::HeldIdle);
    r.companion.node = effect(SprayCloud);
    r.finish.burst = false;
    r.finish.arrow = Rub::Finish::Arrow::None;
    r.finish.toolHome = true;
    r.changed = [this](Sprite*) {
        panel->PlaySound("1_spray.mp3");
        thing(SprayBottle)->runAction(
            act::spawn({act::animate({"Sink_Spray2.png", "Sink_Spray1.png"}, 0.5), act::delay(0.5)}));
        effect(SprayCloud)->resetSystem();
        for (int i = sprayCount; i <= sprayCount + 4 && i <= itemCount(Drops); ++i)
            thing(Drops, i)->runAction(act::fadeTo(0.5, 255));
        sprayCount += 5;
    };
    return r;
}

std::vector<std::string> KitchenCleaning::pictures() { return roomPictures(kThings); }
