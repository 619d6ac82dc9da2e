#include "web_files.h"

#include <emscripten.h>

#include <cstdlib>

#include "backend/desktop/posix_files.h"

// The loader itself is the page's (Module.tmPack, web_pre.js); these ask it.
// States: 0 outside the pack, 1 due, 2 here, 3 missing on the server, 4 a
// folder of the pack, 5 nothing the pack holds.
EM_JS(int, tm_pack_state, (const char* path), {
    var p = Module.tmPack;
    return p ? p.state(UTF8ToString(path)) : 0;
});

EM_JS(int, tm_pack_fetch_now, (const char* path), {
    var p = Module.tmPack;
    return p ? p.fetchNow(UTF8ToString(path)) : 0;
});

EM_JS(int, tm_pack_group_here, (const char* name), {
    var p = Module.tmPack;
    return p ? (p.groupHere(UTF8ToString(name), true) ? 1 : 0) : 1;
});

EM_JS(void, tm_pack_plan, (const char* json, int whole), {
    if (Module.tmPack) Module.tmPack.plan(JSON.parse(UTF8ToString(json)), !!whole);
});

EM_JS(char*, tm_pack_due_in, (const char* dir), {
    var p = Module.tmPack;
    var s = p ? p.dueIn(UTF8ToString(dir)).join("\n") : "";
    var n = lengthBytesUTF8(s) + 1;
    var ptr = _malloc(n);
    stringToUTF8(s, ptr, n);
    return ptr;
});

EM_JS(char*, tm_pack_describe, (), {
    var s = JSON.stringify(Module.tmPack ? Module.tmPack.describe() : {});
    var n = lengthBytesUTF8(s) + 1;
    var ptr = _malloc(n);
    stringToUTF8(s, ptr, n);
    return ptr;
});

namespace moor::web {
namespace {

enum PackState { Outside = 0, Due = 1, Here = 2, MissingThere = 3, PackFolder = 4, NotInPack = 5 };

std::string take(char* p) {
    std::string s = p ? p : "";
    std::free(p);
    return s;
}

}  // namespace

WebFiles& files() {
    static WebFiles instance;
    return instance;
}

// Emscripten's file system is POSIX-like: the desktop's service serves it.
WebFiles::WebFiles() : FilesOver(desktop::files()) {}

bool WebFiles::fetchIfDue(const std::string& path) {
    if (tm_pack_state(path.c_str()) != Due) return false;
    tm_pack_fetch_now(path.c_str());
    return true;
}

FileSystem::Kind WebFiles::kind(const std::string& path, bool followLinks) {
    switch (tm_pack_state(path.c_str())) {
        case Due:
        case Here: return Kind::Regular;
        case PackFolder: return Kind::Folder;
        case MissingThere:
        case NotInPack: return Kind::Missing;
        default: return under_.kind(path, followLinks);
    }
}

FileRead WebFiles::readRegular(const std::string& path, size_t maxBytes) {
    fetchIfDue(path);
    return under_.readRegular(path, maxBytes);
}

FileRead WebFiles::readStart(const std::string& path, size_t maxBytes) {
    fetchIfDue(path);
    return under_.readStart(path, maxBytes);
}

std::unique_ptr<ByteStream> WebFiles::openStream(const std::string& path, FileRead& status) {
    fetchIfDue(path);
    return under_.openStream(path, status);
}

std::vector<std::string> WebFiles::list(const std::string& dir) {
    std::vector<std::string> names = under_.list(dir);
    const std::string due = take(tm_pack_due_in(dir.c_str()));
    size_t start = 0;
    while (start < due.size()) {
        size_t end = due.find('\n', start);
        if (end == std::string::npos) end = due.size();
        names.push_back(due.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

bool WebFiles::arrived(const std::string& group) { return tm_pack_group_here(group.c_str()) != 0; }

void WebFiles::plan(const std::string& groupsJson, bool whole) { tm_pack_plan(groupsJson.c_str(), whole ? 1 : 0); }

std::string WebFiles::describe() { return take(tm_pack_describe()); }

}  // namespace moor::web
