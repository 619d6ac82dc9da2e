#pragma once
#include <functional>
#include <string>
#include <vector>

#include "json.h"
#include "math.h"

namespace moor {

class Node;

// What a player would see of one node, in screen design points.
struct NodeView {
    const Node* node;
    std::string type, picture, name;
    Vec2 position;  // anchor point on screen
    Rect box;       // on screen
    float scaleX, scaleY, rotation;
    int opacity;
    bool visible;   // itself and every ancestor
    int tag, z, actions, depth;
};

// Every node under `root` in draw order.
std::vector<NodeView> collectNodes(const Node* root);
// The same into `out`, whose elements (and their strings' storage) are reused:
// a caller that looks every frame keeps one vector.
void collectNodes(const Node* root, std::vector<NodeView>& out);
void writeNodes(JsonWriter& w, const std::vector<NodeView>& nodes);

}  // namespace moor
