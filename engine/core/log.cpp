#include "log.h"

#include <cstdio>

namespace moor {
namespace {
std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> s;
    return s;
}
bool g_quiet = false;
std::string& name() {
    static std::string n;
    return n;
}
}  // namespace

void logLine(const std::string& line) {
    if (sink()) sink()(line);
    if (g_quiet) return;
    if (name().empty()) std::fprintf(stderr, "%s\n", line.c_str());
    else std::fprintf(stderr, "%s: %s\n", name().c_str(), line.c_str());
}
void setLogSink(std::function<void(const std::string&)> s) { sink() = std::move(s); }
void setLogQuiet(bool quiet) { g_quiet = quiet; }
void setLogName(const std::string& program) { name() = program; }

}  // namespace moor
