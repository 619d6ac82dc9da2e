#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/AppConfig.h"
#include "backend/desktop/posix_files.h"
#include "core/log.h"
#include "core/services.h"

namespace {

// Collects log lines while in scope. The sink holds a pointer to this object, so the destructor
// has to remove it before the vector goes away. It resets the log to no sink and not quiet, not to
// whatever was set before, so captures can't be nested.
class LogCapture {
public:
    LogCapture() {
        moor::setLogQuiet(true);
        moor::setLogSink([this](const std::string& l) { lines.push_back(l); });
    }
    ~LogCapture() {
        moor::setLogSink(nullptr);
        moor::setLogQuiet(false);
    }
    std::vector<std::string> lines;
};

const AppConfig kDefaults;

// Builds an expected result: the defaults with one field replaced, chosen by a pointer to member.
AppConfig with(std::string AppConfig::*field, std::string value) {
    AppConfig c;
    c.*field = std::move(value);
    return c;
}

// One row: text is applied first, then overrides, and expected is the state after both. logLines
// counts the messages of the two steps together; zero also means that both calls must return true.
struct ConfigCase {
    const char* name;
    std::string text;
    std::vector<std::string> overrides;
    AppConfig expected;
    size_t logLines;
};

// Compares all four fields, so a line that changes the wrong setting fails too.
void expectConfig(const AppConfig& got, const AppConfig& want) {
    EXPECT_EQ(got.privacyUrl, want.privacyUrl);
    EXPECT_EQ(got.sdkClass, want.sdkClass);
    EXPECT_EQ(got.activityClass, want.activityClass);
    EXPECT_EQ(got.rewardClass, want.rewardClass);
}

// A default that its own check would refuse could not be written back in a config file, so the
// built-in values go through the same two predicates.
TEST(AppConfig, DefaultsPassTheirOwnChecks) {
    EXPECT_TRUE(moor::isWebUrl(kDefaults.privacyUrl));
    EXPECT_TRUE(isJniClassPath(kDefaults.sdkClass));
    EXPECT_TRUE(isJniClassPath(kDefaults.activityClass));
    EXPECT_TRUE(isJniClassPath(kDefaults.rewardClass));
    EXPECT_NE(kDefaults.activityClass.find("/AppActivity"), std::string::npos);
}

TEST(AppConfig, TextAndOverrides) {
    AppConfig all;
    all.privacyUrl = "https://example.org/p?lang=en#top";
    all.sdkClass = "com/example/ads/Bridge";
    all.activityClass = "com/example/game/AppActivity";
    all.rewardClass = "com/example/ads/Reward$Callbacks";
    const std::string allText =
        "# settings\n"
        "\n"
        "privacy_url = https://example.org/p?lang=en#top\r\n"
        "  sdk_class=com/example/ads/Bridge  \n"
        "activity_class =\tcom/example/game/AppActivity\n"
        "reward_class = com/example/ads/Reward$Callbacks";

    const ConfigCase cases[] = {
        {"empty", "", {}, kDefaults, 0},
        {"only comments and blanks", "# privacy_url = https://evil.example\n   \n\t# x\n", {}, kDefaults, 0},
        {"every key, spaces, CRLF, '#' and '=' inside a value", allText, {}, all, 0},
        {"last one wins", "sdk_class = a/B\nsdk_class = c/D\n", {}, with(&AppConfig::sdkClass, "c/D"), 0},
        {"digits, '_' and '$'", "reward_class = org/tidy_moor2/ads/R$1x\n", {},
         with(&AppConfig::rewardClass, "org/tidy_moor2/ads/R$1x"), 0},
        {"unknown key", "colour = blue\nsdk_class = a/B\n", {}, with(&AppConfig::sdkClass, "a/B"), 1},
        {"malformed lines", "just words\n= value\nsdk_class a/B\n", {}, kDefaults, 3},
        {"dotted class path", "sdk_class = org.tidymoor.ads.Bridge\n", {}, kDefaults, 1},
        {"class path with empty, leading or trailing segments",
         "sdk_class = org//ads/B\nsdk_class = /org/ads/B\nsdk_class = org/ads/B/\n", {}, kDefaults, 3},
        {"class path segment starting with a digit", "activity_class = org/1game/AppActivity\n", {}, kDefaults, 1},
        {"class path with space, ';' or non-ASCII",
         "sdk_class = org/ads B\nsdk_class = Lorg/ads/B;\nsdk_class = org/\xc3\xa9/B\n", {}, kDefaults, 3},
        {"empty values", "sdk_class =\nprivacy_url =\n", {}, kDefaults, 2},
        {"script URL", "privacy_url = javascript:alert(1)\n", {}, kDefaults, 1},
        {"file URL", "privacy_url = file:///etc/passwd\n", {}, kDefaults, 1},
        {"other schemes and no host", "privacy_url = ftp://example.org/p\nprivacy_url = https://\n", {}, kDefaults, 2},
        {"upper-case scheme", "privacy_url = HTTP://Example.org/Privacy\n", {},
         with(&AppConfig::privacyUrl, "HTTP://Example.org/Privacy"), 0},
        {"override beats the file", "sdk_class = a/B\n", {"sdk_class=c/D"}, with(&AppConfig::sdkClass, "c/D"), 0},
        {"override value containing '='", "", {"privacy_url = https://example.org/?a=1&b=2"},
         with(&AppConfig::privacyUrl, "https://example.org/?a=1&b=2"), 0},
        {"refused override keeps the file's value", "sdk_class = a/B\n", {"sdk_class=a.B"},
         with(&AppConfig::sdkClass, "a/B"), 1},
        {"refused URL override keeps the file's value", "privacy_url = https://example.org/p\n",
         {"privacy_url=file:///etc/passwd"}, with(&AppConfig::privacyUrl, "https://example.org/p"), 1},
        {"bad overrides", "", {"sdk_class", "=a/B", "colour=blue", ""}, kDefaults, 4},
        {"byte-order mark at the start", "\xEF\xBB\xBFsdk_class = a/B\n", {}, with(&AppConfig::sdkClass, "a/B"), 0},
        {"URL with an escape sequence", "privacy_url = https://example.org/\x1b[2J\x1b]0;owned\x07\n", {}, kDefaults, 1},
        {"URL with NUL", std::string("privacy_url = https://example.org/a") + std::string(1, '\0') + "b\n", {}, kDefaults, 1},
        {"URL with DEL", "privacy_url = https://example.org/\x7f\n", {}, kDefaults, 1},
        {"URL with a C1 control", "privacy_url = https://example.org/\xC2\x9B" "31m\n", {}, kDefaults, 1},
        {"URL with bidirectional overrides and isolates",
         "privacy_url = https://example.org/\xE2\x80\xAE" "fdp.exe\nprivacy_url = https://example.org/\xE2\x81\xA6x\n", {},
         kDefaults, 2},
        {"URL with a zero-width space", "privacy_url = https://exa\xE2\x80\x8Bmple.org/\n", {}, kDefaults, 1},
        {"URL of a megabyte", "privacy_url = https://example.org/" + std::string(1 << 20, 'a') + "\n", {}, kDefaults, 1},
        {"URL at the length limit", "privacy_url = https://example.org/" + std::string(moor::kMaxUrlLength - 20, 'a'), {},
         with(&AppConfig::privacyUrl, "https://example.org/" + std::string(moor::kMaxUrlLength - 20, 'a')), 0},
        {"URL with letters beyond ASCII", "privacy_url = https://example.org/caf\xC3\xA9\n", {},
         with(&AppConfig::privacyUrl, "https://example.org/caf\xC3\xA9"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // A fresh config for each row, so nothing carries over from the row before.
        AppConfig config;
        // The text goes in before the overrides; the rows where an override wins, or is refused
        // and leaves the file's value, depend on this order. Both results are stored first, so the
        // second call runs even when the first reports trouble.
        const bool textClean = config.applyText(c.text, "app.cfg");
        const bool overridesClean = config.applyOverrides(c.overrides);
        expectConfig(config, c.expected);
        EXPECT_EQ(log.lines.size(), c.logLines);
        EXPECT_EQ(textClean && overridesClean, c.logLines == 0);
    }
}

TEST(AppConfig, LogLinesSayWhereAndWhat) {
    LogCapture log;
    AppConfig config;
    config.applyText("sdk_class = a/B\n\ncolour = blue\nsdk_class = a.B\n", "app.cfg");
    config.applyOverrides({"privacy_url=javascript:alert(1)"});
    // Fatal, because the checks below index into the lines.
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_NE(log.lines[0].find("app.cfg:3"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("colour"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[1].find("app.cfg:4"), std::string::npos) << log.lines[1];
    EXPECT_NE(log.lines[1].find("keeping a/B"), std::string::npos) << log.lines[1];
    EXPECT_NE(log.lines[2].find("--set privacy_url"), std::string::npos) << log.lines[2];
}

// What the file said is shown, never acted on by the terminal.
TEST(AppConfig, LoggedTextIsEscapedAndShort) {
    LogCapture log;
    AppConfig config;
    // Three refused lines, each with a different danger to a terminal or a log: control characters
    // and a broken byte in a value, an escape sequence in a key, and a value of 1048576 letters
    // plus '!', reported as 1048577 bytes. The file name carries an escape character too, so its
    // own escaping is checked on all three lines.
    config.applyText("privacy_url = https://example.org/\x1b[2J\xE2\x80\xAE\xff\n"
                     "k\x1b]0;x\x07" "ey = 1\n"
                     "sdk_class = " + std::string(1 << 20, 'z') + "!\n",
                     "app\x1b.cfg");
    ASSERT_EQ(log.lines.size(), 3u);
    for (const std::string& line : log.lines) {
        SCOPED_TRACE(line.substr(0, 120));
        // Read as unsigned char, since bytes from 0x80 up could be negative as plain char and fail
        // the lower bound. Only control characters are excluded here; other bytes of UTF-8 text
        // may pass.
        for (unsigned char c : line) EXPECT_TRUE(c >= 0x20 && c != 0x7f) << int(c);
        // The bytes of this direction override are all above 0x7f, so the loop above would let
        // them through.
        EXPECT_EQ(line.find("\xE2\x80\xAE"), std::string::npos);
        EXPECT_LT(line.size(), 1000u);
        EXPECT_NE(line.find("app\\x1b.cfg:"), std::string::npos);
    }
    EXPECT_NE(log.lines[0].find("\\x1b[2J\\u{202e}\\xff"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[1].find("k\\x1b]0;x\\x07ey"), std::string::npos) << log.lines[1];
    EXPECT_NE(log.lines[2].find("(1048577 bytes)"), std::string::npos) << log.lines[2].substr(0, 300);
}

// Pins the threshold: three ignored lines give three messages, four give a single one with the
// total and the first problem. The valid line comes last, so it also shows that reading goes on
// after the messages have been folded.
TEST(AppConfig, ManyIgnoredLinesGiveOneSummaryLine) {
    struct Case {
        int lines;
        size_t logLines;
    };
    for (const Case& c : {Case{3, 3}, Case{4, 1}, Case{200000, 1}}) {
        SCOPED_TRACE(c.lines);
        std::string text;
        for (int i = 0; i < c.lines; ++i) text += "unknown_" + std::to_string(i) + " = 1\n";
        text += "sdk_class = a/B\n";
        LogCapture log;
        AppConfig config;
        EXPECT_FALSE(config.applyText(text, "app.cfg"));
        EXPECT_EQ(config.sdkClass, "a/B") << "the good line still counts";
        ASSERT_EQ(log.lines.size(), c.logLines);
        if (c.logLines == 1) {
            EXPECT_NE(log.lines[0].find(std::to_string(c.lines) + " lines ignored"), std::string::npos) << log.lines[0];
            EXPECT_NE(log.lines[0].find("app.cfg:1: unknown key 'unknown_0'"), std::string::npos) << log.lines[0];
        }
    }
}

class ConfigFile : public ::testing::Test {
protected:
    void SetUp() override {
        moor::useFileSystem(&moor::desktop::files());
        char tmpl[] = "/tmp/tm-appconfig-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        std::remove((dir + "/app.cfg").c_str());
        rmdir(dir.c_str());
    }
    std::string dir;
};

TEST_F(ConfigFile, ReadsAFile) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before loadFile opens it.
    std::ofstream(dir + "/app.cfg") << "reward_class = a/Reward\nprivacy_url = https://example.org/x\n";
    LogCapture log;
    AppConfig config;
    EXPECT_TRUE(config.loadFile(dir + "/app.cfg"));
    EXPECT_EQ(config.rewardClass, "a/Reward");
    EXPECT_EQ(config.privacyUrl, "https://example.org/x");
    EXPECT_TRUE(log.lines.empty());
}

// A missing file is an ordinary situation: loadFile returns false but logs nothing, unlike the
// folder and the refused files in the cases below, which give one message.
TEST_F(ConfigFile, MissingFileKeepsDefaultsQuietly) {
    LogCapture log;
    AppConfig config;
    EXPECT_FALSE(config.loadFile(dir + "/none.cfg"));
    expectConfig(config, kDefaults);
    EXPECT_TRUE(log.lines.empty());
}

// A read that blocks would hang the suite: past the deadline the process dies instead.
struct Deadline {
    // A process has a single alarm, so a second Deadline alive at the same time would replace the
    // first.
    explicit Deadline(unsigned seconds) { alarm(seconds); }
    // Cancels the alarm; left running, it would kill the process during some later test.
    ~Deadline() { alarm(0); }
};

TEST_F(ConfigFile, WhatIsNoRegularFileOrTooLargeIsRefusedUnread) {
    const std::string fifo = dir + "/fifo", huge = dir + "/huge.cfg";
    // Opening a FIFO for reading normally waits for a writer, and there is none here, so the file
    // type has to be found out without such an open.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(huge) << "sdk_class = a/B\n";
    // Stretches the file to 100 MiB without writing the data. Its first line is a valid setting,
    // so the defaults surviving below prove that the start of the file was not applied either.
    ASSERT_EQ(truncate(huge.c_str(), off_t(100) << 20), 0);
    struct Case {
        std::string path;
        const char* says;
    };
    for (const Case& c : {Case{"/dev/zero", "is not a regular file"}, Case{fifo, "is not a regular file"},
                          Case{huge, "larger than 8 MiB"}}) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        AppConfig config;
        {
            // The inner block ends right after loadFile, so the 20 seconds cover that call and not
            // the checks that follow.
            Deadline d(20);
            EXPECT_FALSE(config.loadFile(c.path));
        }
        expectConfig(config, kDefaults);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(c.says), std::string::npos) << log.lines[0];
    }
    // Both have to go before TearDown, whose rmdir needs an empty folder.
    std::remove(fifo.c_str());
    std::remove(huge.c_str());
}

TEST_F(ConfigFile, AFolderIsReported) {
    LogCapture log;
    AppConfig config;
    EXPECT_FALSE(config.loadFile(dir));
    expectConfig(config, kDefaults);
    EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
