#include <cmath>

#include "core/particle.h"
#include "core/picture_sizes.h"
#include "core/render.h"
#include "core/texture.h"
#include "engine_fixture.h"

using namespace moor;
using enginetest::EngineTest;

namespace {

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>\n";
}

// The type is the name of the value's tag, real unless given. Key and value go in unescaped, so
// they must not contain markup characters.
std::string entry(const std::string& key, const std::string& value, const char* type = "real") {
    return "<key>" + key + "</key><" + type + ">" + value + "</" + type + ">";
}

}  // namespace

class AssetTest : public EngineTest {};

TEST_F(AssetTest, SpriteTakesItsPictureSizeThroughTheSearchPaths) {
    std::filesystem::create_directories(dir_ + "/pics");
    writeFile("pics/cup.png", enginetest::png(40, 30));
    // The file lies in a subfolder and is asked for by its bare name, so only the search path can
    // find it. The sprite keeps the name it was given, not the path that was found.
    Files::get().setSearchPaths({"pics", ""});
    Sprite* s = Sprite::create("cup.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(40, 30));
    ASSERT_NE(s->texture(), nullptr);
    EXPECT_FALSE(s->texture()->placeholder);
    EXPECT_EQ(s->getPictureName(), "cup.png");
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(log_.empty());
}

TEST_F(AssetTest, PictureChangeResizesAndEmptySpriteHasNone) {
    writePng("a.png", 40, 30);
    writePng("b.png", 8, 120);
    Sprite* s = Sprite::create();
    EXPECT_EQ(s->texture(), nullptr);
    EXPECT_EQ(s->getContentSize(), Size(0, 0));
    // A box of size zero contains nothing, not even its own corner, so an empty sprite cannot be
    // hit at its origin.
    EXPECT_FALSE(s->getBoundingBox().containsPoint({0, 0}));
    s->setTexture("a.png");
    EXPECT_EQ(s->getContentSize(), Size(40, 30));
    s->setTexture("b.png");
    EXPECT_EQ(s->getContentSize(), Size(8, 120));
    s->clearTexture();
    EXPECT_EQ(s->texture(), nullptr);
    EXPECT_EQ(s->getContentSize(), Size(0, 0));
}

// The name also serves as the file name, so each row has a file of its own. The contents are a
// std::string because PNG data holds zero bytes, which would cut a C string short.
struct BrokenPicture {
    const char* name;
    std::function<std::string()> bytes;  // null: no file at all
    const char* says;
    friend void PrintTo(const BrokenPicture& c, std::ostream* os) { *os << c.name; }
};

class PicturePlaceholder : public AssetTest, public ::testing::WithParamInterface<BrokenPicture> {};

TEST_P(PicturePlaceholder, IsVisibleAndLoggedOnce) {
    const BrokenPicture& c = GetParam();
    const std::string file = std::string(c.name) + ".png";
    if (c.bytes) writeFile(file, c.bytes());
    Sprite* s = Sprite::create(file);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->texture(), nullptr);
    EXPECT_TRUE(s->texture()->placeholder);
    EXPECT_EQ(s->getContentSize(), Size(TextureCache::kPlaceholderSize, TextureCache::kPlaceholderSize));
    EXPECT_EQ(s->getPictureName(), file);
    Sprite::create(file);
    Sprite::create()->setTexture(file);
    // Three requests came before this, two through create() and one through setTexture(), and they
    // must share one message. The quotes keep a longer file name from matching.
    EXPECT_EQ(logged("\"" + file + "\""), 1);
    EXPECT_EQ(logged(c.says), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PicturePlaceholder,
    ::testing::Values(BrokenPicture{"missing", nullptr, "missing picture"},
                      BrokenPicture{"empty", [] { return std::string(); }, "is empty"},
                      BrokenPicture{"not_a_png", [] { return std::string("GIF89a this is not it at all, not at all"); },
                                    "is not a PNG"},
                      BrokenPicture{"truncated", [] { return enginetest::png(4, 4).substr(0, 20); }, "is cut off"},
                      // Its header whole, as the drawing backends see it: a placeholder too.
                      BrokenPicture{"cut_off_after_its_header",
                                    [] {
                                        const std::string p = enginetest::png(4, 4);
                                        return p.substr(0, p.size() - 12);
                                    },
                                    "is cut off"},
                      BrokenPicture{"bad_crc",
                                    [] {
                                        std::string p = enginetest::png(4, 4);
                                        p[29] = static_cast<char>(p[29] ^ 0xFF);
                                        return p;
                                    },
                                    "damaged IHDR chunk"},
                      BrokenPicture{"zero_width", [] { return enginetest::png(0, 4); }, "no size"}),
    enginetest::ByName());

// A placeholder has the size the pack's index states for its name, so a tool
// still reaches its target; a name it does not state has 64 x 64.
TEST_F(AssetTest, APlaceholderTakesTheSizeThePackStatesForItsName) {
    writeFile(PictureSizes::kIndexFile, "# the pack's pictures\nPool_pipe.png\t520\t96\r\nbroken.png\t12\t500\n");
    writeFile("broken.png", "junk, not a picture");
    struct Case {
        const char* name;
        Size size;
    };
    for (const Case& c : {Case{"Pool_pipe.png", {520, 96}}, Case{"broken.png", {12, 500}},
                          Case{"unlisted.png", {TextureCache::kPlaceholderSize, TextureCache::kPlaceholderSize}}}) {
        SCOPED_TRACE(c.name);
        Sprite* s = Sprite::create(c.name);
        ASSERT_TRUE(s->texture()->placeholder);
        EXPECT_EQ(s->getContentSize(), c.size);
    }
    // A picture that is there keeps its own size, whatever the index says.
    writePng("Pool_pipe_real.png", 40, 30);
    writeFile(PictureSizes::kIndexFile, "Pool_pipe_real.png\t520\t96\n");
    EXPECT_EQ(Sprite::create("Pool_pipe_real.png")->getContentSize(), Size(40, 30));
    EXPECT_EQ(log_.size(), 3u) << "one line a placeholder, none of the index";
}

// Another pack has its own index; each is read when its pack is first asked for a size.
TEST_F(AssetTest, EachPackHasItsOwnSizeIndex) {
    const std::string other = dir_ + "/other";
    std::filesystem::create_directories(other);
    writeFile(PictureSizes::kIndexFile, "gone.png\t100\t20\n");
    std::ofstream(other + "/" + PictureSizes::kIndexFile) << "gone.png\t7\t300\n";
    EXPECT_EQ(Sprite::create("gone.png")->getContentSize(), Size(100, 20));
    TextureCache::get().clear();
    Files::get().setRoots({other, dir_});
    EXPECT_EQ(Sprite::create("gone.png")->getContentSize(), Size(7, 300));
    TextureCache::get().clear();
    Files::get().setRoots({dir_ + "/none"});
    EXPECT_EQ(Sprite::create("gone.png")->getContentSize(), Size(64, 64)) << "a pack without an index";
}

struct IndexLine {
    const char* name;
    const char* line;
    bool entry;
    friend void PrintTo(const IndexLine& c, std::ostream* os) { *os << c.name; }
};

class SizeIndexLine : public ::testing::TestWithParam<IndexLine> {};

TEST_P(SizeIndexLine, IsAnEntryOrCountedBad) {
    const IndexLine& c = GetParam();
    int bad = -1, first = -1;
    const auto sizes = PictureSizes::parse(std::string("# sizes\nok.png\t1\t2\n") + c.line + "\n", &bad, &first);
    EXPECT_EQ(sizes.size(), c.entry ? 2u : 1u);
    EXPECT_EQ(bad, c.entry ? 0 : 1);
    if (!c.entry) {
        EXPECT_EQ(first, 3);
    }
    EXPECT_EQ(sizes.at("ok.png"), Size(1, 2));
}

INSTANTIATE_TEST_SUITE_P(
    Index, SizeIndexLine,
    ::testing::Values(IndexLine{"plain", "a.png\t1024\t768", true}, IndexLine{"crlf", "a.png\t3\t4\r", true},
                      IndexLine{"blank_in_name", "LivingRoom Bg.png\t3\t4", true},
                      IndexLine{"largest", "a.png\t16384\t16384", true},
                      IndexLine{"spaces_not_tabs", "a.png 3 4", false}, IndexLine{"one_side", "a.png\t3", false},
                      IndexLine{"zero", "a.png\t0\t4", false}, IndexLine{"negative", "a.png\t-3\t4", false},
                      IndexLine{"too_large", "a.png\t16385\t4", false}, IndexLine{"not_whole", "a.png\t3.5\t4", false},
                      IndexLine{"trailing_field", "a.png\t3\t4\tx", false},
                      IndexLine{"no_name", "\t3\t4", false}, IndexLine{"a_path", "../a.png\t3\t4", false}),
    enginetest::ByName());

// A damaged index says so once; its good lines still hold, and the rest is 64 x 64.
TEST_F(AssetTest, ADamagedSizeIndexSaysSoOnceAndKeepsItsGoodLines) {
    writeFile(PictureSizes::kIndexFile, "\xEF\xBB\xBFgood.png\t30\t40\nbad.png\tthirty\t40\n\x01\x02\x03\n");
    EXPECT_EQ(Sprite::create("good.png")->getContentSize(), Size(30, 40));
    EXPECT_EQ(Sprite::create("bad.png")->getContentSize(), Size(64, 64));
    Files::get().setRoots({dir_, dir_ + "/none"});  // read again: said once all the same
    EXPECT_EQ(Sprite::create("other.png")->getContentSize(), Size(64, 64));
    EXPECT_EQ(logged(PictureSizes::kIndexFile), 1);
    EXPECT_EQ(logged("2 line(s)"), 1);
}

TEST_F(AssetTest, MissingPictureIsLoggedOnceAcrossSceneChanges) {
    runScene()->addChild(Sprite::create("gone.png"));
    for (int i = 0; i < 3; ++i) {
        Director::get().replaceScene(Scene::create(), 0);  // nothing uses the picture now
        // The frames let the old scene go, so nothing holds the picture when it is asked for
        // again. The record of what was logged has to outlast the picture itself.
        frames(2);
        Scene* next = Scene::create();
        next->addChild(Sprite::create("gone.png"));
        Director::get().replaceScene(next, 0);
        frames(2);
    }
    EXPECT_EQ(logged("gone.png"), 1);
}

TEST_F(AssetTest, ParticleFileGivesItsSettings) {
    writePng("star.png", 8, 8);
    writeFile("burst.plist",
              plist(entry("maxParticles", "30") + entry("duration", "0.5") + entry("particleLifespan", "0.25") +
                    entry("finishColorRed", "0.5") + entry("finishColorAlpha", "0.25") + entry("emitterType", "0") +
                    entry("blendFuncDestination", "1", "integer") + entry("textureFileName", "star.png", "string")));
    ParticleSystem* p = ParticleSystem::create("burst.plist");
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->isPlaceholder());
    EXPECT_EQ(p->config().maxParticles, 30);
    EXPECT_FLOAT_EQ(p->getDuration(), 0.5f);
    EXPECT_FLOAT_EQ(p->config().endColor.r, 0.5f);
    EXPECT_FLOAT_EQ(p->config().endColor.a, 0.25f);
    EXPECT_TRUE(p->config().additive);
    EXPECT_EQ(p->config().textureFile, "star.png");
    EXPECT_TRUE(log_.empty());
}

TEST_F(AssetTest, EmissionRunsForItsDurationAndTheParticlesRunOut) {
    writeFile("burst.plist",
              plist(entry("maxParticles", "30") + entry("duration", "0.5") + entry("particleLifespan", "0.25")));
    Scene* s = runScene();
    ParticleSystem* p = ParticleSystem::create("burst.plist");
    s->addChild(p);
    frames(6);
    EXPECT_TRUE(p->isActive());
    EXPECT_GT(p->particleCount(), 0u);
    EXPECT_LE(p->particleCount(), 30u);
    // Emission lasts 30 frames and a particle 15. Frame 31 is therefore past the emission, and
    // frame 51 is past the last particle's end at about frame 45.
    frames(25);
    EXPECT_FALSE(p->isActive());
    frames(20);
    EXPECT_EQ(p->particleCount(), 0u);
    p->resetSystem();
    EXPECT_TRUE(p->isActive());
    frames(6);
    EXPECT_GT(p->particleCount(), 0u);
}

TEST_F(AssetTest, StoppedEmitterLetsItsParticlesLiveOut) {
    writeFile("fire.plist", plist(entry("maxParticles", "50") + entry("particleLifespan", "1")));
    Scene* s = runScene();
    ParticleSystem* p = ParticleSystem::create("fire.plist");
    s->addChild(p);
    EXPECT_LT(p->getDuration(), 0);  // no duration: forever
    frames(30);
    const size_t alive = p->particleCount();
    ASSERT_GT(alive, 0u);
    p->stopSystem();
    EXPECT_FALSE(p->isActive());
    frames(1);
    EXPECT_LE(p->particleCount(), alive);
    EXPECT_GT(p->particleCount(), 0u);
    // With the frame before, this makes 62 frames since the stop, just over the 60-frame life of a
    // particle emitted right before it.
    frames(61);
    EXPECT_EQ(p->particleCount(), 0u);
}

TEST_F(AssetTest, SetDurationLimitsAForeverEmitter) {
    writeFile("fire.plist", plist(entry("maxParticles", "50") + entry("particleLifespan", "1")));
    Scene* s = runScene();
    ParticleSystem* p = ParticleSystem::create("fire.plist");
    p->setDuration(0.1f);
    p->setEndColor({0, 1, 0, 1});
    EXPECT_FLOAT_EQ(p->config().endColor.g, 1);
    s->addChild(p);
    // 0.1 s is 6 frames; the seventh leaves one to spare.
    frames(7);
    EXPECT_FALSE(p->isActive());
}

// Plain C strings are enough here because the contents are text. A null pointer leaves the file
// out, while an empty dict is a file that exists and is still refused.
struct BrokenParticle {
    const char* name;
    const char* bytes;  // null: no file
    const char* says;
    friend void PrintTo(const BrokenParticle& c, std::ostream* os) { *os << c.name; }
};

class ParticlePlaceholder : public AssetTest, public ::testing::WithParamInterface<BrokenParticle> {};

TEST_P(ParticlePlaceholder, IsVisibleAndLoggedOnce) {
    const BrokenParticle& c = GetParam();
    const std::string file = std::string(c.name) + ".plist";
    if (c.bytes) writeFile(file, c.bytes);
    Scene* s = runScene();
    ParticleSystem* p = ParticleSystem::create(file);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isPlaceholder());
    EXPECT_EQ(p->file(), file);
    s->addChild(p);
    // Half a second of frames, to show that the placeholder really emits once it is in a scene.
    frames(30);
    EXPECT_GT(p->particleCount(), 0u);  // something shows where the effect should be
    s->addChild(ParticleSystem::create(file));
    EXPECT_EQ(logged("\"" + file + "\""), 1);
    EXPECT_EQ(logged(c.says), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Particles, ParticlePlaceholder,
    ::testing::Values(BrokenParticle{"missing", nullptr, "is missing"},
                      BrokenParticle{"not_xml", "just some words", "cannot be read"},
                      BrokenParticle{"no_dict", "<plist version=\"1.0\"></plist>", "cannot be read"},
                      BrokenParticle{"empty_dict", "<plist><dict></dict></plist>", "cannot be read"}),
    enginetest::ByName());

// A single known setting is enough for the file to be accepted, with defaults for the rest. The
// missing picture is logged but does not turn the system into a placeholder.
TEST_F(AssetTest, ParticleWithAMissingPictureStillRuns) {
    writeFile("smoke.plist", plist(entry("textureFileName", "puff.png", "string")));
    Scene* s = runScene();
    ParticleSystem* p = ParticleSystem::create("smoke.plist");
    s->addChild(p);
    frames(10);
    EXPECT_FALSE(p->isPlaceholder());
    EXPECT_GT(p->particleCount(), 0u);
    EXPECT_EQ(logged("puff.png"), 1);
}

TEST_F(AssetTest, LabelWithAMissingFontStillHasASize) {
    Label* l = Label::createWithTTF("Hello", "nofont.ttf", 20);
    ASSERT_NE(l, nullptr);
    EXPECT_GT(l->getContentSize().width, 0);
    EXPECT_GT(l->getContentSize().height, 0);
    const float w = l->getContentSize().width;
    // Measuring again must work without the font and must not log it a second time.
    l->setString("Hello there");
    EXPECT_GT(l->getContentSize().width, w);
    EXPECT_EQ(logged("nofont.ttf"), 1);
}

// The message belongs to the font file and not to the label, so three labels on it produce one.
TEST_F(AssetTest, LabelsOnABrokenFontSayItOnce) {
    writeFile("broken.ttf", "not a font, though its name says so");
    for (int i = 0; i < 3; ++i) {
        Label* l = Label::createWithTTF("Hello", "broken.ttf", 20);
        ASSERT_NE(l, nullptr);
        EXPECT_GT(l->getContentSize().width, 0);
    }
    EXPECT_EQ(logged("broken.ttf"), 1);
}

namespace {

// Sums the area of the particles drawn: what the frame's drawing costs.
class CoverageCanvas : public RenderBackend {
public:
    void beginFrame() override {}
    void drawTriangles(const Texture*, const Vertex*, int, const int*, int, Blend) override {}
    void drawQuads(const Texture*, const Vertex* v, int quads, Blend) override {
        for (int q = 0; q < quads; ++q, v += 4) {
            const float ax = v[2].x - v[0].x, ay = v[2].y - v[0].y, bx = v[3].x - v[1].x, by = v[3].y - v[1].y;
            area += std::fabs(ax * by - ay * bx) / 2;
        }
    }
    void endFrame() override {}
    double area = 0;
};

struct CostlyEffect {
    const char* name;
    std::string body;
    int particles;        // how many it may have once read
    bool capped;          // whether a line says it was cut
    friend void PrintTo(const CostlyEffect& c, std::ostream* os) { *os << c.name; }
};

class ParticleWork : public AssetTest, public ::testing::WithParamInterface<CostlyEffect> {};

}  // namespace

// Every value inside its range can still ask for more than a frame can draw:
// what one frame of the effect covers has a ceiling, and one line says it was cut.
TEST_P(ParticleWork, WhatAFrameDrawsOfOneEffectIsBounded) {
    const CostlyEffect& c = GetParam();
    const std::string file = std::string(c.name) + ".plist";  // the log says a file once a run
    writeFile(file, plist(c.body));
    Scene* s = runScene();
    ParticleSystem* p = ParticleSystem::create(file);
    s->addChild(p);
    EXPECT_EQ(p->config().maxParticles, c.particles);
    EXPECT_LE(p->config().coverage(), ParticleConfig::kMaxCoverage);
    CoverageCanvas canvas;
    RenderContext ctx{&canvas};
    double most = 0;
    // 70 s: a 60 s life emits its first particle only after a minute.
    for (int f = 0; f < 70 * 60; ++f) {
        frames(1);
        canvas.area = 0;
        p->draw(ctx, Affine::identity());
        most = std::max(most, canvas.area);
    }
    EXPECT_LE(most, ParticleConfig::kMaxCoverage);
    EXPECT_GT(most, 0);
    s->addChild(ParticleSystem::create(file));
    EXPECT_EQ(logged("\"" + file + "\""), c.capped ? 1 : 0);
    if (c.capped) {
        EXPECT_EQ(logged("square points a frame"), 1) << (log_.empty() ? "" : log_[0]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Particles, ParticleWork,
    ::testing::Values(
        // The cat spa's shower with every value at its cap: about a second a frame before.
        CostlyEffect{"every_value_at_its_cap",
                     entry("maxParticles", "2000") + entry("startParticleSize", "2048") +
                         entry("startParticleSizeVariance", "2048") + entry("particleLifespan", "60"),
                     1, true},
        CostlyEffect{"many_middling_particles",
                     entry("maxParticles", "2000") + entry("startParticleSize", "200") +
                         entry("finishParticleSize", "300") + entry("particleLifespan", "5"),
                     13, true},
        CostlyEffect{"growing_to_a_large_end",
                     entry("maxParticles", "100") + entry("startParticleSize", "4") +
                         entry("finishParticleSize", "1500") + entry("finishParticleSizeVariance", "500") +
                         entry("particleLifespan", "2"),
                     1, true},
        // As many particles as may be, small: the cap on the count alone holds.
        CostlyEffect{"many_small_particles",
                     entry("maxParticles", "2000") + entry("startParticleSize", "20") + entry("particleLifespan", "1"),
                     2000, false},
        // The largest of the pack's own effects, the full-screen star shower, is untouched.
        CostlyEffect{"the_star_shower",
                     entry("maxParticles", "220") + entry("startParticleSize", "40") +
                         entry("startParticleSizeVariance", "16") + entry("finishParticleSize", "18") +
                         entry("finishParticleSizeVariance", "6") + entry("particleLifespan", "2.4") +
                         entry("duration", "3"),
                     220, false}),
    enginetest::ByName());
