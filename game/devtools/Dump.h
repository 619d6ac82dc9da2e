#pragma once
#include <memory>
#include <string>

#include "core/file_system.h"
#include "core/frame_loop.h"

namespace moor {
class Platform;
}

// One JSON object describing what a player would see now: screen, step,
// globals, settings, and every node; music, sounds, Java calls and opened
// addresses as far as the platform records them.
std::string dumpLine(moor::Platform& platform);

// Class name of the running screen's layer ("" when there is none).
std::string runningScreenName();

// --dump FILE: a dump line each time one is asked for (a script's `dump`)
// and a last one when the run ends.
class DumpFile : public moor::FrameHook {
public:
    explicit DumpFile(moor::Platform& platform) : platform_(platform) {}
    ~DumpFile() override;
    DumpFile(const DumpFile&) = delete;
    DumpFile& operator=(const DumpFile&) = delete;

    // Creates (or empties) the file, or opens a pipe something reads; false
    // with `error` when it cannot (a pipe nothing reads, a folder).
    bool open(const std::string& path, std::string& error);
    bool answers(const std::string& request) const override { return request == "dump"; }
    void request(const std::string&) override { write(); }
    bool runEnded() override;

private:
    void write();
    moor::Platform& platform_;
    std::string path_;
    std::unique_ptr<moor::ByteSink> out_;
    bool ok_ = true;
};
