#include "sdl_platform.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cstdio>
#include <filesystem>

#include "backend/desktop/process.h"
#include "backend/desktop/xdg.h"
#include "core/director.h"
#include "core/files.h"
#include "core/log.h"
#include "core/view.h"

namespace moor::sdl {

namespace {

// The GL renderer string when `r` draws with OpenGL that runs on a software
// rasteriser (no GPU: llvmpipe, softpipe, swrast); empty otherwise.
std::string softwareGl(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get ? get(kGlRenderer) : nullptr;
    if (!name) return {};
    std::string gl(reinterpret_cast<const char*>(name)), lower = gl;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(soft) != std::string::npos) return gl;
    return {};
}

// Whether the machine shows a GPU to draw with: a DRM device (the kernel's
// drivers, which Mesa's hardware drivers use) or NVIDIA's own.
bool gpuDevice() {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/dev/dri", ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("render", 0) == 0) return true;
    }
    return fs::exists("/dev/nvidia0", ec) || fs::exists("/dev/nvidiactl", ec);
}


// Seconds on SDL's performance counter, which starts at no particular moment, so only the
// difference between two readings means anything.
double seconds() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

constexpr const char* kWindowIcon = "MS/Tidymoor_Icon128.png";

}  // namespace

// ---- services

bool SdlUrlOpener::open(const std::string& url) {
    // The scheme is tested before SDL sees the address, because the desktop's opener would act on
    // other schemes and local files as well.
    if (!isWebUrl(url)) {
        logLine("refusing to open \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    // SDL hands the address to the desktop's opener as one argument; no shell sees it.
    if (SDL_OpenURL(url.c_str()) != 0) {
        logLine("cannot open \"" + url + "\": " + SDL_GetError());
        return false;
    }
    return true;
}

// ---- platform

SdlPlatform::SdlPlatform(SdlOptions opts) : opts_(std::move(opts)) {
    useFileSystem(&files());
    noJava_.verbose = opts_.verbose;
    // Mouse and fingers are told apart here; SDL must not turn one into the other.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

std::string SdlPlatform::dataDir(const std::string& app) const { return desktop::dataDir(app); }
std::string SdlPlatform::configDir(const std::string& app) const { return desktop::configDir(app); }
long long SdlPlatform::peakMemoryBytes() const { return desktop::peakRssBytes(); }

// The order matters: whatever draws or decodes through this object is cut off first, then the
// renderer wrapper goes, then SDL's renderer, its window and at last the video subsystem they
// depend on.
SdlPlatform::~SdlPlatform() {
    if (window_) SDL_CaptureMouse(SDL_FALSE);
    TextureCache::get().dropDecodes();  // they decode with this platform's loader
    // The preparer holds a pointer to this object and is installed only once a renderer exists, so
    // it is taken out under the same condition.
    if (renderer_) TextureCache::get().setPreparer({});
    // Must come before SDL_DestroyRenderer: the wrapper destroys its own texture here, and its
    // link expires, which tells pictures that outlive it to leave their textures alone.
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    audio_.shutdown();
    // SDL counts the users of a subsystem, so this gives back only the share that openVideo took.
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Can be called repeatedly; only the first success starts the subsystem. A failure is copied into
// videoError_ at once, since later SDL calls may replace SDL's own error text, and the next call
// tries again.
bool SdlPlatform::openVideo() {
    if (video_) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        videoError_ = SDL_GetError();
        return false;
    }
    video_ = true;
    return true;
}

std::unique_ptr<View> SdlPlatform::createView(const std::string& title) {
    const Size fallback{float(kWidth), float(kHeight)};
    if (window_) {
        SDL_SetWindowTitle(window_, title.c_str());
        return std::make_unique<View>(title, renderer_->outputSize());
    }
    if (!openVideo()) {
        logLine("cannot open a window: " + videoError_);
        return std::make_unique<View>(title, fallback);
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        logLine(std::string("cannot open a window: ") + SDL_GetError());
        return std::make_unique<View>(title, fallback);
    }
    // The pack's icon for the window list and the task bar; read as any picture
    // is, so a missing or damaged one only leaves the desktop's default.
    if (Texture icon; images_.load(Files::get().fullPath(kWindowIcon), icon))
        SDL_SetWindowIcon(window_, static_cast<SdlImage*>(icon.handle.get())->surface());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Drawing in software, SDL would still show the window's pixels through an
    // OpenGL context of its own (tens of megabytes, and slow to start): the
    // plain window framebuffer does. Asked for before the renderer makes it.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver && SDL_strcasecmp(driver, "software") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Without a GPU device OpenGL can only be rasterised in software: not even
    // tried (it costs tens of megabytes and a tenth of a second to find out).
    const bool named = driver && *driver;  // a renderer asked for by name is what is used
    if (!named && !gpuDevice()) {
        if (opts_.verbose) logLine("no GPU device: drawing with SDL's software renderer");
    } else if (sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED); !sdlRenderer_) {
        logLine(std::string("no accelerated renderer (") + SDL_GetError() + "): drawing in software");
    } else if (const std::string gl = named ? "" : softwareGl(sdlRenderer_); !gl.empty()) {
        // OpenGL rasterised on the processor draws these pictures several times
        // slower than SDL's own blitters, and holds more memory.
        if (opts_.verbose) logLine("OpenGL here is " + gl + ", a software rasteriser: drawing with SDL's software renderer");
        SDL_DestroyRenderer(sdlRenderer_);
        sdlRenderer_ = nullptr;
    }
    if (!sdlRenderer_) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdlRenderer_) {
        logLine(std::string("cannot draw in the window: ") + SDL_GetError());
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return std::make_unique<View>(title, fallback);
    }
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_);
    if (SDL_RendererInfo info; SDL_GetRendererInfo(sdlRenderer_, &info) == 0)
        images_.setMaxTextureSize(info.max_texture_width, info.max_texture_height);
    TextureCache::get().setPreparer([this](const Texture& t) {
        if (renderer_) renderer_->prepare(t);
    });
    if (opts_.verbose) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(sdlRenderer_, &info) == 0)
            logLine(std::string("drawing with SDL's ") + info.name + " renderer on " + SDL_GetCurrentVideoDriver());
    }
    return std::make_unique<View>(title, renderer_->outputSize());
}

// Picks the lowest free number in the working folder: with 001 and 003 present it answers
// "screenshot-002.png". Three digits are a minimum width, so 1000 follows 999. A file whose
// existence cannot be checked counts as absent.
std::string SdlPlatform::nextScreenshotName() {
    namespace fs = std::filesystem;
    char name[32];
    for (int n = 1; n < 100000; ++n) {
        std::snprintf(name, sizeof name, "screenshot-%03d.png", n);
        std::error_code ec;
        if (!fs::exists(name, ec)) return name;
    }
    // With all 99999 numbers taken, one fixed name is used and its file is overwritten.
    return "screenshot.png";
}

bool SdlPlatform::writePng(const std::string& path, std::string& error) { return renderer_->writePng(path, error); }

// In a window 1024 points wide with an output of 2048 pixels, x = 100 becomes 200. A window that
// reports no size is taken at scale 1 to avoid dividing by zero.
Vec2 SdlPlatform::windowToPixel(float x, float y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Size out = renderer_->outputSize();
    // High-density screens: window coordinates are points, the frame is pixels.
    const float sx = ww > 0 ? out.width / float(ww) : 1.f, sy = wh > 0 ? out.height / float(wh) : 1.f;
    return {x * sx, y * sy};
}

Vec2 SdlPlatform::clampToOutput(Vec2 p) const {
    // A finger cannot leave the screen: a pointer outside the window counts as at its edge.
    const Size out = renderer_->outputSize();
    // The last pixel is one less than the size: 1024 pixels allow 0 to 1023. The inner max keeps
    // the upper bound from dropping below 0 for an empty output, which std::clamp does not permit.
    return {std::clamp(p.x, 0.f, std::max(0.f, out.width - 1)), std::clamp(p.y, 0.f, std::max(0.f, out.height - 1))};
}

// Brings the view in line with the real output, and leaves it alone when nothing changed or when
// the output has no size. It runs on size events and again before each tick, so a missed event is
// made good within a frame.
void SdlPlatform::syncFrameSize() {
    View* v = Director::get().getView();
    if (!v || !renderer_) return;
    const Size out = renderer_->outputSize();
    if (out.width > 0 && out.height > 0 && !(out == v->frameSize())) v->setFrameSize(out);
}

namespace {
// Without a view there is no design area to map to, and the pixel is passed on unchanged.
Vec2 toDesign(Vec2 pixel) {
    View* v = Director::get().getView();
    return v ? v->toDesign(pixel) : pixel;
}
}  // namespace

void SdlPlatform::touchBegan(ActiveTouch::Source src, SDL_FingerID finger, Vec2 pixel) {
    if (touch_.source != ActiveTouch::None) return;  // only the first touch drives the game
    touch_ = ActiveTouch{};
    touch_.source = src;
    touch_.finger = finger;
    touch_.pixel = clampToOutput(pixel);
    const Vec2 p = toDesign(touch_.pixel);
    if (loop_.takesTouch(p)) {
        touch_.swallowed = true;
        return;
    }
    Director::get().touch(TouchPhase::Began, p, 0);
}

// Only remembers the point; flushMove delivers it. Ten motions within one frame overwrite each
// other and reach the game as a single move to the last of them.
void SdlPlatform::touchMoved(Vec2 pixel) {
    touch_.pixel = clampToOutput(pixel);
    touch_.pendingMove = touch_.pixel;
}

void SdlPlatform::flushMove() {
    if (!touch_.pendingMove) return;
    const Vec2 p = *touch_.pendingMove;
    // Cleared before the game is called, so the same point cannot be delivered twice.
    touch_.pendingMove.reset();
    if (!touch_.swallowed) Director::get().touch(TouchPhase::Moved, toDesign(p), 0);
}

// Ends the touch in the order the game expects: the outstanding move first, then Ended or
// Cancelled. Without a touch it does nothing.
void SdlPlatform::touchEnded(Vec2 pixel, bool cancelled) {
    if (touch_.source == ActiveTouch::None) return;
    flushMove();
    const bool swallowed = touch_.swallowed;
    const Vec2 p = toDesign(clampToOutput(pixel));
    // The touch is forgotten before the Director is told, so the handler already finds it over;
    // the swallowed mark and the point were copied out for that reason.
    touch_ = ActiveTouch{};
    if (!swallowed) Director::get().touch(cancelled ? TouchPhase::Cancelled : TouchPhase::Ended, p, 0);
}

// Minimising a window can report both the minimise and the loss of focus; the flag lets the game
// hear of it once.
void SdlPlatform::enterBackground(Application& app) {
    if (background_) return;
    background_ = true;
    if (touch_.source != ActiveTouch::None) {
        // Capture has to end here: once the touch is cleared, the button-up handler leaves before
        // it gets to its own release.
        if (touch_.source == ActiveTouch::Mouse) SDL_CaptureMouse(SDL_FALSE);
        touchEnded(touch_.pixel, true);
    }
    app.applicationDidEnterBackground();
}

void SdlPlatform::enterForeground(Application& app) {
    if (!background_) return;
    background_ = false;
    app.applicationWillEnterForeground();
}

// Translates one SDL event. Closing and screenshots only set flags that run looks at later;
// touches, keys and background changes are passed on from here.
void SdlPlatform::handle(const SDL_Event& e, Application& app) {
    Director& d = Director::get();
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: closing_ = true; break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: enterBackground(app); break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND: enterForeground(app); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: closing_ = true; break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: syncFrameSize(); break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST: enterBackground(app); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED: enterForeground(app); break;
                case SDL_WINDOWEVENT_ENTER: mouseInside_ = true; break;
                case SDL_WINDOWEVENT_LEAVE: mouseInside_ = false; break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            const SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_F11 || k == SDLK_F12) {
                // F11 and F12 belong to the platform: releases and repeats are dropped too, so the
                // game never sees half of a key press.
                if (!down || e.key.repeat) break;
                if (k == SDLK_F12) {
                    // Taken later in the frame, when the picture has been drawn and can be read
                    // back.
                    shotWanted_ = true;
                } else if (window_) {
                    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
                    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                }
                break;
            }
            // A key that is held down reaches the game as one press and one release.
            if (e.key.repeat) break;
            KeyCode code = k == SDLK_ESCAPE || k == SDLK_AC_BACK ? KeyCode::Back
                           : k == SDLK_MENU                     ? KeyCode::Menu
                                                                : KeyCode::Other;
            d.key(code, down);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            // Fingers arrive as finger events too; SDL's copies of them are dropped here.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // Checked before capturing, since a click ignored by touchBegan would leave the mouse
            // captured with no mouse touch to release it.
            if (touch_.source != ActiveTouch::None) break;
            // Keeps the button-up coming when it happens outside the window.
            SDL_CaptureMouse(SDL_TRUE);
            touchBegan(ActiveTouch::Mouse, 0, windowToPixel(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || touch_.source != ActiveTouch::Mouse) break;
            touchMoved(windowToPixel(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (touch_.source != ActiveTouch::Mouse) break;
            SDL_CaptureMouse(SDL_FALSE);
            touchEnded(windowToPixel(float(e.button.x), float(e.button.y)), false);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger events that SDL makes from the mouse would repeat the mouse touch, so they
            // are dropped.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            const Size out = renderer_->outputSize();
            // SDL gives finger positions as fractions of the window: 0.5 on an output 1024 pixels
            // wide is pixel 512.
            const Vec2 px{e.tfinger.x * out.width, e.tfinger.y * out.height};
            if (e.type == SDL_FINGERDOWN) {
                // A second finger is turned away inside touchBegan; motion and release must then
                // carry the id of the finger that began, or lifting the second would end the first
                // one's touch.
                touchBegan(ActiveTouch::Finger, e.tfinger.fingerId, px);
            } else if (touch_.source == ActiveTouch::Finger && touch_.finger == e.tfinger.fingerId) {
                if (e.type == SDL_FINGERMOTION) touchMoved(px);
                else touchEnded(px, false);
            }
            break;
        }
        default: break;
    }
}

bool SdlPlatform::deliverInput() {
    SDL_Event e;
    while (!closing_ && SDL_PollEvent(&e)) handle(e, *app_);
    if (closing_) return false;
    // Motion is coalesced: at most one move per frame, to the latest point.
    flushMove();
    if (touch_.source == ActiveTouch::Mouse && !mouseInside_ &&
        (SDL_GetGlobalMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) == 0) {
        SDL_CaptureMouse(SDL_FALSE);
        touchEnded(touch_.pixel, false);  // released outside, and nobody told us
    }
    syncFrameSize();
    return true;
}

bool SdlPlatform::present(FrameLoop& loop) {
    bool shown = false;
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) == 0) {
        Director& d = Director::get();
        View* v = d.getView();
        renderer_->setDesignSize(v ? v->designSize() : Size{});
        d.render(*renderer_);
        loop.overlay(*renderer_);
        renderer_->flush();
        loop.drawn(*this);
        if (shotWanted_) {
            shotWanted_ = false;
            saveScreenshot(*this, nextScreenshotName());
        }
        SDL_RenderPresent(sdlRenderer_);
        shown = true;
    }
    audio_.holdOpening(false);  // the first frame is up (or minimised): now the sound
    return shown;
}

void SdlPlatform::pace(double dt) {
    if (!paced) return;
    next_ += dt;
    const double now = seconds();
    if (next_ > now) SDL_Delay(static_cast<Uint32>((next_ - now) * 1000.0));
    else if (now - next_ > 0.25) next_ = now;  // far behind: carry on from here, no rush to catch up
}

int SdlPlatform::run(Application& app) {
    closing_ = false;
    background_ = false;
    shotWanted_ = false;
    touch_ = ActiveTouch{};
    loop_.restart();
    loop_.limitGameTime(opts_.maxTime);
    loop_.limitClock(opts_.quitAfter);
    if (!openVideo()) {
        logLine("cannot open a window: " + videoError_);
        return 1;
    }
    Director& d = Director::get();
    audio_.holdOpening(true);
    if (!app.applicationDidFinishLaunching()) {
        audio_.holdOpening(false);
        logLine("the game did not start");
        return 1;
    }
    if (!d.getView()) d.setView(createView(""));
    if (!renderer_) {
        d.end();
        return 1;
    }
    app_ = &app;
    next_ = seconds();
    while (loop_.step(*this)) {
    }
    d.end();  // a limit reached ends the game too
    app_ = nullptr;
    if (touch_.source == ActiveTouch::Mouse) SDL_CaptureMouse(SDL_FALSE);
    return loop_.finish() ? 0 : 1;
}

}  // namespace moor::sdl
