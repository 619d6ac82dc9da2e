#pragma once
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/render.h"
#include "core/texture.h"

namespace moor::sdl {

// What a texture needs to know about the renderer that made it: the renderer
// destroys its textures itself, so a picture outliving it must not touch them.
struct RendererLink {
    SDL_Renderer* renderer = nullptr;
    bool software = false;  // SDL's own rasteriser: nearest texels, as its triangles sample
    // Software: the output's own 32-bit format without alpha (0: none such).
    // Opaque pictures are kept in it, so copying them is a plain copy of rows.
    Uint32 opaqueFormat = 0;
    unsigned long frame = 0;  // frames begun, for copies kept while they are used
};

// Pixels of a picture or a line of text, uploaded as a texture of the renderer
// that first draws it. Once uploaded, a picture decoded from a file keeps its
// pixels only in the texture (on the software renderer the texture is readable
// for the copies made from it); another renderer decodes the file again.
class SdlImage : public BackendTexture {
public:
    // Takes ownership of `pixels` (ARGB8888). `source`: the file they came from, empty for text.
    explicit SdlImage(SDL_Surface* pixels, std::string source = {});
    ~SdlImage() override;
    SdlImage(const SdlImage&) = delete;
    SdlImage& operator=(const SdlImage&) = delete;

    // The decoded pixels while this object holds them itself: until they are
    // uploaded, or for good where no file can give them again. Null otherwise.
    SDL_Surface* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Every pixel fully opaque: drawn without blending when nothing fades it.
    bool opaque() const { return opaque_; }
    // The colour of a picture whose pixels are all one colour (a dim drawn as a picture).
    const std::optional<Color4B>& uniform() const { return uniform_; }
    // Null when the renderer cannot hold the picture. `flip` (SDL_RendererFlip
    // bits) asks for a mirrored copy, for renderers that mirror slowly.
    SDL_Texture* textureFor(const std::shared_ptr<RendererLink>& link, int flip = SDL_FLIP_NONE);
    // A copy scaled to w x h output pixels (and mirrored by `flip`), for the
    // software renderer, which scales slowly: made once the picture has been
    // drawn at that size on an earlier frame, kept while it is drawn so. Null
    // until then (the caller scales as it draws).
    SDL_Texture* scaledFor(const std::shared_ptr<RendererLink>& link, int flip, int w, int h);
    // Drops the scaled copies (the picture is drawn at its own size again).
    void dropScaled();
    bool hasScaled() const { return !scaled_.empty(); }
    bool hasTexture() const { return texture_[0] != nullptr && !owner_.expired(); }

private:
    struct Scaled {
        int flip, w, h;
        unsigned long used;  // the frame it was last drawn or asked for
        SDL_Texture* texture;
    };
    void dropTexture();
    // The picture's pixels wherever they are now (held, in the plain texture, or
    // decoded again); release() after use. Null when they cannot be had.
    SDL_Surface* borrowPixels();
    void releasePixels(SDL_Surface* s);
    SDL_Texture* upload(const RendererLink& link, SDL_Surface* from);
    SDL_Surface* surface_;
    std::string source_;
    int width_ = 0, height_ = 0;
    SDL_Texture* texture_[4] = {};  // by flip bits; the plain one first
    std::vector<Scaled> scaled_;    // made copies, and sizes asked for once (texture null)
    std::weak_ptr<RendererLink> owner_;
    bool failed_ = false;
    bool opaque_ = false;
    std::optional<Color4B> uniform_;
};

// A canvas: a target texture of the renderer that made it, painted into.
class SdlCanvas : public BackendTexture {
public:
    SdlCanvas(SDL_Texture* t, const std::shared_ptr<RendererLink>& link, Size size) : texture(t), owner(link), size(size) {}
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;
    SDL_Texture* texture;
    std::weak_ptr<RendererLink> owner;  // the renderer destroys its textures itself
    Size size;                          // in design units
    bool opaque = false;                // filled with an opaque colour: paint keeps it so
};

// Draws the core's triangles with an SDL renderer. Consecutive triangles that
// share a texture and a blend go out in one call. Upright, untinted pictures and
// solid boxes go out as rectangle copies and fills, far cheaper in software;
// there, pictures mirrored or at a steady scale are copied from a mirrored or
// scaled copy made once, and small turned ones (particles) are put straight
// onto the window.
class SdlRenderer : public RenderBackend {
public:
    // Does not own `renderer`; it must outlive this object.
    explicit SdlRenderer(SDL_Renderer* renderer);
    // A software renderer drawing into `target` (which must outlive it): for tests and offscreen use.
    static std::unique_ptr<SdlRenderer> forSurface(SDL_Surface* target);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // The design area stretched over the whole output (exact fit). Empty: one point per pixel.
    void setDesignSize(Size s) { design_ = s; }
    Size outputSize() const;
    void setClearColor(Color4B c) { clear_ = c; }

    void beginFrame() override;
    void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, Blend blend) override;
    void drawQuad(const Texture* texture, const Vertex (&corners)[4], Blend blend) override;
    void endFrame() override { flush(); }
    void drawQuads(const Texture* texture, const Vertex* corners, int quadCount, Blend blend) override;
    std::shared_ptr<BackendTexture> createCanvas(Size size, Color4B fill) override;
    void paintCanvas(BackendTexture& canvas, const Vertex* vertices, int vertexCount, const int* indices,
                     int indexCount) override;
    void fillCanvas(BackendTexture& canvas, Color4B fill) override;
    void flush();
    // Makes the picture's texture now rather than at its first draw.
    void prepare(const Texture& t);

    // The output as it is now, opaque RGB; null (with `error`) on failure. Caller frees.
    SDL_Surface* readPixels(std::string& error) const;
    bool writePng(const std::string& path, std::string& error) const;

    SDL_Renderer* sdl() const { return renderer_; }
    // Draw calls made since the last beginFrame.
    int drawCalls() const { return drawCalls_; }

private:
    SDL_Texture* checker();
    // The texture to draw `texture` with; null with `skip` when nothing is to be drawn.
    SDL_Texture* textureOf(const Texture* texture, int flip, bool& plainWhite, SdlImage*& image, bool& skip);
    bool offScreen(const Vertex* vertices, int count) const;
    bool copyRect(const Texture* texture, const Vertex (&corners)[4], Blend blend);
    bool turnedCopies(SDL_Texture* tex, const Vertex* corners, int quadCount, SDL_BlendMode mode);
    // Software: a picture scaled as it is put straight onto the output (SDL's
    // scaled blended copy is several times slower); false where it cannot be.
    bool directScaled(SDL_Texture* tex, int x, int y, int w, int h, Uint8 alpha, SDL_BlendMode mode);
    // Software, drawing on the output itself (no canvas): the surface it draws
    // into when its pixels can be written straight (32-bit RGB, no lock), else null.
    SDL_Surface* outputSurface() const;
    // Software renderer: how often a call's triangles are cut in four (see the .cpp).
    int softwareCuts(SDL_Texture* tex, int indexCount, const std::function<const SDL_Vertex&(int)>& corner) const;
    void pushCut(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int cuts);
    // The frame's clear, held back until something is drawn: an opaque picture
    // over the whole output makes it needless.
    void clearIfPending();
    // A translucent box of one colour (the dim behind a pop-up): software copies
    // a strip of that colour with its opacity, far cheaper than a blended fill.
    bool translucentFill(const SDL_FRect& r, Color4B col);
    SDL_Renderer* renderer_;
    bool ownsRenderer_ = false;
    bool software_ = false;
    std::shared_ptr<RendererLink> link_;
    SDL_Texture* checker_ = nullptr;
    SDL_Texture* strip_ = nullptr;  // one colour, opaque, for translucentFill
    Color4B stripColour_{};
    bool clearPending_ = false;
    SDL_Surface* target_ = nullptr;  // forSurface's
    Size design_;
    Color4B clear_{0, 0, 0, 255};
    float sx_ = 1, sy_ = 1, outW_ = 0, outH_ = 0;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;
    int drawCalls_ = 0;
    bool toldBadIndex_ = false;
};

// Decodes pictures with SDL_image.
class SdlImageLoader : public ImageLoader {
public:
    SdlImageLoader();
    bool load(const std::string& path, Texture& out) override;
    // A picture with a side beyond the renderer's largest texture is refused (a
    // PNG before its pixels are decoded); kLargestTexture where it names none.
    static constexpr int kLargestTexture = 8192;
    void setMaxTextureSize(int width, int height);
    bool loadsInBackground() const override { return true; }

private:
    std::string tooLarge(uint32_t w, uint32_t h) const;
    std::atomic<int> maxWidth_{kLargestTexture}, maxHeight_{kLargestTexture};
};

// Text with SDL_ttf, white so a node's tint colours it.
class SdlFonts : public FontBackend {
public:
    // Used when a label's font is missing or unusable.
    static constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
    explicit SdlFonts(std::string fallback = kFallbackFont);
    ~SdlFonts() override;
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    TexturePtr renderText(const std::string& fontPath, float size, const std::string& text, bool& ok) override;

private:
    TTF_Font* font(const std::string& path, int size);
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;  // null: that font failed once
    std::string fallback_;
    bool ttf_ = false;
};

}  // namespace moor::sdl
