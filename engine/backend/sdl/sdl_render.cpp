#include "sdl_render.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>

#include "backend/desktop/png_check.h"
#include "core/files.h"
#include "core/log.h"
#include "core/whole_file.h"

namespace moor::sdl {
namespace {

SDL_BlendMode toSdl(Blend b) { return b == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

void fillRect(SDL_Surface* s, int x, int y, int w, int h, Uint32 colour) {
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(s, &r, colour);
}

// One outlined box per character: text still takes its place without any font.
SDL_Surface* boxText(float size, const std::string& text) {
    // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are passed
    // over, so a two-byte letter counts once. A line break counts too, which puts all the boxes in
    // one row.
    size_t chars = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++chars;
    // Size 10 gives cells 6 wide and 12 high. With a padding of 1, the box inside is 4 by 10.
    const int advance = std::max(2, static_cast<int>(std::ceil(size * 0.55f)));
    const int h = std::max(2, static_cast<int>(std::ceil(size * 1.15f)));
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, advance * static_cast<int>(chars)), h, 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    // The background is white with no opacity, so smoothing at the edges does not mix in a dark
    // fringe.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 0));
    const Uint32 white = SDL_MapRGBA(s->format, 255, 255, 255, 255);
    const int pad = std::max(1, advance / 6), bw = advance - 2 * pad, bh = h - 2 * pad;
    for (size_t i = 0; i < chars; ++i) {
        const int x = static_cast<int>(i) * advance + pad, y = pad;
        fillRect(s, x, y, bw, 1, white);
        fillRect(s, x, y + bh - 1, bw, 1, white);
        fillRect(s, x, y, 1, bh, white);
        fillRect(s, x + bw - 1, y, 1, bh, white);
    }
    return s;
}

}  // namespace

// ---- SdlImage

namespace {

// Whether every pixel is fully opaque, and whether all are one colour (ARGB8888 only).
void inspect(SDL_Surface* s, bool& opaque, bool& uniform) {
    opaque = uniform = false;
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(s) || s->w <= 0 || s->h <= 0) return;
    const Uint32 first = *static_cast<const Uint32*>(s->pixels);
    opaque = uniform = true;
    for (int y = 0; y < s->h && (opaque || uniform); ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            opaque = opaque && (row[x] >> 24) == 0xFF;
            uniform = uniform && row[x] == first;
        }
    }
}

// A mirrored copy of a 32-bit picture; null when it cannot be made.
SDL_Surface* mirrored(SDL_Surface* s, int flip) {
    SDL_Surface* m = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, s->format->format);
    // Pixels are copied as whole 32-bit values below, so other depths are refused. Freeing a null
    // surface is allowed, so both failures share this branch.
    if (!m || s->format->BytesPerPixel != 4) {
        SDL_FreeSurface(m);
        return nullptr;
    }
    for (int y = 0; y < s->h; ++y) {
        // With 4 rows, a vertical flip fills row 0 from row 3. Rows are addressed through the
        // pitch, because a surface may pad them and the two paddings can differ.
        const int sy = (flip & SDL_FLIP_VERTICAL) ? s->h - 1 - y : y;
        const Uint32* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + sy * s->pitch);
        Uint32* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(m->pixels) + y * m->pitch);
        if (flip & SDL_FLIP_HORIZONTAL) std::reverse_copy(from, from + s->w, to);
        else std::copy(from, from + s->w, to);
    }
    return m;
}

}  // namespace

// The pixels of a picture file as ARGB8888; null (with `problem` where it is
// worth a word) when it cannot be read. Read whole, checked and its image data
// inflated first, and handed over without its ancillary chunks: libpng would
// otherwise report what it finds wrong on stderr itself, a line that names no
// file, besides the game's own. What the headless backend refuses is refused here too.
static SDL_Surface* decodePicture(const std::string& path, std::string* problem = nullptr) {
    FileRead file = readRegularFile(path, Files::kMaxAssetBytes);
    if (!file) return nullptr;
    PngLayout layout;
    std::string fault =
        desktop::pngFault(reinterpret_cast<const unsigned char*>(file.bytes.data()), file.bytes.size(), &layout);
    if (!fault.empty()) {
        if (problem) *problem = std::move(fault);
        return nullptr;
    }
    const std::string png =
        desktop::pngWithoutAncillaryChunks(reinterpret_cast<const unsigned char*>(file.bytes.data()), layout);
    SDL_Surface* raw = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    if (!raw) return nullptr;
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (pixels && (pixels->w <= 0 || pixels->h <= 0)) {
        SDL_FreeSurface(pixels);
        return nullptr;
    }
    return pixels;
}

SdlImage::SdlImage(SDL_Surface* pixels, std::string source)
    : surface_(pixels), source_(std::move(source)) {
    bool uniform = false;
    inspect(pixels, opaque_, uniform);
    if (pixels) width_ = pixels->w, height_ = pixels->h;
    if (uniform) {
        const Uint32 c = *static_cast<const Uint32*>(pixels->pixels);
        uniform_ = Color4B{Uint8(c >> 16), Uint8(c >> 8), Uint8(c), Uint8(c >> 24)};
    }
}

SdlImage::~SdlImage() {
    dropTexture();
    SDL_FreeSurface(surface_);
}

void SdlImage::dropTexture() {
    // An expired owner has already destroyed its textures along with itself.
    const bool alive = !owner_.expired();
    for (SDL_Texture*& t : texture_) {
        if (t && alive) SDL_DestroyTexture(t);
        t = nullptr;
    }
    dropScaled();
    owner_.reset();
}

void SdlImage::dropScaled() {
    const bool alive = !owner_.expired();
    for (Scaled& c : scaled_)
        if (c.texture && alive) SDL_DestroyTexture(c.texture);
    scaled_.clear();
}

namespace {

// A streaming texture's texels, locked, when they are 32-bit.
struct Texels {
    void* px = nullptr;
    int pitch = 0, w = 0, h = 0;
    Uint32 format = 0;
    bool alpha() const { return format == SDL_PIXELFORMAT_ARGB8888; }
};
bool lockTexels(SDL_Texture* t, Texels& out) {
    int access = 0;
    return t && SDL_QueryTexture(t, &out.format, &access, &out.w, &out.h) == 0 &&
           access == SDL_TEXTUREACCESS_STREAMING &&
           (out.format == SDL_PIXELFORMAT_ARGB8888 || out.format == SDL_PIXELFORMAT_RGB888) &&
           SDL_LockTexture(t, nullptr, &out.px, &out.pitch) == 0;
}

}  // namespace

SDL_Surface* SdlImage::borrowPixels() {
    if (surface_) return surface_;
    SDL_Texture* plain = owner_.expired() ? nullptr : texture_[0];
    if (Texels t; lockTexels(plain, t)) {
        if (SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(t.px, t.w, t.h, 32, t.pitch, t.format)) return view;
        SDL_UnlockTexture(plain);
    }
    return source_.empty() ? nullptr : decodePicture(source_);
}

void SdlImage::releasePixels(SDL_Surface* s) {
    if (!s || s == surface_) return;
    if (s->flags & SDL_PREALLOC) SDL_UnlockTexture(texture_[0]);  // a view of the plain texture
    SDL_FreeSurface(s);
}

SDL_Texture* SdlImage::upload(const RendererLink& link, SDL_Surface* from) {
    if (!link.software) return SDL_CreateTextureFromSurface(link.renderer, from);
    // Streaming, so its pixels can be read back for the copies made from it.
    // ARGB8888 bytes are XRGB8888 bytes with the alpha byte ignored.
    const bool keep = from->format->format == SDL_PIXELFORMAT_RGB888 || !opaque_ || link.opaqueFormat == 0;
    Uint32 format = keep ? from->format->format : link.opaqueFormat;
    SDL_Surface* pixels = from;
    if (!keep && !(format == SDL_PIXELFORMAT_RGB888 && from->format->format == SDL_PIXELFORMAT_ARGB8888))
        pixels = SDL_ConvertSurfaceFormat(from, format, 0);
    SDL_Texture* t = pixels ? SDL_CreateTexture(link.renderer, format, SDL_TEXTUREACCESS_STREAMING, from->w, from->h)
                            : nullptr;
    if (t && SDL_UpdateTexture(t, nullptr, pixels->pixels, pixels->pitch) != 0) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    if (pixels != from) SDL_FreeSurface(pixels);
    return t;
}

SDL_Texture* SdlImage::textureFor(const std::shared_ptr<RendererLink>& link, int flip) {
    flip &= SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
    if (owner_.lock() != link) {
        dropTexture();
        owner_ = link;
        failed_ = false;
    }
    if (failed_) return nullptr;
    if (texture_[flip]) return texture_[flip];
    SDL_Texture* t = nullptr;
    if (flip == SDL_FLIP_NONE) {
        if (!surface_ && !source_.empty()) surface_ = decodePicture(source_);  // uploaded by another renderer
        t = surface_ ? upload(*link, surface_) : nullptr;
    } else if (SDL_Surface* plain = borrowPixels()) {
        if (SDL_Surface* m = mirrored(plain, flip)) {
            t = upload(*link, m);
            SDL_FreeSurface(m);
        }
        releasePixels(plain);
    }
    if (!t) {
        if (flip) return nullptr;  // the caller mirrors the plain one another way
        failed_ = true;
        logLine(std::string("cannot make a texture of a picture: ") + SDL_GetError() + "; drawing a placeholder");
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, link->software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    texture_[flip] = t;
    if (flip == SDL_FLIP_NONE && !source_.empty()) {
        // The texture holds them now; the file gives them again should they be wanted.
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    return t;
}

SDL_Texture* SdlImage::scaledFor(const std::shared_ptr<RendererLink>& link, int flip, int w, int h) {
    constexpr unsigned long kUnused = 30;  // frames a copy is kept undrawn
    constexpr size_t kKept = 4;            // copies and sizes asked for, at most
    flip &= SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
    if (!link->software || owner_.lock() != link || w <= 0 || h <= 0) return nullptr;
    const unsigned long frame = link->frame;
    Scaled* found = nullptr;
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (it->flip == flip && it->w == w && it->h == h) {
            found = &*it;
            ++it;
        } else if (it->used + kUnused < frame) {
            if (it->texture) SDL_DestroyTexture(it->texture);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
    if (found && found->texture) {
        found->used = frame;
        return found->texture;
    }
    if (!found || found->used >= frame) {
        // Not drawn at this size before this frame: it may be on its way to another.
        if (found) return nullptr;
        if (scaled_.size() >= kKept) {
            auto oldest = std::min_element(scaled_.begin(), scaled_.end(),
                                           [](const Scaled& a, const Scaled& b) { return a.used < b.used; });
            if (oldest->texture) SDL_DestroyTexture(oldest->texture);
            scaled_.erase(oldest);
        }
        scaled_.push_back({flip, w, h, frame, nullptr});
        return nullptr;
    }
    found->used = frame;
    SDL_Surface* plain = borrowPixels();
    if (!plain) return nullptr;
    SDL_Surface* from = flip ? mirrored(plain, flip) : plain;
    SDL_Surface* out = from ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, from->format->format) : nullptr;
    if (out) {
        // As SDL scales a copy itself: nearest texels, nothing blended yet.
        SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
        if (SDL_BlitScaled(from, nullptr, out, nullptr) == 0) found->texture = upload(*link, out);
        SDL_FreeSurface(out);
    }
    if (from != plain) SDL_FreeSurface(from);
    releasePixels(plain);
    if (found->texture) {
        SDL_SetTextureBlendMode(found->texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(found->texture, SDL_ScaleModeNearest);
    }
    return found->texture;
}

// ---- SdlRenderer

namespace {

// A format opaque pictures can be kept in for a plain copy onto `out`: its own,
// when it is 32 bits a pixel without alpha.
Uint32 opaqueFormatFor(Uint32 out) {
    return SDL_BYTESPERPIXEL(out) == 4 && !SDL_ISPIXELFORMAT_ALPHA(out) && !SDL_ISPIXELFORMAT_INDEXED(out) &&
                   !SDL_ISPIXELFORMAT_FOURCC(out)
               ? out
               : 0;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), link_(std::make_shared<RendererLink>(RendererLink{renderer})) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && std::string(info.name) == "software";
    link_->software = software_;
    // A window's software renderer draws into the window's surface, made with it.
    if (SDL_Window* w = software_ ? SDL_RenderGetWindow(renderer) : nullptr)
        if (SDL_Surface* out = SDL_GetWindowSurface(w)) link_->opaqueFormat = opaqueFormatFor(out->format->format);
}

std::unique_ptr<SdlRenderer> SdlRenderer::forSurface(SDL_Surface* target) {
    SDL_Renderer* r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!r) return nullptr;
    auto out = std::make_unique<SdlRenderer>(r);
    out->ownsRenderer_ = true;
    out->target_ = target;
    out->link_->opaqueFormat = opaqueFormatFor(target->format->format);
    return out;
}

SdlRenderer::~SdlRenderer() {
    if (checker_) SDL_DestroyTexture(checker_);
    if (strip_) SDL_DestroyTexture(strip_);
    link_.reset();
    if (ownsRenderer_) SDL_DestroyRenderer(renderer_);
}

// A failed query gives a zero size, which callers have to expect.
Size SdlRenderer::outputSize() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return {};
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::beginFrame() {
    vertices_.clear();
    indices_.clear();
    drawCalls_ = 0;
    Size out = outputSize();
    Size d = design_.width > 0 && design_.height > 0 ? design_ : out;
    sx_ = d.width > 0 ? out.width / d.width : 1.f;
    sy_ = d.height > 0 ? out.height / d.height : 1.f;
    outW_ = out.width;
    outH_ = out.height;
    ++link_->frame;
    clearPending_ = true;
}

void SdlRenderer::clearIfPending() {
    if (!clearPending_) return;
    clearPending_ = false;
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
    SDL_RenderClear(renderer_);
}

// The placeholder picture, made on first need and kept. Cells alternate: (0, 0) gives 0 and is
// magenta, (8, 0) gives 1 and is black. After a failure the next call tries again.
SDL_Texture* SdlRenderer::checker() {
    if (checker_) return checker_;
    constexpr int kSide = 64, kCell = 8;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    const Uint32 magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255), black = SDL_MapRGBA(s->format, 0, 0, 0, 255);
    for (int y = 0; y < kSide; y += kCell)
        for (int x = 0; x < kSide; x += kCell) fillRect(s, x, y, kCell, kCell, ((x + y) / kCell) % 2 ? black : magenta);
    checker_ = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (checker_) SDL_SetTextureScaleMode(checker_, SDL_ScaleModeNearest);
    return checker_;
}

// Makes the unmirrored texture ahead of the first draw. Textures that hold no SdlImage are passed
// over.
void SdlRenderer::prepare(const Texture& t) {
    if (auto* image = dynamic_cast<SdlImage*>(t.handle.get())) image->textureFor(link_);
}

// Compares the bounding box with the visible area, so a shape may count as visible although it
// misses the screen, but not the reverse. Touching the edge counts as visible. The count must be
// at least 1.
bool SdlRenderer::offScreen(const Vertex* vertices, int count) const {
    float x0 = vertices[0].x, x1 = x0, y0 = vertices[0].y, y1 = y0;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, vertices[i].x), x1 = std::max(x1, vertices[i].x);
        y0 = std::min(y0, vertices[i].y), y1 = std::max(y1, vertices[i].y);
    }
    // The output taken back to design units, as the vertices are: 2048 pixels at scale 2 are 1024
    // units.
    const float w = sx_ > 0 ? outW_ / sx_ : 0, h = sy_ > 0 ? outH_ / sy_ : 0;
    return x1 < 0 || y1 < 0 || x0 > w || y0 > h;
}

// Finds the SDL texture for an engine texture. A null result without skip means plain coloured
// triangles; skip means draw nothing. The image is set only when its own pixels are used, and
// plainWhite marks the checker.
SDL_Texture* SdlRenderer::textureOf(const Texture* texture, int flip, bool& plainWhite, SdlImage*& image, bool& skip) {
    plainWhite = false;
    skip = false;
    image = nullptr;
    if (!texture) return nullptr;
    if (auto* canvas = dynamic_cast<SdlCanvas*>(texture->handle.get())) {
        skip = canvas->owner.lock() != link_;  // another renderer's
        return skip ? nullptr : canvas->texture;
    }
    // A placeholder gets no image on purpose, and so ends up with the checker below.
    image = texture->placeholder ? nullptr : dynamic_cast<SdlImage*>(texture->handle.get());
    if (!texture->placeholder && !image) {
        skip = true;  // a texture without pixels (text measured elsewhere)
        return nullptr;
    }
    SDL_Texture* tex = image ? image->textureFor(link_, flip) : nullptr;
    if (!tex) {
        image = nullptr;
        tex = checker();
        plainWhite = true;  // the checker keeps its own colours, only opacity applies
        skip = tex == nullptr;
    }
    return tex;
}

// Queues triangles in output coordinates. Without indices the vertices are taken in order, three
// to a triangle. Bad input and shapes that would not show leave before the batch is touched.
void SdlRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                int indexCount, Blend blend) {
    if (!vertices || vertexCount <= 0) return;
    if (!indices) indexCount = vertexCount;
    if (indexCount <= 0) return;
    // The whole list is checked before anything is queued, so one bad index drops the call as a
    // unit and never reads beyond the vertices.
    for (int i = 0; indices && i < indexCount; ++i) {
        if (indices[i] < 0 || indices[i] >= vertexCount) {
            if (!toldBadIndex_) logLine("dropping triangles with a vertex index out of range");
            toldBadIndex_ = true;
            return;
        }
    }
    // Hints and buttons are parked far off screen; SDL's software rasteriser
    // crashes on such coordinates, and nothing there would show anyway.
    if (offScreen(vertices, vertexCount)) return;
    // With no opacity in any vertex, neither blend mode would change a pixel.
    bool clear = true;
    for (int i = 0; i < vertexCount && clear; ++i) clear = vertices[i].color.a == 0;
    if (clear) return;
    bool plainWhite = false, skip = false;
    SdlImage* image = nullptr;
    SDL_Texture* tex = textureOf(texture, SDL_FLIP_NONE, plainWhite, image, skip);
    if (skip) return;
    const SDL_BlendMode mode = toSdl(blend);
    // A batch has one texture and one blend mode. Drawing with textures A, A, B, A takes three
    // batches, since sorting them would change what lies on top.
    if (!indices_.empty() && (tex != batchTexture_ || mode != batchBlend_)) flush();
    batchTexture_ = tex;
    batchBlend_ = mode;
    // The caller's indices count from its own first vertex: with 4 vertices already queued, its
    // index 0 becomes 4.
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        SDL_Color c = plainWhite ? SDL_Color{255, 255, 255, v.color.a} : SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
        // Design units have y upwards and SDL has it downwards. At scale 1 on an output 768 high,
        // y = 700 lands at 68.
        vertices_.push_back({{v.x * sx_, outH_ - v.y * sy_}, c, {v.u, v.v}});
    }
    if (!software_) {
        for (int i = 0; i < indexCount; ++i) indices_.push_back(base + (indices ? indices[i] : i));
        return;
    }
    // SDL's software renderer copies two triangles that share an edge and form an
    // upright rectangle as one rectangle, which loses quarter turns and flips of the
    // picture. Triangles that share no vertex are always drawn as triangles.
    std::vector<SDL_Vertex> own(vertices_.begin() + base, vertices_.end());
    // The vertices just added are taken back, and pushCut adds them again with three separate ones
    // for each triangle.
    vertices_.resize(static_cast<size_t>(base));
    auto corner = [&](int i) -> const SDL_Vertex& { return own[static_cast<size_t>(indices ? indices[i] : i)]; };
    // The range limit concerns texel coordinates, so triangles without a texture need no cutting.
    const int cuts = tex ? softwareCuts(tex, indexCount, corner) : 0;
    for (int i = 0; i + 2 < indexCount; i += 3) pushCut(corner(i), corner(i + 1), corner(i + 2), cuts);
}

void SdlRenderer::drawQuads(const Texture* texture, const Vertex* corners, int quadCount, Blend blend) {
    if (software_ && corners && quadCount > 0 && !offScreen(corners, quadCount * 4)) {
        bool plainWhite = false, skip = false;
        SdlImage* image = nullptr;
        SDL_Texture* tex = textureOf(texture, SDL_FLIP_NONE, plainWhite, image, skip);
        if (skip) return;
        // turnedCopies decides before it draws, so a refusal leaves nothing on screen and the
        // quads can take the usual way without appearing twice.
        if (tex && !plainWhite && turnedCopies(tex, corners, quadCount, toSdl(blend))) return;
    }
    RenderBackend::drawQuads(texture, corners, quadCount, blend);
}

SDL_Surface* SdlRenderer::outputSurface() const {
    if (!software_ || SDL_GetRenderTarget(renderer_)) return nullptr;
    SDL_Surface* out = target_;
    if (!out) {
        SDL_Window* w = SDL_RenderGetWindow(renderer_);
        out = w ? SDL_GetWindowSurface(w) : nullptr;
    }
    return out && out->format->format == SDL_PIXELFORMAT_RGB888 && !SDL_MUSTLOCK(out) ? out : nullptr;
}

namespace {

// a * b / 255, rounded, for a and b in 0..255 (without a division).
inline Uint32 mul255(Uint32 a, Uint32 b) {
    const Uint32 t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// An XRGB8888 pixel with (r, g, b) at opacity a over it, or added to it.
inline Uint32 blendOnto(Uint32 d, Uint32 r, Uint32 g, Uint32 b, Uint32 a, bool additive) {
    const Uint32 dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
    if (additive) {
        r = std::min<Uint32>(255, dr + mul255(r, a));
        g = std::min<Uint32>(255, dg + mul255(g, a));
        b = std::min<Uint32>(255, db + mul255(b, a));
    } else {
        r = mul255(r, a) + mul255(dr, 255 - a);
        g = mul255(g, a) + mul255(dg, 255 - a);
        b = mul255(b, a) + mul255(db, 255 - a);
    }
    return (d & 0xFF000000u) | (r << 16) | (g << 8) | b;
}

// A whole picture scaled to w x h at (x, y) of an XRGB8888 output, clipped to
// it: nearest texels, stepped as SDL's own scaling steps, so a copy scaled
// ahead shows the same texels. `blend` false copies (an opaque picture).
void putScaled(SDL_Surface* out, const Uint8* texels, int pitch, int tw, int th, bool alpha, int x, int y, int w,
               int h, Uint32 ma, bool blend) {
    const Uint32 incx = (Uint32(tw) << 16) / Uint32(w), incy = (Uint32(th) << 16) / Uint32(h);
    const int j0 = std::max(0, -x), j1 = std::min(w, out->w - x);
    const int i0 = std::max(0, -y), i1 = std::min(h, out->h - y);
    if (j0 >= j1 || i0 >= i1) return;
    Uint32 posy = incy / 2 + Uint32(i0) * incy;
    for (int i = i0; i < i1; ++i, posy += incy) {
        const Uint32* src = reinterpret_cast<const Uint32*>(texels + (posy >> 16) * Uint32(pitch));
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + (y + i) * out->pitch) + x;
        Uint32 posx = incx / 2 + Uint32(j0) * incx;
        for (int j = j0; j < j1; ++j, posx += incx) {
            const Uint32 c = src[posx >> 16];
            if (!blend) {
                row[j] = c;
                continue;
            }
            const Uint32 sa = mul255(alpha ? c >> 24 : 255, ma);
            if (sa == 255) row[j] = c;
            else if (sa != 0) row[j] = blendOnto(row[j], (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, sa, false);
        }
    }
}

// One small picture, turned and tinted, put straight onto an XRGB8888 output:
// nearest texels, in one pass (SDL's turned copy scales, turns into a new
// picture and blends it, each a pass of its own). `quad` is its four corners in
// output pixels, y down, bottom-left first as drawQuad takes them.
void putTurned(SDL_Surface* out, const Uint32* texels, int pitch, int tw, int th, bool alpha, const Vec2 (&quad)[4],
               Color4B col, bool additive) {
    const Vec2 a = quad[0], ex = quad[1] - quad[0], ey = quad[3] - quad[0];
    const float det = ex.x * ey.y - ex.y * ey.x;
    if (std::fabs(det) < 1e-6f) return;
    float x0 = a.x, x1 = a.x, y0 = a.y, y1 = a.y;
    for (const Vec2& p : quad) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    const int px0 = std::max(0, int(std::floor(x0))), px1 = std::min(out->w, int(std::ceil(x1)));
    const int py0 = std::max(0, int(std::floor(y0))), py1 = std::min(out->h, int(std::ceil(y1)));
    if (px0 >= px1 || py0 >= py1) return;
    // (s, t) across the picture from its bottom-left corner, in 16.16 texels:
    // s runs along its bottom edge, t up its left edge (texel rows count down).
    const float ks = float(tw) * 65536.f / det, kt = float(th) * 65536.f / det;
    const float sdx = ey.y * ks, sdy = -ey.x * ks, tdx = -ex.y * kt, tdy = ex.x * kt;
    const float cx = float(px0) + 0.5f - a.x, cy = float(py0) + 0.5f - a.y;
    const float s0 = (cx * ey.y - cy * ey.x) * ks, t0 = (cy * ex.x - cx * ex.y) * kt;
    const int32_t limS = tw << 16, limT = th << 16;
    const int32_t ds = int32_t(sdx), dt = int32_t(tdx);
    const Uint32 mr = col.r, mg = col.g, mb = col.b, ma = col.a;
    // The pixels of a row that fall inside the picture: where 0 <= v + i * dv < lim.
    auto within = [](float v, float dv, float lim, float& from, float& to) {
        if (dv == 0) {
            if (v < 0 || v >= lim) to = from;
            return;
        }
        const float lo = -v / dv, hi = (lim - v) / dv;
        from = std::max(from, std::min(lo, hi) - 1), to = std::min(to, std::max(lo, hi) + 1);
    };
    for (int y = py0; y < py1; ++y) {
        const float fy = float(y - py0), sRow = s0 + fy * sdy, tRow = t0 + fy * tdy;
        float from = 0, to = float(px1 - px0);
        within(sRow, sdx, float(limS), from, to);
        within(tRow, tdx, float(limT), from, to);
        const int i0 = std::max(0, int(from)), i1 = std::min(px1 - px0, int(to) + 1);
        if (i0 >= i1) continue;
        int32_t s = int32_t(sRow + float(i0) * sdx), t = int32_t(tRow + float(i0) * tdx);
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = px0 + i0; x < px0 + i1; ++x, s += ds, t += dt) {
            if (s < 0 || t < 0 || s >= limS || t >= limT) continue;
            const int tx = int(s >> 16), ty = th - 1 - int(t >> 16);
            const Uint32 c = *reinterpret_cast<const Uint32*>(reinterpret_cast<const Uint8*>(texels) + ty * pitch + tx * 4);
            const Uint32 sa = mul255(alpha ? c >> 24 : 255, ma);
            if (sa == 0) continue;
            const Uint32 sr = mul255((c >> 16) & 0xFF, mr), sg = mul255((c >> 8) & 0xFF, mg), sb = mul255(c & 0xFF, mb);
            row[x] = blendOnto(row[x], sr, sg, sb, sa, additive);
        }
    }
}

}  // namespace

// Small turned pictures of one colour each (particles): SDL's software
// rasteriser fills textured triangles slowly. They go straight onto the output
// where it can be written, else as SDL's turned copies. True when every quad went out so.
bool SdlRenderer::turnedCopies(SDL_Texture* tex, const Vertex* v, int quadCount, SDL_BlendMode mode) {
    constexpr float kMaxSide = 96;  // output pixels; bigger pictures stay triangles
    struct Copy {
        Vec2 quad[4];
        Color4B col;
    };
    std::vector<Copy> copies;
    copies.reserve(static_cast<size_t>(quadCount));
    for (int q = 0; q < quadCount; ++q) {
        const int b = q * 4;
        const Vertex& a = v[b];
        // The whole picture, corner for corner, upright in its own frame.
        if (a.u != 0 || a.v != 1 || v[b + 1].u != 1 || v[b + 1].v != 1 || v[b + 2].u != 1 || v[b + 2].v != 0 ||
            v[b + 3].u != 0 || v[b + 3].v != 0)
            return false;
        for (int k = 1; k < 4; ++k)
            if (!(v[b + k].color == a.color)) return false;
        // Output pixels, y down.
        Copy c{};
        for (int k = 0; k < 4; ++k) c.quad[k] = {v[b + k].x * sx_, outH_ - v[b + k].y * sy_};
        if ((c.quad[1] - c.quad[0]).length() > kMaxSide || (c.quad[3] - c.quad[0]).length() > kMaxSide) return false;
        c.col = a.color;
        copies.push_back(c);
    }
    flush();
    SDL_Surface* out = outputSurface();
    Texels t;
    if (out && (mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_ADD) && lockTexels(tex, t)) {
        SDL_RenderFlush(renderer_);  // what SDL has queued lies under them
        for (const Copy& c : copies)
            if (c.col.a != 0)
                putTurned(out, static_cast<const Uint32*>(t.px), t.pitch, t.w, t.h, t.alpha(), c.quad, c.col,
                          mode == SDL_BLENDMODE_ADD);
        SDL_UnlockTexture(tex);
        ++drawCalls_;
        return true;
    }
    SDL_SetTextureBlendMode(tex, mode);
    for (const Copy& c : copies) {
        const Vec2 p0 = c.quad[0], p1 = c.quad[1], p3 = c.quad[3];
        const float w = (p1 - p0).length(), h = (p3 - p0).length();
        const Vec2 mid = (p1 + p3) * 0.5f;
        const SDL_FRect dst{mid.x - w / 2, mid.y - h / 2, w, h};
        if (c.col.a == 0 || dst.w <= 0 || dst.h <= 0) continue;
        SDL_SetTextureColorMod(tex, c.col.r, c.col.g, c.col.b);
        SDL_SetTextureAlphaMod(tex, c.col.a);
        SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, std::atan2(p1.y - p0.y, p1.x - p0.x) * 180.0 / kPi, nullptr,
                          SDL_FLIP_NONE);
        ++drawCalls_;
    }
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    return true;
}

// Returns how many times each triangle must be cut in four, from 0 to 6. If the texture cannot be
// queried, nothing is cut.
int SdlRenderer::softwareCuts(SDL_Texture* tex, int indexCount,
                              const std::function<const SDL_Vertex&(int)>& corner) const {
    // The rasteriser multiplies a texel coordinate by the triangle's doubled area in
    // half pixels, in 32 bits: a big picture drawn big (a full-window background)
    // overflows, and it reads far outside the picture. Each cut in four quarters the
    // area; half the 32-bit range leaves room for its rounding.
    int tw = 0, th = 0;
    if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0) return 0;
    constexpr double kLimit = double(1u << 30);
    double worst = 0;
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const SDL_Vertex &a = corner(i), &b = corner(i + 1), &c = corner(i + 2);
        // The cross product is twice the area in pixels, and half pixels along both axes make that
        // four times as much. Half of a 1920 x 1080 window gives 8294400.
        const double area = 4.0 * std::fabs(double(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                                            double(b.position.y - a.position.y) * (c.position.x - a.position.x));
        double texel = 0;
        for (const SDL_Vertex* v : {&a, &b, &c})
            texel = std::max({texel, std::fabs(double(v->tex_coord.x) * tw), std::fabs(double(v->tex_coord.y) * th)});
        worst = std::max(worst, area * (texel + 1));
    }
    // Every triangle of the call is cut alike, so the edges they share stay shared.
    int cuts = 0;
    // Continuing with a picture 1920 texels wide, 8294400 x 1921 is about 15.9 thousand million.
    // Two divisions by 4 bring it below the limit of 1073741824, so there are 2 cuts. Stopping at
    // 6 limits one triangle to 4096 pieces.
    for (; worst >= kLimit && cuts < 6; worst /= 4) ++cuts;
    return cuts;
}

// Cuts a triangle at the middles of its sides until no cuts are left, then adds three vertices of
// its own for each piece. Two cuts make 16 triangles and 48 vertices.
void SdlRenderer::pushCut(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int cuts) {
    if (cuts <= 0) {
        for (const SDL_Vertex* v : {&a, &b, &c}) {
            indices_.push_back(static_cast<int>(vertices_.size()));
            vertices_.push_back(*v);
        }
        return;
    }
    auto mid = [](const SDL_Vertex& p, const SDL_Vertex& q) {
        // The sum is an int, so it cannot overflow a byte, and halves round up: 254 and 255 give
        // 255. Swapping the two ends changes nothing, so neighbours get the same middle for a
        // shared edge.
        auto m = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
        return SDL_Vertex{
            {(p.position.x + q.position.x) / 2, (p.position.y + q.position.y) / 2},
            {m(p.color.r, q.color.r), m(p.color.g, q.color.g), m(p.color.b, q.color.b), m(p.color.a, q.color.a)},
            {(p.tex_coord.x + q.tex_coord.x) / 2, (p.tex_coord.y + q.tex_coord.y) / 2}};
    };
    const SDL_Vertex ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
    pushCut(a, ab, ca, cuts - 1);
    pushCut(ab, b, bc, cuts - 1);
    pushCut(ca, bc, c, cuts - 1);
    pushCut(ab, bc, ca, cuts - 1);
}

void SdlRenderer::flush() {
    clearIfPending();
    if (indices_.empty()) return;
    if (batchTexture_) {
        // Copies leave their opacity on the texture; triangles carry their own in the vertices.
        SDL_SetTextureBlendMode(batchTexture_, batchBlend_);
        SDL_SetTextureAlphaMod(batchTexture_, 255);
        SDL_SetTextureColorMod(batchTexture_, 255, 255, 255);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, batchBlend_);
    }
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

// ---- canvases

SdlCanvas::~SdlCanvas() {
    if (texture && !owner.expired()) SDL_DestroyTexture(texture);
}

// Uses the scale of the last beginFrame: 200 x 100 units at scale 2 become 400 x 200 pixels, with
// at least one pixel each way. Returns null where the renderer offers no target textures.
std::shared_ptr<BackendTexture> SdlRenderer::createCanvas(Size size, Color4B fill) {
    // As many pixels as the design units cover on this output, so paint is as sharp as the rest.
    const int w = std::max(1, static_cast<int>(std::lround(size.width * sx_)));
    const int h = std::max(1, static_cast<int>(std::lround(size.height * sy_)));
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) {
        logLine(std::string("no canvas on this renderer (") + SDL_GetError() + "): paint is drawn stroke by stroke");
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    auto canvas = std::make_shared<SdlCanvas>(t, link_, size);
    // A new target texture has undefined contents, so it is filled before anyone can draw it.
    fillCanvas(*canvas, fill);
    return canvas;
}

void SdlRenderer::fillCanvas(BackendTexture& c, Color4B fill) {
    auto* canvas = dynamic_cast<SdlCanvas*>(&c);
    if (!canvas || canvas->owner.lock() != link_) return;
    // Queued triangles may still show this canvas as it was, and they belong to the current
    // target. Both hold only if they go out before the switch.
    flush();
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, canvas->texture);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, fill.r, fill.g, fill.b, fill.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, before);
    // Lets copyRect draw the canvas without blending.
    canvas->opaque = fill.a == 255;
}

// Paints triangles straight into the canvas, outside the batch. A canvas of another renderer, or
// empty input, is ignored.
void SdlRenderer::paintCanvas(BackendTexture& c, const Vertex* vertices, int vertexCount, const int* indices,
                              int indexCount) {
    auto* canvas = dynamic_cast<SdlCanvas*>(&c);
    if (!canvas || canvas->owner.lock() != link_ || !vertices || vertexCount <= 0 || indexCount <= 0) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(canvas->texture, nullptr, nullptr, &tw, &th);
    // The scale comes from the canvas itself and not from the frame, because the window may have
    // been resized since the canvas was made.
    const float kx = canvas->size.width > 0 ? float(tw) / canvas->size.width : 1.f;
    const float ky = canvas->size.height > 0 ? float(th) / canvas->size.height : 1.f;
    std::vector<SDL_Vertex> out;
    out.reserve(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        // Turns y over within the canvas: on one of 100 units and 200 pixels, y = 100 lands in
        // pixel row 0.
        out.push_back({{v.x * kx, float(th) - v.y * ky}, {v.color.r, v.color.g, v.color.b, v.color.a}, {0, 0}});
    }
    std::vector<int> idx;
    idx.reserve(static_cast<size_t>(indexCount));
    for (int i = 0; i < indexCount; ++i) {
        // A bad index gives up the stroke before the render target has been changed.
        if (indices && (indices[i] < 0 || indices[i] >= vertexCount)) return;
        idx.push_back(indices ? indices[i] : i);
    }
    flush();
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, canvas->texture);
    // Paint is opaque and covers what was there (the eraser paints white).
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, nullptr, out.data(), vertexCount, idx.data(), indexCount);
    SDL_SetRenderTarget(renderer_, before);
    ++drawCalls_;
}

// A true result from copyRect means settled, either drawn or not visible. Otherwise the quad
// becomes two triangles that share the diagonal from corner 0 to corner 2.
void SdlRenderer::drawQuad(const Texture* texture, const Vertex (&c)[4], Blend blend) {
    if (copyRect(texture, c, blend)) return;
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    drawTriangles(texture, c, 4, idx, 6, blend);
}

// An upright rectangle of one colour goes out as a copy or a fill; false leaves
// it to the triangles (turned, tinted, shaded, or part of a picture).
bool SdlRenderer::copyRect(const Texture* texture, const Vertex (&c)[4], Blend blend) {
    const Color4B col = c[0].color;
    for (const Vertex& v : c)
        if (v.color.r != col.r || v.color.g != col.g || v.color.b != col.b || v.color.a != col.a) return false;
    if (col.a == 0) return true;  // nothing would show
    constexpr float kEps = 1e-3f;
    auto same = [](float a, float b) { return std::fabs(a - b) <= kEps; };
    if (!same(c[0].y, c[1].y) || !same(c[2].y, c[3].y) || !same(c[0].x, c[3].x) || !same(c[1].x, c[2].x)) return false;
    if (offScreen(c, 4)) return true;

    // Output pixels, y down. Flips show as the picture's left edge on the right.
    const float xa = c[0].x * sx_, xb = c[1].x * sx_;
    const float yBottom = outH_ - c[0].y * sy_, yTop = outH_ - c[3].y * sy_;
    float left = std::min(xa, xb), right = std::max(xa, xb), top = std::min(yBottom, yTop),
          bottom = std::max(yBottom, yTop);
    if (software_) {
        // The pixels whose centres the rectangle covers, as its triangles would fill.
        left = std::ceil(left - 0.5f), right = std::ceil(right - 0.5f);
        top = std::ceil(top - 0.5f), bottom = std::ceil(bottom - 0.5f);
    }
    if (right - left <= 0 || bottom - top <= 0) return true;

    // Over the whole output and opaque: the frame's clear would not show.
    const bool coversOutput = left <= 0 && top <= 0 && right >= outW_ && bottom >= outH_;
    auto covered = [&] {
        if (coversOutput && indices_.empty()) clearPending_ = false;
    };
    // A box of one colour.
    auto fill = [&](Color4B box, Blend how) {
        const bool opaque = box.a == 255 && how == Blend::Alpha;
        if (opaque) covered();
        const SDL_FRect r{left, top, right - left, bottom - top};
        flush();
        if (!opaque && how == Blend::Alpha && translucentFill(r, box)) return true;
        SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : toSdl(how));
        SDL_SetRenderDrawColor(renderer_, box.r, box.g, box.b, box.a);
        SDL_RenderFillRectF(renderer_, &r);
        ++drawCalls_;
        return true;
    };
    if (!texture) return fill(col, blend);

    // The whole picture, each corner on its own corner.
    auto unit = [](float t) { return t == 0.f || t == 1.f; };
    if (!unit(c[0].u) || !unit(c[1].u) || c[0].u == c[1].u || c[3].u != c[0].u || c[2].u != c[1].u) return false;
    if (!unit(c[0].v) || !unit(c[3].v) || c[0].v == c[3].v || c[1].v != c[0].v || c[2].v != c[3].v) return false;
    const float uLeft = xa <= xb ? c[0].u : c[1].u;
    const float vTop = yTop <= yBottom ? c[3].v : c[0].v;
    const int flip = (uLeft == 1.f ? SDL_FLIP_HORIZONTAL : 0) | (vTop == 1.f ? SDL_FLIP_VERTICAL : 0);

    // A tinted picture keeps the triangles: they multiply the tint per texel as before.
    const bool placeholder = texture->placeholder || (!dynamic_cast<SdlImage*>(texture->handle.get()) &&
                                                      !dynamic_cast<SdlCanvas*>(texture->handle.get()));
    if (!placeholder && (col.r != 255 || col.g != 255 || col.b != 255)) return false;
    if (auto* img = software_ && !texture->placeholder ? dynamic_cast<SdlImage*>(texture->handle.get()) : nullptr;
        img && img->uniform() && blend == Blend::Alpha) {
        // A picture of one colour (a dim drawn as a picture) is a box of that colour.
        const Color4B u = *img->uniform();
        const Color4B box{u.r, u.g, u.b, Uint8((u.a * col.a + 127) / 255)};
        if (box.a == 0) return true;
        return fill(box, Blend::Alpha);
    }
    bool plainWhite = false, skip = false;
    SdlImage* image = nullptr;
    SDL_Texture* tex = textureOf(texture, SDL_FLIP_NONE, plainWhite, image, skip);
    if (skip) return true;
    if (!tex) return false;
    // Software mirrors and scales a picture slowly (a turned or scaled copy
    // every draw): a mirrored texture is made once, and a scaled one once the
    // picture stays at its size.
    bool preFlipped = false;
    SDL_FRect dst{left, top, right - left, bottom - top};
    if (software_ && image) {
        const bool atOwnSize = int(dst.w) == image->width() && int(dst.h) == image->height();
        SDL_Texture* s = atOwnSize ? nullptr : image->scaledFor(link_, flip, int(dst.w), int(dst.h));
        if (atOwnSize && image->hasScaled()) image->dropScaled();
        if (s) {
            tex = s;
            preFlipped = true;
        } else if (flip != SDL_FLIP_NONE) {
            if (SDL_Texture* m = image->textureFor(link_, flip)) {
                tex = m;
                preFlipped = true;
            }
        }
    }

    SDL_BlendMode mode = toSdl(blend);
    if (blend == Blend::Alpha && col.a == 255 && image && image->opaque()) mode = SDL_BLENDMODE_NONE;
    if (auto* canvas = dynamic_cast<SdlCanvas*>(texture->handle.get());
        canvas && canvas->opaque && blend == Blend::Alpha && col.a == 255)
        mode = SDL_BLENDMODE_NONE;
    if (mode == SDL_BLENDMODE_NONE && !plainWhite) covered();
    flush();
    SDL_SetTextureBlendMode(tex, mode);
    SDL_SetTextureAlphaMod(tex, col.a);
    SDL_SetTextureColorMod(tex, 255, 255, 255);

    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    SDL_Rect src{0, 0, tw, th};
    const bool scaled = int(dst.w) != tw || int(dst.h) != th;
    if (software_ && scaled && image && (preFlipped || flip == SDL_FLIP_NONE) &&
        directScaled(tex, int(dst.x), int(dst.y), int(dst.w), int(dst.h), col.a, mode))
        return true;
    if (software_ && scaled && (left < 0 || top < 0 || right > outW_ || bottom > outH_)) {
        // SDL scales the whole picture into a scratch surface before clipping a
        // scaled copy; only the texels that show are handed over instead.
        const float kx = float(tw) / dst.w, ky = float(th) / dst.h;
        const float visL = std::max(left, 0.f), visR = std::min(right, outW_);
        const float visT = std::max(top, 0.f), visB = std::min(bottom, outH_);
        const int s0 = std::max(0, int(std::floor((visL - left) * kx))), s1 = std::min(tw, int(std::ceil((visR - left) * kx)));
        const int t0 = std::max(0, int(std::floor((visT - top) * ky))), t1 = std::min(th, int(std::ceil((visB - top) * ky)));
        if (s1 <= s0 || t1 <= t0) return true;
        src = {s0, t0, s1 - s0, t1 - t0};
        dst = {std::round(left + float(s0) / kx), std::round(top + float(t0) / ky), 0, 0};
        dst.w = std::round(left + float(s1) / kx) - dst.x;
        dst.h = std::round(top + float(t1) / ky) - dst.y;
        if (dst.w <= 0 || dst.h <= 0) return true;
    }
    if (preFlipped || plainWhite || flip == SDL_FLIP_NONE) SDL_RenderCopyF(renderer_, tex, &src, &dst);
    else SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    ++drawCalls_;
    return true;
}

bool SdlRenderer::directScaled(SDL_Texture* tex, int x, int y, int w, int h, Uint8 alpha, SDL_BlendMode mode) {
    SDL_Surface* out = outputSurface();
    if (!out || w <= 0 || h <= 0) return false;
    if (mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_NONE) return false;
    Texels t;
    if (!lockTexels(tex, t)) return false;
    SDL_RenderFlush(renderer_);  // what SDL has queued lies under it
    putScaled(out, static_cast<const Uint8*>(t.px), t.pitch, t.w, t.h, t.alpha(), x, y, w, h, alpha,
              mode == SDL_BLENDMODE_BLEND);
    SDL_UnlockTexture(tex);
    ++drawCalls_;
    return true;
}

bool SdlRenderer::translucentFill(const SDL_FRect& r, Color4B col) {
    if (!software_ || link_->opaqueFormat == 0 || SDL_GetRenderTarget(renderer_)) return false;
    // A strip as wide as the output, copied down the box: SDL copies a picture
    // without alpha at one opacity two pixels at a time.
    constexpr int kRows = 32;
    const int w = int(outW_);
    int sw = 0;
    if (strip_) SDL_QueryTexture(strip_, nullptr, nullptr, &sw, nullptr);
    if (!strip_ || sw < w || !(stripColour_ == Color4B{col.r, col.g, col.b, 255})) {
        if (strip_) SDL_DestroyTexture(strip_);
        strip_ = SDL_CreateTexture(renderer_, link_->opaqueFormat, SDL_TEXTUREACCESS_STREAMING, std::max(1, w), kRows);
        if (!strip_) return false;
        stripColour_ = {col.r, col.g, col.b, 255};
        void* px = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(strip_, nullptr, &px, &pitch) != 0) {
            SDL_DestroyTexture(strip_);
            strip_ = nullptr;
            return false;
        }
        SDL_PixelFormat* f = SDL_AllocFormat(link_->opaqueFormat);
        const Uint32 v = f ? SDL_MapRGB(f, col.r, col.g, col.b) : 0;
        SDL_FreeFormat(f);
        for (int y = 0; y < kRows; ++y) std::fill_n(reinterpret_cast<Uint32*>(static_cast<Uint8*>(px) + y * pitch), w, v);
        SDL_UnlockTexture(strip_);
    }
    SDL_SetTextureBlendMode(strip_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(strip_, col.a);
    const int x0 = std::max(0, int(r.x)), x1 = std::min(w, int(r.x + r.w));
    const int y0 = std::max(0, int(r.y)), y1 = std::min(int(outH_), int(r.y + r.h));
    for (int y = y0; y < y1; y += kRows) {
        const int h = std::min(kRows, y1 - y);
        const SDL_Rect src{0, 0, x1 - x0, h}, dst{x0, y, x1 - x0, h};
        if (dst.w > 0) SDL_RenderCopy(renderer_, strip_, &src, &dst);
    }
    ++drawCalls_;
    return true;
}

// Returns a new surface that the caller frees, or null with the reason in error. Triangles still
// in the batch are not in it, so flush first.
SDL_Surface* SdlRenderer::readPixels(std::string& error) const {
    Size out = outputSize();
    const int w = static_cast<int>(out.width), h = static_cast<int>(out.height);
    if (w <= 0 || h <= 0) {
        error = "nothing to read: the output has no size";
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) {
        error = SDL_GetError();
        return nullptr;
    }
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) != 0) {
        error = SDL_GetError();
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

bool SdlRenderer::writePng(const std::string& path, std::string& error) const {
    SDL_Surface* s = readPixels(error);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    // Fetched before the surface is freed, as later calls into SDL may replace the message.
    if (!ok) error = IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

// ---- SdlImageLoader

SdlImageLoader::SdlImageLoader() { IMG_Init(IMG_INIT_PNG); }

// Zero, which SDL reports when a driver states no limit, selects the built-in limit instead, so
// the size checks in load have a positive number to compare with.
void SdlImageLoader::setMaxTextureSize(int width, int height) {
    maxWidth_ = width > 0 ? width : kLargestTexture;
    maxHeight_ = height > 0 ? height : kLargestTexture;
}

// The text begins with its verb so that a file name can stand in front of it.
std::string SdlImageLoader::tooLarge(uint32_t w, uint32_t h) const {
    return "is " + std::to_string(w) + " x " + std::to_string(h) + ", beyond this renderer's largest texture (" +
           std::to_string(maxWidth_) + " x " + std::to_string(maxHeight_) + ")";
}

bool SdlImageLoader::load(const std::string& path, Texture& out) {
    // Decoding a picture no texture can hold would only cost its memory (a
    // gigabyte at 16384 x 16384); the header says. What decodes has the
    // header's size (the check before the decoder holds it to it).
    using whole_file_detail::be32;
    const FileRead head = readFileStart(path, 24);
    const auto* h = reinterpret_cast<const unsigned char*>(head.bytes.data());
    if (head && head.bytes.size() == 24 && std::memcmp(h, "\x89PNG\r\n\x1a\n", 8) == 0 &&
        std::memcmp(h + 12, "IHDR", 4) == 0 && (be32(h + 16) > uint32_t(maxWidth_) || be32(h + 20) > uint32_t(maxHeight_))) {
        out.problem = tooLarge(be32(h + 16), be32(h + 20));
        return false;
    }
    SDL_Surface* pixels = decodePicture(path, &out.problem);
    if (!pixels) return false;
    out.size = {static_cast<float>(pixels->w), static_cast<float>(pixels->h)};
    out.handle = std::make_shared<SdlImage>(pixels, path);
    return true;
}

// ---- SdlFonts

SdlFonts::SdlFonts(std::string fallback) : fallback_(std::move(fallback)) {
    // Counted by SDL_ttf: the TTF_Quit in the destructor undoes only this share.
    ttf_ = TTF_Init() == 0;
    if (!ttf_) logLine(std::string("no font renderer (") + TTF_GetError() + "): text is drawn as boxes");
}

// Fonts have to be closed while SDL_ttf is still running. Entries for files that could not be
// opened are null.
SdlFonts::~SdlFonts() {
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttf_) TTF_Quit();
}

// Opens each pair of path and size once. Failures are stored as null too, so a missing file is not
// tried again for every text. The cache keeps ownership of the font.
TTF_Font* SdlFonts::font(const std::string& path, int size) {
    if (!ttf_ || path.empty()) return nullptr;
    auto key = std::make_pair(path, size);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    // A font cut off after its table directory opens, then draws nothing at all.
    TTF_Font* f = checkFontFile(path) == FontFile::CutOff ? nullptr : TTF_OpenFont(path.c_str(), size);
    if (f) TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
    fonts_[key] = f;
    return f;
}

// Always returns a texture, though it may have no pixels. The flag ok tells whether the requested
// font opened, not whether text was drawn: with the fallback or with boxes it is false.
TexturePtr SdlFonts::renderText(const std::string& fontPath, float size, const std::string& text, bool& ok) {
    // Fonts open at whole sizes: 17.5 becomes 18, and anything below 1 becomes 1.
    const int points = std::max(1, static_cast<int>(std::lround(size)));
    TTF_Font* f = font(fontPath, points);
    ok = f != nullptr;
    if (!f) {
        f = font(fallback_, points);
        // Static, so each fallback path is reported once for the whole program and not once per
        // text.
        static std::set<std::string> told;
        if (!f && told.insert(fallback_).second)
            logLine("cannot open the fallback font \"" + fallback_ + "\": text is drawn as boxes");
    }
    auto t = std::make_shared<Texture>();
    t->name = text;
    // Empty text has no width but keeps the height of a line, so layout still works. It gets no
    // handle, and textureOf makes drawing skip it.
    if (text.empty()) {
        t->size = {0, f ? static_cast<float>(TTF_FontHeight(f)) : std::ceil(size * 1.15f)};
        return t;
    }
    // White pixels let the vertex colour decide the final colour of the text.
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = nullptr;
    if (f) {
        // Only the wrapped call understands line breaks; a width of 0 makes it break at those
        // alone.
        s = text.find('\n') == std::string::npos ? TTF_RenderUTF8_Blended(f, text.c_str(), white)
                                                 : TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, 0);
    }
    // Boxes stand in both when no font opened and when the font failed to render this text.
    if (!s) s = boxText(size, text);
    if (!s) return t;
    // A surface already in the right format is used as it is, so it is freed below only when a
    // converted copy has replaced it.
    SDL_Surface* pixels = s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (pixels != s) SDL_FreeSurface(s);
    if (!pixels) return t;
    t->size = {static_cast<float>(pixels->w), static_cast<float>(pixels->h)};
    t->handle = std::make_shared<SdlImage>(pixels);
    return t;
}

}  // namespace moor::sdl
