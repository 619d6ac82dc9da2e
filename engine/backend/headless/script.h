#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "core/math.h"

namespace moor::headless {

struct Command {
    enum Kind { Wait, Down, Move, Up, Cancel, Tap, Drag, KeyBack, Background, Foreground, Dump } kind;
    int line;
    Vec2 a, b;
    double seconds = 0;
};

struct ScriptError : std::runtime_error {
    ScriptError(int line, const std::string& msg)
        : std::runtime_error("line " + std::to_string(line) + ": " + msg), line(line) {}
    int line;
};

// One command a line, '#' starts a comment. Throws ScriptError on the first bad line.
std::vector<Command> parseScript(const std::string& text);

}  // namespace moor::headless
