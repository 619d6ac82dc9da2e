#pragma once
#include <atomic>
#include <functional>
#include <string>

#include "core/math.h"
#include "core/services.h"

// Position code the game passes with every rectangle banner.
constexpr int rectangleBannerPostion = 4;

// Rewarded-ad callbacks from the Java side, in the order the natives use them.
// They may arrive on any thread; a registered listener must outlive its registration.
class KestrovaRewardListener {
public:
    virtual ~KestrovaRewardListener() = default;
    virtual void onRewardADLoaded() = 0;
    virtual void onRewardAdFailedToLoad() = 0;
    virtual void onUserEarnedReward() = 0;
};

// None by default; the reward natives do nothing until one is stored here.
extern std::atomic<KestrovaRewardListener*> kestrovaRewardListener;

// Where the Java calls go. Without a `java` and a `frameSize` every operation is a no-op.
struct KestrovaEnv {
    moor::JavaStatic* java = nullptr;
    std::function<moor::Size()> frameSize;  // drawing frame in pixels
    std::string sdkClass;                 // JNI class path of the ad SDK's bridge class
    std::string activityClass;            // JNI class path of the app's activity
};

// Static calls into the ad SDK's bridge class and the app's activity.
// Main thread only. Icon-ad rectangles are given in design units (1024 x 768).
class Kestrova {
public:
    Kestrova() = delete;

    static void setEnv(KestrovaEnv env);
    static void clearEnv();

    static void showInterstitialAds();
    static void showBannerAdsBottom();
    static void hideBannerAds();
    static void showRectangleBanner(int pos);
    static void hideRectangleBanner();
    static bool isIconADLoaded();
    static void showIconAd(float x, float y, float w, float h);
    static void hideIconAd();
    static void showMoreApps();
};
