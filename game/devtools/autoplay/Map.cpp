// The map and the select screens: the place it wants, scrolled into view and
// tapped; on a select screen, the button of the next thing it offers.
#include <algorithm>
#include <cmath>

#include "base/Activity.h"
#include "core/director.h"
#include "devtools/autoplay/Demo.h"
#include "devtools/autoplay/Geometry.h"
#include "menus/LevelScreen.h"

using namespace moor;

namespace autoplay {

namespace {

// A point of the place that no other place, board or button of the map claims.
Vec2 placeTapPoint(const Sight& v, const LevelScreen& map, const Seen& place) {
    std::vector<Rect> others;
    auto claim = [&](const Node* n) {
        const Seen* s = n && n != place.node ? v.of(n) : nullptr;
        if (s) others.push_back(s->box);
    };
    for (size_t i = 0; i < map.places.size(); ++i) claim(map.places[i]), claim(map.boards[i]);
    claim(map.nextButton), claim(map.previousButton);
    const Vec2 c = centreOf(place.box);
    std::optional<Vec2> best;
    for (int i = 1; i < 10; ++i) {
        for (int j = 1; j < 10; ++j) {
            Vec2 q{place.box.minX() + place.box.size.width * static_cast<float>(i) / 10,
                   place.box.minY() + place.box.size.height * static_cast<float>(j) / 10};
            if (!kScreen.containsPoint(q)) continue;
            bool free = std::none_of(others.begin(), others.end(), [&](const Rect& r) { return r.containsPoint(q); });
            if (free && (!best || q.distance(c) < best->distance(c))) best = q;
        }
    }
    return best ? *best : c;
}

const Seen* wantedInSight(const Demo& d, int code) {
    const Node* n = code ? placeOnMap(d.view, code) : nullptr;
    return n ? d.view.of(n) : nullptr;
}

void dragMap(Demo& d) {
    MenuState::Drag& g = *d.menu.drag;
    if (g.k == 0) {
        d.finger.send(TouchPhase::Began, g.from);
    } else if (g.k <= g.n) {
        d.finger.move(g.from + Vec2{g.dx * static_cast<float>(g.k) / static_cast<float>(g.n), 0});
    } else {
        d.finger.send(TouchPhase::Ended, g.from + Vec2{g.dx, 0});
        d.menu.drag.reset();
        d.cooldown = 10;
        d.menu.placeStill = 0;
        return;
    }
    ++g.k;
    if (g.k == g.n + 1) {
        // Judge the drag by whether the map followed it.
        const Seen* place = wantedInSight(d, d.journey.wantedPlace(d.view));
        if (place && std::fabs(place->box.midX() - d.menu.placeBeforeDrag) < 5) {
            d.menu.dragFailed = true;
            d.menu.dragFailedAt = d.frame;
        }
    }
}

void endOnceDone(Demo& d) {
    if (d.config.endWhenDone && ++d.menu.doneFrames == 60) Director::get().end();
}

}  // namespace

bool onMap(Demo& d) {
    const auto* map = dynamic_cast<const LevelScreen*>(d.view.screen);
    if (!map) return false;
    MenuState& m = d.menu;
    d.journey.onMap();
    if (m.drag) return dragMap(d), true;
    if (d.finger.down()) return d.finger.lift(), true;
    const int code = d.journey.wantedPlace(d.view);
    const bool done = code == 0 || d.journey.placeDone(d.view, code);
    const Seen* place = wantedInSight(d, code);
    if (place) {
        m.placeStill = place->pos.distance(m.lastPlace) < 0.01f ? m.placeStill + 1 : 0;
        m.lastPlace = place->pos;
    }
    if (d.waiting()) return true;
    if (!place) {
        d.doing = done ? "done" : "looking for the place on the map";
        if (done) endOnceDone(d);
        return true;
    }
    if (m.placeStill < 10) {
        d.doing = "waiting for the map to stop";
        return true;
    }
    if (!done && m.dragFailed && d.frame - m.dragFailedAt > 120) m.dragFailed = false;
    const float x = place->box.midX();
    if ((x < 200 || x > 824) && !m.dragFailed) {
        // Also once done: the demo ends with the place cleaned in view.
        d.doing = "scrolling the map";
        const float dx = std::clamp(512 - x, -600.f, 600.f);
        m.drag = MenuState::Drag{{512 - dx / 2, 384}, dx, 0, std::max(2, static_cast<int>(std::ceil(std::fabs(dx) / 15)))};
        m.placeBeforeDrag = x;
        dragMap(d);
        return true;
    }
    if (done) {
        d.doing = "done: the map shows the place clean";
        endOnceDone(d);
        return true;
    }
    if (!place->box.intersectsRect(kScreen)) return true;
    d.doing = "tapping the place";
    d.finger.tap(placeTapPoint(d.view, *map, *place));
    d.journey.tappedPlace(code);
    d.cooldown = 180;
    return true;
}

// A select screen: the button of the next thing offered there that is not played yet.
bool onSelectScreen(Demo& d) {
    const Seen* button = nullptr;
    int next = 0;
    for (int c : Journey::offered(d.journey.cameFor)) {
        if (d.journey.played.count(c)) continue;
        if ((button = d.view.picture(findActivity(c)->selectButton))) next = c;
        break;
    }
    if (!button || !button->thing()) return false;
    d.doing = "choosing on the select screen";
    if (d.finger.down()) return d.finger.lift(), true;
    if (d.waiting()) return true;
    if (d.frame < 30 || button->actions > 0) return true;  // let it come in and settle
    d.finger.tap(centreOf(button->box));
    d.journey.choseOnSelect(next);
    d.cooldown = 180;
    return true;
}

}  // namespace autoplay
