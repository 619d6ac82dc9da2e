#pragma once
#include <cstdint>
#include <memory>
#include <vector>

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
    // Many small copies of one picture (particles), each the whole picture on four
    // corners as drawQuad takes them, with its own colour. Backends with a cheaper
    // way for small turned pictures override it.
    virtual void drawQuads(const Texture* texture, const Vertex* corners, int quadCount, Blend blend) {
        std::vector<int> idx;
        idx.reserve(static_cast<size_t>(quadCount) * 6);
        for (int q = 0; q < quadCount; ++q) idx.insert(idx.end(), {4 * q, 4 * q + 1, 4 * q + 2, 4 * q, 4 * q + 2, 4 * q + 3});
        drawTriangles(texture, corners, quadCount * 4, idx.data(), static_cast<int>(idx.size()), blend);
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
