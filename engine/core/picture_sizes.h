#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "math.h"

namespace moor {

// The sizes an asset pack states for its pictures, in its index file at the
// pack's root: a picture that is missing or cannot be decoded is stood in for
// by a placeholder of the size the screens were laid out for, so a tool still
// reaches its target and a target still lies where it is dragged to.
//
// The index is text, one picture a line: "name<TAB>width<TAB>height" (design
// units, whole numbers); '#' starts a comment line.
class PictureSizes {
public:
    static constexpr const char* kIndexFile = "picture-sizes.tsv";
    static constexpr size_t kMaxIndexBytes = size_t(4) << 20;
    static constexpr int kMaxSide = 16384;

    static PictureSizes& get();

    // The size the pack states for `name`; nothing when it states none (or has
    // no index). Each asset root's index is read the first time a size is
    // asked for, and again only once the roots change.
    std::optional<Size> sizeOf(const std::string& name);

    // Reads an index; `bad` counts the lines that are no entry (the first one wins of a name given twice).
    static std::map<std::string, Size> parse(const std::string& text, int* bad = nullptr, int* firstBad = nullptr);

private:
    void load();
    bool loaded_ = false;
    std::vector<std::string> roots_;  // the asset roots it was read from
    std::set<std::string> told_;      // indexes already said to be damaged
    std::map<std::string, Size> sizes_;
};

}  // namespace moor
