#include "log.h"

#include <cstdio>

namespace moor {
namespace {
std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> s;
    return s;
}
bool g_quiet = false;
}  // namespace

void logLine(const std::string& line) {
    if (sink()) sink()(line);
    if (!g_quiet) std::fprintf(stderr, "tidymoor: %s\n", line.c_str());
}
void setLogSink(std::function<void(const std::string&)> s) { sink() = std::move(s); }
void setLogQuiet(bool quiet) { g_quiet = quiet; }

}  // namespace moor
