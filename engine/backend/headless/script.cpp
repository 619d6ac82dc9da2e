/*
 * Turns the text of an input script into a list of commands, checked in full before any is handed
 * back. Each line loses its comment, is split into words and is looked up in a table that says how
 * many numbers must follow. The numbers are then converted, range-checked and stored in the fields
 * that kind uses. The first bad line throws, so a caller gets the whole list or none of it.
 */
#include "script.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <sstream>

namespace moor::headless {
namespace {

struct Shape {
    Command::Kind kind;
    int numbers;  // how many numbers follow the word
};

// The largest count here must fit the array of five numbers in parseScript. "key" is absent
// because its argument is a word.
const std::map<std::string, Shape>& shapes() {
    static const std::map<std::string, Shape> s{
        {"wait", {Command::Wait, 1}},     {"down", {Command::Down, 2}},
        {"move", {Command::Move, 2}},     {"up", {Command::Up, 2}},
        {"cancel", {Command::Cancel, 2}}, {"tap", {Command::Tap, 2}},
        {"drag", {Command::Drag, 5}},     {"background", {Command::Background, 0}},
        {"foreground", {Command::Foreground, 0}}, {"dump", {Command::Dump, 0}},
        {"monkey", {Command::Monkey, 1}},  {"autoplay", {Command::Autoplay, 0}},
    };
    return s;
}

bool number(const std::string& tok, double& out) {
    try {
        size_t used = 0;
        out = std::stod(tok, &used);
        // Comparing the length used rejects "12x", which stod would read as 12. The finite test
        // rejects "inf" and "nan", which stod accepts; text that is no number, or is out of range
        // like "1e999", throws and ends in the catch.
        return used == tok.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

// Points beyond what a float holds would not survive the conversion.
Vec2 point(double x, double y) {
    constexpr double big = std::numeric_limits<float>::max();
    return {static_cast<float>(std::clamp(x, -big, big)), static_cast<float>(std::clamp(y, -big, big))};
}

// Both limits are allowed. Expects a value that number() has accepted, since a NaN would pass both
// comparisons.
double seconds(double v, int line, const char* what) {
    if (v < 0 || v > kMaxScriptSeconds)
        throw ScriptError(line, std::string(what) + " needs a time from 0 to " +
                                    std::to_string(static_cast<long>(kMaxScriptSeconds)) + " seconds");
    return v;
}

}  // namespace

std::vector<Command> parseScript(const std::string& text) {
    std::vector<Command> out;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so errors give the line as an editor shows it.
        ++line;
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> tok;
        for (std::string w; words >> w;) tok.push_back(w);
        if (tok.empty()) continue;
        const std::string& word = tok[0];
        if (word == "key") {
            if (tok.size() != 2 || tok[1] != "back") throw ScriptError(line, "expected 'key back'");
            out.push_back({Command::KeyBack, line, {}, {}, 0});
            continue;
        }
        auto it = shapes().find(word);
        if (it == shapes().end()) throw ScriptError(line, "unknown command '" + word + "'");
        const Shape& shape = it->second;
        // The count must match exactly: "drag 1 2 3 4" has four numbers where five are needed, and
        // fails.
        if (static_cast<int>(tok.size()) - 1 != shape.numbers)
            throw ScriptError(line, "'" + word + "' takes " + std::to_string(shape.numbers) + " number(s)");
        double n[5] = {};
        for (int i = 0; i < shape.numbers; ++i)
            if (!number(tok[static_cast<size_t>(i) + 1], n[i]))
                throw ScriptError(line, "'" + tok[static_cast<size_t>(i) + 1] + "' is not a number");
        Command c{shape.kind, line, {}, {}, 0};
        switch (shape.kind) {
            case Command::Wait: c.seconds = seconds(n[0], line, "wait"); break;
            case Command::Drag:
                c.a = point(n[0], n[1]);
                c.b = point(n[2], n[3]);
                c.seconds = seconds(n[4], line, "drag");
                break;
            case Command::Monkey:
                // The range is tested before the conversion below, which therefore cannot
                // overflow. "1e3" passes as 1000, while "2.5" fails the floor test.
                if (n[0] < 0 || n[0] > static_cast<double>(kMaxMonkeyEvents) || n[0] != std::floor(n[0]))
                    throw ScriptError(line, "monkey needs a whole number of events from 0 to " +
                                                std::to_string(kMaxMonkeyEvents));
                c.count = static_cast<long long>(n[0]);
                break;
            case Command::Autoplay:
            case Command::Background:
            case Command::Foreground:
            case Command::Dump:
            case Command::KeyBack: break;
            // Down, Move, Up, Cancel and Tap carry a single point.
            default: c.a = point(n[0], n[1]);
        }
        out.push_back(c);
    }
    return out;
}

}  // namespace moor::headless
