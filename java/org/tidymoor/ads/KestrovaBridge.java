package org.tidymoor.ads;

import org.tidymoor.stub.CallLog;

/** Stand-in for the ad SDK's bridge class: records each call and shows nothing. */
public final class KestrovaBridge {
    /** What isIconLoaded answers; may be null. */
    public static volatile String iconLoadedAnswer = "YES";

    private KestrovaBridge() {}

    private static void log(String method, int... args) { CallLog.record("KestrovaBridge", method, args); }

    public static void interstitialAd() { log("interstitialAd"); }
    public static void bannerAdBottom() { log("bannerAdBottom"); }
    public static void hideBanner() { log("hideBanner"); }
    public static void showRectangleBanner(int pos) { log("showRectangleBanner", pos); }
    public static void rectangleBannerHide() { log("rectangleBannerHide"); }

    public static String isIconLoaded() {
        log("isIconLoaded");
        return iconLoadedAnswer;
    }

    public static void showIconAd(int left, int top, int width, int height) {
        log("showIconAd", left, top, width, height);
    }

    public static void moreApps() { log("moreApps"); }

    /** The calls recorded so far by every stand-in class, one per line; clears them. */
    public static String takeLog() { return CallLog.take(); }
}
