#include "app/Options.h"

#include <cmath>
#include <functional>
#include <map>

namespace {

// std::stod stops at the first character it can't use, so the count of characters read is compared
// with the length: "2.5s" reads 3 of 4 and is refused. Words with no number or one out of range
// throw and end as false; "inf" and "nan" parse but fail the finite test.
bool toNumber(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

// Same whole-word rule as above for integers: "12" passes, "12.5" stops after two characters and
// fails, and a value beyond long long throws.
bool toInt(const std::string& s, long long& out) {
    try {
        size_t used = 0;
        out = std::stoll(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

}  // namespace

// The build passes the project's version; builds of single files (the fuzz
// targets) have none.
#ifndef TIDYMOOR_VERSION
#define TIDYMOOR_VERSION "unknown"
#endif

const char* Options::versionLine() { return "tidymoor " TIDYMOOR_VERSION "\n"; }

const char* Options::usage() {
    return "usage: tidymoor [options]\n"
           "  --version               print the version\n"
           "  --headless              no window: simulated clock, recorded sound and Java calls\n"
           "  --script FILE           scripted touches (headless)\n"
           "  --dump FILE             JSON lines of what the player sees (headless)\n"
           "  --max-time S            stop after S seconds of game time\n"
           "  --open CODE             start as if the map had chosen activity CODE\n"
           "  --autoplay              the game plays itself by following its hints\n"
           "  --monkey N              N seeded random touches, keys and pauses after the script (headless)\n"
           "  --settings FILE         settings store to use\n"
           "  --seed N                seed of the shared random generator\n"
           "  --assets DIR            asset pack folder (default: assets beside the binary, or ../share/tidymoor)\n"
           "  --config FILE           key = value settings (privacy_url, sdk_class, ...)\n"
           "  --set KEY=VALUE         override one of those settings\n"
           "  --ads frames|off        desktop: draw frames where ads would appear\n"
           "  --screenshot-at S FILE  desktop: write the frame at second S as PNG\n"
           "  --quit-after S          desktop: end the run at second S\n"
           "  --verbose               log every ad call\n"
           "  --stats                 at the end, a table of what the frames cost\n";
}

bool Options::parse(const std::vector<std::string>& args, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto next = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        auto seconds = [&](double& out) {
            std::string v;
            if (!next(v)) return false;
            if (!toNumber(v, out) || out < 0) {
                error = a + ": '" + v + "' is not a time in seconds";
                return false;
            }
            return true;
        };
        std::string v;
        if (a == "--headless") headless = true;
        else if (a == "--help" || a == "-h") help = true;
        else if (a == "--version") version = true;
        else if (a == "--autoplay") autoplay = true;
        else if (a == "--verbose") verbose = true;
        else if (a == "--stats") stats = true;
        else if (a == "--settings") { if (!next(settingsFile)) return false; }
        else if (a == "--script") { if (!next(script)) return false; }
        else if (a == "--dump") { if (!next(dump)) return false; }
        else if (a == "--assets") { if (!next(assets)) return false; }
        else if (a == "--config") { if (!next(configFile)) return false; }
        else if (a == "--set") { if (!next(v)) return false; overrides.push_back(v); }
        else if (a == "--max-time") { if (!seconds(maxTime)) return false; }
        else if (a == "--quit-after") { if (!seconds(quitAfter)) return false; }
        else if (a == "--screenshot-at") {
            if (!seconds(screenshotAt) || !next(screenshotFile)) return false;
        } else if (a == "--seed") {
            long long n = 0;
            if (!next(v)) return false;
            if (!toInt(v, n) || n < 0) { error = "--seed: '" + v + "' is not a whole number"; return false; }
            seed = static_cast<unsigned long long>(n);
            haveSeed = true;
        } else if (a == "--monkey") {
            long long n = 0;
            if (!next(v)) return false;
            if (!toInt(v, n) || n <= 0 || n > 1000000000) {
                error = "--monkey: '" + v + "' is not a number of events from 1 to 1000000000";
                return false;
            }
            monkey = n;
        } else if (a == "--open") {
            long long n = 0;
            if (!next(v)) return false;
            if (!toInt(v, n) || n <= 0 || n > 100000) { error = "--open: '" + v + "' is not an activity code"; return false; }
            openCode = static_cast<int>(n);
        } else if (a == "--ads") {
            if (!next(v)) return false;
            if (v == "frames") adFrames = true;
            else if (v == "off") adFrames = false;
            else { error = "--ads takes 'frames' or 'off'"; return false; }
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    if (monkey > 0 && !headless) {
        error = "--monkey needs --headless";
        return false;
    }
    return true;
}
