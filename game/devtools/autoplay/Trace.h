#pragma once
#include <optional>

#include "core/math.h"
#include "devtools/autoplay/Geometry.h"

namespace autoplay {

struct Demo;

// The finger holds something that does not follow it (a line being drawn): it
// goes where the hint for the held thing says (the area its aim names), then
// round it in growing turns.
class Trace {
public:
    void start(Demo& d, moor::Vec2 pressedAt);
    void step(Demo& d);
    bool active() const { return line_.has_value(); }
    void reset() { line_.reset(); }

private:
    struct Line {
        moor::Vec2 pressedAt, target;
        Spiral spiral;  // round the target
        long frames = 0;
    };
    std::optional<Line> line_;
};

}  // namespace autoplay
