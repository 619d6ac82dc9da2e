#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Run.h"
#include "core/log.h"

int main(int argc, char** argv) {
    moor::setLogName("tidymoor");
    std::vector<std::string> args(argv + 1, argv + argc);
    Options opts;
    std::string error;
    if (!opts.parse(args, error)) {
        std::fprintf(stderr, "tidymoor: %s\n%s", error.c_str(), Options::usage());
        return 2;
    }
    if (opts.help) {
        std::fputs(Options::usage(), stdout);
        return 0;
    }
    if (opts.version) {
        std::fputs(Options::versionLine(), stdout);
        return 0;
    }
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::string exeDir = ec ? std::filesystem::path(argv[0]).parent_path().string() : exe.parent_path().string();
    return runTidymoor(opts, exeDir);
}
