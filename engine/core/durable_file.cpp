#include "durable_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace moor {
namespace {

std::string errnoText(const char* what, const std::string& target) {
    return std::string(what) + " " + target + ": " + std::strerror(errno);
}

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

std::string parentDir(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string tempPrefixFor(const std::string& path) { return path + ".tmp-"; }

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
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        error = errnoText("cannot create folder", dir);
        return false;
    }
    return true;
}

bool writeFileDurably(const std::string& path, const std::string& bytes, std::string& error) {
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
        error = errnoText(what, tmp);
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    };

    if (!writeAll(fd, bytes.data(), bytes.size())) return fail("cannot write");
    int rc;
    do rc = ::fsync(fd);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) return fail("cannot sync");
    rc = ::close(fd);
    fd = -1;
    if (rc != 0 && errno != EINTR) return fail("cannot close");
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot rename");
    // The new content is in place; only its durability across a power cut is in doubt.
    return syncDir(dir, error);
}

}  // namespace moor
