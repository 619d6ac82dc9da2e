#include "base/Screen.h"

#include <cstdio>

#include "core/settings.h"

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
