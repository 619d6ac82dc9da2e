#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "GameHarness.h"

// The headless runner as a user calls it: the real executable, a script, a dump.
namespace {

struct RunResult : CommandRun {
    std::vector<std::string> dumps;   // one JSON object a line
};

// An empty script leaves the --script option out altogether. The extra text goes in unquoted, so
// it can hold an option and its value.
RunResult runGame(const std::string& script, const std::string& extra) {
    const std::string dir = GameHarness::tempPath("runner");
    const std::string scriptFile = dir + "-script.txt", dump = dir + "-dump.jsonl", store = dir + "-settings.xml";
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the game starts.
    std::ofstream(scriptFile) << script;
    std::string cmd = std::string("'") + TIDYMOOR_EXE + "' --headless --settings '" + store + "' --dump '" + dump +
                      "' " + (script.empty() ? "" : "--script '" + scriptFile + "' ") + extra + " 2>&1";
    RunResult r;
    // Fills only the base part of the result; the dumps are read from their file afterwards.
    static_cast<CommandRun&>(r) = runCommand(cmd);
    std::ifstream in(dump);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) r.dumps.push_back(line);
    // The paths are built from one base name, so a settings file left behind could carry over into
    // a later run.
    for (const auto& f : {scriptFile, dump, store}) std::remove(f.c_str());
    return r;
}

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
    // The key comes at 6 s and the game ends at 6.5 s, well before the script's own end at 8 s.
    EXPECT_TRUE(has(r.dumps[1], "\"time\":6.5")) << r.dumps[1].substr(0, 80);
}

TEST(Runner, OpenStartsAnActivityThroughTheLoadingScreen) {
    RunResult r = runGame("wait 1\ndump\nwait 6\n", "--open 5");
    EXPECT_EQ(r.status, 0) << r.output;
    // One dump is asked for at 1 s, the other is written as the run ends.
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

// The name becomes part of the test's name, so it must be unique and keep to letters, digits and
// underscores.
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

// What a script's text may be, within the README's words: any number, and the
// byte-order mark an editor may save first.
TEST(Runner, TakesAnyNumberAndAByteOrderMark) {
    RunResult r = runGame("\xEF\xBB\xBFwait 1\ntap 1e-310 1\ntap -1e400 1e400\ndump\n", "");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output, "");
    ASSERT_EQ(r.dumps.size(), 2u) << r.output;
    EXPECT_TRUE(has(r.dumps[0], "\"time\":1.0666666666666667,")) << "a second and two frames a tap: " << r.dumps[0].substr(0, 80);
}

// ---- memory: a script is read as it is played, a line at a time

namespace {

// Runs the game headless on `script` written by `write` into a pipe (or a
// file, with `viaFile`), under an address-space limit where the build allows one.
ExeRun feed(const std::function<void(const std::function<bool(const std::string&)>&)>& write, bool viaFile) {
    const std::string dir = GameHarness::tempPath("memory");
    std::filesystem::create_directories(dir);
    const std::string scriptFile = dir + "/script.txt", store = dir + "/settings.xml";
    const auto into = [](int fd) {
        return [fd](const std::string& block) {
            for (size_t at = 0; at < block.size();) {
                const ssize_t n = ::write(fd, block.data() + at, block.size() - at);
                if (n <= 0) return false;  // the run ended before the script did
                at += static_cast<size_t>(n);
            }
            return true;
        };
    };
    ExeInput input;
    if (viaFile) {
        const int fd = ::open(scriptFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        write(into(fd));
        ::close(fd);
    } else {
        input.writeStdin = [&](int fd) { write(into(fd)); };
    }
#if !defined(__SANITIZE_ADDRESS__)
    // The whole game fits in 64 MiB of address space; reading a script whole did not.
    input.addressLimit = size_t(128) << 20;
#endif
    const ExeRun r = runExe({TIDYMOOR_EXE, "--headless", "--settings", store, "--script",
                             viaFile ? scriptFile : "/dev/stdin"},
                            {}, dir, input);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return r;
}

// About `megabytes` MiB of `pattern`, over and over.
std::function<void(const std::function<bool(const std::string&)>&)> repeated(const std::string& pattern, int megabytes) {
    return [pattern, megabytes](const std::function<bool(const std::string&)>& put) {
        std::string block;  // whole patterns, about a MiB
        while (block.size() + pattern.size() <= (size_t(1) << 20)) block += pattern;
        for (int i = 0; i < megabytes; ++i)
            if (!put(block)) return;
    };
}

struct Long {
    const char* name;
    std::string pattern;
    int megabytes;
    bool viaFile;
    int status;
    const char* says;
};

class LongScript : public ::testing::TestWithParam<Long> {};

}  // namespace

// However long the script, and however long its lines, the run costs the
// memory of one line: within 128 MiB of address space, and a peak no higher
// than a one-line script's give or take 16 MiB.
TEST_P(LongScript, CostsTheMemoryOfOneLine) {
    const Long& c = GetParam();
    const ExeRun small = feed(repeated("wait 0\n", 1), c.viaFile);
    const ExeRun big = feed(repeated(c.pattern, c.megabytes), c.viaFile);
    ASSERT_EQ(small.status, 0) << small.output;
    EXPECT_EQ(big.status, c.status) << big.output;
    EXPECT_TRUE(has(big.output, c.says)) << big.output;
    EXPECT_FALSE(has(big.output, "bad_alloc")) << big.output;
    EXPECT_LT(big.maxRssKb, small.maxRssKb + 16 * 1024)
        << "peak memory " << big.maxRssKb << " KiB against " << small.maxRssKb << " KiB for one MiB of script";
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, LongScript,
    ::testing::Values(Long{"OneLineOf64MiB", "tap 1 1 1 ", 64, true, 2, "line 1: longer than 4096 bytes"},
                      Long{"OneLineOf64MiBPiped", "tap 1 1 1 ", 64, false, 2, "line 1: longer than 4096 bytes"},
                      Long{"SixteenMiBOfLines", "wait 0\n", 16, true, 0, ""},
                      Long{"SixteenMiBOfLinesPiped", "wait 0\n", 16, false, 0, ""}),
    [](const auto& p) { return std::string(p.param.name); });
