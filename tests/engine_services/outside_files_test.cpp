// Files the game reads but does not control: FIFOs, devices, huge files, links,
// and what killed writers and damaged stores leave behind. The core reads them
// through the file service the desktop backends install.
#include "core/durable_file.h"
#include "core/files.h"
#include "core/settings.h"
#include "scratch_dir.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace {

using moor::FileRead;
using moor::Settings;
namespace fs = std::filesystem;

// A read that blocks would hang the suite: past the deadline the process dies instead.
struct Deadline {
    // SIGALRM ends the process by default. A process has one alarm, so a second Deadline inside
    // the first would replace it and then cancel it.
    explicit Deadline(unsigned seconds) { alarm(seconds); }
    ~Deadline() { alarm(0); }
};

class OutsideFiles : public ScratchDir {
protected:
    // Opening a FIFO for reading normally blocks until a writer comes, and here none does.
    std::string fifo(const std::string& name) {
        std::string p = at(name);
        EXPECT_EQ(mkfifo(p.c_str(), 0600), 0);
        return p;
    }
    // A file of `bytes` that takes no room on disk.
    std::string sparse(const std::string& name, off_t bytes) {
        std::string p = at(name);
        // truncate does not create files, so an empty one has to exist before it is stretched.
        writeBytes(p, "");
        EXPECT_EQ(truncate(p.c_str(), bytes), 0);
        return p;
    }
    static bool isFifo(const std::string& p) {
        struct stat st {};
        // lstat does not follow links, so this holds for the FIFO itself and not for a link to it.
        // A path that is gone gives false.
        return lstat(p.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
    }
};

TEST_F(OutsideFiles, OnlyRegularFilesWithinTheCapAreRead) {
    writeBytes(at("small"), "hello");
    writeBytes(at("exact"), std::string(64, 'x'));
    fs::create_directory(at("folder"));
    const std::string pipe = fifo("pipe");
    const std::string huge = sparse("huge", off_t(100) << 20);
    struct Case {
        std::string path;
        FileRead::Status status;
        const char* why;
    };
    const Case cases[] = {
        {at("small"), FileRead::Ok, ""},
        {at("exact"), FileRead::Ok, ""},
        {at("none"), FileRead::Missing, ""},
        {at("small/inside"), FileRead::Missing, ""},
        {at("folder"), FileRead::NotRegular, "is a folder"},
        {pipe, FileRead::NotRegular, "is not a regular file"},
        {"/dev/zero", FileRead::NotRegular, "is not a regular file"},
        {huge, FileRead::TooLarge, "larger than 64 bytes"},
    };
    Deadline d(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        FileRead r = moor::readRegularFile(c.path, 64);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.why.find(c.why), std::string::npos) << r.why;
        if (r) EXPECT_EQ(r.bytes, readBytes(c.path));
        else EXPECT_TRUE(r.bytes.empty());
        // Only the start (a font's table directory): the same refusals, and a file of any size.
        FileRead start = moor::readFileStart(c.path, 4);
        EXPECT_EQ(start.status, c.status == FileRead::TooLarge ? FileRead::Ok : c.status);
        if (start) {
            EXPECT_EQ(start.bytes, readBytes(c.path).substr(0, 4));
            EXPECT_EQ(start.size, fs::file_size(c.path));
        }
    }
}

// A backend that gives no files leaves the core unable to read or write any:
// the user's store is neither read, nor moved aside, nor replaced.
TEST_F(OutsideFiles, WithoutAFileSystemNothingIsReadMovedOrWritten) {
    const std::string store = at("settings.xml");
    const std::string kept = "<settings><entry key=\"a\" type=\"int\">7</entry></settings>";
    writeBytes(store, kept);
    moor::Files assets;
    assets.setRoots({dir_});
    moor::useFileSystem(nullptr);
    LogCapture log;
    Settings s;
    s.open(store);
    EXPECT_TRUE(s.entries().empty());
    s.setInt("a", 8);
    EXPECT_FALSE(s.flush());
    EXPECT_EQ(assets.fullPath("settings.xml"), "");
    moor::useFileSystem(&moor::desktop::files());
    EXPECT_EQ(assets.fullPath("settings.xml"), store);
    EXPECT_EQ(listing(), std::vector<std::string>{"settings.xml"});
    EXPECT_EQ(readBytes(store), kept);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines[0].find("no file system"), std::string::npos) << log.lines[0];
}

TEST_F(OutsideFiles, AStoreThatIsAFifoIsNeitherReadNorMovedNorReplaced) {
    const std::string pipe = fifo("settings.xml");
    fs::create_symlink(pipe, at("link.xml"));
    // The same rules hold whether the store's path is the FIFO or a link that leads to it.
    for (const std::string& path : {pipe, at("link.xml")}) {
        SCOPED_TRACE(path);
        LogCapture log;
        Settings s;
        {
            // The inner scope ends the alarm as soon as open returns.
            Deadline d(20);
            s.open(path);
        }
        EXPECT_TRUE(s.entries().empty());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("not a regular file"), std::string::npos) << log.lines[0];
        // The change gives flush something to write, so its failure shows that the store is
        // refused and not that nothing was pending.
        s.setBool("k", true);
        EXPECT_FALSE(s.flush());
        EXPECT_EQ(log.lines.size(), 1u) << "said once, at open";
        EXPECT_TRUE(isFifo(pipe));
    }
    // Nothing else in the folder means no damaged copy and no temp file was made.
    EXPECT_EQ(listing(), (std::vector<std::string>{"link.xml", "settings.xml"}));
}

TEST_F(OutsideFiles, AHugeStoreIsKeptAsideUnread) {
    const std::string store = sparse("settings.xml", off_t(100) << 20);
    LogCapture log;
    Settings s;
    s.open(store);
    EXPECT_TRUE(s.entries().empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("larger than 4 MiB"), std::string::npos) << log.lines[0];
    // The full 100 MiB size under the new name shows that the file was moved as it was. Its old
    // path is then free, so the flush below can write a new store.
    EXPECT_EQ(fs::file_size(at("settings.xml.damaged-1")), std::uintmax_t(100) << 20);
    s.setInt("a", 1);
    EXPECT_TRUE(s.flush());
}

TEST_F(OutsideFiles, TempFilesOfDeadWritersGoAtOpenOthersStay) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(0);
    // Until it is waited for, an exited child remains as a zombie whose process id still exists,
    // and its temp file would look like that of a live writer.
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    // The parent outlives this test, so its id stands for a running writer. The test's own id is
    // on the list to be removed: a temp file present before this open is not one being written.
    const std::string dead = std::to_string(child), alive = std::to_string(getppid()),
                      self = std::to_string(getpid());
    const std::vector<std::string> gone = {"settings.xml.tmp-" + dead + "-a1B2c3",
                                           "settings.xml.tmp-" + self + "-Zz9yY8"};
    // "-1" is no process id, though kill() would take it to mean a whole group of processes. The
    // last file belongs to another store and stays although its writer is dead.
    const std::vector<std::string> kept = {"settings.xml.tmp-" + alive + "-q1w2e3",  // its writer still runs
                                           "settings.xml.tmp-notes",                // not a temp file's name
                                           "settings.xml.tmp--1-x", "other.xml.tmp-" + dead + "-a1B2c3"};
    for (const auto& n : gone) writeBytes(at(n), "half a store");
    for (const auto& n : kept) writeBytes(at(n), "x");
    writeBytes(at("settings.xml"), "<settings><entry key=\"a\" type=\"int\">7</entry></settings>");

    LogCapture log;
    Settings s;
    s.open(at("settings.xml"));
    EXPECT_EQ(s.getInt("a"), 7);
    EXPECT_TRUE(log.lines.empty());
    std::vector<std::string> want = kept;
    want.push_back("settings.xml");
    // listing() returns sorted names, so the expected ones must be sorted too.
    std::sort(want.begin(), want.end());
    EXPECT_EQ(listing(), want);
}

TEST_F(OutsideFiles, DamagedCopiesAreBoundedAndTheNewestIsAlwaysKept) {
    struct Case {
        const char* name;
        std::vector<std::string> before;  // numbers of the copies there are
        std::vector<std::string> after;   // those left, the new one last
    };
    const int kept = static_cast<int>(Settings::kKeptDamagedCopies);
    ASSERT_EQ(kept, 5);
    const Case cases[] = {
        {"none yet", {}, {"1"}},
        {"a few", {"1", "2"}, {"1", "2", "3"}},
        {"past the bound", {"1", "2", "3", "4", "5", "6", "7"}, {"4", "5", "6", "7", "8"}},
        {"gaps", {"2", "9"}, {"2", "9", "10"}},
        {"the highest number the old code tried", {"99999"}, {"99999", "100000"}},
        // The numbering never runs out: once, a copy at 999999999 left no name to keep the next at.
        {"the highest number it once had", {"999999999"}, {"999999999", "1000000000"}},
        {"beyond any whole number a machine holds", {"5", "340282366920938463463374607431768211455"},
         {"5", "340282366920938463463374607431768211455", "340282366920938463463374607431768211456"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& n : listing()) fs::remove(at(n));
        for (const std::string& n : c.before) writeBytes(at("settings.xml.damaged-" + n), "old " + n);
        writeBytes(at("settings.xml.damaged-007"), "not one of ours");
        writeBytes(at("settings.xml"), "garbage");
        LogCapture log;
        Settings s;
        s.open(at("settings.xml"));
        ASSERT_EQ(log.lines.size(), 1u);
        std::vector<std::string> want = {"settings.xml.damaged-007"};
        for (const std::string& n : c.after) want.push_back("settings.xml.damaged-" + n);
        std::sort(want.begin(), want.end());
        EXPECT_EQ(listing(), want);
        EXPECT_EQ(readBytes(at("settings.xml.damaged-" + c.after.back())), "garbage");
        EXPECT_NE(log.lines[0].find("damaged-" + c.after.back()), std::string::npos) << log.lines[0];
        // The next save writes a fresh store and leaves every copy as it is.
        s.setBool("LevelCleaned5", true);
        ASSERT_TRUE(s.flush());
        for (const std::string& n : c.before) {
            if (fs::exists(at("settings.xml.damaged-" + n))) {
                EXPECT_EQ(readBytes(at("settings.xml.damaged-" + n)), "old " + n);
            }
        }
        EXPECT_EQ(readBytes(at("settings.xml.damaged-" + c.after.back())), "garbage");
    }
}

// A damaged store that cannot be kept aside says what failed, and no save
// replaces it: what it holds may still be had by hand.
TEST_F(OutsideFiles, ADamagedStoreThatCannotBeKeptAsideIsNeverSavedOver) {
    // Its name leaves no room for ".damaged-1" within the longest name a folder holds.
    const std::string store = at(std::string(250, 's'));
    writeBytes(store, "garbage");
    LogCapture log;
    Settings s;
    s.open(store);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("could not move it aside (cannot look at"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("File name too long"), std::string::npos) << log.lines[0];
    EXPECT_EQ(log.lines[0].find("Success"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("nothing is saved over it"), std::string::npos) << log.lines[0];
    s.setBool("LevelCleaned5", true);
    EXPECT_FALSE(s.flush());
    EXPECT_EQ(readBytes(store), "garbage");
    EXPECT_TRUE(s.getBool("LevelCleaned5")) << "the run goes on with what it has";
    EXPECT_EQ(log.lines.size(), 1u) << "said once, when it was opened";
}

TEST_F(OutsideFiles, AStoreThatIsALinkIsWrittenThroughToItsTarget) {
    struct Case {
        const char* name;
        std::string target;  // as the link holds it
        std::string real;    // the file it names
        bool exists;
    };
    fs::create_directory(at("real"));
    // A relative target counts from the link's folder, not from the current one. A dangling link
    // is no error: the store starts empty, and the flush creates the target.
    const Case cases[] = {
        {"absolute", at("real/a.xml"), at("real/a.xml"), true},
        {"relative", "real/b.xml", at("real/b.xml"), true},
        {"dangling", "real/c.xml", at("real/c.xml"), false},
        {"link to a link", "second.xml", at("real/d.xml"), true},
    };
    fs::create_symlink("real/d.xml", at("second.xml"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string link = at(std::string("store-") + c.name + ".xml");
        fs::create_symlink(c.target, link);
        if (c.exists) writeBytes(c.real, "<settings><entry key=\"a\" type=\"int\">1</entry></settings>");
        Settings s;
        s.open(link);
        EXPECT_EQ(s.getInt("a", 0), c.exists ? 1 : 0);
        s.setInt("a", 2);
        ASSERT_TRUE(s.flush());
        EXPECT_TRUE(fs::is_symlink(link)) << "the link stays";
        // Replacing the link's target text would also leave a link, so the text is compared as
        // well.
        EXPECT_EQ(fs::read_symlink(link), c.target);
        // A second Settings opened on the real path shows that the value reached the target.
        Settings r;
        r.open(c.real);
        EXPECT_EQ(r.getInt("a"), 2);
    }
    for (const auto& n : listing()) EXPECT_EQ(n.find(".tmp-"), std::string::npos) << n;
}

TEST_F(OutsideFiles, ADamagedStoreBehindALinkIsKeptAsideBesideItsTarget) {
    fs::create_directory(at("real"));
    fs::create_symlink("real/store.xml", at("settings.xml"));
    writeBytes(at("real/store.xml"), "garbage");
    LogCapture log;
    Settings s;
    s.open(at("settings.xml"));
    // The copy takes its folder and its name from the target, not from the link.
    EXPECT_EQ(readBytes(at("real/store.xml.damaged-1")), "garbage");
    s.setBool("b", true);
    ASSERT_TRUE(s.flush());
    EXPECT_TRUE(fs::is_symlink(at("settings.xml")));
    EXPECT_NE(readBytes(at("real/store.xml")).find("\"b\""), std::string::npos);
}

}  // namespace
