#pragma once
// Checks that a file from the asset pack is whole before a decoder sees it.
// Decoders take a cut-off or damaged file in their own ways: libpng stops with
// a message of its own on stderr that names no file, FreeType opens a font
// whose glyphs are gone and draws nothing. These find it first, so the file is
// refused with the game's own single line. Header-only: the fuzz build and the
// backends take it as it is.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "files.h"

namespace moor {

namespace whole_file_detail {

inline uint32_t be32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
inline uint32_t be16(const unsigned char* p) { return (uint32_t(p[0]) << 8) | uint32_t(p[1]); }

inline uint32_t crc32(const unsigned char* p, size_t n) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return ~c;
}

inline bool isSfnt(uint32_t tag) {
    return tag == 0x00010000u || tag == 0x74727565u /* true */ || tag == 0x4F54544Fu /* OTTO */ ||
           tag == 0x74797031u /* typ1 */;
}

// One font's table directory at `at`: it and every table it lists end within the file.
inline bool tablesFit(const unsigned char* head, size_t headSize, unsigned long long fileSize, uint32_t at) {
    if (uint64_t(at) + 12 > headSize || !isSfnt(be32(head + at))) return false;
    const uint32_t tables = be16(head + at + 4);
    if (tables == 0) return false;
    const uint64_t dirEnd = uint64_t(at) + 12 + uint64_t(tables) * 16;
    if (dirEnd > fileSize || dirEnd > headSize) return false;
    for (uint32_t i = 0; i < tables; ++i) {
        const unsigned char* rec = head + at + 12 + 16 * i;
        if (uint64_t(be32(rec + 8)) + be32(rec + 12) > fileSize) return false;
    }
    return true;
}

}  // namespace whole_file_detail

// A PNG whose chunks all lie within the bytes, each with its CRC, from IHDR to IEND.
inline bool pngIsWhole(const unsigned char* b, size_t size) {
    using namespace whole_file_detail;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 8 || std::memcmp(b, signature, 8) != 0) return false;
    size_t at = 8;
    bool first = true;
    while (size - at >= 12) {
        const uint32_t length = be32(b + at);
        if (length > 0x7FFFFFFFu || length > size - at - 12) return false;
        const unsigned char* type = b + at + 4;
        if (first && std::memcmp(type, "IHDR", 4) != 0) return false;
        first = false;
        if (crc32(type, size_t(length) + 4) != be32(type + 4 + length)) return false;
        if (std::memcmp(type, "IEND", 4) == 0) return true;
        at += size_t(length) + 12;
    }
    return false;
}

// The last 12 bytes of a PNG file are its IEND chunk: a cheap test of a cut-off file.
inline bool pngEndsWithIend(const unsigned char* last12) {
    static const unsigned char iend[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    return std::memcmp(last12, iend, sizeof iend) == 0;
}

// How much of a font file's start fontTablesFit needs at most.
constexpr size_t kFontHeadBytes = 12 + 16 * 4096;

// A TrueType or OpenType font (or collection) whose table directory and every
// table it lists end within its `fileSize` bytes; `head` is the file's start
// (its first kFontHeadBytes, or all of a smaller file). `sfnt` says whether it
// is a font of these kinds at all.
inline bool fontTablesFit(const unsigned char* head, size_t headSize, unsigned long long fileSize, bool* sfnt = nullptr) {
    using namespace whole_file_detail;
    if (sfnt) *sfnt = false;
    if (headSize < 12) return false;
    const uint32_t tag = be32(head);
    if (tag == 0x74746366u /* ttcf */) {
        if (sfnt) *sfnt = true;
        const uint32_t fonts = be32(head + 8);
        if (fonts == 0 || 12 + uint64_t(fonts) * 4 > headSize) return false;
        for (uint32_t i = 0; i < fonts; ++i) {
            const uint32_t at = be32(head + 12 + 4 * i);
            if (at >= fileSize) return false;
            // A directory further in than the start read here is left to the font renderer.
            if (uint64_t(at) + 12 <= headSize && !tablesFit(head, headSize, fileSize, at)) return false;
        }
        return true;
    }
    if (!isSfnt(tag)) return false;
    if (sfnt) *sfnt = true;
    return tablesFit(head, headSize, fileSize, 0);
}

// An MP3 (after any ID3v2 tag) that starts with an MPEG audio frame and
// either holds as many bytes as its Xing/Info frame says or has the next frame
// where the first one ends. Empty when it is; else what is wrong, for a log line.
inline std::string mp3Fault(const unsigned char* b, size_t size) {
    using namespace whole_file_detail;
    size_t at = 0;
    if (size >= 10 && std::memcmp(b, "ID3", 3) == 0) {
        const size_t tag = (size_t(b[6] & 0x7F) << 21) | (size_t(b[7] & 0x7F) << 14) | (size_t(b[8] & 0x7F) << 7) |
                           size_t(b[9] & 0x7F);
        at = 10 + tag + ((b[5] & 0x10) ? 10 : 0);
    }
    struct Frame {
        int version = 0;  // 1 MPEG-1, 2 MPEG-2, 3 MPEG-2.5
        int layer = 0;
        size_t length = 0;  // 0: free format
        bool mono = false;
    };
    auto frameAt = [&](size_t i, Frame& f) {
        if (i > size || size - i < 4) return false;
        const unsigned char* h = b + i;
        if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return false;
        const int v = (h[1] >> 3) & 3, l = (h[1] >> 1) & 3, rate = (h[2] >> 4) & 15, freq = (h[2] >> 2) & 3;
        if (v == 1 || l == 0 || rate == 15 || freq == 3) return false;
        static const int kbps[2][3][15] = {
            {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
             {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
             {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
            {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
             {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
             {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
        static const int hz[3] = {44100, 48000, 32000};
        f.version = v == 3 ? 1 : v == 2 ? 2 : 3;
        f.layer = 4 - l;
        f.mono = ((h[3] >> 6) & 3) == 3;
        const long bitrate = 1000L * kbps[f.version == 1 ? 0 : 1][f.layer - 1][rate];
        const long sampleRate = hz[freq] >> (f.version - 1);
        const long pad = (h[2] >> 1) & 1;
        if (bitrate == 0) f.length = 0;
        else if (f.layer == 1) f.length = size_t((12 * bitrate / sampleRate + pad) * 4);
        else f.length = size_t((f.layer == 3 && f.version != 1 ? 72 : 144) * bitrate / sampleRate + pad);
        return true;
    };
    Frame first;
    if (!frameAt(at, first)) return at >= size ? "holds no sound" : "does not start with MPEG audio";
    if (first.length == 0) return {};  // free format: nothing more to go by
    // A Xing or Info frame says how long the whole stream is.
    const size_t side = first.version == 1 ? (first.mono ? 17 : 32) : (first.mono ? 9 : 17);
    const size_t tag = at + 4 + side;
    if (first.layer == 3 && tag <= size && size - tag >= 8 &&
        (std::memcmp(b + tag, "Xing", 4) == 0 || std::memcmp(b + tag, "Info", 4) == 0)) {
        const uint32_t flags = be32(b + tag + 4);
        const size_t bytesAt = tag + 8 + ((flags & 1) ? 4 : 0);
        if ((flags & 2) && bytesAt <= size && size - bytesAt >= 4 && be32(b + bytesAt) > size)
            return "is cut off (" + std::to_string(size) + " of " + std::to_string(be32(b + bytesAt)) + " bytes)";
        return {};
    }
    if (first.length > size - at) return "is cut off within its first frame";
    Frame second;
    if (size - at - first.length >= 4 && !frameAt(at + first.length, second)) return "is not MPEG audio past its first frame";
    return {};
}

enum class FontFile { Fits, CutOff, NotSfnt, Unreadable };

// fontTablesFit on a file, read through the installed file system.
inline FontFile checkFontFile(const std::string& path) {
    const FileRead f = readFileStart(path, kFontHeadBytes);
    if (!f) return FontFile::Unreadable;
    bool sfnt = false;
    const auto* head = reinterpret_cast<const unsigned char*>(f.bytes.data());
    if (fontTablesFit(head, f.bytes.size(), f.size, &sfnt)) return FontFile::Fits;
    return sfnt ? FontFile::CutOff : FontFile::NotSfnt;
}

}  // namespace moor
