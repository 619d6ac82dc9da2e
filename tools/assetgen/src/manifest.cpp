#include "manifest.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "AssetFolders.h"

namespace assetgen {
namespace {

// Empty pieces are kept: "a,,b" gives three and an empty string gives one. parseManifest relies on
// this, because an empty column must not shift the ones after it.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == sep) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}

// Tabs are not stripped, since they separate the columns.
std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \r\n");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \r\n");
  return s.substr(b, e - b + 1);
}

// Accepts 0 to 100000 and nothing after the digits. A number too big for long comes back from
// strtol as the largest long, so the upper bound rejects it as well.
bool parseInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (*end != '\0' || v < 0 || v > 100000) return false;
  out = static_cast<int>(v);
  return true;
}

// One range token: "1..8", "5" or "2,4,6".
bool parseRange(const std::string& tok, std::vector<int>& out) {
  // Both ends are included, so "3..5" gives 3, 4, 5. A falling range such as "5..3" is refused.
  size_t dots = tok.find("..");
  if (dots != std::string::npos) {
    int a = 0, b = 0;
    if (!parseInt(tok.substr(0, dots), a) || !parseInt(tok.substr(dots + 2), b) || b < a) return false;
    for (int i = a; i <= b; ++i) out.push_back(i);
    return true;
  }
  for (const std::string& part : split(tok, ',')) {
    int v = 0;
    if (!parseInt(part, v)) return false;
    out.push_back(v);
  }
  return !out.empty();
}

size_t countFields(const std::string& name) {
  size_t n = 0;
  for (size_t p = name.find("%d"); p != std::string::npos; p = name.find("%d", p + 2)) ++n;
  return n;
}

// Fills from left to right, so "a%d_%d.png" with 2 and 7 becomes "a2_7.png". A %d beyond the last
// value is copied as it stands.
std::string fill(const std::string& pattern, const std::vector<int>& values) {
  std::string out;
  size_t vi = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 'd' && vi < values.size()) {
      out += std::to_string(values[vi++]);
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

// Placeholders count from 1, so {1} is values[0], and one may occur several times. The inserted
// digits hold no braces, so searching again from the start comes to an end.
std::string fillLabel(std::string label, const std::vector<int>& values) {
  for (size_t i = 0; i < values.size(); ++i) {
    std::string key = "{" + std::to_string(i + 1) + "}";
    for (size_t p = label.find(key); p != std::string::npos; p = label.find(key)) {
      label.replace(p, key.size(), std::to_string(values[i]));
    }
  }
  return label;
}

}  // namespace

std::string Asset::extension() const {
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? "" : name.substr(dot + 1);
}

std::string Asset::str(const std::string& key, const std::string& fallback) const {
  auto it = params.find(key);
  return it == params.end() ? fallback : it->second;
}

// The fallback applies only when the key is absent. Text that is not a number reads as 0.
double Asset::num(const std::string& key, double fallback) const {
  auto it = params.find(key);
  if (it == params.end()) return fallback;
  return std::atof(it->second.c_str());
}

// An empty item counts as 0, so "1,,3" gives 1, 0, 3 and later positions keep their meaning.
std::vector<double> Asset::nums(const std::string& key) const {
  std::vector<double> out;
  auto it = params.find(key);
  if (it == params.end()) return out;
  for (const std::string& p : split(it->second, ',')) out.push_back(std::atof(p.c_str()));
  return out;
}

// An item without exactly two parts is dropped: "1,2;3;4,5" gives two points.
std::vector<std::pair<double, double>> Asset::points(const std::string& key) const {
  std::vector<std::pair<double, double>> out;
  auto it = params.find(key);
  if (it == params.end()) return out;
  for (const std::string& p : split(it->second, ';')) {
    std::vector<std::string> xy = split(p, ',');
    if (xy.size() == 2) out.emplace_back(std::atof(xy[0].c_str()), std::atof(xy[1].c_str()));
  }
  return out;
}

std::vector<std::string> Asset::words(const std::string& key) const {
  auto it = params.find(key);
  if (it == params.end()) return {};
  return split(it->second, ',');
}

Colour Asset::colour(size_t i, const Colour& fallback) const {
  if (colours.empty()) return fallback;
  // With three colours, index 4 wraps round to colour 1. The test above keeps the divisor from
  // being zero.
  return colours[i % colours.size()];
}

const std::vector<std::string>& assetFolders() {
  static const std::vector<std::string> folders(std::begin(kAssetFolders), std::end(kAssetFolders));
  return folders;
}

// The match is case-sensitive and needs at least one character before the extension, so a bare
// ".png" belongs to no family.
std::string fileFamily(const std::string& name) {
  auto ends = [&](const char* ext) {
    std::string e(ext);
    return name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
  };
  if (ends(".png")) return "picture";
  if (ends(".plist")) return "particle";
  if (ends(".mp3")) return "sound";
  if (ends(".ttf")) return "font";
  return "";
}

bool parseColour(const std::string& text, Colour& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // Alpha starts at 255 because the seven-character form has no fourth byte. "#FF8000" gives 255,
  // 128, 0, 255, which is about 1, 0.5, 0, 1 after the division.
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < (text.size() - 1) / 2; ++i) {
    std::string byte = text.substr(1 + 2 * i, 2);
    char* end = nullptr;
    v[i] = static_cast<unsigned>(std::strtoul(byte.c_str(), &end, 16));
    if (*end != '\0') return false;
  }
  out = {v[0] / 255.0, v[1] / 255.0, v[2] / 255.0, v[3] / 255.0};
  return true;
}

Manifest parseManifest(const std::string& text, const std::string& source) {
  Manifest m;
  std::set<std::string> seen;
  const std::vector<std::string>& folders = assetFolders();
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (trim(raw).empty() || trim(raw)[0] == '#') continue;
    auto fail = [&](const std::string& msg) {
      m.errors.push_back(source + ":" + std::to_string(lineNo) + ": " + msg);
    };
    std::vector<std::string> f = split(raw, '\t');
    if (f.size() < 5) {
      fail("expected at least 5 tab-separated fields (name, range, folder, size, kind), got " +
           std::to_string(f.size()));
      continue;
    }
    for (std::string& s : f) s = trim(s);
    while (f.size() < 9) f.push_back("-");
    auto field = [&](size_t i) { return f[i] == "-" ? std::string() : f[i]; };

    Asset row;
    row.line = lineNo;
    const std::string pattern = f[0];
    row.folder = f[2];
    row.kind = f[4];
    row.label = field(6);
    row.reason = field(8);

    if (pattern.empty() || pattern.find('/') != std::string::npos) {
      fail("bad file name '" + pattern + "'");
      continue;
    }
    if (std::find(folders.begin(), folders.end(), row.folder) == folders.end()) {
      fail("unknown folder '" + row.folder + "'");
      continue;
    }
    const std::string family = fileFamily(pattern);
    if (family != "picture" && f[3] != "-") {
      fail("only pictures have a size ('" + pattern + "')");
      continue;
    }
    if (family == "sound" && row.folder != "Sounds") {
      fail("sound '" + pattern + "' belongs in Sounds");
      continue;
    }
    if (family == "particle" && row.folder != "Plist") {
      fail("particle file '" + pattern + "' belongs in Plist");
      continue;
    }
    bool bad = false;
    if (!field(5).empty()) {
      for (const std::string& c : split(f[5], ',')) {
        Colour col;
        if (!parseColour(trim(c), col)) {
          fail("bad colour '" + c + "'");
          bad = true;
          break;
        }
        row.colours.push_back(col);
      }
    }
    if (!field(7).empty()) {
      std::istringstream ps(f[7]);
      std::string kv;
      while (ps >> kv) {
        size_t eq = kv.find('=');
        if (eq == std::string::npos || eq == 0) {
          fail("bad parameter '" + kv + "' (expected key=value)");
          bad = true;
          break;
        }
        row.params[kv.substr(0, eq)] = kv.substr(eq + 1);
      }
    }
    if (bad) continue;

    // Expand the %d fields over their ranges (first field outermost).
    const size_t nFields = countFields(pattern);
    std::vector<std::vector<int>> ranges;
    if (!field(1).empty()) {
      std::istringstream rs(f[1]);
      std::string tok;
      while (rs >> tok) {
        std::vector<int> r;
        if (!parseRange(tok, r)) {
          fail("bad range '" + tok + "'");
          bad = true;
          break;
        }
        ranges.push_back(r);
      }
    }
    if (bad) continue;
    if (ranges.size() != nFields) {
      fail("'" + pattern + "' has " + std::to_string(nFields) + " %d field(s) but " +
           std::to_string(ranges.size()) + " range(s)");
      continue;
    }
    std::vector<std::vector<int>> combos(1);
    for (const std::vector<int>& r : ranges) {
      std::vector<std::vector<int>> next;
      for (const std::vector<int>& c : combos) {
        for (int v : r) {
          next.push_back(c);
          next.back().push_back(v);
        }
      }
      combos.swap(next);
    }
    for (const std::vector<int>& values : combos) {
      Asset a = row;
      a.indices = values;
      a.name = fill(pattern, values);
      a.label = fillLabel(row.label, values);
      // A family's size may take its numbers too ("{1}x{1}").
      if (family == "picture") {
        const std::string size = fillLabel(f[3], values);
        size_t x = size.find('x');
        if (x == std::string::npos || !parseInt(size.substr(0, x), a.width) ||
            !parseInt(size.substr(x + 1), a.height) || a.width == 0 || a.height == 0) {
          fail("picture '" + a.name + "' needs a size WxH, got '" + size + "'");
          break;
        }
      }
      if (!seen.insert(a.name).second) {
        fail("duplicate asset name '" + a.name + "'");
        continue;
      }
      m.assets.push_back(std::move(a));
    }
  }
  return m;
}

// A file that cannot be opened is reported through errors like a bad row, so the caller has a
// single check to make.
Manifest loadManifest(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Manifest m;
    m.errors.push_back(path + ": cannot open the manifest");
    return m;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return parseManifest(ss.str(), path);
}

}  // namespace assetgen
