// The game in its real window on a private Xvfb server: what it shows, how it
// answers real X input, where it draws the ad frames.
//
// Picture tolerance: a pixel matches when each channel is within 8 of the
// reference, a picture when at least 99 % of its pixels do. The references are
// drawn by SDL's software renderer, the same code on every machine; the
// tolerance leaves room for rounding between SDL releases and for the few
// pixels that animate on their own (blinking eyes), while a frame 0.1 s early
// or late already differs in about 3 % of the pixels. The default renderer is
// the software one where OpenGL has no GPU (as under Xvfb); OpenGL itself
// (Mesa's, asked for by name) filters pictures differently along edges: about
// 1 % of the pixels differ by more than 32, so its run is held to 98 % within 32.
//
// The game's clock counts frames, so a screenshot at a game second shows the
// same picture however slow the machine is; waits are for conditions, with
// generous limits.
//
// TIDYMOOR_UPDATE_REFERENCES=1 rewrites the references from this build (look at
// them before committing). A failed test keeps its scratch folder (game log,
// screenshots) and names it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <thread>

#include "window_support.h"

using namespace wintest;
using namespace std::chrono_literals;

namespace {

constexpr int kTolerance = 8;
constexpr double kShare = 0.99;

bool updatingReferences() {
    const char* v = std::getenv("TIDYMOOR_UPDATE_REFERENCES");
    return v && *v && std::strcmp(v, "0") != 0;
}

std::string referencePath(const std::string& name) {
    return std::string(TM_WINDOW_REFERENCE_DIR) + "/" + name;
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string missing = GameRun::missingTools();
        if (!missing.empty()) FAIL() << missing;
    }
    void TearDown() override {
        if (HasFailure()) {
            run_.keep();
            std::cerr << "game log and screenshots kept in " << run_.dir() << "\n";
        }
    }

    void startGame(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {}) {
        std::string error;
        ASSERT_TRUE(run_.start(args, env, error)) << error;
    }
    std::string window() {
        auto w = run_.waitForWindow();
        if (!w) ADD_FAILURE() << "the game opened no window:\n" << run_.log();
        return w.value_or("");
    }
    Picture load(const std::string& name) {
        std::string error;
        Picture p = loadPng(run_.path(name), error);
        EXPECT_FALSE(p.empty()) << error << "\n" << run_.log();
        return p;
    }
    Picture screenshot() {
        std::string error;
        Picture p = run_.screenshot(error);
        EXPECT_FALSE(p.empty()) << error << "\n" << run_.log();
        return p;
    }
    // The screen pixel over a design point of the window (design y goes up).
    static std::vector<std::string> at(const Region& win, double x, double y) {
        return {std::to_string(win.x + int(x * win.w / 1024)), std::to_string(win.y + int((768 - y) * win.h / 768))};
    }

    // Compares with a committed reference, or rewrites it when asked to.
    void expectLikeReference(const Picture& shot, const std::string& name, int tolerance, double share,
                             bool mayRewrite) {
        std::string error;
        if (updatingReferences() && mayRewrite) {
            ASSERT_TRUE(savePng(shot, referencePath(name), error)) << error;
            std::cout << "rewrote " << referencePath(name) << "\n";
            return;
        }
        const Picture ref = loadPng(referencePath(name), error);
        ASSERT_FALSE(ref.empty()) << error << " (TIDYMOOR_UPDATE_REFERENCES=1 makes it)";
        ASSERT_EQ(shot.width, ref.width);
        ASSERT_EQ(shot.height, ref.height);
        const double got = matchingShare(ref, shot, tolerance, {0, 0, ref.width, ref.height});
        if (got < share) savePng(shot, run_.path("mismatch-" + name), error);
        EXPECT_GE(got, share) << "only " << got * 100 << " % of the pixels are within " << tolerance << " of " << name
                              << " (the picture drawn: mismatch-" << name << ")";
    }

    GameRun run_;
};

// ---- the title screen

struct MainScreenCase {
    const char* name;
    const char* renderer;  // SDL_RENDER_DRIVER; empty: SDL's choice
    int tolerance;
    double share;
    bool reference;  // this run's picture is the reference
};
void PrintTo(const MainScreenCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowMainScreen : public WindowTest, public ::testing::WithParamInterface<MainScreenCase> {};

// The main screen is up from about 5.5 s; at 7 s the girl stands in her place and the
// title is just starting to drop. The hints lie parked far off screen, which the
// software rasteriser once crashed on.
TEST_P(WindowMainScreen, ShowsTheTitleScreenSevenSecondsAfterStart) {
    const MainScreenCase& c = GetParam();
    startGame({"--screenshot-at", "7", "main.png", "--quit-after", "7"}, {{"SDL_RENDER_DRIVER", c.renderer}});
    ASSERT_FALSE(window().empty());
    const auto rc = run_.game().waitExit(kPatience);
    ASSERT_TRUE(rc) << "the game did not end at 7 s";
    ASSERT_EQ(*rc, 0) << run_.log();
    const Picture shot = load("main.png");
    ASSERT_FALSE(shot.empty());
    expectLikeReference(shot, "main_7s.png", c.tolerance, c.share, c.reference);
}

INSTANTIATE_TEST_SUITE_P(Renderers, WindowMainScreen,
                         ::testing::Values(MainScreenCase{"software", "software", kTolerance, kShare, true},
                                           MainScreenCase{"default", "", 32, 0.98, false},
                                           MainScreenCase{"opengl", "opengl", 32, 0.98, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- real input

using WindowInput = WindowTest;

TEST_F(WindowInput, PlayButtonOpensTheMapAndADragScrollsIt) {
    startGame({"--verbose", "--screenshot-at", "9.5", "marker.png"}, {{"SDL_RENDER_DRIVER", "software"}});
    const std::string win = window();
    ASSERT_FALSE(win.empty());
    const auto geo = run_.geometry(win);
    ASSERT_TRUE(geo) << "no geometry for window " << win;

    // The main screen opens at 5 s and its play button has popped in by 9 s.
    ASSERT_TRUE(run_.waitForLog("screenshot written to marker.png")) << run_.log();
    std::vector<std::string> click = {"mousemove"};
    for (const auto& s : at(*geo, 555, 251)) click.push_back(s);
    click.insert(click.end(), {"click", "1"});
    ASSERT_TRUE(run_.xdotool(click));
    // The map takes the banner down as it opens.
    ASSERT_TRUE(run_.waitForLog("hideBanner")) << "the click on the play button did not open the map:\n" << run_.log();

    // The map sweeps to its left end and back a screen's width (3 s), then stays. Each
    // screenshot holds the game up a little, so the first waits out most of the sweep.
    std::this_thread::sleep_for(2500ms);
    Picture before, previous;
    for (int i = 0; i < 120 && before.empty(); ++i) {
        Picture shot = screenshot();
        ASSERT_FALSE(shot.empty());
        if (!previous.empty() && matchingShare(previous, shot, kTolerance, {0, 0, shot.width, shot.height}) > 0.995)
            before = shot;
        previous = shot;
        std::this_thread::sleep_for(400ms);
    }
    ASSERT_FALSE(before.empty()) << "the map never came to rest";
    expectLikeReference(before, "level_select.png", kTolerance, kShare, true);

    // Drag the map 300 pixels to the left, in steps, as a hand would.
    const auto from = at(*geo, 700, 468);
    const int x0 = std::stoi(from[0]);
    std::vector<std::string> drag = {"mousemove", from[0], from[1], "mousedown", "1", "sleep", "0.1"};
    for (int i = 1; i <= 10; ++i)
        drag.insert(drag.end(), {"mousemove", std::to_string(x0 - 30 * i), from[1], "sleep", "0.05"});
    drag.insert(drag.end(), {"mouseup", "1"});
    ASSERT_TRUE(run_.xdotool(drag));
    const Picture after = screenshot();
    ASSERT_FALSE(after.empty());

    // The strip band (clear of the buttons and the cat) is the old one moved by the drag.
    const Region band{0, 110, 424, 390};
    int best = 0;
    double bestShare = 0;
    for (int dx = 0; dx <= 600; ++dx) {
        const double s = matchingShare(before, after, kTolerance, band, dx);
        if (s > bestShare) best = dx, bestShare = s;
    }
    EXPECT_LT(matchingShare(before, after, kTolerance, band, 0), 0.9) << "the map did not move";
    EXPECT_NEAR(best, 300, 2) << "the map moved by " << best << " pixels for a drag of 300";
    EXPECT_GE(bestShare, kShare);
    // A drag is no tap: the map stays, no place opens.
    std::this_thread::sleep_for(1s);
    const Picture later = screenshot();
    ASSERT_FALSE(later.empty());
    EXPECT_GT(matchingShare(after, later, kTolerance, {0, 0, later.width, later.height}), 0.995);
}

TEST_F(WindowInput, BackKeyOnTheMainScreenEndsTheGame) {
    startGame({"--screenshot-at", "6", "marker.png"});
    const std::string win = window();
    ASSERT_FALSE(win.empty());
    const auto geo = run_.geometry(win);
    ASSERT_TRUE(geo);
    // The main screen is up from 5 s.
    ASSERT_TRUE(run_.waitForLog("screenshot written to marker.png")) << run_.log();
    std::vector<std::string> keys = {"mousemove"};
    for (const auto& s : at(*geo, 512, 384)) keys.push_back(s);
    keys.insert(keys.end(), {"key", "Escape"});
    ASSERT_TRUE(run_.xdotool(keys));
    const auto rc = run_.game().waitExit(kPatience);
    ASSERT_TRUE(rc) << "the game is still running after Escape:\n" << run_.log();
    EXPECT_EQ(*rc, 0) << run_.log();
}

// ---- ad frames

struct PixelRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const PixelRect& o) const {
        return left == o.left && top == o.top && width == o.width && height == o.height;
    }
};
std::ostream& operator<<(std::ostream& os, const PixelRect& r) {
    return os << "(" << r.left << ", " << r.top << ", " << r.width << ", " << r.height << ")";
}

// A design rectangle of size w x h centred at (cx, cy) on a frame of fw x fh pixels,
// each value truncated toward zero, as the ad bridge hands it to the Java side.
PixelRect bridgeRect(double cx, double cy, double w, double h, int fw, int fh) {
    const double left = cx - w / 2, bottom = cy - h / 2;
    return {int(left * fw / 1024), int((768 - (bottom + h)) * fh / 768), int(w * fw / 1024), int(h * fh / 768)};
}

// The rectangle of the last call to `method` in the game's log.
std::optional<PixelRect> lastCall(const std::string& log, const std::string& method) {
    const std::string key = "." + method + "(IIII)V (";
    const size_t at = log.rfind(key);
    if (at == std::string::npos) return std::nullopt;
    PixelRect r;
    if (std::sscanf(log.c_str() + at + key.size(), "%d, %d, %d, %d", &r.left, &r.top, &r.width, &r.height) != 4)
        return std::nullopt;
    return r;
}

struct Rgb {
    int r, g, b;
};
// The frame colours of the desktop's ad stand-in.
constexpr Rgb kBannerColour{255, 200, 0}, kIconFrameColour{120, 255, 120}, kIconAdColour{255, 80, 200};

bool hasColour(const uint8_t* p, Rgb c) {
    return std::abs(p[0] - c.r) <= kTolerance && std::abs(p[1] - c.g) <= kTolerance &&
           std::abs(p[2] - c.b) <= kTolerance;
}

// Share of the pixels of column (or row) `at`, from `from` to `to`, that have colour c.
double lineShare(const Picture& p, Rgb c, bool column, int at, int from, int to) {
    int n = 0, good = 0;
    for (int i = from; i <= to; ++i) {
        const int x = column ? at : i, y = column ? i : at;
        if (x < 0 || y < 0 || x >= p.width || y >= p.height) continue;
        ++n;
        good += hasColour(p.at(x, y), c);
    }
    return n ? double(good) / n : 0.0;
}

// The outermost line near `expected` that is a frame edge (c along most of its
// middle half); captions are text and never make such a line. `outward` is -1
// for a left or top edge, +1 for a right or bottom one.
std::optional<int> outerEdge(const Picture& p, Rgb c, bool column, int expected, int outward, int from, int to) {
    for (int pos = expected + 4 * outward; pos != expected - 5 * outward; pos -= outward) {
        if (pos < 0 || pos >= (column ? p.width : p.height)) continue;
        if (lineShare(p, c, column, pos, from, to) >= 0.9) return pos;
    }
    return std::nullopt;
}

// Checks that the frame's outline lies on `r` (screen pixels) to within a pixel;
// an edge beyond the screen is looked for at the screen's edge.
void expectOutline(const Picture& p, const char* name, Rgb c, PixelRect r) {
    const int left = std::max(r.left, 0), right = std::min(r.left + r.width - 1, p.width - 1);
    const int top = std::max(r.top, 0), bottom = std::min(r.top + r.height - 1, p.height - 1);
    const int x0 = left + (right - left) / 4, x1 = left + 3 * (right - left) / 4;
    const int y0 = top + (bottom - top) / 4, y1 = top + 3 * (bottom - top) / 4;
    struct Edge {
        const char* side;
        bool column;
        int expected, outward, from, to;
    };
    for (const Edge& e : {Edge{"left", true, left, -1, y0, y1}, Edge{"right", true, right, +1, y0, y1},
                          Edge{"top", false, top, -1, x0, x1}, Edge{"bottom", false, bottom, +1, x0, x1}}) {
        const auto found = outerEdge(p, c, e.column, e.expected, e.outward, e.from, e.to);
        ASSERT_TRUE(found) << name << ": no " << e.side << " edge near " << e.expected;
        EXPECT_NEAR(*found, e.expected, 1) << name << ": " << e.side << " edge";
    }
}

struct AdCase {
    const char* name;
    int width, height;  // the window; 1024 x 768 is where it opens
};
void PrintTo(const AdCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowAdFrames : public WindowTest, public ::testing::WithParamInterface<AdCase> {};

// With the play button up (9 s) the main screen shows the banner and the icon ad in its
// menu place: design (858, 700), the icon 58 x 86 centred 5 right and 9 up of it, the
// activity's frame 149 x 156 scaled by 0.9 centred on it.
TEST_P(WindowAdFrames, FramesLieWhereTheAdBridgePutsTheAds) {
    const AdCase& c = GetParam();
    startGame({"--verbose", "--ads", "frames", "--screenshot-at", "10.5", "ads.png", "--quit-after", "10.5"});
    const std::string win = window();
    ASSERT_FALSE(win.empty());
    // Long before the icon ad is placed (the game's clock never runs ahead of the wall's).
    if (c.width != 1024 || c.height != 768) {
        ASSERT_TRUE(run_.xdotool({"windowsize", "--sync", win, std::to_string(c.width), std::to_string(c.height)}));
    }
    const auto rc = run_.game().waitExit(kPatience);
    ASSERT_TRUE(rc) << "the game did not end at 10.5 s";
    ASSERT_EQ(*rc, 0) << run_.log();
    const Picture shot = load("ads.png");
    ASSERT_FALSE(shot.empty());
    ASSERT_EQ(shot.width, c.width) << "the drawing does not fill the window";
    ASSERT_EQ(shot.height, c.height) << "the drawing does not fill the window";

    const PixelRect icon = bridgeRect(858 + 5, 700 + 9, 58, 86, c.width, c.height);
    const PixelRect frame = bridgeRect(858, 700, 149 * 0.9, 156 * 0.9, c.width, c.height);
    const std::string log = run_.log();
    EXPECT_EQ(lastCall(log, "showIconAd"), icon) << log;
    EXPECT_EQ(lastCall(log, "showIconAd_Front"), frame) << log;

    const double sx = c.width / 1024.0, sy = c.height / 768.0;
    const int bl = int(std::lround(148 * sx)), bt = int(std::lround(678 * sy));
    const PixelRect banner{bl, bt, int(std::lround(876 * sx)) - bl, c.height - bt};
    expectOutline(shot, "banner", kBannerColour, banner);
    expectOutline(shot, "icon frame", kIconFrameColour, frame);
    expectOutline(shot, "icon ad", kIconAdColour, icon);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, WindowAdFrames,
                         ::testing::Values(AdCase{"opening_size", 1024, 768}, AdCase{"resized_900x600", 900, 600}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
