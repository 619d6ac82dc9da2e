// The game installed as a desktop program: what `cmake --install` puts where
// the desktop looks for it, checked by the desktop's own validators, played
// from a moved prefix and in a window, and the Debian package made from the
// same rules. The prefix is installed once by the Install.IntoAScratchPrefix
// fixture; the tests here only read it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GameHarness.h"
#include "app/Run.h"
#include "window_support.h"

namespace fs = std::filesystem;

namespace {

const fs::path kPrefix = TM_PREFIX;
const std::string kAppId = TM_APP_ID;

std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// A shell command with its stderr in the output too.
CommandRun sh(const std::string& cmd) { return runCommand(cmd + " 2>&1"); }

std::vector<int> iconSizes() {
    std::vector<int> out;
    std::istringstream in(TM_ICON_SIZES);
    for (std::string n; std::getline(in, n, ',');) out.push_back(std::stoi(n));
    return out;
}

fs::path iconFile(const fs::path& share, int size) {
    const std::string dim = std::to_string(size) + "x" + std::to_string(size);
    return share / "icons" / "hicolor" / dim / "apps" / (kAppId + ".png");
}

// The pack as the build made it: each file's path inside it, and its size.
std::map<std::string, uintmax_t> builtPack() {
    std::map<std::string, uintmax_t> out;
    const fs::path root = GameHarness::assetDir();
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) out[fs::relative(e.path(), root).string()] = e.file_size();
    return out;
}

// "Key=value" lines of the desktop entry's main group.
std::map<std::string, std::string> desktopEntry(const fs::path& file) {
    std::map<std::string, std::string> out;
    for (const std::string& l : linesOf(readAll(file))) {
        const size_t eq = l.find('=');
        if (eq != std::string::npos && l[0] != '#' && l[0] != '[') out[l.substr(0, eq)] = l.substr(eq + 1);
    }
    return out;
}

// The libraries the executable asks the dynamic loader for.
std::vector<std::string> neededLibraries(const std::string& exe) {
    std::vector<std::string> out;
    for (const std::string& l : linesOf(sh("readelf -d " + quoted(exe)).output)) {
        const size_t at = l.find("Shared library: [");
        if (at != std::string::npos) out.push_back(l.substr(at + 17, l.find(']', at) - at - 17));
    }
    return out;
}

}  // namespace

// ---- where the pack is looked for

TEST(AssetFolder, GivenBesideTheExecutableOrWhereAnInstallPutsIt) {
    ScratchFolder s("asset-folder");
    struct Case {
        const char* name;
        std::vector<const char*> folders;  // made under the scratch folder
        std::string given;
        const char* found;  // relative to the scratch folder, or the given one
    } cases[] = {
        {"a build tree", {"bin/assets", "share/tidymoor"}, "", "bin/assets"},
        {"an installed prefix", {"share/tidymoor"}, "", "share/tidymoor"},
        {"a pack beside the executable's folder", {"assets"}, "", "assets"},
        {"--assets wins", {"bin/assets", "share/tidymoor"}, "/elsewhere/pack", "/elsewhere/pack"},
        {"nowhere: beside the executable, to say so", {}, "", "bin/assets"},
    };
    for (const Case& c : cases) {
        std::error_code ec;
        fs::remove_all(s.dir, ec);
        fs::create_directories(s.dir / "bin");
        for (const char* f : c.folders) fs::create_directories(s.dir / f);
        const std::string expected = c.given.empty() ? (s.dir / c.found).string() : c.given;
        EXPECT_EQ(findAssetDir(c.given, (s.dir / "bin").string()), expected) << c.name;
    }
}

// ---- the installed prefix

TEST(Installed, EveryPartIsWhereTheDesktopLooksForIt) {
    const fs::path share = kPrefix / "share";
    const fs::path exe = kPrefix / "bin" / "tidymoor";
    std::error_code ec;
    ASSERT_TRUE(fs::is_regular_file(exe, ec)) << exe;
    EXPECT_NE(fs::status(exe, ec).permissions() & fs::perms::others_exec, fs::perms::none) << "not executable by all";
    for (const fs::path& p : {share / "applications" / (kAppId + ".desktop"),
                              share / "metainfo" / (kAppId + ".metainfo.xml"), share / "man" / "man6" / "tidymoor.6.gz"})
        EXPECT_TRUE(fs::is_regular_file(p, ec)) << p;
    for (int size : iconSizes()) {
        std::string error;
        const wintest::Picture icon = wintest::loadPng(iconFile(share, size).string(), error);
        ASSERT_FALSE(icon.empty()) << error;
        EXPECT_EQ(icon.width, size) << iconFile(share, size);
        EXPECT_EQ(icon.height, size) << iconFile(share, size);
    }
    // The pack, whole and alone.
    const auto built = builtPack();
    std::map<std::string, uintmax_t> installed;
    for (const auto& e : fs::recursive_directory_iterator(share / "tidymoor"))
        if (!e.is_directory()) installed[fs::relative(e.path(), share / "tidymoor").string()] = e.file_size();
    EXPECT_EQ(installed, built);
    // Nothing in the executable points back into the build tree.
    const std::string dynamic = sh("readelf -d " + quoted(exe.string())).output;
    EXPECT_FALSE(has(dynamic, "RPATH") || has(dynamic, "RUNPATH")) << dynamic;
}

TEST(Installed, MenuEntryAndMetadataPassTheDesktopsValidators) {
    const fs::path share = kPrefix / "share";
    const fs::path entry = share / "applications" / (kAppId + ".desktop");
    const fs::path meta = share / "metainfo" / (kAppId + ".metainfo.xml");
    for (const std::string& cmd : {"desktop-file-validate " + quoted(entry.string()),
                                   "appstreamcli validate --no-net --strict --explain " + quoted(meta.string())}) {
        const CommandRun r = sh(cmd);
        EXPECT_EQ(r.status, 0) << cmd << "\n" << r.output;
    }
    // What the validators cannot know: the entry and the metadata name what was installed.
    auto e = desktopEntry(entry);
    EXPECT_EQ(e["Exec"], "tidymoor");
    EXPECT_TRUE(fs::exists(kPrefix / "bin" / e["Exec"]));
    EXPECT_EQ(e["Icon"], kAppId);
    EXPECT_EQ(e["Categories"], "Game;KidsGame;");
    EXPECT_FALSE(e["Keywords"].empty());
    EXPECT_EQ(e["StartupWMClass"], "tidymoor") << "the window's class, for the desktop to match it to the entry";
    const std::string xml = readAll(meta);
    EXPECT_TRUE(has(xml, "<launchable type=\"desktop-id\">" + kAppId + ".desktop</launchable>")) << xml;
    EXPECT_TRUE(has(xml, "<release version=\"" TM_VERSION "\"")) << xml;
    EXPECT_TRUE(has(xml, "<content_rating type=\"oars-1.1\">")) << xml;
    EXPECT_TRUE(has(xml, "<screenshot type=\"default\">")) << xml;
}

TEST(Installed, SaysItsVersionAndItsManualNamesEveryOption) {
    const std::string exe = quoted((kPrefix / "bin" / "tidymoor").string());
    const CommandRun version = sh(exe + " --version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, "tidymoor " TM_VERSION "\n");
    const CommandRun help = sh(exe + " --help");
    ASSERT_EQ(help.status, 0) << help.output;
    const CommandRun manual = sh("gzip -dc " + quoted((kPrefix / "share/man/man6/tidymoor.6.gz").string()));
    ASSERT_EQ(manual.status, 0) << manual.output;
    EXPECT_TRUE(has(manual.output, "\"Tidymoor " TM_VERSION "\"")) << "the manual is for another version";
    std::set<std::string> options;
    std::istringstream words(help.output);
    for (std::string w; words >> w;)
        if (w.rfind("--", 0) == 0) options.insert(w);
    EXPECT_GT(options.size(), 10u) << help.output;
    for (const std::string& o : options) {
        std::string roff;  // as the manual writes it: every '-' escaped
        for (char c : o) roff += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_TRUE(has(manual.output, roff)) << "the manual does not say what " << o << " does";
    }
}

// Moved anywhere after the install, the game still finds its pack, plays a
// room through and keeps the progress in the user's data folder.
TEST(Installed, PlaysTheKitchenFromAMovedPrefixAndKeepsItsProgress) {
    ScratchFolder s("moved-prefix");
    const fs::path moved = s.dir / "moved";
    fs::copy(kPrefix, moved, fs::copy_options::recursive);
    fs::create_directories(s.dir / "home");
    const std::string run = "cd " + quoted(s.dir.string()) + " && env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME=" +
                            quoted((s.dir / "home").string()) + " " + quoted((moved / "bin" / "tidymoor").string());
    const CommandRun r = sh(run + " --headless --open 5 --autoplay");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output, "") << "every picture and sound found, nothing to say";
    const std::string store = readAll(s.dir / "home" / ".local" / "share" / "tidymoor" / "settings.xml");
    EXPECT_TRUE(has(store, "key=\"LevelCleaned5\" type=\"bool\">true")) << store;
    // --assets still decides where the pack is.
    const std::string elsewhere = (s.dir / "no-pack-here").string();
    const CommandRun other = sh(run + " --headless --max-time 1 --assets " + quoted(elsewhere));
    EXPECT_EQ(other.status, 0) << other.output;
    EXPECT_TRUE(has(other.output, "asset folder \"" + elsewhere + "\" not found")) << other.output;
}

// The installed game's window carries its name, the class the menu entry
// expects, and the pack's icon.
TEST(InstalledWindow, ShowsTheGamesIconAndName) {
    const std::string missing = wintest::GameRun::missingTools();
    ASSERT_TRUE(missing.empty()) << missing;
    wintest::GameRun run;
    std::string error;
    ASSERT_TRUE(run.start({"--quit-after", "60"}, {}, error)) << error;
    const auto win = run.waitForWindow();  // by its name, "Tidymoor"
    ASSERT_TRUE(win) << "the installed game opened no window named Tidymoor:\n" << run.log();
    const std::string xprop = wintest::findProgram("xprop");
    const auto cls = wintest::runCommand({xprop, "-id", *win, "WM_CLASS"}, {{"DISPLAY", run.display()}});
    ASSERT_TRUE(cls);
    EXPECT_TRUE(has(*cls, "\"tidymoor\"")) << *cls;
    // Every number of the property: width, height, then ARGB pixels. The window
    // may be up a moment before its icon.
    std::optional<std::string> icon;
    for (const auto end = wintest::Clock::now() + wintest::kPatience; wintest::Clock::now() < end;) {
        icon = wintest::runCommand({xprop, "-id", *win, "-f", "_NET_WM_ICON", "32c", "=$0+\n", "_NET_WM_ICON"},
                                   {{"DISPLAY", run.display()}});
        if (!icon || has(*icon, "=")) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(icon);
    std::vector<unsigned long> v;
    {
        std::string text = icon->substr(std::min(icon->size(), icon->find('=') + 1));
        std::replace(text.begin(), text.end(), ',', ' ');
        std::istringstream in(text);
        for (unsigned long n; in >> n;) v.push_back(n);
    }
    ASSERT_GE(v.size(), 2u) << "the window has no icon: " << icon->substr(0, 200);
    ASSERT_EQ(v[0], 128u);
    ASSERT_EQ(v[1], 128u);
    ASSERT_EQ(v.size(), 2u + 128u * 128u);
    const wintest::Picture png =
        wintest::loadPng((kPrefix / "share" / "tidymoor" / "MS" / "Tidymoor_Icon128.png").string(), error);
    ASSERT_FALSE(png.empty()) << error;
    long opaque = 0, same = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const unsigned long argb = v[2 + size_t(y) * 128 + size_t(x)];
            if ((argb >> 24) != 255) continue;
            ++opaque;
            const uint8_t* p = png.at(x, y);
            same += std::abs(int((argb >> 16) & 255) - p[0]) <= 2 && std::abs(int((argb >> 8) & 255) - p[1]) <= 2 &&
                    std::abs(int(argb & 255) - p[2]) <= 2;
        }
    EXPECT_GT(opaque, 128 * 128 / 2) << "the icon is mostly see-through";
    EXPECT_EQ(same, opaque) << "the window's icon is not the pack's";
}

// ---- the Debian package

TEST(Package, HoldsTheGameAndItsDesktopPartsAndNothingFromTheBuildTree) {
    ScratchFolder s("package");
    const CommandRun made = sh(std::string(quoted(TM_CPACK)) + " --config " +
                               quoted(std::string(TM_BUILD_DIR) + "/CPackConfig.cmake") + " -B " + quoted(s.dir.string()));
    ASSERT_EQ(made.status, 0) << made.output;
    std::vector<fs::path> debs;
    for (const auto& e : fs::directory_iterator(s.dir))
        if (e.path().extension() == ".deb") debs.push_back(e.path());
    ASSERT_EQ(debs.size(), 1u) << made.output;
    const std::string deb = debs[0].string();
    EXPECT_EQ(debs[0].filename().string().rfind("tidymoor_" TM_VERSION "_", 0), 0u) << debs[0];

    std::set<std::string> expected = {"./usr/bin/tidymoor", "./usr/share/applications/" + kAppId + ".desktop",
                                      "./usr/share/metainfo/" + kAppId + ".metainfo.xml",
                                      "./usr/share/man/man6/tidymoor.6.gz"};
    for (int size : iconSizes()) expected.insert("." + iconFile("/usr/share", size).string());
    for (const auto& [file, bytes] : builtPack()) expected.insert("./usr/share/tidymoor/" + file);
    std::set<std::string> files;
    const CommandRun list = sh("dpkg-deb --fsys-tarfile " + quoted(deb) + " | tar -t");
    ASSERT_EQ(list.status, 0) << list.output;
    for (const std::string& l : linesOf(list.output))
        if (l.back() != '/') files.insert(l);
    EXPECT_EQ(files, expected);

    // Its dependencies are the packages of the libraries the game links.
    const CommandRun depends = sh("dpkg-deb -f " + quoted(deb) + " Depends");
    ASSERT_EQ(depends.status, 0) << depends.output;
    std::set<std::string> dependsOn;  // the package names, alternatives too
    {
        std::string text = depends.output;
        std::replace(text.begin(), text.end(), '|', ',');
        std::istringstream in(text);
        for (std::string part; std::getline(in, part, ',');) {
            std::istringstream name(part);
            if (std::string n; name >> n) dependsOn.insert(n);
        }
    }
    const std::vector<std::string> libs = neededLibraries(TM_BUILT_EXE);
    ASSERT_FALSE(libs.empty());
    for (const std::string& lib : libs) {
        std::set<std::string> owners;
        for (const std::string& l : linesOf(sh("dpkg -S " + quoted("*/" + lib)).output)) {
            const size_t colon = l.find(':');
            if (colon != std::string::npos && fs::path(l.substr(l.find(": ") + 2)).filename() == lib)
                owners.insert(l.substr(0, colon));
        }
        ASSERT_FALSE(owners.empty()) << "no package holds " << lib;
        const bool named = std::any_of(owners.begin(), owners.end(), [&](const std::string& o) { return dependsOn.count(o) > 0; });
        EXPECT_TRUE(named) << lib << " comes from " << *owners.begin() << ", not in Depends: " << depends.output;
    }

    // The packaged executable runs, and it too points nowhere into the build tree.
    const CommandRun unpacked = sh("dpkg-deb -x " + quoted(deb) + " " + quoted((s.dir / "root").string()));
    ASSERT_EQ(unpacked.status, 0) << unpacked.output;
    const std::string exe = (s.dir / "root" / "usr" / "bin" / "tidymoor").string();
    EXPECT_EQ(sh(quoted(exe) + " --version").output, "tidymoor " TM_VERSION "\n");
    const std::string dynamic = sh("readelf -d " + quoted(exe)).output;
    EXPECT_FALSE(has(dynamic, "RPATH") || has(dynamic, "RUNPATH")) << dynamic;
    EXPECT_FALSE(has(sh("strings " + quoted(exe)).output, TM_BUILD_DIR)) << "the build folder's path is in the binary";
}
