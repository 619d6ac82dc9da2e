/*
 * Sends log lines to an optional callback and to stderr, and turns arbitrary bytes into text that
 * can be shown on one line. The sink, quiet flag and program name are process-wide state read on
 * each call, with no locking here. Escaping is a separate step: logLine writes what it is given,
 * so callers pass outside text through printable first. That function and invisibleControlAt share
 * one UTF-8 decoder and one table of hidden characters.
 */
#include "log.h"

#include <cstdio>

namespace moor {
namespace {
// A local static is built on first use, so logging works even from another file's static
// initialisers.
std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> s;
    return s;
}
bool g_quiet = false;
std::string& name() {
    static std::string n;
    return n;
}
}  // namespace

void logLine(const std::string& line) {
    if (sink()) sink()(line);
    if (g_quiet) return;
    if (name().empty()) std::fprintf(stderr, "%s\n", line.c_str());
    else std::fprintf(stderr, "%s: %s\n", name().c_str(), line.c_str());
}
void setLogSink(std::function<void(const std::string&)> s) { sink() = std::move(s); }
void setLogQuiet(bool quiet) { g_quiet = quiet; }
void setLogName(const std::string& program) { name() = program; }

namespace {

// Code point and length of a well-formed UTF-8 sequence at s[i]; length 0 when it is not one.
size_t decodeUtf8(const std::string& s, size_t i, unsigned& cp) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data()) + i;
    const size_t left = s.size() - i;
    unsigned c = p[0];
    size_t n;
    if (c < 0x80) { cp = c; return 1; }
    if ((c & 0xE0) == 0xC0) n = 2, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0) n = 3, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0) n = 4, cp = c & 0x07;
    else return 0;
    if (left < n) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((p[k] & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 0xE9.
        cp = (cp << 6) | (p[k] & 0x3F);
    }
    // Smallest code point allowed for each length, which rejects overlong forms: C0 80 decodes to
    // 0, below the two-byte minimum of 0x80.
    static const unsigned kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

bool invisible(unsigned cp) {
    return (cp >= 0x80 && cp <= 0x9F) || cp == 0x061C || (cp >= 0x200B && cp <= 0x200F) ||
           (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x2069) || cp == 0xFEFF;
}

}  // namespace

size_t invisibleControlAt(const std::string& s, size_t i) {
    if (i >= s.size()) return 0;
    unsigned cp = 0;
    size_t n = decodeUtf8(s, i, cp);
    return n > 1 && invisible(cp) ? n : 0;
}

std::string printable(const std::string& text, size_t maxBytes) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    size_t i = 0;
    // The limit applies to the escaped output and is tested between characters, so no escape is
    // cut in half but the last one may run past maxBytes.
    for (; i < text.size() && out.size() < maxBytes;) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        unsigned cp = 0;
        const size_t n = decodeUtf8(text, i, cp);
        if (n == 1 && c >= 0x20 && c != 0x7F) {
            // Doubling keeps the output unambiguous: a real backslash followed by n can't be
            // mistaken for an escaped newline.
            if (c == '\\') out += '\\';
            out += static_cast<char>(c);
        } else if (n == 1) {
            switch (c) {
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default: out += "\\x"; out += hex[c >> 4]; out += hex[c & 15];
            }
        } else if (n == 0) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
            // Skips just one byte, so a valid character right after a broken one is still decoded.
            i += 1;
            continue;
        } else if (invisible(cp)) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "\\u{%x}", cp);
            out += buf;
        } else {
            out.append(text, i, n);
        }
        i += n;
    }
    // True only when the loop stopped early. The count is the original length, not the escaped
    // one.
    if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace moor
