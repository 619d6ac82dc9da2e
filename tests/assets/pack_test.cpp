// Every file the manifest names is in the pack, in its folder, and opens
// with the library the game uses for it.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <pugixml.hpp>
#include <set>

#include "support.h"

namespace fs = std::filesystem;
using assettest::manifest;
using assettest::packPath;

namespace {

// Picks the assets whose file name falls in the given family, in manifest order. The pointers
// refer into the shared manifest, which lives until the program ends and is const, so they stay
// valid after the return.
std::vector<const assetgen::Asset*> family(const std::string& f) {
  std::vector<const assetgen::Asset*> out;
  for (const auto& a : manifest().assets) {
    if (assetgen::fileFamily(a.name) == f) out.push_back(&a);
  }
  return out;
}

// Particle keys the engine reads.
const char* const kParticleKeys[] = {
    "maxParticles", "duration", "particleLifespan", "particleLifespanVariance", "angle", "angleVariance",
    "speed", "speedVariance", "gravityx", "gravityy", "radialAcceleration", "radialAccelVariance",
    "tangentialAcceleration", "tangentialAccelVariance", "sourcePositionVariancex", "sourcePositionVariancey",
    "startParticleSize", "startParticleSizeVariance", "finishParticleSize", "finishParticleSizeVariance",
    "rotationStart", "rotationStartVariance", "rotationEnd", "rotationEndVariance", "startColorRed",
    "startColorGreen", "startColorBlue", "startColorAlpha", "startColorVarianceRed", "startColorVarianceGreen",
    "startColorVarianceBlue", "startColorVarianceAlpha", "finishColorRed", "finishColorGreen", "finishColorBlue",
    "finishColorAlpha", "finishColorVarianceRed", "finishColorVarianceGreen", "finishColorVarianceBlue",
    "finishColorVarianceAlpha", "emitterType", "maxRadius", "maxRadiusVariance", "minRadius", "rotatePerSecond",
    "rotatePerSecondVariance", "blendFuncSource", "blendFuncDestination", "textureFileName"};

}  // namespace

TEST(Pack, EveryAssetIsInItsFolder) {
  for (const auto& a : manifest().assets) {
    std::error_code ec;
    // The error_code overloads report instead of throwing, so the loop goes on to the next asset.
    // This check is the one that catches a missing file: file_size returns the largest uintmax_t
    // on error, which passes the test for more than 0.
    EXPECT_TRUE(fs::is_regular_file(packPath(a), ec)) << packPath(a);
    EXPECT_GT(fs::file_size(packPath(a), ec), 0u) << packPath(a);
  }
}

TEST(Pack, PicturesDecodeAtTheirManifestSizeWithAlpha) {
  // Full-screen backdrops and whole puzzle pictures are opaque by design;
  // the PNG writer stores those without an alpha channel.
  const std::set<std::string> opaqueKinds = {"background", "closeup-bg", "puzzle-picture"};
  for (const auto* a : family("picture")) {
    assettest::Png png(packPath(*a));
    // An undecodable picture ends the whole test, since its size and format would mean nothing.
    ASSERT_TRUE(png.ok()) << a->name << " does not decode";
    EXPECT_EQ(png.width(), a->width) << a->name;
    EXPECT_EQ(png.height(), a->height) << a->name;
    // A non-zero thumb parameter overrides the exemption: a closeup-bg row with thumb set must
    // have alpha, one without it need not.
    if (!opaqueKinds.count(a->kind) || a->num("thumb", 0) != 0) {
      // Cairo loads a PNG without alpha as RGB24, so the surface format shows what the file
      // stores.
      EXPECT_EQ(cairo_image_surface_get_format(png.s), CAIRO_FORMAT_ARGB32) << a->name << " has no alpha";
    }
  }
}

TEST(Pack, ColouringOutlinesAreTransparentInsideTheirLines) {
  // The paint is drawn under the outline, so most of it must be see-through.
  for (const auto* a : family("picture")) {
    if (a->kind != "outline") continue;
    assettest::Png png(packPath(*a));
    ASSERT_TRUE(png.ok());
    long clear = 0, total = 0;
    // Every fourth pixel in both directions is enough for a ratio. A 40x40 picture gives 100
    // samples, and at least 76 of them must be fully transparent. A picture without alpha scores
    // 0, because alpha() then returns 255.
    for (int y = 0; y < png.height(); y += 4)
      for (int x = 0; x < png.width(); x += 4, ++total) clear += png.alpha(x, y) == 0;
    EXPECT_GT(clear, total * 3 / 4) << a->name;
  }
}

TEST(Pack, ParticleFilesHaveEveryKeyAndAPackedTexture) {
  auto files = family("particle");
  EXPECT_EQ(files.size(), 12u);
  std::set<std::string> pictures;
  for (const auto* p : family("picture")) pictures.insert(p->name);
  for (const auto* a : files) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(packPath(*a).c_str())) << a->name;
    pugi::xml_node dict = doc.child("plist").child("dict");
    ASSERT_TRUE(dict) << a->name;
    std::map<std::string, pugi::xml_node> values;
    // A plist dict is a flat run of key, value, key, value, so the element after each key is its
    // value. The stored nodes are handles into doc and are usable only while it lives.
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
      values[k.text().get()] = k.next_sibling();
    for (const char* key : kParticleKeys) {
      // This has to come before values[key], which would insert an empty node for an absent key.
      ASSERT_TRUE(values.count(key)) << a->name << " lacks " << key;
      const std::string tag = values[key].name();
      if (std::string(key) == "textureFileName") EXPECT_EQ(tag, "string") << a->name;
      else EXPECT_TRUE(tag == "real" || tag == "integer") << a->name << " " << key << " is " << tag;
    }
    EXPECT_TRUE(pictures.count(values["textureFileName"].text().get()))
        << a->name << " uses " << values["textureFileName"].text().get() << ", which the pack lacks";
    const double duration = values["duration"].text().as_double();
    // -1 is the one duration accepted that is not positive; 0 or -2 fails.
    EXPECT_TRUE(duration == -1 || duration > 0) << a->name;
    EXPECT_GT(values["maxParticles"].text().as_double(), 0) << a->name;
    for (const char* c : {"startColorRed", "startColorAlpha", "finishColorGreen", "finishColorAlpha"}) {
      double v = values[c].text().as_double();
      EXPECT_TRUE(v >= 0 && v <= 1) << a->name << " " << c;
    }
  }
}

TEST(Pack, TheFullScreenShowerEnds) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(packPath(assettest::row("starpartical_FullSCreen.plist")).c_str()));
  for (pugi::xml_node k = doc.child("plist").child("dict").child("key"); k; k = k.next_sibling("key")) {
    if (std::string(k.text().get()) == "duration") {
      // Stricter than the check on all particle files: -1 passes there but fails here.
      EXPECT_GT(k.next_sibling().text().as_double(), 0);
    }
  }
}

// Opens the mixer before each test and closes it afterwards, so a test body can load sounds
// straight away.
class Audio : public ::testing::Test {
 protected:
  void SetUp() override {
    // The final 0 keeps a driver already set in the environment. The variable must be in place
    // before SDL_Init, which picks the driver.
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card needed
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    // Mix_LoadWAV converts to the format of the open device, so this has to succeed before a sound
    // is loaded.
    ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 1, 1024), 0) << Mix_GetError();
  }
  // Shuts down in the reverse order of SetUp, the mixer before SDL itself.
  void TearDown() override {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
  }
  // Seconds of sound in a decoded chunk.
  static double seconds(const Mix_Chunk* c) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // Asks for the actual format, because the device may not open exactly as requested. At 44100
    // Hz, one channel and 16 bits, a second takes 88200 bytes, so a chunk of 176400 bytes lasts
    // 2.0 seconds.
    Mix_QuerySpec(&freq, &format, &channels);
    return static_cast<double>(c->alen) / (freq * channels * (SDL_AUDIO_BITSIZE(format) / 8));
  }
};

TEST_F(Audio, EverySoundDecodesAsMp3) {
  auto sounds = family("sound");
  EXPECT_GE(sounds.size(), 53u);
  for (const auto* a : sounds) {
    // The whole file is decoded into memory, so alen covers the full sound and seconds() can
    // measure it. The chunk belongs to this loop and is freed only after that.
    Mix_Chunk* c = Mix_LoadWAV(packPath(*a).c_str());
    ASSERT_NE(c, nullptr) << a->name << ": " << Mix_GetError();
    const double s = seconds(c);
    // The music track has its own range of 25 to 40 seconds; the other sounds must stay between
    // 0.03 and 5.
    if (a->name == "Tidymoor_BGMusic.mp3") {
      EXPECT_GT(s, 25.0) << a->name;
      EXPECT_LT(s, 40.0) << a->name;
    } else {
      EXPECT_GT(s, 0.03) << a->name;
      EXPECT_LT(s, 5.0) << a->name;
    }
    Mix_FreeChunk(c);
  }
}

TEST(Pack, NoTwoSoundsAreTheSameFile) {
  // No two effects may be the same file.
  std::map<uintmax_t, std::vector<std::string>> bySize;
  // Identical files have equal sizes, so grouping by size first means only files that share a size
  // need to be read.
  for (const auto* a : family("sound")) bySize[fs::file_size(packPath(*a))].push_back(a->name);
  for (const auto& [size, names] : bySize) {
    if (names.size() < 2) continue;
    std::set<std::string> contents;
    for (const std::string& n : names) {
      std::ifstream in(packPath(assettest::row(n)), std::ios::binary);
      contents.insert(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    // The set merges equal contents: three names with two equal files leave 2 entries against 3
    // names.
    EXPECT_EQ(contents.size(), names.size()) << names.front() << " and " << names.back() << " are identical";
  }
}

TEST(Pack, TheFontOpensWithItsLicenceBeside) {
  const assetgen::Asset& font = assettest::row("arial.ttf");
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  TTF_Font* f = TTF_OpenFont(packPath(font).c_str(), 40);
  ASSERT_NE(f, nullptr) << TTF_GetError();
  int w = 0, h = 0;
  // Measuring two digits shows that the font yields usable glyph sizes, beyond merely opening.
  EXPECT_EQ(TTF_SizeUTF8(f, "35", &w, &h), 0);
  EXPECT_GT(w, 0);
  // The font must be closed before TTF_Quit, which shuts down the library it depends on.
  TTF_CloseFont(f);
  TTF_Quit();
  const std::string licence = std::string(TIDYMOOR_ASSET_DIR) + "/" + font.folder + "/arial.ttf.LICENSE";
  std::ifstream in(licence);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  // If the licence file cannot be opened, text stays empty and the search fails, so a missing file
  // is caught here too.
  EXPECT_NE(text.find("SIL Open Font License"), std::string::npos) << licence;
}

TEST(Pack, StaysUnderFortyMegabytes) {
  uintmax_t total = 0;
  // This file_size overload throws on a missing file, which fails the test rather than adding a
  // wrong number to the total.
  for (const auto& a : manifest().assets) total += fs::file_size(packPath(a));
  EXPECT_LT(total, 40u * 1024 * 1024);
}
