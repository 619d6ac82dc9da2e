#pragma once
#include <map>
#include <random>
#include <string>
#include <vector>

#include "node.h"
#include "texture.h"

namespace moor {

// Emitter settings as read from a particle property list.
struct ParticleConfig {
    enum Mode { Gravity = 0, Radius = 1 } mode = Gravity;
    int maxParticles = 50;
    float duration = -1;  // < 0: forever
    float life = 1, lifeVar = 0;
    float angle = 90, angleVar = 0;
    float speed = 100, speedVar = 0;
    Vec2 gravity;
    float radialAccel = 0, radialAccelVar = 0, tangentialAccel = 0, tangentialAccelVar = 0;
    Vec2 posVar;
    float startSize = 16, startSizeVar = 0, endSize = -1, endSizeVar = 0;  // endSize < 0: keep start size
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    Color4F startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0}, endColor{1, 1, 1, 0}, endColorVar{0, 0, 0, 0};
    float maxRadius = 100, maxRadiusVar = 0, minRadius = 0, rotatePerSecond = 0, rotatePerSecondVar = 0;
    bool additive = false;
    std::string textureFile;

    // Parses an XML property list. False (with `error` set) when it is not one.
    // Values that are no finite number keep their defaults; values beyond sane
    // limits (kMaxParticles particles, sizes, speeds, times) are capped, and so
    // is what the effect may cost a frame (see kMaxCoverage); `capped` says what was.
    static bool parse(const std::string& xml, ParticleConfig& out, std::string& error, std::string* capped = nullptr);
    static constexpr int kMaxParticles = 2000;
    // What one effect's particles may cover at most in a frame, in square
    // design points: one and a half screens. Drawing a particle costs about
    // its area (blended, in a software renderer pixel by pixel), so more
    // particles, or bigger ones, than that no frame can afford.
    static constexpr double kMaxCoverage = 1024.0 * 768.0 * 1.5;
    // The side of its largest particle, at any moment of its life.
    float largestParticle() const;
    // The area its particles cover at most, all alive and all at their largest.
    double coverage() const {
        const double side = largestParticle();
        return maxParticles * side * side;
    }
};

// A particle effect from a property-list file. A missing or broken file gives a
// small visible placeholder emitter and one log line.
class ParticleSystem : public Node {
public:
    static ParticleSystem* create(const std::string& plistFile);
    void resetSystem();  // start (again)
    void stopSystem();   // no new particles; the living ones run out
    bool isActive() const { return active_; }
    // Once it has stopped emitting and its last particle has run out, it leaves
    // its parent (a burst that is not started again).
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    void setDuration(float d) { config_.duration = d; }
    float getDuration() const { return config_.duration; }
    void setEndColor(Color4F c) { config_.endColor = c; }
    void setStartColor(Color4F c) { config_.startColor = c; }
    const ParticleConfig& config() const { return config_; }
    size_t particleCount() const { return particles_.size(); }
    bool isPlaceholder() const { return placeholder_; }
    const std::string& file() const { return file_; }

    void update(float dt) override;
    void onEnter() override;
    void draw(RenderContext& ctx, const Affine& world) override;
    const char* typeName() const override { return "particle"; }
    const std::string& pictureName() const override { return file_; }

protected:
    ParticleSystem() = default;
    struct P {
        Vec2 pos, dir;
        float radialAccel, tangentialAccel;
        float angle, degPerSec, radius, deltaRadius;
        float size, deltaSize, spin, deltaSpin, life;
        Color4F color, deltaColor;
    };
    void emit();
    float var(float base, float v);
    ParticleConfig config_;
    std::string file_;
    TexturePtr texture_;
    std::vector<P> particles_;
    bool active_ = true;
    bool placeholder_ = false;
    bool autoRemove_ = false;
    float elapsed_ = 0, emitCounter_ = 0;
    std::mt19937 rng_{12345};  // own generator: effects never disturb the game's
};

}  // namespace moor
