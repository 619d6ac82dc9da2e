#pragma once
#include <string>

struct Options;

namespace moor {
class Platform;
}

// Sets up the game on `platform` for one run, with the tools the options ask
// for attached to its frame loop, and runs it; the exit status. Every entry
// point (the desktop's, the page's) makes its backend and comes here.
int runGame(moor::Platform& platform, const Options& opts, const std::string& exeDir);

// The desktop's run: headless or in a window, as the options say.
int runTidymoor(const Options& opts, const std::string& exeDir);

// Why --open CODE cannot be run ("" when it can, or when there is none):
// no activity of this build has the code. The message lists the codes.
std::string unknownOpenCode(int code);

// The asset folder: --assets, else "assets" beside the executable, else
// "../share/tidymoor" from it (an installed game).
std::string findAssetDir(const std::string& given, const std::string& exeDir);
