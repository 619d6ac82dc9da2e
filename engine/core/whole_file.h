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
#include <utility>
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

// What a PNG's chunks say of its picture, once they are found sound.
struct PngLayout {
    uint32_t width = 0, height = 0;
    int depth = 0, colour = 0;  // bit depth and colour type, as IHDR gives them
    bool interlaced = false;    // Adam7
    // Where the contents of its IDAT chunks lie (offset, length), in order.
    std::vector<std::pair<size_t, size_t>> data;
    // The chunks a decoder needs (offset and whole length: IHDR, PLTE, tRNS,
    // IDAT, IEND), in order; every other one is ancillary and may be left out.
    std::vector<std::pair<size_t, size_t>> needed;
    // The bits of one pixel.
    int bitsPerPixel() const {
        static const int channels[7] = {1, 0, 3, 1, 2, 0, 4};
        return depth * (colour >= 0 && colour < 7 ? channels[colour] : 0);
    }
};

// Empty when a PNG's chunks are all whole with their CRCs, from a header
// (IHDR) a decoder takes — a size, a bit depth its colour type has, the one
// compression and filter method, no or Adam7 interlacing — through a palette
// where its colours need one and its image data in consecutive IDAT chunks to
// IEND, with no critical chunk of a kind no decoder knows; else what is wrong,
// for a log line ("is cut off"). The image data itself is not looked into: the
// desktop backends inflate it too (backend/desktop/png_check.h).
inline std::string pngLayoutFault(const unsigned char* b, size_t size, PngLayout* out = nullptr) {
    using namespace whole_file_detail;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size == 0) return "is empty";
    if (size < 8 || std::memcmp(b, signature, 8) != 0) return "is not a PNG";
    PngLayout l;
    bool header = false, idatEnded = false, end = false;
    uint32_t paletteEntries = 0;
    bool palette = false;
    size_t at = 8;
    while (!end) {
        if (size - at < 12) return "is cut off";
        const uint32_t length = be32(b + at);
        if (length > 0x7FFFFFFFu || length > size - at - 12) return "is cut off";
        const unsigned char* type = b + at + 4;
        const unsigned char* data = type + 4;
        for (int i = 0; i < 4; ++i)
            if (!((type[i] >= 'A' && type[i] <= 'Z') || (type[i] >= 'a' && type[i] <= 'z')))
                return "holds a chunk that is no PNG chunk";
        const std::string name(reinterpret_cast<const char*>(type), 4);
        if (crc32(type, size_t(length) + 4) != be32(data + length)) return "has a damaged " + name + " chunk (its CRC is wrong)";
        const bool isIdat = name == "IDAT";
        if (!header && name != "IHDR") return "does not start with its header (IHDR)";
        if (!isIdat && !l.data.empty()) idatEnded = true;
        bool needed = false;
        if (name == "IHDR") {
            if (header) return "has a second header (IHDR)";
            header = needed = true;
            if (length != 13) return "has a header (IHDR) of " + std::to_string(length) + " bytes, not 13";
            l.width = be32(data);
            l.height = be32(data + 4);
            l.depth = data[8];
            l.colour = data[9];
            if (l.width == 0 || l.height == 0) return "has a header that gives it no size";
            if (l.width > 0x7FFFFFFFu || l.height > 0x7FFFFFFFu) return "has a header that gives it a size no PNG has";
            const int d = l.depth, c = l.colour;
            const bool depthFits = (c == 0 && (d == 1 || d == 2 || d == 4 || d == 8 || d == 16)) ||
                                   (c == 3 && (d == 1 || d == 2 || d == 4 || d == 8)) ||
                                   ((c == 2 || c == 4 || c == 6) && (d == 8 || d == 16));
            if (!depthFits)
                return "has a header with bit depth " + std::to_string(d) + " for colour type " + std::to_string(c) +
                       ", which PNG has not";
            if (data[10] != 0 || data[11] != 0) return "has a header with a compression or filter method PNG has not";
            if (data[12] > 1) return "has a header with an interlace method PNG has not";
            l.interlaced = data[12] == 1;
        } else if (name == "PLTE") {
            needed = true;
            if (palette) return "has a second palette (PLTE)";
            if (!l.data.empty()) return "has its palette (PLTE) after its image data";
            if (l.colour == 0 || l.colour == 4) return "has a palette (PLTE), which a grey picture may not";
            if (length == 0 || length % 3 != 0 || length / 3 > 256) return "has a palette (PLTE) of " + std::to_string(length) + " bytes";
            paletteEntries = length / 3;
            if (l.colour == 3 && paletteEntries > (1u << l.depth))
                return "has a palette (PLTE) of more colours than its bit depth holds";
            palette = true;
        } else if (name == "tRNS") {
            needed = true;
            if (!l.data.empty()) return "has its transparency (tRNS) after its image data";
            const bool fits = (l.colour == 0 && length == 2) || (l.colour == 2 && length == 6) ||
                              (l.colour == 3 && palette && length >= 1 && length <= paletteEntries);
            if (!fits) return "has a transparency chunk (tRNS) that does not fit its colours";
        } else if (isIdat) {
            needed = true;
            if (idatEnded) return "has its image data (IDAT) split by other chunks";
            if (l.colour == 3 && !palette) return "has no palette (PLTE) for its colours";
            l.data.emplace_back(at + 8, length);
        } else if (name == "IEND") {
            needed = end = true;
            if (length != 0) return "has a damaged end (IEND)";
            if (l.data.empty()) return "has no image data (IDAT)";
        } else if (!(type[0] & 0x20)) {
            return "has a chunk " + name + " a decoder would have to know, and none does";
        }
        if (needed) l.needed.emplace_back(at, size_t(length) + 12);
        at += size_t(length) + 12;
    }
    if (out) *out = std::move(l);
    return {};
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
