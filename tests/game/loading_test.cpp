#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "base/Game.h"
#include "core/file_system.h"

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

namespace {

// The machine's files, with groups that arrive only when the test says (as in
// a page that is still downloading them); what was asked and read is kept.
class ArrivingFiles : public moor::FilesOver {
public:
    using FilesOver::FilesOver;
    std::set<std::string> due;  // groups not here yet
    std::vector<std::string> asked, read;

    bool arrived(const std::string& group) override {
        asked.push_back(group);
        return !due.count(group);
    }
    moor::FileRead readRegular(const std::string& p, size_t max) override {
        read.push_back(p);
        return FilesOver::readRegular(p, max);
    }
};

int dotsShown(GameHarness& g) {
    int n = 0;
    for (const auto& v : g.nodes()) n += v.picture == "Loading_Dot.png" && v.visible;
    return n;
}

}  // namespace

// Files the next screen needs still arriving: the loading screen stays, its
// dots running, decodes none of that screen's pictures, and opens the screen
// as soon as they are all here.
TEST(StartUp, LoadingScreenWaitsForTheFilesOfItsScreen) {
    GameHarness::Config c;
    c.launch = false;
    GameHarness g(c);
    ArrivingFiles files(g.platform().files());
    files.due = {"MainScreen"};
    moor::useFileSystem(&files);
    g.launch();
    g.wait(8);
    EXPECT_EQ(g.screen(), "LoadingScreen");
    EXPECT_NE(std::find(files.asked.begin(), files.asked.end(), "MainScreen"), files.asked.end());
    for (const auto& p : files.read) EXPECT_EQ(p.find("MS_"), std::string::npos) << p << " read before it arrived";
    std::set<int> dots;
    for (int i = 0; i < 120; ++i) {
        g.frame();
        dots.insert(dotsShown(g));
    }
    EXPECT_EQ(dots, (std::set<int>{0, 1, 2, 3})) << "the dots stopped";
    EXPECT_TRUE(Game::state().isExitShow);

    files.due.clear();
    const double here = g.time();
    g.wait(0.6);
    EXPECT_EQ(g.screen(), "MainScreen");
    EXPECT_FALSE(Game::state().isExitShow);
    EXPECT_LT(g.time() - here, 0.7);
    moor::useFileSystem(&g.platform().files());
}
