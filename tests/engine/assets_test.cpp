/*
 * Loads pictures, particle settings and fonts from files the tests write themselves, and checks
 * both the good result and the fallback. A missing or broken file must still give a usable object,
 * with one log entry however often it is asked for. The helpers build the property-list text,
 * writeFile() stores it, create() loads it, and logged() counts the matching messages. Emitters
 * also need a running scene and frames() before their particle counts mean anything.
 */
#include "core/particle.h"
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
                      BrokenPicture{"empty", [] { return std::string(); }, "cannot decode"},
                      BrokenPicture{"not_a_png", [] { return std::string("GIF89a this is not it at all, not at all"); },
                                    "cannot decode"},
                      BrokenPicture{"truncated", [] { return enginetest::png(4, 4).substr(0, 20); }, "cannot decode"},
                      // Its header whole, as the drawing backends see it: a placeholder too.
                      BrokenPicture{"cut_off_after_its_header",
                                    [] {
                                        const std::string p = enginetest::png(4, 4);
                                        // A PNG ends with an empty IEND chunk of 12 bytes: length,
                                        // type and checksum, 4 each. Only that is cut off, so the
                                        // header stays readable.
                                        return p.substr(0, p.size() - 12);
                                    },
                                    "cannot decode"},
                      BrokenPicture{"bad_crc",
                                    [] {
                                        std::string p = enginetest::png(4, 4);
                                        // The signature takes 8 bytes and the header chunk 4 + 4 +
                                        // 13, so offset 29 is the first byte of its checksum.
                                        // Flipping all bits makes sure that the byte changes.
                                        p[29] = static_cast<char>(p[29] ^ 0xFF);
                                        return p;
                                    },
                                    "cannot decode"},
                      BrokenPicture{"zero_width", [] { return enginetest::png(0, 4); }, "cannot decode"}),
    enginetest::ByName());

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
