#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/frame_loop.h"
#include "core/math.h"
#include "core/render.h"
#include "core/services.h"
#include "core/texture.h"

// The Java side on the desktop: understands the ad methods the game calls,
// keeps track of which ads would be up and, with frames on, draws a labelled
// frame where each one would appear. Every class path is accepted. Attached
// to the window's frame loop it draws the frames and takes the clicks that
// close a full-screen ad.
class DesktopAds : public moor::JavaStatic, public moor::FrameHook {
public:
    // A rectangle as the Java side gets it: screen pixels, y down.
    struct PixelRect {
        int left = 0, top = 0, width = 0, height = 0;
        bool operator==(const PixelRect& o) const {
            return left == o.left && top == o.top && width == o.width && height == o.height;
        }
    };
    struct Frame {
        std::string caption;
        moor::Rect rect;  // design points, origin bottom-left
        moor::Color4B colour;
        bool fill;  // covers what is under it
    };

    bool frames = false;   // draw where the ads are
    bool verbose = false;  // log every call
    // Drawing frame in pixels; the director's by default.
    std::function<moor::Size()> frameSize;

    DesktopAds() = default;
    DesktopAds(bool withFrames, bool logCalls) : frames(withFrames), verbose(logCalls) {}

    bool callVoid(const std::string& classPath, const std::string& method, const std::string& signature,
                  const std::vector<int>& args) override;
    std::optional<std::string> callString(const std::string& classPath, const std::string& method,
                                          const std::string& signature) override;

    // The frames of what is up (nothing while frames are off).
    void draw(moor::RenderBackend& backend);
    // A shown full-screen ad takes the click and closes.
    bool consumeClick(moor::Vec2 designPoint);
    void overlay(moor::RenderBackend& backend) override { draw(backend); }
    bool takesTouch(moor::Vec2 designPoint) override { return consumeClick(designPoint); }

    bool bannerShown() const { return banner_; }
    std::optional<int> rectangleShown() const { return rectangle_; }  // its position code
    bool interstitialShown() const { return interstitial_; }
    bool moreAppsShown() const { return moreApps_; }
    // The icon ad's rectangle; empty once it was shrunk to nothing.
    std::optional<PixelRect> iconAd() const { return icon_; }
    std::optional<PixelRect> iconFrame() const { return iconFront_; }
    // What would be drawn now, in drawing order (even while frames are off).
    std::vector<Frame> shownFrames() const;

    // Design size of a banner and of a rectangle ad, and where they sit.
    static constexpr moor::Size kBannerSize{728, 90};
    static constexpr moor::Size kRectangleSize{300, 250};

private:
    moor::Rect toDesign(const PixelRect& r) const;
    const moor::Texture* caption(const std::string& text);
    bool banner_ = false, interstitial_ = false, moreApps_ = false;
    bool moreAppsOnTop_ = false;
    std::optional<int> rectangle_;
    std::optional<PixelRect> icon_, iconFront_;
    std::map<std::string, moor::TexturePtr> captions_;
};
