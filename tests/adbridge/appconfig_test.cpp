#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/AppConfig.h"
#include "core/log.h"
#include "core/services.h"

namespace {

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

AppConfig with(std::string AppConfig::*field, std::string value) {
    AppConfig c;
    c.*field = std::move(value);
    return c;
}

struct ConfigCase {
    const char* name;
    std::string text;
    std::vector<std::string> overrides;
    AppConfig expected;
    size_t logLines;
};

void expectConfig(const AppConfig& got, const AppConfig& want) {
    EXPECT_EQ(got.privacyUrl, want.privacyUrl);
    EXPECT_EQ(got.sdkClass, want.sdkClass);
    EXPECT_EQ(got.activityClass, want.activityClass);
    EXPECT_EQ(got.rewardClass, want.rewardClass);
}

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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        AppConfig config;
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
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_NE(log.lines[0].find("app.cfg:3"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("colour"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[1].find("app.cfg:4"), std::string::npos) << log.lines[1];
    EXPECT_NE(log.lines[1].find("keeping a/B"), std::string::npos) << log.lines[1];
    EXPECT_NE(log.lines[2].find("--set privacy_url"), std::string::npos) << log.lines[2];
}

class ConfigFile : public ::testing::Test {
protected:
    void SetUp() override {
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
    std::ofstream(dir + "/app.cfg") << "reward_class = a/Reward\nprivacy_url = https://example.org/x\n";
    LogCapture log;
    AppConfig config;
    EXPECT_TRUE(config.loadFile(dir + "/app.cfg"));
    EXPECT_EQ(config.rewardClass, "a/Reward");
    EXPECT_EQ(config.privacyUrl, "https://example.org/x");
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ConfigFile, MissingFileKeepsDefaultsQuietly) {
    LogCapture log;
    AppConfig config;
    EXPECT_FALSE(config.loadFile(dir + "/none.cfg"));
    expectConfig(config, kDefaults);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ConfigFile, AFolderIsReported) {
    LogCapture log;
    AppConfig config;
    EXPECT_FALSE(config.loadFile(dir));
    expectConfig(config, kDefaults);
    EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
