#pragma once
#include <string>

struct Options;

// Sets up the engine for one run of the game and runs it; the exit status.
int runTidymoor(const Options& opts, const std::string& exeDir);

// The asset folder: --assets, else "assets" beside the executable, else
// "../share/tidymoor" from it (an installed game).
std::string findAssetDir(const std::string& given, const std::string& exeDir);
