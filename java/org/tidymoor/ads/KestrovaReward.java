package org.tidymoor.ads;

import org.tidymoor.stub.CallLog;

/** Stand-in for the SDK's rewarded-ad class, which reports to the native side. */
public final class KestrovaReward {
    private KestrovaReward() {}

    public static native void KestrovaOnRewardADLoaded();
    public static native void KestrovaOnRewardAdFailedToLoad();
    public static native void KestrovaOnUserEarnedReward();

    /**
     * Calls one native on this thread: 0 loaded, 1 failed to load, 2 earned. Logs
     * "KestrovaReward.fire which 1" when the native ran, "... 0" when it is not bound.
     */
    public static void fire(int which) {
        int bound = 1;
        try {
            switch (which) {
                case 0: KestrovaOnRewardADLoaded(); break;
                case 1: KestrovaOnRewardAdFailedToLoad(); break;
                case 2: KestrovaOnUserEarnedReward(); break;
                default: throw new IllegalArgumentException("no reward callback " + which);
            }
        } catch (UnsatisfiedLinkError e) {
            bound = 0;
        }
        CallLog.record("KestrovaReward", "fire", which, bound);
    }

    /** Like fire, on a new Java thread; returns once that thread has finished. */
    public static void fireOnThread(int which) throws InterruptedException {
        Thread t = new Thread(() -> fire(which), "reward-callback");
        t.start();
        t.join();
    }
}
