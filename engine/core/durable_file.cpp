#include "durable_file.h"

#include "file_system.h"

namespace moor {

// "a/b" gives "a", "/a" gives "/" and "a" gives ".", so the result is never empty.
std::string parentDir(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string baseName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::vector<std::string> folderEntries(const std::string& dir) { return fileSystem().list(dir); }

int removeStaleTemps(const std::string& path) { return fileSystem().removeStaleTemps(path); }

std::string resolveLinks(const std::string& path) {
    std::string current = path;
    for (int hop = 0; hop < 40; ++hop) {
        std::optional<std::string> target = fileSystem().linkTarget(current);
        if (!target) return current;
        if (target->empty()) return path;
        if ((*target)[0] != '/') {
            const std::string dir = parentDir(current);
            *target = (dir == "/" ? "/" : dir + "/") + *target;
        }
        current = *target;
    }
    return path;  // a loop: writing replaces the link itself, as it would anyway
}

bool makeDirs(const std::string& dir, std::string& error) { return fileSystem().makeDirs(dir, error); }

bool writeFileDurably(const std::string& given, const std::string& bytes, std::string& error) {
    // A link is written through: the new file replaces its target, and the link stays.
    const std::string path = resolveLinks(given);
    if (!makeDirs(parentDir(path), error)) return false;
    return fileSystem().replace(path, bytes, error);
}

}  // namespace moor
