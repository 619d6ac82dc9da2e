#pragma once
#include <functional>
#include <string>

namespace moor {

// One line to the log. Tests install a sink to read what was said.
void logLine(const std::string& line);
void setLogSink(std::function<void(const std::string&)> sink);  // empty: stderr
void setLogQuiet(bool quiet);  // silence stderr (sink still called)
void setLogName(const std::string& program);  // stderr lines start "<program>: "

// Text from outside made safe to show in a log line: control characters,
// bidirectional and other invisible format characters and bytes that are not
// UTF-8 become escapes (\n, \x1b, \u{202e}), a backslash doubles, and text
// beyond `maxBytes` is cut with a note of how long it was.
std::string printable(const std::string& text, size_t maxBytes = 200);

// Length of the character at s[i] when it is one a terminal would act on or
// hide: a C1 control (U+0080..U+009F), a bidirectional mark, embedding,
// override or isolate, a zero-width character or the BOM. 0 otherwise.
size_t invisibleControlAt(const std::string& s, size_t i);

}  // namespace moor
