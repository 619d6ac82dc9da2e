/*
 * Drives the settings store the way a program does: open a path, set values, flush, then open the
 * same path with a second object and compare what comes back. The store sits inside the scratch
 * folder of the fixture, and LogCapture objects check how many lines a step logs. Damaged files
 * run through one parameterised body, with a row of bytes per case. One further test leaves the
 * store aside and checks how the data and config folders follow environment variables, which it
 * puts back afterwards.
 */
#include "backend/desktop/xdg.h"
#include "core/settings.h"
#include "scratch_dir.h"

#include <climits>
#include <pugixml.hpp>
#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>

namespace {

using Settings = moor::Settings;

class SettingsTest : public ScratchDir {
protected:
    std::string store() const { return at("tidymoor/settings.xml"); }
};

TEST_F(SettingsTest, MissingFileIsEmptyAndSilent) {
    LogCapture log;
    Settings s;
    s.open(store());
    EXPECT_TRUE(s.entries().empty());
    EXPECT_EQ(s.getInt("LevelCleaned1", 7), 7);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SettingsTest, ValuesSurviveFlushAndReopenAndFoldersAreCreated) {
    Settings s;
    s.open(store());
    s.setBool("LevelCleaned3", true);
    s.setBool("rectads", false);
    // Both ends of int go through the text form, so a reader that narrows, or negates after
    // parsing, shows up here.
    s.setInt("min", INT_MIN);
    s.setInt("max", INT_MAX);
    s.setString("url", "https://example.org/privacy?a=1&b=2");
    ASSERT_TRUE(s.flush());

    LogCapture log;
    Settings r;
    r.open(store());
    EXPECT_TRUE(r.getBool("LevelCleaned3"));
    EXPECT_FALSE(r.getBool("rectads", true));
    EXPECT_EQ(r.getInt("min"), INT_MIN);
    EXPECT_EQ(r.getInt("max"), INT_MAX);
    EXPECT_EQ(r.getString("url"), "https://example.org/privacy?a=1&b=2");
    EXPECT_TRUE(log.lines.empty());

    r.setInt("max", 1);
    EXPECT_EQ(r.getInt("max"), 1) << "set replaces an earlier value";
}

TEST_F(SettingsTest, TrickyStringsRoundTripAsKeysAndValues) {
    // Text that XML would alter or can't hold as it stands: outer blanks, markup, line ends,
    // control characters, bytes that are not UTF-8. The explicit length 10 keeps the NUL and the
    // six bytes after it, which a plain literal would drop.
    const std::vector<std::string> cases = {
        "",
        " ",
        "  lead and trail  ",
        "<entry key=\"x\">&amp;</entry>",
        "'single' \"double\"",
        "]]>",
        "line1\nline2\n",
        "\r\n",
        "\ttab\t",
        "Grüße — 猫 🐱",
        "\x01\x1f\x7f",
        std::string("nul\0inside", 10),
        "\xff\xfe not utf-8 \xc3",
        "\xed\xa0\x80",  // an encoded surrogate
    };
    Settings s;
    s.open(store());
    for (size_t i = 0; i < cases.size(); ++i) {
        s.setString("v" + std::to_string(i), cases[i]);
        s.setString(cases[i], "k" + std::to_string(i));
    }
    ASSERT_TRUE(s.flush());

    pugi::xml_document doc;
    // Read directly with pugixml, so a file that only Settings itself understands would fail here.
    EXPECT_TRUE(doc.load_file(store().c_str())) << "the store is well-formed XML";

    LogCapture log;
    Settings r;
    r.open(store());
    EXPECT_TRUE(log.lines.empty());
    // 14 cases give 28 entries; two keys folded into one by trimming or line-end changes would
    // lower the count.
    EXPECT_EQ(r.entries().size(), cases.size() * 2);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        EXPECT_EQ(r.getString("v" + std::to_string(i)), cases[i]);
        EXPECT_EQ(r.getString(cases[i]), "k" + std::to_string(i));
    }
}

TEST_F(SettingsTest, ValueOfAnotherTypeGivesTheDefault) {
    Settings s;
    s.open(store());
    s.setInt("int", 42);
    s.setBool("bool", true);
    s.setString("string", "42");
    s.setString("stringTrue", "true");
    ASSERT_TRUE(s.flush());
    Settings r;
    r.open(store());
    // s answers from memory and r from the file, so the type has to be kept in both.
    for (Settings* x : {&s, &r}) {
        // Asking with both defaults shows that 42 is not turned into a bool: the answer follows
        // the default each time.
        EXPECT_FALSE(x->getBool("int", false));
        EXPECT_TRUE(x->getBool("int", true));
        EXPECT_EQ(x->getString("int", "d"), "d");
        EXPECT_EQ(x->getInt("bool", -1), -1);
        EXPECT_EQ(x->getString("bool", "d"), "d");
        EXPECT_EQ(x->getInt("string", -1), -1);
        EXPECT_FALSE(x->getBool("stringTrue", false));
        EXPECT_EQ(x->getInt("int"), 42);
    }
}

TEST_F(SettingsTest, OpeningAnotherFileReplacesTheValues) {
    Settings a;
    a.open(at("a.xml"));
    a.setInt("onlyA", 1);
    ASSERT_TRUE(a.flush());
    a.open(at("b.xml"));
    EXPECT_EQ(a.getInt("onlyA", -1), -1);
    a.setInt("onlyB", 2);
    ASSERT_TRUE(a.flush());
    a.open(at("a.xml"));
    EXPECT_EQ(a.getInt("onlyA"), 1);
    EXPECT_EQ(a.getInt("onlyB", -1), -1);
}

struct DamagedCase {
    const char* name;
    std::string bytes;
};

class DamagedStore : public SettingsTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedStore, GivesDefaultsKeepsFileAsideAndNextFlushIsGood) {
    const std::string& bytes = GetParam().bytes;
    writeBytes(store(), bytes);
    // An older copy already holds number 1, so the new one has to take number 2.
    writeBytes(store() + ".damaged-1", "an earlier one");

    LogCapture log;
    Settings s;
    s.open(store());
    EXPECT_TRUE(s.entries().empty());
    EXPECT_EQ(s.getInt("LevelCleaned1", 5), 5);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("damaged"), std::string::npos) << log.lines[0];
    EXPECT_FALSE(std::filesystem::exists(store()));
    EXPECT_EQ(readBytes(store() + ".damaged-1"), "an earlier one") << "an earlier copy is never replaced";
    EXPECT_EQ(readBytes(store() + ".damaged-2"), bytes);

    s.setInt("LevelCleaned1", 1);
    ASSERT_TRUE(s.flush());
    Settings r;
    r.open(store());
    EXPECT_EQ(r.getInt("LevelCleaned1"), 1);
    EXPECT_EQ(log.lines.size(), 1u);
}

// Also the source of the truncated cases: dropping the last 4 bytes cuts into the closing settings
// tag, after both entries are complete.
const std::string kGood =
    "<?xml version=\"1.0\"?>\n<settings>\n  <entry key=\"a\" type=\"int\">12</entry>\n"
    "  <entry key=\"b\" type=\"bool\">true</entry>\n</settings>\n";

// From WrongRoot on the text is well-formed XML, so the settings rules have to refuse it, and a
// single bad entry condemns the whole file. 99999999999 is made of digits but exceeds INT_MAX.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStore,
    ::testing::Values(
        DamagedCase{"Garbage", std::string("\x89PNG\r\n\x1a\n\0\0\xff\xfe", 12)},
        DamagedCase{"Empty", ""},
        DamagedCase{"Truncated", kGood.substr(0, kGood.size() / 2)},
        DamagedCase{"TruncatedInsideLastTag", kGood.substr(0, kGood.size() - 4)},
        DamagedCase{"WrongRoot", "<prefs><entry key=\"a\" type=\"int\">1</entry></prefs>"},
        DamagedCase{"IntNotANumber", "<settings><entry key=\"a\" type=\"int\">abc</entry></settings>"},
        DamagedCase{"IntOutOfRange", "<settings><entry key=\"a\" type=\"int\">99999999999</entry></settings>"},
        DamagedCase{"BoolNotTrueOrFalse", "<settings><entry key=\"a\" type=\"bool\">yes</entry></settings>"},
        DamagedCase{"UnknownType", "<settings><entry key=\"a\" type=\"float\">1.5</entry></settings>"},
        DamagedCase{"NoKey", "<settings><entry type=\"int\">1</entry></settings>"},
        DamagedCase{"BadHex", "<settings><entry key=\"a\" type=\"string\" encoding=\"hex\">zz</entry></settings>"},
        DamagedCase{"DuplicateKey",
                    "<settings><entry key=\"a\" type=\"int\">1</entry><entry key=\"a\" type=\"int\">2</entry>"
                    "</settings>"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SettingsTest, FailedWriteKeepsOldFileRemovesTempAndLogsOnce) {
    Settings s;
    s.open(store());
    s.setString("url", "old");
    ASSERT_TRUE(s.flush());
    const std::string before = readBytes(store());

    // A file-size limit makes the write fail part-way, even for root.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Only the soft limit drops, so it can be raised again later; 512 bytes can't hold the
    // 4096-character value set below.
    small.rlim_cur = 512;
    // SIGXFSZ would by default end the process; ignored, it lets the write return an error
    // instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    s.setString("url", std::string(4096, 'x'));
    LogCapture log;
    bool ok = s.flush();
    // Limit and handler go back before the checks, whose own output may go to a file.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(readBytes(store()), before);
    EXPECT_EQ(std::vector<std::string>{"settings.xml"},
              [&] {
                  std::vector<std::string> names;
                  for (const auto& e : std::filesystem::directory_iterator(at("tidymoor")))
                      names.push_back(e.path().filename().string());
                  return names;
              }())
        << "no temp file is left behind";
    EXPECT_EQ(s.getString("url"), std::string(4096, 'x')) << "memory keeps the values";
    EXPECT_TRUE(s.flush()) << "a later flush succeeds";
}

TEST_F(SettingsTest, UnwritableFolderFailsWithOneLine) {
    // A plain file stands where a folder is needed, which stops even root, unlike permission bits.
    writeBytes(at("plainfile"), "x");
    Settings s;
    s.open(at("plainfile/tidymoor/settings.xml"));
    s.setBool("k", true);
    LogCapture log;
    EXPECT_FALSE(s.flush());
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(s.getBool("k"));
}

TEST(DesktopPaths, FollowXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string data, config;
    };
    // Each xdg value goes into both variables. Only an absolute path counts: /data/x gives
    // /data/x/tidymoor, while relative/dir falls back to the folders under HOME, as an unset
    // variable does.
    const Case cases[] = {
        {"/data/x", "/home/u", "/data/x/tidymoor", "/data/x/tidymoor"},
        {nullptr, "/home/u", "/home/u/.local/share/tidymoor", "/home/u/.config/tidymoor"},
        {"", "/home/u", "/home/u/.local/share/tidymoor", "/home/u/.config/tidymoor"},
        {"relative/dir", "/home/u", "/home/u/.local/share/tidymoor", "/home/u/.config/tidymoor"},
    };
    auto saved = [](const char* n) -> std::optional<std::string> {
        const char* v = std::getenv(n);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto restore = [](const char* n, const std::optional<std::string>& v) {
        // An empty optional means the variable was unset, which differs from setting it to an
        // empty text.
        if (v) setenv(n, v->c_str(), 1);
        else unsetenv(n);
    };
    auto oldData = saved("XDG_DATA_HOME"), oldConfig = saved("XDG_CONFIG_HOME"), oldHome = saved("HOME");
    for (const auto& c : cases) {
        const auto xdg = c.xdg ? std::optional<std::string>(c.xdg) : std::nullopt;
        restore("XDG_DATA_HOME", xdg);
        restore("XDG_CONFIG_HOME", xdg);
        restore("HOME", std::string(c.home));
        // EXPECT rather than ASSERT lets the loop go on after a mismatch, so the restores below
        // still run.
        EXPECT_EQ(moor::desktop::dataDir("tidymoor"), c.data) << (c.xdg ? c.xdg : "(unset)");
        EXPECT_EQ(moor::desktop::configDir("tidymoor"), c.config) << (c.xdg ? c.xdg : "(unset)");
    }
    restore("XDG_DATA_HOME", oldData);
    restore("XDG_CONFIG_HOME", oldConfig);
    restore("HOME", oldHome);
}

}  // namespace

namespace {
// 0 stands for a failed stat; the test rules it out before comparing.
ino_t inodeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}
}  // namespace

// Screens save as they open: a save that would write the same bytes again
// leaves the file alone (each write is a synced replacement of the file).
TEST_F(SettingsTest, SavingWithoutAChangeWritesNothing) {
    Settings s;
    s.open(store());
    s.setBool("rectads", false);
    ASSERT_TRUE(s.flush());
    // A replaced file has another inode, so an equal number shows that flush left it alone even
    // where the bytes would match.
    const ino_t first = inodeOf(store());
    ASSERT_NE(first, 0u);
    s.setBool("rectads", false);
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(inodeOf(store()), first) << "the same values were written again";

    Settings reopened;
    reopened.open(store());
    // This object has never written; what open read has to count as already saved.
    EXPECT_TRUE(reopened.flush());
    EXPECT_EQ(inodeOf(store()), first) << "nothing changed since it was read";
    reopened.setBool("LevelCleaned5", true);
    EXPECT_TRUE(reopened.flush());
    EXPECT_NE(inodeOf(store()), first);
    Settings again;
    again.open(store());
    EXPECT_TRUE(again.getBool("LevelCleaned5"));
}
