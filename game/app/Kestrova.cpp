#include "app/Kestrova.h"

#include <climits>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

std::atomic<KestrovaRewardListener*> kestrovaRewardListener{nullptr};

namespace {

constexpr double kDesignWidth = 1024.0;
constexpr double kDesignHeight = 768.0;

// Frame drawn by the activity around the icon ad, in design units.
constexpr double kIconFrameWidth = 149 * 0.9;
constexpr double kIconFrameHeight = 156 * 0.9;
// The icon sits a little right of and above the centre of its frame.
constexpr double kIconOffsetX = 5;
constexpr double kIconOffsetY = 9;

std::optional<KestrovaEnv>& env() {
    static std::optional<KestrovaEnv> e;
    return e;
}

// Truncates toward zero; values no int can hold are pinned rather than left undefined.
int toPixel(double v) {
    if (!std::isfinite(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

// Design rectangle (left, bottom, width, height; y up) to screen pixels
// (left, top, width, height; y down).
std::vector<int> toScreen(double left, double bottom, double width, double height, moor::Size frame) {
    const double fw = frame.width, fh = frame.height;
    return {toPixel(left * fw / kDesignWidth), toPixel((kDesignHeight - (bottom + height)) * fh / kDesignHeight),
            toPixel(width * fw / kDesignWidth), toPixel(height * fh / kDesignHeight)};
}

// A rectangle of size w x h centred at (cx, cy), on screen.
std::vector<int> centredOnScreen(double cx, double cy, double w, double h, moor::Size frame) {
    return toScreen(cx - w / 2, cy - h / 2, w, h, frame);
}

void callSdk(const char* method, const char* signature, const std::vector<int>& args = {}) {
    if (auto& e = env()) e->java->callVoid(e->sdkClass, method, signature, args);
}

void callActivity(const char* method, const char* signature, const std::vector<int>& args = {}) {
    if (auto& e = env()) e->java->callVoid(e->activityClass, method, signature, args);
}

}  // namespace

void Kestrova::setEnv(KestrovaEnv e) {
    if (!e.java || !e.frameSize) {
        env().reset();
        return;
    }
    env() = std::move(e);
}

void Kestrova::clearEnv() { env().reset(); }

void Kestrova::showInterstitialAds() { callSdk("interstitialAd", "()V"); }

void Kestrova::showBannerAdsBottom() { callSdk("bannerAdBottom", "()V"); }

void Kestrova::hideBannerAds() { callSdk("hideBanner", "()V"); }

void Kestrova::showRectangleBanner(int pos) { callSdk("showRectangleBanner", "(I)V", {pos}); }

void Kestrova::hideRectangleBanner() { callSdk("rectangleBannerHide", "()V"); }

bool Kestrova::isIconADLoaded() {
    auto& e = env();
    if (!e) return false;
    auto answer = e->java->callString(e->sdkClass, "isIconLoaded", "()Ljava/lang/String;");
    return answer && *answer == "YES";
}

void Kestrova::showIconAd(float x, float y, float w, float h) {
    if (!isIconADLoaded()) return;
    const moor::Size frame = env()->frameSize();
    callSdk("showIconAd", "(IIII)V", centredOnScreen(double(x) + kIconOffsetX, double(y) + kIconOffsetY, w, h, frame));
    callActivity("showIconAd_Front", "(IIII)V", centredOnScreen(x, y, kIconFrameWidth, kIconFrameHeight, frame));
}

void Kestrova::hideIconAd() {
    if (!isIconADLoaded()) return;
    const moor::Size frame = env()->frameSize();
    callActivity("RemoveIconAd_BackFront", "()V");
    callSdk("showIconAd", "(IIII)V", toScreen(0, 0, 0, 0, frame));
}

void Kestrova::showMoreApps() { callSdk("moreApps", "()V"); }
