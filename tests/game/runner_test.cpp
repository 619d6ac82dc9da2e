#include <gtest/gtest.h>


#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "GameHarness.h"

// The headless runner as a user calls it: the real executable, a script, a dump.
namespace {

struct RunResult : CommandRun {
    std::vector<std::string> dumps;   // one JSON object a line
};

RunResult runGame(const std::string& script, const std::string& extra) {
    const std::string dir = GameHarness::tempPath("runner");
    const std::string scriptFile = dir + "-script.txt", dump = dir + "-dump.jsonl", store = dir + "-settings.xml";
    std::ofstream(scriptFile) << script;
    std::string cmd = std::string("'") + TIDYMOOR_EXE + "' --headless --settings '" + store + "' --dump '" + dump +
                      "' " + (script.empty() ? "" : "--script '" + scriptFile + "' ") + extra + " 2>&1";
    RunResult r;
    static_cast<CommandRun&>(r) = runCommand(cmd);
    std::ifstream in(dump);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) r.dumps.push_back(line);
    for (const auto& f : {scriptFile, dump, store}) std::remove(f.c_str());
    return r;
}

bool has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

}  // namespace

TEST(Runner, ScriptAndDumpsShowWhatThePlayerSees) {
    RunResult r = runGame("wait 6  # the title screen is up\ndump\nkey back\nwait 2\n", "");
    EXPECT_EQ(r.status, 0) << r.output;
    // The back key on the title screen ends the game after 0.5 s: a dump at 6 s and the last one.
    ASSERT_EQ(r.dumps.size(), 2u) << r.output;
    const std::string& d = r.dumps[0];
    EXPECT_TRUE(has(d, "\"time\":6,")) << d.substr(0, 80);
    EXPECT_TRUE(has(d, "\"screen\":\"MainScreen\""));
    for (const char* key : {"\"globals\":{", "\"WhichScene\":1", "\"settings\":{", "\"rectads\":false",
                            "\"music\":{\"name\":\"Tidymoor_BGMusic.mp3\",\"playing\":true,\"volume\":0.1}",
                            "\"sounds\":[", "\"java\":[", "\"method\":\"isIconLoaded\"", "\"nodes\":[",
                            "\"picture\":\"MS_Bg.png\"", "\"box\":["})
        EXPECT_TRUE(has(d, key)) << key;
    EXPECT_TRUE(has(r.dumps[1], "\"time\":6.5")) << r.dumps[1].substr(0, 80);
}

TEST(Runner, OpenStartsAnActivityThroughTheLoadingScreen) {
    RunResult r = runGame("wait 1\ndump\nwait 6\n", "--open 5");
    EXPECT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 2u);
    EXPECT_TRUE(has(r.dumps[0], "\"screen\":\"LoadingScreen\""));
    EXPECT_TRUE(has(r.dumps[1], "\"screen\":\"KitchenCleaning\""));
    EXPECT_TRUE(has(r.dumps[1], "\"step\":1"));
    EXPECT_TRUE(has(r.dumps[1], "\"whichLevelSelected\":5"));
}

TEST(Runner, MaxTimeEndsARunWithoutScript) {
    RunResult r = runGame("", "--max-time 2");
    EXPECT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 1u);
    EXPECT_TRUE(has(r.dumps[0], "\"time\":2,"));
}

// A demo opened on one place is a run that ends itself: no limit to give.
TEST(Runner, ADemoOpenedOnOnePlaceNeedsNoTimeLimit) {
    RunResult r = runGame("", "--open 5 --autoplay");
    EXPECT_EQ(r.status, 0) << r.output;
    ASSERT_FALSE(r.dumps.empty());
    EXPECT_TRUE(has(r.dumps.back(), "\"LevelCleaned5\":true")) << r.dumps.back().substr(0, 300);
    EXPECT_TRUE(has(r.dumps.back(), "\"screen\":\"LevelScreen\""));
}

struct BadRun {
    const char* name;
    std::string script;
    std::string extra;
    std::string says;
};

class RunnerRefuses : public ::testing::TestWithParam<BadRun> {};

TEST_P(RunnerRefuses, WithAClearMessageAndStatusTwo) {
    RunResult r = runGame(GetParam().script, GetParam().extra);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(has(r.output, GetParam().says)) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerRefuses,
    ::testing::Values(BadRun{"unknown_command", "wait 1\njump 3 4\n", "", "line 2: unknown command 'jump'"},
                      BadRun{"missing_number", "tap 10\n", "", "line 1: 'tap' takes 2 number(s)"},
                      BadRun{"not_a_number", "# ok\n\nwait soon\n", "", "line 3: 'soon' is not a number"},
                      BadRun{"bad_key", "key home\n", "", "line 1: expected 'key back'"},
                      BadRun{"bad_option", "", "--max-time -1", "--max-time"},
                      BadRun{"no_end", "", "", "needs --script, --monkey or --max-time"}),
    [](const auto& info) { return std::string(info.param.name); });
