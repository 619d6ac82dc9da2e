#pragma once
#include <optional>
#include <string>
#include <vector>

#include "file_system.h"

namespace moor {

// Files from outside through the installed file system (see file_system.h).
FileRead readRegularFile(const std::string& path, size_t maxBytes);
// What may also be a pipe or a device (a script piped in), to be read as it
// comes; only a folder is refused (see FileSystem::openStream).
std::unique_ptr<ByteStream> openStream(const std::string& path, FileRead& status);
// A file to write, or a pipe something reads (see FileSystem::openOutput).
std::unique_ptr<ByteSink> openOutput(const std::string& path, std::string& error);
// The first `maxBytes` of a regular file; FileRead::size is the whole length.
FileRead readFileStart(const std::string& path, size_t maxBytes);

// `b` under the folder `a` ("" stands for here).
std::string joinPath(const std::string& a, const std::string& b);

// "1 MiB", "64 KiB", "100 bytes": sizes in log lines.
std::string describeSize(size_t bytes);

// Ordered search paths. A bare name resolves to the first folder that holds it;
// relative folders are taken under each asset root in turn.
class Files {
public:
    static Files& get();

    void setRoots(std::vector<std::string> roots);  // asset roots, tried in order
    const std::vector<std::string>& roots() const { return roots_; }
    void setSearchPaths(std::vector<std::string> paths);
    const std::vector<std::string>& searchPaths() const { return paths_; }

    // Full path of the first match, or empty when no folder holds `name`.
    // Names that try to leave the asset folders ("..", absolute) never match.
    std::string fullPath(const std::string& name) const;
    bool exists(const std::string& name) const { return !fullPath(name).empty(); }
    // A regular file of at most kMaxAssetBytes; nothing otherwise.
    static std::optional<std::string> readFile(const std::string& path);
    static constexpr size_t kMaxAssetBytes = size_t(64) << 20;

private:
    std::vector<std::string> roots_{"."};
    std::vector<std::string> paths_{""};
};

}  // namespace moor
