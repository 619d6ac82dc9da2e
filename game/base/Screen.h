#pragma once
#include <string>
#include <vector>

#include "base/Activity.h"
#include "base/Layout.h"
#include "core/director.h"
#include "core/sprite.h"

// The design screen as a box in screen points.
inline const moor::Rect kScreenBox{0, 0, kScreenSize.x, kScreenSize.y};

namespace moor {
class ParticleSystem;
}

// The scaffold every screen follows: scale factors, listeners bound to the
// layer, the touch switch. Screens derive from this and override only the
// engine's handlers; it adds no virtual operations of its own.
class ScreenLayer : public moor::Layer {
public:
    float scaleX = 1, scaleY = 1, scaleMean = 1;
    // The activity this screen was made for (null: a menu or the loading screen).
    const Activity* activity = nullptr;

    static void TouchOn() { moor::Director::get().events().setEnabled(true); }
    static void TouchOff() { moor::Director::get().events().setEnabled(false); }

    // The things built from the screen's description (base/Layout.h), by the
    // names its layout gives them. Items of a family are numbered from 1.
    moor::Sprite* thing(int id, int n = 1) const;
    // Every item of a family, the first first.
    std::vector<moor::Sprite*> all(int id) const;
    // How many items it has (0: none built).
    int itemCount(int id) const;
    // The node built for it, whatever its kind: a layer, an effect, lines.
    moor::Node* node(int id, int n = 1) const;
    moor::Layer* view(int id) const;
    moor::ParticleSystem* effect(int id) const;
    moor::DrawNode* lines(int id, int n = 1) const;

protected:
    // Layer init, the "rectads" store for full-screen screens, the key listener
    // and the scale factors — the steps before a screen builds its content.
    bool beginScreen(const char* className, bool fullScreen);
    // The same for the screen of an activity, named after its row.
    bool beginScreen(bool fullScreen) { return beginScreen(activity ? activity->screen : "", fullScreen); }
    // The steps after the content: touch listener, per-frame update, input on.
    void endScreen();
    void computeScale();

    // A design point multiplied by the scale factors.
    moor::Vec2 S(float x, float y) const { return {x * scaleX, y * scaleY}; }
    // A layout's point as it stands, in plain points (an offset from the finger, say).
    static moor::Vec2 plain(Pt p) { return {p.x, p.y}; }
    // A sprite scaled by the factors and placed at a scaled design point.
    moor::Sprite* addSprite(moor::Node* parent, const std::string& picture, float x, float y, int z = 0);

    // Makes a table's things in its order, each in what holds it.
    void build(const Thing* table, int count);
    template <int N>
    void build(const Thing (&table)[N]) {
        build(table, N);
    }

private:
    void make(const Thing& t, int n);
    bool builtAs(int id, Thing::Kind k) const;
    struct Built {
        Thing::Kind kind = Thing::Kind::Picture;
        std::vector<moor::Node*> items;
    };
    std::vector<Built> built_;  // by id
};

// Decoding time a screen spends on the next one's pictures per frame, in seconds.
constexpr double kPreloadBudget = 0.004;

// An asset name from its numbered pattern: numbered("Garden_BinObj_%d.png", 3).
std::string numbered(const char* pattern, int n);
std::string numbered(const char* pattern, int a, int b, int c);

// create(): the layer through its creation routine, or nothing if that fails.
// An activity's screen is given its row before it builds itself.
template <class T>
T* createScreen(const Activity* row = nullptr) {
    T* layer = new T();
    layer->activity = row;
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// createScene(): a scene holding the layer as its only child.
template <class T>
moor::Scene* createScreenScene(const Activity* row = nullptr) {
    moor::Scene* scene = moor::Scene::create();
    if (T* layer = createScreen<T>(row)) scene->addChild(layer);
    return scene;
}
