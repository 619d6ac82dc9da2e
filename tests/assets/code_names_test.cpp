// Every asset name the game's code uses is in the manifest. The code is
// scanned for string literals ending in .png, .plist, .mp3 or .ttf; a
// literal with %d or %s is covered when the manifest has a name it matches.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "support.h"

namespace fs = std::filesystem;

namespace {

// String literals of a C++ source, skipping comments and character literals.
std::vector<std::string> stringLiterals(const std::string& src) {
  std::vector<std::string> out;
  size_t i = 0;
  const size_t n = src.size();
  // One pass in which each branch consumes a whole token. A // inside a string is therefore never
  // seen as a comment, and a quote inside a comment never opens a string. An unterminated comment
  // or raw string ends the scan, keeping what was found so far.
  while (i < n) {
    char c = src[i];
    if (c == '/' && i + 1 < n && src[i + 1] == '/') {
      i = src.find('\n', i);
      if (i == std::string::npos) break;
    } else if (c == '/' && i + 1 < n && src[i + 1] == '*') {
      i = src.find("*/", i + 2);
      if (i == std::string::npos) break;
      i += 2;
    } else if (c == 'R' && i + 1 < n && src[i + 1] == '"') {
      size_t open = src.find('(', i + 2);
      if (open == std::string::npos) break;
      // The raw string ends only at its own delimiter: for R"src( the closing text is )src", so a
      // plain )" inside does not end it. The contents are copied without treating backslashes as
      // escapes.
      std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
      size_t end = src.find(close, open + 1);
      if (end == std::string::npos) break;
      out.push_back(src.substr(open + 1, end - open - 1));
      i = end + close.size();
    } else if (c == '"' || c == '\'') {
      std::string lit;
      ++i;
      while (i < n && src[i] != c) {
        // Takes the character after a backslash along with it, so an escaped quote does not end
        // the literal.
        if (src[i] == '\\' && i + 1 < n) {
          lit += src[i + 1];
          i += 2;
        } else {
          lit += src[i++];
        }
      }
      // Character literals go through the same loop so that '"' cannot open a string, but they are
      // not collected.
      if (c == '"') out.push_back(lit);
      // Steps over the closing quote. If the literal never closed, i moves past n and the loop
      // ends.
      ++i;
    } else {
      ++i;
    }
  }
  return out;
}

// The whole string must match and a slash is not allowed, so the caller strips any folder first.
bool isAssetName(const std::string& s) {
  static const std::regex re(R"(^[A-Za-z0-9_%.\- ]+\.(png|plist|mp3|ttf)$)");
  if (!std::regex_match(s, re)) return false;
  // "%s.png" and the like are only formats; their parts are named elsewhere.
  std::string stem = std::regex_replace(s.substr(0, s.rfind('.')), std::regex(R"(%[0-9]*[dsiu])"), "");
  // With the placeholders removed a letter or digit must remain: "Lvl%02d.png" leaves "Lvl" and
  // counts, while "%s_%d.png" leaves "_" and does not.
  return std::any_of(stem.begin(), stem.end(), [](unsigned char ch) { return std::isalnum(ch); });
}

// "Sink_Obj_%d_Dirt.png" -> ^Sink_Obj_[0-9]+_Dirt\.png$
std::regex patternOf(const std::string& name) {
  std::string rx = "^";
  for (size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (c == '%') {
      // Skips a width such as the 02 in %02d. The width is not enforced: "Lvl%02d.png" becomes
      // ^Lvl[0-9]+\.png$, which accepts Lvl7.png as well as Lvl07.png.
      size_t j = i + 1;
      while (j < name.size() && std::isdigit(static_cast<unsigned char>(name[j]))) ++j;
      if (j < name.size() && (name[j] == 'd' || name[j] == 'i' || name[j] == 'u')) {
        rx += "[0-9]+";
        // Stops on the conversion letter; the loop's own increment then moves past it.
        i = j;
        continue;
      }
      if (j < name.size() && name[j] == 's') {
        rx += ".*";
        i = j;
        continue;
      }
    }
    // A percent sign with no supported conversion after it also arrives here and is matched as
    // itself.
    if (std::string(".^$|()[]{}*+?\\").find(c) != std::string::npos) rx += '\\';
    rx += c;
  }
  return std::regex(rx + "$");
}

// Returns the bare names in the order the literals came, repeats included. A name without a
// placeholder needs an exact entry; a pattern is satisfied by a single matching name.
std::vector<std::string> uncovered(const std::vector<std::string>& literals, const std::set<std::string>& names) {
  std::vector<std::string> missing;
  for (const std::string& lit : literals) {
    std::string base = lit.substr(lit.find_last_of('/') == std::string::npos ? 0 : lit.find_last_of('/') + 1);
    if (!isAssetName(base)) continue;
    if (base.find('%') == std::string::npos) {
      if (!names.count(base)) missing.push_back(base);
      continue;
    }
    std::regex rx = patternOf(base);
    if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return std::regex_match(n, rx); }))
      missing.push_back(base);
  }
  return missing;
}

}  // namespace

TEST(CodeNames, ScannerFindsLiteralsButNotComments) {
  // The src delimiter lets the sample hold a raw string of its own without ending early.
  const std::string src = R"src(
    // "InAComment.png"
    /* "InABlock.png" */
    auto a = "Real.png"; char q = '"'; auto b = "Sink_Obj_%d_Dirt.png";
    auto c = R"(Raw.mp3)"; auto d = "say \"hi\""; auto e = "%s.png"; auto f = "http://x.com/a.png";
  )src";
  std::vector<std::string> lits = stringLiterals(src);
  std::set<std::string> names = {"Real.png", "Sink_Obj_2_Dirt.png"};
  // "%s.png" is dropped as a mere format and the quoted greeting has no asset ending, so only the
  // raw string and the name after the last slash are reported.
  EXPECT_EQ(uncovered(lits, names), (std::vector<std::string>{"Raw.mp3", "a.png"}));
  EXPECT_EQ(uncovered({"Sink_Obj_%d_Bubble.png", "Lvl%02d.png", "CatDressup_%s_%d.png"},
                      {"Lvl07.png", "CatDressup_Cap_3.png"}),
            (std::vector<std::string>{"Sink_Obj_%d_Bubble.png"}));
}

TEST(CodeNames, EveryNameTheGameUsesIsInTheManifest) {
  const fs::path game = fs::path(TIDYMOOR_SOURCE_DIR) / "game";
  std::set<std::string> names;
  for (const auto& a : assettest::manifest().assets) names.insert(a.name);
  size_t files = 0;
  std::vector<std::string> report;
  // With an error code a missing folder does not throw here; it leaves the file count at zero for
  // the assertion below to report.
  std::error_code ec;
  if (fs::is_directory(game, ec)) {
    for (const auto& e : fs::recursive_directory_iterator(game, ec)) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      ++files;
      std::ifstream in(e.path());
      std::stringstream ss;
      ss << in.rdbuf();
      for (const std::string& m : uncovered(stringLiterals(ss.str()), names))
        report.push_back(fs::relative(e.path(), TIDYMOOR_SOURCE_DIR).string() + ": " + m);
    }
  }
  // Without this, a wrong source path would scan nothing and the test would pass with an empty
  // report.
  ASSERT_GT(files, 0u) << "no game sources under " << game;
  std::string all;
  // The missing names are gathered from all files first, so one failure lists them together.
  for (const std::string& r : report) all += "\n  " + r;
  EXPECT_TRUE(report.empty()) << report.size() << " asset name(s) missing from assets/manifest.tsv:" << all;
}
