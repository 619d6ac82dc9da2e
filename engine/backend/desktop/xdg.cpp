/*
 * Works out per-user folders as plain path strings; nothing here creates them or checks that they
 * exist.
 */
#include "xdg.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace moor::desktop {
namespace {

std::string home() {
    if (const char* h = std::getenv("HOME"); h && h[0]) return h;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

std::string under(const char* var, const char* fallback, const std::string& app) {
    // With HOME=/home/u, an unset or relative XDG_DATA_HOME and app "x" give
    // /home/u/.local/share/x; an absolute /d gives /d/x.
    const char* v = std::getenv(var);
    if (v && v[0] == '/') return std::string(v) + "/" + app;
    return home() + "/" + fallback + "/" + app;
}

}  // namespace

std::string dataDir(const std::string& app) { return under("XDG_DATA_HOME", ".local/share", app); }
std::string configDir(const std::string& app) { return under("XDG_CONFIG_HOME", ".config", app); }

}  // namespace moor::desktop
