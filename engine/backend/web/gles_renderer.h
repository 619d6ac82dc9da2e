#pragma once
#include <GLES2/gl2.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/render.h"
#include "core/texture.h"

namespace moor::gles {

// Straight (not premultiplied) RGBA pixels, top row first.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// What a picture's GL texture needs to know of the context that made it: a
// texture outliving its context must not delete a name another context reuses.
struct ContextLink {
    unsigned generation = 0;
};

// A picture's pixels, uploaded to a texture the first time it is drawn; the
// pixels go then (the GL copy is the one that is kept).
class GlesImage : public BackendTexture {
public:
    explicit GlesImage(Pixels pixels) : pixels_(std::move(pixels)) {}
    ~GlesImage() override;
    GlesImage(const GlesImage&) = delete;
    GlesImage& operator=(const GlesImage&) = delete;

    // 0 when the picture cannot be uploaded.
    GLuint textureFor(const std::shared_ptr<ContextLink>& link);
    int width() const { return width_ ? width_ : pixels_.width; }
    int height() const { return height_ ? height_ : pixels_.height; }

private:
    Pixels pixels_;
    GLuint texture_ = 0;
    int width_ = 0, height_ = 0;
    std::weak_ptr<ContextLink> owner_;
    bool failed_ = false;
};

// A canvas: a texture with a framebuffer of its own, painted into.
class GlesCanvas : public BackendTexture {
public:
    GlesCanvas(GLuint texture, GLuint framebuffer, int w, int h, Size size, const std::shared_ptr<ContextLink>& link)
        : texture(texture), framebuffer(framebuffer), width(w), height(h), size(size), owner(link) {}
    ~GlesCanvas() override;
    GlesCanvas(const GlesCanvas&) = delete;
    GlesCanvas& operator=(const GlesCanvas&) = delete;
    GLuint texture, framebuffer;
    int width, height;
    Size size;  // in design units
    std::weak_ptr<ContextLink> owner;
};

// Draws the core's triangles with OpenGL ES 2 (WebGL 1) into the current
// context's default framebuffer. Triangles that share a texture and a blend are
// drawn with one call; the design area is stretched over the whole output.
class GlesRenderer : public RenderBackend {
public:
    // Needs a current context; `ok()` says whether the shaders compiled.
    GlesRenderer();
    ~GlesRenderer() override;
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;
    bool ok() const { return program_ != 0; }

    void setOutputSize(int width, int height) { outW_ = width, outH_ = height; }
    void setDesignSize(Size s) { design_ = s; }
    void setClearColor(Color4B c) { clear_ = c; }

    void beginFrame() override;
    void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, Blend blend) override;
    void endFrame() override { flush(); }
    void flush();
    std::shared_ptr<BackendTexture> createCanvas(Size size, Color4B fill) override;
    void paintCanvas(BackendTexture& canvas, const Vertex* vertices, int vertexCount, const int* indices,
                     int indexCount) override;
    void fillCanvas(BackendTexture& canvas, Color4B fill) override;

    // Draw calls and triangles since the last beginFrame.
    int drawCalls() const { return drawCalls_; }
    int triangles() const { return triangles_; }

private:
    struct GpuVertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
    };
    GLuint checker();
    void applyBlend(Blend b);
    GlesCanvas* ours(BackendTexture& c) const;
    // Draws into the canvas's framebuffer, then back to the frame's.
    void intoCanvas(GlesCanvas& canvas, const std::function<void()>& draw);
    GLuint program_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0, checker_ = 0;
    GLint uScale_ = -1, uSampler_ = -1;
    std::shared_ptr<ContextLink> link_;
    int outW_ = 0, outH_ = 0;
    Size design_;
    Color4B clear_{0, 0, 0, 255};
    std::vector<GpuVertex> vertices_;
    std::vector<uint16_t> indices_;
    GLuint batchTexture_ = 0;
    Blend batchBlend_ = Blend::Alpha;
    bool blendKnown_ = false;
    Blend currentBlend_ = Blend::Alpha;
    int drawCalls_ = 0, triangles_ = 0;
    bool toldBadIndex_ = false;
};

}  // namespace moor::gles
