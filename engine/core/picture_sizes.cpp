#include "picture_sizes.h"

#include <charconv>

#include "files.h"
#include "log.h"

namespace moor {
namespace {

bool side(const std::string& text, float& out) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < 1 || v > PictureSizes::kMaxSide) return false;
    out = static_cast<float>(v);
    return true;
}

}  // namespace

PictureSizes& PictureSizes::get() {
    static PictureSizes sizes;
    return sizes;
}

std::map<std::string, Size> PictureSizes::parse(const std::string& text, int* bad, int* firstBad) {
    std::map<std::string, Size> out;
    int wrong = 0, first = 0, line = 0;
    size_t at = 0;
    // A byte-order mark, as an editor may save it.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) at = 3;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string l = text.substr(at, end - at);
        at = end + 1;
        ++line;
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (l.empty() || l[0] == '#') continue;
        const size_t t1 = l.find('\t'), t2 = t1 == std::string::npos ? t1 : l.find('\t', t1 + 1);
        Size s;
        if (t2 == std::string::npos || t1 == 0 || l.find('/') < t1 || !side(l.substr(t1 + 1, t2 - t1 - 1), s.width) ||
            !side(l.substr(t2 + 1), s.height)) {
            if (wrong++ == 0) first = line;
            continue;
        }
        out.emplace(l.substr(0, t1), s);
    }
    if (bad) *bad = wrong;
    if (firstBad) *firstBad = first;
    return out;
}

void PictureSizes::load() {
    loaded_ = true;
    roots_ = Files::get().roots();
    sizes_.clear();
    // Each root's own index; the first root to state a name wins, as its picture would.
    // A pack without an index (a hand-made one, an older one) has placeholders of one size.
    for (const std::string& root : roots_) {
        const std::string path = joinPath(root, kIndexFile);
        const FileRead f = readRegularFile(path, kMaxIndexBytes);
        if (f.status == FileRead::Missing) continue;
        const bool first = told_.insert(path).second;
        if (!f) {
            if (first) logLine("picture size index " + path + " cannot be read (" + f.why + "): placeholders are 64 x 64");
            continue;
        }
        int bad = 0, firstBad = 0;
        for (auto& [name, size] : parse(f.bytes, &bad, &firstBad)) sizes_.emplace(name, size);
        if (bad > 0 && first)
            logLine("picture size index " + path + ": " + std::to_string(bad) +
                    " line(s) are no \"name<TAB>width<TAB>height\", the first is line " + std::to_string(firstBad) +
                    "; placeholders of the pictures they meant are 64 x 64");
    }
}

std::optional<Size> PictureSizes::sizeOf(const std::string& name) {
    if (!loaded_ || roots_ != Files::get().roots()) load();
    auto it = sizes_.find(name);
    if (it == sizes_.end()) return std::nullopt;
    return it->second;
}

}  // namespace moor
