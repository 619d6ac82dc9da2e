// PNG files whose chunks and CRCs are all right and still are no picture
// (image data that is junk, a header no decoder takes), and pictures with
// chunks libpng has words for: both backends take the same ones, say why
// they refuse the others in the game's one line, and libpng says nothing.
#include <unistd.h>
#include <zlib.h>

#include <cstdio>

#include "backend/desktop/png_check.h"
#include "backend/headless/headless.h"
#include "backend/sdl/sdl_render.h"
#include "PngBytes.h"
#include "sdl_fixture.h"

using namespace moor;

namespace {

using pngbytes::be32;
using pngbytes::chunk;

std::string deflated(const std::string& raw) {
    uLongf n = compressBound(raw.size());
    std::string out(n, '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(raw.data()), raw.size(), 6),
              Z_OK);
    out.resize(n);
    return out;
}

struct Picture {
    uint32_t w = 5, h = 4;
    int depth = 8, colour = 6, interlace = 0;
    std::string before;  // chunks between the header and the image data
    std::string after;   // chunks between the image data and the end
    int compression = 0, filterMethod = 0;
};

// The filtered rows of `p`, each filter `filter` (0: none), every pass of an interlaced one.
std::string rows(const Picture& p, int filter = 0) {
    static const int channels[7] = {1, 0, 3, 1, 2, 0, 4};
    const uint64_t bits = uint64_t(p.depth) * channels[p.colour];
    std::string raw;
    auto pass = [&](uint64_t w, uint64_t h) {
        if (w == 0 || h == 0) return;
        for (uint64_t y = 0; y < h; ++y) raw += static_cast<char>(filter) + std::string((w * bits + 7) / 8, '\x11');
    };
    if (!p.interlace) {
        pass(p.w, p.h);
    } else {
        const uint32_t x0[7] = {0, 4, 0, 2, 0, 1, 0}, y0[7] = {0, 0, 4, 0, 2, 0, 1};
        const uint32_t dx[7] = {8, 8, 4, 4, 2, 2, 1}, dy[7] = {8, 8, 8, 4, 4, 2, 2};
        for (int i = 0; i < 7; ++i)
            pass(p.w > x0[i] ? (p.w - x0[i] + dx[i] - 1) / dx[i] : 0, p.h > y0[i] ? (p.h - y0[i] + dy[i] - 1) / dy[i] : 0);
    }
    return raw;
}

std::string header(const Picture& p, size_t length = 13) {
    std::string ihdr = be32(p.w) + be32(p.h) + static_cast<char>(p.depth) + static_cast<char>(p.colour) +
                       static_cast<char>(p.compression) + static_cast<char>(p.filterMethod) + static_cast<char>(p.interlace);
    ihdr.resize(length, '\0');
    return chunk("IHDR", ihdr);
}

std::string png(const Picture& p, const std::string& idats) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + header(p) + p.before + idats + p.after + chunk("IEND", "");
}
std::string png(const Picture& p) { return png(p, chunk("IDAT", deflated(rows(p)))); }

Picture with(std::function<void(Picture&)> f) {
    Picture p;
    f(p);
    return p;
}

const std::string kPalette = chunk("PLTE", std::string(3 * 16, '\x40'));

struct OddPng {
    const char* name;
    std::function<std::string()> bytes;
    const char* fault;  // what the line says; empty: a picture
};
void PrintTo(const OddPng& c, std::ostream* os) { *os << c.name; }

const OddPng kPngs[] = {
    // Pictures, however they are made up.
    {"rgba", [] { return png(Picture{}); }, ""},
    {"grey_one_bit", [] { return png(with([](Picture& p) { p.depth = 1, p.colour = 0, p.w = 13; })); }, ""},
    {"palette_with_transparency",
     [] { return png(with([](Picture& p) { p.depth = 4, p.colour = 3, p.before = kPalette + chunk("tRNS", std::string("\x00\x80", 2)); })); },
     ""},
    {"interlaced_sixteen_bit", [] { return png(with([](Picture& p) { p.depth = 16, p.colour = 2, p.interlace = 1, p.w = 13, p.h = 7; })); },
     ""},
    {"interlaced_one_pixel", [] { return png(with([](Picture& p) { p.interlace = 1, p.w = 1, p.h = 1; })); }, ""},
    {"data_over_many_chunks",
     [] {
         const Picture p;
         const std::string z = deflated(rows(p));
         return png(p, chunk("IDAT", z.substr(0, 3)) + chunk("IDAT", "") + chunk("IDAT", z.substr(3, 5)) +
                           chunk("IDAT", z.substr(8)));
     },
     ""},
    // Ancillary chunks libpng would speak of: a profile it cannot read, a chunk out of its place.
    {"chunks_libpng_has_words_for",
     [] {
         return png(with([](Picture& p) {
             p.before = chunk("iCCP", std::string("junk profile\0\0", 14) + "not zlib at all") +
                        chunk("gAMA", be32(45455)) + chunk("tEXt", std::string("Comment\0made up", 15));
             p.after = chunk("gAMA", be32(0)) + chunk("sRGB", "\x09");
         }));
     },
     ""},
    // No pictures, whatever their CRCs say.
    {"junk_image_data", [] { return png(Picture{}, chunk("IDAT", "these bytes are no zlib stream")); },
     "does not inflate"},
    {"a_bad_data_check",
     [] {
         std::string z = deflated(rows(Picture{}));
         z.back() = static_cast<char>(z.back() ^ 1);
         return png(Picture{}, chunk("IDAT", z));
     },
     "does not inflate"},
    {"image_data_cut_short",
     [] {
         const std::string z = deflated(rows(Picture{}));
         return png(Picture{}, chunk("IDAT", z.substr(0, z.size() - 6)));
     },
     "ends before its last row"},
    {"fewer_rows_than_its_height", [] { return png(Picture{}, chunk("IDAT", deflated(rows(with([](Picture& p) { p.h = 3; }))))); },
     "ends before its last row"},
    {"more_rows_than_its_height", [] { return png(Picture{}, chunk("IDAT", deflated(rows(with([](Picture& p) { p.h = 9; }))))); },
     "more image data"},
    {"bytes_after_the_stream", [] { return png(Picture{}, chunk("IDAT", deflated(rows(Picture{})) + "xyz")); },
     "bytes after its compressed image data"},
    {"a_filter_png_has_not", [] { return png(Picture{}, chunk("IDAT", deflated(rows(Picture{}, 7)))); }, "filter 7"},
    {"bit_depth_its_colours_have_not", [] { return png(with([](Picture& p) { p.depth = 3, p.colour = 2; })); },
     "bit depth 3 for colour type 2"},
    {"colour_type_png_has_not", [] { return png(with([](Picture& p) { p.colour = 5; })); }, "colour type 5"},
    {"unknown_compression", [] { return png(with([](Picture& p) { p.compression = 1; })); }, "compression"},
    {"unknown_filter_method", [] { return png(with([](Picture& p) { p.filterMethod = 2; })); }, "filter method"},
    {"unknown_interlace", [] { return png(with([](Picture& p) { p.interlace = 2; })); }, "interlace"},
    {"no_width", [] { return png(with([](Picture& p) { p.w = 0; })); }, "no size"},
    {"a_header_too_short",
     [] { return std::string("\x89PNG\r\n\x1a\n", 8) + header(Picture{}, 12) + chunk("IDAT", deflated(rows(Picture{}))) + chunk("IEND", ""); },
     "of 12 bytes"},
    {"palette_colours_without_a_palette", [] { return png(with([](Picture& p) { p.depth = 4, p.colour = 3; })); },
     "no palette"},
    {"a_palette_of_no_whole_colours",
     [] { return png(with([](Picture& p) { p.depth = 4, p.colour = 3, p.before = chunk("PLTE", "abcd"); })); },
     "palette (PLTE) of 4 bytes"},
    {"transparency_beside_an_alpha_channel", [] { return png(with([](Picture& p) { p.before = chunk("tRNS", "\0\0"); })); },
     "tRNS"},
    {"image_data_split_by_another_chunk",
     [] {
         const std::string z = deflated(rows(Picture{}));
         return png(Picture{}, chunk("IDAT", z.substr(0, 4)) + chunk("tEXt", std::string("a\0b", 3)) + chunk("IDAT", z.substr(4)));
     },
     "split"},
    {"a_critical_chunk_nobody_knows", [] { return png(with([](Picture& p) { p.before = chunk("CRIt", "?"); })); },
     "CRIt"},
    {"no_image_data", [] { return png(Picture{}, ""); }, "no image data"},
    {"not_a_png_at_all", [] { return std::string("GIF89a\x01\x00\x01\x00 and then some"); }, "is not a PNG"},
};

class OddPngFile : public sdltest::EngineTest, public ::testing::WithParamInterface<OddPng> {};

// Everything libpng writes to stderr while `f` runs.
template <class F>
std::string stderrOf(F f) {
    std::fflush(stderr);
    char name[] = "/tmp/tm_stderr_XXXXXX";
    const int fd = mkstemp(name);
    const int saved = dup(2);
    dup2(fd, 2);
    f();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::string text;
    char buf[4096];
    lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    close(fd);
    unlink(name);
    return text;
}

}  // namespace

TEST_P(OddPngFile, BothBackendsAgreeAndLibpngSaysNothing) {
    const OddPng& c = GetParam();
    const std::string path = at(std::string(c.name) + ".png");
    std::ofstream(path, std::ios::binary) << c.bytes();
    Texture window, headless;
    bool drawn = false;
    sdl::SdlImageLoader loader;
    const std::string said = stderrOf([&] { drawn = loader.load(path, window); });
    EXPECT_EQ(said, "") << "the decoder spoke for itself";
    const bool probed = headless::ImageProbe().load(path, headless);
    const bool picture = std::string(c.fault).empty();
    EXPECT_EQ(drawn, picture) << window.problem;
    EXPECT_EQ(probed, picture) << headless.problem;
    EXPECT_EQ(window.problem, headless.problem);
    if (picture) {
        EXPECT_EQ(window.size, headless.size);
        EXPECT_NE(window.handle, nullptr);
    } else {
        EXPECT_NE(window.problem.find(c.fault), std::string::npos) << window.problem;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, OddPngFile, ::testing::ValuesIn(kPngs), [](const auto& p) { return std::string(p.param.name); });
