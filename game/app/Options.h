#pragma once
#include <string>
#include <vector>

// Command line of the tidymoor executable.
struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    std::string settingsFile;
    bool haveSeed = false;
    unsigned long long seed = 0;
    std::string script, dump;
    int openCode = 0;  // 0: start normally
    double maxTime = -1;
    std::string assets;
    bool autoplay = false;
    long long monkey = 0;  // random events after the script (headless)
    bool adFrames = false;
    bool verbose = false;
    bool stats = false;
    double screenshotAt = -1;
    std::string screenshotFile;
    double quitAfter = -1;
    std::string configFile;
    std::vector<std::string> overrides;  // --set key=value

    // False with `error` set on a bad command line.
    bool parse(const std::vector<std::string>& args, std::string& error);
    static const char* usage();
    static const char* versionLine();  // "tidymoor X.Y.Z\n"
};
