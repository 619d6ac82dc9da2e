// The order the page fetches the asset pack in (game/web/AssetPlan.cpp),
// checked against what the game really reads: each screen a loading screen
// opens finds every picture, particle file and font it reads, along the whole
// road a child takes to it and through it, in the groups that loading screen
// and the ones before waited for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "app/Activities.h"
#include "app/Router.h"
#include "backend/desktop/posix_files.h"
#include "core/file_system.h"
#include "devtools/Autoplay.h"
#include "web/AssetPlan.h"

namespace {

// The disk's files, with what the game resolved or read under the pack kept,
// and on which leg of the road.
class WatchedFiles : public moor::FilesOver {
public:
    WatchedFiles(moor::FileSystem& disk, std::string root) : FilesOver(disk), root_(std::move(root) + "/") {}
    int leg = 0;  // 0 on the title and the map, 1 from the activity's loading screen on
    std::map<std::string, int> seen;  // "Folder/name" -> the first leg it was used on

    Kind kind(const std::string& p, bool follow) override {
        const Kind k = FilesOver::kind(p, follow);
        if (k == Kind::Regular) note(p);
        return k;
    }
    moor::FileRead readRegular(const std::string& p, size_t max) override {
        note(p);
        return FilesOver::readRegular(p, max);
    }
    moor::FileRead readStart(const std::string& p, size_t max) override {
        note(p);
        return FilesOver::readStart(p, max);
    }

private:
    void note(const std::string& p) {
        // The map's tap chose the activity: its loading screen reads from here on.
        if (Game::state().WhichScene == 3) leg = 1;
        if (p.rfind(root_, 0) == 0) seen.emplace(p.substr(root_.size()), leg);
    }
    std::string root_;
};

std::vector<AssetGroup> plan() {
    moor::useFileSystem(&moor::desktop::files());
    return assetPlan(GameHarness::assetDir());
}

const AssetGroup* group(const std::vector<AssetGroup>& p, const std::string& name) {
    for (const auto& g : p)
        if (g.name == name) return &g;
    return nullptr;
}

std::set<std::string> unite(const std::vector<AssetGroup>& p, const std::vector<std::string>& names) {
    std::set<std::string> out;
    for (const auto& n : names)
        if (const AssetGroup* g = group(p, n)) out.insert(g->files.begin(), g->files.end());
    return out;
}

bool isSound(const std::string& f) {
    return f.size() > 4 && f.compare(f.size() - 4, 4, ".mp3") == 0;
}

}  // namespace

// The first frame waits for the loading screen's three pictures and nothing
// else; the title's group holds the map's; every screen a loading screen can
// open has a group, all of whose files the pack holds.
TEST(WebAssetPlan, GroupsForEveryScreenALoadingScreenOpens) {
    const auto p = plan();
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p[0].name, "LoadingScreen");
    EXPECT_EQ(p[0].files, (std::vector<std::string>{"NewRes/Loading_Bg.png", "NewRes/Loading_Loading.png",
                                                    "NewRes/Loading_Dot.png"}));
    ASSERT_NE(group(p, "MainScreen"), nullptr);
    const auto menus = unite(p, {"MainScreen"});
    EXPECT_TRUE(menus.count("MS/MS_Bg.png"));
    EXPECT_TRUE(menus.count("LS_USE/LS_Bg.png"));
    EXPECT_EQ(unite(p, {"LevelScreen"}), menus);
    for (const Activity& a : activityTable()) {
        const AssetGroup* g = group(p, a.screen);
        ASSERT_NE(g, nullptr) << a.screen;
        EXPECT_FALSE(g->files.empty()) << a.screen;
    }
    for (const auto& g : p)
        for (const auto& f : g.files)
            EXPECT_EQ(moor::fileSystem().kind(GameHarness::assetDir() + "/" + f), moor::FileSystem::Kind::Regular)
                << g.name << ": " << f;
    // The map's places from left to right: the garden first, the car repair last.
    std::vector<std::string> order;
    for (const auto& g : p) order.push_back(g.name);
    EXPECT_LT(std::find(order.begin(), order.end(), "GardenCleaning"),
              std::find(order.begin(), order.end(), "KitchenCleaning"));
    EXPECT_LT(std::find(order.begin(), order.end(), "KitchenCleaning"),
              std::find(order.begin(), order.end(), "CarRepairView"));
}

// The road of a child: the title and the map read only what the title's
// loading screen waited for; an activity chosen on the map and played by the
// demo to its end (back on the map) only that and the activity's group.
class WebAssetPlanRoad : public ::testing::TestWithParam<int> {};

TEST_P(WebAssetPlanRoad, EveryFileReadWasWaitedFor) {
    const int code = GetParam();
    const auto p = plan();
    GameHarness::Config c;
    c.launch = false;
    GameHarness g(c);
    WatchedFiles files(g.platform().files(), GameHarness::assetDir());
    moor::useFileSystem(&files);
    g.launch();
    Autoplay::Config play;
    play.place = code;
    Autoplay demo{play};
    g.handTo(&demo);
    const std::string screen = Router::activityName(code);
    bool played = false;
    const bool back = g.runUntil(
        [&] {
            played = played || g.screen() == screen;
            return played && g.screen() == "LevelScreen";
        },
        900);
    moor::useFileSystem(&g.platform().files());
    ASSERT_TRUE(back) << "the demo did not play " << code << " and come back to the map (" << g.screen() << ")";
    std::printf("[ %s ] back on the map at %.1f s, %zu files used\n", screen.c_str(), g.time(), files.seen.size());

    const std::set<std::string> legs[] = {unite(p, {"LoadingScreen", "MainScreen"}),
                                          unite(p, {"LoadingScreen", "MainScreen", screen})};
    for (const auto& [file, leg] : files.seen) {
        if (isSound(file)) continue;  // a sound waits for its own file
        EXPECT_TRUE(legs[leg].count(file)) << file << (leg ? " read in " + screen : " read on the title or the map")
                                           << " before its group was waited for";
    }
}

std::string placeName(const ::testing::TestParamInfo<int>& place) {
    return Router::activityName(place.param);
}

INSTANTIATE_TEST_SUITE_P(MapPlaces, WebAssetPlanRoad, ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8, 9, 10), placeName);
