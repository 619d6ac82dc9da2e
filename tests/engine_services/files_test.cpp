/*
 * Checks how a relative asset name becomes a path on disk, using a small tree of files under two
 * roots. The fixture writes the tree and sets the roots; a test then sets search paths, looks
 * names up and compares the file found with the one expected. Since each file written by the
 * fixture holds its own relative path, reading a result tells which copy was picked. Other tests
 * cover names that must not match and the difference between an empty file and an unreadable one.
 */
#include "core/files.h"
#include "scratch_dir.h"

namespace {

using moor::Files;

// Two asset roots; "x.png" and friends placed so each lookup rule picks a different copy.
class FilesTest : public ScratchDir {
protected:
    // The base class must run first, because at() builds its paths from the folder made there.
    void SetUp() override {
        ScratchDir::SetUp();
        for (const char* rel : {"A/x.png", "A/first/both.png", "A/second/both.png", "B/first/onlyB.png",
                                "A/second/onlyB.png", "A/first/inA.png", "B/first/inA.png",
                                "A/LivingRoom Cleaning/Living Room Sofa.png", "A/first/a..b.png",
                                "secret.txt", "A/sub/nested/deep.plist"})
            writeBytes(at(rel), rel);
        // A folder with an image's name, which a lookup that tests for mere existence would
        // wrongly return.
        std::filesystem::create_directories(at("A/first/folder.png"));
        // The order matters: first/inA.png exists under both roots, and A has to win.
        files_.setRoots({at("A"), at("B")});
    }
    Files files_;
};

TEST_F(FilesTest, DefaultsAreTheCurrentFolder) {
    Files f;
    EXPECT_EQ(f.roots(), std::vector<std::string>{"."});
    EXPECT_EQ(f.searchPaths(), std::vector<std::string>{""});
}

TEST_F(FilesTest, ResolvesInSearchPathOrderThenRootOrder) {
    struct Case {
        std::vector<std::string> paths;
        std::string name;
        std::string expected;  // relative to the scratch folder; empty: no match
    };
    const Case cases[] = {
        {{""}, "x.png", "A/x.png"},
        {{"first", "second"}, "both.png", "A/first/both.png"},
        {{"second", "first"}, "both.png", "A/second/both.png"},
        // Each path tries every root before the next path.
        {{"first", "second"}, "onlyB.png", "B/first/onlyB.png"},
        // Within one path the earlier root wins.
        {{"first"}, "inA.png", "A/first/inA.png"},
        {{"LivingRoom Cleaning"}, "Living Room Sofa.png", "A/LivingRoom Cleaning/Living Room Sofa.png"},
        {{"first", ""}, "x.png", "A/x.png"},
        {{"", "first"}, "sub/nested/deep.plist", "A/sub/nested/deep.plist"},
        {{"first/"}, "a..b.png", "A/first/a..b.png"},
        {{"first"}, "folder.png", ""},
        {{"first"}, "missing.png", ""},
        {{}, "x.png", ""},
        {{"first"}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        files_.setSearchPaths(c.paths);
        const std::string got = files_.fullPath(c.name);
        if (c.expected.empty()) {
            EXPECT_EQ(got, "");
            EXPECT_FALSE(files_.exists(c.name));
        } else {
            // Compares the files and not the spelling of their paths, so a doubled slash, as
            // "first/" may give, does no harm.
            EXPECT_TRUE(std::filesystem::equivalent(got, at(c.expected))) << got;
            EXPECT_EQ(Files::readFile(got), c.expected);
        }
    }
}

TEST_F(FilesTest, NamesThatLeaveTheAssetFoldersNeverMatch) {
    // "first" lets "../../secret.txt" climb from A/first to the real secret.txt, so a lookup that
    // followed ".." would find a file.
    files_.setSearchPaths({"", "first", "sub/nested"});
    // The last name has a zero byte after "x.png". Cut there, as a C string would be, it would
    // name the existing A/x.png; the length of 23 keeps the rest.
    const std::string names[] = {
        "../secret.txt",
        "../../secret.txt",
        "first/../../secret.txt",
        "..",
        "sub/..",
        "./../secret.txt",
        "first/../x.png",  // would stay inside, but ".." is refused outright
        at("secret.txt"),
        at("A/x.png"),
        std::string("x.png\0/../../secret.txt", 23),
    };
    for (const auto& n : names) EXPECT_EQ(files_.fullPath(n), "") << n;
}

TEST_F(FilesTest, AbsoluteSearchPathIsUsedAsIs) {
    files_.setSearchPaths({at("B/first")});
    EXPECT_TRUE(std::filesystem::equivalent(files_.fullPath("onlyB.png"), at("B/first/onlyB.png")));
    // From B/first this path leads to the existing secret.txt, so an absolute search path does not
    // relax the rule about "..".
    EXPECT_EQ(files_.fullPath("../../secret.txt"), "");
}

TEST_F(FilesTest, ReadFileReturnsExactBytesOrNothing) {
    // The length is given because the text starts with a zero byte. The CR and LF would show any
    // text-mode translation.
    const std::string bytes("\0\x01\xff\r\n end", 9);
    writeBytes(at("bin.dat"), bytes);
    writeBytes(at("empty.dat"), "");
    EXPECT_EQ(Files::readFile(at("bin.dat")), bytes);
    // An empty file gives an empty string, which callers can tell from the nullopt of a failed
    // read.
    EXPECT_EQ(Files::readFile(at("empty.dat")), std::string());
    EXPECT_EQ(Files::readFile(at("nope.dat")), std::nullopt);
    EXPECT_EQ(Files::readFile(at("A/first")), std::nullopt) << "a folder is not a file";
}

}  // namespace
