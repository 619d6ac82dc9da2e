#include "script.h"

#include <cmath>
#include <map>
#include <sstream>

namespace moor::headless {
namespace {

struct Shape {
    Command::Kind kind;
    int numbers;  // how many numbers follow the word
};

const std::map<std::string, Shape>& shapes() {
    static const std::map<std::string, Shape> s{
        {"wait", {Command::Wait, 1}},     {"down", {Command::Down, 2}},
        {"move", {Command::Move, 2}},     {"up", {Command::Up, 2}},
        {"cancel", {Command::Cancel, 2}}, {"tap", {Command::Tap, 2}},
        {"drag", {Command::Drag, 5}},     {"background", {Command::Background, 0}},
        {"foreground", {Command::Foreground, 0}}, {"dump", {Command::Dump, 0}},
    };
    return s;
}

bool number(const std::string& tok, double& out) {
    try {
        size_t used = 0;
        out = std::stod(tok, &used);
        return used == tok.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

}  // namespace

std::vector<Command> parseScript(const std::string& text) {
    std::vector<Command> out;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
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
        if (static_cast<int>(tok.size()) - 1 != shape.numbers)
            throw ScriptError(line, "'" + word + "' takes " + std::to_string(shape.numbers) + " number(s)");
        double n[5] = {};
        for (int i = 0; i < shape.numbers; ++i)
            if (!number(tok[static_cast<size_t>(i) + 1], n[i]))
                throw ScriptError(line, "'" + tok[static_cast<size_t>(i) + 1] + "' is not a number");
        Command c{shape.kind, line, {}, {}, 0};
        switch (shape.kind) {
            case Command::Wait:
                if (n[0] < 0) throw ScriptError(line, "wait needs a time of 0 or more");
                c.seconds = n[0];
                break;
            case Command::Drag:
                if (n[4] < 0) throw ScriptError(line, "drag needs a time of 0 or more");
                c.a = {static_cast<float>(n[0]), static_cast<float>(n[1])};
                c.b = {static_cast<float>(n[2]), static_cast<float>(n[3])};
                c.seconds = n[4];
                break;
            default:
                c.a = {static_cast<float>(n[0]), static_cast<float>(n[1])};
        }
        out.push_back(c);
    }
    return out;
}

}  // namespace moor::headless
