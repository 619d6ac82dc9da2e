#include "base/Screen.h"

#include <algorithm>
#include <cstdio>

#include "core/log.h"
#include "core/particle.h"
#include "core/random.h"
#include "core/settings.h"

using moor::DrawNode;
using moor::Layer;
using moor::LayerColor;
using moor::Node;
using moor::Size;
using moor::Sprite;
using moor::Vec2;

bool ScreenLayer::beginScreen(const char* className, bool fullScreen) {
    if (!moor::Layer::init()) return false;
    setName(className);
    if (fullScreen) {
        moor::Settings::get().setBool("rectads", false);
        moor::Settings::get().flush();
    }
    listenForKeys();
    computeScale();
    return true;
}

void ScreenLayer::endScreen() {
    listenForTouches();
    scheduleUpdate();
    TouchOn();
}

void ScreenLayer::computeScale() {
    moor::Size win = moor::Director::get().getWinSize();
    scaleX = win.width / 1024.f;
    scaleY = win.height / 768.f;
    scaleMean = (scaleX + scaleY) / 2.f;
}

moor::Sprite* ScreenLayer::addSprite(moor::Node* parent, const std::string& picture, float x, float y, int z) {
    moor::Sprite* s = moor::Sprite::create(picture);
    s->setScale(scaleX, scaleY);
    s->setPosition(S(x, y));
    (parent ? parent : this)->addChild(s, z);
    return s;
}

// ---- things from a description

void ScreenLayer::build(const Thing* table, int count) {
    for (int i = 0; i < count; ++i)
        if (table[i].id >= static_cast<int>(built_.size())) built_.resize(static_cast<size_t>(table[i].id) + 1);
    for (int i = 0; i < count;) {
        // A thing and those made together with it, item by item.
        int end = i + 1;
        while (end < count && table[end].withPrevious) ++end;
        const Thing& first = table[i];
        for (int g = i; g < end; ++g) {
            Built& b = built_[static_cast<size_t>(table[g].id)];
            b.kind = table[g].kind;
            b.items.assign(static_cast<size_t>(table[g].count), nullptr);
        }
        for (int k = 0; k < first.count; ++k) {
            const int n = first.lastFirst ? first.count - k : k + 1;
            for (int g = i; g < end; ++g)
                if (n <= table[g].count) make(table[g], n);
        }
        i = end;
    }
}

void ScreenLayer::make(const Thing& t, int n) {
    Node* holder = this;
    if (t.holder >= 0) {
        const int h = itemCount(t.holder);
        holder = node(t.holder, h >= n ? n : 1);
        if (!holder) {
            moor::logLine(std::string(getName()) + ": a thing is held by one not made before it");
            holder = this;
        }
    }
    const Vec2 p = [&] {
        const Pt at = pointOf(t, n), shift = shiftOf(t, n);
        Vec2 v = t.plainPoint ? plain(at) : S(at.x, at.y);
        if (t.centred) {
            const Size c = holder->getContentSize();
            v = v + Vec2{c.width / 2, c.height / 2};
        }
        return v + plain(shift);
    }();
    const float scale = scaleOf(t, n);
    Node* made = nullptr;
    switch (t.kind) {
        case Thing::Kind::Picture:
        case Thing::Kind::Bin: {
            const int drawn = t.drawTo > 0 ? moor::Random::get().uniformInt(t.drawFrom, t.drawTo) : 0;
            Sprite* s = hasPicture(t) ? Sprite::create(pictureOf(t, n, drawn)) : Sprite::create();
            if (!t.plainSize) s->setScale(scale * scaleX, scale * scaleY);
            else if (scale != 1) s->setScale(scale);
            if (t.anchor.x != 0.5f || t.anchor.y != 0.5f) s->setAnchorPoint(plain(t.anchor));
            if (t.flipX) s->setFlippedX(true);
            if (t.flipY) s->setFlippedY(true);
            if (t.opacity != 255) s->setOpacity(t.opacity);
            made = s;
            break;
        }
        case Thing::Kind::Layer: {
            Layer* l = Layer::create();
            if (scale != 1) l->setScale(scale);
            holder->addChild(l, zOf(t, n));
            built_[static_cast<size_t>(t.id)].items[static_cast<size_t>(n) - 1] = l;
            return;
        }
        case Thing::Kind::Effect: {
            auto* e = moor::ParticleSystem::create(t.picture);
            if (scale != 1) e->setScale(scale);
            if (t.at) e->setPosition(p);
            if (!t.running) e->stopSystem();
            made = e;
            break;
        }
        case Thing::Kind::Lines:
            made = DrawNode::create();
            break;
        case Thing::Kind::Shade:
            made = LayerColor::create(moor::Color4B(0, 0, 0, 0));
            if (scale != 1) made->setScale(scale);
            break;
    }
    if (t.kind == Thing::Kind::Picture || t.kind == Thing::Kind::Bin) made->setPosition(p);
    if (t.rotation != 0) made->setRotation(t.rotation);
    if (!t.visible) made->setVisible(false);
    if (t.tag != -1) made->setTag(t.tag);
    holder->addChild(made, zOf(t, n));
    built_[static_cast<size_t>(t.id)].items[static_cast<size_t>(n) - 1] = made;
}

moor::Node* ScreenLayer::node(int id, int n) const {
    if (id < 0 || id >= static_cast<int>(built_.size())) return nullptr;
    const auto& v = built_[static_cast<size_t>(id)].items;
    return n >= 1 && n <= static_cast<int>(v.size()) ? v[static_cast<size_t>(n) - 1] : nullptr;
}

int ScreenLayer::itemCount(int id) const {
    if (id < 0 || id >= static_cast<int>(built_.size())) return 0;
    return static_cast<int>(built_[static_cast<size_t>(id)].items.size());
}

bool ScreenLayer::builtAs(int id, Thing::Kind k) const {
    return id >= 0 && id < static_cast<int>(built_.size()) && built_[static_cast<size_t>(id)].kind == k;
}

moor::Sprite* ScreenLayer::thing(int id, int n) const {
    Node* x = node(id, n);
    const bool sprite = builtAs(id, Thing::Kind::Picture) || builtAs(id, Thing::Kind::Bin);
    return x && sprite ? static_cast<Sprite*>(x) : nullptr;
}

std::vector<moor::Sprite*> ScreenLayer::all(int id) const {
    std::vector<Sprite*> out;
    for (int n = 1; n <= itemCount(id); ++n) out.push_back(thing(id, n));
    return out;
}

moor::Layer* ScreenLayer::view(int id) const {
    Node* x = node(id);
    return x && builtAs(id, Thing::Kind::Layer) ? static_cast<Layer*>(x) : nullptr;
}

moor::ParticleSystem* ScreenLayer::effect(int id) const {
    Node* x = node(id);
    return x && builtAs(id, Thing::Kind::Effect) ? static_cast<moor::ParticleSystem*>(x) : nullptr;
}

moor::DrawNode* ScreenLayer::lines(int id, int n) const {
    Node* x = node(id, n);
    return x && builtAs(id, Thing::Kind::Lines) ? static_cast<DrawNode*>(x) : nullptr;
}

std::string numbered(const char* pattern, int n) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

std::string numbered(const char* pattern, int a, int b, int c) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, a, b, c);
    return buf;
}
