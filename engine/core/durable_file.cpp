/*
 * Replaces files by way of a temp file in the same folder, and clears up temp files that killed
 * writers left. A write resolves links first, then creates missing folders, fills and syncs the
 * temp file, renames it and syncs the folder; that order keeps a half-written file from appearing
 * under the real name. The temp name carries the writer's process id, which the cleanup reads back
 * to tell whether that writer still runs.
 */
#include "durable_file.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace moor {
namespace {

std::string errnoText(const char* what, const std::string& target) {
    return std::string(what) + " " + target + ": " + std::strerror(errno);
}

// write() may take only part of the data: if 4 of 10 bytes go through, the pointer moves on by 4
// and the loop sends the other 6. A call interrupted by a signal is simply tried again.
bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool syncDir(const std::string& dir, std::string& error) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = errnoText("cannot open folder", dir);
        return false;
    }
    int rc;
    do rc = ::fsync(fd);
    while (rc != 0 && errno == EINTR);
    // Some file systems cannot sync a folder at all; nothing more can be done there.
    bool ok = rc == 0 || errno == EINVAL || errno == ENOTSUP;
    if (!ok) error = errnoText("cannot sync folder", dir);
    ::close(fd);
    return ok;
}

}  // namespace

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

std::string tempPrefixFor(const std::string& path) { return path + ".tmp-"; }

std::vector<std::string> folderEntries(const std::string& dir) {
    std::vector<std::string> out;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return out;
    while (const dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        out.emplace_back(e->d_name);
    }
    ::closedir(d);
    return out;
}

int removeStaleTemps(const std::string& path) {
    const std::string dir = parentDir(path);
    const std::string prefix = baseName(tempPrefixFor(path));
    int removed = 0;
    for (const std::string& name : folderEntries(dir)) {
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        long pid = 0;
        auto [end, ec] = std::from_chars(first, last, pid);
        // For "save.tmp-812-Ab3dEf" the number read is 812 and parsing stops at the '-'. A name
        // without such a number, or with one outside 1 to INT_MAX, is left alone; kill() would
        // take 0 or a negative value to mean a group of processes.
        if (ec != std::errc() || end == last || *end != '-' || pid <= 0 || pid > INT_MAX) continue;
        // None of this process's own writes is in flight while it looks.
        const bool ours = pid == static_cast<long>(::getpid());
        // Signal 0 sends nothing and only checks that the process exists. EPERM means it exists
        // but may not be signalled, so its file stays.
        const bool alive = !ours && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
        if (alive) continue;
        const std::string full = dir == "/" ? "/" + name : dir + "/" + name;
        struct stat st {};
        if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(full.c_str()) == 0) ++removed;
    }
    return removed;
}

std::string resolveLinks(const std::string& path) {
    std::string current = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        std::vector<char> buf(4096);
        ssize_t n = ::readlink(current.c_str(), buf.data(), buf.size());
        // A full buffer may hold a cut-off target, so the path first given is used instead.
        if (n <= 0 || static_cast<size_t>(n) >= buf.size()) return path;
        std::string target(buf.data(), static_cast<size_t>(n));
        // A relative target counts from the link's own folder: "/a/link" pointing to "b" becomes
        // "/a/b".
        if (target[0] != '/') {
            const std::string dir = parentDir(current);
            target = (dir == "/" ? "/" : dir + "/") + target;
        }
        current = target;
    }
    return path;  // a loop: writing replaces the link itself, as it would anyway
}

bool makeDirs(const std::string& dir, std::string& error) {
    if (dir.empty()) return true;
    struct stat st {};
    if (::stat(dir.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        errno = ENOTDIR;
        error = errnoText("cannot create folder", dir);
        return false;
    }
    std::string parent = parentDir(dir);
    if (parent != dir && parent != "." && parent != "/" && !makeDirs(parent, error)) return false;
    // Another process may create the folder between the stat and this call, so EEXIST counts as
    // success.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        error = errnoText("cannot create folder", dir);
        return false;
    }
    return true;
}

bool writeFileDurably(const std::string& given, const std::string& bytes, std::string& error) {
    // A link is written through: the rename replaces its target, and the link stays.
    const std::string path = resolveLinks(given);
    const std::string dir = parentDir(path);
    if (!makeDirs(dir, error)) return false;

    // Unique per writer, so two processes flushing at once never share a temp file.
    std::string tmpl = tempPrefixFor(path) + std::to_string(::getpid()) + "-XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        error = errnoText("cannot create temp file in", dir);
        return false;
    }
    const std::string tmp(name.data());
    auto fail = [&](const char* what) {
        // The message is built first, because close and unlink may overwrite errno.
        error = errnoText(what, tmp);
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    };

    if (!writeAll(fd, bytes.data(), bytes.size())) return fail("cannot write");
    int rc;
    // The data must reach the disk before the rename, or a power cut could leave the real name on
    // an empty or partial file.
    do rc = ::fsync(fd);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) return fail("cannot sync");
    rc = ::close(fd);
    // Marks the descriptor as gone, so that fail() does not close it a second time.
    fd = -1;
    if (rc != 0 && errno != EINTR) return fail("cannot close");
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot rename");
    // The new content is in place; only its durability across a power cut is in doubt.
    return syncDir(dir, error);
}

}  // namespace moor
