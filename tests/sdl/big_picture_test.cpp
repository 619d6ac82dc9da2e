// A picture larger than any texture the renderer can hold is a placeholder
// with one log line; it is refused before its pixels are decoded.
#include <zlib.h>

#include "backend/sdl/sdl_render.h"
#include "core/sprite.h"
#include "PngBytes.h"
#include "sdl_fixture.h"

using namespace moor;

namespace {

using pngbytes::be32;
using pngbytes::chunk;

// A valid one-bit grey PNG of w x h black pixels, compressed (a few kilobytes for any size).
std::string blackPng(uint32_t w, uint32_t h) {
    // A row is one filter byte, zero for no filter, then the pixels packed eight to a byte and
    // rounded up: 16384 pixels give 1 + 2048 bytes, 4 pixels give 1 + 1.
    const std::string row(1 + (w + 7) / 8, '\0');
    z_stream z{};
    EXPECT_EQ(deflateInit(&z, Z_BEST_SPEED), Z_OK);
    std::string out;
    std::vector<unsigned char> buf(1 << 16);
    auto pump = [&](int flush) {
        // A completely filled buffer means deflate may hold more output, so it is called again
        // until some room is left over.
        do {
            z.next_out = buf.data();
            z.avail_out = static_cast<uInt>(buf.size());
            deflate(&z, flush);
            out.append(reinterpret_cast<char*>(buf.data()), buf.size() - z.avail_out);
        } while (z.avail_out == 0);
    };
    for (uint32_t y = 0; y < h; ++y) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
        z.avail_in = static_cast<uInt>(row.size());
        pump(Z_NO_FLUSH);
    }
    pump(Z_FINISH);
    deflateEnd(&z);
    // Bit depth 1, then grey, and zero for compression, filter and interlace. The explicit length
    // keeps the zero bytes, which would otherwise end the string early.
    const std::string ihdr = be32(w) + be32(h) + std::string("\x01\x00\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", out) + chunk("IEND", "");
}

class BigPicture : public sdltest::EngineTest {};

TEST_F(BigPicture, BeyondTheLargestTextureIsAPlaceholderWithOneLogLine) {
    const uint32_t largest = sdl::SdlImageLoader::kLargestTexture;
    struct Case {
        const char* name;
        uint32_t w, h;
        bool shown;
    };
    const Case cases[] = {
        {"huge.png", 16384, 16384, false},
        {"wide.png", largest + 1, 4, false},
        {"tall.png", 4, largest + 1, false},
        {"largest.png", largest, 2, true},
    };
    for (const Case& c : cases) std::ofstream(at(c.name), std::ios::binary) << blackPng(c.w, c.h);

    useView(64, 48);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr);
    auto renderer = sdl::SdlRenderer::forSurface(target);
    ASSERT_NE(renderer, nullptr);
    renderer->setDesignSize({64, 48});
    Scene* scene = Scene::create();
    for (const Case& c : cases) {
        Sprite* s = Sprite::create(c.name);
        s->setPosition(32, 24);
        scene->addChild(s);
        TexturePtr t = TextureCache::get().load(c.name);
        EXPECT_EQ(t->placeholder, !c.shown) << c.name;
        if (!c.shown) EXPECT_EQ(t->size, Size(TextureCache::kPlaceholderSize, TextureCache::kPlaceholderSize));
        else EXPECT_EQ(t->size, Size(float(c.w), float(c.h)));
    }
    Director::get().runWithScene(scene);
    // The second frame gives a repeated complaint the chance to show; the count below must still
    // be one.
    for (int frame = 0; frame < 2; ++frame) Director::get().render(*renderer);
    SDL_RenderFlush(renderer->sdl());
    for (const Case& c : cases) {
        int said = 0;
        for (const auto& l : log_.lines)
            if (l.find(c.name) != std::string::npos) {
                ++said;
                // The line gives the reason, not a bare "cannot decode".
                EXPECT_NE(l.find("beyond this renderer's largest texture"), std::string::npos) << l;
            }
        EXPECT_EQ(said, c.shown ? 0 : 1) << c.name;
    }
    renderer.reset();
    SDL_FreeSurface(target);
}

}  // namespace
