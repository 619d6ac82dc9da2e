#include <gtest/gtest.h>

#include "GameHarness.h"
#include "app/Router.h"

// Every screen that exists, opened headless with the generated pack, names no
// file the pack lacks and none it cannot decode.
TEST(AssetPack, ScreensLogNoMissingOrBrokenAsset) {
    GameHarness g;
    g.wait(11);  // loading screen, then the whole opening of the title screen
    g.tap(555, 251);
    g.wait(5);  // the map and its opening scroll
    EXPECT_EQ(g.screen(), "LevelScreen");
    for (int code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 701, 801, 901, 902}) {
        if (!Game::routing().openActivity(code)) continue;
        g.wait(20);  // long enough for the first steps to be staged
        EXPECT_EQ(g.screen(), Router::activityName(code));
    }
    for (const auto& line : g.log()) {
        EXPECT_EQ(line.find("missing"), std::string::npos) << line;
        EXPECT_EQ(line.find("cannot"), std::string::npos) << line;
    }
}
