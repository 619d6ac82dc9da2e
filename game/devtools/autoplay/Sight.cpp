#include "devtools/autoplay/Sight.h"

#include <cstring>

#include "common/setting_penal.h"
#include "core/director.h"
#include "core/sprite.h"
#include "devtools/autoplay/Geometry.h"
#include "menus/ExitPopUp.h"

using namespace moor;

namespace autoplay {

namespace {

constexpr float kParked = 5000;  // hints not in use wait far beyond this

// One walk down the scene with the transforms passed along and no copies of
// names (the pictures seen point into the nodes, valid for the frame).
struct Looker {
    Sight& v;
    void node(const Node* n, const Affine& parentWorld, int depth, bool overlay) {
        if (!n->isVisible()) return;  // nothing under a hidden node shows
        n->sortChildren();
        const Affine world = parentWorld * n->nodeToParentTransform();
        if (depth <= 2 && !overlay) overlay = overlayLayer(n);
        if (depth == 3 && v.panel && n->getParent() == v.panel && !v.popUp) v.popUp = dynamic_cast<const ExitPopUp*>(n);
        const auto& kids = n->getChildren();
        size_t i = 0;
        for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) node(kids[i], world, depth + 1, overlay);
        self(n, world, overlay);
        for (; i < kids.size(); ++i) node(kids[i], world, depth + 1, overlay);
    }
    // The hint layer, the panel and the celebration layer lie over the screen.
    bool overlayLayer(const Node* n) {
        const std::string& name = n->getName();
        const size_t len = name.size();  // most names are none of these: told by their length
        if (len == 4 && name == "Hint") {
            if (!v.hint)
                if ((v.hint = dynamic_cast<const Hint*>(n))) v.hint->shown(v.hints);
            return true;
        }
        if (len == 13 && name == "setting_penal") {
            if (!v.panel) v.panel = dynamic_cast<const setting_penal*>(n);
            return true;
        }
        return len == 8 && name == "Particle";
    }
    void self(const Node* n, const Affine& world, bool overlay) {
        const char* type = n->typeName();
        if (type[0] != 's' || std::strcmp(type, "sprite") != 0) return;
        const Size size = n->getContentSize();
        const Vec2 pos = world.apply({n->getAnchorPoint().x * size.width, n->getAnchorPoint().y * size.height});
        // Parked far away (hints wait there): nothing to see.
        if (pos.x > kParked || pos.y > kParked) return;
        const Rect box = world.applyRect({0, 0, size.width, size.height});
        if (!box.hasArea()) return;  // shrunk to nothing
        Seen& s = v.sprites.emplace_back();
        s.node = n;
        s.picture = n->pictureName();
        s.pos = pos;
        s.box = box;
        s.opacity = n->getOpacity();
        s.actions = static_cast<int>(n->getNumberOfRunningActions());
        s.overlay = overlay;
        s.onScreen = box.intersectsRect(kScreen);
        s.big = area(box) > 0.3f * kScreenW * kScreenH;
    }
};

}  // namespace

std::string Sight::screenName() const { return screen ? screen->getName() : std::string(); }

void look(Sight& v) {
    v.scene = Director::get().getRunningScene();
    v.screen = v.scene && !v.scene->getChildren().empty() ? v.scene->getChildren().front() : nullptr;
    v.sprites.clear();
    v.hints.clear();
    v.hint = nullptr;
    v.panel = nullptr;
    v.popUp = nullptr;
    if (!v.scene) return;
    Looker{v}.node(v.scene, Affine::identity(), 0, false);
    // A full-screen picture hides whatever was drawn before it.
    for (size_t j = 0; j < v.sprites.size(); ++j) {
        const Seen& cover = v.sprites[j];
        if (cover.overlay || cover.opacity < 255 || area(cover.box) < 0.5f * kScreenW * kScreenH) continue;
        for (size_t i = 0; i < j; ++i)
            if (!v.sprites[i].overlay && inside(cover.box, v.sprites[i].box)) v.sprites[i].covered = true;
    }
}

}  // namespace autoplay
