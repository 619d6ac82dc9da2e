#include "devtools/autoplay/Finger.h"

#include "core/director.h"
#include "devtools/autoplay/Geometry.h"

using namespace moor;

namespace autoplay {

bool Finger::send(TouchPhase phase, Vec2 p) {
    if (sent_) return false;
    sent_ = true;
    p = onScreen(p);
    if (phase == TouchPhase::Began) down_ = true;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) down_ = false;
    at_ = p;
    Director::get().touch(phase, p);
    return true;
}

void Finger::tap(Vec2 p) {
    if (send(TouchPhase::Began, p)) pendingUp_ = at_;
}

bool Finger::finishTap() {
    if (!pendingUp_) return false;
    send(TouchPhase::Ended, *pendingUp_);
    pendingUp_.reset();
    return true;
}

}  // namespace autoplay
