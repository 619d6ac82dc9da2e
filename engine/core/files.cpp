#include "files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace moor {
namespace {

// Names come from data files: they stay inside the folder they are looked up in.
bool staysInside(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\0') != std::string::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

std::string join(const std::string& a, const std::string& b) {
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
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

}  // namespace moor
