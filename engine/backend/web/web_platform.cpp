#include "web_platform.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <utility>

#include "core/director.h"
#include "core/json.h"
#include "core/log.h"
#include "core/settings.h"
#include "core/texture.h"
#include "core/view.h"

// ---- the page side

// Canvas size in CSS pixels and its offset in the window; the backing store
// follows the CSS size times the device pixel ratio.
EM_JS(void, tm_canvas_geometry, (const char* selector, double* out), {
    var c = document.querySelector(UTF8ToString(selector));
    var r = c ? c.getBoundingClientRect() : { left: 0, top: 0, width: 0, height: 0 };
    var dpr = window.devicePixelRatio || 1;
    HEAPF64[(out >> 3) + 0] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
    HEAPF64[(out >> 3) + 2] = r.width;
    HEAPF64[(out >> 3) + 3] = r.height;
    HEAPF64[(out >> 3) + 4] = dpr;
});

// Saves the IndexedDB copy of the lasting files; one save at a time, a request
// during a save runs once it is over.
EM_JS(void, tm_persist, (), {
    var p = Module.tmPersist || (Module.tmPersist = { busy: false, again: false, saves: 0, error: "" });
    if (!Module.tmPersistReady) return;
    if (p.busy) { p.again = true; return; }
    p.busy = true;
    FS.syncfs(false, function(err) {
        // Cleared before the check for a waiting request, or the save started from there would
        // find busy set and only queue itself again.
        p.busy = false;
        // The error text stays after a later save succeeds, so it tells of the last failure and
        // not of the present state.
        if (err) p.error = String(err && err.message || err); else p.saves++;
        // However many requests came during the save, one more save covers them, since it writes
        // the files as they are by then.
        if (p.again) { p.again = false; _tm_persist_again(); }
    });
});

// The text is allocated on the C heap and belongs to the caller, who must free() it as status()
// does. lengthBytesUTF8 leaves out the closing zero, hence the extra byte.
EM_JS(char*, tm_persist_describe, (), {
    var p = Module.tmPersist || { busy: false, saves: 0, error: "" };
    var s = JSON.stringify({ ready: !!Module.tmPersistReady, busy: p.busy, saves: p.saves, error: p.error,
                             loadError: Module.tmPersistLoadError || "" });
    var n = lengthBytesUTF8(s) + 1;
    var ptr = _malloc(n);
    stringToUTF8(s, ptr, n);
    return ptr;
});

// With noopener, window.open gives back null even when a window did open, so the result cannot
// tell success and the function returns 1 regardless.
EM_JS(int, tm_open_window, (const char* url), {
    var w = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    return 1;
});

// The page may define the tidymoorMessage hook; without it the text is dropped silently.
EM_JS(void, tm_page_message, (const char* text), {
    if (Module.tidymoorMessage) Module.tidymoorMessage(UTF8ToString(text));
});

// The first frame is drawn: the page takes its cover away (and the tests time
// it), and the pack goes on to what later screens need.
EM_JS(void, tm_first_frame, (), {
    if (typeof performance !== "undefined" && performance.mark) performance.mark("tidymoor:first-frame");
    if (Module.tmPack) Module.tmPack.firstFrame();
    if (Module.tmFirstFrame) Module.tmFirstFrame();
});

// Called only from the script in tm_persist, which the linker cannot see: EMSCRIPTEN_KEEPALIVE
// keeps it in the build.
extern "C" EMSCRIPTEN_KEEPALIVE void tm_persist_again() { tm_persist(); }

namespace moor::web {
namespace {

WebPlatform* g_current = nullptr;

// Turns canvas pixels into design coordinates at delivery time, so a resize between the event and
// the step is taken into account. With no view yet the point passes through unchanged.
Vec2 toDesign(Vec2 pixel) {
    View* v = Director::get().getView();
    return v ? v->toDesign(pixel) : pixel;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* p = static_cast<WebPlatform*>(user);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The event also lists fingers that did not change; without this test, one finger moving
        // would send moves for the resting ones too.
        if (!t.isChanged) continue;
        const auto x = float(t.clientX), y = float(t.clientY);
        const int id = int(t.identifier);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART: p->pointerDown(WebPlatform::Pointer::Finger, id, x, y); break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE: p->pointerMove(WebPlatform::Pointer::Finger, id, x, y); break;
            case EMSCRIPTEN_EVENT_TOUCHEND: p->pointerUp(WebPlatform::Pointer::Finger, id, x, y, false); break;
            default: p->pointerUp(WebPlatform::Pointer::Finger, id, x, y, true); break;
        }
    }
    // Taken here: no scrolling or zooming of the page, and no mouse events made up from the touch.
    return EM_TRUE;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto* p = static_cast<WebPlatform*>(user);
    const auto x = float(e->clientX), y = float(e->clientY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            // Only the left button (0) acts as the finger; the others keep their browser
            // behaviour.
            if (e->button != 0) return EM_FALSE;
            p->pointerDown(WebPlatform::Pointer::Mouse, 0, x, y);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE: p->pointerMove(WebPlatform::Pointer::Mouse, 0, x, y); return EM_FALSE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (e->button != 0) return EM_FALSE;
            p->pointerUp(WebPlatform::Pointer::Mouse, 0, x, y, false);
            return EM_FALSE;
        default: return EM_FALSE;
    }
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    auto* p = static_cast<WebPlatform*>(user);
    // A key held down reaches the game as one press and one release, without the browser's repeats
    // in between.
    if (e->repeat) return EM_FALSE;
    const std::string key = e->key;
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    if (key == "Escape" || key == "GoBack" || key == "BrowserBack") {
        p->keyEvent(KeyCode::Back, down);
        return EM_TRUE;
    }
    if (key == "ContextMenu") {
        p->keyEvent(KeyCode::Menu, down);
        return EM_TRUE;
    }
    p->keyEvent(KeyCode::Other, down);
    return EM_FALSE;  // the browser's own keys keep working
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    static_cast<WebPlatform*>(user)->visibility(e->hidden != 0);
    return EM_FALSE;
}

EM_BOOL onContextLost(int, const void*, void* user) {
    static_cast<WebPlatform*>(user)->contextLost();
    return EM_TRUE;
}

void frameThunk(void* user) { static_cast<WebPlatform*>(user)->frame(); }

}  // namespace

// ---- services

bool WebUrlOpener::open(const std::string& url) {
    if (!RecordingUrl::open(url)) return false;
    tm_open_window(url.c_str());
    return true;
}

// ---- platform

WebPlatform::WebPlatform(PageOptions opts) : page_(std::move(opts)) {
    useFileSystem(&web::files());
    page_.stepsPerFrame = std::clamp(page_.stepsPerFrame, 1, 1000);
    java_.verbose = page_.verbose;
    java_.clock = [] { return Director::get().time(); };
    g_current = this;
}

WebPlatform::~WebPlatform() {
    // A platform built later may have taken the slot already, and that one must stay reachable.
    if (g_current == this) g_current = nullptr;
    // The renderer goes first, while the context it draws with still exists.
    renderer_.reset();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

WebPlatform* WebPlatform::current() { return g_current; }

std::string WebPlatform::dataDir(const std::string& app) const { return std::string(kPersistRoot) + "/" + app; }
std::string WebPlatform::configDir(const std::string& app) const {
    return std::string(kPersistRoot) + "/" + app + "/config";
}

// Returns a view even when drawing is impossible. The failure shows as an empty renderer_ and a
// text in error_, which run() checks before it starts the loop.
std::unique_ptr<View> WebPlatform::createView(const std::string& title) {
    if (!title.empty()) emscripten_set_window_title(title.c_str());
    syncCanvasSize();
    const Size frame{float(pixelW_), float(pixelH_)};
    // A later view shares the first one's context and renderer; the canvas is set up for WebGL
    // once.
    if (renderer_) return std::make_unique<View>(title, frame);
    EmscriptenWebGLContextAttributes a;
    emscripten_webgl_init_context_attributes(&a);
    a.alpha = EM_FALSE;  // the page behind must not show through
    a.depth = EM_FALSE;
    a.stencil = EM_FALSE;
    a.antialias = EM_FALSE;
    a.premultipliedAlpha = EM_FALSE;
    a.preserveDrawingBuffer = EM_FALSE;
    a.majorVersion = 1;
    a.minorVersion = 0;
    context_ = emscripten_webgl_create_context(page_.canvas.c_str(), &a);
    if (context_ <= 0) {
        error_ = "this browser cannot draw with WebGL";
        logLine(error_);
        return std::make_unique<View>(title, frame);
    }
    // The context has to be current before the renderer is built, because GL calls go to whichever
    // context is current.
    emscripten_webgl_make_context_current(context_);
    renderer_ = std::make_unique<gles::GlesRenderer>();
    if (!renderer_->ok()) {
        error_ = "the WebGL drawing program did not build";
        renderer_.reset();
    }
    return std::make_unique<View>(title, frame);
}

// Brings the backing store and the view's frame size in line with the canvas as laid out on the
// page. It runs at the start of each frame, so resizing, zooming and moving to a screen with
// another pixel ratio need no handler of their own.
void WebPlatform::syncCanvasSize() {
    double g[5] = {0, 0, 0, 0, 1};
    tm_canvas_geometry(page_.canvas.c_str(), g);
    canvasLeft_ = g[0];
    canvasTop_ = g[1];
    // A missing or undisplayed canvas measures zero. The last good size is kept then, so the view
    // is not shrunk to nothing and cssToPixel() has a usable scale.
    if (g[2] <= 0 || g[3] <= 0) return;
    cssW_ = g[2];
    cssH_ = g[3];
    // For example, 800.5 CSS pixels at a ratio of 1.5 make 1200.75, rounded to 1201. At least one
    // pixel is left each way.
    const int w = std::max(1, int(std::lround(g[2] * g[4]))), h = std::max(1, int(std::lround(g[3] * g[4])));
    if (w != pixelW_ || h != pixelH_) {
        pixelW_ = w;
        pixelH_ = h;
    }
    int cw = 0, ch = 0;
    emscripten_get_canvas_element_size(page_.canvas.c_str(), &cw, &ch);
    // Setting a canvas's size clears it even when the size is the same, so it is set only on a
    // real difference.
    if (cw != pixelW_ || ch != pixelH_) emscripten_set_canvas_element_size(page_.canvas.c_str(), pixelW_, pixelH_);
    if (View* v = Director::get().getView()) {
        const Size out{float(pixelW_), float(pixelH_)};
        if (!(v->frameSize() == out)) v->setFrameSize(out);
    }
}

// For a canvas 100 CSS pixels from the left, 512 wide and backed by 1024 pixels, x = 356 gives
// (356 - 100) * 2 = 512. x = 50 gives -100, held at 0, and x = 700 gives 1200, held at 1023.
Vec2 WebPlatform::cssToPixel(float x, float y) const {
    const double sx = cssW_ > 0 ? pixelW_ / cssW_ : 1, sy = cssH_ > 0 ? pixelH_ / cssH_ : 1;
    // A finger cannot leave the screen: a pointer outside the canvas counts as at its edge.
    const double px = std::clamp((x - canvasLeft_) * sx, 0.0, std::max(0.0, pixelW_ - 1.0));
    const double py = std::clamp((y - canvasTop_) * sy, 0.0, std::max(0.0, pixelH_ - 1.0));
    return {float(px), float(py)};
}

void WebPlatform::pointerDown(Pointer src, int finger, float x, float y) {
    if (pointer_ != Pointer::None || background_) return;  // only the first touch drives the game
    pointer_ = src;
    finger_ = finger;
    lastPixel_ = cssToPixel(x, y);
    // Only queued here: the game hears of it in deliverTouches(), at the start of a step.
    touches_.push_back({TouchPhase::Began, lastPixel_});
}

void WebPlatform::pointerMove(Pointer src, int finger, float x, float y) {
    // Both the source and the finger must match the touch under way. This drops second fingers,
    // and also mouse moves with no button down, as pointer_ is None then.
    if (pointer_ != src || finger_ != finger) return;
    lastPixel_ = cssToPixel(x, y);
    touches_.push_back({TouchPhase::Moved, lastPixel_});
}

void WebPlatform::pointerUp(Pointer src, int finger, float x, float y, bool cancelled) {
    if (pointer_ != src || finger_ != finger) return;
    lastPixel_ = cssToPixel(x, y);
    touches_.push_back({cancelled ? TouchPhase::Cancelled : TouchPhase::Ended, lastPixel_});
    // The pointer is free at once although the end still waits in the queue; a new touch can line
    // up behind it and keep its order.
    pointer_ = Pointer::None;
    finger_ = -1;
}

bool WebPlatform::deliverInput() {
    // Moves are coalesced to the latest point; after a touch begins the rest wait
    // a frame, so even the quickest tap is down for one frame, as on a device.
    Director& d = Director::get();
    while (!touches_.empty()) {
        QueuedTouch t = touches_.front();
        touches_.pop_front();
        if (t.phase == TouchPhase::Moved) {
            while (!touches_.empty() && touches_.front().phase == TouchPhase::Moved) {
                t = touches_.front();
                touches_.pop_front();
            }
        }
        d.touch(t.phase, toDesign(t.pixel), 0);
        if (t.phase == TouchPhase::Began) break;
    }
    return true;
}

void WebPlatform::keyEvent(KeyCode code, bool down) {
    if (background_) return;
    Director::get().key(code, down);
}

void WebPlatform::visibility(bool hidden) {
    if (!launched_ || ended_ || hidden == background_) return;
    background_ = hidden;
    if (hidden) {
        // A touch under way ends with the page; the game hears of it before it sleeps.
        const bool queuedBegin = std::any_of(touches_.begin(), touches_.end(),
                                             [](const QueuedTouch& t) { return t.phase == TouchPhase::Began; });
        touches_.clear();
        if ((pointer_ != Pointer::None && !queuedBegin) || Director::get().activeTouch())
            Director::get().touch(TouchPhase::Cancelled, toDesign(lastPixel_), 0);
        pointer_ = Pointer::None;
        finger_ = -1;
        emscripten_pause_main_loop();
        app_->applicationDidEnterBackground();
        tm_persist();
    } else {
        app_->applicationWillEnterForeground();
        frameTimes_.clear();
        lastFrameMs_ = 0;
        owedSteps_ = 0;
        emscripten_resume_main_loop();
    }
}

void WebPlatform::release() {
    // Stays set, so the clock is not held a second time; a release that comes before holdAt is
    // reached prevents the hold altogether.
    released_ = true;
    held_ = false;
}

void WebPlatform::step() {
    // Drawn once the animation frame's steps are done (draw()).
    if (!loop_.step(*this)) ended_ = true;
    if (page_.holdAt >= 0 && !released_ && Director::get().time() >= page_.holdAt - 1e-9) held_ = true;
}

void WebPlatform::contextLost() {
    if (contextLost_) return;
    // The pictures went with the context and their pixels with the upload: the
    // game goes on, but only a new page can draw them again.
    contextLost_ = true;
    logLine("the browser took the drawing context away");
    tm_page_message("The browser stopped the drawing. Reload the page to go on.");
}

void WebPlatform::draw() {
    if (!renderer_ || contextLost_) return;
    const double t0 = emscripten_get_now();
    View* v = Director::get().getView();
    renderer_->setOutputSize(pixelW_, pixelH_);
    renderer_->setDesignSize(v ? v->designSize() : Size{});
    renderer_->beginFrame();
    Director::get().render(*renderer_);
    loop_.overlay(*renderer_);
    renderer_->flush();
    drawCalls_ = renderer_->drawCalls();
    drawMs_ = emscripten_get_now() - t0;
}

// Settings kept outside the lasting folder are left alone. For the others, a stamp made of the
// file's inode, time and size is compared with the one seen last, which costs one stat a frame
// instead of a save.
void WebPlatform::persistIfChanged() {
    const std::string& path = Settings::get().path();
    if (path.rfind(kPersistRoot, 0) != 0) return;
    struct stat st {};
    // The store replaces its file on every flush: a new inode is a new flush.
    const long long stamp = ::stat(path.c_str(), &st) == 0
                                ? (static_cast<long long>(st.st_ino) << 32) ^ (static_cast<long long>(st.st_mtime) << 8) ^
                                      static_cast<long long>(st.st_size)
                                : -1;
    if (stamp == persistedStamp_) return;
    persistedStamp_ = stamp;
    // A missing file has the stamp -1, the same as at the start: there is nothing to save.
    if (stamp != -1) tm_persist();
}

int WebPlatform::stepsDue(double elapsedMs) {
    // The game steps at its own interval whatever the display's rate: a 120 Hz
    // screen draws every game frame twice, a slow machine steps twice a frame.
    // Rounding to the nearest step keeps a 60 Hz display at exactly one.
    const double interval = Director::get().getAnimationInterval() > 0 ? Director::get().getAnimationInterval()
                                                                         : 1.0 / 60.0;
    // The debt is counted in steps, not milliseconds. A long gap counts as 250 ms at most, which
    // is 15 steps at 1/60 s.
    owedSteps_ += std::min(elapsedMs, 250.0) / (interval * 1000.0);
    // At 120 Hz a frame adds 0.5: the first rounds up to one step and leaves -0.5, the second
    // brings the debt to 0 and gives none, and so on in turn.
    int due = int(std::floor(owedSteps_ + 0.5));
    owedSteps_ -= due;
    // A gap of 100 ms at 1/60 s makes 6 steps due; 4 are run and the rest is forgotten.
    if (due > kMaxStepsBehind) {
        due = kMaxStepsBehind;  // far behind: carry on from here, no rush to catch up
        owedSteps_ = 0;
    }
    return std::max(0, due);
}

void WebPlatform::frame() {
    // The game starts once the first screen's files are here: until then the page's cover shows.
    if (!launched_) {
        if (!startsWith_.empty() && !files().arrived(startsWith_)) return;
        if (!launch()) return;
    }
    const double now = emscripten_get_now();
    double elapsed = 1000.0 / 60.0;
    if (lastFrameMs_ > 0) {
        elapsed = now - lastFrameMs_;
        frameTimes_.push_back(elapsed);
        if (frameTimes_.size() > 120) frameTimes_.erase(frameTimes_.begin());
        const double mean = std::accumulate(frameTimes_.begin(), frameTimes_.end(), 0.0) / double(frameTimes_.size());
        fps_ = mean > 0 ? 1000.0 / mean : 0;
    }
    lastFrameMs_ = now;
    ++animationFrames_;
    syncCanvasSize();
    const int due = held_ ? 0 : stepsDue(elapsed) * page_.stepsPerFrame;
    for (int i = 0; i < due && !held_ && !ended_; ++i) step();
    if (held_) owedSteps_ = 0;
    if (ended_) {
        stop();
        return;
    }
    draw();
    if (animationFrames_ == 1) {
        tm_first_frame();
        if (afterFirstFrame_) std::exchange(afterFirstFrame_, nullptr)();
    }
    persistIfChanged();
}

void WebPlatform::stop() {
    emscripten_cancel_main_loop();
    loop_.finish();
    persistIfChanged();
    tm_persist();
    audio_.stopAllEffects();
    audio_.pauseMusic();
    tm_page_message("The game has ended. Reload the page to play again.");
}

int WebPlatform::run(Application& app) {
    app_ = &app;
    loop_.restart();
    const char* canvas = page_.canvas.c_str();
    emscripten_set_touchstart_callback(canvas, this, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_FALSE, onTouch);
    emscripten_set_touchend_callback(canvas, this, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_FALSE, onTouch);
    emscripten_set_mousedown_callback(canvas, this, EM_FALSE, onMouse);
    // Moves and the release are heard on the whole window, so a drag that leaves the canvas still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onKey);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
    emscripten_set_webglcontextlost_callback(canvas, this, EM_FALSE, onContextLost);
    // The browser calls frame() before each repaint (never for a hidden page,
    // which is why a page opened in a background tab waits); this call does not return.
    emscripten_set_main_loop_arg(frameThunk, this, 0, EM_TRUE);
    return 0;
}

bool WebPlatform::launch() {
    launched_ = true;
    Director& d = Director::get();
    if (!app_->applicationDidFinishLaunching()) error_ = "the game did not start";
    else if (!d.getView()) d.setView(createView(""));
    if (error_.empty() && !renderer_) error_ = "nothing to draw with";
    if (!error_.empty()) {
        logLine(error_);
        tm_page_message(("Tidymoor cannot run here: " + error_ + ".").c_str());
        emscripten_cancel_main_loop();
        d.end();
        return false;
    }
    // The settings file as loaded is what IndexedDB holds already.
    persistIfChanged();
    return true;
}

std::string WebPlatform::status() const {
    const Director& d = Director::get();
    JsonWriter w;
    w.beginObject();
    w.key("time").value(d.time());
    w.key("frames").value(static_cast<long long>(d.frames()));
    w.key("steps").value(static_cast<long long>(loop_.frames()));
    w.key("animationFrames").value(static_cast<long long>(animationFrames_));
    w.key("stepsPerFrame").value(page_.stepsPerFrame);
    w.key("held").value(held_);
    w.key("background").value(background_);
    w.key("ended").value(ended_);
    w.key("fps").value(fps_);
    w.key("drawMs").value(drawMs_);
    w.key("drawCalls").value(drawCalls_);
    w.key("canvas").beginArray().value(pixelW_).value(pixelH_).endArray();
    w.key("launched").value(launched_);
    w.key("settingsFile").value(Settings::get().path());
    w.key("java").beginArray();
    for (const auto& c : java_.calls) {
        w.beginObject().key("t").value(c.t).key("class").value(c.cls).key("method").value(c.method);
        w.key("args").beginArray();
        for (int a : c.args) w.value(a);
        w.endArray().endObject();
    }
    w.endArray();
    w.key("urls").beginArray();
    for (const auto& u : urls_.opened) w.value(u);
    w.endArray();
    // Pictures drawn as placeholders: a file missing, broken, or read before it could arrive.
    w.key("placeholders").beginArray();
    for (const auto& name : TextureCache::get().names())
        if (TexturePtr t = TextureCache::get().load(name); t && t->placeholder) w.value(name);
    w.endArray();
    w.endObject();
    std::string s = w.str();
    char* persist = tm_persist_describe();
    s.pop_back();
    s += ",\"audio\":" + WebAudio::describe() + ",\"persist\":" + std::string(persist ? persist : "{}") +
         ",\"pack\":" + WebFiles::describe() + "}";
    std::free(persist);
    return s;
}

}  // namespace moor::web
