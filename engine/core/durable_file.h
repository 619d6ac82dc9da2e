#pragma once
#include <string>
#include <vector>

namespace moor {

// Replaces `path` (or, when it is a symbolic link, the file it points to) with
// `bytes` so that a crash at any moment leaves either the old file or the new
// one, never a mix (FileSystem::replace), creating its folders first. On
// failure the old file is untouched and `error` says what went wrong.
bool writeFileDurably(const std::string& path, const std::string& bytes, std::string& error);

// mkdir -p; new folders are private to the user.
bool makeDirs(const std::string& dir, std::string& error);

// Folder part of a path ("." when there is none).
std::string parentDir(const std::string& path);

// Last part of a path.
std::string baseName(const std::string& path);

// Removes the temp files of writers of `path` that no longer run (killed in the
// middle of a write); those of running processes stay. Returns how many went.
int removeStaleTemps(const std::string& path);

// The file `path` names once symbolic links are followed; `path` itself when it
// is no link (or the links loop, or one cannot be read).
std::string resolveLinks(const std::string& path);

// Names in a folder, without "." and ".."; empty when it cannot be read.
std::vector<std::string> folderEntries(const std::string& dir);

}  // namespace moor
