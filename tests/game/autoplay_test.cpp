#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "GameHarness.h"
#include "app/Autoplay.h"
#include "core/json.h"
#include "core/settings.h"

namespace {

struct Journey {
    const char* name;
    int openCode;  // 0: from the title screen through the map
    unsigned long long seed;
};

std::string describe(GameHarness& g, const Autoplay& a) {
    std::ostringstream o;
    o << "at " << g.time() << " s on " << g.screen() << ", autoplay: " << a.status();
    return o.str();
}

class AutoplayKitchen : public ::testing::TestWithParam<Journey> {};

}  // namespace

// From a fresh store the demo plays the kitchen to its end and leaves it through
// the menu; the map then shows the kitchen clean.
TEST_P(AutoplayKitchen, CleansTheKitchenAndTheMapShowsItClean) {
    const Journey& j = GetParam();
    GameHarness g{GameHarness::Config{.openCode = j.openCode, .seed = j.seed}};
    Autoplay autoplay{Autoplay::Config{.place = 5}};
    g.platform().options().beforeFrame = [&] { autoplay.beforeFrame(); };

    double cleanedAt = -1;
    auto mapShowsClean = [&] { return g.screen() == "LevelScreen" && g.find("LS_Kitchen_Clean.png"); };
    while (g.time() < 600 && !(cleanedAt >= 0 && mapShowsClean())) {
        g.frame();
        if (cleanedAt < 0 && moor::Settings::get().getBool("LevelCleaned5", false)) cleanedAt = g.time();
    }
    ASSERT_GE(cleanedAt, 0) << "kitchen not finished: " << describe(g, autoplay);
    EXPECT_TRUE(mapShowsClean()) << describe(g, autoplay);
    EXPECT_EQ(g.find("LS_Kitchen_Dirt.png"), nullptr);
    std::printf("[ seed %llu ] kitchen clean at %.1f s, map at %.1f s\n", j.seed, cleanedAt, g.time());
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayKitchen,
                         ::testing::Values(Journey{"Map1", 0, 1}, Journey{"Map2", 0, 2}, Journey{"Map3", 0, 3},
                                           Journey{"Map7", 0, 7}, Journey{"Open1", 5, 1}, Journey{"Open7", 5, 7}),
                         [](const auto& info) { return std::string(info.param.name); });
