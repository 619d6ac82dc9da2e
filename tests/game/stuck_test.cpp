// The stuck check: whatever a child did in a room, the demo still finishes it.
// Rooms come from the activity table: every code that keeps a "LevelCleaned"
// key and opens in this build (the cleaning rooms and the cat spa).
#include <gtest/gtest.h>


#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/Activities.h"
#include "GameHarness.h"
#include "RoomDriver.h"
#include "base/Activity.h"
#include "base/Game.h"
#include "app/Router.h"
#include "cat/CatLayout.h"
#include "cat/CatLevelScreen.h"
#include "cat/CatSpa.h"
#include "colorbook/ColorBookLayout.h"
#include "colorbook/ColorBookLevelScreen.h"
#include "colorbook/ColorBookPlay.h"
#include "backend/headless/monkey.h"
#include "common/CleaningRoom.h"
#include "common/setting_penal.h"
#include "core/settings.h"
#include "devtools/Autoplay.h"
#include "menus/LevelScreen.h"
#include "rooms/bedroom/BedRoomLayout.h"
#include "rooms/carrepair/CarRepairLayout.h"
#include "rooms/garden/GardenLayout.h"
#include "rooms/swimmingpool/SwimmingPoolLayout.h"

namespace {

constexpr const char* kCatDirt = "LS_CAT_Cat-dirt.png";  // on the map until the cat is washed

struct Room {
    int code;
    std::string screen;
};

void PrintTo(const Room& r, std::ostream* os) { *os << r.screen; }

std::vector<Room> rooms() {
    std::vector<Room> v;
    for (const Activity& a : activityTable())
        if (isCleaningRoom(a)) v.push_back({a.code, a.screen});
    return v;
}

struct Case {
    Room room;
    unsigned long long seed;
};

std::string caseName(const Case& c) { return c.room.screen + "_seed" + std::to_string(c.seed); }
void PrintTo(const Case& c, std::ostream* os) { *os << caseName(c); }


// The sprite object of the dump line showing `picture` (the dump's node objects hold no objects).
std::string nodeShowing(const std::string& line, const std::string& picture) {
    const size_t at = line.find("\"picture\":\"" + picture + "\"");
    if (at == std::string::npos) return {};
    const size_t open = line.rfind('{', at), close = line.find('}', at);
    return open == std::string::npos || close == std::string::npos ? std::string() : line.substr(open, close - open + 1);
}

// ---- through the real executable: the monkey's events, then the script's `autoplay`

constexpr double kMaxTime = 4000;  // the monkey's 2,000 events take about 1,200-1,500 s

std::vector<Case> seededCases() {
    std::vector<Case> v;
    for (const Room& r : rooms())
        for (unsigned long long seed : {1ull, 2ull, 3ull, 7ull}) v.push_back({r, seed});
    return v;
}

// The seeds that once left a room unfinished (each has its own case below):
// the kitchen's 61, the cat spa's 8, 29, 34, 87, 338 and 1207.
std::vector<Case> executableCases() {
    std::vector<Case> v = seededCases();
    for (const Room& r : rooms()) {
        if (r.code == 5) v.push_back({r, 61});
        if (r.code == 901)
            for (unsigned long long seed : {8ull, 29ull, 34ull, 87ull, 338ull, 1207ull}) v.push_back({r, seed});
    }
    return v;
}

class StuckCheck : public ::testing::TestWithParam<Case> {};

TEST_P(StuckCheck, AfterTwoThousandRandomEventsTheDemoStillFinishesTheRoom) {
    const Case& c = GetParam();
    const std::string base = GameHarness::tempPath("stuck-" + caseName(c));
    const std::string script = base + "-script.txt", dump = base + "-dump.jsonl", store = base + "-settings.xml";
    std::ofstream(script) << "monkey 2000\nautoplay\nwait 86400\n";
    char maxTime[32];
    std::snprintf(maxTime, sizeof maxTime, "%g", kMaxTime);
    const std::string cmd = std::string("'") + TIDYMOOR_EXE + "' --headless --open " + std::to_string(c.room.code) +
                            " --seed " + std::to_string(c.seed) + " --max-time " + maxTime + " --settings '" + store +
                            "' --script '" + script + "' --dump '" + dump + "' 2>&1";
    const CommandRun run = runCommand(cmd);
    const std::string& output = run.output;
    std::string line, last;
    {
        std::ifstream in(dump);
        while (std::getline(in, line))
            if (!line.empty()) last = line;
    }
    std::remove(script.c_str());
    std::remove(dump.c_str());
    removeStore(store);

    const std::string tail = output.substr(output.size() > 3000 ? output.size() - 3000 : 0);
    ASSERT_GE(run.status, 0) << "it did not exit\n" << tail;
    EXPECT_EQ(run.status, 0) << tail;
    for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:"})
        EXPECT_FALSE(has(output, report)) << tail;
    EXPECT_TRUE(has(output, "monkey: 2000 events")) << tail;
    ASSERT_FALSE(last.empty()) << "no dump written\n" << tail;

    // The run ends itself once the map shows the room clean; at the time limit it was stuck.
    const std::string at = last.substr(0, 200);
    EXPECT_TRUE(has(last, "\"screen\":\"LevelScreen\"")) << at;
    EXPECT_FALSE(has(at, "\"time\":" + std::to_string(static_cast<int>(kMaxTime)))) << "stuck until the limit: " << at;
    EXPECT_TRUE(has(last, "\"" + progressKey(c.room.code) + "\":true")) << at;
    const Activity* a = findActivity(c.room.code);
    if (a->mapClean) {
        EXPECT_TRUE(has(nodeShowing(last, a->mapClean), "\"visible\":true")) << "the map does not show it clean";
    } else {
        const std::string dirt = nodeShowing(last, kCatDirt);
        EXPECT_TRUE(dirt.empty() || has(dirt, "\"visible\":false") || has(dirt, "\"opacity\":0,")) << dirt;
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, StuckCheck, ::testing::ValuesIn(executableCases()),
                         [](const auto& info) { return caseName(info.param); });

// ---- in process: the monkey kept in the room, then the demo

// Random events that all land in the room: the back key is never pressed and a
// touch that begins on the menu button is dropped with the rest of its touch.
// Stops early only if the room is left some other way.
long long monkeyInTheRoom(GameHarness& g, const std::string& room, unsigned long long seed, long long events) {
    moor::headless::Monkey monkey(seed);
    bool dropped[2] = {false, false};
    moor::headless::MonkeyTarget t;
    t.frame = [&g] { g.frame(); };
    t.over = [&g, room] { return g.ended() || g.screen() != room; };
    t.touch = [&g, &dropped](moor::TouchPhase ph, moor::Vec2 p, int id) {
        bool& drop = dropped[id == 0 ? 0 : 1];
        if (ph == moor::TouchPhase::Began) {
            auto* r = g.layer<CleaningRoom>();
            const moor::Vec2 at = moor::Director::get().clampToScreen(p);
            drop = r && r->panel && r->panel->menuButton->worldBoundingBox().containsPoint(at);
        }
        if (!drop) moor::Director::get().touch(ph, p, id);
    };
    t.backKey = [] {};
    t.background = [&g] { g.background(); };
    t.foreground = [&g] { g.foreground(); };
    t.backKeyAllowed = [] { return false; };
    t.screen = [&g] { return g.screen(); };
    return monkey.run(t, events);
}

bool mapShowsClean(GameHarness& g, int code) {
    if (!activityDone(code) || g.screen() != "LevelScreen") return false;
    const Activity* a = findActivity(code);
    if (a->mapClean) return g.find(a->mapClean) && g.find(a->mapClean)->isVisible();
    const moor::Node* dirt = g.find(kCatDirt);
    return !dirt || !dirt->isVisible() || dirt->getOpacity() == 0;
}

struct Outcome {
    long long sent = 0;
    bool doneBefore = false;  // the monkey finished it itself
    bool finished = false;
    std::string status;
};

Outcome playAfterMonkey(const Room& room, unsigned long long seed, long long events) {
    GameHarness g{GameHarness::Config{.openCode = room.code, .seed = seed}};
    Outcome o;
    g.runUntil([&] { return g.screen() == room.screen; }, 20);
    if (g.screen() != room.screen) {
        o.status = "the room never came up: " + g.screen();
        return o;
    }
    o.sent = monkeyInTheRoom(g, room.screen, seed, events);
    o.doneBefore = activityDone(room.code);
    Autoplay autoplay{Autoplay::Config{.place = room.code}};
    g.handTo(&autoplay);
    const double until = g.time() + 1200;
    o.finished = g.runUntil([&] { return mapShowsClean(g, room.code); }, until);
    char at[64];
    std::snprintf(at, sizeof at, "at %.1f s on ", g.time());
    o.status = at + g.screen() + ", autoplay: " + autoplay.status();
    return o;
}

class StuckInTheRoom : public ::testing::TestWithParam<Case> {};

TEST_P(StuckInTheRoom, TwoThousandRandomEventsInTheRoomThenTheDemoFinishesIt) {
    const Case& c = GetParam();
    const Outcome o = playAfterMonkey(c.room, c.seed, 2000);
    EXPECT_EQ(o.sent, 2000) << "the room was left: " << o.status;
    EXPECT_TRUE(o.finished) << o.status;
}

INSTANTIATE_TEST_SUITE_P(Rooms, StuckInTheRoom, ::testing::ValuesIn(seededCases()),
                         [](const auto& info) { return caseName(info.param); });

// Exploring many seeds: TIDYMOOR_STUCK_SEEDS=N runs seeds 1..N a room.
TEST(StuckInTheRoomLong, DISABLED_ManySeeds) {
    const char* n = std::getenv("TIDYMOOR_STUCK_SEEDS");
    const char* only = std::getenv("TIDYMOOR_STUCK_ROOM");
    const int seeds = n ? std::atoi(n) : 20;
    const char* e = std::getenv("TIDYMOOR_STUCK_EVENTS");
    const long long events = e ? std::atoll(e) : 2000;
    for (const Room& r : rooms()) {
        if (only && std::atoi(only) != r.code) continue;
        int stuck = 0, doneBefore = 0;
        long long fewest = events;
        for (int s = 1; s <= seeds; ++s) {
            const Outcome o = playAfterMonkey(r, static_cast<unsigned long long>(s), events);
            doneBefore += o.doneBefore;
            fewest = std::min(fewest, o.sent);
            if (!o.finished) {
                ++stuck;
                std::printf("STUCK %s seed %d (%lld events in the room): %s\n", r.screen.c_str(), s, o.sent,
                            o.status.c_str());
            }
        }
        std::printf("%s: %d of %d stuck (at least %lld events in the room; %d finished by the monkey)\n",
                    r.screen.c_str(), stuck, seeds, fewest, doneBefore);
        std::fflush(stdout);
    }
}

// ---- step by step: each misuse at every step, then the demo plays on

// At the start of every step of the room, and again once part of it is done,
// the misuse; then a hint must show the way on within 3 s, and the demo,
// which follows only what the screen and the hints show, must finish the room.
class MisuseAtEveryStep : public ::testing::TestWithParam<Room> {};

TEST_P(MisuseAtEveryStep, AHintShowsTheWayOnAfterEachMisuseAndTheDemoFinishes) {
    const Room& room = GetParam();
    for (const RoomDriver::Misuse& m : RoomDriver::misuses(*findActivity(room.code))) {
        SCOPED_TRACE(m.name);
        GameHarness g{GameHarness::Config{.launch = false}};
        RoomDriver d{g};
        ASSERT_NE(d.open(room.code), nullptr);
        const RoomDriver::RunReport r = d.misuseRun(m, room.code);
        EXPECT_TRUE(r.problems.empty()) << r.problems.size() << " times:" << indented(r.problems);
        EXPECT_TRUE(r.finished);
        EXPECT_GT(r.misused, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, MisuseAtEveryStep, ::testing::ValuesIn(rooms()),
                         [](const auto& info) { return info.param.screen; });

// ---- what the misuse run found

// The demo plays the room until `step` starts and the room waits for a finger.
bool demoTo(GameHarness& g, RoomDriver& d, int code, int step, double limit = 600) {
    Autoplay autoplay{Autoplay::Config{.place = code}};
    g.handTo(&autoplay);
    g.runUntil([&] { return d.step() >= step && d.settled() && !moor::Director::get().activeTouch(); },
               g.time() + limit);
    g.handTo(nullptr);
    return d.step() == step && d.settled();
}

// The demo plays on from here until the step is over.
bool demoFinishesStep(GameHarness& g, RoomDriver& d, int code, double limit = 300) {
    const int from = d.step();
    Autoplay autoplay{Autoplay::Config{.place = code}};
    g.handTo(&autoplay);
    const bool on = g.runUntil([&] { return d.step() != from || d.finished(); }, g.time() + limit);
    g.handTo(nullptr);
    return on;
}



// The pool's net, a leaf caught, let go at an edge: net and leaf stay in
// sight together, and the hint for the net is drawn inside the screen.
struct NetLetGo {
    const char* name;
    moor::Vec2 to;
};

void PrintTo(const NetLetGo& c, std::ostream* os) { *os << c.name; }

class PoolNetLetGoAtTheEdge : public ::testing::TestWithParam<NetLetGo> {};

TEST_P(PoolNetLetGoAtTheEdge, TheNetAndItsCatchStayInSightAndItsHintOnScreen) {
    namespace L = SwimmingPoolLayout;
    GameHarness g{GameHarness::Config{.launch = false}};
    RoomDriver d{g};
    CleaningRoom* r = d.open(2);
    ASSERT_TRUE(demoTo(g, d, 2, 2));
    moor::Sprite* net = r->thing(L::NetLow);
    moor::Sprite* leaf = r->thing(L::Leaves, 1);
    const moor::Vec2 taken = d.centre(net), onLeaf = d.screenPos(leaf) - moor::Vec2{L::kNetProbe.x, L::kNetProbe.y};
    g.down(taken.x, taken.y);
    g.moveAlong(taken, onLeaf, 8);
    ASSERT_EQ(leaf->getTag(), 100) << "caught";
    g.moveAlong(onLeaf, GetParam().to, 20);
    g.up(GetParam().to.x, GetParam().to.y);
    EXPECT_TRUE(onScreen(leaf->worldBoundingBox())) << "the caught leaf rides off the screen";
    EXPECT_TRUE(onScreen(net->worldBoundingBox()));
    EXPECT_EQ(d.waitForHint(), "");
    EXPECT_TRUE(demoFinishesStep(g, d, 2));
}

INSTANTIATE_TEST_SUITE_P(Edges, PoolNetLetGoAtTheEdge,
                         ::testing::Values(NetLetGo{"Left", {0, 400}}, NetLetGo{"Right", {1024, 400}},
                                           NetLetGo{"Top", {500, 768}}, NetLetGo{"BottomLeft", {0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The car's air nozzle tapped once, without a move: its hint comes back (not
// the tyres' arrows shown while it was held); let go past the top-left corner
// it stays in sight off the menu button, and its hint is on screen.
TEST(MisuseFound, TheCarsNozzleTappedOrLetGoPastACornerIsHintedAgainAndNeverRestsUnderTheMenu) {
    namespace L = CarRepairLayout;
    GameHarness g{GameHarness::Config{.launch = false}};
    RoomDriver d{g};
    CleaningRoom* r = d.open(10);
    ASSERT_TRUE(demoTo(g, d, 10, 6));
    moor::Sprite* nozzle = r->thing(L::AirNozzle);
    ASSERT_EQ(d.waitForHint(), "") << "as it starts";
    const moor::Vec2 at = d.centre(nozzle);
    g.down(at.x, at.y);
    ASSERT_TRUE(d.picked());
    g.up(at.x, at.y);
    EXPECT_EQ(d.waitForHint(), "");
    const auto tapped = d.hints();
    EXPECT_TRUE(std::any_of(tapped.begin(), tapped.end(), [&](const Hint::Shown& m) { return m.aim.node == nozzle; }))
        << "nothing says to take the nozzle";

    const moor::Vec2 again = d.centre(nozzle);
    g.down(again.x, again.y);
    g.moveAlong(again, {-60, 830}, 20);
    g.up(-60, 830);
    const moor::Rect menu = r->panel->menuButton->worldBoundingBox();
    EXPECT_FALSE(nozzle->worldBoundingBox().intersectsRect(menu)) << "it rests under the menu button";
    EXPECT_TRUE(onScreen(nozzle->worldBoundingBox()));
    EXPECT_EQ(d.waitForHint(), "");
    EXPECT_TRUE(demoFinishesStep(g, d, 10));
}

// The garden's can: one flower watered, then let go, or the back key and
// "no" while it is held: the hint shows the way on and the demo waters the rest.
class GardenOneFlowerWatered : public ::testing::TestWithParam<bool> {};

TEST_P(GardenOneFlowerWatered, TheHintShowsTheWayOnAndTheDemoWatersTheRest) {
    namespace L = GardenLayout;
    GameHarness g{GameHarness::Config{.launch = false}};
    RoomDriver d{g};
    CleaningRoom* r = d.open(1);
    ASSERT_TRUE(demoTo(g, d, 1, 8));
    const moor::Vec2 can = d.centre(r->thing(L::Can));
    const moor::Vec2 onFlower = d.screenPos(r->thing(L::Flowers, 1)) - moor::Vec2{L::kCanProbe.x, L::kCanProbe.y};
    g.down(can.x, can.y);
    g.moveAlong(can, onFlower, 10);
    g.move(onFlower.x + 1, onFlower.y);
    ASSERT_EQ(r->thing(L::Flowers, 1)->getTag(), 100) << "watered";
    if (GetParam()) {
        // The finger lifts under the pop-up; "no" is a quick tap, its end in the frame it began.
        g.backKey();
        g.wait(1);
        g.up(onFlower.x + 1, onFlower.y);
        g.wait(1.5);
        quickTap(g, {877, 418});
        ASSERT_TRUE(d.waitSettled()) << "still held";
    } else {
        g.up(onFlower.x + 1, onFlower.y);
    }
    EXPECT_EQ(d.waitForHint(), "");
    EXPECT_TRUE(demoFinishesStep(g, d, 1));
}

INSTANTIATE_TEST_SUITE_P(LetGo, GardenOneFlowerWatered, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "BackKeyAndNo" : "Released"); });

// The pool's stairs: once a part is in place, the hint shows a part still to fit.
TEST(MisuseFound, ThePoolsStairHintShowsAPartStillToFit) {
    namespace L = SwimmingPoolLayout;
    GameHarness g{GameHarness::Config{.launch = false}};
    RoomDriver d{g};
    CleaningRoom* r = d.open(2);
    ASSERT_TRUE(demoTo(g, d, 2, 6));
    moor::Sprite* first = r->thing(L::StairParts, 1);
    const moor::Vec2 target =
        r->view(L::StairView)->convertToWorldSpace({L::kStairTargets[0].x, L::kStairTargets[0].y});
    d.carry(d.centre(first), target);
    ASSERT_EQ(first->getTag(), 100);
    EXPECT_EQ(d.waitForHint(), "");
    for (const Hint::Shown& m : d.hints()) EXPECT_NE(m.aim.node, first) << "the placed part is shown again";
}

// The bedroom's puzzles: after a part is placed or put back, the hint comes back.
struct PuzzleCase {
    const char* name;
    int step;
    int parts;  // the layout's family
    // Where the first part is let go: its place, or none (put back).
    std::function<moor::Vec2(CleaningRoom&)> place;
};

void PrintTo(const PuzzleCase& c, std::ostream* os) { *os << c.name; }

moor::Vec2 inPot(CleaningRoom& r, Pt p) { return r.view(BedRoomLayout::PotPopup)->convertToWorldSpace({p.x, p.y}); }

class BedroomPuzzle : public ::testing::TestWithParam<PuzzleCase> {};

TEST_P(BedroomPuzzle, TheHintComesBackAfterAPartIsPlacedOrPutBack) {
    const PuzzleCase& c = GetParam();
    GameHarness g{GameHarness::Config{.launch = false}};
    RoomDriver d{g};
    CleaningRoom* r = d.open(4);
    ASSERT_TRUE(demoTo(g, d, 4, c.step));
    ASSERT_EQ(d.waitForHint(), "") << "as it starts";
    moor::Sprite* part = r->thing(c.parts, 1);
    d.carry(d.centre(part), c.place ? c.place(*r) : moor::Vec2{900, 100});
    ASSERT_EQ(part->getTag() == 100, static_cast<bool>(c.place));
    EXPECT_EQ(d.waitForHint(), "");
    EXPECT_TRUE(demoFinishesStep(g, d, 4, 60)) << "the demo needs more than a minute";
}

INSTANTIATE_TEST_SUITE_P(
    Steps, BedroomPuzzle,
    ::testing::Values(
        PuzzleCase{"LampPartPlaced", 4, BedRoomLayout::LampParts,
                   [](CleaningRoom& r) { return RoomDriver::screenPos(r.thing(BedRoomLayout::LampShadows, 1)); }},
        PuzzleCase{"LampPartPutBack", 4, BedRoomLayout::LampParts, {}},
        PuzzleCase{"PotPiecePlaced", 6, BedRoomLayout::PotPieces,
                   [](CleaningRoom& r) { return inPot(r, BedRoomLayout::kPotTargets[0]); }},
        PuzzleCase{"PotPiecePutBack", 6, BedRoomLayout::PotPieces, {}},
        PuzzleCase{"FlowerPlaced", 7, BedRoomLayout::Flowers,
                   [](CleaningRoom& r) { return inPot(r, BedRoomLayout::kFlowerTargets[0]); }},
        PuzzleCase{"FlowerPutBack", 7, BedRoomLayout::Flowers, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- what the stuck check found

// Seed 61: the menu button tapped on the colouring page, then done before the
// menu answered (half a second later). The menu then opened its pop-up on the
// page as it faded out; the pop-up went with it and the page select under it
// never took a touch again.
TEST(StuckScreens, AMenuAnsweringDuringAScreenChangeLeavesTheNextScreenWorking) {
    GameHarness g{GameHarness::Config{.launch = false}};
    auto* page = g.openScreen<ColorBookPlay>(701);
    ASSERT_NE(page, nullptr);
    g.tap(page->panel->menuButton);
    g.wait(0.2);
    g.tap(page->thing(ColorBookLayout::DoneButton));
    g.wait(2);
    ASSERT_EQ(g.screen(), "ColorBookLevelScreen");
    EXPECT_FALSE(Game::state().isExitShow) << "the page select's input is shut";
    auto* select = g.layer<ColorBookLevelScreen>();
    g.tap(select->panel->menuButton);
    g.wait(1.5);
    EXPECT_TRUE(Game::state().isExitShow);
    EXPECT_NE(g.find("EXIT_YES.png"), nullptr) << "its menu opens the pop-up";
}

// Seed 8: random input left the pool up when the demo took over for the cat
// spa. It played the pool to its end, counted that as the spa and stopped on
// the map with the cat still dirty. Another activity's screen is left through
// its menu, whatever it shows.
TEST(StuckScreens, TheDemoLeavesAnotherActivityForTheOneItCameFor) {
    GameHarness g{GameHarness::Config{.openCode = 2, .seed = 8}};
    Autoplay autoplay{Autoplay::Config{.place = 901}};
    g.handTo(&autoplay);
    const bool done = g.runUntil([&] { return mapShowsClean(g, 901); }, 600);
    EXPECT_TRUE(done) << "at " << g.time() << " s on " << g.screen() << ": " << autoplay.status();
    EXPECT_FALSE(activityDone(2)) << "the pool was played instead of left";
}

// Seed 87: the back key on the cat corner's select, then the spa chosen
// before the menu answered. The menu took the spa's code (set as it was
// chosen) for the screen it was on, sent the select screen's code back and the
// spa opened under it: its menu opened the pop-up, and once washed it stored
// its progress under "" instead of "LevelCleaned901".
TEST(StuckScreens, TheBackKeyJustBeforeAChoiceOnASelectScreenLeavesTheChoiceAsMade) {
    GameHarness g{GameHarness::Config{.openCode = 9}};
    g.runUntil([&] { return g.screen() == "CatLevelScreen"; }, 20);
    ASSERT_EQ(g.screen(), "CatLevelScreen");
    g.wait(2);
    auto* select = g.layer<CatLevelScreen>();
    g.backKey();
    g.wait(0.2);
    g.tap(select->thing(CatLayout::Select::ActivityButtons, 0 + 1));
    g.runUntil([&] { return g.screen() == "CatSpa"; }, 40);
    ASSERT_EQ(g.screen(), "CatSpa");
    g.wait(1);
    EXPECT_EQ(Game::state().whichLevelSelected, 901);
    EXPECT_FALSE(Game::state().isExitShow);
    Autoplay autoplay{Autoplay::Config{.place = 901}};
    g.handTo(&autoplay);
    const bool done = g.runUntil([&] { return mapShowsClean(g, 901); }, 600);
    EXPECT_TRUE(done) << "at " << g.time() << " s on " << g.screen() << ": " << autoplay.status();
    EXPECT_FALSE(moor::Settings::get().getBool("", false)) << "progress stored under no name";
}

// Seed 29: the demo took over as random input left the map for the bathroom.
// It saw the map fading out, then the bathroom, then the map again once it
// had left the bathroom, took that for a screen it had been on since the map
// and counted the cat spa it came for as played.
TEST(StuckScreens, AScreenSeenOnlyFadingOutIsNoScreenTheDemoWasOn) {
    GameHarness g;
    Game::state().WhichScene = 2;
    moor::Director::get().replaceScene(LevelScreen::createScene(), 0);
    g.wait(3.1);  // the opening scroll
    g.tap(1719 - 1042, 532);  // the bedroom
    while (g.time() < 10 && !moor::Director::get().inTransition()) g.frame();
    ASSERT_TRUE(moor::Director::get().inTransition());
    Autoplay autoplay{Autoplay::Config{.place = 901}};
    g.handTo(&autoplay);
    const bool done = g.runUntil([&] { return mapShowsClean(g, 901); }, 600);
    EXPECT_TRUE(done) << "at " << g.time() << " s on " << g.screen() << ": " << autoplay.status();
}

// Seeds 34 and 291: on the cat corner's select when the demo took over for the
// spa, random input had just chosen the dress-up. The demo left the dress-up
// through its menu, was back on the select, took that for the end of what it
// had opened there and went to the map with the cat unwashed.
TEST(StuckScreens, BackFromADetourTheDemoStillChoosesWhatItCameFor) {
    GameHarness g{GameHarness::Config{.openCode = 9}};
    g.runUntil([&] { return g.screen() == "CatLevelScreen"; }, 20);
    ASSERT_EQ(g.screen(), "CatLevelScreen");
    g.wait(2);
    Autoplay autoplay{Autoplay::Config{.place = 901}};
    g.handTo(&autoplay);
    g.frame();  // the demo is on the select, letting it settle
    auto* select = g.layer<CatLevelScreen>();
    g.tap(select->thing(CatLayout::Select::ActivityButtons, 1 + 1));
    bool dressUp = false;
    const bool done = g.runUntil([&] { return mapShowsClean(g, 901); }, 600,
                                 [&] { dressUp = dressUp || g.screen() == "CatDressUp"; });
    EXPECT_TRUE(dressUp) << "the detour was not taken";
    EXPECT_TRUE(done) << "at " << g.time() << " s on " << g.screen() << ": " << autoplay.status();
}

// Seed 338: the spa's menu had just been tapped when the demo took over in
// the spa. The menu took it to the select, the demo chose the spa there and,
// back on a screen it had been on, counted the spa as played before playing it.
TEST(StuckScreens, TheScreenChosenOnASelectIsPlayedThoughItWasUpBefore) {
    GameHarness g{GameHarness::Config{.openCode = 901}};
    g.runUntil([&] { return g.screen() == "CatSpa"; }, 20);
    ASSERT_EQ(g.screen(), "CatSpa");
    g.wait(2);
    auto* spa = g.layer<CatSpa>();
    g.tap(spa->panel->menuButton);
    g.wait(0.4);  // the menu answers half a second after the tap
    ASSERT_EQ(g.screen(), "CatSpa");
    Autoplay autoplay{Autoplay::Config{.place = 901}};
    g.handTo(&autoplay);
    bool select = false;
    const bool done = g.runUntil([&] { return mapShowsClean(g, 901); }, 600,
                                 [&] { select = select || g.screen() == "CatLevelScreen"; });
    EXPECT_TRUE(select) << "the menu did not lead to the select";
    EXPECT_TRUE(done) << "at " << g.time() << " s on " << g.screen() << ": " << autoplay.status();
}

// Seed 1207: the spa's menu tapped just as the demo took over. The button's
// bounce looked to it like the pulse of a finished room: it left the spa and
// counted it as played.
TEST(StuckScreens, AMenuButtonBouncingFromATapIsNoFinishedRoom) {
    GameHarness g{GameHarness::Config{.openCode = 901}};
    g.runUntil([&] { return g.screen() == "CatSpa"; }, 20);
    ASSERT_EQ(g.screen(), "CatSpa");
    g.wait(2);
    Autoplay autoplay{Autoplay::Config{.place = 901}};
    g.handTo(&autoplay);
    g.frame();
    auto* spa = g.layer<CatSpa>();
    g.tap(spa->panel->menuButton);
    const bool done = g.runUntil([&] { return mapShowsClean(g, 901); }, 600);
    EXPECT_TRUE(done) << "at " << g.time() << " s on " << g.screen() << ": " << autoplay.status();
}

}  // namespace
