#pragma once
#include <string>

#include "base/Activity.h"
#include "core/director.h"
#include "core/sprite.h"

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
    // A sprite scaled by the factors and placed at a scaled design point.
    moor::Sprite* addSprite(moor::Node* parent, const std::string& picture, float x, float y, int z = 0);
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
