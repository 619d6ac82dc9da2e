/*
 * Holds the window's title and sizes and converts points between window pixels and design units,
 * flipping the y axis on the way.
 */
#pragma once
#include <string>

#include "math.h"

namespace moor {

enum class ResolutionPolicy { ExactFit };

// The drawing surface: frame size in pixels and the design resolution laid over it.
class View {
public:
    // The design size starts equal to the frame, so until it is set conversions only flip y.
    View(std::string title, Size frame) : title_(std::move(title)), frame_(frame), design_(frame) {}
    virtual ~View() = default;
    const std::string& title() const { return title_; }
    Size frameSize() const { return frame_; }
    void setFrameSize(Size s) { frame_ = s; }
    void setDesignResolution(Size design, ResolutionPolicy p) { design_ = design; policy_ = p; }
    Size designSize() const { return design_; }
    ResolutionPolicy policy() const { return policy_; }
    // Window pixel (origin top-left) to design point (origin bottom-left).
    Vec2 toDesign(Vec2 pixel) const {
        // Each axis scales on its own; an empty frame falls back to 1. With frame 1600x1200 and
        // design 800x600, pixel (400,300) becomes (200,450).
        float sx = frame_.width > 0 ? design_.width / frame_.width : 1.f;
        float sy = frame_.height > 0 ? design_.height / frame_.height : 1.f;
        return {pixel.x * sx, (frame_.height - pixel.y) * sy};
    }
    Vec2 toPixel(Vec2 design) const {
        float sx = design_.width > 0 ? frame_.width / design_.width : 1.f;
        float sy = design_.height > 0 ? frame_.height / design_.height : 1.f;
        return {design.x * sx, frame_.height - design.y * sy};
    }

private:
    std::string title_;
    Size frame_;
    Size design_;
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
};

}  // namespace moor
