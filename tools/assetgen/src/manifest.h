// The asset manifest: one row per asset (or per numbered family of assets),
// tab-separated, '#' starts a comment line.
//
//   name  range  folder  size  kind  colours  label  params  reason
//
// name    file name; each %d is filled from the matching range
// range   one token per %d: "1..8", "5" or "2,4,6"; "-" when there is none
// folder  one of the sixteen search-path folders
// size    "WxH" in design units for pictures, "-" otherwise
// kind    drawing style or file family (see the generator's kind table)
// colours comma-separated #RRGGBB or #RRGGBBAA, "-" for the kind's default
// label   short text drawn on the picture; {1}, {2}, {3} are the numbers
// params  space-separated key=value pairs for the kind
// reason  why the size is what it is, where that is not obvious
#pragma once

#include <map>
#include <string>
#include <vector>

namespace assetgen {

struct Colour {
  double r = 0, g = 0, b = 0, a = 1;
};

struct Asset {
  std::string name;
  std::string folder;
  int width = 0;
  int height = 0;
  std::string kind;
  std::vector<Colour> colours;
  std::string label;
  std::map<std::string, std::string> params;
  std::string reason;
  std::vector<int> indices;  // the numbers that filled the %d fields
  int line = 0;              // manifest line of the row

  std::string path() const { return folder + "/" + name; }
  std::string extension() const;

  bool has(const std::string& key) const { return params.count(key) != 0; }
  std::string str(const std::string& key, const std::string& fallback = "") const;
  double num(const std::string& key, double fallback = 0) const;
  // "a,b,c" -> numbers
  std::vector<double> nums(const std::string& key) const;
  // "x,y;x,y" -> points
  std::vector<std::pair<double, double>> points(const std::string& key) const;
  // comma-separated words
  std::vector<std::string> words(const std::string& key) const;
  // colour i of the row, cycling; fallback when the row gives none
  Colour colour(size_t i, const Colour& fallback) const;
  // the first index, or 1 when the row has none
  int index() const { return indices.empty() ? 1 : indices.front(); }
};

struct Manifest {
  std::vector<Asset> assets;
  std::vector<std::string> errors;  // "source:line: message"
  bool ok() const { return errors.empty(); }
};

// The sixteen asset folders, in search-path order.
const std::vector<std::string>& assetFolders();

// Family of a file name by extension: "picture", "particle", "sound", "font"
// or "" for anything else.
std::string fileFamily(const std::string& name);

Manifest parseManifest(const std::string& text, const std::string& source);
Manifest loadManifest(const std::string& path);

bool parseColour(const std::string& text, Colour& out);

}  // namespace assetgen
