/*
 * Creates the overlay layers, hands them back through the reference parameters and makes them
 * children of the given screen.
 */
#include "common/Overlays.h"

#include "common/Hint.h"
#include "common/Particle.h"
#include "common/setting_penal.h"

void addOverlays(moor::Layer* screen, setting_penal*& panel, Particle*& particle, Hint*& hint) {
    panel = setting_penal::create();
    particle = Particle::create();
    hint = Hint::create();
    screen->addChild(panel, 100);
    screen->addChild(particle, 100);
    screen->addChild(hint, 90);
}
