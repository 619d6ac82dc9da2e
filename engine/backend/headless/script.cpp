#include "script.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <cstdlib>
#include <cstring>

#include "core/files.h"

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
    // What strtod reads that is no number: infinities and not-a-number.
    if (tok.empty() || tok.find_first_of("iInN") != std::string::npos) return false;
    char* end = nullptr;
    out = std::strtod(tok.c_str(), &end);
    if (end != tok.c_str() + tok.size()) return false;
    // Beyond what a double holds, either way: as near as one comes (0 or a
    // subnormal for a tiny number, the largest double for a huge one).
    if (std::isinf(out)) out = std::copysign(std::numeric_limits<double>::max(), out);
    return true;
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

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The words of a line, up to its comment, into `out` (its storage kept from
// line to line: reading a long script allocates nothing a line).
void words(const std::string& line, std::vector<std::string>& out) {
    size_t n = 0;
    const size_t end = std::min(line.find('#'), line.size());
    for (size_t i = 0; i < end;) {
        while (i < end && isBlank(line[i])) ++i;
        size_t j = i;
        while (j < end && !isBlank(line[j])) ++j;
        if (j > i) {
            if (n == out.size()) out.emplace_back();
            out[n++].assign(line, i, j - i);
        }
        i = j;
    }
    out.resize(n);
}

Command parseLine(const std::vector<std::string>& tok, int line) {
    const std::string& word = tok[0];
    if (word == "key") {
        if (tok.size() != 2 || tok[1] != "back") throw ScriptError(line, "expected 'key back'");
        return {Command::KeyBack, line, {}, {}, 0};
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
        case Command::Wait: c.seconds = seconds(n[0], line, "wait"); break;
        case Command::Drag:
            c.a = point(n[0], n[1]);
            c.b = point(n[2], n[3]);
            c.seconds = seconds(n[4], line, "drag");
            break;
        case Command::Monkey:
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
        default: c.a = point(n[0], n[1]);
    }
    return c;
}

}  // namespace

ScriptReader::ScriptReader(Source source) : source_(std::move(source)), buffer_(65536) {}

bool ScriptReader::nextLine(std::string& line) {
    line.clear();
    for (;;) {
        if (at_ == end_) {
            if (eof_) {
                if (line.empty()) return false;
                break;  // a last line without its newline
            }
            std::string why;
            const long got = source_(buffer_.data(), buffer_.size(), why);
            if (got < 0) throw ScriptError(line_ + 1, "the script cannot be read on: " + why);
            if (got == 0) {
                eof_ = true;
                continue;
            }
            bytes_ += static_cast<unsigned long long>(got);
            if (bytes_ > kMaxScriptBytes) throw ScriptError(line_ + 1, "the script is larger than " + describeSize(kMaxScriptBytes));
            at_ = 0;
            end_ = static_cast<size_t>(got);
        }
        const char* from = buffer_.data() + at_;
        const void* nl = std::memchr(from, '\n', end_ - at_);
        const size_t take = nl ? static_cast<size_t>(static_cast<const char*>(nl) - from) : end_ - at_;
        if (line.size() + take > kMaxScriptLine)
            throw ScriptError(line_ + 1, "longer than " + std::to_string(kMaxScriptLine) + " bytes");
        line.append(from, take);
        at_ += take;
        if (nl) {
            ++at_;
            break;
        }
    }
    ++line_;
    // A byte-order mark, as an editor may save the file.
    if (first_ && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
    first_ = false;
    return true;
}

bool ScriptReader::next(Command& out) {
    while (nextLine(text_)) {
        words(text_, words_);
        if (words_.empty()) continue;
        out = parseLine(words_, line_);
        return true;
    }
    return false;
}

std::vector<Command> parseScript(const std::string& text) {
    size_t at = 0;
    ScriptReader in([&](char* to, size_t n, std::string&) {
        const size_t k = std::min(n, text.size() - at);
        std::memcpy(to, text.data() + at, k);
        at += k;
        return static_cast<long>(k);
    });
    std::vector<Command> out;
    for (Command c; in.next(c);) out.push_back(c);
    return out;
}

}  // namespace moor::headless
