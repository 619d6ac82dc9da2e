#pragma once
#include <functional>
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
// Largest script read.
constexpr size_t kMaxScriptBytes = size_t(256) << 20;
// Longest line of a script: a script is read a line at a time, and no line
// holds more than a few numbers and a comment.
constexpr size_t kMaxScriptLine = 4096;

struct ScriptError : std::runtime_error {
    ScriptError(int line, const std::string& msg)
        : std::runtime_error("line " + std::to_string(line) + ": " + msg), line(line) {}
    int line;
};

// Reads a script a line at a time as it comes, from a file or a pipe: what it
// holds in memory is one line, however long the script. One command a line,
// '#' starts a comment, a byte-order mark may come first. Times are seconds
// from 0 to kMaxScriptSeconds; points are any numbers (the game sees them
// clamped to the screen). A bad line, one longer than kMaxScriptLine, a
// script beyond kMaxScriptBytes or one that cannot be read on throws a
// ScriptError naming its line.
class ScriptReader {
public:
    // Up to n bytes into the buffer: how many, 0 at the end, -1 when no more
    // can be read (`why` then says why).
    using Source = std::function<long(char* to, size_t n, std::string& why)>;
    explicit ScriptReader(Source source);
    // The next command, false at the end of the script.
    bool next(Command& out);

private:
    bool nextLine(std::string& line);
    Source source_;
    std::vector<char> buffer_;
    std::string text_;                 // the line being read
    std::vector<std::string> words_;   // its words
    size_t at_ = 0, end_ = 0;
    bool eof_ = false, first_ = true;
    int line_ = 0;
    unsigned long long bytes_ = 0;
};

// All of a script held in a string.
std::vector<Command> parseScript(const std::string& text);

}  // namespace moor::headless
