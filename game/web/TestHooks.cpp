#include "web/TestHooks.h"

#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/director.h"
#include "core/json.h"
#include "core/log.h"
#include "core/sprite.h"
#include "devtools/Dump.h"

EM_JS(char*, tm_page_query, (), {
    var s = (window.location && window.location.search) || "";
    var n = lengthBytesUTF8(s) + 1;
    var p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
});

namespace {

std::string decode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> parseQuery(std::string q) {
    std::vector<std::pair<std::string, std::string>> out;
    if (!q.empty() && q[0] == '?') q.erase(0, 1);
    size_t start = 0;
    while (start <= q.size()) {
        size_t end = q.find('&', start);
        if (end == std::string::npos) end = q.size();
        const std::string field = q.substr(start, end - start);
        if (!field.empty()) {
            const size_t eq = field.find('=');
            out.emplace_back(decode(field.substr(0, eq)), eq == std::string::npos ? "" : decode(field.substr(eq + 1)));
        }
        start = end + 1;
    }
    return out;
}

bool toNumber(const std::string& s, double lo, double hi, double& out) {
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (s.empty() || *end != '\0' || !(v >= lo && v <= hi)) return false;
    out = v;
    return true;
}

// The page's platform, when its address asked for dump lines.
moor::web::WebPlatform* g_dumped = nullptr;
bool g_dump = false;

// Each screen the game made and showed, with the game time of both (and the
// page's, ms since it was opened): when it was made (coming in under a fade)
// and when it was the one running.
class ScreenLog : public moor::FrameHook {
public:
    void afterFrame(const moor::FrameReport&) override {
        const moor::Director& d = moor::Director::get();
        const moor::Node* in = layerOf(d.getIncomingScene());
        const moor::Node* running = layerOf(d.getRunningScene());
        if (in && in != incoming_) entries_.push_back({in, in->getName(), d.time(), -1, emscripten_get_now(), -1});
        incoming_ = in;
        if (running && running != running_) {
            auto e = std::find_if(entries_.rbegin(), entries_.rend(),
                                  [&](const Entry& x) { return x.layer == running && x.shown < 0; });
            if (e == entries_.rend()) {
                entries_.push_back({running, running->getName(), d.time(), -1, emscripten_get_now(), -1});
                e = entries_.rbegin();
            }
            e->shown = d.time();
            e->shownMs = emscripten_get_now();
        }
        running_ = running;
    }
    std::string json() const {
        moor::JsonWriter w;
        w.beginArray();
        for (const Entry& e : entries_)
            w.beginObject().key("screen").value(e.screen).key("made").value(e.made).key("shown").value(e.shown)
                .key("madeMs").value(e.madeMs).key("shownMs").value(e.shownMs).endObject();
        w.endArray();
        return w.str();
    }

private:
    struct Entry {
        const moor::Node* layer;  // while it lives
        std::string screen;
        double made, shown;
        double madeMs, shownMs;
    };
    static const moor::Node* layerOf(const moor::Scene* s) {
        return s && !s->getChildren().empty() ? s->getChildren().front() : nullptr;
    }
    const moor::Node *incoming_ = nullptr, *running_ = nullptr;
    std::vector<Entry> entries_;
};

ScreenLog g_screens;

}  // namespace

// window.tidymoor.status(): the clock, frames, lifecycle, drawing, sound, Java calls, the pack.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tidymoor_status() {
    static std::string s;
    auto* p = moor::web::WebPlatform::current();
    s = p ? p->status() : "{}";
    return s.c_str();
}

// window.tidymoor.release(): a clock held by ?hold=S runs on.
extern "C" EMSCRIPTEN_KEEPALIVE void tidymoor_release() {
    if (auto* p = moor::web::WebPlatform::current()) p->release();
}

// window.tidymoor.dump(): one dump line now ("{}" unless the address said `dump`).
extern "C" EMSCRIPTEN_KEEPALIVE const char* tidymoor_dump() {
    static std::string s;
    s = g_dumped ? dumpLine(*g_dumped) : "{}";
    return s.c_str();
}

// window.tidymoor.screens(): every screen so far, made and shown.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tidymoor_screens() {
    static std::string s;
    s = g_screens.json();
    return s.c_str();
}

namespace test_hooks {

bool readAddress(std::vector<std::string>& args, moor::web::PageOptions& page, std::string& error) {
    char* raw = tm_page_query();
    const std::string query = raw ? raw : "";
    std::free(raw);
    for (const auto& [key, value] : parseQuery(query)) {
        double n = 0;
        if (key == "autoplay" || key == "verbose") {
            args.push_back("--" + key);
        } else if (key == "open" || key == "seed" || key == "set") {
            args.push_back("--" + key);
            args.push_back(value);
        } else if (key == "speed") {
            if (!toNumber(value, 1, 64, n) || n != static_cast<int>(n)) {
                error = "speed: '" + value + "' is not a whole number from 1 to 64";
                return false;
            }
            page.stepsPerFrame = static_cast<int>(n);
        } else if (key == "hold") {
            if (!toNumber(value, 0, 1e6, n)) {
                error = "hold: '" + value + "' is not a number of seconds";
                return false;
            }
            page.holdAt = n;
        } else if (key == "dump") {
            g_dump = true;
        } else {
            moor::logLine("ignoring the address's \"" + key + "\"");
        }
    }
    return true;
}

void attach(moor::web::WebPlatform& platform) {
    if (g_dump) g_dumped = &platform;
    platform.frameLoop().attach(&g_screens);
}

}  // namespace test_hooks
