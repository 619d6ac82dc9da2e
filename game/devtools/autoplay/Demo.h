#pragma once
#include <string>

#include "devtools/Autoplay.h"
#include "devtools/autoplay/Carry.h"
#include "devtools/autoplay/Changes.h"
#include "devtools/autoplay/Explore.h"
#include "devtools/autoplay/Finger.h"
#include "devtools/autoplay/HintsSeen.h"
#include "devtools/autoplay/Journey.h"
#include "devtools/autoplay/Menus.h"
#include "devtools/autoplay/Press.h"
#include "devtools/autoplay/Sight.h"
#include "devtools/autoplay/Trace.h"
#include "devtools/autoplay/Trial.h"

namespace autoplay {

// Finger travel per frame: while rubbing or searching, and while carrying a thing somewhere.
constexpr float kStep = 14, kCarryStep = 20;

// What every strategy of the demo sees and shares: the finger, the screen,
// the hints, and the strategies themselves, which hand the finger on to each other.
struct Demo {
    explicit Demo(Autoplay::Config c) : config(c), journey(c) {}

    Autoplay::Config config;
    std::string doing = "starting";  // in a few words, for logs and test failures

    Finger finger;
    Sight view;
    HintsSeen hints;
    Changes changes;
    long frame = 0;    // of the running scene
    int cooldown = 0;  // frames to leave the finger be
    long finishedAt = -1;  // the frame the screen was seen finished

    Journey journey;   // across screens: what it came for and what is played
    MenuState menu;    // on a menu screen
    Press press;       // a finger put down to see what it does
    Carry carry;       // a thing that follows the finger
    Trace trace;       // a line drawn where the hint for it says
    Trial trial;       // a thing put down in a part of a frame
    Explore explore;   // what to try on a screen that never hints

    // Counts the wait down; true while it lasts.
    bool waiting() {
        if (cooldown <= 0) return false;
        --cooldown;
        return true;
    }
    // Lifts the finger, waits `frames`, and looks again for a hint at once.
    void letGo(int frames) {
        cooldown = frames;
        hints.noneFor(0);
        finger.lift();
    }
};

// The room-like screens: everything but the menus (in Room.cpp).
void playRoom(Demo& d);
// The menus: the title, the pop-up, leaving through the menu button (in Menus.cpp).
void onTitle(Demo& d);
void onPopUp(Demo& d);
void leaveThroughMenu(Demo& d, const char* why);
// The map and the select screens (in Map.cpp); false when not on one.
bool onMap(Demo& d);
bool onSelectScreen(Demo& d);

}  // namespace autoplay
