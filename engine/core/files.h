#pragma once
#include <optional>
#include <string>
#include <vector>

namespace moor {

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
    static std::optional<std::string> readFile(const std::string& path);

private:
    std::vector<std::string> roots_{"."};
    std::vector<std::string> paths_{""};
};

}  // namespace moor
