#include "common/Particle.h"

#include "core/audio.h"
#include "core/particle.h"
#include "core/random.h"

using namespace moor;

Particle* Particle::create() { return createScreen<Particle>(); }

bool Particle::init() {
    if (!Layer::init()) return false;
    setName("Particle");
    computeScale();
    TouchOn();
    return true;
}

void Particle::showParticle(Vec2 position, bool fullScreen, float delay) {
    // The callbacks read this member when they fire, so a later request of either kind also moves
    // an effect still pending.
    particlePos = position;
    // Each kind has its own key, so one of each can be pending together.
    if (fullScreen) scheduleOnce([this] { levelCompleteParticle(); }, delay, "levelCompleteParticle");
    else scheduleOnce([this] { eventCompleteParticle(); }, delay, "eventCompleteParticle");
}

void Particle::levelCompleteParticle() {
    ParticleSystem* p = ParticleSystem::create("starpartical_FullSCreen.plist");
    p->setPosition(particlePos);
    p->setAutoRemoveOnFinish(true);
    addChild(p);
    Audio::get().playEffect(numbered("CompleteParticle_%d.mp3", Random::get().uniformInt(1, 6)));
}

void Particle::eventCompleteParticle() {
    ParticleSystem* p = ParticleSystem::create("podiumStartsExplosion.plist");
    p->setPosition(particlePos);
    p->setDuration(0.5f);
    p->setScale(2.0f);
    p->setAutoRemoveOnFinish(true);
    addChild(p);
    Audio::get().playEffect(numbered("CompleteParticle_%d.mp3", Random::get().uniformInt(1, 6)));
    Audio::get().playEffect(numbered("appreciation_%d.mp3", Random::get().uniformInt(1, 6)));
}
