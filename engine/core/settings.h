#pragma once
#include <map>
#include <string>

namespace moor {

// Persistent key-value store. A flush never loses what was stored before it:
// the new file is written beside the old one, synced, then renamed over it.
class Settings {
public:
    // The game's store; nothing is read until open() names its file.
    static Settings& get();

    // Loads `path`. A damaged or unreadable file gives the defaults; it is moved
    // aside (to "<path>.damaged-N") and one log line says so.
    void open(const std::string& path);
    const std::string& path() const { return path_; }

    bool getBool(const std::string& key, bool def = false) const;
    int getInt(const std::string& key, int def = 0) const;
    std::string getString(const std::string& key, const std::string& def = {}) const;
    void setBool(const std::string& key, bool v);
    void setInt(const std::string& key, int v);
    void setString(const std::string& key, const std::string& v);
    // Returns false (and logs) when the file could not be written; memory keeps the values.
    bool flush();

    struct Value {
        enum Kind { Bool, Int, String } kind = String;
        std::string text;  // "true"/"false", decimal, or the string
    };
    const std::map<std::string, Value>& entries() const { return values_; }
    void clear() { values_.clear(); }

private:
    std::string path_;
    std::map<std::string, Value> values_;
};

}  // namespace moor
