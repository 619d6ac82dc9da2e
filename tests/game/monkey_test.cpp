// The monkey on every kind of screen: seeded random input through the real
// executable, which must end cleanly, say nothing a sanitizer would and leak
// nothing. Rooms come from the activity table: every code the router can open.
//
// The long run (10^6 events a screen kind, under the sanitizers) is the same
// table: tools/monkey-long.sh.
#include <gtest/gtest.h>


#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <future>
#include <string>
#include <vector>

#include "app/Activities.h"
#include "GameHarness.h"
#include "RoomDriver.h"
#include "base/Activity.h"
#include "app/Router.h"

namespace {

struct ScreenKind {
    std::string name;
    std::string args;   // how the run starts
    std::string reach;  // script lines that bring the screen up
    std::string shows;  // what the dump just before the monkey must hold
    std::string key;    // a room's progress key: in the long run the demo must still finish it
    friend void PrintTo(const ScreenKind& k, std::ostream* os) { *os << k.name; }
};

// The screens that are not rooms, then one row for each activity this build can open.
std::vector<ScreenKind> screenKinds() {
    std::vector<ScreenKind> kinds = {
        {"loading", "", "", "\"screen\":\"LoadingScreen\""},
        {"title", "", "wait 9\n", "\"screen\":\"MainScreen\""},
        {"map", "", "wait 9\ntap 555 251\nwait 4\n", "\"screen\":\"LevelScreen\""},
    };
    bool popUp = false;
    for (const Activity& a : activityTable()) {
        if (!Router::hasActivity(a.code)) continue;
        const std::string open = "--open " + std::to_string(a.code);
        const bool room = isCleaningRoom(a);
        kinds.push_back({"activity_" + std::to_string(a.code) + "_" + a.screen, open, "wait 7\n",
                         "\"screen\":\"" + std::string(a.screen) + "\"", room ? progressKey(a.code) : ""});
        // The menu pop-up, over the first room that has one.
        if (!popUp && a.menu == Activity::Menu::PopUp) {
            popUp = true;
            kinds.push_back({"menu_popup", open, "wait 7\nkey back\nwait 2\n", "\"isExitShow\":true"});
        }
    }
    return kinds;
}

struct MonkeyRun : CommandRun {
    std::string firstDump, lastDump;
};

// `thenDemo`: after the events the script hands over to the autoplayer, which
// ends the run once the room it was opened for is finished.
MonkeyRun runMonkey(const ScreenKind& k, long long events, unsigned long long seed, bool thenDemo = false) {
    const std::string base = GameHarness::tempPath("monkey-" + k.name);
    const std::string script = base + "-script.txt", dump = base + "-dump.jsonl", store = base + "-settings.xml";
    std::ofstream(script) << k.reach << "dump\nmonkey " << events << "\n" << (thenDemo ? "autoplay\nwait 86400\n" : "");
    // A long run may use a copy of the executable, so rebuilding meanwhile does not disturb it.
    const char* exe = std::getenv("TIDYMOOR_MONKEY_EXE");
    const std::string cmd = std::string("timeout 1800 '") + (exe ? exe : TIDYMOOR_EXE) + "' --headless " + k.args +
                            " --seed " + std::to_string(seed) + " --settings '" + store + "' --script '" + script +
                            "' --dump '" + dump + "' 2>&1";
    MonkeyRun r;
    static_cast<CommandRun&>(r) = runCommand(cmd);
    std::ifstream in(dump);
    std::getline(in, r.firstDump);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) r.lastDump = line;
    for (const std::string& f : {script, dump}) std::remove(f.c_str());
    removeStore(store);
    return r;
}

class Monkey : public ::testing::TestWithParam<ScreenKind> {};

TEST_P(Monkey, RandomInputLeavesNoSanitizerReportNoLeakAndNoEarlyEnd) {
    const ScreenKind& k = GetParam();
    const long long events = 3000;
    for (unsigned long long seed : {1ull, 2ull}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const MonkeyRun r = runMonkey(k, events, seed);
        const std::string tail = r.output.substr(r.output.size() > 4000 ? r.output.size() - 4000 : 0);
        ASSERT_TRUE(has(r.firstDump, k.shows)) << "the run did not start on " << k.name << ": "
                                               << r.firstDump.substr(0, 300) << "\n" << tail;
        EXPECT_EQ(r.status, 0) << tail;
        EXPECT_FALSE(r.signalled) << tail;
        for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:", "SUMMARY:"})
            EXPECT_FALSE(has(r.output, report)) << tail;
        EXPECT_TRUE(has(r.output, "monkey: " + std::to_string(events) + " events, seed " + std::to_string(seed)))
            << tail;
        EXPECT_FALSE(has(r.output, "the run ended before the last event")) << tail;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, Monkey, ::testing::ValuesIn(screenKinds()),
                         [](const auto& info) { return info.param.name; });

// The long run: many seeded runs a screen kind, one table. On demand only
// (tools/monkey-long.sh); TIDYMOOR_MONKEY_EVENTS, _CHUNK and _JOBS size it,
// TIDYMOOR_MONKEY_SCREENS (names, comma-separated) keeps only those kinds.
TEST(MonkeyLong, DISABLED_Table) {
    auto setting = [](const char* name, long long def) {
        const char* v = std::getenv(name);
        return v ? std::atoll(v) : def;
    };
    const long long total = setting("TIDYMOOR_MONKEY_EVENTS", 1000000), chunk = setting("TIDYMOOR_MONKEY_CHUNK", 50000);
    const int jobs = static_cast<int>(setting("TIDYMOOR_MONKEY_JOBS", 2));
    ASSERT_GT(total, 0);
    ASSERT_GT(chunk, 0);
    ASSERT_GT(jobs, 0);
    const char* only = std::getenv("TIDYMOOR_MONKEY_SCREENS");
    auto wanted = [only](const std::string& name) {
        return !only || ("," + std::string(only) + ",").find("," + name + ",") != std::string::npos;
    };
    std::printf("%-34s %10s %8s %8s %6s\n", "screen", "events", "crashes", "reports", "stuck");
    for (const ScreenKind& k : screenKinds()) {
        if (!wanted(k.name)) continue;
        std::vector<std::pair<unsigned long long, long long>> runs;  // seed, events
        for (long long sent = 0; sent < total; sent += chunk) runs.push_back({runs.size() + 1, std::min(chunk, total - sent)});
        long long sent = 0;
        int crashes = 0, reports = 0, stuck = 0;
        const bool room = !k.key.empty();
        for (size_t at = 0; at < runs.size(); at += static_cast<size_t>(jobs)) {
            std::vector<std::future<MonkeyRun>> batch;
            for (size_t i = at; i < std::min(runs.size(), at + static_cast<size_t>(jobs)); ++i)
                batch.push_back(std::async(std::launch::async, runMonkey, k, runs[i].second, runs[i].first, room));
            for (size_t i = 0; i < batch.size(); ++i) {
                const MonkeyRun r = batch[i].get();
                const auto [seed, n] = runs[at + i];
                sent += n;
                reports += has(r.output, "Sanitizer") || has(r.output, "runtime error:");
                if (r.signalled || r.status != 0 || !has(r.output, "monkey: " + std::to_string(n) + " events")) {
                    ++crashes;
                    std::fprintf(stderr, "%s, seed %llu: status %d\n%s\n", k.name.c_str(), seed, r.status,
                                 r.output.substr(r.output.size() > 3000 ? r.output.size() - 3000 : 0).c_str());
                } else if (room && !(has(r.lastDump, "\"screen\":\"LevelScreen\"") &&
                                     has(r.lastDump, "\"" + k.key + "\":true"))) {
                    ++stuck;
                    std::fprintf(stderr, "%s, seed %llu: the demo did not finish it: %s\n", k.name.c_str(), seed,
                                 r.lastDump.substr(0, 300).c_str());
                }
            }
        }
        std::printf("%-34s %10lld %8d %8d %6s\n", k.name.c_str(), sent, crashes, reports,
                    room ? std::to_string(stuck).c_str() : "-");
        std::fflush(stdout);
        EXPECT_EQ(crashes, 0) << k.name;
        EXPECT_EQ(reports, 0) << k.name;
        EXPECT_EQ(stuck, 0) << k.name;
    }
}

}  // namespace
