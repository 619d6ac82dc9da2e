#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/platform.h"

namespace moor {

// Driver table: every backend built into this binary, by name.
struct BackendEntry {
    const char* name;
    std::unique_ptr<Platform> (*create)(RunOptions opts);
};
const std::vector<BackendEntry>& backends();
std::unique_ptr<Platform> createPlatform(const std::string& name, RunOptions opts);

}  // namespace moor
