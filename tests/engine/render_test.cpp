#include "core/render.h"

#include "core/particle.h"
#include "engine_fixture.h"

#include <cmath>

using namespace moor;
using enginetest::EngineTest;

namespace {

// Keeps every batch of triangles the core hands over.
class RecordingBackend : public RenderBackend {
public:
    // One recorded batch. The vertices are copied, so they can be read after the render call has
    // returned, whatever becomes of the caller's buffer. Of the indices only the count is kept.
    struct Call {
        const Texture* texture;
        std::vector<Vertex> vertices;
        int indices;
    };
    // Emptying the list here means `calls` describes just the latest render.
    void beginFrame() override { calls.clear(); }
    void drawTriangles(const Texture* texture, const Vertex* v, int vertexCount, const int*, int indexCount,
                       Blend) override {
        calls.push_back({texture, std::vector<Vertex>(v, v + vertexCount), indexCount});
    }
    void endFrame() override {}
    std::vector<std::string> pictures() const {
        std::vector<std::string> out;
        // A batch without a texture, such as the black cover of a scene fade, shows up as an empty
        // name, so positions still match `calls`.
        for (auto& c : calls) out.push_back(c.texture ? c.texture->name : "");
        return out;
    }
    std::vector<Call> calls;
};

}  // namespace

class RenderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* n : {"a.png", "b.png", "c.png", "d.png"}) writePng(n, 20, 10);
        scene_ = runScene();
    }
    Sprite* add(Node* parent, const char* picture, int z = 0) {
        Sprite* s = Sprite::create(picture);
        parent->addChild(s, z);
        return s;
    }
    // Renders without stepping time. The result refers to the recorder's own list, which the next
    // draw() clears, so references into it must be taken again after each call.
    const std::vector<RecordingBackend::Call>& draw() {
        Director::get().render(backend_);
        return backend_.calls;
    }
    Scene* scene_ = nullptr;
    RecordingBackend backend_;
};

TEST_F(RenderTest, DrawsByZAndSkipsHiddenSubtrees) {
    Sprite* a = add(scene_, "a.png");
    add(a, "b.png", -1);
    add(scene_, "c.png", -3);
    Sprite* d = add(scene_, "d.png");
    add(d, "a.png");
    draw();
    // Each node draws between its children of negative z and the rest: the lowest child "c" first,
    // then "b" under its parent "a", then "d" and the child on top of it.
    EXPECT_EQ(backend_.pictures(), (std::vector<std::string>{"c.png", "b.png", "a.png", "d.png", "a.png"}));
    d->setVisible(false);
    a->setLocalZOrder(-5);
    draw();
    // Hiding "d" drops its child too, and "a" at -5 now goes before "c" at -3, taking "b" along.
    EXPECT_EQ(backend_.pictures(), (std::vector<std::string>{"b.png", "a.png", "c.png"}));
}

TEST_F(RenderTest, SpriteQuadCoversItsBoxWithTintAndFlip) {
    Sprite* s = add(scene_, "a.png");
    s->setPosition(100, 50);
    s->setScale(2);
    s->setColor({255, 0, 10});
    s->setOpacity(128);
    ASSERT_EQ(draw().size(), 1u);
    const auto& v = backend_.calls[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    // The 20 by 10 picture doubled is 40 by 20, so around (100, 50) it spans 80 to 120 and 40 to
    // 60.
    EXPECT_EQ(v[0].x, 80);  // bottom-left
    EXPECT_EQ(v[0].y, 40);
    EXPECT_EQ(v[2].x, 120);  // top-right
    EXPECT_EQ(v[2].y, 60);
    EXPECT_EQ(v[0].color, Color4B(255, 0, 10, 128));
    EXPECT_EQ(v[0].u, 0);
    EXPECT_EQ(v[0].v, 1);  // the picture's bottom edge
    s->setFlippedX(true);
    s->setFlippedY(true);
    draw();
    // Read from `backend_` again, because the draw above replaced the batch that `v` referred to.
    // Flipping swaps the texture coordinates at the same corner.
    EXPECT_EQ(backend_.calls[0].vertices[0].u, 1);
    EXPECT_EQ(backend_.calls[0].vertices[0].v, 0);
}

TEST_F(RenderTest, MissingPictureDrawsItsPlaceholder) {
    // This name is never written by the fixture, so loading it fails and the sprite falls back to
    // a placeholder texture with a size of its own.
    add(scene_, "nowhere.png")->setPosition(0, 0);
    ASSERT_EQ(draw().size(), 1u);
    const RecordingBackend::Call& c = backend_.calls[0];
    ASSERT_NE(c.texture, nullptr);
    EXPECT_TRUE(c.texture->placeholder);
    EXPECT_EQ(c.vertices[2].x - c.vertices[0].x, TextureCache::kPlaceholderSize);
}

TEST_F(RenderTest, EmptySpriteDrawsNothingButItsChildren) {
    Sprite* holder = Sprite::create();
    scene_->addChild(holder);
    add(holder, "a.png");
    draw();
    // A sprite without a picture makes no batch at all, not even an untextured one.
    EXPECT_EQ(backend_.pictures(), (std::vector<std::string>{"a.png"}));
}

TEST_F(RenderTest, PlaceholderEffectDrawsParticles) {
    // No such file is written; the effect must still emit something visible, hence the check that
    // alpha is above zero.
    ParticleSystem* p = ParticleSystem::create("nothing.plist");
    scene_->addChild(p);
    frames(10);
    ASSERT_EQ(draw().size(), 1u);
    EXPECT_GT(backend_.calls[0].vertices.size(), 0u);
    EXPECT_GT(backend_.calls[0].vertices[0].color.a, 0);
}

TEST_F(RenderTest, FadeShowsTheOldSceneThenTheNewUnderBlack) {
    add(scene_, "a.png");
    Scene* next = Scene::create();
    next->addChild(Sprite::create("b.png"));
    Director::get().replaceScene(next);
    // The whole fade lasts 30 frames, and black is full at the half. After 6 of them 0.2 / 0.5 =
    // 0.4 is reached, and 0.4 * 255 = 102.
    frames(6);  // a fifth of the way: darkening the old scene
    draw();
    ASSERT_EQ(backend_.calls.size(), 2u);
    EXPECT_EQ(backend_.pictures()[0], "a.png");
    EXPECT_EQ(backend_.calls[1].texture, nullptr);
    EXPECT_EQ(backend_.calls[1].vertices[0].color.a, 102);  // 0.4 of full black
    frames(18);                                             // past half way: the new scene coming out of black
    draw();
    EXPECT_EQ(backend_.pictures()[0], "b.png");
    frames(6);
    draw();
    // At frame 30 the fade is over, so the black batch itself must be gone and not merely
    // transparent.
    EXPECT_EQ(backend_.pictures(), (std::vector<std::string>{"b.png"}));
}

TEST_F(RenderTest, ParticlesFollowTheNodeScaleAndFadeToTheEndColour) {
    // One particle living 2 s; the emitter's first comes after one interval (2 s).
    writeFile("one.plist",
              "<plist><dict><key>maxParticles</key><real>1</real>"
              "<key>particleLifespan</key><real>2</real><key>speed</key><real>0</real>"
              "<key>startParticleSize</key><real>10</real></dict></plist>");
    // With a speed of 0 the particle stays on the emitter, so its quad can be worked out: size 10
    // at node scale 2 reaches 10 to each side of (100, 100).
    ParticleSystem* p = ParticleSystem::create("one.plist");
    p->setPosition(100, 100);
    p->setScale(2);
    p->setOpacity(128);
    p->setEndColor({1, 0, 0, 0});
    scene_->addChild(p);
    frames(121 + 60);  // about half its life gone
    ASSERT_EQ(p->particleCount(), 1u);
    ASSERT_EQ(draw().size(), 1u);
    const auto& v = backend_.calls[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR(v[0].x, 90, 1e-3);
    EXPECT_NEAR(v[2].x, 110, 1e-3);
    EXPECT_NEAR(v[2].y, 110, 1e-3);
    EXPECT_EQ(v[0].color.r, 255);
    // Green and alpha fade from full to 0 and stand a little under half. For alpha the opacity
    // comes on top: 124 * 128 / 255 is about 62. Red starts and ends at 1, so it stays at 255.
    EXPECT_NEAR(v[0].color.g, 124, 3);
    EXPECT_NEAR(v[0].color.a, 62, 3);  // the particle's alpha times the node's opacity
}

// A file may ask for anything; the effect stays within sane limits, says so
// once, and every number it hands the renderer is finite.
TEST_F(RenderTest, ParticleFileAskingForTooMuchIsCappedOnceAndDrawsFinitely) {
    const char* wild[] = {"1e30", "-1e30", "1e300", "nan", "inf"};
    for (int mode = 0; mode < 2; ++mode) {
        SCOPED_TRACE(mode ? "radius" : "gravity");
        std::string body = "<key>maxParticles</key><real>100000000</real>"
                           "<key>emitterType</key><real>" + std::to_string(mode) + "</real>";
        const char* keys[] = {"duration", "particleLifespan", "particleLifespanVariance", "angle", "angleVariance",
                              "speed", "speedVariance", "gravityx", "gravityy", "radialAcceleration",
                              "tangentialAcceleration", "sourcePositionVariancex", "startParticleSize",
                              "startParticleSizeVariance", "finishParticleSize", "rotationStart", "rotationEnd",
                              "startColorRed", "startColorVarianceAlpha", "finishColorGreen", "maxRadius",
                              "maxRadiusVariance", "minRadius", "rotatePerSecond", "blendFuncDestination"};
        int i = 0;
        for (const char* k : keys) body += std::string("<key>") + k + "</key><real>" + wild[i++ % 5] + "</real>";
        const std::string file = "wild" + std::to_string(mode) + ".plist";
        writeFile(file, "<plist><dict>" + body + "</dict></plist>");
        log_.clear();
        ParticleSystem* p = ParticleSystem::create(file);
        ParticleSystem::create(file);
        ASSERT_FALSE(p->isPlaceholder());
        EXPECT_LE(p->config().maxParticles, ParticleConfig::kMaxParticles);
        EXPECT_LE(p->config().coverage(), ParticleConfig::kMaxCoverage);
        EXPECT_LE(p->config().startSize, 2048);
        EXPECT_LE(p->config().speed, 1e4f);
        ASSERT_EQ(log_.size(), 1u) << "one line, however often the file is used";
        EXPECT_NE(log_[0].find("maxParticles 1e+08 to 2000"), std::string::npos) << log_[0];
        EXPECT_NE(log_[0].find("startParticleSize"), std::string::npos) << log_[0];
        scene_->addChild(p);
        for (int f = 0; f < 8; ++f) {
            frames(15);
            EXPECT_LE(p->particleCount(), size_t(ParticleConfig::kMaxParticles));
            draw();
            for (const auto& call : backend_.calls)
                for (const auto& v : call.vertices) ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << f;
        }
        p->removeFromParent();
    }
}

TEST_F(RenderTest, LineDrawingTakesTheNodeOpacity) {
    DrawNode* d = DrawNode::create();
    d->drawLine({0, 0}, {100, 0}, {1, 1, 1, 1});
    d->drawDot({50, 50}, 4, {0, 1, 0, 1});
    // Set after the shapes were added, so the opacity must be applied at draw time: full alpha
    // times 51 / 255 gives 51.
    d->setOpacity(51);
    scene_->addChild(d);
    ASSERT_EQ(draw().size(), 1u);
    EXPECT_GT(backend_.calls[0].indices, 0);
    EXPECT_EQ(backend_.calls[0].vertices[0].color.a, 51);
    d->clear();
    EXPECT_TRUE(draw().empty());
}
