#include "particle.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "files.h"
#include "log.h"

namespace moor {

namespace {

// Sane ranges of what a file may ask for: enough for any effect a screen shows,
// never enough to exhaust memory or overflow the arithmetic of a frame.
struct Limit {
    const char* key;
    float lo, hi;
};
constexpr float kMaxSize = 2048, kMaxDistance = 4096, kMaxSpeed = 1e4f, kMaxAccel = 1e5f, kMaxDegrees = 1e6f;
// Looked up by key name in parse. A number read under a key not listed here gets the colour range
// of plus or minus 16, so a new setting needs its own row. Negative lower bounds let through
// values with a meaning of their own, such as a duration below 0 for an endless effect.
constexpr Limit kLimits[] = {
    {"maxParticles", 1, static_cast<float>(ParticleConfig::kMaxParticles)},
    {"emitterType", -kMaxDegrees, kMaxDegrees},
    {"duration", -kMaxDegrees, 3600},
    {"particleLifespan", -60, 60},
    {"particleLifespanVariance", -60, 60},
    {"angle", -kMaxDegrees, kMaxDegrees},
    {"angleVariance", -kMaxDegrees, kMaxDegrees},
    {"speed", -kMaxSpeed, kMaxSpeed},
    {"speedVariance", -kMaxSpeed, kMaxSpeed},
    {"gravityx", -kMaxAccel, kMaxAccel},
    {"gravityy", -kMaxAccel, kMaxAccel},
    {"radialAcceleration", -kMaxAccel, kMaxAccel},
    {"radialAccelVariance", -kMaxAccel, kMaxAccel},
    {"tangentialAcceleration", -kMaxAccel, kMaxAccel},
    {"tangentialAccelVariance", -kMaxAccel, kMaxAccel},
    {"sourcePositionVariancex", -kMaxDistance, kMaxDistance},
    {"sourcePositionVariancey", -kMaxDistance, kMaxDistance},
    {"startParticleSize", -kMaxSize, kMaxSize},
    {"startParticleSizeVariance", -kMaxSize, kMaxSize},
    {"finishParticleSize", -kMaxSize, kMaxSize},
    {"finishParticleSizeVariance", -kMaxSize, kMaxSize},
    {"rotationStart", -kMaxDegrees, kMaxDegrees},
    {"rotationStartVariance", -kMaxDegrees, kMaxDegrees},
    {"rotationEnd", -kMaxDegrees, kMaxDegrees},
    {"rotationEndVariance", -kMaxDegrees, kMaxDegrees},
    {"maxRadius", -kMaxDistance, kMaxDistance},
    {"maxRadiusVariance", -kMaxDistance, kMaxDistance},
    {"minRadius", -kMaxDistance, kMaxDistance},
    {"rotatePerSecond", -kMaxDegrees, kMaxDegrees},
    {"rotatePerSecondVariance", -kMaxDegrees, kMaxDegrees},
    {"blendFuncDestination", -kMaxDegrees, kMaxDegrees},
};
// Colours are drawn clamped to 0..1; this only keeps their sums finite.
constexpr float kMaxColour = 16;

std::string shortNumber(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace

bool ParticleConfig::parse(const std::string& xml, ParticleConfig& c, std::string& error, std::string* capped) {
    pugi::xml_document doc;
    auto res = doc.load_buffer(xml.data(), xml.size());
    if (!res) {
        error = res.description();
        return false;
    }
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) {
        error = "no <plist><dict>";
        return false;
    }
    std::map<std::string, std::string> v;
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        pugi::xml_node val = k.next_sibling();
        if (!val) break;
        std::string type = val.name();
        v[k.text().get()] = (type == "true" || type == "false") ? type : val.text().get();
    }
    if (v.empty()) {
        error = "empty dictionary";
        return false;
    }
    std::string cut;
    // A value that is no finite number is the default; one beyond its range is capped and said so.
    auto f = [&](const char* key, float def) {
        auto it = v.find(key);
        if (it == v.end()) return def;
        const char* text = it->second.c_str();
        char* end = nullptr;
        const double d = std::strtod(text, &end);
        if (end == text || !std::isfinite(d)) return def;
        double lo = -kMaxColour, hi = kMaxColour;
        for (const Limit& l : kLimits)
            if (std::strcmp(l.key, key) == 0) lo = l.lo, hi = l.hi;
        const double kept = std::clamp(d, lo, hi);
        if (kept != d) cut += (cut.empty() ? "" : ", ") + std::string(key) + " " + shortNumber(d) + " to " + shortNumber(kept);
        return static_cast<float>(kept);
    };
    // Whole numbers: every range lies inside int's, so the conversion is defined.
    auto whole = [&](const char* key, float def) { return static_cast<int>(f(key, def)); };
    c.mode = whole("emitterType", 0) == 1 ? Radius : Gravity;
    c.maxParticles = whole("maxParticles", 50);
    c.duration = f("duration", -1);
    c.life = f("particleLifespan", 1);
    c.lifeVar = f("particleLifespanVariance", 0);
    c.angle = f("angle", 90);
    c.angleVar = f("angleVariance", 0);
    c.speed = f("speed", 100);
    c.speedVar = f("speedVariance", 0);
    c.gravity = {f("gravityx", 0), f("gravityy", 0)};
    c.radialAccel = f("radialAcceleration", 0);
    c.radialAccelVar = f("radialAccelVariance", 0);
    c.tangentialAccel = f("tangentialAcceleration", 0);
    c.tangentialAccelVar = f("tangentialAccelVariance", 0);
    c.posVar = {f("sourcePositionVariancex", 0), f("sourcePositionVariancey", 0)};
    c.startSize = f("startParticleSize", 16);
    c.startSizeVar = f("startParticleSizeVariance", 0);
    c.endSize = f("finishParticleSize", -1);
    c.endSizeVar = f("finishParticleSizeVariance", 0);
    c.startSpin = f("rotationStart", 0);
    c.startSpinVar = f("rotationStartVariance", 0);
    c.endSpin = f("rotationEnd", 0);
    c.endSpinVar = f("rotationEndVariance", 0);
    auto col = [&](const char* prefix, Color4F def) {
        std::string p = prefix;
        return Color4F{f((p + "Red").c_str(), def.r), f((p + "Green").c_str(), def.g), f((p + "Blue").c_str(), def.b),
                       f((p + "Alpha").c_str(), def.a)};
    };
    c.startColor = col("startColor", {1, 1, 1, 1});
    c.startColorVar = col("startColorVariance", {0, 0, 0, 0});
    c.endColor = col("finishColor", {1, 1, 1, 0});
    c.endColorVar = col("finishColorVariance", {0, 0, 0, 0});
    c.maxRadius = f("maxRadius", 100);
    c.maxRadiusVar = f("maxRadiusVariance", 0);
    c.minRadius = f("minRadius", 0);
    c.rotatePerSecond = f("rotatePerSecond", 0);
    c.rotatePerSecondVar = f("rotatePerSecondVariance", 0);
    c.additive = whole("blendFuncDestination", 771) == 1;
    // Each value within its range may still ask for more than a frame can draw
    // (2000 particles the size of the screen): fewer particles, then smaller ones.
    if (c.coverage() > kMaxCoverage) {
        const int asked = c.maxParticles;
        const double side = c.largestParticle();
        c.maxParticles = std::max(1, static_cast<int>(kMaxCoverage / (side * side)));
        std::string what = "maxParticles " + std::to_string(asked) + " to " + std::to_string(c.maxParticles);
        if (c.coverage() > kMaxCoverage) {
            // A shade under the exact ratio: the sizes are rounded to floats.
            const float k = static_cast<float>(0.999 * std::sqrt(kMaxCoverage) / side);
            c.startSize *= k;
            c.startSizeVar *= k;
            if (c.endSize > 0) c.endSize *= k;
            c.endSizeVar *= k;
            what += " and particle sizes to " + shortNumber(k) + " of theirs";
        }
        cut += (cut.empty() ? "" : ", ") + what + " (an effect covers at most " +
               std::to_string(static_cast<long>(kMaxCoverage)) + " square points a frame)";
    }
    auto t = v.find("textureFileName");
    c.textureFile = t == v.end() ? std::string() : t->second;
    if (capped) *capped = cut;
    return true;
}

float ParticleConfig::largestParticle() const {
    // A particle's size runs straight from its start to its end, so it is
    // largest at one of them; a negative end keeps the start size.
    const float start = std::fabs(startSize) + std::fabs(startSizeVar);
    const float end = endSize < 0 ? 0.f : endSize + std::fabs(endSizeVar);
    return std::max(start, end);
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* p = new ParticleSystem();
    p->anchor_ = {0.5f, 0.5f};
    p->file_ = plistFile;
    std::string path = Files::get().fullPath(plistFile);
    std::string error, capped;
    bool ok = false;
    if (path.empty()) {
        error = "missing";
    } else if (auto text = Files::readFile(path)) {
        ok = ParticleConfig::parse(*text, p->config_, error, &capped);
    } else {
        error = "unreadable";
    }
    // Shared by both messages below: insert reports true only the first time a name is added,
    // which is what limits the log to one line per file.
    static std::set<std::string> told;  // one line per file, however often it is asked for
    if (ok && !capped.empty() && told.insert(plistFile).second)
        logLine("particle file \"" + plistFile + "\" has values beyond what an effect may have, capped: " + capped);
    if (!ok && told.insert(plistFile).second) {
        logLine("particle file \"" + plistFile + "\" " + (error == "missing" ? "is missing" : "cannot be read: " + error) +
                ": using a placeholder effect");
    }
    if (!ok) {
        p->placeholder_ = true;
        // Starts from the struct's defaults, so the placeholder sends magenta particles upwards
        // that fade out over one second, without a texture.
        p->config_ = ParticleConfig{};
        p->config_.maxParticles = 20;
        p->config_.startColor = {1, 0, 1, 1};
        p->config_.endColor = {1, 0, 1, 0};
    }
    if (!p->config_.textureFile.empty()) p->texture_ = TextureCache::get().load(p->config_.textureFile);
    p->autorelease();
    return p;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Removal from a parent unschedules everything the node had, so the update is booked on every
    // entry and not once in create.
    scheduleUpdate();
}

// Drops the living particles at once. The random generator is not reseeded, so a restarted effect
// carries on its number sequence and does not replay the first run.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::stopSystem() {
    // This flag stops emission only; update goes on moving and ageing the particles already out.
    // Only resetSystem turns it on again.
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

float ParticleSystem::var(float base, float v) {
    std::uniform_real_distribution<float> d(-1.f, 1.f);
    // Gives a value within v either side of base: a base of 1 with v 0.5 lies between 0.5 and 1.5.
    // The sign of v makes no difference to the range. A number is drawn even when v is 0.
    return base + v * d(rng_);
}

void ParticleSystem::emit() {
    const ParticleConfig& c = config_;
    P p{};
    // The floor matters because every rate of change below is divided by life, and a file may give
    // zero or a negative lifespan.
    p.life = std::max(0.01f, var(c.life, c.lifeVar));
    p.pos = {var(0, c.posVar.x), var(0, c.posVar.y)};
    float a = degToRad(var(c.angle, c.angleVar));
    float s = var(c.speed, c.speedVar);
    // A velocity, not a unit direction: 90 degrees at speed 100 gives roughly (0, 100), straight
    // up.
    p.dir = {std::cos(a) * s, std::sin(a) * s};
    p.radialAccel = var(c.radialAccel, c.radialAccelVar);
    p.tangentialAccel = var(c.tangentialAccel, c.tangentialAccelVar);
    p.angle = a;
    p.radius = var(c.maxRadius, c.maxRadiusVar);
    // The rate that brings the radius to minRadius just as life runs out: from 100 to 0 over 2
    // seconds is -50 per second. Size, spin and colour use the same scheme.
    p.deltaRadius = (c.minRadius - p.radius) / p.life;
    // Despite the name this holds radians per second, since update adds it straight to an angle in
    // radians.
    p.degPerSec = degToRad(var(c.rotatePerSecond, c.rotatePerSecondVar));
    p.size = std::max(0.f, var(c.startSize, c.startSizeVar));
    // With a negative end size the difference below is zero, and the end variance is not used.
    float end = c.endSize < 0 ? p.size : std::max(0.f, var(c.endSize, c.endSizeVar));
    p.deltaSize = (end - p.size) / p.life;
    p.spin = var(c.startSpin, c.startSpinVar);
    p.deltaSpin = (var(c.endSpin, c.endSpinVar) - p.spin) / p.life;
    auto col = [&](const Color4F& b, const Color4F& v) {
        return Color4F{var(b.r, v.r), var(b.g, v.g), var(b.b, v.b), var(b.a, v.a)};
    };
    p.color = col(c.startColor, c.startColorVar);
    Color4F e = col(c.endColor, c.endColorVar);
    p.deltaColor = {(e.r - p.color.r) / p.life, (e.g - p.color.g) / p.life, (e.b - p.color.b) / p.life,
                    (e.a - p.color.a) / p.life};
    // In radius mode the position comes from angle and radius alone, replacing the scattered start
    // position; the velocity set above goes unused.
    if (c.mode == ParticleConfig::Radius) p.pos = {std::cos(a) * p.radius, std::sin(a) * p.radius};
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    const ParticleConfig& c = config_;
    if (active_) {
        float rate = static_cast<float>(c.maxParticles) / std::max(0.01f, c.life);
        emitCounter_ += dt;
        while (particles_.size() < static_cast<size_t>(c.maxParticles) && emitCounter_ > 1.f / rate) {
            emit();
            emitCounter_ -= 1.f / rate;
        }
        if (emitCounter_ > 1.f / rate) emitCounter_ = 0;
        elapsed_ += dt;
        if (c.duration >= 0 && elapsed_ >= c.duration) active_ = false;
    }
    for (size_t i = 0; i < particles_.size();) {
        P& p = particles_[i];
        p.life -= dt;
        if (p.life <= 0) {
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (c.mode == ParticleConfig::Gravity) {
            float len = p.pos.length();
            Vec2 radial = len > 0 ? p.pos * (1.f / len) : Vec2{};
            Vec2 tangential{-radial.y, radial.x};
            Vec2 acc = radial * p.radialAccel + tangential * p.tangentialAccel + c.gravity;
            p.dir += acc * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degPerSec * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = {std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius};
        }
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.spin += p.deltaSpin * dt;
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        ++i;
    }
    if (autoRemove_ && !active_ && particles_.empty() && getParent()) {
        // Kept alive to the frame's end: this very update is still running.
        retain();
        autorelease();
        removeFromParent();
    }
}

void ParticleSystem::draw(RenderContext& ctx, const Affine& world) {
    if (!ctx.backend || particles_.empty()) return;
    std::vector<Vertex> v;
    v.reserve(particles_.size() * 4);
    for (const P& p : particles_) {
        Color4B col = p.color.toBytes();
        // The node's opacity scales the particle's alpha, worked out in int so the product cannot
        // overflow a byte: 200 at opacity 128 gives 100.
        col.a = static_cast<uint8_t>(col.a * opacity_ / 255);
        float h = p.size * 0.5f;
        // Negated because spin is in clockwise degrees, as node rotation is, while the maths turns
        // counterclockwise in a y-up space.
        float r = -degToRad(p.spin), cr = std::cos(r), sr = std::sin(r);
        Vec2 corners[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
        // Matches the corners one for one. The lower corners take v = 1 and the upper ones v = 0,
        // since v runs down the picture while y runs up.
        static const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int k = 0; k < 4; ++k) {
            Vec2 q{p.pos.x + corners[k].x * cr - corners[k].y * sr, p.pos.y + corners[k].x * sr + corners[k].y * cr};
            Vec2 w = world.apply(q);
            v.push_back({w.x, w.y, uv[k][0], uv[k][1], col});
        }
    }
    // The count is in quads, four vertices each, not in vertices. An effect without a texture file
    // passes a null texture.
    ctx.backend->drawQuads(texture_.get(), v.data(), static_cast<int>(particles_.size()),
                           config_.additive ? Blend::Additive : Blend::Alpha);
}

}  // namespace moor
