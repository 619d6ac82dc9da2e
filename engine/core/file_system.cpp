#include "file_system.h"

namespace moor {
namespace {

// Until a backend installs its own: nothing can be read or written.
class NoFileSystem : public FileSystem {
public:
    static FileRead none() {
        FileRead r;
        r.why = "no file system";
        return r;
    }
    Kind kind(const std::string&, bool) override { return Kind::Missing; }
    FileRead readRegular(const std::string&, size_t) override { return none(); }
    FileRead readStart(const std::string&, size_t) override { return none(); }
    std::unique_ptr<ByteStream> openStream(const std::string&, FileRead& status) override {
        status = none();
        return nullptr;
    }
    std::unique_ptr<ByteSink> openOutput(const std::string&, std::string& error) override {
        fail(error);
        return nullptr;
    }
    std::vector<std::string> list(const std::string&) override { return {}; }
    std::optional<std::string> linkTarget(const std::string&) override { return std::nullopt; }
    bool makeDirs(const std::string&, std::string& error) override { return fail(error); }
    bool replace(const std::string&, const std::string&, std::string& error) override { return fail(error); }
    int removeStaleTemps(const std::string&) override { return 0; }
    Move moveWithoutReplacing(const std::string&, const std::string&, std::string& error) override {
        fail(error);
        return Move::Failed;
    }
    bool remove(const std::string&) override { return false; }

private:
    static bool fail(std::string& error) {
        error = "no file system";
        return false;
    }
};

FileSystem*& installed() {
    static FileSystem* fs = nullptr;
    return fs;
}

}  // namespace

FileSystem& fileSystem() {
    static NoFileSystem none;
    FileSystem* fs = installed();
    return fs ? *fs : none;
}

void useFileSystem(FileSystem* fs) { installed() = fs; }

}  // namespace moor
