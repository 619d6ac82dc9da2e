#include "inspect.h"

#include "node.h"

namespace moor {
namespace {

void walk(const Node* n, bool parentVisible, int depth, std::vector<NodeView>& out) {
    n->sortChildren();
    const auto& kids = n->getChildren();
    bool vis = parentVisible && n->isVisible();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) walk(kids[i], vis, depth + 1, out);
    Affine world = n->nodeToWorldTransform();
    Size s = n->getContentSize();
    Vec2 anchorPt{n->getAnchorPoint().x * s.width, n->getAnchorPoint().y * s.height};
    out.push_back({n, n->typeName(), n->pictureName(), n->getName(), world.apply(anchorPt),
                   world.applyRect({0, 0, s.width, s.height}), n->getScaleX(), n->getScaleY(), n->getRotation(),
                   n->getOpacity(), vis, n->getTag(), n->getLocalZOrder(), n->getNumberOfRunningActions(), depth});
    for (; i < kids.size(); ++i) walk(kids[i], vis, depth + 1, out);
}

}  // namespace

std::vector<NodeView> collectNodes(const Node* root) {
    std::vector<NodeView> out;
    if (root) walk(root, true, 0, out);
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
        w.key("box").beginArray().value(v.box.minX()).value(v.box.minY())
            .value(v.box.maxX()).value(v.box.maxY()).endArray();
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
