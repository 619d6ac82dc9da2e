// Particle files in the particle-designer plist format the engine reads.
#include <cstdio>
#include <functional>
#include <map>

#include "gen.h"

namespace assetgen {
namespace {

// Starting values for a plist, which a preset then overrides field by field. A field the preset
// leaves alone is still written with the default given here, so changing a default changes every
// preset that relies on it.
struct Emitter {
  // In this plist format a duration of -1 means the emitter runs until it is stopped. The presets
  // that set no duration, such as tap-stream and hose, rely on that.
  double maxParticles = 50, duration = -1;
  // A Var field is the spread either side of its base value: 0.9 with a variance of 0.3 gives
  // lifespans from 0.6 to 1.2 seconds.
  double lifespan = 1, lifespanVar = 0.2;
  // Angles are degrees counterclockwise from the right, so 90 is up, 180 left and 270 down.
  double angle = 90, angleVar = 10, speed = 100, speedVar = 20;
  // Y points up, which is why the presets that make particles fall use a negative gravityY.
  double gravityX = 0, gravityY = 0;
  // No preset changes these four, so they are written as zeros.
  double radialAccel = 0, radialAccelVar = 0, tangentialAccel = 0, tangentialAccelVar = 0;
  double sourceVarX = 0, sourceVarY = 0;
  double startSize = 16, startSizeVar = 4, finishSize = 8, finishSizeVar = 2;
  double rotStart = 0, rotStartVar = 0, rotEnd = 0, rotEndVar = 0;
  Colour start{1, 1, 1, 1}, startVar{0, 0, 0, 0}, finish{1, 1, 1, 0}, finishVar{0, 0, 0, 0};
  // 0 selects gravity motion, 1 radial motion around the source. Only shine uses 1, and the radius
  // fields below matter only there.
  int emitterType = 0;
  double maxRadius = 0, maxRadiusVar = 0, minRadius = 0, rotatePerSecond = 0, rotatePerSecondVar = 0;
  int blendSrc = 770, blendDst = 771;
  // Stays empty through the preset; particlePlist() fills it from the row.
  std::string texture;
};

// Channels are fractions from 0 to 1, not the 0 to 255 values the scenes pass to rgb().
Colour c(double r, double g, double b, double a) { return {r, g, b, a}; }

// One look per preset; the texture is the row's.
const std::map<std::string, std::function<void(Emitter&)>>& presets() {
  // Built on the first call and shared by later ones. Names are matched exactly, including case
  // and hyphens.
  static const std::map<std::string, std::function<void(Emitter&)>> table = {
      {"star-burst",
       [](Emitter& e) {
         e.maxParticles = 60; e.duration = 0.5; e.lifespan = 0.9; e.lifespanVar = 0.3;
         // 90 with a variance of 180 covers the full circle, so stars leave in every direction at
         // speeds from 140 to 300 before gravity bends them down.
         e.angle = 90; e.angleVar = 180; e.speed = 220; e.speedVar = 80; e.gravityY = -250;
         e.startSize = 34; e.startSizeVar = 12; e.finishSize = 10; e.finishSizeVar = 4;
         e.rotStart = 0; e.rotStartVar = 180; e.rotEnd = 360; e.rotEndVar = 180;
         // The variance tops out at green 0.85 + 0.15 = 1 and blue 0.2 + 0.3 = 0.5, which shifts
         // the stars between gold and pale yellow without passing full brightness.
         e.start = c(1, 0.85, 0.2, 1); e.startVar = c(0, 0.15, 0.3, 0); e.finish = c(1, 0.4, 0.6, 0);
         e.blendDst = 1;
       }},
      {"star-shower",
       [](Emitter& e) {
         e.maxParticles = 220; e.duration = 3.0; e.lifespan = 2.4; e.lifespanVar = 0.6;
         e.angle = 270; e.angleVar = 25; e.speed = 120; e.speedVar = 60; e.gravityY = -160;
         // Half extents around the source, so stars start anywhere in an area 1024 wide and 768
         // high.
         e.sourceVarX = 512; e.sourceVarY = 384;
         e.startSize = 40; e.startSizeVar = 16; e.finishSize = 18; e.finishSizeVar = 6;
         e.rotStartVar = 180; e.rotEnd = 540; e.rotEndVar = 180;
         e.start = c(1, 0.8, 0.3, 1); e.startVar = c(0, 0.2, 0.7, 0); e.finish = c(0.6, 0.8, 1, 0);
         e.finishVar = c(0.4, 0.2, 0, 0); e.blendDst = 1;
       }},
      {"spray",
       [](Emitter& e) {
         e.maxParticles = 80; e.duration = 0.4; e.lifespan = 0.5; e.lifespanVar = 0.15;
         // Flies left within 166 to 194 degrees. With no gravity set the paths stay straight, and
         // the growth from 10 to 26 while fading makes the spray disperse.
         e.angle = 180; e.angleVar = 14; e.speed = 170; e.speedVar = 40;
         e.sourceVarX = 2; e.sourceVarY = 2; e.startSize = 10; e.startSizeVar = 4; e.finishSize = 26;
         e.finishSizeVar = 8; e.start = c(0.75, 0.9, 1, 0.9); e.finish = c(0.85, 0.95, 1, 0);
       }},
      {"tap-stream",
       [](Emitter& e) {
         e.maxParticles = 140; e.lifespan = 0.8; e.lifespanVar = 0.1;
         // A variance of 3 degrees keeps the water in a thin column, and gravity speeds it up on
         // the way down.
         e.angle = 270; e.angleVar = 3; e.speed = 90; e.speedVar = 10; e.gravityY = -260;
         e.sourceVarX = 5; e.startSize = 14; e.startSizeVar = 3; e.finishSize = 10;
         e.start = c(0.45, 0.75, 1, 0.9); e.finish = c(0.6, 0.85, 1, 0.3);
       }},
      {"drip",
       [](Emitter& e) {
         e.maxParticles = 40; e.lifespan = 0.6; e.lifespanVar = 0.1;
         // Slower and sparser than tap-stream, 40 particles against 140, so single drops stand
         // out.
         e.angle = 270; e.angleVar = 2; e.speed = 40; e.speedVar = 10; e.gravityY = -300;
         e.sourceVarX = 2; e.startSize = 10; e.startSizeVar = 2; e.finishSize = 8;
         e.start = c(0.5, 0.8, 1, 0.9); e.finish = c(0.6, 0.85, 1, 0.2);
       }},
      {"shower",
       [](Emitter& e) {
         e.maxParticles = 160; e.lifespan = 0.7; e.lifespanVar = 0.15;
         // The wider fan of 252 to 288 degrees sets this apart from the narrow tap-stream.
         e.angle = 270; e.angleVar = 18; e.speed = 220; e.speedVar = 40; e.gravityY = -120;
         e.sourceVarX = 10; e.sourceVarY = 4; e.startSize = 12; e.startSizeVar = 4; e.finishSize = 8;
         e.start = c(0.55, 0.8, 1, 0.9); e.finish = c(0.7, 0.9, 1, 0.1);
       }},
      {"hose",
       [](Emitter& e) {
         e.maxParticles = 150; e.lifespan = 0.7; e.lifespanVar = 0.1;
         // Leaves slightly above horizontal and bends into an arc: at speed 230 a particle is
         // about 159 to the right and 75 below the source after 0.7 seconds.
         e.angle = 10; e.angleVar = 5; e.speed = 230; e.speedVar = 30; e.gravityY = -420;
         e.sourceVarY = 3; e.startSize = 14; e.startSizeVar = 3; e.finishSize = 12;
         e.start = c(0.4, 0.7, 1, 0.95); e.finish = c(0.6, 0.85, 1, 0.2);
       }},
      {"blower",
       [](Emitter& e) {
         e.maxParticles = 70; e.lifespan = 0.45; e.lifespanVar = 0.1;
         e.angle = 180; e.angleVar = 18; e.speed = 220; e.speedVar = 40;
         // Puffs triple in size, 14 to 44, as they fade from an already translucent start.
         e.sourceVarY = 6; e.startSize = 14; e.startSizeVar = 4; e.finishSize = 44; e.finishSizeVar = 10;
         e.start = c(1, 1, 1, 0.55); e.finish = c(0.9, 0.95, 1, 0); e.blendDst = 1;
       }},
      {"grass",
       [](Emitter& e) {
         e.maxParticles = 40; e.duration = 0.5; e.lifespan = 0.8; e.lifespanVar = 0.2;
         // Blades go up in a fan from 30 to 150 degrees and fall back under strong gravity.
         e.angle = 90; e.angleVar = 60; e.speed = 160; e.speedVar = 40; e.gravityY = -380;
         e.startSize = 18; e.startSizeVar = 6; e.finishSize = 12;
         e.rotStartVar = 180; e.rotEnd = 360; e.rotEndVar = 360;
         e.start = c(0.35, 0.75, 0.2, 1); e.startVar = c(0.1, 0.15, 0.1, 0); e.finish = c(0.4, 0.7, 0.2, 0);
       }},
      {"oil",
       [](Emitter& e) {
         e.maxParticles = 50; e.lifespan = 0.7; e.lifespanVar = 0.1;
         e.angle = 270; e.angleVar = 6; e.speed = 50; e.speedVar = 10; e.gravityY = -260;
         e.sourceVarX = 3; e.startSize = 14; e.startSizeVar = 3; e.finishSize = 10;
         e.start = c(0.55, 0.38, 0.08, 1); e.finish = c(0.35, 0.22, 0.05, 0.4);
       }},
      {"shine",
       [](Emitter& e) {
         e.maxParticles = 14; e.duration = 0.6; e.lifespan = 0.6; e.lifespanVar = 0.2;
         // Radial mode: particles travel from about 40 out to 4 from the source, so speed and
         // gravity are left at their defaults.
         e.emitterType = 1; e.maxRadius = 40; e.maxRadiusVar = 10; e.minRadius = 4;
         // Over a 0.6 second life this turns a particle about 108 degrees. The default angle of 90
         // with a variance of 180 spreads the starts around the whole circle.
         e.rotatePerSecond = 180; e.rotatePerSecondVar = 40; e.angleVar = 180;
         e.startSize = 22; e.startSizeVar = 8; e.finishSize = 4;
         e.start = c(1, 1, 0.85, 1); e.finish = c(1, 1, 1, 0); e.blendDst = 1;
       }},
      {"mist",
       [](Emitter& e) {
         e.maxParticles = 60; e.duration = 1.0; e.lifespan = 0.6; e.lifespanVar = 0.15;
         e.angle = 180; e.angleVar = 22; e.speed = 130; e.speedVar = 30;
         e.startSize = 12; e.startSizeVar = 4; e.finishSize = 36; e.finishSizeVar = 8;
         e.start = c(1, 0.75, 0.9, 0.8); e.finish = c(1, 0.9, 1, 0);
       }},
  };
  return table;
}

// Appends one name and number pair; a plist dict needs each key directly followed by its value, so
// both are written together.
void key(std::string& out, const char* name, double v) {
  char buf[64];
  // Six significant digits without trailing zeros, so 0.85 stays 0.85 and -250 has no decimal
  // part.
  std::snprintf(buf, sizeof buf, "%.6g", v);
  out += "\t<key>";
  out += name;
  out += "</key>\n\t<real>";
  out += buf;
  out += "</real>\n";
}

// Same pair as key(), but typed as integer, which the blend factors use.
void intKey(std::string& out, const char* name, int v) {
  out += "\t<key>";
  out += name;
  out += "</key>\n\t<integer>" + std::to_string(v) + "</integer>\n";
}

}  // namespace

// Returns the whole plist text, or an empty string with error set when the preset is unknown or
// the row has no texture. On success error is left untouched.
std::string particlePlist(const Asset& a, std::string& error) {
  auto it = presets().find(a.str("preset"));
  if (it == presets().end()) {
    error = "unknown particle preset '" + a.str("preset") + "'";
    return "";
  }
  if (!a.has("texture")) {
    error = "a particle file needs texture=NAME.png";
    return "";
  }
  Emitter e;
  // The preset must run before the row's own values are applied, or it would overwrite them.
  it->second(e);
  e.texture = a.str("texture");
  // A row with duration=2 stretches star-burst from 0.5 to 2 seconds; without the key the preset's
  // value stands.
  if (a.has("duration")) e.duration = a.num("duration");

  std::string x =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n<dict>\n";
  key(x, "maxParticles", e.maxParticles);
  key(x, "duration", e.duration);
  key(x, "particleLifespan", e.lifespan);
  key(x, "particleLifespanVariance", e.lifespanVar);
  key(x, "angle", e.angle);
  key(x, "angleVariance", e.angleVar);
  key(x, "speed", e.speed);
  key(x, "speedVariance", e.speedVar);
  key(x, "gravityx", e.gravityX);
  key(x, "gravityy", e.gravityY);
  key(x, "radialAcceleration", e.radialAccel);
  key(x, "radialAccelVariance", e.radialAccelVar);
  key(x, "tangentialAcceleration", e.tangentialAccel);
  key(x, "tangentialAccelVariance", e.tangentialAccelVar);
  // The source position is fixed at the origin for every preset; only its variance spreads the
  // particles.
  key(x, "sourcePositionx", 0);
  key(x, "sourcePositiony", 0);
  key(x, "sourcePositionVariancex", e.sourceVarX);
  key(x, "sourcePositionVariancey", e.sourceVarY);
  key(x, "startParticleSize", e.startSize);
  key(x, "startParticleSizeVariance", e.startSizeVar);
  key(x, "finishParticleSize", e.finishSize);
  key(x, "finishParticleSizeVariance", e.finishSizeVar);
  key(x, "rotationStart", e.rotStart);
  key(x, "rotationStartVariance", e.rotStartVar);
  key(x, "rotationEnd", e.rotEnd);
  key(x, "rotationEndVariance", e.rotEndVar);
  key(x, "startColorRed", e.start.r);
  key(x, "startColorGreen", e.start.g);
  key(x, "startColorBlue", e.start.b);
  key(x, "startColorAlpha", e.start.a);
  key(x, "startColorVarianceRed", e.startVar.r);
  key(x, "startColorVarianceGreen", e.startVar.g);
  key(x, "startColorVarianceBlue", e.startVar.b);
  key(x, "startColorVarianceAlpha", e.startVar.a);
  key(x, "finishColorRed", e.finish.r);
  key(x, "finishColorGreen", e.finish.g);
  key(x, "finishColorBlue", e.finish.b);
  key(x, "finishColorAlpha", e.finish.a);
  key(x, "finishColorVarianceRed", e.finishVar.r);
  key(x, "finishColorVarianceGreen", e.finishVar.g);
  key(x, "finishColorVarianceBlue", e.finishVar.b);
  key(x, "finishColorVarianceAlpha", e.finishVar.a);
  // The int is widened to double here, so the type is written as a real, unlike the blend factors.
  key(x, "emitterType", e.emitterType);
  key(x, "maxRadius", e.maxRadius);
  key(x, "maxRadiusVariance", e.maxRadiusVar);
  key(x, "minRadius", e.minRadius);
  key(x, "rotatePerSecond", e.rotatePerSecond);
  key(x, "rotatePerSecondVariance", e.rotatePerSecondVar);
  intKey(x, "blendFuncSource", e.blendSrc);
  intKey(x, "blendFuncDestination", e.blendDst);
  x += "\t<key>textureFileName</key>\n\t<string>" + e.texture + "</string>\n";
  x += "</dict>\n</plist>\n";
  return x;
}

}  // namespace assetgen
