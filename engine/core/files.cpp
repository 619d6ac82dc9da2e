/*
 * Resolves asset names against ordered folders and reads whole files into memory under a byte cap.
 * Lookup and reading are separate steps: fullPath only checks that a candidate exists, and its
 * result is what readFile expects, since readFile applies no search paths itself. Both public read
 * functions share one loop, which reports failure through the status and text of a FileRead
 * instead of throwing. Roots and search paths live in one shared instance, so changing them
 * affects each later lookup.
 */
#include "files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace moor {
namespace {

// Names come from data files: they stay inside the folder they are looked up in.
bool staysInside(const std::string& name) {
    // An embedded NUL is refused because c_str() would end the path there, so the file opened
    // would differ from the name checked.
    if (name.empty() || name[0] == '/' || name.find('\0') != std::string::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        // Whole segments are compared, so "a/../b" is refused while "a..b" passes.
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

std::string join(const std::string& a, const std::string& b) {
    // An empty side adds no slash: root ".", folder "" and name "a.png" give "./a.png".
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a.back() == '/' ? a + b : a + "/" + b;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

Files& Files::get() {
    static Files instance;
    return instance;
}

void Files::setRoots(std::vector<std::string> roots) { roots_ = std::move(roots); }
void Files::setSearchPaths(std::vector<std::string> paths) { paths_ = std::move(paths); }

std::string Files::fullPath(const std::string& name) const {
    if (!staysInside(name)) return {};
    // Folder order outranks root order: the first folder is tried under every root before the
    // second folder is looked at.
    for (const auto& dir : paths_) {
        if (!dir.empty() && dir[0] == '/') {
            // An absolute folder stands on its own, outside the roots.
            std::string candidate = join(dir, name);
            if (isRegularFile(candidate)) return candidate;
            continue;
        }
        for (const auto& root : roots_) {
            std::string candidate = join(join(root, dir), name);
            if (isRegularFile(candidate)) return candidate;
        }
    }
    return {};
}

std::optional<std::string> Files::readFile(const std::string& path) {
    FileRead r = readRegularFile(path, kMaxAssetBytes);
    if (!r) return std::nullopt;
    // A member is not moved implicitly on return, so without std::move the whole content would be
    // copied.
    return std::move(r.bytes);
}

std::string describeSize(size_t bytes) {
    // Only exact multiples get a larger unit, so no size is rounded: 2048 gives "2 KiB", 1536
    // gives "1536 bytes" and 1.5 MiB gives "1536 KiB".
    if (bytes >= (size_t(1) << 20) && bytes % (size_t(1) << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

namespace {

FileRead readUpTo(const std::string& path, size_t maxBytes, bool streams) {
    FileRead r;
    // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer; fstat then refuses it.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | (streams ? 0 : O_NONBLOCK));
    if (fd < 0) {
        r.status = errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Failed;
        r.why = std::strerror(errno);
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // The status keeps its default, Failed. The text is taken before close, which may
        // overwrite errno.
        r.why = std::strerror(errno);
        ::close(fd);
        return r;
    }
    if (S_ISDIR(st.st_mode) || (!streams && !S_ISREG(st.st_mode))) {
        r.status = FileRead::NotRegular;
        r.folder = S_ISDIR(st.st_mode);
        r.why = S_ISDIR(st.st_mode) ? "is a folder" : "is not a regular file";
        ::close(fd);
        return r;
    }
    // Closes the descriptor as well as filling in the result, so callers must return its value at
    // once and not touch fd again.
    auto tooLarge = [&] {
        r.status = FileRead::TooLarge;
        r.why = "larger than " + describeSize(maxBytes);
        r.bytes.clear();
        r.bytes.shrink_to_fit();
        ::close(fd);
        return r;
    };
    if (S_ISREG(st.st_mode)) {
        // Checked before reserve, so an oversized file costs no allocation. A file of exactly
        // maxBytes is accepted.
        if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) return tooLarge();
        r.bytes.reserve(static_cast<size_t>(st.st_size));
    }
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        // A signal interrupted the call before any data arrived; nothing is lost by asking again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r.why = std::strerror(errno);
            // Drops the part already read, so a failed result never carries partial content.
            r.bytes.clear();
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        // The file may have grown since fstat.
        if (r.bytes.size() + static_cast<size_t>(n) > maxBytes) return tooLarge();
        r.bytes.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    r.status = FileRead::Ok;
    return r;
}

}  // namespace

FileRead readRegularFile(const std::string& path, size_t maxBytes) { return readUpTo(path, maxBytes, false); }
FileRead readStream(const std::string& path, size_t maxBytes) { return readUpTo(path, maxBytes, true); }

}  // namespace moor
