#pragma once
#include <functional>
#include <string>

namespace moor {

// One line to the log. Tests install a sink to read what was said.
void logLine(const std::string& line);
void setLogSink(std::function<void(const std::string&)> sink);  // empty: stderr
void setLogQuiet(bool quiet);  // silence stderr (sink still called)
void setLogName(const std::string& program);  // stderr lines start "<program>: "

}  // namespace moor
