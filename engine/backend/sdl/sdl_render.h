#pragma once
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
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
};

// Pixels of a picture or a line of text. Becomes a texture of the renderer that
// first draws it; the pixels stay so another renderer (or a screenshot) can use them.
class SdlImage : public BackendTexture {
public:
    explicit SdlImage(SDL_Surface* pixels);  // takes ownership
    ~SdlImage() override;
    SdlImage(const SdlImage&) = delete;
    SdlImage& operator=(const SdlImage&) = delete;

    SDL_Surface* surface() const { return surface_; }
    // Every pixel fully opaque: drawn without blending when nothing fades it.
    bool opaque() const { return opaque_; }
    // Null when the renderer cannot hold the picture. `flip` (SDL_RendererFlip
    // bits) asks for a mirrored copy, for renderers that mirror slowly.
    SDL_Texture* textureFor(const std::shared_ptr<RendererLink>& link, int flip = SDL_FLIP_NONE);
    bool hasTexture() const { return texture_[0] != nullptr && !owner_.expired(); }

private:
    void dropTexture();
    SDL_Surface* surface_;
    SDL_Texture* texture_[4] = {};  // by flip bits; the plain one first
    std::weak_ptr<RendererLink> owner_;
    bool failed_ = false;
    bool opaque_ = false;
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
// solid boxes go out as rectangle copies and fills, far cheaper in software.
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
    // Software renderer: how often a call's triangles are cut in four (see the .cpp).
    int softwareCuts(SDL_Texture* tex, int indexCount, const std::function<const SDL_Vertex&(int)>& corner) const;
    void pushCut(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int cuts);
    SDL_Renderer* renderer_;
    bool ownsRenderer_ = false;
    bool software_ = false;
    std::shared_ptr<RendererLink> link_;
    SDL_Texture* checker_ = nullptr;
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
