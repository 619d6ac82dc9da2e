// Big pictures drawn big by SDL's software renderer, as a window without a GPU
// draws them: a full-window background, the map's wide strip partly on screen.
// SDL's rasteriser overflows on such triangles (it read far outside the picture
// and crashed); the renderer cuts them smaller, and the cuts must leave no gap
// and draw no pixel twice. Upright pictures handed over as a quad go out as
// rectangle copies instead, and must show the same texels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "backend/sdl/sdl_render.h"
#include "core/log.h"

using namespace moor;

namespace {

struct BigDrawCase {
    const char* name;
    int pictureW, pictureH;
    float left;     // design x of the picture's left edge; the picture spans the frame's height
    Uint8 opacity;  // translucent: a pixel drawn twice or not at all shows
    bool quad = false;  // through drawQuad (a rectangle copy) rather than as triangles
};
void PrintTo(const BigDrawCase& c, std::ostream* os) {
    *os << c.name;
}

class SoftwareBigDraw : public ::testing::TestWithParam<BigDrawCase> {};

constexpr int kFrameW = 1024, kFrameH = 768;

// A smooth picture with no black in it: a texel off by one changes a channel by at most 1.
SDL_Color texel(int x, int y, int w, int h) {
    return {Uint8(40 + x * 200 / (w - 1)), Uint8(40 + y * 200 / (h - 1)), 160, 255};
}

TEST_P(SoftwareBigDraw, EveryPixelShowsItsOwnTexel) {
    const BigDrawCase& c = GetParam();
    setLogQuiet(true);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kFrameW, kFrameH, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(target, nullptr);
    std::unique_ptr<sdl::SdlRenderer> r = sdl::SdlRenderer::forSurface(target);
    ASSERT_NE(r, nullptr);
    r->setDesignSize({float(kFrameW), float(kFrameH)});
    r->setClearColor({0, 0, 0, 255});

    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, c.pictureW, c.pictureH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(pic, nullptr);
    for (int y = 0; y < c.pictureH; ++y)
        for (int x = 0; x < c.pictureW; ++x) {
            const SDL_Color t = texel(x, y, c.pictureW, c.pictureH);
            static_cast<Uint32*>(pic->pixels)[y * pic->pitch / 4 + x] = SDL_MapRGBA(pic->format, t.r, t.g, t.b, 255);
        }
    Texture tex;
    tex.size = {float(c.pictureW), float(c.pictureH)};
    tex.handle = std::make_shared<sdl::SdlImage>(pic);

    const float l = c.left, rgt = c.left + float(c.pictureW), top = float(kFrameH);
    const Color4B tint{255, 255, 255, c.opacity};
    const Vertex v[4] = {{l, 0, 0, 1, tint}, {rgt, 0, 1, 1, tint}, {rgt, top, 1, 0, tint}, {l, top, 0, 0, tint}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    r->beginFrame();
    if (c.quad) r->drawQuad(&tex, v, Blend::Alpha);
    else r->drawTriangles(&tex, v, 4, idx, 6, Blend::Alpha);
    r->endFrame();

    std::string error;
    SDL_Surface* out = r->readPixels(error);
    ASSERT_NE(out, nullptr) << error;
    int wrong = 0;
    std::string first;
    for (int y = 0; y < kFrameH; ++y)
        for (int x = 0; x < kFrameW; ++x) {
            const int px = x - int(c.left);
            const bool inside = px >= 0 && px < c.pictureW;
            const SDL_Color t = inside ? texel(px, y, c.pictureW, c.pictureH) : SDL_Color{0, 0, 0, 255};
            const Uint8* p = static_cast<const Uint8*>(out->pixels) + y * out->pitch + x * 3;
            bool ok = true;
            for (int k = 0; k < 3; ++k) {
                const int want = (k == 0 ? t.r : k == 1 ? t.g : t.b) * c.opacity / 255;
                ok = ok && std::abs(p[k] - want) <= 2;
            }
            if (!ok && wrong++ == 0)
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is (" + std::to_string(p[0]) + ", " +
                        std::to_string(p[1]) + ", " + std::to_string(p[2]) + ")";
        }
    EXPECT_EQ(wrong, 0) << "pixels off their texel, the first " << first;
    SDL_FreeSurface(out);
    r.reset();
    SDL_FreeSurface(target);
    setLogQuiet(false);
}

INSTANTIATE_TEST_SUITE_P(Pictures, SoftwareBigDraw,
                         ::testing::Values(BigDrawCase{"full_window_background", kFrameW, kFrameH, 0, 255},
                                           BigDrawCase{"translucent_background", kFrameW, kFrameH, 0, 128},
                                           BigDrawCase{"map_strip_scrolled", 3072, kFrameH, -1042, 255},
                                           BigDrawCase{"narrow_picture_uncut", 300, kFrameH, 362, 128},
                                           BigDrawCase{"background_as_rectangle", kFrameW, kFrameH, 0, 255, true},
                                           BigDrawCase{"translucent_as_rectangle", kFrameW, kFrameH, 0, 128, true},
                                           BigDrawCase{"map_strip_as_rectangle", 3072, kFrameH, -1042, 255, true},
                                           // Left edge at -1042.4: pixel 0's centre falls on texel 1042.
                                           BigDrawCase{"map_strip_subpixel", 3072, kFrameH, -1042.4f, 128, true},
                                           BigDrawCase{"map_strip_right_end", 3072, kFrameH, -2048, 255, true}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
