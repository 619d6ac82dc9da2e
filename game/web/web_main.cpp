// The game in a browser page. The page's address stands in for the command
// line: ?autoplay&open=5&seed=3&verbose&set=key=value, plus what only a page
// has: speed=N (game frames per animation frame), hold=S (stop the clock at
// second S until window.tidymoor.release()), dump (window.tidymoor.dump()).
#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/Options.h"
#include "app/Run.h"
#include "backend/web/web_platform.h"
#include "core/director.h"
#include "core/json.h"
#include "core/log.h"
#include "core/sprite.h"
#include "devtools/Dump.h"
#include "web/AssetPlan.h"

EM_JS(char*, tm_page_query, (), {
    var s = (window.location && window.location.search) || "";
    var n = lengthBytesUTF8(s) + 1;
    var p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
});

EM_JS(void, tm_page_fail, (const char* text), {
    if (Module.tidymoorMessage) Module.tidymoorMessage(UTF8ToString(text));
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

int fail(const std::string& why) {
    moor::logLine(why);
    tm_page_fail(("Tidymoor: " + why).c_str());
    return 2;
}

// The page's platform, when its address asked for dump lines.
moor::web::WebPlatform* g_dumped = nullptr;

}  // namespace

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

int main() {
    moor::setLogName("tidymoor");
    char* raw = tm_page_query();
    const std::string query = raw ? raw : "";
    std::free(raw);

    std::vector<std::string> args;
    moor::web::PageOptions page;
    bool dump = false;
    for (const auto& [key, value] : parseQuery(query)) {
        double n = 0;
        if (key == "autoplay" || key == "verbose") {
            args.push_back("--" + key);
        } else if (key == "open" || key == "seed" || key == "set") {
            args.push_back("--" + key);
            args.push_back(value);
        } else if (key == "speed") {
            if (!toNumber(value, 1, 64, n) || n != static_cast<int>(n))
                return fail("speed: '" + value + "' is not a whole number from 1 to 64");
            page.stepsPerFrame = static_cast<int>(n);
        } else if (key == "hold") {
            if (!toNumber(value, 0, 1e6, n)) return fail("hold: '" + value + "' is not a number of seconds");
            page.holdAt = n;
        } else if (key == "dump") {
            dump = true;
        } else {
            moor::logLine("ignoring the address's \"" + key + "\"");
        }
    }
    Options opts;
    std::string error;
    if (!opts.parse(args, error)) return fail(error);
    opts.assets = moor::web::WebFiles::kPackRoot;
    page.verbose = opts.verbose;
    // Lives for the rest of the page: run() hands the loop to the browser and never returns.
    moor::web::WebPlatform platform(page);
    // The pack comes in the order a child meets the screens; the game starts
    // with the first screen's pictures, the order of the rest is worked out
    // once they are on the screen.
    const AssetGroup first = firstAssetGroup(opts.assets);
    moor::web::WebFiles::plan(assetPlanJson({first}), false);
    platform.startWith(first.name);
    platform.afterFirstFrame([root = opts.assets] { moor::web::WebFiles::plan(assetPlanJson(assetPlan(root)), true); });
    if (dump) g_dumped = &platform;
    platform.frameLoop().attach(&g_screens);
    return runGame(platform, opts, "/");
}
