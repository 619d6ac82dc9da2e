#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace moor {

// A whole file read from outside: only a regular file, never more than a cap.
// Opening never blocks (a FIFO or a device is refused, not waited on).
struct FileRead {
    enum Status { Ok, Missing, NotRegular, TooLarge, Failed } status = Failed;
    std::string bytes;  // the content when Ok
    std::string why;    // for a log line when not Ok ("is a folder", "larger than 1 MiB", ...)
    bool folder = false;  // NotRegular because it is a folder
    unsigned long long size = 0;  // the whole file's length, also when only its start was read
    explicit operator bool() const { return status == Ok; }
};

// Bytes of a file, a pipe or a device, read in order a block at a time.
class ByteStream {
public:
    virtual ~ByteStream() = default;
    // Up to `n` bytes into `to`, waiting for a writer if need be: how many were
    // read, 0 at the end, -1 when no more can be read (`why` says why).
    virtual long read(char* to, size_t n) = 0;
    // Back to the start: false for what cannot be read twice (a pipe).
    virtual bool rewind() = 0;
    std::string why;
};

// Bytes written in order to a file or a pipe.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    // All of them, or false (`why` says why).
    virtual bool write(const char* bytes, size_t n) = 0;
    // Done writing: false when what was written may not all have arrived.
    virtual bool close() = 0;
    std::string why;
};

// The machine's files, as the backend gives them: the core asks, it never
// calls the operating system itself. Paths are the backend's own ("/" between
// folders).
class FileSystem {
public:
    enum class Kind { Missing, Regular, Folder, Link, Other };
    enum class Move { Done, Taken, Failed };
    virtual ~FileSystem() = default;

    // What `path` names; with `followLinks` false a symbolic link is a Link.
    virtual Kind kind(const std::string& path, bool followLinks = true) = 0;
    // A whole regular file of at most `maxBytes`.
    virtual FileRead readRegular(const std::string& path, size_t maxBytes) = 0;
    // The first `maxBytes` of a regular file (all of a smaller one); `size` says how long it is.
    virtual FileRead readStart(const std::string& path, size_t maxBytes) = 0;
    // What may also be a pipe or a device (a script piped in), opened to be
    // read as it comes; only a folder is refused. Null, with `status` saying
    // why, when it cannot be opened; else `status` has the size of a regular file.
    virtual std::unique_ptr<ByteStream> openStream(const std::string& path, FileRead& status) = 0;
    // A file created (or emptied) to write to, or a pipe something reads:
    // a pipe nothing reads is refused at once, never waited on, and so is a
    // folder. Null, with `error`, when it cannot be opened.
    virtual std::unique_ptr<ByteSink> openOutput(const std::string& path, std::string& error) = 0;
    // Names in a folder, without "." and ".."; empty when it cannot be read.
    virtual std::vector<std::string> list(const std::string& dir) = 0;
    // What a symbolic link holds, as written; nothing when `path` is no link,
    // "" when it is one that cannot be read.
    virtual std::optional<std::string> linkTarget(const std::string& path) = 0;
    // mkdir -p; new folders are private to the user.
    virtual bool makeDirs(const std::string& dir, std::string& error) = 0;
    // Replaces the file `path` (no link: the caller follows them) with `bytes`
    // so that a crash at any moment leaves either the old file or the new one,
    // never a mix, and once it returns true the new one survives a power cut.
    // On failure the old file is untouched and nothing is left beside it.
    virtual bool replace(const std::string& path, const std::string& bytes, std::string& error) = 0;
    // Removes what replace() leaves beside `path` when its writer is killed
    // mid-way, for writers that no longer run. Returns how many went.
    virtual int removeStaleTemps(const std::string& path) = 0;
    // Gives `from` the name `to`, never replacing anything there: Taken when `to` exists.
    virtual Move moveWithoutReplacing(const std::string& from, const std::string& to, std::string& error) = 0;
    // Removes a file (never a folder); whether it went.
    virtual bool remove(const std::string& path) = 0;

    // Where files arrive while the game runs (a page downloads its assets in
    // the background): whether every file of the group `group` names is here.
    // Asking for a group that is not puts what it lacks first in line. Groups
    // and their names are the backend's; on a disk everything is always here.
    virtual bool arrived(const std::string& group) { return true; }
};

// Another file system with some of its answers changed: everything a subclass
// does not override goes to the one underneath (not owned).
class FilesOver : public FileSystem {
public:
    explicit FilesOver(FileSystem& under) : under_(under) {}
    Kind kind(const std::string& path, bool followLinks = true) override { return under_.kind(path, followLinks); }
    FileRead readRegular(const std::string& path, size_t maxBytes) override {
        return under_.readRegular(path, maxBytes);
    }
    FileRead readStart(const std::string& path, size_t maxBytes) override { return under_.readStart(path, maxBytes); }
    std::unique_ptr<ByteStream> openStream(const std::string& path, FileRead& status) override {
        return under_.openStream(path, status);
    }
    std::unique_ptr<ByteSink> openOutput(const std::string& path, std::string& error) override {
        return under_.openOutput(path, error);
    }
    std::vector<std::string> list(const std::string& dir) override { return under_.list(dir); }
    std::optional<std::string> linkTarget(const std::string& path) override { return under_.linkTarget(path); }
    bool makeDirs(const std::string& dir, std::string& error) override { return under_.makeDirs(dir, error); }
    bool replace(const std::string& path, const std::string& bytes, std::string& error) override {
        return under_.replace(path, bytes, error);
    }
    int removeStaleTemps(const std::string& path) override { return under_.removeStaleTemps(path); }
    Move moveWithoutReplacing(const std::string& from, const std::string& to, std::string& error) override {
        return under_.moveWithoutReplacing(from, to, error);
    }
    bool remove(const std::string& path) override { return under_.remove(path); }
    bool arrived(const std::string& group) override { return under_.arrived(group); }

protected:
    FileSystem& under_;
};

// The file system the core uses: the one the backend installed; until one is,
// every read fails ("no file system") and nothing is written.
FileSystem& fileSystem();
void useFileSystem(FileSystem* fs);  // not owned; null: none

}  // namespace moor
