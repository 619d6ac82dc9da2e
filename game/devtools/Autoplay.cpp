#include "devtools/Autoplay.h"

#include <cstdio>
#include <cstdlib>

#include "core/director.h"
#include "devtools/autoplay/Demo.h"
#include "menus/MainScreen.h"

using namespace moor;
using namespace autoplay;

struct Autoplay::Impl {
    explicit Impl(Config c) : d(c) {}
    Demo d;
    const Scene* scene = nullptr;
    // TIDYMOOR_AUTOPLAY_TRACE set: each change of what it does goes to stderr, with the scene's frame.
    const bool tracing = std::getenv("TIDYMOOR_AUTOPLAY_TRACE") != nullptr;
    std::string traced;

    void beforeFrame();
    void look();
    void newScene();
};

// Sees the screen, then lets the strategy for it move the finger once.
void Autoplay::Impl::beforeFrame() {
    if (tracing && d.doing != traced) {
        std::fprintf(stderr, "autoplay %ld: %s\n", d.frame, d.doing.c_str());
        traced = d.doing;
    }
    d.finger.newFrame();
    look();
    if (d.finger.finishTap()) return;
    if (!d.view.scene || Director::get().inTransition()) {
        // The fade swallows input; a finger still down is simply lifted.
        if (d.finger.down()) d.finger.lift();
        d.press.reset();
        d.carry.reset();
        d.menu.drag.reset();
        return;
    }
    if (!d.journey.noted()) d.journey.noteScreen(d.view);
    if (d.view.popUp) return onPopUp(d);
    if (dynamic_cast<const MainScreen*>(d.view.screen)) return onTitle(d);
    if (d.journey.strayed(d.view)) {
        // A detour, not a screen of its own way: coming back from it ends nothing.
        d.journey.forgetScreens();
        return leaveThroughMenu(d, "not the activity it came for: leaving through the menu");
    }
    if (onMap(d) || onSelectScreen(d)) return;
    if (d.view.hint) return playRoom(d);
    d.doing = "waiting";
}

void Autoplay::Impl::look() {
    autoplay::look(d.view);
    if (d.view.scene != scene) newScene();
    ++d.frame;
    d.hints.update(d.view, d.frame);
    d.changes.update(d.view, d.finger.down(), d.carry.held());
    d.press.see(d);
    // Where pressing did nothing in one step may be where the next one starts.
    if (d.hints.stepChangedThisFrame()) d.hints.forgetFailures();
}

void Autoplay::Impl::newScene() {
    if (d.finger.down()) d.finger.lift();
    d.journey.newScene(d.view);
    scene = d.view.scene;
    d.frame = 0;
    d.hints.reset();
    d.changes = Changes{};
    d.cooldown = 0;
    d.finishedAt = -1;
    d.menu = MenuState{};
    d.press.clear();
    d.carry.clear();
    d.trace = Trace{};
    d.trial.clear();
    d.explore.clear();
}

Autoplay::Autoplay(Config config) : impl_(std::make_unique<Impl>(config)) {}
Autoplay::~Autoplay() = default;

void Autoplay::beforeFrame() { impl_->beforeFrame(); }

std::string Autoplay::status() const { return impl_->d.doing; }
