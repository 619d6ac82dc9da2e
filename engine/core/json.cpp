/*
 * Builds JSON text by appending to one string, with a single flag that decides whether the next
 * item needs a comma before it. Opening a container or writing a key clears the flag; finishing a
 * value or container sets it. No nesting stack is kept, so the caller must balance begin and end
 * calls and put a key before each value in an object.
 */
#include "json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace moor {

// Runs before each item and assumes another will follow; the openers and key() then reset the
// flag. In an array, values 1 and 2 become "[1,2]".
void JsonWriter::comma() {
    if (needComma_) out_ += ',';
    needComma_ = true;
}
JsonWriter& JsonWriter::beginObject() {
    comma();
    out_ += '{';
    needComma_ = false;
    return *this;
}
JsonWriter& JsonWriter::endObject() {
    out_ += '}';
    needComma_ = true;
    return *this;
}
JsonWriter& JsonWriter::beginArray() {
    comma();
    out_ += '[';
    needComma_ = false;
    return *this;
}
JsonWriter& JsonWriter::endArray() {
    out_ += ']';
    needComma_ = true;
    return *this;
}
JsonWriter& JsonWriter::key(const std::string& k) {
    comma();
    out_ += quote(k);
    out_ += ':';
    // The value belongs directly after the colon, so its comma is suppressed.
    needComma_ = false;
    return *this;
}
JsonWriter& JsonWriter::value(const std::string& s) {
    comma();
    out_ += quote(s);
    return *this;
}
namespace {

// Shortest text that reads back as the same number; no "-0", and null for what JSON cannot hold.
template <class F>
void writeNumber(std::string& out, F v) {
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    // Negative zero compares equal to zero, so this assignment drops its sign.
    if (v == 0) v = 0;
    char buf[64];
#ifdef __cpp_lib_to_chars
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) {
        out += "null";
        return;
    }
    // to_chars writes no terminating NUL, so the length comes from the returned end pointer.
    out.append(buf, end);
#else
    // A standard library without floating-point to_chars (emscripten's libc++):
    // the fewest significant digits that read back as the same number.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        // The cast to F lets a float stop early: 0.1f already matches at one digit. Seventeen
        // digits are enough for any double.
        if (static_cast<F>(std::strtod(buf, nullptr)) == v) break;
    }
    out += buf;
#endif
}

}  // namespace

JsonWriter& JsonWriter::value(double d) {
    comma();
    writeNumber(out_, d);
    return *this;
}
// Not widened to double first, which would print 0.1f as 0.10000000149011612.
JsonWriter& JsonWriter::value(float f) {
    comma();
    writeNumber(out_, f);
    return *this;
}
JsonWriter& JsonWriter::value(long long i) {
    comma();
    out_ += std::to_string(i);
    return *this;
}
JsonWriter& JsonWriter::value(bool b) {
    comma();
    out_ += b ? "true" : "false";
    return *this;
}
JsonWriter& JsonWriter::null() {
    comma();
    out_ += "null";
    return *this;
}

std::string JsonWriter::quote(const std::string& s) {
    std::string o = "\"";
    // Unsigned, so bytes of multi-byte UTF-8 characters stay above 0x20 and are copied unchanged
    // instead of being escaped as controls.
    for (unsigned char c : s) {
        switch (c) {
            case '"': o += "\\\""; break;
            case '\\': o += "\\\\"; break;
            case '\n': o += "\\n"; break;
            case '\r': o += "\\r"; break;
            case '\t': o += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    o += buf;
                } else {
                    o += static_cast<char>(c);
                }
        }
    }
    return o + "\"";
}

}  // namespace moor
