#include "stb_media.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "backend/desktop/png_check.h"
#include "core/files.h"
#include "core/log.h"
#include "gles_renderer.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb_image.h>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace moor::gles {

// ---- pictures

bool StbImageLoader::load(const std::string& path, Texture& out) {
    auto bytes = Files::readFile(path);
    if (!bytes || bytes->empty() || bytes->size() > size_t(1) << 30) return false;
    // What the desktop refuses is refused here too (stb inflates the image data itself).
    out.problem = desktop::pngFault(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size());
    if (!out.problem.empty()) return false;
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()), int(bytes->size()), &w,
                                          &h, &channels, 4);
    if (!data) return false;
    if (w <= 0 || h <= 0) {
        stbi_image_free(data);
        return false;
    }
    Pixels px;
    px.width = w;
    px.height = h;
    px.rgba.assign(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    out.size = {float(w), float(h)};
    out.handle = std::make_shared<GlesImage>(std::move(px));
    return true;
}

// ---- labels

struct StbFonts::Face {
    // stbtt_fontinfo keeps a pointer into these bytes rather than a copy, so they must live,
    // unmoved, as long as `info` is used.
    std::string bytes;
    stbtt_fontinfo info{};
};

StbFonts::StbFonts(std::string fallbackName) : fallbackName_(std::move(fallbackName)) {}
StbFonts::~StbFonts() = default;

// A failed path is stored as null, so later labels do not read the file again. An empty path
// returns before the map and is not remembered.
StbFonts::Face* StbFonts::face(const std::string& path) {
    if (path.empty()) return nullptr;
    auto it = faces_.find(path);
    if (it != faces_.end()) return it->second.get();
    std::unique_ptr<Face> f;
    if (auto bytes = Files::readFile(path)) {
        f = std::make_unique<Face>();
        // The bytes move into the Face before the pointer is taken, so stb_truetype sees their
        // final address. The Face is on the heap, so moving its unique_ptr into the map does not
        // disturb them.
        f->bytes = std::move(*bytes);
        const auto* data = reinterpret_cast<const unsigned char*>(f->bytes.data());
        const int offset = stbtt_GetFontOffsetForIndex(data, 0);
        if (offset < 0 || !stbtt_InitFont(&f->info, data, offset)) f.reset();
    }
    return (faces_[path] = std::move(f)).get();
}

namespace {

// Code points of UTF-8 text; a broken sequence counts as U+FFFD.
std::vector<int> codePoints(const std::string& s) {
    std::vector<int> out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // n is the number of continuation bytes, or -1 for a byte that cannot start a sequence.
        // For C3 A9, n is 1, the lead byte gives 3, and 3 << 6 | 0x29 is 0xE9.
        const int n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        int cp = n <= 0 ? c : c & (0x3F >> n);
        bool bad = n < 0;
        for (int k = 1; !bad && k <= n; ++k) {
            if (i + size_t(k) >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) bad = true;
            else cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        if (bad) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so a valid character right after a broken lead byte is
            // still decoded.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(n) + 1;
    }
    return out;
}

struct Line {
    std::vector<int> cps;
    float width = 0;
};

// One outlined box per character: text still takes its place without any font.
Pixels boxText(float size, const std::vector<Line>& lines, int& outW, int& outH) {
    size_t chars = 0;
    for (const auto& l : lines) chars = std::max(chars, l.cps.size());
    // At size 10 a cell is 6 wide and 12 high; with a pad of 1 the box inside it is 4 by 10.
    const int advance = std::max(2, int(std::ceil(size * 0.55f)));
    const int h = std::max(2, int(std::ceil(size * 1.15f)));
    Pixels px;
    px.width = outW = std::max(1, advance * int(chars));
    px.height = outH = h * int(std::max<size_t>(1, lines.size()));
    px.rgba.assign(size_t(px.width) * size_t(px.height) * 4, 255);
    // The pixels stay white and only alpha is cleared; dot() then raises alpha along the outlines.
    for (size_t i = 3; i < px.rgba.size(); i += 4) px.rgba[i] = 0;
    auto dot = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < px.width && y < px.height) px.rgba[(size_t(y) * size_t(px.width) + size_t(x)) * 4 + 3] = 255;
    };
    const int pad = std::max(1, advance / 6), bw = advance - 2 * pad, bh = h - 2 * pad;
    for (size_t li = 0; li < lines.size(); ++li)
        for (size_t i = 0; i < lines[li].cps.size(); ++i) {
            const int x0 = int(i) * advance + pad, y0 = int(li) * h + pad;
            for (int x = 0; x < bw; ++x) dot(x0 + x, y0), dot(x0 + x, y0 + bh - 1);
            for (int y = 0; y < bh; ++y) dot(x0, y0 + y), dot(x0 + bw - 1, y0 + y);
        }
    return px;
}

}  // namespace

TexturePtr StbFonts::renderText(const std::string& fontPath, float size, const std::string& text, bool& ok) {
    // The em is rounded to whole pixels and is at least 1, so 20.4 is drawn as 20.
    const float em = float(std::max(1L, std::lround(size)));
    Face* f = face(fontPath);
    // `ok` speaks of the requested font alone: it stays false even when the fallback draws the
    // text.
    ok = f != nullptr;
    if (!f) {
        // The name is resolved on each miss, so a fallback that starts resolving to a new path
        // later can still be picked up.
        f = face(Files::get().fullPath(fallbackName_));
        if (!f && !toldNoFallback_) {
            toldNoFallback_ = true;
            logLine("cannot open the fallback font \"" + fallbackName_ + "\": text is drawn as boxes");
        }
    }
    auto t = std::make_shared<Texture>();
    t->name = text;

    // One line exists from the start so that lines.back() is valid; a trailing newline adds an
    // empty line that still takes height.
    std::vector<Line> lines(1);
    for (int cp : codePoints(text)) {
        if (cp == '\n') lines.emplace_back();
        else if (cp != '\r') lines.back().cps.push_back(cp);
    }
    int ascent = 0, descent = 0, gap = 0;
    float scale = 0;
    if (f) {
        stbtt_GetFontVMetrics(&f->info, &ascent, &descent, &gap);
        scale = stbtt_ScaleForMappingEmToPixels(&f->info, em);
    }
    // stb_truetype gives descent as a negative number, so subtracting it adds. With ascent 1536,
    // descent -512, gap 128 and scale 1/128, the height is 16 and the skip 17.
    const int lineHeight = f ? int(std::ceil((ascent - descent) * scale)) : int(std::ceil(size * 1.15f));
    const int lineSkip = f ? int(std::ceil((ascent - descent + gap) * scale)) : lineHeight;
    // Empty text gets no handle, only a zero width and one line's height, so layout can still use
    // it.
    if (text.empty()) {
        t->size = {0, float(lineHeight)};
        return t;
    }
    Pixels px;
    int w = 0, h = 0;
    if (!f) {
        px = boxText(size, lines, w, h);
    } else {
        // This pass must advance x exactly as the drawing pass below does, kerning included, or
        // the lines would not fit or centre.
        for (auto& l : lines) {
            float x = 0;
            for (size_t i = 0; i < l.cps.size(); ++i) {
                int adv = 0, lsb = 0;
                stbtt_GetCodepointHMetrics(&f->info, l.cps[i], &adv, &lsb);
                x += adv * scale;
                if (i + 1 < l.cps.size()) x += scale * stbtt_GetCodepointKernAdvance(&f->info, l.cps[i], l.cps[i + 1]);
            }
            l.width = x;
        }
        float widest = 0;
        for (const auto& l : lines) widest = std::max(widest, l.width);
        w = std::max(1, int(std::ceil(widest)));
        // The gap lies only between lines: three lines of height 16 and skip 17 make 50.
        h = lineHeight + lineSkip * int(lines.size() - 1);
        px.width = w;
        px.height = h;
        std::vector<uint8_t> cover(size_t(w) * size_t(h), 0);
        const float baseline = ascent * scale;
        for (size_t li = 0; li < lines.size(); ++li) {
            const Line& l = lines[li];
            float x = std::floor((w - l.width) / 2);  // centred, as the desktop's wrapped text
            const float y = baseline + float(lineSkip) * float(li);
            for (size_t i = 0; i < l.cps.size(); ++i) {
                const int cp = l.cps[i];
                int adv = 0, lsb = 0;
                stbtt_GetCodepointHMetrics(&f->info, cp, &adv, &lsb);
                // The fraction of x goes into the rasteriser and the whole part into the position:
                // at 10.25 the glyph is shifted by 0.25 and placed from pixel 10.
                const float shiftX = x - std::floor(x);
                int x0, y0, x1, y1;
                stbtt_GetCodepointBitmapBoxSubpixel(&f->info, cp, scale, scale, shiftX, 0, &x0, &y0, &x1, &y1);
                const int gw = x1 - x0, gh = y1 - y0;
                if (gw > 0 && gh > 0) {
                    std::vector<uint8_t> glyph(size_t(gw) * size_t(gh));
                    stbtt_MakeCodepointBitmapSubpixel(&f->info, glyph.data(), gw, gh, gw, scale, scale, shiftX, 0, cp);
                    // x0 and y0 are offsets from the pen on the baseline, with y growing
                    // downwards, so y0 is usually negative.
                    const int ox = int(std::floor(x)) + x0, oy = int(std::lround(y)) + y0;
                    for (int gy = 0; gy < gh; ++gy) {
                        const int py = oy + gy;
                        // A glyph can reach past its advance or the line's metrics; what falls
                        // outside the bitmap is dropped.
                        if (py < 0 || py >= h) continue;
                        for (int gx = 0; gx < gw; ++gx) {
                            const int pxx = ox + gx;
                            if (pxx < 0 || pxx >= w) continue;
                            uint8_t& c = cover[size_t(py) * size_t(w) + size_t(pxx)];
                            // Neighbouring glyphs may overlap, so coverage adds up and stops at
                            // 255: 200 + 100 gives 255 instead of wrapping to 44.
                            c = uint8_t(std::min(255, c + glyph[size_t(gy) * size_t(gw) + size_t(gx)]));
                        }
                    }
                }
                x += adv * scale;
                if (i + 1 < l.cps.size()) x += scale * stbtt_GetCodepointKernAdvance(&f->info, cp, l.cps[i + 1]);
            }
        }
        px.rgba.resize(cover.size() * 4);
        for (size_t i = 0; i < cover.size(); ++i) {
            // Colour is white even where alpha is 0, as straight alpha needs: filtered edges then
            // do not darken.
            px.rgba[i * 4] = px.rgba[i * 4 + 1] = px.rgba[i * 4 + 2] = 255;
            px.rgba[i * 4 + 3] = cover[i];
        }
    }
    t->size = {float(w), float(h)};
    t->handle = std::make_shared<GlesImage>(std::move(px));
    return t;
}

}  // namespace moor::gles
