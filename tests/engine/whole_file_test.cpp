// Whether an asset file is whole before a decoder sees it: PNG chunks, a
// font's table directory, an MP3's frames and its Xing/Info length.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "core/whole_file.h"
#include "engine_fixture.h"

namespace {

// The pointer aims into s and owns nothing, so callers keep the string in a local for as long as
// the check reads it.
const unsigned char* u(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// The name doubles as the test's suffix, so it must be unique and hold just letters, digits and
// underscores. make is a plain function pointer, which a lambda without captures converts to, so
// the bytes are built when the case runs.
struct Bytes {
    const char* name;
    std::string (*make)();
    bool whole;
};
// googletest finds this by argument lookup and prints the case's name on failure instead of a dump
// of the struct's raw bytes.
void PrintTo(const Bytes& c, std::ostream* os) { *os << c.name; }

// ---- PNG

std::string pngWith(const std::string& afterHeader) {
    // The first 33 bytes are the 8-byte signature and the IHDR chunk: 4 for its length, 4 for its
    // type, 13 of data and 4 of CRC.
    const std::string whole = enginetest::png(3, 2);
    return whole.substr(0, 33) + afterHeader;  // signature and IHDR, then what the case says
}

// Taking 12 bytes off the end removes exactly the IEND chunk, which has a length, a type and a CRC
// of 4 bytes each and no data. Bytes after IEND do not make a file any less whole.
const Bytes kPngs[] = {
    {"whole", [] { return enginetest::png(5, 4); }, true},
    {"bytes_after_its_end", [] { return enginetest::png(5, 4) + "trailing"; }, true},
    {"empty", [] { return std::string(); }, false},
    {"header_only", [] { return enginetest::png(5, 4).substr(0, 33); }, false},
    {"cut_in_its_data", [] { const std::string p = enginetest::png(40, 40); return p.substr(0, p.size() / 2); }, false},
    {"cut_before_its_end", [] { const std::string p = enginetest::png(5, 4); return p.substr(0, p.size() - 12); }, false},
    {"data_with_a_bad_crc",
     [] {
         std::string p = enginetest::png(5, 4);
         // One flipped bit leaves the file's size and the chunk lengths as they were, so the
         // damage shows only when the CRC is computed.
         p[45] = static_cast<char>(p[45] ^ 0x20);  // inside IDAT
         return p;
     },
     false},
    {"a_chunk_longer_than_the_file", [] { return pngWith(enginetest::be32(0x7FFFFFF0u) + "IDAT"); }, false},
    {"data_before_its_header",
     [] {
         const std::string p = enginetest::png(5, 4);
         // The extra IDAT goes between the 8-byte signature and the IHDR, and the complete
         // original follows, so the order of the chunks is what has to be noticed.
         return p.substr(0, 8) + enginetest::chunk("IDAT", "x") + p.substr(8);
     },
     false},
};

class PngBytes : public ::testing::TestWithParam<Bytes> {};

TEST_P(PngBytes, IsWholeOnlyWithEveryChunkInPlace) {
    const std::string b = GetParam().make();
    const std::string fault = moor::pngLayoutFault(u(b), b.size());
    EXPECT_EQ(fault.empty(), GetParam().whole) << fault;
}

INSTANTIATE_TEST_SUITE_P(Cases, PngBytes, ::testing::ValuesIn(kPngs), [](const auto& i) { return i.param.name; });

// ---- fonts

// A font of `tables` records, each `length` bytes of data after the directory.
std::string font(int tables, uint32_t length, const std::string& tag = std::string("\0\1\0\0", 4)) {
    // The braces make a two-character string, the table count as a big-endian 16-bit number with a
    // zero high byte; parentheses would mean zero copies of a character. The six zeros fill the
    // header up to 12 bytes.
    std::string f = tag + std::string{0, static_cast<char>(tables)} + std::string(6, '\0');
    // Table data begins after the 12-byte header and a 16-byte record per table: for 3 tables at
    // 12 + 48 = 60.
    const uint32_t start = 12 + 16 * static_cast<uint32_t>(tables);
    // A record is a tag, a checksum, an offset and a length, 4 bytes each. The checksum stays 0
    // even in the fonts expected to fit, so a check that compared checksums would fail these
    // cases.
    for (int i = 0; i < tables; ++i)
        f += "tab" + std::string(1, static_cast<char>('a' + i)) + enginetest::be32(0) +
             enginetest::be32(start + length * static_cast<uint32_t>(i)) + enginetest::be32(length);
    return f + std::string(length * static_cast<size_t>(tables), 'x');
}

struct FontCase {
    const char* name;
    std::string bytes;
    moor::FontFile is;
};
void PrintTo(const FontCase& c, std::ostream* os) { *os << c.name; }

// Font files are read through the file service the desktop backends give.
class FontFiles : public ::testing::TestWithParam<FontCase> {
protected:
    void SetUp() override { moor::useFileSystem(&moor::desktop::files()); }
};

TEST_P(FontFiles, AreCheckedByTheirTableDirectory) {
    // The case's name goes into the path, so cases running at the same time do not overwrite each
    // other's file.
    const std::string path = ::testing::TempDir() + "whole_file_" + GetParam().name + ".ttf";
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before the check opens the path.
    std::ofstream(path, std::ios::binary) << GetParam().bytes;
    EXPECT_EQ(moor::checkFontFile(path), GetParam().is);
    std::remove(path.c_str());
}

// Tables start at 60, 160 and 260 and the last ends at 360, the file's size. One byte less cuts
// the last table, and 30 bytes end inside the second directory record, which starts at 28.
const std::string kFont = font(3, 100);
INSTANTIATE_TEST_SUITE_P(
    Cases, FontFiles,
    ::testing::Values(FontCase{"whole", kFont, moor::FontFile::Fits},
                      FontCase{"open_type", font(2, 40, "OTTO"), moor::FontFile::Fits},
                      FontCase{"last_table_cut", kFont.substr(0, kFont.size() - 1), moor::FontFile::CutOff},
                      FontCase{"cut_in_its_directory", kFont.substr(0, 30), moor::FontFile::CutOff},
                      FontCase{"no_tables", font(0, 0), moor::FontFile::CutOff},
                      FontCase{"empty", "", moor::FontFile::NotSfnt},
                      FontCase{"not_a_font", "GIF89a and more, much more than twelve bytes", moor::FontFile::NotSfnt},
                      FontCase{"collection_pointing_past_its_end",
                               "ttcf" + enginetest::be32(0x10000) + enginetest::be32(1) + enginetest::be32(5000),
                               moor::FontFile::CutOff}),
    [](const auto& i) { return std::string(i.param.name); });

using FontFilesOnDisk = FontFiles;

TEST_F(FontFilesOnDisk, AFolderOrNothingCannotBeRead) {
    EXPECT_EQ(moor::checkFontFile(::testing::TempDir()), moor::FontFile::Unreadable);
    EXPECT_EQ(moor::checkFontFile(::testing::TempDir() + "no-such-font.ttf"), moor::FontFile::Unreadable);
}

// ---- MP3

// MPEG-1 layer III, 128 kbit/s at 44.1 kHz, no padding: 417-byte frames.
const std::string kFrameHeader("\xFF\xFB\x90\x00", 4);
// 144 * 128000 / 44100 is 417.96, and without padding the fraction is dropped.
constexpr size_t kFrame = 417;

std::string frames(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += kFrameHeader + std::string(kFrame - 4, '\0');
    return s;
}

// A first frame holding an Info tag that says the stream is `bytes` long.
std::string infoFrame(uint32_t bytes) {
    // The tag sits at offset 36, after the 4-byte header and the 32 bytes of side information of
    // an MPEG-1 stereo frame. Flags of 3 announce two fields, the frame count, fixed here at 4,
    // and then the byte count.
    std::string f = kFrameHeader + std::string(32, '\0') + "Info" + enginetest::be32(3) + enginetest::be32(4) +
                    enginetest::be32(bytes);
    // Padding to a full 417 bytes puts the next header where the frame length says. The Info frame
    // counts towards the stated length: with frames(3) after it the file has 4 * 417 = 1668 bytes,
    // with frames(1) just 834.
    return f + std::string(kFrame - f.size(), '\0');
}

struct Mp3Case {
    const char* name;
    std::string bytes;
    const char* fault;  // "" when whole
};
void PrintTo(const Mp3Case& c, std::ostream* os) { *os << c.name; }

class Mp3Bytes : public ::testing::TestWithParam<Mp3Case> {};

TEST_P(Mp3Bytes, AreWholeOrSayWhatIsWrong) {
    const Mp3Case& c = GetParam();
    const std::string fault = moor::mp3Fault(u(c.bytes), c.bytes.size());
    // An empty search text is found in any string, so a whole file needs the comparison with "" to
    // prove that no fault was reported.
    if (!*c.fault) EXPECT_EQ(fault, "");
    else EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
}

// The tag's size field says 10, which leaves out its own 10-byte header, so the first frame starts
// at byte 20. The explicit length keeps the zero bytes in the literal.
const std::string kId3 = std::string("ID3\x03\x00\x00\x00\x00\x00\x0A", 10) + std::string(10, '\0');
INSTANTIATE_TEST_SUITE_P(
    Cases, Mp3Bytes,
    ::testing::Values(Mp3Case{"frames", frames(4), ""}, Mp3Case{"one_frame", frames(1), ""},
                      Mp3Case{"after_a_tag", kId3 + frames(3), ""},
                      Mp3Case{"as_long_as_its_info_says", infoFrame(4 * kFrame) + frames(3), ""},
                      Mp3Case{"shorter_than_its_info_says", infoFrame(4 * kFrame) + frames(1), "is cut off"},
                      Mp3Case{"empty", "", "holds no sound"}, Mp3Case{"only_a_tag", kId3, "holds no sound"},
                      Mp3Case{"not_mpeg", "RIFF and then some bytes of another kind", "does not start with MPEG audio"},
                      Mp3Case{"junk_after_its_first_frame", frames(1) + "junk that is no frame", "past its first frame"},
                      Mp3Case{"cut_in_its_first_frame", frames(1).substr(0, 200), "cut off within its first frame"}),
    [](const auto& i) { return std::string(i.param.name); });

}  // namespace
