// The harness's scratch folder goes with its test process, however the tests
// in it end; one left by a process that was killed goes with the next.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "GameHarness.h"

namespace fs = std::filesystem;

namespace {

const char* const kSays = "scratch folder: ";
const char* const kChildVar = "TIDYMOOR_SCRATCH_CHILD";

// What a child test leaves in its scratch folder: files, folders in folders,
// and a folder nobody may enter.
void fillScratch() {
    const fs::path f = GameHarness::tempPath("child");
    std::ofstream(f.string() + ".xml") << "<settings/>";
    fs::create_directories(f / "deep" / "er");
    std::ofstream((f / "deep" / "er" / "file").string()) << "x";
    fs::create_directories(f / "shut");
    std::ofstream((f / "shut" / "file").string()) << "x";
    fs::permissions(f / "shut", fs::perms::none);
    std::cout << kSays << f.parent_path().string() << std::endl;
}

// The child's one test, there only in a child, so that the suite never lists it.
class ChildTest : public ::testing::Test {
public:
    explicit ChildTest(std::string how) : how_(std::move(how)) {}
    void TestBody() override {
        fillScratch();
        if (how_ == "FailsAnExpectation") EXPECT_EQ(1, 2) << "failing on purpose";
        if (how_ == "FailsAnAssertion") ASSERT_EQ(1, 2) << "failing on purpose";
        if (how_ == "IsKilled") std::raise(SIGKILL);
    }

private:
    std::string how_;
};

const bool kChildRegistered = [] {
    const char* how = std::getenv(kChildVar);
    if (!how) return false;
    const std::string h = how;
    ::testing::RegisterTest("ScratchChild", h.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                            [h]() -> ::testing::Test* { return new ChildTest(h); });
    return true;
}();

// This executable again, as a child that runs ScratchChild.<how> alone.
CommandRun runChild(const std::string& how) {
    return runCommand(std::string("exec env ") + kChildVar + "=" + how + " '" +
                      fs::read_symlink("/proc/self/exe").string() + "' --gtest_filter=ScratchChild." + how + " 2>&1");
}

// The folder a child said it used (empty when it said none).
std::string saidFolder(const std::string& output) {
    for (const std::string& l : linesOf(output))
        if (l.rfind(kSays, 0) == 0) return l.substr(std::string(kSays).size());
    return {};
}

TEST(ScratchFolder, GoesWithItsProcessHoweverTheTestsEnd) {
    const struct {
        const char* how;
        int status;
    } cases[] = {{"Passes", 0}, {"FailsAnExpectation", 1}, {"FailsAnAssertion", 1}};
    for (const auto& c : cases) {
        const CommandRun r = runChild(c.how);
        EXPECT_EQ(r.status, c.status) << c.how << "\n" << r.output;
        const std::string dir = saidFolder(r.output);
        ASSERT_FALSE(dir.empty()) << c.how << "\n" << r.output;
        EXPECT_EQ(fs::path(dir).parent_path(), fs::temp_directory_path()) << dir;
        EXPECT_EQ(fs::path(dir).filename().string().rfind("tidymoor-test-", 0), 0u) << dir;
        std::error_code ec;
        EXPECT_FALSE(fs::exists(dir, ec)) << c.how << " left " << dir;
    }
}

TEST(ScratchFolder, OneLeftByAKilledProcessGoesWithTheNextButALiveOneStays) {
    const fs::path mine = fs::path(GameHarness::tempPath("live")).parent_path();
    const CommandRun killed = runChild("IsKilled");
    EXPECT_TRUE(killed.signalled) << killed.output;
    const std::string left = saidFolder(killed.output);
    ASSERT_FALSE(left.empty()) << killed.output;
    std::error_code ec;
    ASSERT_TRUE(fs::exists(left, ec)) << "a killed process cannot clear up after itself";
    const CommandRun next = runChild("Passes");
    EXPECT_EQ(next.status, 0) << next.output;
    EXPECT_FALSE(fs::exists(left, ec)) << "the next process left " << left;
    EXPECT_TRUE(fs::exists(mine, ec)) << "the folder of a running process was taken";
}

}  // namespace
