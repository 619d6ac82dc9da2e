#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "core/math.h"

namespace moor::headless {

struct Command {
    enum Kind { Wait, Down, Move, Up, Cancel, Tap, Drag, KeyBack, Background, Foreground, Dump, Monkey, Autoplay } kind;
    int line;
    Vec2 a, b;
    double seconds = 0;
    long long count = 0;  // monkey: how many random events
};

// Longest time a wait or a drag may take: a day of game time.
constexpr double kMaxScriptSeconds = 86400;
// Most random events one monkey line may send.
constexpr long long kMaxMonkeyEvents = 1000000000;
// Largest script file read.
constexpr size_t kMaxScriptBytes = size_t(256) << 20;

struct ScriptError : std::runtime_error {
    ScriptError(int line, const std::string& msg)
        : std::runtime_error("line " + std::to_string(line) + ": " + msg), line(line) {}
    int line;
};

// One command a line, '#' starts a comment. Throws ScriptError on the first bad
// line. Times are seconds from 0 to kMaxScriptSeconds; points are any finite
// numbers (the game sees them clamped to the screen).
std::vector<Command> parseScript(const std::string& text);

}  // namespace moor::headless
