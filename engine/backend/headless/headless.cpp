#include "headless.h"

#include "backend/desktop/png_check.h"
#include "backend/desktop/process.h"
#include "backend/desktop/xdg.h"

#include <cmath>

#include "core/director.h"
#include "core/files.h"
#include "core/log.h"
#include "core/sprite.h"
#include "core/view.h"
#include "core/whole_file.h"
#include "script.h"

namespace moor::headless {
namespace {

constexpr double kFrame = 1.0 / 60.0;

}  // namespace

// Takes the name of the running scene's first child, not of the scene itself; empty when there is
// no scene or it has no children.
std::string screenName() {
    const Scene* s = Director::get().getRunningScene();
    if (!s || s->getChildren().empty()) return {};
    return s->getChildren().front()->getName();
}

bool ImageProbe::load(const std::string& path, Texture& out) {
    // The same check the window makes before its decoder, image data and all:
    // what is a picture in a window is one here, and nothing else.
    const FileRead f = readRegularFile(path, Files::kMaxAssetBytes);
    if (!f) return false;
    PngLayout layout;
    out.problem =
        desktop::pngFault(reinterpret_cast<const unsigned char*>(f.bytes.data()), f.bytes.size(), &layout, kMaxSide);
    if (!out.problem.empty()) return false;
    out.size = {static_cast<float>(layout.width), static_cast<float>(layout.height)};
    return true;
}

// Estimates the size of the text instead of drawing it, so layout does not depend on glyph shapes.
// At size 10, "né" counts as 2 characters and gives 11 by 12 (11.5 rounded up). The texture is
// returned even when ok is false.
TexturePtr FontMetrics::renderText(const std::string& fontPath, float size, const std::string& text, bool& ok) {
    ok = !fontPath.empty() && checkFontFile(fontPath) == FontFile::Fits;
    size_t chars = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++chars;
    auto t = std::make_shared<Texture>();
    t->name = text;
    t->size = {std::ceil(size * 0.55f * static_cast<float>(chars)), std::ceil(size * 1.15f)};
    return t;
}

// ---- the run

HeadlessPlatform::HeadlessPlatform(HeadlessOptions opts) : opts_(std::move(opts)) {
    useFileSystem(&files());
    const auto clock = [this] { return loop_.clock(); };
    audio_.clock = clock;
    java_.clock = clock;
    // As the SDK says once an icon has loaded.
    java_.answers["isIconLoaded"] = std::string("YES");
}

HeadlessPlatform::~HeadlessPlatform() = default;

std::unique_ptr<View> HeadlessPlatform::createView(const std::string& title) {
    return std::make_unique<View>(title, Size{1024, 768});
}

// The input came before the frame (a script line, a monkey's event); nothing is drawn.
void HeadlessPlatform::frame() { loop_.step(*this); }

long long HeadlessPlatform::peakMemoryBytes() const { return desktop::peakRssBytes(); }

long long HeadlessPlatform::monkey(Application& app, long long events) {
    // Made once per run and kept, so a second monkey command continues the random stream instead
    // of repeating the first one's events.
    if (!monkey_) monkey_ = std::make_unique<Monkey>(opts_.seed);
    Director& d = Director::get();
    MonkeyTarget t;
    t.frame = [this] { frame(); };
    t.over = [this] { return over(); };
    t.touch = [&d](TouchPhase ph, Vec2 p, int id) { d.touch(ph, p, id); };
    t.backKey = [&d] {
        d.key(KeyCode::Back, true);
        d.key(KeyCode::Back, false);
    };
    t.background = [&app] { app.applicationDidEnterBackground(); };
    t.foreground = [&app] { app.applicationWillEnterForeground(); };
    t.backKeyAllowed = opts_.backKeyAllowed;
    t.screen = [] { return screenName(); };
    return monkey_->run(t, events);
}

int HeadlessPlatform::run(Application& app) {
    // The script is read as it is played, a line at a time: a script of any
    // length costs the memory of one line. A file is read through once first,
    // so that a bad line stops the run before the game starts; a pipe can be
    // read only once, and a bad line in it stops the run where it comes.
    std::unique_ptr<ByteStream> in;
    std::unique_ptr<ScriptReader> reader;
    const auto fail = [this](const ScriptError& e) {
        error_ = opts_.script + ": " + e.what();
        return 2;
    };
    const auto noAutoplayer = [this](const Command& c) {
        if (c.kind != Command::Autoplay || loop_.answers("autoplay")) return false;
        error_ = opts_.script + ": line " + std::to_string(c.line) + ": this run has no autoplayer to hand over to";
        return true;
    };
    const auto readerOf = [&in] {
        return std::make_unique<ScriptReader>([&in](char* to, size_t n, std::string& why) {
            const long got = in->read(to, n);
            if (got < 0) why = in->why;
            return got;
        });
    };
    if (!opts_.script.empty()) {
        FileRead status;
        in = openStream(opts_.script, status);
        if (in && status.size > kMaxScriptBytes) {
            in.reset();
            status.why = "larger than " + describeSize(kMaxScriptBytes);
        }
        if (!in) {
            error_ = "cannot read script " + opts_.script + ": " + status.why;
            return 2;
        }
        if (in->rewind()) {
            try {
                reader = readerOf();
                for (Command c; reader->next(c);)
                    if (noAutoplayer(c)) return 2;
            } catch (const ScriptError& e) {
                return fail(e);
            }
            if (!in->rewind()) {
                error_ = "cannot read script " + opts_.script + " again: " + in->why;
                return 2;
            }
        }
        reader = readerOf();
    }
    if (opts_.script.empty() && opts_.maxTime < 0 && opts_.monkeyEvents <= 0) {
        error_ = "a headless run needs --script, --monkey or --max-time";
        return 2;
    }
    // The first command before the game starts: a pipe's first line that is
    // no command (or never ends) stops the run before it.
    Command c{};
    bool have = false;
    if (reader) {
        try {
            have = reader->next(c);
        } catch (const ScriptError& e) {
            return fail(e);
        }
        if (have && noAutoplayer(c)) return 2;
    }
    loop_.restart();
    loop_.limitClock(opts_.maxTime);
    monkey_.reset();  // each run its own stream of events
    Director& d = Director::get();
    if (!app.applicationDidFinishLaunching()) {
        error_ = "the game did not start";
        return 1;
    }
    auto over = [this] { return this->over(); };
    auto frames = [&](double seconds) {
        long n = std::lround(seconds / kFrame);
        for (long i = 0; i < n && !over(); ++i) frame();
    };
    auto event = [&](TouchPhase ph, Vec2 p) {
        if (over()) return;
        d.touch(ph, p);
        frame();
    };
    int status = 0;
    while (have && !over()) {
        switch (c.kind) {
            case Command::Wait: frames(c.seconds); break;
            case Command::Down: event(TouchPhase::Began, c.a); break;
            case Command::Move: event(TouchPhase::Moved, c.a); break;
            case Command::Up: event(TouchPhase::Ended, c.a); break;
            case Command::Cancel: event(TouchPhase::Cancelled, c.a); break;
            case Command::Tap:
                event(TouchPhase::Began, c.a);
                event(TouchPhase::Ended, c.a);
                break;
            case Command::Drag: {
                event(TouchPhase::Began, c.a);
                long n = std::max(1L, std::lround(c.seconds / kFrame));
                for (long i = 1; i <= n; ++i) event(TouchPhase::Moved, c.a + (c.b - c.a) * (float(i) / float(n)));
                event(TouchPhase::Ended, c.b);
                break;
            }
            case Command::KeyBack:
                d.key(KeyCode::Back, true);
                d.key(KeyCode::Back, false);
                frame();
                break;
            case Command::Background:
                app.applicationDidEnterBackground();
                frame();
                break;
            case Command::Foreground:
                app.applicationWillEnterForeground();
                frame();
                break;
            case Command::Dump: loop_.request("dump"); break;
            case Command::Monkey: monkey(app, c.count); break;
            case Command::Autoplay: loop_.request("autoplay"); break;
        }
        if (over()) break;
        try {
            have = reader->next(c);
        } catch (const ScriptError& e) {
            status = fail(e);
            break;
        }
        if (have && noAutoplayer(c)) {
            status = 2;
            break;
        }
    }
    if (status == 0) {
        if (opts_.monkeyEvents > 0) monkey(app, opts_.monkeyEvents);
        // Without a script or a monkey the game runs on (demo play, or until it ends) up to the limit.
        if (opts_.script.empty() && opts_.monkeyEvents <= 0) {
            while (!over()) frame();
        }
    }
    if (monkey_) logLine(monkey_->summary());
    const bool finished = loop_.finish();
    return status ? status : finished ? 0 : 1;
}

// Headless runs are the desktop's without a window: same folders.
std::string HeadlessPlatform::dataDir(const std::string& app) const { return desktop::dataDir(app); }
std::string HeadlessPlatform::configDir(const std::string& app) const { return desktop::configDir(app); }

}  // namespace moor::headless
