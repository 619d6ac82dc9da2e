/*
 * Draws textured, tinted triangles through OpenGL ES, gathering consecutive calls that share a
 * texture and a blend into one draw call. drawTriangles resolves its texture to a GL name and
 * appends to lists in memory; flush uploads and draws them, and also runs when the texture or
 * blend changes, when 16-bit indices would run out, or before a canvas is touched. beginFrame
 * comes before drawing, because it binds the program and buffers that flush relies on. Pictures
 * and canvases hold a weak link to the renderer, which tells them whether their GL names still
 * exist.
 */
#include "gles_renderer.h"

#include <algorithm>
#include <string>

#include "core/log.h"

namespace moor::gles {
namespace {

// Generations of contexts: a new renderer is a new context.
unsigned g_generation = 0;

// u_scale is 2 / size, so positions from 0 to size land on -1 to 1 with y upwards. On a width of
// 800, x = 400 gives 400 * 0.0025 - 1 = 0, the middle.
const char* kVertexShader = R"(
attribute vec2 a_pos;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec2 u_scale;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_pos * u_scale - 1.0, 0.0, 1.0);
}
)";

// The texel is multiplied by the vertex colour, so one program serves both pictures and plain
// shapes: those sample a white texel, which leaves their colour unchanged.
const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_tex;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_tex, v_uv) * v_color;
}
)";

// Returns 0 after logging the driver's message, so the caller needs no separate error state.
GLuint compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint done = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &done);
    if (!done) {
        char info[512] = {};
        glGetShaderInfoLog(s, sizeof info, nullptr, info);
        logLine(std::string("cannot compile a shader: ") + info);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// With null `rgba` the storage is allocated without defined contents, as canvases want. The new
// texture stays bound on return, which does not disturb a pending batch because flush binds its
// own texture just before drawing.
GLuint makeTexture(int w, int h, const uint8_t* rgba, GLint filter) {
    GLuint t = 0;
    glGenTextures(1, &t);
    if (!t) return 0;
    glBindTexture(GL_TEXTURE_2D, t);
    // Pictures of any size: no mipmaps and clamped edges, as WebGL 1 needs for them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &t);
        return 0;
    }
    return t;
}

// Falls back to 2048 when the query yields nothing usable, so the size check in textureFor still
// has a limit to compare with.
GLint maxTextureSize() {
    GLint n = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &n);
    return n > 0 ? n : 2048;
}

}  // namespace

// ---- GlesImage

GlesImage::~GlesImage() {
    // Once the link has expired the name belongs to a context that is gone, and the same number
    // may now name another picture's texture.
    if (texture_ && !owner_.expired()) glDeleteTextures(1, &texture_);
}

// Uploads on the first call for a given link and answers from the stored result afterwards. A
// failure is remembered too, so a picture that cannot be uploaded is not retried and logged at
// each draw. 0 tells the caller to draw the checker.
GLuint GlesImage::textureFor(const std::shared_ptr<ContextLink>& link) {
    if (owner_.lock() == link) return failed_ ? 0 : texture_;
    // A texture of an earlier context went with that context.
    texture_ = 0;
    owner_ = link;
    failed_ = false;
    if (pixels_.rgba.empty()) {
        failed_ = true;  // uploaded to an earlier context, whose copy is gone
        return 0;
    }
    // These failures leave pixels_ in place, so a later context with a larger limit can still take
    // the picture.
    const GLint limit = maxTextureSize();
    if (pixels_.width > limit || pixels_.height > limit) {
        logLine("a picture of " + std::to_string(pixels_.width) + "x" + std::to_string(pixels_.height) +
                " is larger than this GPU's textures (" + std::to_string(limit) + "); drawing a placeholder");
        failed_ = true;
        return 0;
    }
    texture_ = makeTexture(pixels_.width, pixels_.height, pixels_.rgba.data(), GL_LINEAR);
    if (!texture_) {
        logLine("cannot make a texture of a picture; drawing a placeholder");
        failed_ = true;
        return 0;
    }
    // The size is copied out first, since the next step empties pixels_ along with its width and
    // height. Releasing the pixels saves memory, at the price that a new context cannot get this
    // picture again.
    width_ = pixels_.width;
    height_ = pixels_.height;
    pixels_ = Pixels{};
    return texture_;
}

// ---- GlesRenderer

GlesRenderer::GlesRenderer() : link_(std::make_shared<ContextLink>(ContextLink{++g_generation})) {
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader), fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (vs && fs) {
        program_ = glCreateProgram();
        glAttachShader(program_, vs);
        glAttachShader(program_, fs);
        // Locations take effect at link time, so they are bound before glLinkProgram. They must
        // match the numbers 0, 1 and 2 used in beginFrame, flush and paintCanvas.
        glBindAttribLocation(program_, 0, "a_pos");
        glBindAttribLocation(program_, 1, "a_uv");
        glBindAttribLocation(program_, 2, "a_color");
        glLinkProgram(program_);
        GLint linked = 0;
        glGetProgramiv(program_, GL_LINK_STATUS, &linked);
        if (!linked) {
            char info[512] = {};
            glGetProgramInfoLog(program_, sizeof info, nullptr, info);
            logLine(std::string("cannot link the drawing program: ") + info);
            glDeleteProgram(program_);
            program_ = 0;
        }
    }
    // A shader attached to a program is merely marked here and lives on until the program is
    // deleted.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    // A zero program_ marks a renderer that cannot draw: the drawing methods test it and return,
    // and beginFrame still clears the output.
    if (!program_) return;
    uScale_ = glGetUniformLocation(program_, "u_scale");
    uSampler_ = glGetUniformLocation(program_, "u_tex");
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // Stands in for the texture of untextured triangles and of canvas paint.
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = makeTexture(1, 1, white, GL_NEAREST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
}

GlesRenderer::~GlesRenderer() {
    // Expires the weak links first, so pictures and canvases that outlive the renderer leave their
    // GL names alone.
    link_.reset();
    // Without a program the constructor returned before making buffers or textures, so there is
    // nothing to delete.
    if (!program_) return;
    GLuint textures[2] = {white_, checker_};
    glDeleteTextures(checker_ ? 2 : 1, textures);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteProgram(program_);
}

// Made at the first need and kept until the renderer goes. If the upload fails it returns 0, and
// the next call tries again.
GLuint GlesRenderer::checker() {
    if (checker_) return checker_;
    constexpr int kSide = 64, kCell = 8;
    std::vector<uint8_t> px(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // Cells alternate by the parity of column plus row: pixel (0,0) has sum 0 and is
            // magenta, (8,0) has sum 1 and is black, (8,8) has sum 2 and is magenta again.
            const bool dark = ((x / kCell) + (y / kCell)) % 2 != 0;
            uint8_t* p = &px[(y * kSide + x) * 4];
            p[0] = dark ? 0 : 255, p[1] = 0, p[2] = dark ? 0 : 255, p[3] = 255;
        }
    checker_ = makeTexture(kSide, kSide, px.data(), GL_NEAREST);
    return checker_;
}

void GlesRenderer::applyBlend(Blend b) {
    if (blendKnown_ && b == currentBlend_) return;
    blendKnown_ = true;
    currentBlend_ = b;
    // The same arithmetic as the desktop's: straight alpha; additive adds the
    // tinted colour and leaves the frame's alpha alone.
    if (b == Blend::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlesRenderer::beginFrame() {
    vertices_.clear();
    indices_.clear();
    drawCalls_ = triangles_ = 0;
    // Forces the first flush of the frame to set the blend function, whatever state GL was left
    // in.
    blendKnown_ = false;
    glViewport(0, 0, outW_, outH_);
    glClearColor(clear_.r / 255.f, clear_.g / 255.f, clear_.b / 255.f, clear_.a / 255.f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!program_) return;
    glUseProgram(program_);
    // Without a design size one unit is one output pixel. intoCanvas repeats this choice when it
    // restores the scale, so the two must stay in step.
    const Size d = design_.width > 0 && design_.height > 0 ? design_ : Size{float(outW_), float(outH_)};
    glUniform2f(uScale_, d.width > 0 ? 2.f / d.width : 0.f, d.height > 0 ? 2.f / d.height : 0.f);
    glUniform1i(uSampler_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
}

void GlesRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                 int indexCount, Blend blend) {
    if (!program_ || !vertices || vertexCount <= 0) return;
    // Without indices the vertices are taken in order, three to a triangle, and the given
    // indexCount is ignored.
    if (!indices) indexCount = vertexCount;
    if (indexCount <= 0 || vertexCount > 0xFFFF) return;
    // Checked before anything is queued, so a bad call is dropped whole and leaves the batch as it
    // was. The log line appears once per renderer.
    for (int i = 0; indices && i < indexCount; ++i) {
        if (indices[i] < 0 || indices[i] >= vertexCount) {
            if (!toldBadIndex_) logLine("dropping triangles with a vertex index out of range");
            toldBadIndex_ = true;
            return;
        }
    }
    GLuint tex = white_;
    bool plainWhite = false;  // the checker keeps its own colours, only opacity applies
    // Tested before pictures, so that a canvas made by another renderer draws nothing instead of
    // falling through to the picture branch.
    if (texture && dynamic_cast<GlesCanvas*>(texture->handle.get())) {
        GlesCanvas* canvas = ours(*texture->handle);
        if (!canvas) return;
        tex = canvas->texture;
    } else if (texture) {
        auto* image = dynamic_cast<GlesImage*>(texture->handle.get());
        if (!texture->placeholder && image) tex = image->textureFor(link_);
        else if (!texture->placeholder) return;  // a texture without pixels (text measured elsewhere)
        else tex = 0;
        if (!tex) {
            tex = checker();
            plainWhite = true;
            if (!tex) return;
        }
    }
    // The vertex limit keeps indices within 16 bits: with 65000 queued, a call bringing 600 would
    // reach 65600, so the batch goes out and the new one starts at base 0. Flushing at each change
    // of texture or blend also preserves the drawing order.
    if (!indices_.empty() &&
        (tex != batchTexture_ || blend != batchBlend_ || vertices_.size() + size_t(vertexCount) > 0xFFFF))
        flush();
    batchTexture_ = tex;
    batchBlend_ = blend;
    const auto base = static_cast<uint16_t>(vertices_.size());
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        const Color4B c = plainWhite ? Color4B{255, 255, 255, v.color.a} : v.color;
        vertices_.push_back({v.x, v.y, v.u, v.v, c.r, c.g, c.b, c.a});
    }
    for (int i = 0; i < indexCount; ++i)
        indices_.push_back(static_cast<uint16_t>(base + (indices ? indices[i] : i)));
}

void GlesRenderer::flush() {
    if (indices_.empty() || !program_) return;
    applyBlend(batchBlend_);
    glBindTexture(GL_TEXTURE_2D, batchTexture_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(GpuVertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(uint16_t)), indices_.data(),
                 GL_STREAM_DRAW);
    const auto stride = GLsizei(sizeof(GpuVertex));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, u)));
    // GL_TRUE normalises the colour bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, r)));
    glDrawElements(GL_TRIANGLES, GLsizei(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    triangles_ += int(indices_.size() / 3);
    vertices_.clear();
    indices_.clear();
}

// ---- canvases

GlesCanvas::~GlesCanvas() {
    if (owner.expired()) return;  // the context went with its names
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
}

// Null for a texture that is not a canvas and for a canvas of another renderer, whose framebuffer
// and texture names mean nothing in this context.
GlesCanvas* GlesRenderer::ours(BackendTexture& c) const {
    auto* canvas = dynamic_cast<GlesCanvas*>(&c);
    return canvas && canvas->owner.lock() == link_ ? canvas : nullptr;
}

std::shared_ptr<BackendTexture> GlesRenderer::createCanvas(Size size, Color4B fill) {
    if (!program_ || size.width <= 0 || size.height <= 0) return nullptr;
    const Size d = design_.width > 0 && design_.height > 0 ? design_ : Size{float(outW_), float(outH_)};
    // As many pixels as the design units cover on this output, within the GPU's limit.
    GLint limit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    // With a design 1000 wide on a 2000 pixel output, a canvas of 100 units gets 200 pixels. If
    // the limit cuts this down, painting still fits, because paintCanvas scales by design units
    // and not by pixels.
    const int w = std::clamp(int(size.width * float(outW_) / d.width + 0.5f), 1, std::max(1, int(limit)));
    const int h = std::clamp(int(size.height * float(outH_) / d.height + 0.5f), 1, std::max(1, int(limit)));
    GLuint tex = makeTexture(w, h, nullptr, GL_LINEAR);
    if (!tex) return nullptr;
    GLuint fb = 0;
    glGenFramebuffers(1, &fb);
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        logLine("no canvas on this GPU: paint is drawn stroke by stroke");
        glDeleteFramebuffers(1, &fb);
        glDeleteTextures(1, &tex);
        return nullptr;
    }
    auto canvas = std::make_shared<GlesCanvas>(tex, fb, w, h, size, link_);
    // The new texture has no defined contents until this fill.
    fillCanvas(*canvas, fill);
    return canvas;
}

// Runs `draw` with the canvas as target, then puts back the output's framebuffer, viewport, scale
// and blending. The flush comes first because queued triangles belong to the output, and any that
// show this canvas must do so as it was before the change.
void GlesRenderer::intoCanvas(GlesCanvas& canvas, const std::function<void()>& draw) {
    flush();
    glBindFramebuffer(GL_FRAMEBUFFER, canvas.framebuffer);
    glViewport(0, 0, canvas.width, canvas.height);
    draw();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, outW_, outH_);
    const Size d = design_.width > 0 && design_.height > 0 ? design_ : Size{float(outW_), float(outH_)};
    glUniform2f(uScale_, d.width > 0 ? 2.f / d.width : 0.f, d.height > 0 ? 2.f / d.height : 0.f);
    glEnable(GL_BLEND);
    blendKnown_ = false;
}

void GlesRenderer::fillCanvas(BackendTexture& c, Color4B fill) {
    GlesCanvas* canvas = ours(c);
    if (!canvas) return;
    intoCanvas(*canvas, [&] {
        glClearColor(fill.r / 255.f, fill.g / 255.f, fill.b / 255.f, fill.a / 255.f);
        glClear(GL_COLOR_BUFFER_BIT);
        // Puts back the frame's own clear colour, which beginFrame had set.
        glClearColor(clear_.r / 255.f, clear_.g / 255.f, clear_.b / 255.f, clear_.a / 255.f);
    });
}

void GlesRenderer::paintCanvas(BackendTexture& c, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount) {
    GlesCanvas* canvas = ours(c);
    if (!canvas || !vertices || vertexCount <= 0 || indexCount <= 0) return;
    intoCanvas(*canvas, [&] {
        // Paint covers what is there (the eraser paints white); the canvas keeps
        // its top row first, as pictures do, so it draws like one.
        glDisable(GL_BLEND);
        glUniform2f(uScale_, 2.f / canvas->size.width, 2.f / canvas->size.height);
        std::vector<GpuVertex> out;
        std::vector<uint16_t> idx;
        auto draw = [&] {
            if (idx.empty()) return;
            glBindTexture(GL_TEXTURE_2D, white_);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(out.size() * sizeof(GpuVertex)), out.data(), GL_STREAM_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint16_t)), idx.data(), GL_STREAM_DRAW);
            const auto stride = GLsizei(sizeof(GpuVertex));
            glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, x)));
            glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, u)));
            glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, r)));
            glDrawElements(GL_TRIANGLES, GLsizei(idx.size()), GL_UNSIGNED_SHORT, nullptr);
            ++drawCalls_;
            out.clear();
            idx.clear();
        };
        // Indices are 16 bits: long lists go in parts, whole triangles each.
        std::vector<int> remap(static_cast<size_t>(vertexCount), -1);
        for (int i = 0; i + 2 < indexCount; i += 3) {
            // Tested between triangles, so none is split over two parts. The map is reset because
            // draw empties `out` and the old places no longer exist.
            if (out.size() + 3 > 0xFFFF) {
                draw();
                std::fill(remap.begin(), remap.end(), -1);
            }
            for (int k = 0; k < 3; ++k) {
                const int src = indices ? indices[i + k] : i + k;
                // Leaves just the lambda, so intoCanvas still restores the output's state. Parts
                // already sent stay on the canvas; triangles gathered since are dropped.
                if (src < 0 || src >= vertexCount) return;
                int& to = remap[static_cast<size_t>(src)];
                if (to < 0) {
                    const Vertex& v = vertices[src];
                    to = int(out.size());
                    // Flips y: on a canvas 100 high, the top edge y = 100 becomes 0, which lands
                    // in the texture's first row.
                    out.push_back({v.x, canvas->size.height - v.y, 0, 0, v.color.r, v.color.g, v.color.b, v.color.a});
                }
                idx.push_back(static_cast<uint16_t>(to));
            }
        }
        draw();
    });
}

}  // namespace moor::gles
