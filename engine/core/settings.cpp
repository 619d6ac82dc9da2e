#include "settings.h"

#include "durable_file.h"
#include "files.h"
#include "log.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>
#include <vector>

namespace moor {
namespace {

const char* kindName(Settings::Value::Kind k) {
    switch (k) {
    case Settings::Value::Bool: return "bool";
    case Settings::Value::Int: return "int";
    case Settings::Value::String: return "string";
    }
    return "string";
}

// from_chars takes no leading blank or plus sign and reports a number outside int as an error.
// "12x" stops after 12, so end differs from last and it fails too. out means something only when
// this returns true.
bool parseInt(const std::string& text, int& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last && !text.empty();
}

// Text XML 1.0 can carry unchanged through a save and a load: valid UTF-8, only
// allowed characters, and no '\r' (parsers turn it into '\n').
bool xmlSafe(const std::string& s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        unsigned c = *p;
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n') return false;
            ++p;
            continue;
        }
        int extra;
        unsigned cp;
        if ((c & 0xE0) == 0xC0) extra = 1, cp = c & 0x1F;
        else if ((c & 0xF0) == 0xE0) extra = 2, cp = c & 0x0F;
        else if ((c & 0xF8) == 0xF0) extra = 3, cp = c & 0x07;
        else return false;
        // The lead byte needs `extra` more bytes. With 2 bytes left and extra 2 this stops before
        // reading past the end.
        if (end - p <= extra) return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 0x29 =
            // 0xE9.
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        static const unsigned kMin[] = {0, 0x80, 0x800, 0x10000};
        // A character must need the length it was written in: C0 80 decodes to 0, below the 0x80
        // that two bytes start at, and is refused.
        if (cp < kMin[extra] || cp > 0x10FFFF) return false;
        if ((cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF) return false;
        p += extra + 1;
    }
    return true;
}

std::string toHex(const std::string& s) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(s.size() * 2);
    // Unsigned, so a byte of 0x80 or more still gives an index of 0 to 15 after the shift.
    for (unsigned char c : s) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

bool fromHex(const char* text, std::string& out) {
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    out.clear();
    size_t n = std::strlen(text);
    // Two digits make one byte, as "2f" gives 2 * 16 + 15 = 47, so an odd length cannot be right.
    // Empty text is valid and gives an empty string; after a failure out may hold the first part.
    if (n % 2) return false;
    for (size_t i = 0; i < n; i += 2) {
        int hi = nibble(text[i]), lo = nibble(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<char>(hi * 16 + lo));
    }
    return true;
}

// Reads a string that may have been written hex-encoded.
bool decodeText(const char* text, bool hex, std::string& out) {
    if (hex) return fromHex(text, out);
    out = text;
    return true;
}

// No attribute means plain text. An unknown encoding also returns false but sets why, so callers
// must test why as well, and it has to be empty on the way in.
bool isHex(const pugi::xml_attribute& a, std::string& why) {
    if (!a) return false;
    if (std::strcmp(a.value(), "hex") == 0) return true;
    why = std::string("unknown encoding \"") + a.value() + "\"";
    return false;
}

bool parseStore(const std::string& bytes, std::map<std::string, Settings::Value>& out, std::string& why) {
    pugi::xml_document doc;
    // No eol or whitespace folding: stored text comes back exactly as written.
    const unsigned flags = (pugi::parse_default | pugi::parse_ws_pcdata_single) & ~pugi::parse_eol &
                           ~pugi::parse_wconv_attribute;
    // The single-whitespace flag keeps a value made only of blanks, which the parser would
    // otherwise drop. Naming UTF-8 stops it guessing the encoding from the bytes.
    auto res = doc.load_buffer(bytes.data(), bytes.size(), flags, pugi::encoding_utf8);
    if (!res) {
        why = std::string("not XML: ") + res.description() + " at byte " + std::to_string(res.offset);
        return false;
    }
    pugi::xml_node root;
    for (auto n : doc.children()) {
        if (n.type() != pugi::node_element) continue;
        if (root) {
            why = "more than one root element";
            return false;
        }
        root = n;
    }
    if (!root || std::strcmp(root.name(), "settings") != 0) {
        why = "root element is not <settings>";
        return false;
    }
    for (auto e : root.children()) {
        // Under the same flag, a <settings> holding nothing but a line break keeps that break as a
        // text node, so it has to be let through here.
        if (e.type() == pugi::node_pcdata && std::strspn(e.value(), " \t\n\r") == std::strlen(e.value())) continue;
        if (e.type() == pugi::node_comment) continue;
        if (e.type() != pugi::node_element || std::strcmp(e.name(), "entry") != 0) {
            why = "unexpected content in <settings>";
            return false;
        }
        auto keyAttr = e.attribute("key");
        // Only a missing attribute is an error; an empty key is accepted.
        if (!keyAttr) {
            why = "entry without key";
            return false;
        }
        std::string key;
        bool keyHex = isHex(e.attribute("key-encoding"), why);
        if (!why.empty() || !decodeText(keyAttr.value(), keyHex, key)) {
            if (why.empty()) why = "bad key encoding";
            return false;
        }
        const std::string type = e.attribute("type").value();
        Settings::Value v;
        if (type == "bool") v.kind = Settings::Value::Bool;
        else if (type == "int") v.kind = Settings::Value::Int;
        else if (type == "string") v.kind = Settings::Value::String;
        else {
            why = "entry \"" + key + "\" has unknown type \"" + type + "\"";
            return false;
        }
        bool valueHex = isHex(e.attribute("encoding"), why);
        // An entry without text reads as "", which is valid for a string and refused below for a
        // bool or an int.
        if (!why.empty() || !decodeText(e.text().get(), valueHex, v.text)) {
            if (why.empty()) why = "bad value encoding";
            return false;
        }
        // The number is parsed only to check it. The value stays as text, so "007" is kept as
        // written.
        int ignored;
        if ((v.kind == Settings::Value::Bool && v.text != "true" && v.text != "false") ||
            (v.kind == Settings::Value::Int && !parseInt(v.text, ignored))) {
            why = "entry \"" + key + "\" is not a valid " + type;
            return false;
        }
        // emplace does not overwrite, so a repeated key is noticed here and fails the whole file.
        if (!out.emplace(key, v).second) {
            why = "entry \"" + key + "\" appears twice";
            return false;
        }
    }
    return true;
}

// Numbers of the "<path>.damaged-N" copies, as decimal text of any length, so
// that the numbering never runs out: one number is above another when it is
// longer, or as long and after it.
bool below(const std::string& a, const std::string& b) { return a.size() != b.size() ? a.size() < b.size() : a < b; }

std::string oneMore(std::string n) {
    for (size_t i = n.size(); i-- > 0;) {
        if (n[i] != '9') {
            ++n[i];
            return n;
        }
        n[i] = '0';
    }
    return "1" + n;
}

// The numbers N of the "<path>.damaged-N" copies there are, in ascending order;
// a name with a leading zero or anything but digits is not one of ours.
std::vector<std::string> damagedCopies(const std::string& path) {
    const std::string prefix = baseName(path) + ".damaged-";
    std::vector<std::string> out;
    for (const std::string& name : folderEntries(parentDir(path))) {
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string n = name.substr(prefix.size());
        if (n[0] != '0' && n.find_first_not_of("0123456789") == std::string::npos) out.push_back(n);
    }
    std::sort(out.begin(), out.end(), below);
    return out;
}

std::string damagedName(const std::string& path, const std::string& n) { return path + ".damaged-" + n; }

// Moves a damaged file to "<path>.damaged-N", N one above every copy there is,
// then drops the oldest copies beyond the kept number. Empty (and `error`,
// saying what failed) when it could not move.
std::string moveAside(const std::string& path, std::string& error) {
    FileSystem& fs = fileSystem();
    const std::vector<std::string> copies = damagedCopies(path);
    std::string aside;
    std::string n = copies.empty() ? "1" : oneMore(copies.back());
    // Another copy may appear at the name taken (another run keeping its own): the next one then.
    for (int tries = 0; tries < 1000 && aside.empty(); ++tries, n = oneMore(n)) {
        const std::string candidate = damagedName(path, n);
        // Never over an existing file, so an earlier copy is never lost.
        switch (fs.moveWithoutReplacing(path, candidate, error)) {
            case FileSystem::Move::Done: aside = candidate; break;
            case FileSystem::Move::Taken: break;
            case FileSystem::Move::Failed:
                if (error.empty()) error = "cannot move it to " + candidate;
                return {};
        }
    }
    if (aside.empty()) {
        error = "every name tried beside it is taken";
        return {};
    }
    // The copy just made is the newest; a folder kept aside is never deleted.
    size_t keepOlder = Settings::kKeptDamagedCopies - 1;
    for (size_t i = 0; i + keepOlder < copies.size(); ++i) {
        std::string old = damagedName(path, copies[i]);
        const FileSystem::Kind k = fs.kind(old, false);
        if (k != FileSystem::Kind::Missing && k != FileSystem::Kind::Folder) fs.remove(old);
    }
    return aside;
}

// The map is sorted by key, so equal values give equal bytes; open() and flush() depend on that
// when they compare with saved_.
std::string serialise(const std::map<std::string, Settings::Value>& values) {
    pugi::xml_document doc;
    auto root = doc.append_child("settings");
    for (const auto& [key, v] : values) {
        auto e = root.append_child("entry");
        // Hex is used only for text XML would change or refuse: a lone '\r' is stored as "0d" with
        // an attribute saying so, and ordinary text stays readable.
        if (xmlSafe(key)) {
            e.append_attribute("key").set_value(key.c_str());
        } else {
            e.append_attribute("key").set_value(toHex(key).c_str());
            e.append_attribute("key-encoding").set_value("hex");
        }
        e.append_attribute("type").set_value(kindName(v.kind));
        if (xmlSafe(v.text)) {
            e.text().set(v.text.c_str());
        } else {
            e.append_attribute("encoding").set_value("hex");
            e.text().set(toHex(v.text).c_str());
        }
    }
    struct Writer : pugi::xml_writer {
        std::string out;
        // pugixml may hand over the output in several pieces, so each is appended.
        void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
    } writer;
    doc.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
    return writer.out;
}

// An entry of another kind counts as absent, so getInt on a stored string gives the caller's
// default.
const Settings::Value* find(const std::map<std::string, Settings::Value>& values, const std::string& key,
                            Settings::Value::Kind kind) {
    auto it = values.find(key);
    if (it == values.end() || it->second.kind != kind) return nullptr;
    return &it->second;
}

}  // namespace

// The object is never deleted, so it can still be used while other statics are destroyed at exit.
Settings& Settings::get() {
    // Opened by whoever runs the game, with the file it was told to use: a run
    // given another file must never read, or move aside, the user's own store.
    static Settings* instance = new Settings;
    return *instance;
}

void Settings::open(const std::string& given) {
    path_ = given;
    saved_.clear();
    unusable_ = false;
    values_.clear();
    // Through a link the store is its target: that is what is read, kept aside and written.
    const std::string path = resolveLinks(given);
    removeStaleTemps(path);
    if (path != given) removeStaleTemps(given);
    FileRead file = readRegularFile(path, kMaxStoreBytes);
    std::string why = file.why;
    if (file.status == FileRead::Missing) return;
    if (file.status == FileRead::NotRegular && !file.folder) {
        // A FIFO or a device: neither read, nor moved, nor ever replaced by a save.
        unusable_ = true;
        logLine("settings: " + path + " " + why + "; using defaults, nothing is saved there");
        return;
    }
    if (file) {
        std::map<std::string, Value> loaded;
        if (parseStore(file.bytes, loaded, why)) {
            values_ = std::move(loaded);
            // The file as a save would write it: saving before any change has nothing to do.
            if (serialise(values_) == file.bytes) saved_ = file.bytes;
            return;
        }
    }
    std::string error;
    std::string aside = moveAside(path, error);
    if (aside.empty()) {
        // A save would replace it: what it holds may yet be read by hand.
        unusable_ = true;
        logLine("settings: " + path + " is damaged or unreadable (" + why + "); using defaults, could not move it aside (" +
                error + "), so nothing is saved over it");
    } else
        logLine("settings: " + path + " is damaged or unreadable (" + why + "); using defaults, old file kept as " + aside);
}

bool Settings::parse(const std::string& text, std::map<std::string, Value>& out, std::string& why) {
    return parseStore(text, out, why);
}

std::string Settings::serialise(const std::map<std::string, Value>& values) { return moor::serialise(values); }

bool Settings::getBool(const std::string& key, bool def) const {
    const Value* v = find(values_, key, Value::Bool);
    return v ? v->text == "true" : def;
}

int Settings::getInt(const std::string& key, int def) const {
    const Value* v = find(values_, key, Value::Int);
    int out;
    // The && binds before the ?:, so out is read only after parseInt has set it.
    return v && parseInt(v->text, out) ? out : def;
}

std::string Settings::getString(const std::string& key, const std::string& def) const {
    const Value* v = find(values_, key, Value::String);
    return v ? v->text : def;
}

// A setter replaces the kind along with the text: after setInt on a key that held a string,
// getString gives its default.
void Settings::setBool(const std::string& key, bool v) { values_[key] = Value{Value::Bool, v ? "true" : "false"}; }
void Settings::setInt(const std::string& key, int v) { values_[key] = Value{Value::Int, std::to_string(v)}; }
void Settings::setString(const std::string& key, const std::string& v) { values_[key] = Value{Value::String, v}; }

bool Settings::flush() {
    if (path_.empty()) {
        logLine("settings: not saved, no file has been opened");
        return false;
    }
    if (unusable_) return false;  // said once, at open
    // Screens save as they open; a save that changes nothing costs a synced
    // write (tens of milliseconds on some disks) for no gain.
    std::string text = serialise(values_);
    // saved_ is empty after a missing or damaged file, or one whose bytes differ from what
    // serialise gives, so the write then goes ahead.
    if (!saved_.empty() && text == saved_) return true;
    std::string error;
    if (!writeFileDurably(path_, text, error)) {
        logLine("settings: could not save " + path_ + ": " + error);
        return false;
    }
    // Updated only after a successful write, so a failed save is tried again at the next flush.
    saved_ = std::move(text);
    return true;
}

}  // namespace moor
