#pragma once
#include <vector>

#include "base/Activity.h"

// The shell's table of every activity, the one place that knows each screen
// class; handed down to the screens through base/Game.h. Adding an activity:
// its folder, its row there, its manifest rows, its tests.
const std::vector<Activity>& activityTable();
