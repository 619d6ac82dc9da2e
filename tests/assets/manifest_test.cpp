// The manifest format: what a row expands to and what it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "manifest.h"
#include "support.h"

using assetgen::Manifest;
using assetgen::parseManifest;

namespace {

// The nine tab-separated columns end with kind, colours, label, parameters and reason, which rest
// supplies together. Its default makes a plain object row, with "-" filling the columns a test
// does not care about.
std::string rowText(const std::string& name, const std::string& range, const std::string& folder,
                    const std::string& size, const std::string& rest = "object\t-\t-\t-\t-") {
  return name + "\t" + range + "\t" + folder + "\t" + size + "\t" + rest + "\n";
}

}  // namespace

TEST(Manifest, ExpandsEveryCombinationOfItsRanges) {
  // Blanks separate the ranges and each one feeds the %d in the same position, so 6, 1..2 and 1..3
  // give 1 * 2 * 3 = 6 names.
  Manifest m = parseManifest(rowText("Puzzle%d_%d_%d.png", "6 1..2 1..3", "JigSawUse", "40x30"), "t");
  // The message is evaluated only when the assertion fails, so errors.front() is not touched while
  // the list is empty. A failure ends the test before the asset list is read.
  ASSERT_TRUE(m.ok()) << m.errors.front();
  ASSERT_EQ(m.assets.size(), 6u);
  EXPECT_EQ(m.assets.front().name, "Puzzle6_1_1.png");
  EXPECT_EQ(m.assets.back().name, "Puzzle6_2_3.png");
  EXPECT_EQ(m.assets.back().indices, (std::vector<int>{6, 2, 3}));
  EXPECT_EQ(m.assets.back().width, 40);
  EXPECT_EQ(m.assets.back().height, 30);
}

TEST(Manifest, AFamilysSizeMayTakeItsNumbers) {
  Manifest m = parseManifest(rowText("Icon%d_%d.png", "16,48 2", "MS", "{1}x{2}"), "t");
  ASSERT_TRUE(m.ok()) << m.errors.front();
  ASSERT_EQ(m.assets.size(), 2u);
  EXPECT_EQ(m.assets[0].width, 16);
  EXPECT_EQ(m.assets[1].width, 48);
  EXPECT_EQ(m.assets[1].height, 2);
  // A number the row has not got leaves the size unreadable.
  Manifest bad = parseManifest(rowText("Icon%d.png", "16", "MS", "{1}x{2}"), "t");
  ASSERT_FALSE(bad.ok());
  EXPECT_NE(bad.errors.front().find("needs a size WxH, got '16x{2}'"), std::string::npos) << bad.errors.front();
  EXPECT_TRUE(bad.assets.empty());
}

TEST(Manifest, ListsAndSingleNumbersAreRangesToo) {
  // Both rows go through one parse, and the comparison below is ordered: the three Germ names must
  // come before Level9.png, as their rows do.
  Manifest m = parseManifest(rowText("Germ_%d.png", "2,4,6", "BathRoomViewUse", "8x8") +
                                 rowText("Level%d.png", "9", "CatLevelUse", "8x8"),
                             "t");
  ASSERT_TRUE(m.ok()) << m.errors.front();
  std::vector<std::string> names;
  for (const auto& a : m.assets) names.push_back(a.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Germ_2.png", "Germ_4.png", "Germ_6.png", "Level9.png"}));
}

TEST(Manifest, ReadsColoursLabelAndParameters) {
  // The single range value 3 fills %d in the name and {1} in the label. The parameter column holds
  // two blank-separated pairs, and the commas in tip split its value into numbers.
  Manifest m = parseManifest(
      rowText("Btn_%d.png", "3", "NewRes", "10x20", "button\t#ff0000,#00ff0080\tPress {1}\ticon=menu tip=-61,-135\twhy"), "t");
  ASSERT_TRUE(m.ok()) << m.errors.front();
  const assetgen::Asset& a = m.assets.at(0);
  EXPECT_EQ(a.kind, "button");
  EXPECT_EQ(a.label, "Press 3");
  EXPECT_EQ(a.str("icon"), "menu");
  EXPECT_EQ(a.nums("tip"), (std::vector<double>{-61, -135}));
  ASSERT_EQ(a.colours.size(), 2u);
  EXPECT_DOUBLE_EQ(a.colours[0].r, 1.0);
  // The optional fourth hex pair is alpha: 0x80 is 128, so about 0.502 on the 0 to 1 scale.
  EXPECT_NEAR(a.colours[1].a, 128 / 255.0, 1e-9);
  EXPECT_EQ(a.reason, "why");
  EXPECT_EQ(a.folder + "/" + a.name, a.path());
}

TEST(Manifest, TheFolderWithTheBlankIsAFolder) {
  // Columns are split at tabs alone, so the blank stays part of the folder name.
  Manifest m = parseManifest(rowText("LR_Tv.png", "-", "LivingRoom Cleaning", "8x8"), "t");
  ASSERT_TRUE(m.ok()) << m.errors.front();
  EXPECT_EQ(m.assets.at(0).path(), "LivingRoom Cleaning/LR_Tv.png");
}

TEST(Manifest, CommentsAndBlankLinesAreSkipped) {
  Manifest m = parseManifest("# a comment\n\n   \n" + rowText("A.png", "-", "MS", "1x1"), "t");
  ASSERT_TRUE(m.ok());
  EXPECT_EQ(m.assets.size(), 1u);
  EXPECT_EQ(m.assets[0].line, 4);
}

TEST(Manifest, RefusesBadRowsNamingTheLine) {
  struct Case {
    std::string text, expect;
  };
  // Each text must fail with expect inside its first error, so a row should break one rule only.
  // The last case expands to A_1.png and A_2.png and then names A_2.png again in another folder,
  // showing that names are unique across the whole manifest.
  const std::vector<Case> cases = {
      {"A.png\t-\tMS\n", "at least 5"},
      {rowText("A.png", "-", "Kitchen", "1x1"), "unknown folder 'Kitchen'"},
      {rowText("A.png", "-", "livingroom cleaning", "1x1"), "unknown folder"},
      {rowText("A.png", "-", "MS", "10"), "needs a size"},
      {rowText("A.png", "-", "MS", "0x10"), "needs a size"},
      {rowText("a.mp3", "-", "Sounds", "10x10", "sound\t-\t-\t-\t-"), "only pictures have a size"},
      {rowText("a.mp3", "-", "MS", "-", "sound\t-\t-\t-\t-"), "belongs in Sounds"},
      {rowText("a.plist", "-", "NewRes", "-", "particle\t-\t-\t-\t-"), "belongs in Plist"},
      {rowText("A_%d.png", "-", "MS", "1x1"), "1 %d field(s) but 0 range(s)"},
      {rowText("A_%d.png", "1..3 1..2", "MS", "1x1"), "1 %d field(s) but 2 range(s)"},
      {rowText("A_%d.png", "3..1", "MS", "1x1"), "bad range '3..1'"},
      {rowText("A_%d.png", "x", "MS", "1x1"), "bad range"},
      {rowText("A.png", "-", "MS", "1x1", "object\tred\t-\t-\t-"), "bad colour 'red'"},
      {rowText("A.png", "-", "MS", "1x1", "object\t-\t-\tnovalue\t-"), "bad parameter 'novalue'"},
      {rowText("dir/A.png", "-", "MS", "1x1"), "bad file name"},
      {rowText("A_%d.png", "1..2", "MS", "1x1") + rowText("A_2.png", "-", "NewRes", "1x1"),
       "duplicate asset name 'A_2.png'"},
  };
  for (const Case& c : cases) {
    Manifest m = parseManifest(c.text, "fixture.tsv");
    ASSERT_FALSE(m.ok()) << c.text;
    // The source name passed to the parser must lead into the message, so a reader can find the
    // bad row.
    EXPECT_NE(m.errors.front().find("fixture.tsv:"), std::string::npos) << m.errors.front();
    EXPECT_NE(m.errors.front().find(c.expect), std::string::npos) << "got: " << m.errors.front();
  }
}

TEST(Manifest, AGoodRowAfterABadOneStillCounts) {
  Manifest m = parseManifest(rowText("A.png", "-", "Nowhere", "1x1") + rowText("B.png", "-", "MS", "1x1"), "t");
  // Exactly one error shows that the bad row adds no follow-up errors, and B.png shows that
  // parsing went on after it.
  EXPECT_EQ(m.errors.size(), 1u);
  ASSERT_EQ(m.assets.size(), 1u);
  EXPECT_EQ(m.assets[0].name, "B.png");
}

TEST(ProjectManifest, ParsesCleanly) {
  const Manifest& m = assettest::manifest();
  // These failures are not fatal, so one run lists every bad row.
  for (const std::string& e : m.errors) ADD_FAILURE() << e;
  EXPECT_GT(m.assets.size(), 700u);
}

TEST(ProjectManifest, NoTwoNamesDifferOnlyInCase) {
  // They would overwrite each other on a case-insensitive file system.
  std::map<std::string, std::string> seen;
  for (const auto& a : assettest::manifest().assets) {
    std::string key = a.name;
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    // emplace keeps the entry already there, so on a clash such as A.png and a.png, it->second is
    // the earlier spelling.
    auto [it, fresh] = seen.emplace(key, a.name);
    EXPECT_TRUE(fresh) << a.name << " clashes with " << it->second;
  }
}
