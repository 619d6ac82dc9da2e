#include "app/AppConfig.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "core/log.h"
#include "core/services.h"

namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

std::string trim(const std::string& s) {
    const char* ws = " \t\r\n";
    const size_t b = s.find_first_not_of(ws);
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

}  // namespace

bool isJniClassPath(const std::string& path) {
    bool segmentStart = true;
    for (char c : path) {
        if (c == '/') {
            if (segmentStart) return false;  // empty segment
            segmentStart = true;
            continue;
        }
        const bool identChar = isAsciiLetter(c) || c == '_' || c == '$';
        if (!identChar && !(isAsciiDigit(c) && !segmentStart)) return false;
        segmentStart = false;
    }
    return !segmentStart;  // also refuses "" and a trailing '/'
}

bool AppConfig::set(const std::string& key, const std::string& value, const std::string& where) {
    std::string* classField = nullptr;
    if (key == "sdk_class") classField = &sdkClass;
    else if (key == "activity_class") classField = &activityClass;
    else if (key == "reward_class") classField = &rewardClass;

    if (classField) {
        if (!isJniClassPath(value)) {
            moor::logLine("config " + where + ": " + key + " '" + value + "' is not a JNI class path; keeping " +
                        *classField);
            return false;
        }
        *classField = value;
        return true;
    }
    if (key == "privacy_url") {
        if (!moor::isWebUrl(value)) {
            moor::logLine("config " + where + ": privacy_url must be an http or https address; keeping " + privacyUrl);
            return false;
        }
        privacyUrl = value;
        return true;
    }
    moor::logLine("config " + where + ": unknown key '" + key + "' ignored");
    return false;
}

bool AppConfig::applyText(const std::string& text, const std::string& sourceName) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    bool clean = true;
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        const std::string where = sourceName + ":" + std::to_string(lineNo);
        const size_t eq = line.find('=');
        const std::string key = eq == std::string::npos ? std::string() : trim(line.substr(0, eq));
        if (key.empty()) {
            moor::logLine("config " + where + ": not a 'key = value' line; ignored");
            clean = false;
            continue;
        }
        clean = set(key, trim(line.substr(eq + 1)), where) && clean;
    }
    return clean;
}

bool AppConfig::loadFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return false;
        moor::logLine("config " + path + ": " + std::strerror(errno) + "; settings unchanged");
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        moor::logLine("config " + path + ": is a folder; settings unchanged");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        moor::logLine("config " + path + ": cannot be opened; settings unchanged");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return applyText(text.str(), path);
}

bool AppConfig::applyOverrides(const std::vector<std::string>& items) {
    bool clean = true;
    for (const std::string& item : items) {
        const std::string where = "--set " + item;
        const size_t eq = item.find('=');
        const std::string key = eq == std::string::npos ? std::string() : trim(item.substr(0, eq));
        if (key.empty()) {
            moor::logLine("config " + where + ": expected key=value; ignored");
            clean = false;
            continue;
        }
        clean = set(key, trim(item.substr(eq + 1)), where) && clean;
    }
    return clean;
}
