#include "size_index.h"

#include <set>

namespace assetgen {

std::string sizeIndex(const Manifest& m) {
  std::string out =
      "# The size of every picture of this pack (design units), so that a picture\n"
      "# gone missing is stood in for at its size. A picture replaced by one of\n"
      "# another size needs its line changed here too.\n"
      "# name\twidth\theight\n";
  std::set<std::string> seen;
  for (const Asset& a : m.assets) {
    if (fileFamily(a.name) != "picture" || !seen.insert(a.name).second) continue;
    out += a.name + "\t" + std::to_string(a.width) + "\t" + std::to_string(a.height) + "\n";
  }
  return out;
}

}  // namespace assetgen
