/*
 * Scene-graph behaviour: placing nodes, owning children, passing lifecycle calls down the tree,
 * stepping actions and drawing. A parent holds one reference to each child, taken in addChild and
 * given up in detachChild or the destructor. Transforms are worked out on demand from the stored
 * fields, and a change to the children or their z-order only marks the list, which is sorted when
 * next drawn or asked for. Timers, event listeners and action stepping are registered with the
 * Director's services under the node's own pointer.
 */
#include "node.h"

#include <algorithm>
#include <cassert>

#include "action.h"
#include "director.h"
#include "events.h"

namespace moor {
namespace {
// Shared by all nodes and raised before use, so a later arrival has the larger number whichever
// parent it joins.
uint64_t g_arrival = 0;
}

Node::Node() = default;

Node::~Node() {
    for (Node* c : children_) {
        // A child may outlive this node through another reference, so its back pointer is cleared
        // before the parent's reference goes.
        c->parent_ = nullptr;
        c->release();
    }
    children_.clear();
    auto& d = Director::get();
    // These services know the node by its raw pointer; an entry left behind would point at freed
    // memory.
    d.scheduler().unscheduleAll(this);
    d.actions().remove(this);
    d.events().removeListeners(this);
}

Node* Node::create() {
    auto* n = new Node();
    n->autorelease();
    return n;
}

void Node::setPosition(Vec2 p) { position_ = p; }
void Node::setAnchorPoint(Vec2 a) { anchor_ = a; }
void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
}
void Node::setRotation(float deg) { rotation_ = deg; }
void Node::setContentSize(Size s) { contentSize_ = s; }
void Node::setIgnoreAnchorForPosition(bool v) { ignoreAnchor_ = v; }

Affine Node::nodeToParentTransform() const {
    const Vec2 ap{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    // Clockwise degrees in a y-up space; most nodes never turn, and need no trigonometry.
    const float r = -degToRad(rotation_);
    const float cr = rotation_ == 0 ? 1.f : std::cos(r), sr = rotation_ == 0 ? 0.f : std::sin(r);
    Affine m{cr * scaleX_, sr * scaleX_, -sr * scaleY_, cr * scaleY_, 0, 0};
    // The pivot (anchor point) lands at the position; an ignored anchor keeps the
    // content's origin at the position while still turning about the anchor.
    Vec2 pivot = ignoreAnchor_ ? position_ + ap : position_;
    // The matrix has no translation yet, so this is the anchor after scale and rotation alone.
    // With size 100x50, anchor (0.5, 0.5), scale 2, no rotation and position (200, 100), the
    // anchor (50, 25) moves to (100, 50), which leaves a translation of (100, 50).
    Vec2 shifted = m.apply(ap);
    m.tx = pivot.x - shifted.x;
    m.ty = pivot.y - shifted.y;
    return m;
}

const std::string& Node::pictureName() const {
    // The result is a reference, so the empty name has to outlive the call.
    static const std::string none;
    return none;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each ancestor is multiplied on the left, so a point passes through the nearest parent first
    // and the root last. Nothing is cached: the cost grows with the depth of the node.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyRect({0, 0, contentSize_.width, contentSize_.height});
}

Rect Node::worldBoundingBox() const {
    return nodeToWorldTransform().applyRect({0, 0, contentSize_.width, contentSize_.height});
}

// The shorter overloads keep the z and tag the child already has, and let null through to the full
// overload, which ignores it.
void Node::addChild(Node* child) { addChild(child, child ? child->z_ : 0, child ? child->tag_ : -1); }
void Node::addChild(Node* child, int z) { addChild(child, z, child ? child->tag_ : -1); }

void Node::addChild(Node* child, int z, int tag) {
    if (!child || child == this) return;
    assert(!child->parent_ && "node already has a parent");
    if (child->parent_) return;
    child->retain();
    // Parent, order and list entry are all in place before onEnter runs, so the child's handler
    // sees itself attached. Under a parent that is not running, the child enters later, with the
    // parent.
    child->parent_ = this;
    child->z_ = z;
    child->tag_ = tag;
    child->arrival_ = ++g_arrival;
    children_.push_back(child);
    childrenDirty_ = true;
    if (running_) child->onEnter();
}

// The child is still attached while onExit and cleanup run. The final autorelease gives up the
// reference addChild took, so a caller that wants to keep the node must hold its own. A node that
// is not a child here is ignored.
void Node::detachChild(Node* child, bool cleanupChild) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    if (child->running_) child->onExit();
    if (cleanupChild) child->cleanup();
    children_.erase(it);
    child->parent_ = nullptr;
    // Removal from inside the child's own handler or action must be safe:
    // the node lives until the end of the frame.
    child->autorelease();
}

void Node::removeChild(Node* child) { detachChild(child, true); }

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

void Node::removeAllChildren() {
    // A copy, because detachChild erases from the list being emptied.
    auto kids = children_;
    for (Node* c : kids) detachChild(c, true);
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return children_;
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    // For example, (z 1, arrival 5), (z 0, arrival 7), (z 1, arrival 6) sorts to arrivals 7, 5, 6.
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

Node* Node::getChildByTag(int tag) const {
    // Searches direct children only, in the list's present order, which may not be sorted yet;
    // with duplicate tags the first one found wins.
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (z == z_) return;
    z_ = z;
    // A changed z counts as a new arrival, so the node goes behind none of its new equals and is
    // drawn last among them. Setting the same z returns above and keeps its place.
    arrival_ = ++g_arrival;
    if (parent_) parent_->childrenDirty_ = true;
}

void Node::onEnter() {
    // Set before the walk: a child added by a handler during it is entered by addChild, and the
    // copied list keeps it from being entered twice.
    running_ = true;
    auto kids = children_;
    for (Node* c : kids) c->onEnter();
}

void Node::onExit() {
    running_ = false;
    auto kids = children_;
    for (Node* c : kids) c->onExit();
}

void Node::cleanup() {
    stopAllActions();
    auto& d = Director::get();
    d.scheduler().unscheduleAll(this);
    d.events().removeListeners(this);
    for (Node* c : children_) c->cleanup();
}

// The node's list shares ownership of the action, but the returned pointer does not; it is good
// only while the list or the caller still holds the action.
Action* Node::runAction(ActionPtr a) {
    if (!a) return nullptr;
    // Whether asked for between frames or inside one, the next frame is its first.
    a->firstFrame_ = Director::get().frames() + 1;
    a->start(this);
    actions_.push_back(a);
    Director::get().actions().add(this);
    return a.get();
}

void Node::stopAllActions() {
    // The list itself is left alone, so this can be called from inside a step; finished entries
    // are erased at the end of stepActions.
    for (auto& a : actions_) a->stop();
}

void Node::stopAction(Action* a) {
    for (auto& p : actions_)
        if (p.get() == a) p->stop();
}

int Node::getNumberOfRunningActions() const {
    return static_cast<int>(std::count_if(actions_.begin(), actions_.end(), [](const ActionPtr& a) { return !a->isDone(); }));
}

void Node::stepActions(double dt) {
    // Actions started in this frame (here or from another node's step) wait for the next.
    const unsigned long long frame = Director::get().frames();
    // Indexed, since a step may call runAction and make the vector reallocate. An action added
    // during frame 10 has a first frame of 11, so this loop reaches it but does not step it.
    for (size_t i = 0; i < actions_.size(); ++i) {
        ActionPtr a = actions_[i];  // keep alive if the list changes under us
        if (!a->isDone() && a->firstFrame_ <= frame) a->step(dt);
    }
    actions_.erase(std::remove_if(actions_.begin(), actions_.end(), [](const ActionPtr& a) { return a->isDone(); }),
                   actions_.end());
}

void Node::scheduleOnce(std::function<void()> fn, float delay, const std::string& key) {
    Director::get().scheduler().scheduleOnce(this, key, delay, std::move(fn));
}
void Node::unschedule(const std::string& key) { Director::get().scheduler().unschedule(this, key); }
bool Node::isScheduled(const std::string& key) const { return Director::get().scheduler().isScheduled(this, key); }
void Node::scheduleUpdate() { Director::get().scheduler().scheduleUpdate(this); }
void Node::unscheduleUpdate() { Director::get().scheduler().unscheduleUpdate(this); }

void Node::visit(RenderContext& ctx, const Affine& parentWorld) {
    // A node shrunk to nothing (a closed close-up) shows nothing, nor do its children.
    if (!visible_ || scaleX_ == 0 || scaleY_ == 0) return;
    Affine world = parentWorld * nodeToParentTransform();
    sortChildren();
    size_t i = 0;
    // Needs the sorted order: children below zero are drawn behind this node's own content and the
    // rest in front. With z of -1, 0 and 2 the order is -1, the node itself, 0, 2.
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(ctx, world);
    draw(ctx, world);
    for (; i < children_.size(); ++i) children_[i]->visit(ctx, world);
}

}  // namespace moor
