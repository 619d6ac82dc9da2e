#include "posix_files.h"

#include <algorithm>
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

#include "core/durable_file.h"
#include "core/files.h"

namespace moor::desktop {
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

enum class Reading { Regular, Start };

FileRead readUpTo(const std::string& path, size_t maxBytes, Reading how) {
    FileRead r;
    // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer; fstat then refuses it.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        r.status = errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Failed;
        r.why = std::strerror(errno);
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        r.why = std::strerror(errno);
        ::close(fd);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.status = FileRead::NotRegular;
        r.folder = S_ISDIR(st.st_mode);
        r.why = S_ISDIR(st.st_mode) ? "is a folder" : "is not a regular file";
        ::close(fd);
        return r;
    }
    auto tooLarge = [&] {
        r.status = FileRead::TooLarge;
        r.why = "larger than " + describeSize(maxBytes);
        r.bytes.clear();
        r.bytes.shrink_to_fit();
        ::close(fd);
        return r;
    };
    if (st.st_size < 0) return tooLarge();
    r.size = static_cast<unsigned long long>(st.st_size);
    if (how != Reading::Start && r.size > maxBytes) return tooLarge();
    r.bytes.reserve(static_cast<size_t>(std::min<unsigned long long>(r.size, maxBytes)));
    char buf[65536];
    for (;;) {
        const size_t want = how == Reading::Start ? std::min(sizeof buf, maxBytes - r.bytes.size()) : sizeof buf;
        if (want == 0) break;
        ssize_t n = ::read(fd, buf, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r.why = std::strerror(errno);
            r.bytes.clear();
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        // The file may have grown since fstat.
        if (how != Reading::Start && r.bytes.size() + static_cast<size_t>(n) > maxBytes) return tooLarge();
        r.bytes.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    r.status = FileRead::Ok;
    return r;
}

class PosixStream : public ByteStream {
public:
    PosixStream(int fd, bool regular) : fd_(fd), regular_(regular) {}
    ~PosixStream() override { ::close(fd_); }
    long read(char* to, size_t n) override {
        for (;;) {
            const ssize_t got = ::read(fd_, to, n);
            if (got >= 0) return static_cast<long>(got);
            if (errno == EINTR) continue;
            why = std::strerror(errno);
            return -1;
        }
    }
    bool rewind() override { return regular_ && ::lseek(fd_, 0, SEEK_SET) == 0; }

private:
    int fd_;
    bool regular_;
};

class PosixSink : public ByteSink {
public:
    explicit PosixSink(int fd) : fd_(fd) {}
    ~PosixSink() override {
        if (fd_ >= 0) ::close(fd_);
    }
    bool write(const char* bytes, size_t n) override {
        if (fd_ >= 0 && writeAll(fd_, bytes, n)) return true;
        if (why.empty()) why = fd_ < 0 ? "closed" : std::strerror(errno);
        return false;
    }
    bool close() override {
        const int fd = fd_;
        fd_ = -1;
        if (fd < 0 || ::close(fd) == 0 || errno == EINTR) return why.empty();
        if (why.empty()) why = std::strerror(errno);
        return false;
    }

private:
    int fd_;
};

}  // namespace

PosixFiles& files() {
    static PosixFiles instance;
    return instance;
}

std::string PosixFiles::tempPrefixFor(const std::string& path) { return path + ".tmp-"; }

FileSystem::Kind PosixFiles::kind(const std::string& path, bool followLinks) {
    struct stat st {};
    if ((followLinks ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0) return Kind::Missing;
    if (S_ISREG(st.st_mode)) return Kind::Regular;
    if (S_ISDIR(st.st_mode)) return Kind::Folder;
    if (S_ISLNK(st.st_mode)) return Kind::Link;
    return Kind::Other;
}

FileRead PosixFiles::readRegular(const std::string& path, size_t maxBytes) {
    return readUpTo(path, maxBytes, Reading::Regular);
}
FileRead PosixFiles::readStart(const std::string& path, size_t maxBytes) {
    return readUpTo(path, maxBytes, Reading::Start);
}
std::unique_ptr<ByteStream> PosixFiles::openStream(const std::string& path, FileRead& status) {
    status = FileRead{};
    // Blocking: a script piped in is waited for, as a reader of a pipe does.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        status.status = errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Failed;
        status.why = std::strerror(errno);
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        status.status = S_ISDIR(st.st_mode) ? FileRead::NotRegular : FileRead::Failed;
        status.folder = S_ISDIR(st.st_mode);
        status.why = S_ISDIR(st.st_mode) ? "is a folder" : std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    status.status = FileRead::Ok;
    if (S_ISREG(st.st_mode) && st.st_size > 0) status.size = static_cast<unsigned long long>(st.st_size);
    return std::make_unique<PosixStream>(fd, S_ISREG(st.st_mode));
}

std::unique_ptr<ByteSink> PosixFiles::openOutput(const std::string& path, std::string& error) {
    // O_NONBLOCK: a FIFO nothing reads is refused at once (ENXIO), never waited on.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (fd < 0) {
        error = errno == ENXIO ? "is a pipe that nothing reads" : std::strerror(errno);
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    if (!S_ISREG(st.st_mode)) {
        // Written as a pipe is: a slow reader paces the writer, and one that
        // goes away makes the write fail instead of ending the game.
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
        std::signal(SIGPIPE, SIG_IGN);
    }
    return std::make_unique<PosixSink>(fd);
}

std::vector<std::string> PosixFiles::list(const std::string& dir) {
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

std::optional<std::string> PosixFiles::linkTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return std::nullopt;
    std::vector<char> buf(4096);
    ssize_t n = ::readlink(path.c_str(), buf.data(), buf.size());
    if (n <= 0 || static_cast<size_t>(n) >= buf.size()) return std::string();
    return std::string(buf.data(), static_cast<size_t>(n));
}

bool PosixFiles::makeDirs(const std::string& dir, std::string& error) {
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

int PosixFiles::removeStaleTemps(const std::string& path) {
    const std::string dir = parentDir(path);
    const std::string prefix = baseName(tempPrefixFor(path));
    int removed = 0;
    for (const std::string& name : list(dir)) {
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        long pid = 0;
        auto [end, ec] = std::from_chars(first, last, pid);
        if (ec != std::errc() || end == last || *end != '-' || pid <= 0 || pid > INT_MAX) continue;
        // None of this process's own writes is in flight while it looks.
        const bool ours = pid == static_cast<long>(::getpid());
        const bool alive = !ours && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
        if (alive) continue;
        const std::string full = dir == "/" ? "/" + name : dir + "/" + name;
        struct stat st {};
        if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(full.c_str()) == 0) ++removed;
    }
    return removed;
}

bool PosixFiles::replace(const std::string& path, const std::string& bytes, std::string& error) {
    const std::string dir = parentDir(path);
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

FileSystem::Move PosixFiles::moveWithoutReplacing(const std::string& from, const std::string& to, std::string& error) {
    // Each failure says what failed, from the errno of the call that did.
    const auto failed = [&](const char* what, int err) {
        error = std::string(what) + " " + to + ": " + (err ? std::strerror(err) : "unknown error");
        return Move::Failed;
    };
    // link() never replaces an existing file.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return Move::Done;
    }
    const int linkError = errno;
    if (linkError == EEXIST) return Move::Taken;
    // File systems without hard links, and folders: check, then rename.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) return Move::Taken;
    const int statError = errno;
    if (statError != ENOENT) return failed("cannot look at", statError);
    if (::rename(from.c_str(), to.c_str()) == 0) return Move::Done;
    return failed("cannot rename it to", errno);
}

bool PosixFiles::remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

}  // namespace moor::desktop
