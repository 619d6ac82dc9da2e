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
    // aside (to "<path>.damaged-N", N above every copy there is, a number of
    // any length; only the newest kKeptDamagedCopies stay) and one log line
    // says so; one that cannot be moved aside is never saved over. Temp files of writers
    // killed in the middle of a flush are removed. A path that is a symbolic
    // link stands for its target, which flushes replace. A FIFO or a device is
    // never read nor written: defaults, and nothing is saved.
    void open(const std::string& path);
    const std::string& path() const { return path_; }
    // A store larger than this is damaged: kept aside unread.
    static constexpr size_t kMaxStoreBytes = size_t(4) << 20;
    static constexpr size_t kKeptDamagedCopies = 5;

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
    // The file format: what open() reads (false, with `why`, for a damaged
    // store) and what flush() writes.
    static bool parse(const std::string& text, std::map<std::string, Value>& out, std::string& why);
    static std::string serialise(const std::map<std::string, Value>& values);
    void clear() { values_.clear(); }

private:
    std::string path_;
    std::string saved_;  // what the last save wrote: saving it again would change nothing
    bool unusable_ = false;  // the path is no file a store can be
    std::map<std::string, Value> values_;
};

}  // namespace moor
