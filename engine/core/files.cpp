#include "files.h"

namespace moor {
namespace {

// Names come from data files: they stay inside the folder they are looked up in.
bool staysInside(const std::string& name) {
    // An embedded NUL is refused because c_str() would end the path there, so the file opened
    // would differ from the name checked.
    if (name.empty() || name[0] == '/' || name.find('\0') != std::string::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        // Whole segments are compared, so "a/../b" is refused while "a..b" passes.
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}


bool isRegularFile(const std::string& path) { return fileSystem().kind(path) == FileSystem::Kind::Regular; }

}  // namespace

std::string joinPath(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a.back() == '/' ? a + b : a + "/" + b;
}

Files& Files::get() {
    static Files instance;
    return instance;
}

void Files::setRoots(std::vector<std::string> roots) { roots_ = std::move(roots); }
void Files::setSearchPaths(std::vector<std::string> paths) { paths_ = std::move(paths); }

std::string Files::fullPath(const std::string& name) const {
    if (!staysInside(name)) return {};
    for (const auto& dir : paths_) {
        if (!dir.empty() && dir[0] == '/') {
            // An absolute folder stands on its own, outside the roots.
            std::string candidate = joinPath(dir, name);
            if (isRegularFile(candidate)) return candidate;
            continue;
        }
        for (const auto& root : roots_) {
            std::string candidate = joinPath(joinPath(root, dir), name);
            if (isRegularFile(candidate)) return candidate;
        }
    }
    return {};
}

std::optional<std::string> Files::readFile(const std::string& path) {
    FileRead r = readRegularFile(path, kMaxAssetBytes);
    if (!r) return std::nullopt;
    // A member is not moved implicitly on return, so without std::move the whole content would be
    // copied.
    return std::move(r.bytes);
}

std::string describeSize(size_t bytes) {
    // Only exact multiples get a larger unit, so no size is rounded: 2048 gives "2 KiB", 1536
    // gives "1536 bytes" and 1.5 MiB gives "1536 KiB".
    if (bytes >= (size_t(1) << 20) && bytes % (size_t(1) << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

FileRead readRegularFile(const std::string& path, size_t maxBytes) { return fileSystem().readRegular(path, maxBytes); }
std::unique_ptr<ByteStream> openStream(const std::string& path, FileRead& status) {
    return fileSystem().openStream(path, status);
}
std::unique_ptr<ByteSink> openOutput(const std::string& path, std::string& error) {
    return fileSystem().openOutput(path, error);
}
FileRead readFileStart(const std::string& path, size_t maxBytes) { return fileSystem().readStart(path, maxBytes); }

}  // namespace moor
