/*
 * Turns text settings into the fields of AppConfig. Lines of a file and command-line items are
 * both cut at the first '=' and trimmed, then reach apply, which checks a value before it touches
 * a field. A later setting of the same key replaces an earlier one, so the order of calls decides
 * which source wins. Accepted items stay in force even when others in the same batch are refused.
 */
#include "app/AppConfig.h"

#include <sstream>

#include "core/files.h"
#include "core/log.h"
#include "core/services.h"

namespace {

// Plain range tests give the same answer in every locale and, unlike std::isalpha, are defined for
// negative char values.
bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

std::string trim(const std::string& s) {
    const char* ws = " \t\r\n";
    const size_t b = s.find_first_not_of(ws);
    // Text of blanks only has no first character to keep. Returning here also keeps npos out of
    // the length sum below.
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

}  // namespace

bool isJniClassPath(const std::string& path) {
    // True while the current segment has no character yet, which is where a digit or another '/'
    // is refused.
    bool segmentStart = true;
    for (char c : path) {
        if (c == '/') {
            if (segmentStart) return false;  // empty segment
            segmentStart = true;
            continue;
        }
        const bool identChar = isAsciiLetter(c) || c == '_' || c == '$';
        // A digit may follow but not lead: "a/b1" passes and "a/1b" fails.
        if (!identChar && !(isAsciiDigit(c) && !segmentStart)) return false;
        segmentStart = false;
    }
    return !segmentStart;  // also refuses "" and a trailing '/'
}

bool AppConfig::set(const std::string& key, const std::string& value, const std::string& where) {
    std::string problem;
    if (apply(key, value, where, problem)) return true;
    moor::logLine(problem);
    return false;
}

bool AppConfig::apply(const std::string& key, const std::string& value, const std::string& where,
                      std::string& problem) {
    // Stays null unless the key names a class, so the three class settings share one check and one
    // message.
    std::string* classField = nullptr;
    if (key == "sdk_class") classField = &sdkClass;
    else if (key == "activity_class") classField = &activityClass;
    else if (key == "reward_class") classField = &rewardClass;

    if (classField) {
        if (!isJniClassPath(value)) {
            problem = "config " + where + ": " + key + " '" + moor::printable(value) +
                      "' is not a JNI class path; keeping " + *classField;
            return false;
        }
        *classField = value;
        return true;
    }
    if (key == "privacy_url") {
        if (!moor::isWebUrl(value)) {
            problem = "config " + where + ": privacy_url '" + moor::printable(value) +
                      "' is not an http or https address of at most " + std::to_string(moor::kMaxUrlLength) +
                      " bytes without control characters; keeping " + privacyUrl;
            return false;
        }
        privacyUrl = value;
        return true;
    }
    problem = "config " + where + ": unknown key '" + moor::printable(key) + "' ignored";
    return false;
}

bool AppConfig::applyText(const std::string& text, const std::string& sourceName) {
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    const size_t bom = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    // Cutting off the mark matters for the first line: left in place it would become part of that
    // line's key, or hide a leading '#'.
    std::istringstream in(text.substr(bom));
    const std::string source = moor::printable(sourceName);
    std::string raw;
    int lineNo = 0;
    // A file of junk must not flood the log: past a few, one line sums them up.
    constexpr size_t kListed = 3;
    std::vector<std::string> problems;
    size_t ignored = 0;
    while (std::getline(in, raw)) {
        // Counts blank and comment lines too, so the number in a message matches what an editor
        // shows.
        ++lineNo;
        const std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        const std::string where = source + ":" + std::to_string(lineNo);
        // Only the first '=' separates, so "key = a=b" gives the value "a=b".
        const size_t eq = line.find('=');
        // A line without '=' and a line such as "= value" both end up with an empty key and are
        // refused alike below.
        const std::string key = eq == std::string::npos ? std::string() : trim(line.substr(0, eq));
        std::string problem;
        if (key.empty()) problem = "config " + where + ": not a 'key = value' line; ignored";
        else if (apply(key, trim(line.substr(eq + 1)), where, problem)) continue;
        ++ignored;
        // Keeps at most four messages however long the text is, while the count goes on for the
        // summary.
        if (problems.size() <= kListed) problems.push_back(problem);
    }
    // Three ignored lines give three messages; four give a single line that quotes only the first.
    if (ignored <= kListed) {
        for (const std::string& p : problems) moor::logLine(p);
    } else {
        moor::logLine("config " + source + ": " + std::to_string(ignored) +
                      " lines ignored (unknown keys, refused values or not 'key = value'); the first: " + problems[0]);
    }
    return ignored == 0;
}

bool AppConfig::loadFile(const std::string& path) {
    // The size limit goes into the read itself, so an oversized file never reaches the parser.
    moor::FileRead file = moor::readRegularFile(path, kMaxFileBytes);
    if (file.status == moor::FileRead::Missing) return false;
    if (!file) {
        moor::logLine("config " + moor::printable(path) + ": " + file.why + "; settings unchanged");
        return false;
    }
    return applyText(file.bytes, path);
}

bool AppConfig::applyOverrides(const std::vector<std::string>& items) {
    bool clean = true;
    for (const std::string& item : items) {
        const std::string where = "--set " + moor::printable(item);
        const size_t eq = item.find('=');
        const std::string key = eq == std::string::npos ? std::string() : trim(item.substr(0, eq));
        if (key.empty()) {
            moor::logLine("config " + where + ": expected key=value; ignored");
            clean = false;
            continue;
        }
        // set comes before && so that it runs for each item; the other way round, one refusal
        // would stop all later items from being applied.
        clean = set(key, trim(item.substr(eq + 1)), where) && clean;
    }
    return clean;
}
