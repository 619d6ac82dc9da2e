#pragma once

namespace moor {
class Layer;
}
class setting_penal;
class Particle;
class Hint;

// The three overlays every screen with a panel carries: the panel (z 100),
// the celebrations (z 100) and the hints (z 90).
void addOverlays(moor::Layer* screen, setting_penal*& panel, Particle*& particle, Hint*& hint);
