package org.tidymoor.stub;

/** Loads a native library for the application class loader, as the app's own code would. */
public final class NativeLoader {
    private NativeLoader() {}

    public static void loadLibrary(String name) { System.loadLibrary(name); }
}
