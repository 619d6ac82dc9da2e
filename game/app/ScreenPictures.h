#pragma once
#include <string>
#include <vector>

// The pictures a screen shows as it opens, by the screen's class name, so the
// screen before it can decode them ahead (see moor::Preloader): the menus' are
// listed here, an activity's screen names its own (its `pictures()`, in the
// activity table). Written down, never learnt by building a screen: a build
// would draw from the shared random generator and call the Java side. A screen
// without a list opens as it always did, decoding on its first frame;
// tests/game/preload_test.cpp says what to add when a screen's pictures change.
std::vector<std::string> screenPictures(const std::string& screen);

// The screen the loading screen opens for the current globals ("" when none).
std::string screenAfterLoading();
