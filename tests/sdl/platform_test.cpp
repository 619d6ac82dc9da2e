// The window loop on SDL's dummy video driver: events pushed into SDL's queue
// frame by frame, and what the game hears of them.
#include <map>
#include <unistd.h>

#include "core/sprite.h"
#include "sdl_fixture.h"

using namespace moor;

namespace {

// Runs the real platform loop against a small application and compares what the game hears with
// what was put into SDL's queue. PlatformTest::run installs a beforeFrame hook that pushes the
// scripted events for the coming frame, then hands TestApp to the platform. TestApp builds a scene
// whose Recorder and key listener append to vectors owned by the fixture, and the tests compare
// those vectors, the clock and the log with expected values. Mouse and finger positions go in with
// y down and come out as design points with y up.
struct Heard {
    TouchPhase phase;
    Vec2 at;
};

class Recorder : public Layer {
public:
    // The recorder borrows the vector and never frees it, so the vector must live as long as
    // touches can still arrive.
    static Recorder* create(std::vector<Heard>* out) {
        auto* r = new Recorder();
        r->init();
        r->out_ = out;
        r->autorelease();
        return r;
    }
    // Takes the first touch of the list in every phase, which is enough while a single pointer
    // drives the game. The list must not be empty.
    void onTouchesBegan(const Touches& t) override { out_->push_back({TouchPhase::Began, t[0]->location}); }
    void onTouchesMoved(const Touches& t) override { out_->push_back({TouchPhase::Moved, t[0]->location}); }
    void onTouchesEnded(const Touches& t) override { out_->push_back({TouchPhase::Ended, t[0]->location}); }
    void onTouchesCancelled(const Touches& t) override { out_->push_back({TouchPhase::Cancelled, t[0]->location}); }

private:
    std::vector<Heard>* out_ = nullptr;
};

struct KeyHeard {
    KeyCode code;
    bool pressed;
    bool operator==(const KeyHeard& o) const { return code == o.code && pressed == o.pressed; }
};

class TestApp : public Application {
public:
    TestApp(sdl::SdlPlatform& p, std::vector<Heard>& touches, std::vector<KeyHeard>& keys)
        : platform_(p), touches_(touches), keys_(keys) {}
    // The view comes first, because the design resolution is set on the view the Director holds.
    // The whole scene is built even when launchResult is false, so a failing start differs from a
    // good one in its return value alone.
    bool applicationDidFinishLaunching() override {
        ++launched;
        Director& d = Director::get();
        d.setView(platform_.createView("Tidymoor test"));
        d.getView()->setDesignResolution({1024, 768}, ResolutionPolicy::ExactFit);
        Scene* scene = Scene::create();
        // An opaque blue backdrop; the screenshot test looks for this colour away from its
        // overlay.
        scene->addChild(LayerColor::create({0, 0, 255, 255}));
        Recorder* r = Recorder::create(&touches_);
        r->listenForTouches();
        KeyListener k;
        // Presses and releases go into one list, so a test can compare their order as well as
        // their number.
        k.pressed = [this](KeyCode c) { keys_.push_back({c, true}); };
        k.released = [this](KeyCode c) { keys_.push_back({c, false}); };
        d.events().addKeyListener(r, k);
        scene->addChild(r);
        d.runWithScene(scene);
        return launchResult;
    }
    // Both hooks count their calls, which lets a test tell one trip to the background from two,
    // and stop or restart the Director as a game would.
    void applicationDidEnterBackground() override {
        ++background;
        Director::get().stopAnimation();
    }
    void applicationWillEnterForeground() override {
        ++foreground;
        Director::get().startAnimation();
    }
    int launched = 0, background = 0, foreground = 0;
    bool launchResult = true;

private:
    sdl::SdlPlatform& platform_;
    std::vector<Heard>& touches_;
    std::vector<KeyHeard>& keys_;
};

// The default which of 0 stands for a real mouse. Passing SDL_TOUCH_MOUSEID marks the event as
// SDL's mouse copy of a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event down(int x, int y, Uint32 which = 0) { return mouseButton(SDL_MOUSEBUTTONDOWN, x, y, SDL_BUTTON_LEFT, which); }
SDL_Event up(int x, int y) { return mouseButton(SDL_MOUSEBUTTONUP, x, y); }
SDL_Event motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// Finger positions are fractions of the window, not pixels: 0.25 of a 1024 wide window is column
// 256. A device of SDL_MOUSE_TOUCHID marks a finger that SDL made up from the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.sym = sym;
    return e;
}
// The window id stays zero here, since no window exists yet when a script is written; run fills it
// in.
SDL_Event window(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class PlatformTest : public sdltest::EngineTest {
protected:
    void SetUp() override {
        // No display needed; the dummy drivers draw into memory and play to nowhere.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        EngineTest::SetUp();
        platform_->paced = false;
        app_ = std::make_unique<TestApp>(*platform_, touches_, keys_);
        platform_->frameLoop().attach(&script_);
    }
    void TearDown() override {
        platform_->frameLoop().detach(&script_);
        app_.reset();
        EngineTest::TearDown();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    }

    // Runs the loop; script[n] is pushed into SDL's queue just before frame n (from 1) reads it.
    int run(std::map<int, std::vector<SDL_Event>> script, double quitAfter = 12 / 60.0) {
        platform_->options().quitAfter = quitAfter;
        script_.set([this, script] {
            ++frame_;
            if (frame_ > 600) {
                ADD_FAILURE() << "the run did not end by itself";
                Director::get().end();
            }
            if (eachFrame_) eachFrame_();
            auto it = script.find(frame_);
            if (it == script.end()) return;
            for (SDL_Event e : it->second) {
                if (e.type == SDL_WINDOWEVENT) e.window.windowID = SDL_GetWindowID(platform_->window());
                if (e.type >= SDL_KEYDOWN && e.type <= SDL_MOUSEWHEEL) e.key.windowID = SDL_GetWindowID(platform_->window());
                SDL_PushEvent(&e);
            }
        });
        return platform_->run(*app_);
    }

    void expectTouches(const std::vector<Heard>& want) {
        // The sizes must match before the loop indexes both lists. A fatal failure here leaves
        // this helper but not the test that called it.
        ASSERT_EQ(touches_.size(), want.size()) << describe();
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(int(touches_[i].phase), int(want[i].phase)) << "event " << i << ": " << describe();
            EXPECT_NEAR(touches_[i].at.x, want[i].at.x, 0.01) << "event " << i << ": " << describe();
            EXPECT_NEAR(touches_[i].at.y, want[i].at.y, 0.01) << "event " << i << ": " << describe();
        }
    }
    std::string describe() const {
        // Indexed by the numeric value of TouchPhase, so the order must follow that enum.
        static const char* names[] = {"began", "moved", "ended", "cancelled"};
        std::string s;
        for (const Heard& h : touches_)
            s += std::string(names[int(h.phase)]) + "(" + std::to_string(h.at.x) + "," + std::to_string(h.at.y) + ") ";
        return s;
    }

    std::vector<Heard> touches_;
    std::vector<KeyHeard> keys_;
    std::unique_ptr<TestApp> app_;
    std::function<void()> eachFrame_;  // runs first in every frame
    int frame_ = 0;
    BeforeEachFrame script_;  // pushes each frame's events
};

constexpr auto B = TouchPhase::Began, M = TouchPhase::Moved, E = TouchPhase::Ended, C = TouchPhase::Cancelled;

// Frame 1 moves the mouse before pressing, and a move without a touch is not reported. The three
// moves of frame 2 become one at the last position, row 120 giving 768 - 120 = 648. In frame 4 the
// waiting move is delivered before the release, so the game does not see the touch end at a place
// it jumped to. The right button adds nothing.
TEST_F(PlatformTest, LeftButtonIsTheTouchWithOneMovePerFrame) {
    EXPECT_EQ(run({{1, {motion(5, 5), down(100, 100, 0), mouseButton(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_BUTTON_RIGHT)}},
                   {2, {motion(110, 100), motion(120, 110), motion(130, 120)}},
                   {3, {motion(140, 130)}},
                   {4, {motion(150, 140), up(160, 150)}},
                   {5, {motion(170, 160), mouseButton(SDL_MOUSEBUTTONUP, 300, 300, SDL_BUTTON_RIGHT)}}}),
              0);
    // Design points: y up, the window's 768 rows over the design's 768.
    expectTouches({{B, {100, 668}}, {M, {130, 648}}, {M, {140, 638}}, {M, {150, 628}}, {E, {160, 618}}});
    EXPECT_EQ(app_->launched, 1);
    EXPECT_EQ(Director::get().getView()->title(), "Tidymoor test");
}

TEST_F(PlatformTest, StretchedWindowMapsBackToDesignPoints) {
    eachFrame_ = [this] {
        // The window is halved in frame 1 and clicked from frame 3 on, after the loop has had time
        // to take in the new size.
        if (frame_ == 1) SDL_SetWindowSize(platform_->window(), 512, 384);
    };
    EXPECT_EQ(run({{3, {down(256, 96)}}, {4, {up(512 - 1, 384 - 1)}}}), 0);
    EXPECT_EQ(Director::get().getView()->frameSize(), Size(512, 384));
    // Both axes scale by two: column 256 gives 512, and row 96 gives 768 - 192 = 576. The last
    // pixel, (511, 383), gives 1022 and 768 - 766 = 2.
    expectTouches({{B, {512, 576}}, {E, {1022, 2}}});
}

// Finger 7 is the first real one and keeps the touch until it lifts; finger 8, the mouse button
// pressed meanwhile and both kinds of SDL copy are ignored. Its start at (0.25, 0.5) is 256 across
// and 384 up, and its end at (0.5, 0.25) is 512 across and 768 - 192 = 576 up.
TEST_F(PlatformTest, OnlyTheFirstFingerDrivesAndSdlCopiesAreDropped) {
    EXPECT_EQ(run({{1, {down(10, 10, SDL_TOUCH_MOUSEID), finger(SDL_FINGERDOWN, 9, 0.9f, 0.9f, SDL_MOUSE_TOUCHID),
                        finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f)}},
                   {2, {finger(SDL_FINGERDOWN, 8, 0.75f, 0.5f), finger(SDL_FINGERMOTION, 8, 0.8f, 0.5f),
                        finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), down(900, 700), motion(910, 700, SDL_TOUCH_MOUSEID)}},
                   {3, {finger(SDL_FINGERUP, 8, 0.8f, 0.5f), up(900, 700), finger(SDL_FINGERUP, 7, 0.5f, 0.25f)}}}),
              0);
    expectTouches({{B, {256, 384}}, {M, {512, 384}}, {E, {512, 576}}});
}

TEST_F(PlatformTest, ButtonLetGoOutsideTheWindowEndsTheTouch) {
    EXPECT_EQ(run({{1, {down(500, 400)}}, {2, {motion(-50, 400), window(SDL_WINDOWEVENT_LEAVE)}}}), 0);
    // No button-up ever arrives; the pointer left with the button up. Its edge is where it ended.
    expectTouches({{B, {500, 368}}, {M, {0, 368}}, {E, {0, 368}}});
}

TEST_F(PlatformTest, KeysReachTheGameAsBackMenuOrOther) {
    std::string old = std::filesystem::current_path().string();
    // Screenshots go to the working folder, which belongs to the whole process. It is restored
    // right after the run, before any of the file checks.
    std::filesystem::current_path(dir_);
    EXPECT_EQ(run({{1, {key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYDOWN, SDLK_ESCAPE, true), key(SDL_KEYUP, SDLK_ESCAPE)}},
                   {2, {key(SDL_KEYDOWN, SDLK_AC_BACK), key(SDL_KEYUP, SDLK_AC_BACK), key(SDL_KEYDOWN, SDLK_MENU)}},
                   {3, {key(SDL_KEYDOWN, SDLK_a), key(SDL_KEYDOWN, SDLK_F12), key(SDL_KEYUP, SDLK_F12),
                        key(SDL_KEYDOWN, SDLK_F12, true)}},
                   {4, {key(SDL_KEYDOWN, SDLK_F12)}}}),
              0);
    std::filesystem::current_path(old);
    // Escape and the Back key both arrive as Back, and the held-key repeat of Escape is dropped.
    // F12 is kept from the game, so it does not turn up as Other.
    const std::vector<KeyHeard> want{{KeyCode::Back, true}, {KeyCode::Back, false}, {KeyCode::Back, true},
                                     {KeyCode::Back, false}, {KeyCode::Menu, true}, {KeyCode::Other, true}};
    EXPECT_EQ(keys_, want);
    // F12: numbered screenshots in the working folder, one per press.
    EXPECT_TRUE(std::filesystem::exists(at("screenshot-001.png")));
    EXPECT_TRUE(std::filesystem::exists(at("screenshot-002.png")));
    // F12 went down three times, but the one marked as a repeat takes no picture, which leaves two
    // files.
    EXPECT_FALSE(std::filesystem::exists(at("screenshot-003.png")));
}

// Each direction gets more than one event: lost focus plus minimised, then restored plus focus
// gained twice. The application must still hear of one departure and one return.
TEST_F(PlatformTest, LosingFocusOrMinimisingIsOneTripToTheBackground) {
    unsigned long long framesAt3 = 0, framesAt5 = 0;
    eachFrame_ = [&] {
        // Frame 2 sends the application away, so the counts taken at the start of frames 3 and 5
        // both fall in the background and must be equal.
        if (frame_ == 3) framesAt3 = Director::get().frames();
        if (frame_ == 5) framesAt5 = Director::get().frames();
    };
    EXPECT_EQ(run({{1, {down(100, 100)}},
                   {2, {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_MINIMIZED)}},
                   {3, {up(100, 100)}},
                   {5, {window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_FOCUS_GAINED)}},
                   {6, {window(SDL_WINDOWEVENT_FOCUS_GAINED)}}}),
              0);
    EXPECT_EQ(app_->background, 1);
    EXPECT_EQ(app_->foreground, 1);
    EXPECT_FALSE(platform_->inBackground());
    EXPECT_EQ(framesAt3, framesAt5) << "the game's clock stands still in the background";
    // A finger held while the app goes away is cancelled, and its late release is not news.
    expectTouches({{B, {100, 668}}, {C, {100, 668}}});
}

TEST_F(PlatformTest, ClosingTheWindowEndsTheGame) {
    for (Uint32 how : {Uint32(SDL_QUIT), Uint32(SDL_WINDOWEVENT)}) {
        SCOPED_TRACE(how);
        Director::reset();
        frame_ = 0;
        SDL_Event e{};
        e.type = how;
        if (how == SDL_WINDOWEVENT) e = window(SDL_WINDOWEVENT_CLOSE);
        EXPECT_EQ(run({{3, {e}}}, -1), 0);
        EXPECT_TRUE(Director::get().isEnding());
        EXPECT_NEAR(platform_->frameLoop().clock(), 2 / 60.0, 1e-9);
    }
}

TEST_F(PlatformTest, GameThatEndsItselfEndsTheRun) {
    eachFrame_ = [this] {
        if (frame_ == 5) Director::get().end();
    };
    EXPECT_EQ(run({}, -1), 0);
    EXPECT_NEAR(platform_->frameLoop().clock(), 4 / 60.0, 1e-9);
}

TEST_F(PlatformTest, MaxTimeCountsGameTimeOnly) {
    platform_->options().maxTime = 10 / 60.0;
    EXPECT_EQ(run({{2, {window(SDL_WINDOWEVENT_FOCUS_LOST)}}, {5, {window(SDL_WINDOWEVENT_FOCUS_GAINED)}}}, -1), 0);
    // Frames 2 to 4 went by in the background.
    EXPECT_NEAR(Director::get().time(), 10 / 60.0, 1e-9);
    EXPECT_NEAR(platform_->frameLoop().clock(), 13 / 60.0, 1e-9);
}

TEST_F(PlatformTest, ScreenshotHoldsTheSceneAndTheOverlay) {
    ScreenshotAt at01(0.1, at("shot.png"));
    struct RedCorner : FrameHook {
        void overlay(RenderBackend& b) override {
            const Color4B red{255, 0, 0, 255};
            Vertex v[4] = {{0, 0, 0, 0, red}, {100, 0, 0, 0, red}, {100, 100, 0, 0, red}, {0, 100, 0, 0, red}};
            const int idx[6] = {0, 1, 2, 0, 2, 3};
            b.drawTriangles(nullptr, v, 4, idx, 6, Blend::Alpha);
        }
    } corner;
    platform_->frameLoop().attach(&at01);
    platform_->frameLoop().attach(&corner);
    EXPECT_EQ(run({}, 0.25), 0);
    platform_->frameLoop().detach(&at01);
    platform_->frameLoop().detach(&corner);
    EXPECT_NEAR(platform_->frameLoop().clock(), 0.25, 1e-9);
    EXPECT_EQ(Director::get().frames(), 15u);
    SDL_Surface* shot = IMG_Load(at("shot.png").c_str());
    ASSERT_NE(shot, nullptr) << log_.lines.size();
    EXPECT_EQ(shot->w, 1024);
    EXPECT_EQ(shot->h, 768);
    EXPECT_EQ(sdltest::pixel(shot, 500, 300), (sdltest::Rgb{0, 0, 255}));
    EXPECT_EQ(sdltest::pixel(shot, 50, 718), (sdltest::Rgb{255, 0, 0})) << "overlay at the bottom-left";
    SDL_FreeSurface(shot);
    EXPECT_TRUE(log_.saw("screenshot written to " + at("shot.png")));
}

TEST_F(PlatformTest, ScreenshotThatCannotBeTakenFailsTheRun) {
    struct Case {
        double at, quit;
        std::string file, said;
    } cases[] = {{5, 0.1, "late.png", "ended before the screenshot"},
                 {0.05, 0.1, "/nonexistent-folder/x.png", "cannot write the screenshot"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Director::reset();
        frame_ = 0;
        ScreenshotAt shot(c.at, c.file[0] == '/' ? c.file : at(c.file));
        platform_->frameLoop().attach(&shot);
        EXPECT_EQ(run({}, c.quit), 1);
        platform_->frameLoop().detach(&shot);
        EXPECT_TRUE(log_.saw(c.said));
    }
}

TEST_F(PlatformTest, InterceptedTouchNeverReachesTheGame) {
    struct TakesTheFirst : FrameHook {
        bool takesTouch(Vec2 p) override {
            offered.push_back(p);
            return offered.size() == 1;
        }
        std::vector<Vec2> offered;
    } hook;
    const std::vector<Vec2>& offered = hook.offered;
    platform_->frameLoop().attach(&hook);
    EXPECT_EQ(run({{1, {down(10, 18)}}, {2, {motion(20, 18)}}, {3, {up(30, 18)}}, {4, {down(40, 68)}}, {5, {up(40, 68)}}}),
              0);
    platform_->frameLoop().detach(&hook);
    ASSERT_EQ(offered.size(), 2u) << "asked once per touch, at its start";
    EXPECT_NEAR(offered[0].x, 10, 0.01);
    EXPECT_NEAR(offered[0].y, 750, 0.01);
    expectTouches({{B, {40, 700}}, {E, {40, 700}}});
}

TEST_F(PlatformTest, GameThatFailsToStartFailsTheRun) {
    app_->launchResult = false;
    EXPECT_EQ(run({}), 1);
    EXPECT_TRUE(log_.saw("did not start"));
}

TEST_F(PlatformTest, NoDisplayIsAClearError) {
    // The window is opened inside run, so replacing the hint after SetUp still takes effect. The
    // failure must come before the application is launched.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "no-such-driver");
    EXPECT_EQ(run({}), 1);
    EXPECT_EQ(app_->launched, 0);
    EXPECT_TRUE(log_.saw("cannot open a window"));
}

TEST_F(PlatformTest, UrlOpenerRefusesAllButWebAddresses) {
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "http://", "mailto:a@b.c", ""}) {
        EXPECT_FALSE(platform_->urls().open(url)) << url;
    }
    int refusals = 0;
    for (const auto& l : log_.lines) refusals += l.find("refusing to open") != std::string::npos;
    // One refusal is logged per address, including the empty one and the one that has a web scheme
    // but nothing after it.
    EXPECT_EQ(refusals, 5);
}

TEST_F(PlatformTest, WithoutAJavaSideEveryMethodIsMissing) {
    EXPECT_FALSE(platform_->java().callVoid("a/B", "bannerAdBottom", "()V", {}));
    EXPECT_FALSE(platform_->java().callString("a/B", "isIconLoaded", "()Ljava/lang/String;"));
    struct Stub : JavaStatic {
        bool callVoid(const std::string&, const std::string&, const std::string&, const std::vector<int>&) override {
            return true;
        }
        std::optional<std::string> callString(const std::string&, const std::string&, const std::string&) override {
            return "YES";
        }
    } stub;
    platform_->setJava(&stub);
    EXPECT_TRUE(Director::get().java().callVoid("a/B", "bannerAdBottom", "()V", {}));
    // The platform was given the address of a local object, so it has to let go before stub is
    // destroyed.
    platform_->setJava(nullptr);
}

}  // namespace
