#pragma once
#include <string>

namespace moor {
class Platform;
}

// One JSON object describing what a player would see now: screen, step,
// globals, settings, music, sounds and Java calls so far, and every node.
// The recordings come from the headless backend; other backends give only what the game holds.
std::string dumpLine(moor::Platform& platform);

// Class name of the running screen's layer ("" when there is none).
std::string runningScreenName();
