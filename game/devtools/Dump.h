#pragma once
#include <string>

namespace moor::headless {
class HeadlessPlatform;
}

// One JSON object describing what a player would see now: screen, step,
// globals, settings, music, sounds and Java calls so far, and every node.
std::string dumpLine(moor::headless::HeadlessPlatform& platform);

// Class name of the running screen's layer ("" when there is none).
std::string runningScreenName();
