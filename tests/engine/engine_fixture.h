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
#include "PngBytes.h"
#include "core/log.h"
#include "core/sprite.h"
#include "core/view.h"

namespace enginetest {

constexpr double kStep = 1.0 / 60.0;

using pngbytes::be32;
using pngbytes::chunk;
using pngbytes::crc32;
using pngbytes::png;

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
        // mkdtemp writes the final name into its argument, hence a writable, zero-ended copy.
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
        // With an error code, a failed clean-up does not throw.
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
