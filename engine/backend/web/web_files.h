#pragma once
#include <string>

#include "core/file_system.h"

namespace moor::web {

// The page's files: emscripten's file system, served as the desktop's is, with
// the asset pack arriving into it while the game runs (the page's loader
// fetches it file by file, in the groups and order it is given). A file of
// the pack not here yet is a regular file all the same: reading it fetches it
// at once, so nothing is ever a placeholder for being late; the loading
// screen waits for its groups, so that this is rare.
class WebFiles : public FilesOver {
public:
    // Where the pack's files arrive ("Folder/name" under it).
    static constexpr const char* kPackRoot = "/assets";

    WebFiles();
    Kind kind(const std::string& path, bool followLinks = true) override;
    FileRead readRegular(const std::string& path, size_t maxBytes) override;
    FileRead readStart(const std::string& path, size_t maxBytes) override;
    std::unique_ptr<ByteStream> openStream(const std::string& path, FileRead& status) override;
    std::vector<std::string> list(const std::string& dir) override;
    bool arrived(const std::string& group) override;

    // The order to fetch the pack in: JSON [{"name": group, "files": ["Folder/name", ...]}, ...].
    // The first group comes before any other. A `whole` plan has the rest of
    // the pack follow its groups; until one is given nothing else is fetched.
    static void plan(const std::string& groupsJson, bool whole);
    // One JSON object: files and bytes here and due, fetched at once, failures.
    static std::string describe();

private:
    // Fetches a pack file that has not arrived yet, now; false when it is not one.
    static bool fetchIfDue(const std::string& path);
};

WebFiles& files();

}  // namespace moor::web
