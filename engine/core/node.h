#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "math.h"
#include "ref.h"
#include "render.h"

namespace moor {

class Action;
using ActionPtr = std::shared_ptr<Action>;
class Inspector;

struct RenderContext {
    RenderBackend* backend = nullptr;
};

// Scene-graph node. Position is the anchor point's place in the parent's space.
class Node : public Ref {
public:
    static Node* create();
    virtual bool init() { return true; }

    // transform
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    void setPositionX(float x) { setPosition({x, position_.y}); }
    void setPositionY(float y) { setPosition({position_.x, y}); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPoint() const { return anchor_; }
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy);
    void setScaleX(float sx) { setScale(sx, scaleY_); }
    void setScaleY(float sy) { setScale(scaleX_, sy); }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    void setRotation(float deg);
    float getRotation() const { return rotation_; }
    virtual void setContentSize(Size s);
    Size getContentSize() const { return contentSize_; }
    // Layers and scenes keep their origin at the position and turn about their centre.
    void setIgnoreAnchorForPosition(bool v);
    bool isIgnoreAnchorForPosition() const { return ignoreAnchor_; }

    // appearance
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }

    // identity
    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& getName() const { return name_; }

    // geometry
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
    // Box of the content in the parent's space (rotation and scale included;
    // visibility and opacity ignored).
    Rect getBoundingBox() const;
    Rect worldBoundingBox() const;

    // tree; children are drawn by z-order, ties in order of arrival
    void addChild(Node* child);
    void addChild(Node* child, int z);
    void addChild(Node* child, int z, int tag);
    void removeChild(Node* child);
    void removeFromParent();
    void removeAllChildren();
    Node* getParent() const { return parent_; }
    const std::vector<Node*>& getChildren() const;
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return z_; }

    // lifecycle: running while part of the running scene
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();

    // actions (stepped while running, hidden or not)
    Action* runAction(ActionPtr a);
    void stopAllActions();
    void stopAction(Action* a);
    int getNumberOfRunningActions() const;
    const std::vector<ActionPtr>& actions() const { return actions_; }

    // once-only timers keyed by name: while one is pending, asking again is ignored
    void scheduleOnce(std::function<void()> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}

    // drawing
    void visit(RenderContext& ctx, const Affine& parentWorld);
    virtual void draw(RenderContext& ctx, const Affine& world) {}
    virtual const char* typeName() const { return "node"; }
    // The picture (or text) a node shows; "" for none.
    virtual const std::string& pictureName() const;
    // Screens report what a test or a dump wants to know (step numbers and the like).
    virtual void inspect(Inspector& out) const {}

    // engine internals
    void stepActions(double dt);
    void sortChildren() const;
    uint64_t arrival() const { return arrival_; }

protected:
    Node();
    ~Node() override;
    void detachChild(Node* child, bool cleanup);
    void cleanup();

    Vec2 position_;
    Vec2 anchor_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    Size contentSize_;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    int tag_ = -1;
    std::string name_;
    int z_ = 0;
    uint64_t arrival_ = 0;
    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    bool running_ = false;
    std::vector<ActionPtr> actions_;
    bool inActionList_ = false;
    friend class ActionManager;
};

// Key-value view of a node for dumps and tests.
class Inspector {
public:
    virtual ~Inspector() = default;
    virtual void field(const std::string& key, long long v) = 0;
    virtual void field(const std::string& key, const std::string& v) = 0;
};

}  // namespace moor
