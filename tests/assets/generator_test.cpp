// The generator itself: same bytes on every run whatever the thread count,
// clear failures, and the review sheet.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support.h"

namespace fs = std::filesystem;

namespace {

// A small manifest with one row of each family and several kinds.
const char* const kFixture =
    "UI_Menu.png\t-\tNewRes\t90x90\tbutton\t#3aa0e0\t-\ticon=menu\t-\n"
    "Stain_%d.png\t1..2\tKitchenViewUse\t60x40\tstain\t#7a5a32\t-\talpha=0.5\t-\n"
    "Mop.png\t-\tBathRoomViewUse\t200x320\ttool\t-\tMop\tshape=mop tip=-61,-135\t-\n"
    "Piece%d_%d_%d.png\t6 1 1..2\tJigSawUse\t402x394\tpuzzle-piece\t-\t-\t"
    "grid=3x2 picture=720,590 targets=416,548;634,516;844,552;405,321;661,284;876,321\t-\n"
    "Spark.png\t-\tPlist\t32x32\tparticle-texture\t-\t-\tshape=star\t-\n"
    "Burst.plist\t-\tPlist\t-\tparticle\t-\t-\tpreset=star-burst texture=Spark.png\t-\n"
    "Pop.mp3\t-\tSounds\t-\tsound\t-\t-\tvoice=pop dur=0.1\t-\n"
    "arial.ttf\t-\tNewRes\t-\tfont\t-\t-\t-\t-\n"
    "arial.ttf.LICENSE\t-\tNewRes\t-\tstatic\t-\t-\t-\t-\n";

// The status is what std::system returned, so the tests only compare it with zero. The output
// holds standard output and standard error together.
struct Outcome {
  int status;
  std::string output;
};

// Runs the real generator program through the shell, giving each test its own scratch folder for
// manifests, logs and output.
class Generator : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests running at the same time do not share a
    // folder. Removing it first clears anything an interrupted run left behind, such as an old
    // stamp.
    dir_ = fs::temp_directory_path() /
           ("assetgen-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string write(const std::string& name, const std::string& text) {
    fs::path p = dir_ / name;
    // Opening truncates, so a second write under the same name replaces the first. The temporary
    // stream closes at the end of the statement, so the file is complete before the generator
    // starts.
    std::ofstream(p) << text;
    return p.string();
  }
  // Blocks until the generator exits. The font and static folder are supplied here; paths inside
  // args must already be quoted by the caller, since the string goes to the shell as it is.
  Outcome run(const std::string& args) {
    const std::string log = (dir_ / "log.txt").string();
    // The log is overwritten by each run, so an outcome never carries text from the run before.
    const std::string cmd = std::string("'") + ASSETGEN_EXE + "' --font '" + ASSETGEN_FONT + "' --static '" +
                            ASSETGEN_STATIC_DIR + "' " + args + " > '" + log + "' 2>&1";
    int status = std::system(cmd.c_str());
    std::ifstream in(log);
    std::stringstream ss;
    ss << in.rdbuf();
    return {status, ss.str()};
  }
  static std::string read(const fs::path& p) {
    // Binary mode keeps the bytes exact for comparison. A file that cannot be opened gives an
    // empty string rather than an error.
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  fs::path dir_;
};

}  // namespace

TEST_F(Generator, SameBytesWhateverTheThreadCount) {
  const std::string m = write("m.tsv", kFixture);
  const fs::path a = dir_ / "a", b = dir_ / "b";
  // The same manifest is built into two folders, with one job here and four below; only this run
  // asks for a stamp.
  Outcome r1 = run("--manifest '" + m + "' --out '" + a.string() + "' --jobs 1 --stamp '" + (dir_ / "stamp").string() + "'");
  ASSERT_EQ(r1.status, 0) << r1.output;
  Outcome r2 = run("--manifest '" + m + "' --out '" + b.string() + "' --jobs 4");
  ASSERT_EQ(r2.status, 0) << r2.output;
  EXPECT_TRUE(fs::exists(dir_ / "stamp"));
  // Parses the same text inside the test to learn which paths to compare.
  assetgen::Manifest parsed = assetgen::parseManifest(kFixture, "fixture");
  ASSERT_TRUE(parsed.ok());
  for (const auto& asset : parsed.assets) {
    const std::string x = read(a / asset.path()), y = read(b / asset.path());
    // Two missing files would both read as empty and compare equal, so emptiness is checked first.
    EXPECT_FALSE(x.empty()) << asset.name;
    EXPECT_EQ(x, y) << asset.name << " differs between runs";
  }
  // Nothing half-written is left behind.
  for (const auto& e : fs::recursive_directory_iterator(a)) EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

TEST_F(Generator, ContactSheetShowsThePictures) {
  const std::string m = write("m.tsv", kFixture);
  const fs::path out = dir_ / "pack";
  // Builds the pack with a plain run first; the second run uses the same output folder and adds
  // the sheet.
  ASSERT_EQ(run("--manifest '" + m + "' --out '" + out.string() + "'").status, 0);
  const fs::path sheet = dir_ / "sheet.png";
  Outcome r = run("--manifest '" + m + "' --out '" + out.string() + "' --contact-sheet '" + sheet.string() + "'");
  ASSERT_EQ(r.status, 0) << r.output;
  assettest::Png png(sheet.string());
  ASSERT_TRUE(png.ok());
  // Only a lower bound on the width, so the sheet's layout can change without touching this test.
  EXPECT_GT(png.width(), 500);
}

TEST_F(Generator, FailsClearlyOnBadInput) {
  struct Case {
    std::string manifest, expect;
  };
  // Each manifest has a single row with one thing wrong, paired with a piece of the message it
  // must cause. The last row reuses the fixture's puzzle grid and targets but shrinks the canvas
  // from 402x394 to 10x10.
  const std::vector<Case> cases = {
      {"A.png\t-\tMS\t10x10\tno-such-kind\t-\t-\t-\t-\n", "unknown picture kind 'no-such-kind'"},
      {"A.png\t-\tNowhere\t10x10\tbutton\t-\t-\t-\t-\n", "unknown folder 'Nowhere'"},
      {"A.plist\t-\tPlist\t-\tparticle\t-\t-\tpreset=fireworks texture=x.png\t-\n", "unknown particle preset"},
      {"A.mp3\t-\tSounds\t-\tsound\t-\t-\tvoice=trumpet\t-\n", "unknown sound voice 'trumpet'"},
      {"Missing.txt\t-\tNewRes\t-\tstatic\t-\t-\t-\t-\n", "cannot read"},
      {"Piece%d_%d_%d.png\t6 1 1\tJigSawUse\t10x10\tpuzzle-piece\t-\t-\tgrid=3x2 "
       "targets=416,548;634,516;844,552;405,321;661,284;876,321\t-\n",
       "piece canvas too small: needs 402x394"},
  };
  for (const Case& c : cases) {
    const std::string m = write("bad.tsv", c.manifest);
    Outcome r = run("--manifest '" + m + "' --out '" + (dir_ / "out").string() + "' --stamp '" + (dir_ / "s").string() + "'");
    EXPECT_NE(r.status, 0) << c.manifest;
    // Looks for the text anywhere in the combined output, so wording around it may vary.
    EXPECT_NE(r.output.find(c.expect), std::string::npos) << "got: " << r.output;
    // The cases share one stamp path that no earlier step in this test creates, so finding it
    // means a failing run wrote it.
    EXPECT_FALSE(fs::exists(dir_ / "s")) << "a failed run must not leave the stamp";
  }
  // The helper still passes a font and a static folder, so the unknown option is what must bring
  // up the usage text.
  Outcome usage = run("--bogus");
  EXPECT_NE(usage.status, 0);
  EXPECT_NE(usage.output.find("usage:"), std::string::npos);
}
