#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backend/headless/headless.h"
#include "core/director.h"
#include "core/files.h"
#include "core/log.h"
#include "core/sprite.h"
#include "core/view.h"

namespace enginetest {

constexpr double kStep = 1.0 / 60.0;

inline uint32_t crc32(const std::string& bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

inline std::string be32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

inline std::string chunk(const std::string& type, const std::string& data) {
    return be32(static_cast<uint32_t>(data.size())) + type + data + be32(crc32(type + data));
}

// A valid RGBA PNG of transparent pixels: the image data is stored zlib blocks.
inline std::string png(uint32_t w, uint32_t h) {
    std::string raw(static_cast<size_t>(h) * (1 + 4 * static_cast<size_t>(w)), '\0');
    std::string z("\x78\x01", 2);
    size_t at = 0;
    do {
        size_t n = std::min<size_t>(65535, raw.size() - at);
        bool last = at + n == raw.size();
        z += static_cast<char>(last ? 1 : 0);
        z += static_cast<char>(n & 0xFF);
        z += static_cast<char>(n >> 8);
        z += static_cast<char>(~n & 0xFF);
        z += static_cast<char>((~n >> 8) & 0xFF);
        z.append(raw, at, n);
        at += n;
    } while (at < raw.size());
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    z += be32((b << 16) | a);
    std::string ihdr = be32(w) + be32(h) + std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", z) + chunk("IEND", "");
}

// Test names of a table: each case's `name`.
struct ByName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& p) const {
        return p.param.name;
    }
};

// Fresh engine state per test: a headless platform, a 1024 x 768 design
// view, a scratch asset folder and the log collected instead of printed.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = ::testing::TempDir() + "tm_engine_XXXXXX";
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        ASSERT_NE(mkdtemp(buf.data()), nullptr);
        dir_ = buf.data();
        moor::Director::reset();
        auto& d = moor::Director::get();
        d.setPlatform(&platform_);
        d.setView(platform_.createView("t"));
        d.getView()->setDesignResolution({1024, 768}, moor::ResolutionPolicy::ExactFit);
        moor::Files::get().setRoots({dir_});
        moor::Files::get().setSearchPaths({""});
        moor::setLogQuiet(true);
        moor::setLogSink([this](const std::string& l) { log_.push_back(l); });
    }

    void TearDown() override {
        moor::Director::reset();
        moor::Director::get().setPlatform(nullptr);
        moor::setLogSink({});
        moor::setLogQuiet(false);
        moor::Files::get().setRoots({"."});
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    moor::Scene* runScene() {
        moor::Scene* s = moor::Scene::create();
        moor::Director::get().runWithScene(s);
        return s;
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) moor::Director::get().tick(kStep);
    }

    void writeFile(const std::string& name, const std::string& bytes) const {
        std::ofstream out(dir_ + "/" + name, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    void writePng(const std::string& name, uint32_t w, uint32_t h) const { writeFile(name, png(w, h)); }

    // Log lines that mention `text`.
    int logged(const std::string& text) const {
        int n = 0;
        for (const auto& l : log_) n += l.find(text) != std::string::npos;
        return n;
    }

    moor::headless::HeadlessPlatform platform_;
    std::string dir_;
    std::vector<std::string> log_;
};

}  // namespace enginetest
