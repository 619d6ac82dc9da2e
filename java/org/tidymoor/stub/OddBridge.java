package org.tidymoor.stub;

/** A bridge that misbehaves: methods that throw, or that are not static. */
public final class OddBridge {
    private OddBridge() {}

    public static void interstitialAd() {
        CallLog.record("OddBridge", "interstitialAd");
        throw new IllegalStateException("no ad");
    }

    public static String isIconLoaded() {
        CallLog.record("OddBridge", "isIconLoaded");
        throw new IllegalStateException("no icon");
    }

    /** Not static, so not reachable as a static method. */
    public void hideBanner() { CallLog.record("OddBridge", "hideBanner"); }
}
