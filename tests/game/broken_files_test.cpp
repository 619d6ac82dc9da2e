// Broken files from outside, through the real executable: a damaged copy of the
// whole asset pack played on every screen, headless and in an offscreen window
// (where pictures, sounds and the font are really decoded), and settings
// stores that are no store at all.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Activities.h"
#include "GameHarness.h"
#include "base/Activity.h"
#include "app/Router.h"

namespace fs = std::filesystem;

namespace {

void expectNoSanitizerReport(const ExeRun& r) {
    for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:", "terminate called"})
        EXPECT_FALSE(has(r.output, report)) << r.output.substr(0, 4000);
}

// ---- the damaged pack

enum class Damage { CutOff, Empty, Garbage, Missing, Folder };
constexpr int kDamages = 5;
const char* const kKinds[] = {".png", ".plist", ".mp3", ".ttf"};

struct Damaged {
    std::string name;  // the file's name, as the game asks for it
    Damage damage;
};

// A copy of the pack at `dir` in which file i of each kind (in path order)
// gets damage (i + shift) % 5: every pack holds every damage of every kind (the
// one font gets damage `shift`), and over five packs each file has each damage.
std::vector<Damaged> damagePack(const std::string& dir, int shift) {
    fs::copy(GameHarness::assetDir(), dir, fs::copy_options::recursive);
    std::map<std::string, std::vector<fs::path>> byKind;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file())
            for (const char* k : kKinds)
                if (e.path().extension() == k) byKind[k].push_back(e.path());
    std::mt19937 rng(static_cast<unsigned>(shift) + 1);
    std::vector<Damaged> out;
    for (auto& [kind, files] : byKind) {
        std::sort(files.begin(), files.end());
        for (size_t i = 0; i < files.size(); ++i) {
            const fs::path& p = files[i];
            const auto d = static_cast<Damage>((i + static_cast<size_t>(shift)) % kDamages);
            std::string bytes = readAll(p.string());
            switch (d) {
                case Damage::CutOff: bytes.resize(bytes.size() * 2 / 5); break;
                case Damage::Empty: bytes.clear(); break;
                case Damage::Garbage:
                    for (char& c : bytes) c = static_cast<char>(rng());
                    break;
                case Damage::Missing:
                case Damage::Folder: break;
            }
            if (d == Damage::Missing || d == Damage::Folder) {
                fs::remove(p);
                if (d == Damage::Folder) fs::create_directory(p);
            } else {
                std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
            }
            out.push_back({p.filename().string(), d});
        }
    }
    return out;
}

// Lines of `output` that name the file `name` ("name" or .../name).
int linesNaming(const std::vector<std::string>& lines, const std::string& name) {
    int n = 0;
    for (const std::string& l : lines)
        n += has(l, "\"" + name + "\"") || has(l, "/" + name + "\"") || has(l, "/" + name + ")");
    return n;
}

struct Screen {
    std::string name;
    int code;  // 0: from the title, as the game starts
};

std::vector<Screen> screens() {
    std::vector<Screen> v{{"Title", 0}};
    for (const Activity& a : activityTable())
        if (Router::hasActivity(a.code)) v.push_back({a.screen, a.code});
    return v;
}

struct PackCase {
    Screen screen;
    bool window;  // else headless
    int shift;
};

std::string packCaseName(const PackCase& c) {
    return c.screen.name + (c.window ? "_Window" : "_Headless") + "_pack" + std::to_string(c.shift);
}
void PrintTo(const PackCase& c, std::ostream* os) { *os << packCaseName(c); }

// Each screen headless and in a window, on packs damaged differently; the car
// repair (the one screen with text) on every pack, so the font has every damage.
std::vector<PackCase> packCases() {
    std::vector<PackCase> v;
    const std::vector<Screen> all = screens();
    for (size_t i = 0; i < all.size(); ++i) {
        const int headless = static_cast<int>(i % kDamages), window = static_cast<int>((i + 2) % kDamages);
        v.push_back({all[i], false, headless});
        v.push_back({all[i], true, window});
        if (all[i].code == 10)
            for (int s = 0; s < kDamages; ++s) {
                if (s != headless) v.push_back({all[i], false, s});
                if (s != window) v.push_back({all[i], true, s});
            }
    }
    return v;
}

class DamagedPack : public ::testing::TestWithParam<PackCase> {};

// Every damaged file gives a placeholder or silence and one line, however long
// the screen is up and whatever the demo does on it; nothing crashes.
TEST_P(DamagedPack, EveryBrokenFileIsAPlaceholderOrSilenceWithOneLine) {
    const PackCase& c = GetParam();
    ScratchFolder s("damaged-" + packCaseName(c));
    const std::string pack = s.in("assets");
    const std::vector<Damaged> damaged = damagePack(pack, c.shift);

    std::vector<std::string> argv{TIDYMOOR_EXE};
    if (!c.window) argv.push_back("--headless");
    if (c.screen.code) argv.insert(argv.end(), {"--open", std::to_string(c.screen.code)});
    // Headless the demo plays on for long; a window runs in real time.
    argv.insert(argv.end(), {"--autoplay", c.window ? "--quit-after" : "--max-time", c.window ? "10" : "300", "--assets",
                             pack, "--settings", s.in("settings.xml")});
    std::map<std::string, std::string> env;
    if (c.window) env = {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}, {"SDL_RENDER_DRIVER", "software"}};
    const ExeRun r = runExe(argv, env, s.dir);

    ASSERT_EQ(r.status, 0) << r.output.substr(0, 4000);
    expectNoSanitizerReport(r);
    const std::vector<std::string> lines = linesOf(r.output);
    std::set<std::string> distinct;
    for (const std::string& l : lines) {
        // The decoders say nothing of their own: every line is the game's, once.
        EXPECT_EQ(l.rfind("tidymoor: ", 0), 0u) << "not the game's: " << l;
        EXPECT_TRUE(distinct.insert(l).second) << "said again: " << l;
    }
    int named = 0;
    for (const Damaged& d : damaged) {
        const int n = linesNaming(lines, d.name);
        EXPECT_LE(n, 1) << d.name << " is named " << n << " times";
        named += n;
    }
    EXPECT_GT(named, 0) << "no damaged file was asked for:\n" << r.output;
    auto damageOf = [&](const std::string& name) {
        for (const Damaged& d : damaged)
            if (d.name == name) return d.damage;
        ADD_FAILURE() << name << " is not in the pack";
        return Damage::Missing;
    };
    // What every screen surely uses says so, whatever its damage: the music
    // (headless only a missing one: nothing there decodes sound) and the car repair's font.
    const Damage music = damageOf("Tidymoor_BGMusic.mp3");
    if (c.window || music == Damage::Missing || music == Damage::Folder)
        EXPECT_EQ(linesNaming(lines, "Tidymoor_BGMusic.mp3"), 1) << r.output;
    if (c.screen.code == 10) EXPECT_EQ(linesNaming(lines, "arial.ttf"), 1) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Screens, DamagedPack, ::testing::ValuesIn(packCases()),
                         [](const auto& info) { return packCaseName(info.param); });

// ---- pictures missing: every place can still be finished

// Headless the game sees nothing of a picture but its size, and a placeholder
// has the size the pack's index states, so to every rule a missing picture is
// the picture. These are the pictures whose size the rules measure: removed
// one at a time from the pack (each of its pictures, for the places that show
// it), each of them alone left its place unfinishable while placeholders were
// all 64 x 64 — a tool's working end off the screen, a pipe that never meets
// its end, puzzle pieces that never fit.
struct Measured {
    const char* picture;
    int code;
};
const Measured kMeasured[] = {
    {"Pool_pipe.png", 2},          {"BathView_Toilet_Water-pipe.png", 3}, {"AirTool_Use_2.png", 10},
    {"BlowerTool_Use.png", 10},    {"CarWashTool_Use_3.png", 10},         {"PipeTool_Use.png", 10},
    {"Puzzle6_1_2.png", 8},        {"Puzzle6_1_4.png", 8},                {"Puzzle6_1_5.png", 8},
    {"Puzzle6_1_6.png", 8},
};

struct MissingCase {
    std::string name;
    int code;
    std::string picture;  // the one missing; empty: every picture of the pack
};
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

std::vector<MissingCase> missingCases() {
    std::vector<MissingCase> v;
    for (const Activity& a : activityTable())
        if (Router::hasActivity(a.code)) v.push_back({std::string(a.screen) + "_OnPlaceholdersOnly", a.code, ""});
    for (const Measured& m : kMeasured) {
        std::string name = std::string(Router::activityName(m.code)) + "_Without_" + m.picture;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        v.push_back({name, m.code, m.picture});
    }
    return v;
}

// The keys the activity stores once done: its own, and those of what its select screen offers.
std::vector<std::string> doneKeys(int code) {
    std::vector<std::string> keys;
    for (const Activity& a : activityTable()) {
        if (!a.progressKey || (a.code != code && a.select != code)) continue;
        char key[48];
        std::snprintf(key, sizeof key, a.progressKey, a.code);
        keys.push_back(key);
    }
    return keys;
}

class MissingPictures : public ::testing::TestWithParam<MissingCase> {};

// The demo finishes the place (the run ends by itself, on the map, with its
// progress stored) on a pack without that picture, or without any picture.
TEST_P(MissingPictures, EveryPlaceIsFinishedByTheDemo) {
    const MissingCase& c = GetParam();
    ScratchFolder s("missing-" + c.name);
    const std::string pack = s.in("assets"), dump = s.in("dump.jsonl");
    fs::copy(GameHarness::assetDir(), pack, fs::copy_options::recursive);
    int removed = 0;
    for (const auto& e : fs::recursive_directory_iterator(pack)) {
        if (!e.is_regular_file() || e.path().extension() != ".png") continue;
        if (c.picture.empty() || e.path().filename() == c.picture) removed += fs::remove(e.path());
    }
    ASSERT_GT(removed, 0) << c.picture << " is not in the pack";
    const double limit = 900;
    const ExeRun r = runExe({TIDYMOOR_EXE, "--headless", "--open", std::to_string(c.code), "--autoplay", "--max-time",
                             "900", "--assets", pack, "--settings", s.in("settings.xml"), "--dump", dump},
                            {}, s.dir);
    ASSERT_EQ(r.status, 0) << r.output.substr(0, 4000);
    expectNoSanitizerReport(r);
    const std::vector<std::string> dumps = linesOf(readAll(dump));
    ASSERT_FALSE(dumps.empty());
    const std::string& last = dumps.back();
    const size_t at = last.find("\"time\":");
    ASSERT_NE(at, std::string::npos);
    EXPECT_LT(std::strtod(last.c_str() + at + 7, nullptr), limit) << "the demo did not finish: " << last.substr(0, 300);
    EXPECT_TRUE(has(last, "\"screen\":\"LevelScreen\"")) << last.substr(0, 300);
    for (const std::string& key : doneKeys(c.code)) EXPECT_TRUE(has(last, "\"" + key + "\":true")) << key;
}

INSTANTIATE_TEST_SUITE_P(Packs, MissingPictures, ::testing::ValuesIn(missingCases()),
                         [](const auto& info) { return info.param.name; });

// ---- settings stores that are no store

struct StoreCase {
    const char* name;
    void (*make)(const std::string& path);
    const char* says;
};
void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.name; }

// What a store would hold if it were read: progress the defaults do not have.
const char* const kGoodStore =
    "<?xml version=\"1.0\"?>\n<settings>\n  <entry key=\"LevelCleaned5\" type=\"bool\">true</entry>\n</settings>\n";

const StoreCase kStores[] = {
    {"garbage",
     [](const std::string& p) {
         std::mt19937 rng(3);
         std::string b(3000, '\0');
         for (char& c : b) c = static_cast<char>(rng());
         std::ofstream(p, std::ios::binary) << b;
     },
     "not XML"},
    {"truncated", [](const std::string& p) { std::ofstream(p) << std::string(kGoodStore).substr(0, 70); }, "not XML"},
    {"empty", [](const std::string& p) { std::ofstream{p}; }, "not XML"},
    {"folder", [](const std::string& p) { fs::create_directory(p); }, "is a folder"},
    {"link_loop", [](const std::string& p) { fs::create_symlink(fs::path(p).filename(), p); }, "symbolic links"},
    // Sparse: a hundred megabytes that cost nothing to make, and all of it if read.
    {"hundred_megabytes",
     [](const std::string& p) {
         std::ofstream(p) << kGoodStore;
         fs::resize_file(p, 100ull << 20);
     },
     "larger than"},
};

class StoreFile : public ::testing::TestWithParam<StoreCase> {};

// The game starts on the defaults with one line, the old file is kept aside
// as it was, and the next save is a good store in its place.
TEST_P(StoreFile, GivesTheDefaultsKeepsTheFileAsideAndSavesAfresh) {
    const StoreCase& c = GetParam();
    ScratchFolder s(std::string("store-") + c.name);
    const std::string store = s.in("settings.xml"), dump = s.in("dump.jsonl");
    c.make(store);
    const auto sizeOf = [](const std::string& p) {
        std::error_code ec;
        return fs::is_regular_file(fs::symlink_status(p, ec)) ? fs::file_size(p, ec) : 0;
    };
    const uintmax_t before = sizeOf(store);
    const ExeRun r = runExe({TIDYMOOR_EXE, "--headless", "--open", "5", "--autoplay", "--max-time", "600", "--settings",
                          store, "--dump", dump},
                         {}, s.dir);
    EXPECT_EQ(r.status, 0) << r.output;
    expectNoSanitizerReport(r);
    const std::vector<std::string> lines = linesOf(r.output);
    ASSERT_EQ(lines.size(), 1u) << r.output;
    EXPECT_TRUE(has(lines[0], "is damaged or unreadable")) << lines[0];
    EXPECT_TRUE(has(lines[0], c.says)) << lines[0];
    EXPECT_TRUE(has(lines[0], "using defaults, old file kept as " + store + ".damaged-1")) << lines[0];
    std::error_code ec;
    EXPECT_TRUE(fs::exists(fs::symlink_status(store + ".damaged-1", ec))) << "not kept aside";
    EXPECT_EQ(sizeOf(store + ".damaged-1"), before) << "kept aside as it was";
    // The demo finished the kitchen on the defaults: the store is good and holds it, and only it.
    const std::string saved = readAll(store);
    EXPECT_TRUE(has(saved, "key=\"LevelCleaned5\" type=\"bool\">true")) << saved;
    EXPECT_TRUE(has(readAll(dump), "\"LevelCleaned5\":true"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, StoreFile, ::testing::ValuesIn(kStores), [](const auto& info) { return info.param.name; });

// A hundred megabytes of store is refused from its size, never read into memory.
TEST(StoreFileSize, AHundredMegabyteStoreIsNotRead) {
    ScratchFolder s("store-size");
    const std::string small = s.in("small.xml"), big = s.in("big.xml");
    std::ofstream(small) << kGoodStore;
    {
        // Written, not sparse: a reader would have it all to take in.
        std::ofstream out(big, std::ios::binary);
        const std::string block(1 << 20, 'x');
        for (int i = 0; i < 100; ++i) out << block;
    }
    auto run = [&](const std::string& store) {
        return runExe({TIDYMOOR_EXE, "--headless", "--max-time", "2", "--settings", store}, {}, s.dir);
    };
    const ExeRun usual = run(small), huge = run(big);
    EXPECT_EQ(huge.status, 0) << huge.output;
    EXPECT_TRUE(has(huge.output, "larger than 4 MiB")) << huge.output;
    EXPECT_LT(huge.maxRssKb, usual.maxRssKb + 50 * 1024) << "peak memory " << huge.maxRssKb << " KiB against "
                                                         << usual.maxRssKb << " KiB with a small store";
}

// `from` again at `to`: hard links where the file system allows them, copies where not.
void linkOrCopyTree(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (auto it = fs::recursive_directory_iterator(from); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path there = to / fs::relative(it->path(), from);
        if (it->is_directory()) {
            fs::create_directories(there);
            continue;
        }
        std::error_code ec;
        fs::create_hard_link(it->path(), there, ec);
        if (ec) fs::copy_file(it->path(), there);
    }
}

// A store this user may not read: as root, the game runs as nobody, from a
// copy of the executable and the pack in its scratch folder, since the build
// tree may be where nobody can reach (root's home, a folder made by mktemp).
TEST(StoreFileAccess, AStoreThatCannotBeReadGivesTheDefaultsAndIsKeptAside) {
    ScratchFolder s("store-unreadable");
    fs::permissions(s.dir, fs::perms::all);
    const std::string store = s.in("settings.xml");
    std::ofstream(store) << kGoodStore;
    fs::permissions(store, fs::perms::none);
    std::vector<std::string> argv{TIDYMOOR_EXE, "--headless", "--max-time", "2", "--settings", store, "--dump",
                                  s.in("dump.jsonl")};
    if (geteuid() == 0) {
        const char* setpriv = "/usr/bin/setpriv";
        if (access(setpriv, X_OK) != 0) GTEST_SKIP() << "root, and no setpriv to run the game as another user";
        const std::vector<std::string> asNobody{setpriv, "--reuid=65534", "--regid=65534", "--clear-groups"};
        // The process's scratch folder is nobody's way in to this test's.
        fs::permissions(fs::path(s.dir).parent_path(), fs::perms::others_exec | fs::perms::group_exec,
                        fs::perm_options::add);
        const std::string exe = s.in("bin/tidymoor"), pack = s.in("pack");
        linkOrCopyTree(GameHarness::assetDir(), pack);
        fs::create_directories(s.in("bin"));
        std::error_code ec;
        fs::create_hard_link(TIDYMOOR_EXE, exe, ec);
        if (ec) fs::copy_file(TIDYMOOR_EXE, exe);
        std::vector<std::string> probe = asNobody;
        probe.insert(probe.end(), {"/bin/sh", "-c", "test -r \"$0\" -a -x \"$0\" && exec \"$1\" --help", pack + "/MS", exe});
        if (runExe(probe, {}, s.dir).status != 0)
            GTEST_SKIP() << "nobody cannot reach the temp folder " << fs::temp_directory_path();
        argv[0] = exe;
        argv.insert(argv.end(), {"--assets", pack});
        argv.insert(argv.begin(), asNobody.begin(), asNobody.end());
    }
    const ExeRun r = runExe(argv, {}, s.dir);
    EXPECT_EQ(r.status, 0) << r.output;
    expectNoSanitizerReport(r);
    const std::vector<std::string> lines = linesOf(r.output);
    ASSERT_EQ(lines.size(), 1u) << r.output;
    EXPECT_TRUE(has(lines[0], "(Permission denied); using defaults, old file kept as " + store + ".damaged-1")) << lines[0];
    EXPECT_FALSE(has(readAll(s.in("dump.jsonl")), "LevelCleaned5")) << "the store was read after all";
    std::error_code ec;
    EXPECT_TRUE(fs::exists(store + ".damaged-1", ec));
}

}  // namespace
