/*
 * Nodes that draw pictures, flat colour, text and strokes. Every draw turns the node's contents
 * into vertices with the world transform it is given and hands them to the backend in the context:
 * rectangles go through drawQuad, strokes through appendStroke as indexed triangles. Sprites take
 * their pixels from TextureCache, labels from the platform's font renderer, and PaintCanvas from a
 * canvas it asks the backend for on its first draw. Strokes are only stored when laid down, so
 * they need a later draw to appear.
 */
#include "sprite.h"

#include <cmath>
#include <set>

#include "director.h"
#include "files.h"
#include "log.h"
#include "platform.h"

namespace moor {
namespace {

Color4B tintOf(const Node& n) {
    Color3B c = n.getColor();
    return {c.r, c.g, c.b, n.getOpacity()};
}

void drawQuad(RenderContext& ctx, const Affine& world, const Texture* tex, Size size, bool flipX, bool flipY,
              Color4B color, Blend blend) {
    if (!ctx.backend) return;
    // Flipping swaps texture coordinates and leaves the corners alone, so the node covers the same
    // area. With flipX, u0 is 1 and u1 is 0: the left corners sample the picture's right edge.
    float u0 = flipX ? 1.f : 0.f, u1 = flipX ? 0.f : 1.f;
    float v0 = flipY ? 0.f : 1.f, v1 = flipY ? 1.f : 0.f;  // v0 at the bottom edge
    Vec2 p0 = world.apply({0, 0}), p1 = world.apply({size.width, 0});
    Vec2 p2 = world.apply({size.width, size.height}), p3 = world.apply({0, size.height});
    // Corners go round from bottom-left to bottom-right, top-right and top-left in local space.
    const Vertex v[4] = {{p0.x, p0.y, u0, v0, color}, {p1.x, p1.y, u1, v0, color},
                         {p2.x, p2.y, u1, v1, color}, {p3.x, p3.y, u0, v1, color}};
    ctx.backend->drawQuad(tex, v, blend);
}

}  // namespace

// ---- Sprite

Sprite* Sprite::create() {
    auto* s = new Sprite();
    s->autorelease();
    return s;
}

Sprite* Sprite::create(const std::string& file) {
    auto* s = create();
    s->setTexture(file);
    return s;
}

void Sprite::setTexture(const std::string& file) {
    if (file.empty()) {
        clearTexture();
        return;
    }
    picture_ = file;
    texture_ = TextureCache::get().load(file);
    // No null check is needed: load gives a placeholder for a missing or broken file, and the node
    // then becomes 64 by 64.
    setContentSize(texture_->size);
}

void Sprite::clearTexture() {
    picture_.clear();
    texture_.reset();
    setContentSize({0, 0});
}

void Sprite::draw(RenderContext& ctx, const Affine& world) {
    if (!texture_) return;
    drawQuad(ctx, world, texture_.get(), contentSize_, flipX_, flipY_, tintOf(*this), blend_);
}

// ---- Layer, LayerColor, Scene

Layer* Layer::create() {
    auto* l = new Layer();
    l->init();
    l->autorelease();
    return l;
}

bool Layer::init() {
    setIgnoreAnchorForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::get().getWinSize());
    return true;
}

void Layer::listenForTouches() {
    TouchListener l;
    // The lambdas keep a bare pointer to the layer, so they must not be called after it is gone.
    // They call virtual handlers, so a subclass's overrides are reached.
    l.began = [this](const Touches& t) { onTouchesBegan(t); };
    l.moved = [this](const Touches& t) { onTouchesMoved(t); };
    l.ended = [this](const Touches& t) { onTouchesEnded(t); };
    l.cancelled = [this](const Touches& t) { onTouchesCancelled(t); };
    Director::get().events().addTouchListener(this, std::move(l));
}

void Layer::listenForKeys() {
    KeyListener l;
    l.released = [this](KeyCode k) { onKeyReleased(k); };
    Director::get().events().addKeyListener(this, std::move(l));
}

LayerColor* LayerColor::create(Color4B c) {
    Size s = Director::get().getWinSize();
    return create(c, s.width, s.height);
}

LayerColor* LayerColor::create(Color4B c, float w, float h) {
    auto* l = new LayerColor();
    l->init();
    // Has to follow init, which sets the window size and would overwrite this one.
    l->setContentSize({w, h});
    l->setColor({c.r, c.g, c.b});
    // setColor carries no alpha, so it is kept as the node's opacity; tintOf joins the two again
    // at draw time.
    l->setOpacity(c.a);
    l->autorelease();
    return l;
}

void LayerColor::draw(RenderContext& ctx, const Affine& world) {
    drawQuad(ctx, world, nullptr, contentSize_, false, false, tintOf(*this), Blend::Alpha);
}

Scene* Scene::create() {
    auto* s = new Scene();
    s->init();
    s->autorelease();
    return s;
}

bool Scene::init() {
    setIgnoreAnchorForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::get().getWinSize());
    return true;
}

// ---- Label

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float size) {
    auto* l = new Label();
    l->font_ = fontFile;
    l->size_ = size;
    l->fontPath_ = Files::get().fullPath(fontFile);
    if (l->fontPath_.empty()) {
        static std::set<std::string> told;
        // insert reports true only for a name not seen before, so a font missing from many labels
        // is logged once. rebuild stays quiet on an empty path, so the same font is not reported
        // twice.
        if (told.insert(fontFile).second) logLine("missing font \"" + fontFile + "\": using a fallback");
    }
    l->text_ = text;
    l->rebuild();
    l->autorelease();
    return l;
}

void Label::setString(const std::string& text) {
    // The same text is skipped only while there is a texture; a label without one tries to render
    // again.
    if (text == text_ && texture_) return;
    text_ = text;
    rebuild();
}

void Label::rebuild() {
    Platform* p = Director::get().platform();
    bool ok = false;
    texture_ = p ? p->fonts().renderText(fontPath_, size_, text_, ok) : nullptr;
    if (!ok && !fontPath_.empty()) {
        static std::set<std::string> told;  // one line per file, however many labels use it
        if (told.insert(fontPath_).second)
            logLine("cannot use font \"" + font_ + "\" (" + fontPath_ + "): using a fallback");
        // An empty path tells the renderer the font is missing, so later rebuilds go straight to
        // the fallback and do not try the bad file again.
        fontPath_.clear();
    }
    if (texture_) setContentSize(texture_->size);
    else setContentSize({size_ * 0.55f * static_cast<float>(text_.size()), size_ * 1.2f});
}

void Label::draw(RenderContext& ctx, const Affine& world) {
    if (!texture_) return;
    drawQuad(ctx, world, texture_.get(), contentSize_, false, false, tintOf(*this), Blend::Alpha);
}

// ---- DrawNode

DrawNode* DrawNode::create(float defaultLineWidth) {
    auto* d = new DrawNode();
    d->lineWidth_ = defaultLineWidth;
    d->autorelease();
    return d;
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, Color4F color) {
    // Points stay in the node's own coordinates until draw, so moving the node moves strokes
    // already stored. The radius is half the stroke's width.
    prims_.push_back({from, to, radius, color, false});
}

void DrawNode::drawDot(Vec2 pos, float radius, Color4F color) { prims_.push_back({pos, pos, radius, color, true}); }

namespace {

// A segment from a to b of half-width r with round ends (a dot when a == b), as triangles.
void appendStroke(Vec2 a, Vec2 b, float r, Color4B c, const Affine& to, std::vector<Vertex>& v, std::vector<int>& idx) {
    constexpr int kSides = 16;
    auto add = [&](Vec2 p) {
        Vec2 w = to.apply(p);
        v.push_back({w.x, w.y, 0, 0, c});
        // The index counts from the start of the shared vertex list, which lets many strokes be
        // appended to one batch.
        return static_cast<int>(v.size() - 1);
    };
    auto disc = [&](Vec2 centre) {
        int mid = add(centre);
        int first = -1, prev = -1;
        // Runs once more than there are sides: the last pass reuses the first rim point to close
        // the circle. A disc comes to 17 vertices and 16 triangles.
        for (int i = 0; i <= kSides; ++i) {
            float ang = 2.f * kPi * static_cast<float>(i) / kSides;
            int cur = i == kSides ? first : add({centre.x + r * std::cos(ang), centre.y + r * std::sin(ang)});
            if (i == 0) first = cur;
            if (prev >= 0) idx.insert(idx.end(), {mid, prev, cur});
            prev = cur;
        }
    };
    Vec2 d = b - a;
    float len = d.length();
    // A dot has no length, so this also keeps the division below from dividing by zero.
    if (len > 0) {
        // The normal to the stroke, scaled to the radius. From (0,0) to (10,0) with r 2 it is
        // (0,2), so the body spans y from -2 to 2.
        Vec2 n{-d.y / len * r, d.x / len * r};
        int a0 = add(a + n), a1 = add(a - n), b0 = add(b + n), b1 = add(b - n);
        idx.insert(idx.end(), {a0, a1, b1, a0, b1, b0});
        disc(b);
    }
    disc(a);
}

}  // namespace

void DrawNode::draw(RenderContext& ctx, const Affine& world) {
    if (!ctx.backend || prims_.empty()) return;
    std::vector<Vertex> v;
    std::vector<int> idx;
    const uint8_t alpha = opacity_;
    for (const Prim& p : prims_) {
        Color4B c = p.color.toBytes();
        // Scales the stroke's alpha by the node's opacity: 200 at opacity 128 gives 100. The
        // product is computed as int, so it does not overflow a byte.
        c.a = static_cast<uint8_t>(c.a * alpha / 255);
        appendStroke(p.a, p.dot ? p.a : p.b, p.radius, c, world, v, idx);
    }
    ctx.backend->drawTriangles(nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                               static_cast<int>(idx.size()), Blend::Alpha);
}

// ---- PaintCanvas

PaintCanvas* PaintCanvas::create(Size size, Color4B paper) {
    auto* c = new PaintCanvas();
    c->setContentSize(size);
    c->paper_ = paper;
    c->autorelease();
    return c;
}

void PaintCanvas::drawSegment(Vec2 from, Vec2 to, float radius, Color4F color) {
    Color4B c = color.toBytes();
    c.a = 255;  // paint is opaque
    ++painted_;
    // Set once draw has found that the backend gives no canvas; from then on strokes must be kept
    // for redrawing.
    if (noCanvas_) {
        all_.push_back({from, to, radius, c});
        return;
    }
    pending_.push_back({from, to, radius, c});
    // Nothing takes them into pixels when nothing draws (a headless run): keep
    // the newest only, so memory stays flat there too.
    if (pending_.size() > kMaxPending) pending_.erase(pending_.begin(), pending_.begin() + kMaxPending / 2);
}

void PaintCanvas::clear() {
    // Strokes still waiting are dropped too, or they would turn up on the fresh paper. The canvas
    // itself is refilled in the next draw, where a backend is at hand.
    pending_.clear();
    all_.clear();
    refill_ = true;
    painted_ = 0;
}

void PaintCanvas::draw(RenderContext& ctx, const Affine& world) {
    RenderBackend* backend = ctx.backend;
    if (!backend) return;
    const Size size = getContentSize();
    // A canvas can be used only with the backend that made it, so a change of backend calls for a
    // new one.
    if (!canvas_ || owner_ != backend) {
        canvas_ = noCanvas_ ? nullptr : backend->createCanvas(size, paper_);
        owner_ = backend;
        if (!canvas_ && !noCanvas_) {
            // This backend keeps no pixels: draw every stroke, every frame.
            noCanvas_ = true;
            // Appended in the order they were laid down, so later paint still covers earlier
            // paint.
            all_.insert(all_.end(), pending_.begin(), pending_.end());
            pending_.clear();
        }
        // A new canvas is created with the paper colour, so a clear asked for earlier is already
        // met.
        refill_ = false;
        texture_ = Texture{};
        texture_.name = "(canvas)";
        texture_.size = size;
        texture_.handle = canvas_;
    }
    std::vector<Vertex> v;
    std::vector<int> idx;
    if (canvas_) {
        // The fill must come before the strokes below: clear emptied the list, so whatever waits
        // there was laid down after it.
        if (refill_) backend->fillCanvas(*canvas_, paper_);
        refill_ = false;
        if (!pending_.empty()) {
            // The canvas is in the node's own coordinates, hence the identity; the world transform
            // is applied once, to the quad that shows it.
            for (const Stroke& s : pending_) appendStroke(s.a, s.b, s.radius, s.color, Affine::identity(), v, idx);
            backend->paintCanvas(*canvas_, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
            pending_.clear();
        }
        // White leaves the painted colours as they are; only the node's opacity affects them.
        drawQuad(ctx, world, &texture_, size, false, false, {255, 255, 255, opacity_}, Blend::Alpha);
        return;
    }
    for (const Stroke& s : all_) {
        Color4B c = s.color;
        // Stroke alpha was forced to 255 when stored, so the node's opacity can simply replace it.
        c.a = opacity_;
        appendStroke(s.a, s.b, s.radius, c, world, v, idx);
    }
    if (!v.empty())
        backend->drawTriangles(nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()),
                               Blend::Alpha);
}

}  // namespace moor
