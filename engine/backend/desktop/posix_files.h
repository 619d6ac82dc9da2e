#pragma once
#include "core/file_system.h"

namespace moor::desktop {

// The core's file service on a POSIX system (Linux, and emscripten's file
// system in a browser): non-blocking opens checked with fstat, temp file beside
// the target + fsync + rename + fsync of the folder for replacements, temp
// files named after their writer's process so a later start can tell a dead
// writer's from a running one's.
class PosixFiles : public FileSystem {
public:
    Kind kind(const std::string& path, bool followLinks = true) override;
    FileRead readRegular(const std::string& path, size_t maxBytes) override;
    FileRead readStart(const std::string& path, size_t maxBytes) override;
    std::unique_ptr<ByteStream> openStream(const std::string& path, FileRead& status) override;
    std::unique_ptr<ByteSink> openOutput(const std::string& path, std::string& error) override;
    std::vector<std::string> list(const std::string& dir) override;
    std::optional<std::string> linkTarget(const std::string& path) override;
    bool makeDirs(const std::string& dir, std::string& error) override;
    bool replace(const std::string& path, const std::string& bytes, std::string& error) override;
    int removeStaleTemps(const std::string& path) override;
    Move moveWithoutReplacing(const std::string& from, const std::string& to, std::string& error) override;
    bool remove(const std::string& path) override;

    // Prefix of the temp files replace() leaves behind if it is killed:
    // "<path>.tmp-", followed by the writer's process id, '-' and a unique suffix.
    static std::string tempPrefixFor(const std::string& path);
};

// The one instance the desktop backends install (it holds nothing).
PosixFiles& files();

}  // namespace moor::desktop
