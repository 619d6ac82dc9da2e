package org.tidymoor.game;

import org.tidymoor.stub.CallLog;

/** Stand-in for the app's activity: the frame drawn over the icon ad. */
public final class AppActivity {
    private AppActivity() {}

    public static void showIconAd_Front(int left, int top, int width, int height) {
        CallLog.record("AppActivity", "showIconAd_Front", left, top, width, height);
    }

    public static void RemoveIconAd_BackFront() { CallLog.record("AppActivity", "RemoveIconAd_BackFront"); }
}
