package org.tidymoor.stub;

import java.util.ArrayList;
import java.util.List;

/** Every call the stand-in classes receive, in order, one line each: "Class.method arg...". */
public final class CallLog {
    private static final List<String> lines = new ArrayList<>();

    private CallLog() {}

    public static synchronized void record(String className, String method, int... args) {
        StringBuilder line = new StringBuilder(className).append('.').append(method);
        for (int a : args) line.append(' ').append(a);
        lines.add(line.toString());
    }

    /** The lines recorded since the last take, joined by '\n'; clears the log. */
    public static synchronized String take() {
        String all = String.join("\n", lines);
        lines.clear();
        return all;
    }
}
