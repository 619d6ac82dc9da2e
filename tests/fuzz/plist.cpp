// The particle property-list reader, and an effect made from what it read run
// and drawn for a while: values stay in range, the arithmetic finite.
#include <cmath>
#include <cstdint>
#include <string>

#include "core/log.h"
#include "core/particle.h"
#include "core/render.h"
#include "fuzz_check.h"

using namespace moor;

namespace {

class Emitter : public ParticleSystem {
public:
    explicit Emitter(const ParticleConfig& c) { config_ = c; }
};

class Canvas : public RenderBackend {
public:
    void beginFrame() override {}
    void drawTriangles(const Texture*, const Vertex* v, int count, const int* idx, int indices, Blend) override {
        FUZZ_CHECK(count >= 0 && indices >= 0);
        for (int i = 0; i < indices; ++i) FUZZ_CHECK(idx[i] >= 0 && idx[i] < count);
        for (int i = 0; i < count; ++i) FUZZ_CHECK(std::isfinite(v[i].x) && std::isfinite(v[i].y));
    }
    void endFrame() override {}
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setLogQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    ParticleConfig c;
    std::string error, capped;
    if (!ParticleConfig::parse(xml, c, error, &capped)) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    FUZZ_CHECK(c.maxParticles >= 1 && c.maxParticles <= ParticleConfig::kMaxParticles);
    FUZZ_CHECK(c.coverage() <= ParticleConfig::kMaxCoverage);
    for (float v : {c.duration, c.life, c.lifeVar, c.angle, c.speed, c.speedVar, c.gravity.x, c.gravity.y,
                    c.startSize, c.endSize, c.startSpin, c.endSpin, c.maxRadius, c.minRadius, c.rotatePerSecond,
                    c.startColor.r, c.startColorVar.a, c.endColor.g, c.endColorVar.b})
        FUZZ_CHECK(std::isfinite(v));
    auto* e = new Emitter(c);
    Canvas canvas;
    RenderContext ctx{&canvas};
    // A few frames, then one long one (a game back from the background).
    for (float dt : {1 / 60.f, 1 / 60.f, 0.25f, 1 / 60.f, 3.f, 1 / 60.f}) {
        e->update(dt);
        FUZZ_CHECK(e->particleCount() <= size_t(ParticleConfig::kMaxParticles));
        e->draw(ctx, Affine::identity());
    }
    e->release();
    return 0;
}
