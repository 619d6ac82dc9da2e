/*
 * Flattens a node tree into a list of on-screen snapshots and writes such a list as JSON. The walk
 * visits children with negative z, then the node itself, then the remaining children, passing
 * world transform, visibility and depth down as arguments. The snapshots hold copies of the values
 * plus a raw node pointer, which is good only while that node lives; the JSON writer doesn't use
 * the pointer.
 */
#include "inspect.h"

#include "node.h"

namespace moor {
namespace {

// World transforms go down the walk as drawing does, one product per node.
struct Walk {
    std::vector<NodeView>& out;
    size_t used = 0;

    void node(const Node* n, const Affine& parentWorld, bool parentVisible, int depth) {
        // Both loops below split the children at the first z that is not negative, which needs
        // them sorted.
        n->sortChildren();
        const auto& kids = n->getChildren();
        const bool vis = parentVisible && n->isVisible();
        const Affine world = parentWorld * n->nodeToParentTransform();
        size_t i = 0;
        for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) node(kids[i], world, vis, depth + 1);
        if (used == out.size()) out.emplace_back();
        // Taken after the first loop and not used after the second: recursion may grow the vector
        // and leave this reference dangling.
        NodeView& v = out[used++];
        const Size s = n->getContentSize();
        const Vec2 anchorPt{n->getAnchorPoint().x * s.width, n->getAnchorPoint().y * s.height};
        v.node = n;
        v.type.assign(n->typeName());
        v.picture.assign(n->pictureName());
        v.name.assign(n->getName());
        v.position = world.apply(anchorPt);
        // For a rotated node this is the upright rectangle around its four corners, not its own
        // outline.
        v.box = world.applyRect({0, 0, s.width, s.height});
        v.scaleX = n->getScaleX();
        v.scaleY = n->getScaleY();
        v.rotation = n->getRotation();
        v.opacity = n->getOpacity();
        v.visible = vis;
        v.tag = n->getTag();
        v.z = n->getLocalZOrder();
        v.actions = n->getNumberOfRunningActions();
        v.depth = depth;
        for (; i < kids.size(); ++i) node(kids[i], world, vis, depth + 1);
    }
};

}  // namespace

void collectNodes(const Node* root, std::vector<NodeView>& out) {
    Walk w{out};
    if (root) {
        const Node* parent = root->getParent();
        // Starting from the parent's world transform gives true screen positions for a subtree.
        // Visibility starts at true, so hidden ancestors above the root are not counted.
        w.node(root, parent ? parent->nodeToWorldTransform() : Affine::identity(), true, 0);
    }
    // Drops entries left over from an earlier, longer walk; a null root leaves the vector empty.
    out.resize(w.used);
}

std::vector<NodeView> collectNodes(const Node* root) {
    std::vector<NodeView> out;
    collectNodes(root, out);
    return out;
}

void writeNodes(JsonWriter& w, const std::vector<NodeView>& nodes) {
    w.beginArray();
    for (const auto& v : nodes) {
        w.beginObject();
        w.key("type").value(v.type);
        if (!v.picture.empty()) w.key("picture").value(v.picture);
        if (!v.name.empty()) w.key("name").value(v.name);
        w.key("x").value(v.position.x);
        w.key("y").value(v.position.y);
        // Two corners, not origin and size: origin (10, 20) with size 30 by 40 is written as
        // [10,20,40,60].
        w.key("box").beginArray().value(v.box.minX()).value(v.box.minY())
            .value(v.box.maxX()).value(v.box.maxY()).endArray();
        // Readers must accept both forms: one number for a uniform scale, an [x,y] pair otherwise.
        if (v.scaleX == v.scaleY) w.key("scale").value(v.scaleX);
        else w.key("scale").beginArray().value(v.scaleX).value(v.scaleY).endArray();
        w.key("rotation").value(v.rotation);
        w.key("opacity").value(v.opacity);
        w.key("visible").value(v.visible);
        w.key("tag").value(v.tag);
        w.key("z").value(v.z);
        w.key("actions").value(v.actions);
        w.key("depth").value(v.depth);
        w.endObject();
    }
    w.endArray();
}

}  // namespace moor
