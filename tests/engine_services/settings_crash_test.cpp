#include "core/settings.h"
#include "scratch_dir.h"

#include <cerrno>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Large enough that a kill often lands in the middle of writing it.
std::string payloadFor(int v) {
    std::string s = "round " + std::to_string(v) + " <&\"'>\n";
    while (s.size() < 32 * 1024) s += std::to_string(v) + ",";
    return s;
}

// Child: continue from what the store holds, then set+flush forever, telling the
// parent (4 bytes per report, atomic on a pipe) each value that flush confirmed.
[[noreturn]] void writerLoop(const std::string& path, int reportFd) {
    moor::setLogQuiet(true);
    moor::Settings s;
    s.open(path);
    int failures = 0;
    for (int v = s.getInt("counter") + 1;; ++v) {
        s.setInt("counter", v);
        s.setString("payload", payloadFor(v));
        s.setBool("odd", v % 2 == 1);
        if (!s.flush()) {
            // Closing the pipe tells the parent, instead of leaving it waiting.
            if (++failures > 100) _exit(4);
            continue;
        }
        failures = 0;
        if (write(reportFd, &v, sizeof v) != sizeof v) _exit(3);
    }
}

std::vector<int> readReports(int fd) {
    std::vector<int> out;
    int v;
    for (;;) {
        ssize_t n = read(fd, &v, sizeof v);
        if (n < 0 && errno == EINTR) continue;
        if (n != sizeof v) break;
        out.push_back(v);
    }
    return out;
}

using SettingsCrash = ScratchDir;

TEST_F(SettingsCrash, WriterKilledMidFlushLeavesOldOrNewStateNeverDamage) {
    const std::string path = at("settings.xml");
    std::mt19937 rng(20240607);
    std::uniform_int_distribution<int> pause(0, 3000);  // microseconds; only timing noise

    int confirmed = 0;  // highest value a flush reported as done
    int stored = 0;     // value found in the file after the last kill
    for (int round = 0; round < 200; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writerLoop(path, fds[1]);
        }
        close(fds[1]);
        // Every tenth round waits for one confirmed flush, so the store always moves on.
        int first = 0;
        if (round % 10 == 0) {
            ASSERT_EQ(read(fds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
        }
        usleep(static_cast<useconds_t>(pause(rng)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped on its own, status " << status;
        std::vector<int> reports = readReports(fds[0]);
        if (first) reports.insert(reports.begin(), first);
        close(fds[0]);
        for (int v : reports) {
            ASSERT_EQ(v, confirmed + 1) << "round " << round;
            confirmed = v;
        }

        LogCapture log;
        moor::Settings s;
        s.open(path);
        ASSERT_TRUE(log.lines.empty()) << "round " << round << ": " << log.lines.front();
        const int v = s.getInt("counter", -1);
        if (confirmed == 0) {
            // Nothing confirmed yet: no file, or the first one landed just before the kill.
            ASSERT_TRUE(v == -1 || v == 1) << "round " << round << " counter " << v;
            if (v == -1) continue;
        } else {
            // The confirmed state, or the one whose rename beat the kill but not the report.
            ASSERT_TRUE(v == confirmed || v == confirmed + 1) << "round " << round << ": counter " << v
                                                                << ", confirmed " << confirmed;
        }
        ASSERT_EQ(s.getString("payload"), payloadFor(v)) << "round " << round;
        ASSERT_EQ(s.getBool("odd", v % 2 == 0), v % 2 == 1) << "round " << round;
        ASSERT_GE(v, stored) << "the store never goes back";
        stored = v;
        confirmed = v;  // the next writer continues from the file
    }
    EXPECT_GE(confirmed, 20) << "every tenth round confirms at least one flush";

    // Each open removed the temp files the killed writers left: nothing is beside the store.
    EXPECT_EQ(listing(), std::vector<std::string>{"settings.xml"});
}

}  // namespace
