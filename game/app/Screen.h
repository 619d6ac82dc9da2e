#pragma once
#include <string>

#include "core/director.h"
#include "core/sprite.h"

// The scaffold every screen follows: scale factors, listeners bound to the
// layer, the touch switch. Screens derive from this and override only the
// engine's handlers; it adds no virtual operations of its own.
class ScreenLayer : public moor::Layer {
public:
    float scaleX = 1, scaleY = 1, scaleMean = 1;

    static void TouchOn() { moor::Director::get().events().setEnabled(true); }
    static void TouchOff() { moor::Director::get().events().setEnabled(false); }

protected:
    // Layer init, the "rectads" store for full-screen screens, the key listener
    // and the scale factors — the steps before a screen builds its content.
    bool beginScreen(const char* className, bool fullScreen);
    // The steps after the content: touch listener, per-frame update, input on.
    void endScreen();
    void computeScale();

    // A design point multiplied by the scale factors.
    moor::Vec2 S(float x, float y) const { return {x * scaleX, y * scaleY}; }
    // A sprite scaled by the factors and placed at a scaled design point.
    moor::Sprite* addSprite(moor::Node* parent, const std::string& picture, float x, float y, int z = 0);
};

// An asset name from its numbered pattern: numbered("Garden_BinObj_%d.png", 3).
std::string numbered(const char* pattern, int n);
std::string numbered(const char* pattern, int a, int b, int c);

// create(): the layer through its creation routine, or nothing if that fails.
template <class T>
T* createScreen() {
    T* layer = new T();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// createScene(): a scene holding the layer as its only child.
template <class T>
moor::Scene* createScreenScene() {
    moor::Scene* scene = moor::Scene::create();
    if (T* layer = T::create()) scene->addChild(layer);
    return scene;
}
