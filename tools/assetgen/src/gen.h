// Non-picture outputs and the review sheet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "manifest.h"

namespace assetgen {

// main.cpp: `size` bytes into `path`, whole or not at all.
bool writeFile(const std::string& path, const void* data, size_t size, std::string& err);

// particles.cpp: the particle file for a "particle" row.
std::string particlePlist(const Asset& a, std::string& error);

// sound.cpp: mono samples in [-1, 1] for a "sound" row.
std::vector<float> synthesize(const Asset& a, int sampleRate, std::string& error);

// mp3.cpp
bool encodeMp3(const std::vector<float>& samples, int sampleRate, int kbps, std::vector<uint8_t>& out,
               std::string& error);

// contact_sheet.cpp: every picture of the pack in one grid with its name.
bool writeContactSheet(const Manifest& m, const std::string& packDir, const std::string& fontFile,
                       const std::string& file, std::string& error);

}  // namespace assetgen
