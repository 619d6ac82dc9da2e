#pragma once
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "backend/sdl/sdl_platform.h"
#include "core/director.h"
#include "core/files.h"
#include "core/log.h"
#include "core/texture.h"
#include "core/view.h"

namespace sdltest {

// Collects log lines and keeps stderr quiet while it lives.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        moor::setLogQuiet(true);
        // The sink keeps a pointer to this object, so the destructor replaces it before lines is
        // gone.
        moor::setLogSink([this](const std::string& l) { lines.push_back(l); });
    }
    ~LogCapture() {
        moor::setLogSink({});
        moor::setLogQuiet(false);
    }
    bool saw(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

struct Rgb {
    Uint8 r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    // The int casts matter: a Uint8 would be streamed as a character, not a number.
    return os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
}

inline Rgb pixel(SDL_Surface* s, int x, int y) {
    Uint32 v = 0;
    SDL_LockSurface(s);
    // Rows are pitch bytes apart, which may exceed the pixel data. With pitch 40 and 4-byte
    // pixels, (3, 2) is at 2*40 + 3*4 = 92. The caller must keep x and y inside the surface.
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    std::memcpy(&v, row, s->format->BytesPerPixel);
    SDL_UnlockSurface(s);
    Rgb c;
    SDL_GetRGB(v, s->format, &c.r, &c.g, &c.b);
    return c;
}

// Picture of w x h filled by `paint(x, y)` (RGBA, y down), written as PNG.
template <class F>
void writePicture(const std::string& path, int w, int h, F paint) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // A failed ASSERT returns from this helper only, so the calling test carries on.
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            SDL_Color c = paint(x, y);
            Uint32 v = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
            std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4, &v, 4);
        }
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// Fresh engine state with an SDL platform (no window), assets in a scratch folder.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = ::testing::TempDir() + "tm_sdl_XXXXXX";
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        ASSERT_NE(mkdtemp(buf.data()), nullptr);
        dir_ = buf.data();
        moor::Director::reset();
        platform_ = std::make_unique<moor::sdl::SdlPlatform>(runOptions());
        moor::Director::get().setPlatform(platform_.get());
        moor::Files::get().setRoots({dir_});
        moor::Files::get().setSearchPaths({""});
    }
    void TearDown() override {
        moor::Director::get().purge();
        moor::TextureCache::get().clear();
        moor::Director::get().setPlatform(nullptr);
        moor::Director::reset();
        platform_.reset();
        moor::Files::get().setRoots({"."});
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    virtual moor::sdl::SdlOptions runOptions() { return {}; }

    std::string at(const std::string& rel) const { return dir_ + "/" + rel; }
    // A design resolution of w x h points on a frame of the same size.
    void useView(float w, float h) {
        auto v = std::make_unique<moor::View>("test", moor::Size{w, h});
        v->setDesignResolution({w, h}, moor::ResolutionPolicy::ExactFit);
        moor::Director::get().setView(std::move(v));
    }

    std::string dir_;
    std::unique_ptr<moor::sdl::SdlPlatform> platform_;
    // Lives as long as the fixture, so it also captures lines logged during SetUp and TearDown.
    LogCapture log_;
};

}  // namespace sdltest
