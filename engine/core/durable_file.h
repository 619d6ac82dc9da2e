#pragma once
#include <string>

namespace moor {

// Replaces `path` with `bytes` so that a crash at any moment leaves either the
// old file or the new one, never a mix: temp file beside it, fsync, rename,
// fsync the folder. On failure the old file is untouched, the temp file is
// gone and `error` says what went wrong.
bool writeFileDurably(const std::string& path, const std::string& bytes, std::string& error);

// mkdir -p; new folders are private to the user (0700).
bool makeDirs(const std::string& dir, std::string& error);

// Folder part of a path ("." when there is none).
std::string parentDir(const std::string& path);

// Prefix of the temp files writeFileDurably leaves behind if it is killed.
std::string tempPrefixFor(const std::string& path);

}  // namespace moor
