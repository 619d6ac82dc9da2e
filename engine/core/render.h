#pragma once
#include <cstdint>
#include <memory>

#include "math.h"
#include "texture.h"

namespace moor {

struct Vertex {
    float x, y;        // design points, origin bottom-left
    float u, v;        // texture coordinates, origin top-left of the picture
    Color4B color;     // tint and opacity
};

enum class Blend { Alpha, Additive };

// What a backend draws with. Core walks the scene and hands over triangles in draw order.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void beginFrame() = 0;
    // texture null: solid colour triangles.
    virtual void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount, Blend blend) = 0;
    // A whole picture (or a solid box) on four corners: the picture's bottom-left,
    // bottom-right, top-right and top-left, turned, scaled and flipped as drawn.
    // Backends with a faster way for upright rectangles override it.
    virtual void drawQuad(const Texture* texture, const Vertex (&corners)[4], Blend blend) {
        static const int idx[6] = {0, 1, 2, 0, 2, 3};
        drawTriangles(texture, corners, 4, idx, 6, blend);
    }
    virtual void endFrame() = 0;

    // A canvas: a picture of `size` design units that the game paints into as it
    // goes (the colouring book's paint) and that is drawn like any picture, so
    // drawing it costs the same however much was painted. Backends without
    // pixels of their own have none (null); the node then draws every stroke.
    virtual std::shared_ptr<BackendTexture> createCanvas(Size size, Color4B fill) { return nullptr; }
    // Paints opaque triangles (vertices in the canvas's design units, origin
    // bottom-left) into it, over what is there.
    virtual void paintCanvas(BackendTexture& canvas, const Vertex* vertices, int vertexCount, const int* indices,
                             int indexCount) {}
    virtual void fillCanvas(BackendTexture& canvas, Color4B fill) {}
};

}  // namespace moor
