// Short synthesized effects and the background loop. Everything is driven
// by the row's parameters and a generator seeded from the file name.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>

#include "gen.h"
#include "paint.h"

namespace assetgen {
namespace {

// Turns one asset row into a buffer of mono samples. The row's voice name picks a recipe and a
// default length from a table, a context is built with a silent buffer of that length, and the
// recipe mixes layers of tones, bells and filtered noise into it. The peak is then scaled to the
// row's gain. Layers share the context's random generator, so their order matters: adding or
// moving a noise layer changes the random values that later ones get.
constexpr double kTwoPi = 6.283185307179586;

// Second-order filter. The defaults pass the input through unchanged. The history holds plain past
// inputs and outputs, independent of the coefficients, so a filter can be retuned mid-sound by
// copying x1, x2, y1 and y2 into a new one.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  // Gain is 1 at f and falls on both sides, faster for a larger q. Keep f between 0 and half the
  // rate; above that the sine turns negative and the filter becomes unstable.
  static Biquad bandPass(double f, double q, double rate) {
    Biquad b;
    double w = kTwoPi * f / rate, al = std::sin(w) / (2 * q), a0 = 1 + al;
    b.b0 = al / a0; b.b1 = 0; b.b2 = -al / a0;
    b.a1 = -2 * std::cos(w) / a0; b.a2 = (1 - al) / a0;
    return b;
  }
  static Biquad lowPass(double f, double q, double rate) {
    Biquad b;
    double w = kTwoPi * f / rate, al = std::sin(w) / (2 * q), cs = std::cos(w), a0 = 1 + al;
    b.b0 = (1 - cs) / 2 / a0; b.b1 = (1 - cs) / a0; b.b2 = (1 - cs) / 2 / a0;
    b.a1 = -2 * cs / a0; b.a2 = (1 - al) / a0;
    return b;
  }
  double run(double x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older value must be moved first, or x2 and y2 would both receive the newest sample.
    x2 = x1; x1 = x; y2 = y1; y1 = y;
    return y;
  }
};

// Working state for one sound. It keeps a reference to the asset, which must outlive it.
struct Ctx {
  const Asset& a;
  int rate;
  Rng rng;
  std::vector<float> out;
  double dur;
  Ctx(const Asset& asset, int r, double defaultDur)
      : a(asset), rate(r), rng(hashName(asset.name) ^ 0x5157), dur(asset.num("dur", defaultDur)) {
    out.assign(static_cast<size_t>(dur * rate), 0.0f);
  }
  double t(size_t i) const { return static_cast<double>(i) / rate; }
  double f(double fallback) const { return a.num("f", fallback); }
  // Mixes into what is already there and drops samples past the end, so a layer may overrun the
  // buffer without lengthening the sound.
  void add(size_t i, double v) {
    if (i < out.size()) out[i] += static_cast<float>(v);
  }
  double noise() { return rng.uniform() * 2 - 1; }
};

// Percussive envelope: quick attack, exponential decay to silence at the end.
double perc(double t, double dur) {
  const double attack = 0.004;
  if (t < attack) return t / attack;
  // k runs from 0 to 1 after the attack. The factor (1 - k) forces exact silence at the end;
  // halfway through, the level is already about 0.04. The floor avoids dividing by zero when dur
  // equals the attack.
  double k = (t - attack) / std::max(1e-6, dur - attack);
  return std::exp(-5.0 * k) * (1 - k);
}

// Held envelope with short fades at both ends (loops and sustained effects).
double hold(double t, double dur, double fade = 0.01) {
  return std::min({1.0, t / fade, (dur - t) / fade});
}

// Half a sine: zero at both ends, full level in the middle.
double swell(double t, double dur) { return std::sin(M_PI * std::clamp(t / dur, 0.0, 1.0)); }

// Equal temperament: 12 semitones double the frequency, so 880 with 12 gives 1760.
double note(double base, double semis) { return base * std::pow(2.0, semis / 12.0); }

void tone(Ctx& c, double start, double len, double f0, double f1, double amp, int wave = 0) {
  double phase = 0;
  size_t s = static_cast<size_t>(start * c.rate), n = static_cast<size_t>(len * c.rate);
  for (size_t i = 0; i < n; ++i) {
    // The glide is even in pitch, not in hertz: from 900 to 315 the midpoint is about 532. Both
    // frequencies must be above zero.
    double k = static_cast<double>(i) / n, fr = f0 * std::pow(f1 / f0, k);
    // Adding up phase step by step keeps the wave continuous while the frequency moves.
    phase += kTwoPi * fr / c.rate;
    double v = std::sin(phase);
    if (wave == 1) v = v > 0 ? 0.6 : -0.6;                 // square
    if (wave == 2) v = std::asin(std::sin(phase)) * 0.64;  // triangle
    c.add(s + i, amp * v * perc(k * len, len));
  }
}

void bell(Ctx& c, double start, double len, double f, double amp) {
  // Pairs of frequency ratio and level. The slightly uneven ratios sound metallic, and the decay
  // below is multiplied by the ratio, so high partials die first and leave the fundamental
  // ringing.
  static const double partials[][2] = {{1, 1}, {2.01, 0.5}, {3.0, 0.25}, {4.2, 0.15}, {5.4, 0.08}};
  size_t s = static_cast<size_t>(start * c.rate), n = static_cast<size_t>(len * c.rate);
  for (size_t i = 0; i < n; ++i) {
    double tt = static_cast<double>(i) / c.rate, v = 0;
    for (const auto& p : partials) v += p[1] * std::sin(kTwoPi * f * p[0] * tt) * std::exp(-tt * 3 * p[0]);
    // A 3 ms ramp softens the start.
    c.add(s + i, amp * v * std::min(1.0, tt / 0.003));
  }
}

// Band-passed noise; am gives a rubbing or pulsing rhythm.
void noiseBand(Ctx& c, double start, double len, double fc, double q, double amp, double am, double amDepth,
               const std::function<double(double, double)>& env, double sweepTo = 0) {
  Biquad bp = Biquad::bandPass(fc, q, c.rate);
  size_t s = static_cast<size_t>(start * c.rate), n = static_cast<size_t>(len * c.rate);
  for (size_t i = 0; i < n; ++i) {
    double tt = static_cast<double>(i) / c.rate;
    // Retunes every 64 samples, which spares the trigonometry on each one. Without the copied
    // history the output would jump at every retune.
    if (sweepTo > 0 && i % 64 == 0) {
      Biquad nb = Biquad::bandPass(fc * std::pow(sweepTo / fc, tt / len), q, c.rate);
      nb.x1 = bp.x1; nb.x2 = bp.x2; nb.y1 = bp.y1; nb.y2 = bp.y2;
      bp = nb;
    }
    // Starts at the quiet point, 1 - amDepth, and reaches 1 half a cycle later. A depth of 0.7
    // swings between 0.3 and 1.
    double m = am > 0 ? 1 - amDepth * 0.5 * (1 + std::cos(kTwoPi * am * tt)) : 1;
    c.add(s + i, amp * bp.run(c.noise()) * m * env(tt, len));
  }
}

// A voiced sound through vowel formants (praise and meows).
void voice(Ctx& c, double start, double len, const std::function<double(double)>& pitch,
           const std::function<std::array<double, 2>(double)>& formants, double amp) {
  size_t s = static_cast<size_t>(start * c.rate), n = static_cast<size_t>(len * c.rate);
  double phase = 0;
  Biquad f1, f2;
  for (size_t i = 0; i < n; ++i) {
    double k = static_cast<double>(i) / n;
    // This also runs at sample 0, so the pass-through defaults of f1 and f2 are never heard.
    if (i % 32 == 0) {
      auto fm = formants(k);
      Biquad a1 = Biquad::bandPass(fm[0], 5, c.rate), a2 = Biquad::bandPass(fm[1], 7, c.rate);
      a1.x1 = f1.x1; a1.x2 = f1.x2; a1.y1 = f1.y1; a1.y2 = f1.y2;
      a2.x1 = f2.x1; a2.x2 = f2.x2; a2.y1 = f2.y1; a2.y2 = f2.y2;
      f1 = a1; f2 = a2;
    }
    phase += pitch(k) / c.rate;
    // Phase is counted in cycles and kept in 0 to 1, which maps straight to a sawtooth from -1 to
    // 1.
    phase -= std::floor(phase);
    double saw = 2 * phase - 1;
    double v = f1.run(saw) * 1.0 + f2.run(saw) * 0.6;
    c.add(s + i, amp * 3 * v * swell(k * len, len));
  }
}

using Voice = std::function<void(Ctx&)>;

// Maps each voice name to its default length in seconds and its recipe. The table is built on the
// first call and then reused.
const std::map<std::string, std::pair<double, Voice>>& voices() {
  static const std::map<std::string, std::pair<double, Voice>> table = {
      {"click", {0.06, [](Ctx& c) {
         tone(c, 0, c.dur, c.f(1800), c.f(1800) * 0.7, 0.5);
         noiseBand(c, 0, 0.02, 4000, 1.5, 0.6, 0, 0, perc);
       }}},
      {"pop", {0.12, [](Ctx& c) { tone(c, 0, c.dur, c.f(900), c.f(900) * 0.35, 0.8); }}},
      {"blip", {0.16, [](Ctx& c) {
         tone(c, 0, c.dur * 0.5, c.f(660), c.f(660) * 1.5, 0.5, 2);
         // Starts before the first half has ended, so the two rising tones overlap and leave no
         // gap.
         tone(c, c.dur * 0.45, c.dur * 0.55, c.f(660) * 1.5, c.f(660) * 2, 0.5, 2);
       }}},
      {"chime", {0.9, [](Ctx& c) {
         std::vector<double> n = c.a.nums("notes");
         if (n.empty()) n = {0, 4, 7, 12};
         // Each note starts one step later and is shortened by the same amount, so all of them end
         // with the sound: at 0.09, the fourth starts at 0.27 and lasts 0.63 of the default 0.9
         // seconds.
         double step = c.a.num("step", 0.09);
         for (size_t i = 0; i < n.size(); ++i)
           bell(c, step * i, c.dur - step * i, note(c.f(880), n[i]), 0.35);
       }}},
      {"praise", {0.9, [](Ctx& c) {
         std::vector<double> n = c.a.nums("notes");
         if (n.empty()) n = {0, 5, 9};
         const double vowels[][2] = {{800, 1200}, {400, 2000}, {300, 2300}, {500, 900}, {700, 1100}};
         // The asset's index chooses the first vowel, so neighbouring rows vary; later notes step
         // through the list and wrap.
         int v0 = c.a.index() % 5;
         double seg = c.dur / n.size();
         for (size_t i = 0; i < n.size(); ++i) {
           double f0 = note(c.f(330), n[i]);
           // This is a pointer into vowels, valid because voice() finishes before the array goes
           // out of scope.
           auto fa = vowels[(v0 + i) % 5];
           // Each note runs 10 percent into the next, so the fades cross. The last one's excess is
           // dropped by add().
           voice(c, seg * i, seg * 1.1, [f0](double k) { return f0 * (1 + 0.03 * std::sin(k * 20)); },
                 [fa](double) { return std::array<double, 2>{fa[0], fa[1]}; }, 0.5);
         }
       }}},
      {"meow", {0.7, [](Ctx& c) {
         // Pitch rises to f0 times bend at about 38 percent of the length, is back at f0 by 77
         // percent and stays there. The defaults go from 520 to 728 and back.
         double f0 = c.f(520), bend = c.a.num("bend", 1.4);
         voice(c, 0, c.dur,
               [f0, bend](double k) { return f0 * (1 + (bend - 1) * std::sin(M_PI * std::min(1.0, k * 1.3))); },
               [](double k) {
                 // The first formant opens from 300 to 900 and closes again, while the second
                 // slides from 2300 down to 1000.
                 return std::array<double, 2>{300 + 600 * std::sin(M_PI * k), 2300 - 1300 * k};
               },
               0.7);
       }}},
      {"noise", {0.4, [](Ctx& c) {
         std::string env = c.a.str("env", "perc");
         std::function<double(double, double)> e = perc;
         // The lambda is needed because std::function cannot supply hold's default fade. An
         // unrecognised env name keeps perc.
         if (env == "hold") e = [](double t, double d) { return hold(t, d); };
         if (env == "swell") e = swell;
         noiseBand(c, 0, c.dur, c.f(2000), c.a.num("q", 1.2), c.a.num("amp", 1.6), c.a.num("am", 0),
                   c.a.num("depth", 0.7), e, c.a.num("sweep", 0));
       }}},
      {"water", {1.0, [](Ctx& c) {
         noiseBand(c, 0, c.dur, c.f(1400), 0.8, c.a.num("amp", 0.9), 0, 0,
                   [](double t, double d) { return hold(t, d, 0.02); });
         int n = static_cast<int>(c.dur * c.a.num("bubbles", 14));
         for (int i = 0; i < n; ++i) {
           // Starting no later than 0.06 seconds before the end leaves room for the whole 0.05
           // second bubble.
           double st = c.rng.range(0, c.dur - 0.06), f = c.rng.range(500, 1400);
           tone(c, st, 0.05, f, f * 1.8, 0.18);
         }
       }}},
      {"zap", {0.6, [](Ctx& c) {
         double phase = 0;
         for (size_t i = 0; i < c.out.size(); ++i) {
           // A new random pitch on every sample, within 30 percent of f, roughens the square wave
           // into a crackle.
           double fr = c.f(110) * (1 + 0.3 * c.noise());
           phase += fr / c.rate;
           double v = std::fmod(phase, 1.0) < 0.5 ? 0.25 : -0.25;
           c.add(i, (v + 0.2 * c.noise()) * hold(c.t(i), c.dur));
         }
       }}},
      {"motor", {1.2, [](Ctx& c) {
         double phase = 0;
         Biquad lp = Biquad::lowPass(c.a.num("cut", 900), 0.8, c.rate);
         for (size_t i = 0; i < c.out.size(); ++i) {
           // A 6 Hz wobble of 1 percent keeps the drone from sounding static: 90 moves between
           // 89.1 and 90.9.
           double fr = c.f(90) * (1 + 0.01 * std::sin(kTwoPi * 6 * c.t(i)));
           phase += fr / c.rate;
           double saw = 2 * (phase - std::floor(phase)) - 1;
           c.add(i, lp.run(0.35 * saw + c.a.num("air", 0.3) * c.noise()) * hold(c.t(i), c.dur, 0.03));
         }
       }}},
      {"thud", {0.3, [](Ctx& c) {
         tone(c, 0, c.dur, c.f(140), c.f(140) * 0.5, 0.9);
         noiseBand(c, 0, 0.05, c.a.num("tick", 2500), 1.0, 0.8, 0, 0, perc);
       }}},
      {"clink", {0.5, [](Ctx& c) {
         bell(c, 0, c.dur, c.f(1900), 0.35);
         bell(c, 0.06, c.dur - 0.06, c.f(1900) * 1.33, 0.2);
       }}},
      {"squish", {0.35, [](Ctx& c) {
         noiseBand(c, 0, c.dur, c.f(500), 2.5, 2.2, 18, 0.8, swell, c.f(500) * 0.5);
         tone(c, 0, c.dur, 220, 140, 0.3, 2);
       }}},
      {"whoosh", {0.35, [](Ctx& c) {
         noiseBand(c, 0, c.dur, c.f(600), 2.0, 2.4, 0, 0, swell, c.a.num("to", 3000));
       }}},
      {"buzz", {0.5, [](Ctx& c) {
         tone(c, 0, c.dur * 0.5, c.f(320), c.f(320) * 0.95, 0.4, 1);
         tone(c, c.dur * 0.5, c.dur * 0.5, c.f(320) * 0.75, c.f(320) * 0.7, 0.4, 1);
       }}},
      {"beep", {0.3, [](Ctx& c) {
         int n = static_cast<int>(c.a.num("count", 1));
         // Each beep gets an equal slot and sounds for 70 percent of it, leaving a gap. A count of
         // zero or less adds nothing, so the result is silent.
         double len = c.dur / n;
         for (int i = 0; i < n; ++i) {
           size_t s = static_cast<size_t>(len * i * c.rate), m = static_cast<size_t>(len * 0.7 * c.rate);
           for (size_t k = 0; k < m; ++k)
             c.add(s + k, 0.45 * std::sin(kTwoPi * c.f(1000) * k / c.rate) * hold(static_cast<double>(k) / c.rate, len * 0.7, 0.005));
         }
       }}},
      {"snip", {0.25, [](Ctx& c) {
         noiseBand(c, 0, 0.04, c.f(5000), 2, 1.4, 0, 0, perc);
         noiseBand(c, 0.11, 0.04, c.f(5000) * 1.2, 2, 1.4, 0, 0, perc);
         tone(c, 0.11, 0.05, 3000, 2200, 0.2);
       }}},
      {"music", {30.0, [](Ctx& c) {
         // 12 bars at 96 bpm, I-V-vi-IV in C; tails wrap to the start so it loops cleanly.
         const double beat = 60.0 / 96;
         // Semitones above the root, one row per bar, repeated three times over the 12 bars.
         const int chords[4][3] = {{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {5, 9, 12}};
         const int scale[] = {0, 2, 4, 7, 9, 12, 14, 16};
         std::vector<float> buf(c.out.size(), 0.0f);
         // Writes to buf modulo its size, unlike add(), which would cut the tails. The last chord
         // begins at about 29.4 seconds and rings on to 30.35, so 0.35 seconds land at the start.
         auto put = [&](double start, double len, double f, double amp, double decay) {
           size_t s = static_cast<size_t>(start * c.rate), n = static_cast<size_t>(len * c.rate);
           for (size_t i = 0; i < n; ++i) {
             double tt = static_cast<double>(i) / c.rate;
             double v = std::sin(kTwoPi * f * tt) + 0.3 * std::sin(kTwoPi * 2 * f * tt) * std::exp(-tt * 4);
             buf[(s + i) % buf.size()] += static_cast<float>(amp * v * std::exp(-tt * decay) * std::min(1.0, tt / 0.01));
           }
         };
         const double root = 261.63;
         for (int bar = 0; bar < 12; ++bar) {
           const int* ch = chords[bar % 4];
           double t0 = bar * 4 * beat;
           put(t0, 4 * beat, note(root / 2, ch[0]), 0.16, 0.8);
           for (int b = 0; b < 4; ++b)
             for (int k = 0; k < 3; ++k) put(t0 + b * beat + k * 0.02, beat * 1.5, note(root, ch[k]), 0.05, 2.5);
           for (int e = 0; e < 8; ++e) {
             // A rest uses one random draw and a note uses two, so changing this test alters the
             // rest of the melody.
             if (c.rng.pick(3) == 0) continue;
             int deg = scale[c.rng.pick(8)];
             put(t0 + e * beat / 2, beat, note(root * 2, deg), 0.07, 3.5);
           }
         }
         c.out = buf;
       }}},
  };
  return table;
}

}  // namespace

// On failure, returns an empty vector and sets error; on success, error is left untouched.
std::vector<float> synthesize(const Asset& a, int sampleRate, std::string& error) {
  auto it = voices().find(a.str("voice"));
  if (it == voices().end()) {
    error = "unknown sound voice '" + a.str("voice") + "'";
    return {};
  }
  Ctx c(a, sampleRate, it->second.first);
  // Catches a length that rounds down to no samples, before recipes such as music take a remainder
  // by the buffer size.
  if (c.out.empty()) {
    error = "sound has no length";
    return {};
  }
  it->second.second(c);
  // Normalise to a common loudness so no effect drowns the others.
  float peak = 0;
  // Only the balance between layers inside a recipe survives this step; their absolute level does
  // not. With a peak of 1.6 and a gain of 0.8, every sample is halved.
  for (float v : c.out) peak = std::max(peak, std::fabs(v));
  const float target = static_cast<float>(a.num("gain", 0.8));
  // A silent buffer stays silent instead of being divided by zero.
  if (peak > 0) {
    for (float& v : c.out) v *= target / peak;
  }
  return c.out;
}

}  // namespace assetgen
