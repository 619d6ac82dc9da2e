/*
 * Stands in for the Java ad calls on desktop: a call is looked up by name and signature, changes a
 * small set of "what is showing" flags and is logged when verbose. The drawing code turns those
 * flags into a back-to-front list of outlined, captioned rectangles in design coordinates. The two
 * full-screen pages also take clicks, one page per click, topmost first. The frames switch governs
 * both drawing and click handling, so with it off the game runs as if no ad were visible.
 */
#include "devtools/DesktopAds.h"

#include <algorithm>

#include "core/director.h"
#include "core/log.h"
#include "core/platform.h"

using namespace moor;

namespace {

enum class Op {
    Interstitial,
    Banner,
    HideBanner,
    Rectangle,
    HideRectangle,
    IconLoaded,
    IconAd,
    IconFrame,
    RemoveIconFrame,
    MoreApps
};

// One callable Java method; the signature is in JNI form, and its parameter part also fixes how
// many ints a call must bring.
struct Method {
    const char* name;
    const char* signature;
    Op op;
};

// What the Java side offers. A name with another signature does not exist.
const Method kMethods[] = {
    {"interstitialAd", "()V", Op::Interstitial},
    {"bannerAdBottom", "()V", Op::Banner},
    {"hideBanner", "()V", Op::HideBanner},
    {"showRectangleBanner", "(I)V", Op::Rectangle},
    {"rectangleBannerHide", "()V", Op::HideRectangle},
    {"isIconLoaded", "()Ljava/lang/String;", Op::IconLoaded},
    {"showIconAd", "(IIII)V", Op::IconAd},
    {"showIconAd_Front", "(IIII)V", Op::IconFrame},
    {"RemoveIconAd_BackFront", "()V", Op::RemoveIconFrame},
    {"moreApps", "()V", Op::MoreApps},
};

// Both strings must match exactly, so showRectangleBanner with "()V" is not found. The result
// points into the static table and stays valid for the whole run.
const Method* find(const std::string& name, const std::string& signature) {
    for (const Method& m : kMethods)
        if (name == m.name && signature == m.signature) return &m;
    return nullptr;
}

size_t intArgs(const char* signature) {
    size_t n = 0;
    for (const char* p = signature + 1; *p && *p != ')'; ++p) n += *p == 'I';
    return n;
}

constexpr float kLine = 3.f;        // frame outline, design points
constexpr float kCaptionSize = 18.f;

void quad(RenderBackend& b, const Texture* tex, Rect r, Color4B c) {
    // uv origin is the picture's top-left; design y goes up.
    Vertex v[4] = {{r.minX(), r.minY(), 0, 1, c}, {r.maxX(), r.minY(), 1, 1, c},
                   {r.maxX(), r.maxY(), 1, 0, c}, {r.minX(), r.maxY(), 0, 0, c}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    b.drawTriangles(tex, v, 4, idx, 6, Blend::Alpha);
}

}  // namespace

// Turns pixels with a top-left origin into design points with y going up, so the rectangle's
// bottom edge becomes its y. With a 1000x500 frame and a 500x250 design, left 100, top 50, 200x40
// becomes x 50, y 250 - 90 * 0.5 = 205, size 100x20.
Rect DesktopAds::toDesign(const PixelRect& r) const {
    const Size frame = frameSize ? frameSize() : Director::get().frameSize();
    const Size design = Director::get().getWinSize();
    // An empty frame falls back to scale 1 rather than dividing by zero.
    const float sx = frame.width > 0 ? design.width / frame.width : 1.f;
    const float sy = frame.height > 0 ? design.height / frame.height : 1.f;
    return {float(r.left) * sx, design.height - float(r.top + r.height) * sy, float(r.width) * sx,
            float(r.height) * sy};
}

bool DesktopAds::callVoid(const std::string& cls, const std::string& method, const std::string& sig,
                          const std::vector<int>& args) {
    const Method* m = cls.empty() ? nullptr : find(method, sig);
    // The count check is what makes the args[0] to args[3] reads below legal. A method that
    // returns a string is refused here, as callString refuses the void ones.
    if (!m || m->op == Op::IconLoaded || args.size() != intArgs(m->signature)) {
        if (verbose) logLine("java: no such method, skipped " + describeJavaCall(cls, method, sig, args));
        return false;
    }
    if (verbose) logLine("java: " + describeJavaCall(cls, method, sig, args));
    switch (m->op) {
        // Full-screen pages nobody can see would never be closed: with frames off they do not stay up.
        case Op::Interstitial: interstitial_ = frames; break;
        case Op::MoreApps: moreApps_ = frames; break;
        case Op::Banner: banner_ = true; break;
        case Op::HideBanner: banner_ = false; break;
        // The box appears whenever a value is stored, even 0; shownFrames does not look at the
        // number itself.
        case Op::Rectangle: rectangle_ = args[0]; break;
        case Op::HideRectangle: rectangle_.reset(); break;
        case Op::IconAd: {
            PixelRect r{args[0], args[1], args[2], args[3]};
            // The SDK hides the icon by shrinking it to nothing.
            if (r.width > 0 && r.height > 0) icon_ = r;
            else icon_.reset();
            break;
        }
        case Op::IconFrame: iconFront_ = PixelRect{args[0], args[1], args[2], args[3]}; break;
        case Op::RemoveIconFrame: iconFront_.reset(); break;
        case Op::IconLoaded: break;
    }
    if (m->op == Op::Interstitial || m->op == Op::MoreApps) {
        // The later one lies on top and takes the next click.
        moreAppsOnTop_ = m->op == Op::MoreApps;
    }
    return true;
}

std::optional<std::string> DesktopAds::callString(const std::string& cls, const std::string& method,
                                                  const std::string& sig) {
    // The class name only has to be non-empty; it is not compared with anything.
    const Method* m = cls.empty() ? nullptr : find(method, sig);
    if (!m || m->op != Op::IconLoaded) {
        if (verbose) logLine("java: no such method, skipped " + describeJavaCall(cls, method, sig, {}));
        return std::nullopt;
    }
    if (verbose) logLine("java: " + describeJavaCall(cls, method, sig, {}) + " -> YES");
    return std::string("YES");
}

// The order is back to front: draw paints the list as it comes, so later entries cover earlier
// ones. Full-screen pages therefore go last.
std::vector<DesktopAds::Frame> DesktopAds::shownFrames() const {
    const Size d = Director::get().getWinSize();
    std::vector<Frame> out;
    if (banner_)
        out.push_back({"banner", {(d.width - kBannerSize.width) / 2, 0, kBannerSize.width, kBannerSize.height},
                       {255, 200, 0, 255}, false});
    if (rectangle_)
        out.push_back({"rectangle ad",
                       {(d.width - kRectangleSize.width) / 2, (d.height - kRectangleSize.height) / 2,
                        kRectangleSize.width, kRectangleSize.height},
                       {0, 220, 255, 255}, false});
    if (iconFront_) out.push_back({"icon frame", toDesign(*iconFront_), {120, 255, 120, 255}, false});
    if (icon_) out.push_back({"icon ad", toDesign(*icon_), {255, 80, 200, 255}, false});
    const Frame inter{"interstitial (click to close)", {0, 0, d.width, d.height}, {255, 140, 0, 255}, true};
    const Frame more{"more apps (click to close)", {0, 0, d.width, d.height}, {140, 160, 255, 255}, true};
    if (interstitial_ && moreApps_) {
        out.push_back(moreAppsOnTop_ ? inter : more);
        out.push_back(moreAppsOnTop_ ? more : inter);
    } else if (interstitial_) {
        out.push_back(inter);
    } else if (moreApps_) {
        out.push_back(more);
    }
    return out;
}

// Returns true when the click closed a page and must not reach the game. The position is ignored
// because these pages cover the whole screen.
bool DesktopAds::consumeClick(Vec2) {
    // Unseen ads take nothing: with frames off the game gets every click.
    if (!frames || (!interstitial_ && !moreApps_)) return false;
    // Has to pick the same page that shownFrames puts last. With both open and more apps opened
    // second, the first click closes more apps and the next one the interstitial.
    if (moreApps_ && (moreAppsOnTop_ || !interstitial_)) {
        moreApps_ = false;
        if (verbose) logLine("java: more apps page closed");
    } else {
        interstitial_ = false;
        if (verbose) logLine("java: interstitial closed");
    }
    // At most one page is left now, and the test above finds a lone page without this flag.
    moreAppsOnTop_ = false;
    return true;
}

// Rendered once per text and kept in captions_, which shares ownership, so the raw pointer
// outlives the call. A null result is stored too, so a text that failed is not rendered again
// every frame.
const Texture* DesktopAds::caption(const std::string& text) {
    auto it = captions_.find(text);
    if (it != captions_.end()) return it->second.get();
    Platform* p = Director::get().platform();
    bool ok = false;
    TexturePtr t = p ? p->fonts().renderText("", kCaptionSize, text, ok) : nullptr;
    captions_[text] = t;
    return t.get();
}

void DesktopAds::draw(RenderBackend& b) {
    if (!frames) return;
    for (const Frame& f : shownFrames()) {
        const Rect& r = f.rect;
        if (f.fill) quad(b, nullptr, r, {0, 0, 0, 170});
        const Color4B c = f.colour;
        // Capped at half the size so opposite edges meet instead of crossing: a box 4 wide gets
        // sides of 2.
        const float w = std::min(kLine, r.size.width / 2), h = std::min(kLine, r.size.height / 2);
        quad(b, nullptr, {r.minX(), r.minY(), r.size.width, h}, c);
        quad(b, nullptr, {r.minX(), r.maxY() - h, r.size.width, h}, c);
        quad(b, nullptr, {r.minX(), r.minY(), w, r.size.height}, c);
        quad(b, nullptr, {r.maxX() - w, r.minY(), w, r.size.height}, c);
        const Texture* t = caption(f.caption);
        if (!t || t->size.width <= 0) continue;
        // Inside the top-left corner; under a frame too small to hold it (above, at the screen's bottom).
        const Size s = t->size;
        // Room is needed for the outline on both sides: a caption 20 high fits only in a box at
        // least 26 high.
        const bool fits = s.height + 2 * kLine <= r.size.height && s.width + 2 * kLine <= r.size.width;
        const float x = r.minX() + (fits ? kLine : 0);
        const float y = fits ? r.maxY() - kLine - s.height : r.minY() >= s.height ? r.minY() - s.height : r.maxY();
        quad(b, nullptr, {x, y, s.width + 4, s.height}, {0, 0, 0, 200});
        quad(b, t, {x + 2, y, s.width, s.height}, c);
    }
}
