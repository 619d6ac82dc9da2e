#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backend/desktop/posix_files.h"

// A fresh folder per test, removed afterwards; the core's files are the
// desktop's, as the desktop backends install them.
class ScratchDir : public ::testing::Test {
protected:
    void SetUp() override {
        moor::useFileSystem(&moor::desktop::files());
        std::string tmpl = ::testing::TempDir() + "tm_services_XXXXXX";
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        ASSERT_NE(mkdtemp(buf.data()), nullptr);
        dir_ = buf.data();
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::string at(const std::string& rel) const { return dir_ + "/" + rel; }

    static void writeBytes(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    static std::string readBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> listing() const {
        std::vector<std::string> names;
        // Lists the top level without descending; sorting is needed because directory order is
        // unspecified.
        for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string dir_;
};

#include "core/log.h"

// Collects log lines for the lifetime of the object and keeps stderr quiet.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        moor::setLogQuiet(true);
        // The sink holds this object's address, so a LogCapture must not be copied or moved while
        // it collects.
        moor::setLogSink([this](const std::string& l) { lines.push_back(l); });
    }
    ~LogCapture() {
        moor::setLogSink({});
        moor::setLogQuiet(false);
    }
};
