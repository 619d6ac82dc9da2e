#pragma once
#include <string>
#include <vector>

#include "events.h"
#include "node.h"
#include "texture.h"

namespace moor {

// A picture from the search paths. A missing or broken file gives a visible
// placeholder of its own size, never a null sprite.
class Sprite : public Node {
public:
    static Sprite* create();                          // no picture, no size
    static Sprite* create(const std::string& file);
    // Changes the picture and takes its size.
    void setTexture(const std::string& file);
    void clearTexture();
    const Texture* texture() const { return texture_.get(); }
    const std::string& getPictureName() const { return picture_; }
    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setBlend(Blend b) { blend_ = b; }

    void draw(RenderContext& ctx, const Affine& world) override;
    const char* typeName() const override { return "sprite"; }
    const std::string& pictureName() const override { return picture_; }

protected:
    Sprite() { anchor_ = {0.5f, 0.5f}; }
    TexturePtr texture_;
    std::string picture_;
    bool flipX_ = false, flipY_ = false;
    Blend blend_ = Blend::Alpha;
};

// Window-sized container; its position is its bottom-left corner and it scales
// about the window centre. Screens override the input handlers; listeners that
// call them are registered with listenForTouches()/listenForKeys().
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    const char* typeName() const override { return "layer"; }

    virtual void onTouchesBegan(const Touches& touches) {}
    virtual void onTouchesMoved(const Touches& touches) {}
    virtual void onTouchesEnded(const Touches& touches) {}
    // A cancelled touch ends like a lifted finger unless a screen says otherwise.
    virtual void onTouchesCancelled(const Touches& touches) { onTouchesEnded(touches); }
    virtual void onKeyReleased(KeyCode key) {}
    void listenForTouches();
    void listenForKeys();

protected:
    Layer() = default;
};

class LayerColor : public Layer {
public:
    static LayerColor* create(Color4B c);
    static LayerColor* create(Color4B c, float w, float h);
    void draw(RenderContext& ctx, const Affine& world) override;
    const char* typeName() const override { return "color_layer"; }

protected:
    LayerColor() = default;
};

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* typeName() const override { return "scene"; }

protected:
    Scene() = default;
};

// Text in a TrueType font from the search paths.
class Label : public Node {
public:
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float size);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(Color4B c) { setColor({c.r, c.g, c.b}); }
    void draw(RenderContext& ctx, const Affine& world) override;
    const char* typeName() const override { return "label"; }
    const std::string& pictureName() const override { return text_; }

protected:
    Label() { anchor_ = {0.5f, 0.5f}; }
    void rebuild();
    std::string text_, font_, fontPath_;
    float size_ = 12;
    TexturePtr texture_;
};

// Vector strokes and dots. Stroke ends and dots are round.
class DrawNode : public Node {
public:
    static DrawNode* create(float defaultLineWidth = 2.f);
    void drawSegment(Vec2 from, Vec2 to, float radius, Color4F color);
    void drawDot(Vec2 pos, float radius, Color4F color);
    void drawLine(Vec2 from, Vec2 to, Color4F color) { drawSegment(from, to, lineWidth_ * 0.5f, color); }
    void clear() { prims_.clear(); }
    size_t primitiveCount() const { return prims_.size(); }
    void setLineWidth(float w) { lineWidth_ = w; }
    void draw(RenderContext& ctx, const Affine& world) override;
    const char* typeName() const override { return "draw"; }

protected:
    DrawNode() = default;
    struct Prim {
        Vec2 a, b;
        float radius;
        Color4F color;
        bool dot;
    };
    std::vector<Prim> prims_;
    float lineWidth_ = 2.f;
};

// Paint laid down stroke by stroke and kept as pixels: new strokes are painted
// into a canvas of the backend's once, so a page painted for ten minutes draws
// as fast as an empty one and memory stays flat. Round-capped segments and dots
// in opaque colours, as a DrawNode draws them.
class PaintCanvas : public Node {
public:
    static PaintCanvas* create(Size size, Color4B paper);
    void drawSegment(Vec2 from, Vec2 to, float radius, Color4F color);
    void drawDot(Vec2 pos, float radius, Color4F color) { drawSegment(pos, pos, radius, color); }
    // Back to plain paper.
    void clear();
    // Segments and dots laid down since the last clear.
    long long paintedSinceClear() const { return painted_; }
    // Strokes held for the next draw (bounded: a run that never draws keeps no more).
    size_t pendingCount() const { return pending_.size() + all_.size(); }
    void draw(RenderContext& ctx, const Affine& world) override;
    const char* typeName() const override { return "canvas"; }

    // A run that never draws (headless) keeps at most this many strokes.
    static constexpr size_t kMaxPending = 1 << 16;

protected:
    PaintCanvas() = default;
    struct Stroke {
        Vec2 a, b;
        float radius;
        Color4B color;
    };
    std::vector<Stroke> pending_;  // not yet painted into the canvas
    std::vector<Stroke> all_;      // every stroke, for backends without canvases
    std::shared_ptr<BackendTexture> canvas_;
    const RenderBackend* owner_ = nullptr;  // the backend the canvas belongs to
    Texture texture_;
    Color4B paper_;
    bool refill_ = false;
    bool noCanvas_ = false;
    long long painted_ = 0;
};

// Builds a node through its init(); null when init fails.
template <class T, class... A>
T* makeNode(A&&... args) {
    T* n = new T(std::forward<A>(args)...);
    if (!n->init()) {
        n->release();
        return nullptr;
    }
    n->autorelease();
    return n;
}

}  // namespace moor
