#pragma once
#include <string>
#include <vector>

// The pictures a screen shows as it opens, by the screen's class name, so the
// screen before it can decode them ahead (see moor::Preloader). Learnt from the
// screens' own code, never by building one: a build would draw from the shared
// random generator and call the Java side. A screen missing here opens as it
// always did, decoding on its first frame; tests/game/preload_test.cpp says
// what to add when a screen's pictures change.
const std::vector<std::string>& screenPictures(const std::string& screen);

// Decoding time a screen spends on the next one's pictures per frame, in seconds.
constexpr double kPreloadBudget = 0.004;

// The screen the loading screen opens for the current globals ("" when none).
std::string screenAfterLoading();
