#include "RoomDriver.h"

#include <algorithm>

using moor::Node;
using moor::Vec2;

CleaningRoom* RoomDriver::open(int code) {
    const Activity* row = findActivity(code);
    if (!row || !row->built()) return room_ = nullptr;
    Game::state().whichLevelSelected = code;
    Game::state().WhichScene = 3;
    moor::Director::get().replaceScene(row->create(*row), 0);
    g_.frame();
    return room_ = g_.layer<CleaningRoom>();
}

std::vector<int> RoomDriver::steps() const {
    std::vector<int> v;
    for (const auto& [n, s] : room_->steps_) v.push_back(n);
    return v;
}

bool RoomDriver::waitIdle(double limit) {
    for (int i = 0; i < static_cast<int>(limit * 60) && room_->isBusy(); ++i) g_.frame();
    return !room_->isBusy();
}

void RoomDriver::waitFirstStaging() {
    if (g_.time() < 1.05) g_.wait(1.05 - g_.time());
    waitIdle();
}

void RoomDriver::stage(int step) {
    waitFirstStaging();
    playStep(step);
    g_.wait(room_->stepDef(step).stageTime + 0.1);
    waitIdle();
}

void RoomDriver::playStep(int step) {
    room_->setStep(step);
    room_->PlayFunc();
}

void RoomDriver::carry(Vec2 from, Vec2 to, int moves) {
    g_.down(from.x, from.y);
    moveAlong(from, to, moves);
    release();
}

void RoomDriver::grab(const Node* n) {
    finger_ = centre(n);
    g_.down(finger_.x, finger_.y);
}

void RoomDriver::moveAlong(Vec2 from, Vec2 to, int moves) {
    for (int i = 1; i <= moves; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        finger_ = from + (to - from) * t;
        g_.move(finger_.x, finger_.y);
    }
}

void RoomDriver::rubAt(Vec2 p, int moves) {
    for (int i = 0; i < moves; ++i) {
        finger_ = {p.x + static_cast<float>(i % 2), p.y};
        g_.move(finger_.x, finger_.y);
    }
}

Vec2 RoomDriver::screenPos(const Node* n) {
    auto s = n->getContentSize();
    return n->convertToWorldSpace({n->getAnchorPoint().x * s.width, n->getAnchorPoint().y * s.height});
}

bool RoomDriver::parked(const Node* n) { return n->getPositionX() > 5000 || n->getPositionY() > 5000; }

std::vector<Hint::Shown> RoomDriver::hints() const { return room_->hint->shown(); }

