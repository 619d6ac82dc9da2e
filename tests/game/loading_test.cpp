#include <gtest/gtest.h>

#include "GameHarness.h"
#include "base/Game.h"

// Start-up: the loading screen first, no interstitial, the main screen after 5 s.
TEST(StartUp, LoadingScreenThenMainScreen) {
    GameHarness g;
    EXPECT_EQ(g.screen(), "LoadingScreen");
    EXPECT_EQ(g.audio().musicName, "Tidymoor_BGMusic.mp3");
    EXPECT_TRUE(g.audio().musicLoop);
    EXPECT_FLOAT_EQ(g.audio().musicVolume, 0.1f);
    g.wait(4.9);
    EXPECT_EQ(g.screen(), "LoadingScreen");
    for (const auto& m : g.javaMethods()) EXPECT_NE(m, "interstitialAd");
    g.wait(0.2);
    // The fade has begun: the main screen is built and running underneath.
    g.wait(0.5);
    EXPECT_EQ(g.screen(), "MainScreen");
    EXPECT_EQ(Game::state().WhichScene, 1);
}
