// What the game gets from outside that it does not control: touches the system
// takes away, points off the screen, odd command lines, scripts, config and
// settings files, and the seeded monkey.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "GameHarness.h"
#include "base/Game.h"
#include "menus/LevelScreen.h"

using moor::Vec2;

namespace {

// ---- the map and a cancelled touch

class MapTouches : public ::testing::Test {
protected:
    void SetUp() override {
        moor::Director::get().replaceScene(LevelScreen::createScene(), 0);
        ASSERT_NE(g.layer<LevelScreen>(), nullptr);
        g.wait(3.1);  // the opening scroll
    }
    bool leaving() const { return moor::Director::get().inTransition() || Game::state().WhichScene == 3; }
    GameHarness g;
};

// The bedroom stands here once the opening scroll is over; the sky above the houses holds no place.
const Vec2 kBedroom{1719 - 1042, 532};
const Vec2 kSky{512, 740};

struct TouchCase {
    const char* name;
    void (*play)(GameHarness&);
    bool opens;
};

const TouchCase kTouchCases[] = {
    {"tap", [](GameHarness& g) { g.tap(kBedroom.x, kBedroom.y); }, true},
    {"cancel", [](GameHarness& g) {
         g.down(kBedroom.x, kBedroom.y);
         g.cancel(kBedroom.x, kBedroom.y);
     }, false},
    {"cancel after a small move", [](GameHarness& g) {
         g.down(kBedroom.x, kBedroom.y);
         g.move(kBedroom.x + 3, kBedroom.y);
         g.cancel(kBedroom.x + 3, kBedroom.y);
     }, false},
    // The reproducer as a script has it: the point lies off the screen and reaches the game on its edge.
    {"cancel off the screen", [](GameHarness& g) {
         g.down(1100, 530);
         g.cancel(1100, 530);
     }, false},
    // A lost end: the finger down again cancels the stale touch, which opens nothing either.
    {"finger down again elsewhere", [](GameHarness& g) {
         g.down(kBedroom.x, kBedroom.y);
         g.down(kSky.x, kSky.y);
         g.up(kSky.x, kSky.y);
     }, false},
    {"a tap after a cancel is a tap", [](GameHarness& g) {
         g.down(kBedroom.x, kBedroom.y);
         g.cancel(kBedroom.x, kBedroom.y);
         g.tap(kBedroom.x, kBedroom.y);
     }, true},
};

class MapCancel : public MapTouches, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(MapCancel, OnlyATapOpensAPlace) {
    ASSERT_FALSE(leaving());
    GetParam().play(g);
    g.frames(2);
    EXPECT_EQ(leaving(), GetParam().opens);
    if (GetParam().opens) EXPECT_EQ(Game::state().whichLevelSelected, 4);
}

INSTANTIATE_TEST_SUITE_P(Touches, MapCancel, ::testing::ValuesIn(kTouchCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
});

// ---- the executable, as a user or a broken file calls it

// Runs tidymoor headless; `timeout` ends a run that blocks (status 124).
CommandRun tidymoor(const std::string& args) {
    return runCommand(std::string("timeout 60 '") + TIDYMOOR_EXE + "' --headless " + args + " 2>&1");
}

size_t lines(const std::string& s) { return static_cast<size_t>(std::count(s.begin(), s.end(), '\n')); }

class Outside : public ::testing::Test {
protected:
    void SetUp() override {
        dir = GameHarness::tempPath("outside");
        std::filesystem::create_directories(dir);
        store = "--settings '" + dir + "/settings.xml' ";
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string fifo() {
        const std::string path = dir + "/dump-fifo";
        if (access(path.c_str(), F_OK) != 0) EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
        return path;
    }
    std::string file(const std::string& name, const std::string& text) {
        std::ofstream(dir + "/" + name) << text;
        return "'" + dir + "/" + name + "'";
    }
    std::string dir, store;
};

TEST_F(Outside, BadScriptsAndOptionsAreRefusedWithStatusTwo) {
    struct Case {
        const char* name;
        std::string args;
        const char* says;
    };
    const Case cases[] = {
        {"script is a folder", "--script '" + dir + "'", "is a folder"},
        {"wait beyond the maximum", "--script " + file("a.txt", "wait 1e300\n"),
         "line 1: wait needs a time from 0 to 86400 seconds"},
        {"drag beyond the maximum", "--script " + file("b.txt", "tap 1 1\ndrag 0 0 5 5 1e300\n"),
         "line 2: drag needs a time from 0 to 86400 seconds"},
        {"monkey of no events", "--monkey 0", "--monkey: '0'"},
        {"monkey of too many", "--monkey 99999999999", "--monkey"},
        {"monkey line not whole", "--script " + file("c.txt", "monkey 1.5\n"), "line 1: monkey needs a whole number"},
        // A code no activity has once left the loading screen up for good.
        {"open a code between the places", "--open 11 --max-time 5", "no activity has the code 11; the codes are 1 "},
        {"open a code beside the colouring", "--open 700 --max-time 5", "no activity has the code 700"},
        {"open a large code", "--open 99999 --max-time 5", "902 CatDressUp"},
        // A FIFO nothing reads once blocked the run before its first frame.
        {"dump into a FIFO nothing reads", "--max-time 1 --dump '" + fifo() + "'", "is a pipe that nothing reads"},
        {"dump into a folder", "--max-time 1 --dump '" + dir + "'", "cannot write dump file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandRun r = tidymoor(store + c.args);
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_TRUE(has(r.output, c.says)) << r.output;
        EXPECT_FALSE(has(r.output, "terminate called")) << r.output;
    }
}

// A dump into a pipe something reads is written as into a file.
TEST_F(Outside, ADumpIntoAPipeSomethingReadsIsWritten) {
    const std::string path = fifo();
    std::string got;
    std::thread reader([&] {
        std::ifstream in(path);
        got.assign(std::istreambuf_iterator<char>(in), {});
    });
    // The reader may not have opened it yet: the run is tried until it has.
    CommandRun r;
    for (int i = 0; i < 200; ++i) {
        r = tidymoor(store + "--max-time 1 --dump '" + path + "'");
        if (r.status != 2) break;
        usleep(10000);
    }
    reader.join();
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(has(got, "\"time\":1,")) << got.substr(0, 200);
}

// Neither a device nor a FIFO is read or waited on: one line says so and the game runs.
TEST_F(Outside, ConfigAndSettingsThatAreNoRegularFileAreRefusedWithoutBlocking) {
    const std::string fifo = dir + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string args;
        const char* says;
    };
    const Case cases[] = {
        {"config /dev/zero", store + "--config /dev/zero", "config /dev/zero: is not a regular file"},
        {"config FIFO", store + "--config '" + fifo + "'", "fifo: is not a regular file"},
        {"settings FIFO", "--settings '" + fifo + "'", "fifo is not a regular file; using defaults"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandRun r = tidymoor(c.args + " --max-time 1");
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_TRUE(has(r.output, c.says)) << r.output;
        EXPECT_EQ(lines(r.output), 1u) << r.output;
    }
    struct stat st {};
    ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO is left as it was";
}

// The same seed sends the same events to the same game: a run can be replayed.
TEST_F(Outside, MonkeyRunsAreSeededAndSummedUpInOneLine) {
    auto run = [&](const char* seed) {
        CommandRun r = tidymoor(store + "--monkey 300 --seed " + seed + " --dump '" + dir + "/dump.jsonl'");
        std::ifstream in(dir + "/dump.jsonl");
        std::string dump((std::istreambuf_iterator<char>(in)), {});
        std::filesystem::remove(dir + "/settings.xml");
        EXPECT_EQ(r.status, 0) << r.output;
        return std::make_pair(r.output, dump);
    };
    const auto a = run("4"), b = run("4"), c = run("5");
    EXPECT_EQ(a, b);
    EXPECT_NE(a.second, c.second);
    EXPECT_TRUE(has(a.first, "tidymoor: monkey: 300 events, seed 4 (tap ")) << a.first;
    EXPECT_TRUE(has(a.first, "screens: LoadingScreen, MainScreen")) << a.first;
    EXPECT_FALSE(has(a.first, "the run ended")) << "the monkey never ends the game: " << a.first;
}

// `autoplay` hands an opened activity to demo play, which finishes it and ends the run.
TEST_F(Outside, AutoplayFromAScriptFinishesTheOpenedActivity) {
    CommandRun r = tidymoor(store + "--open 5 --script " + file("play.txt", "wait 2\ntap 512 384\nautoplay\nwait 900\ndump\n") +
                     " --dump '" + dir + "/dump.jsonl'");
    EXPECT_EQ(r.status, 0) << r.output;
    std::ifstream in(dir + "/dump.jsonl");
    std::vector<std::string> dumps;
    for (std::string l; std::getline(in, l);) dumps.push_back(l);
    ASSERT_EQ(dumps.size(), 1u) << "the run ended before the script's own dump";
    EXPECT_TRUE(has(dumps[0], "\"LevelCleaned5\":true")) << dumps[0].substr(0, 400);
    EXPECT_TRUE(has(dumps[0], "\"screen\":\"LevelScreen\"")) << dumps[0].substr(0, 400);
}

}  // namespace
