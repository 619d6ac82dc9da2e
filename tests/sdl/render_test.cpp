// Scenes of engine nodes drawn by SDL's software renderer, checked at a few
// known pixels and against reference pictures in tests/sdl/reference/.
//
// Reference rule: a reference pixel whose channels are all 0 or 255 comes from
// opaque fixture colours and must match exactly; any other pixel was blended
// (opacity, antialiased text, filtering) and may differ by kBlendTolerance per
// channel, which absorbs rounding differences between SDL versions.
//
// TIDYMOOR_UPDATE_REFERENCES=1 rewrites the references from this build
// (look at them before committing). On a mismatch the picture drawn is left in
// the test temp folder and named in the failure.
#include <functional>
#include <iterator>
#include <thread>
#include <sstream>

#include "core/node.h"
#include "core/sprite.h"
#include "sdl_fixture.h"

using namespace moor;
using sdltest::Rgb;

namespace {

// Draws scenes through the Director into memory surfaces and judges the result by pixels, by
// reference pictures and by the number of draw calls. DrawTest writes the fixture pictures, and
// its draw method sets up view, surface, renderer and scene for one frame; the parameterised tests
// feed it cases from tables. Later tests use the same fixture for texture lifetime, background
// decoding, the image and font loaders, painted canvases and turned quads. The next call to draw
// frees the surface returned by the one before, so a test that compares two pictures has to copy
// the first.
constexpr int kBlendTolerance = 4;

struct Probe {
    int x, y;  // output pixel, y down
    Rgb colour;
    // Exact by default. Cases that blend colours allow a small difference for rounding.
    int tolerance = 0;
};

struct SceneCase {
    const char* name;
    Size design, output;
    std::function<void(Scene*)> build;
    std::vector<Probe> probes;
};

// GoogleTest finds this overload by the argument's type and prints the case name in place of the
// raw bytes of the struct.
void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

const Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255},
    kMagenta{255, 0, 255}, kCyan{0, 255, 255};

Sprite* place(Scene* s, const std::string& file, float x, float y) {
    Sprite* sp = Sprite::create(file);
    // The position is that of the picture's middle, since sprites are anchored there unless a case
    // changes the anchor.
    sp->setPosition(x, y);
    s->addChild(sp);
    return sp;
}

bool pure(Rgb c) {
    auto p = [](Uint8 v) { return v == 0 || v == 255; };
    return p(c.r) && p(c.g) && p(c.b);
}

// 96 x 64 scenes unless a case says otherwise.
std::vector<SceneCase> sceneCases() {
    const Size small{96, 64};
    return {
        {"sprite_plain", small, small, [](Scene* s) { place(s, "marker.png", 20, 20); },
         {{13, 39, kRed}, {20, 44, kBlue}, {20, 48, kGreen}, {11, 44, kBlack}, {28, 44, kBlack}}},
        {"rotate_anchor", small, small,
         [](Scene* s) {
             Sprite* a = place(s, "marker.png", 48, 32);
             a->setAnchorPoint({0, 0});
             a->setRotation(90);
             place(s, "marker.png", 20, 32)->setRotation(45);
         },
         // Clockwise a quarter turn about the bottom-left corner: the red corner ends top-right.
         {{58, 33, kRed}, {54, 44, kBlue}, {49, 40, kGreen}, {47, 40, kBlack}, {20, 32, kBlue}}},
        {"nested_scale", small, small,
         [](Scene* s) {
             Node* parent = Node::create();
             parent->setPosition(10, 8);
             parent->setScale(2);
             s->addChild(parent);
             Sprite* child = Sprite::create("marker.png");
             child->setAnchorPoint({0, 0});
             child->setPosition(4, 2);
             child->setScale(0.5f, 1.f);
             parent->addChild(child);
         },
         {{20, 30, kRed}, {26, 49, kGreen}, {30, 40, kBlue}, {17, 40, kBlack}, {35, 40, kBlack}, {26, 27, kBlack}}},
        {"flip", small, small,
         [](Scene* s) {
             place(s, "marker.png", 16, 32)->setFlippedX(true);
             place(s, "marker.png", 48, 32)->setFlippedY(true);
             Sprite* both = place(s, "marker.png", 80, 32);
             both->setFlippedX(true);
             both->setFlippedY(true);
         },
         {{22, 27, kRed}, {16, 36, kGreen}, {41, 36, kRed}, {48, 27, kGreen}, {86, 36, kRed}, {80, 27, kGreen}}},
        {"opacity", small, small,
         [](Scene* s) {
             s->addChild(LayerColor::create({255, 255, 255, 255}, 48, 64));
             place(s, "marker.png", 24, 32)->setOpacity(128);
             Sprite* half = place(s, "half.png", 72, 32);
             half->setScale(2);
         },
         {{24, 32, {127, 127, 255}, 1}, {17, 27, {255, 127, 127}, 1}, {72, 32, {128, 128, 128}, 1}, {5, 5, kWhite}}},
        {"tint", small, small,
         [](Scene* s) {
             Sprite* r = place(s, "white.png", 16, 32);
             r->setScale(2);
             r->setColor({255, 0, 0});
             Sprite* g = place(s, "white.png", 40, 32);
             g->setScale(2);
             g->setColor({0, 255, 0});
             place(s, "marker.png", 72, 32)->setColor({255, 255, 0});
         },
         {{16, 32, kRed}, {40, 32, kGreen}, {65, 27, kRed}, {72, 31, kBlack}, {72, 36, kGreen}}},
        {"colour_layer", small, small,
         [](Scene* s) {
             LayerColor* a = LayerColor::create({0, 255, 255, 255}, 40, 30);
             a->setPosition(8, 8);
             s->addChild(a);
             LayerColor* b = LayerColor::create({255, 0, 0, 128}, 40, 30);
             b->setPosition(28, 20);
             s->addChild(b);
         },
         {{12, 52, kCyan}, {40, 38, {128, 127, 127}, 1}, {60, 19, {128, 0, 0}, 1}, {4, 60, kBlack}}},
        {"draw_node", small, small,
         [](Scene* s) {
             DrawNode* d = DrawNode::create();
             d->drawSegment({12, 16}, {84, 48}, 5, {1, 1, 1, 1});
             d->drawDot({20, 50}, 6, {0, 1, 0, 1});
             s->addChild(d);
         },
         // Round ends: 4 points past the end along the stroke is still stroke; the
         // corner a square end would fill is not.
         {{48, 32, kWhite}, {87, 14, kWhite}, {91, 11, kBlack}, {20, 14, kGreen}, {8, 46, kWhite}}},
        {"label", small, small,
         [](Scene* s) {
             Label* l = Label::createWithTTF("Moor", "font.ttf", 20);
             l->setPosition(48, 32);
             l->setColor({255, 255, 0});
             s->addChild(l);
         },
         {}},
        {"placeholder", small, small,
         [](Scene* s) {
             s->addChild(LayerColor::create({255, 255, 255, 255}));
             place(s, "nothing.png", 48, 32)->setColor({0, 255, 0});  // a tint must not hide it
         },
         {{18, 2, kMagenta}, {26, 2, kBlack}, {18, 10, kBlack}, {26, 10, kMagenta}, {8, 8, kWhite}}},
        {"additive", small, small,
         [](Scene* s) {
             s->addChild(LayerColor::create({0, 0, 128, 255}));
             Sprite* glow = place(s, "white.png", 48, 32);
             glow->setScale(4);
             glow->setColor({128, 0, 0});
             glow->setBlend(Blend::Additive);
         },
         {{48, 32, {128, 0, 128}, 1}, {8, 8, {0, 0, 128}}}},
        {"exact_fit", small, {192, 64}, [](Scene* s) { place(s, "marker.png", 20, 20); },
         // Twice as wide, same height: the aspect is not kept.
         {{26, 39, kRed}, {50, 44, kBlue}, {40, 48, kGreen}, {22, 44, kBlack}, {57, 44, kBlack}}},
        // Upright pictures go out as rectangle copies from here on.
        {"subpixel", small, small,
         [](Scene* s) {
             place(s, "marker.png", 20.25f, 50.5f);   // left edge 12.25: columns 12..27
             place(s, "marker.png", 60.75f, 50.4f);   // left edge 52.75: columns 53..68
             place(s, "marker.png", 20.6f, 20.75f);   // left edge 12.6: columns 13..28
         },
         {{12, 8, kRed}, {11, 8, kBlack}, {27, 14, kBlue}, {28, 14, kBlack}, {52, 8, kBlack}, {53, 8, kRed},
          {68, 14, kBlue}, {69, 14, kBlack}, {12, 40, kBlack}, {13, 40, kRed}, {28, 44, kBlue}, {29, 44, kBlack}}},
        {"scaled_flipped_at_the_edge", small, small,
         [](Scene* s) {
             // Three times as big, mirrored both ways, two thirds outside the left and top edges.
             Sprite* big = place(s, "marker.png", 0, 64);
             big->setScale(3);
             big->setFlippedX(true);
             big->setFlippedY(true);
             Sprite* wide = place(s, "marker.png", 80, 10);
             wide->setScale(2.5f, 1);
             wide->setFlippedX(true);
         },
         // The big one's red corner (bottom-right once mirrored) ends 24 to the right of its centre.
         {{20, 16, kRed}, {12, 6, kRed}, {11, 6, kBlue}, {12, 5, kBlue}, {24, 16, kBlack}, {20, 18, kBlack},
          {3, 3, kBlue}, {95, 48, kRed}, {89, 48, kBlue}, {90, 51, kRed}, {80, 57, kGreen}}},
        {"opaque_under_translucent", small, small,
         [](Scene* s) {
             // An opaque picture drawn without blending, a faded one and a translucent one over it.
             Sprite* bg = place(s, "marker.png", 48, 32);
             bg->setScale(6, 16.f / 3);
             place(s, "half.png", 24, 32);
             place(s, "other.png", 72, 32)->setOpacity(0);  // fully transparent: not drawn at all
             Sprite* faded = place(s, "other.png", 72, 40);
             faded->setOpacity(64);
         },
         {{24, 32, {127, 127, 255}, 3}, {72, 24, {0, 64, 191}, 3}, {72, 32, kBlue}, {2, 2, kRed}}},
        {"translucent_box_over_pictures", small, small,
         [](Scene* s) {
             // The dim behind a pop-up: a box bigger than the output, and a small one.
             Sprite* bg = place(s, "marker.png", 48, 32);
             bg->setScale(6, 16.f / 3);
             LayerColor* dim = LayerColor::create({0, 0, 0, 155});
             dim->setScale(2);
             s->addChild(dim);
             LayerColor* box = LayerColor::create({255, 255, 255, 64}, 20, 10);
             box->setPosition(60, 10);
             s->addChild(box);
         },
         // 100/255 of what is under the dim; a quarter white over that in the small box.
         {{2, 2, {100, 0, 0}, 2}, {48, 30, {0, 0, 100}, 2}, {48, 62, {0, 100, 0}, 2}, {70, 46, {64, 64, 139}, 3}}},
    };
}

class DrawTest : public sdltest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // marker: blue, a red 4 x 4 corner at its top-left, a green bar 3 high along its bottom.
        sdltest::writePicture(at("marker.png"), 16, 12, [](int x, int y) {
            if (x < 4 && y < 4) return SDL_Color{255, 0, 0, 255};
            if (y >= 9) return SDL_Color{0, 255, 0, 255};
            return SDL_Color{0, 0, 255, 255};
        });
        sdltest::writePicture(at("white.png"), 8, 8, [](int, int) { return SDL_Color{255, 255, 255, 255}; });
        sdltest::writePicture(at("half.png"), 8, 8, [](int, int) { return SDL_Color{255, 255, 255, 128}; });
        sdltest::writePicture(at("other.png"), 8, 8, [](int, int) { return SDL_Color{0, 255, 0, 255}; });
        // Opaque gradients with a translucent rim, for scaled copies.
        for (int k = 0; k < 2; ++k)
            sdltest::writePicture(at(k ? "grad2.png" : "grad.png"), 40, 30, [k](int x, int y) {
                const bool rim = x < 3 || y < 3 || x >= 37 || y >= 27;
                return SDL_Color{Uint8(x * 6), Uint8(y * 8), Uint8(k ? 40 : 200), Uint8(rim ? 120 : 255)};
            });
        std::filesystem::copy_file(sdl::SdlFonts::kFallbackFont, at("font.ttf"));
    }
    void TearDown() override {
        renderer_.reset();
        if (target_) SDL_FreeSurface(target_);
        target_ = nullptr;
        EngineTest::TearDown();
    }

    // Builds the scene and draws one frame of it into a fresh surface, XRGB as a window's.
    SDL_Surface* draw(Size design, Size output, const std::function<void(Scene*)>& build) {
        useView(output.width, output.height);
        Director::get().getView()->setDesignResolution(design, ResolutionPolicy::ExactFit);
        renderer_.reset();
        if (target_) SDL_FreeSurface(target_);
        target_ = SDL_CreateRGBSurfaceWithFormat(0, int(output.width), int(output.height), 32, SDL_PIXELFORMAT_RGB888);
        renderer_ = sdl::SdlRenderer::forSurface(target_);
        if (!renderer_) return nullptr;
        renderer_->setDesignSize(design);
        Scene* scene = Scene::create();
        build(scene);
        Director::get().runWithScene(scene);
        Director::get().render(*renderer_);
        SDL_RenderFlush(renderer_->sdl());
        return target_;
    }

    std::unique_ptr<sdl::SdlRenderer> renderer_;
    SDL_Surface* target_ = nullptr;
};

std::string referencePath(const std::string& name) { return std::string(TM_SDL_REFERENCE_DIR) + "/" + name + ".png"; }

// Empty when `got` matches `want` pixel for pixel within `tolerance(want's
// pixel)` a channel; else how many differ and the first.
std::string pictureDifference(SDL_Surface* want, SDL_Surface* got, const std::function<int(Rgb)>& tolerance) {
    if (want->w != got->w || want->h != got->h)
        return "sizes differ: " + std::to_string(want->w) + " x " + std::to_string(want->h) + " and " +
               std::to_string(got->w) + " x " + std::to_string(got->h);
    int bad = 0;
    std::ostringstream first;
    for (int y = 0; y < want->h; ++y)
        for (int x = 0; x < want->w; ++x) {
            const Rgb a = sdltest::pixel(want, x, y), b = sdltest::pixel(got, x, y);
            const int tol = tolerance(a);
            if ((std::abs(a.r - b.r) > tol || std::abs(a.g - b.g) > tol || std::abs(a.b - b.b) > tol) && bad++ == 0)
                first << "first at (" << x << ", " << y << "): want " << a << " got " << b;
        }
    return bad ? std::to_string(bad) + " pixels differ; " + first.str() : "";
}
std::string pictureDifference(SDL_Surface* want, SDL_Surface* got, int tolerance) {
    return pictureDifference(want, got, [tolerance](Rgb) { return tolerance; });
}

// Empty when the pictures agree under the reference rule.
std::string compareWithReference(SDL_Surface* actual, const std::string& name) {
    SDL_Surface* ref = IMG_Load(referencePath(name).c_str());
    if (!ref) return "no reference picture " + referencePath(name) + " (TIDYMOOR_UPDATE_REFERENCES=1 makes one)";
    std::string out = pictureDifference(ref, actual, [](Rgb want) { return pure(want) ? 0 : kBlendTolerance; });
    SDL_FreeSurface(ref);
    if (!out.empty()) {
        std::string kept = ::testing::TempDir() + "tm_sdl_" + name + "_actual.png";
        IMG_SavePNG(actual, kept.c_str());
        out += "; drawn picture kept as " + kept;
    }
    return out;
}

class SceneTest : public DrawTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(SceneTest, DrawsAsReferenced) {
    const SceneCase& c = GetParam();
    SDL_Surface* s = draw(c.design, c.output, c.build);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    // The probes run before the update branch, so a wrong picture is reported even while
    // references are being rewritten. Their failures are not fatal, so the file is still written.
    for (const Probe& p : c.probes) {
        Rgb got = sdltest::pixel(s, p.x, p.y);
        EXPECT_TRUE(std::abs(got.r - p.colour.r) <= p.tolerance && std::abs(got.g - p.colour.g) <= p.tolerance &&
                    std::abs(got.b - p.colour.b) <= p.tolerance)
            << c.name << " at (" << p.x << ", " << p.y << "): want " << p.colour << " got " << got;
    }
    const char* update = std::getenv("TIDYMOOR_UPDATE_REFERENCES");
    // Unset, empty and "0" all leave the comparison on.
    if (update && *update && std::string(update) != "0") {
        std::filesystem::create_directories(TM_SDL_REFERENCE_DIR);
        ASSERT_EQ(IMG_SavePNG(s, referencePath(c.name).c_str()), 0) << IMG_GetError();
        return;
    }
    const std::string diff = compareWithReference(s, c.name);
    EXPECT_TRUE(diff.empty()) << c.name << ": " << diff;
}

// The case name becomes part of the test name, so it has to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Scenes, SceneTest, ::testing::ValuesIn(sceneCases()),
                         [](const ::testing::TestParamInfo<SceneCase>& i) { return std::string(i.param.name); });

// ---- copies the software renderer keeps between frames

// A picture changed from frame to frame over an opaque background (the frame's
// clear is left out under it). Each frame must look as a fresh renderer draws
// that state after as many frames of it (a scaled copy is made from a
// picture's second frame at a size), but for blending's rounding, which
// differs a little once a copy is scaled ahead: a copy or a clear kept past a
// change would show here.
struct SequenceCase {
    const char* name;
    // Applied before each frame, in turn; empty: the frame changes nothing.
    std::vector<std::function<void(Sprite*)>> frames;
};
void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class CopiesTest : public DrawTest, public ::testing::WithParamInterface<SequenceCase> {
protected:
    static constexpr int kW = 120, kH = 90;
    // An opaque background over the whole output and the picture changed, in the middle.
    static Sprite* build(Scene* scene) {
        Sprite* bg = Sprite::create("marker.png");
        bg->setAnchorPoint({0, 0});
        bg->setScale(float(kW) / 16, float(kH) / 12);
        scene->addChild(bg);
        Sprite* sp = Sprite::create("grad.png");
        sp->setPosition(60, 45);
        scene->addChild(sp);
        return sp;
    }
    // The scene after frames [0, upTo] were applied.
    static Scene* sceneAt(const SequenceCase& c, size_t upTo) {
        Scene* scene = Scene::create();
        Sprite* sp = build(scene);
        for (size_t i = 0; i <= upTo; ++i)
            if (c.frames[i]) c.frames[i](sp);
        return scene;
    }
    SDL_Surface* frame(sdl::SdlRenderer& r, SDL_Surface* target) {
        Director::get().render(r);
        SDL_RenderFlush(r.sdl());
        return SDL_DuplicateSurface(target);
    }
};

TEST_P(CopiesTest, EveryFrameLooksAsIfDrawnAfresh) {
    const SequenceCase& c = GetParam();
    useView(kW, kH);
    Director::get().getView()->setDesignResolution({kW, kH}, ResolutionPolicy::ExactFit);
    std::vector<SDL_Surface*> kept;
    {
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
        auto r = sdl::SdlRenderer::forSurface(target);
        ASSERT_NE(r, nullptr);
        r->setDesignSize({kW, kH});
        Scene* scene = Scene::create();
        Director::get().runWithScene(scene);
        Director::get().tick(1.0 / 60);
        Sprite* sp = build(scene);
        for (const auto& step : c.frames) {
            if (step) step(sp);
            kept.push_back(frame(*r, target));
        }
        Director::get().purge();
        r.reset();
        SDL_FreeSurface(target);
    }
    for (size_t i = 0; i < kept.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        TextureCache::get().clear();  // nothing left from the run above
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
        auto r = sdl::SdlRenderer::forSurface(target);
        r->setDesignSize({kW, kH});
        Director::get().runWithScene(sceneAt(c, i));
        Director::get().tick(1.0 / 60);
        size_t steady = 1;  // frames of this state so far
        while (steady <= i && !c.frames[i + 1 - steady]) ++steady;
        for (size_t k = 1; k < steady; ++k) SDL_FreeSurface(frame(*r, target));
        SDL_Surface* fresh = frame(*r, target);
        EXPECT_EQ(pictureDifference(fresh, kept[i], kBlendTolerance), "") << c.name;
        SDL_FreeSurface(fresh);
        Director::get().purge();
        r.reset();
        SDL_FreeSurface(target);
        SDL_FreeSurface(kept[i]);
    }
}

std::vector<SequenceCase> sequenceCases() {
    auto scale = [](float k) { return [k](Sprite* s) { s->setScale(k); }; };
    const std::function<void(Sprite*)> same;
    return {
        {"steady_scale", {scale(0.5f), same, same, same}},
        {"scale_changes", {scale(0.5f), same, same, scale(0.75f), same, same, scale(1), same, scale(0.5f), same}},
        {"scale_changes_every_frame", {scale(0.5f), scale(0.6f), scale(0.7f), scale(0.8f), scale(0.7f)}},
        {"opacity_changes_on_a_scaled_copy",
         {scale(1.5f), same, same, [](Sprite* s) { s->setOpacity(128); }, same, [](Sprite* s) { s->setOpacity(255); }}},
        {"mirrored_and_scaled",
         {scale(0.7f), same, [](Sprite* s) { s->setFlippedX(true); }, same, same,
          [](Sprite* s) { s->setFlippedY(true); }, same, [](Sprite* s) { s->setFlippedX(false); }, same}},
        {"picture_changes",
         {scale(0.5f), same, same, [](Sprite* s) { s->setTexture("grad2.png"); }, same, same,
          [](Sprite* s) { s->setTexture("grad.png"); }, same}},
        {"partly_off_the_output",
         {[](Sprite* s) {
              s->setScale(2.5f);
              s->setPosition(10, 80);
          },
          same, same, [](Sprite* s) { s->setPosition(60, 45); }, same, [](Sprite* s) { s->setPosition(110, 10); }, same}},
        {"background_hidden_and_shown",
         {scale(0.5f), same,
          [](Sprite* s) {
              // The first thing drawn is then an opaque picture that covers little.
              s->getParent()->getChildren().front()->setVisible(false);
              s->setTexture("marker.png");
          },
          same,
          [](Sprite* s) { s->getParent()->getChildren().front()->setOpacity(200); }, same,
          [](Sprite* s) { s->getParent()->getChildren().front()->setVisible(true); }, same}},
    };
}

INSTANTIATE_TEST_SUITE_P(Sequences, CopiesTest, ::testing::ValuesIn(sequenceCases()),
                         [](const ::testing::TestParamInfo<SequenceCase>& i) { return std::string(i.param.name); });

TEST_F(DrawTest, LabelIsTintedTextOfItsMeasuredSize) {
    SDL_Surface* s = nullptr;
    Label* label = nullptr;
    s = draw({96, 64}, {96, 64}, [&](Scene* sc) {
        label = Label::createWithTTF("Moor", "font.ttf", 20);
        label->setPosition(48, 32);
        label->setColor({255, 255, 0});
        sc->addChild(label);
    });
    ASSERT_NE(s, nullptr);
    // The label is still alive here because its scene is the running one. The box is in design
    // points, which equal pixels in this test.
    const Rect box = label->getBoundingBox();
    int yellow = 0, outside = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 96; ++x) {
            Rgb c = sdltest::pixel(s, x, y);
            if (c == kBlack) continue;
            // A yellow tint has no blue, so even the half-covered pixels at the edge of a glyph
            // must have zero blue. White text drawn without the tint would show up here.
            EXPECT_EQ(c.b, 0) << "text is the tint colour, not white, at " << x << ", " << y;
            yellow += c == Rgb{255, 255, 0};
            // Converts the middle of a pixel to design points with y up: pixel (0, 0) becomes
            // (0.5, 63.5).
            const Vec2 design{x + 0.5f, 64 - y - 0.5f};
            outside += !box.containsPoint(design);
        }
    // At least some pixels must be fully covered, which rules out an empty label passing the
    // checks above.
    EXPECT_GT(yellow, 20);
    EXPECT_EQ(outside, 0);
    EXPECT_FALSE(log_.saw("font"));
}

// ---- batching

struct BatchCase {
    const char* name;
    std::function<void(Scene*)> build;
    // The exact number of draw calls expected, so both a missed batch and a wrongly merged one
    // fail.
    int calls;
};

void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }

class BatchTest : public DrawTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(BatchTest, OneCallPerRunOfTextureAndBlend) {
    const BatchCase& c = GetParam();
    ASSERT_NE(draw({96, 64}, {96, 64}, c.build), nullptr);
    EXPECT_EQ(renderer_->drawCalls(), c.calls);
}

// Triangles batch; rectangle copies and fills go out one call each, in order.
Sprite* turned(Sprite* s) {
    // The angle itself does not matter. Any such turn keeps the sprite off the rectangle copy path
    // and sends it out as triangles, which is what can be batched.
    s->setRotation(30);
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, BatchTest,
    ::testing::Values(
        BatchCase{"same_picture_turned",
                  [](Scene* s) { for (int i = 0; i < 3; ++i) turned(place(s, "marker.png", 10.f + 20 * i, 20)); }, 1},
        BatchCase{"pictures_alternate",
                  [](Scene* s) {
                      // Two pictures make three runs here. Drawing both markers together would
                      // save a call but change what lies on top of what, so the order is kept.
                      turned(place(s, "marker.png", 10, 20));
                      turned(place(s, "other.png", 30, 20));
                      turned(place(s, "marker.png", 50, 20));
                  },
                  3},
        BatchCase{"blend_changes",
                  [](Scene* s) {
                      // The texture is the same throughout; the change of blend mode alone breaks
                      // the run, on the way in and on the way out.
                      turned(place(s, "marker.png", 10, 20));
                      turned(place(s, "marker.png", 30, 20))->setBlend(Blend::Additive);
                      turned(place(s, "marker.png", 50, 20));
                  },
                  3},
        BatchCase{"tinted_pictures_batch",
                  [](Scene* s) { for (int i = 0; i < 3; ++i) place(s, "marker.png", 10.f + 20 * i, 20)->setColor({255, 0, 0}); }, 1},
        BatchCase{"upright_pictures_are_copies",
                  [](Scene* s) { for (int i = 0; i < 3; ++i) place(s, "marker.png", 10.f + 20 * i, 20); }, 3},
        BatchCase{"copy_between_batches",
                  [](Scene* s) {
                      // The two turned sprites share a call, the upright copy is the second, and
                      // the last one needs a third because the copy has to be drawn in between.
                      turned(place(s, "marker.png", 10, 20));
                      turned(place(s, "marker.png", 30, 20));
                      place(s, "marker.png", 50, 20);
                      turned(place(s, "marker.png", 70, 20));
                  },
                  3},
        BatchCase{"solid_boxes_are_fills", [](Scene* s) {
                      // Filled boxes are not merged, whether opaque or translucent, so two layers
                      // cost two calls.
                      s->addChild(LayerColor::create({255, 0, 0, 255}, 10, 10));
                      s->addChild(LayerColor::create({0, 255, 0, 128}, 20, 20));
                  }, 2},
        BatchCase{"turned_placeholders_share_the_checker", [](Scene* s) {
                      // Two different missing files still make one run, which shows that their
                      // placeholders use the same texture.
                      turned(place(s, "gone1.png", 20, 20));
                      turned(place(s, "gone2.png", 60, 20));
                  }, 1},
        BatchCase{"invisible_and_off_screen", [](Scene* s) {
                      // Covers both drawing paths, upright and turned, for sprites that are fully
                      // transparent and for sprites far outside the view. None of the four may
                      // cost a call.
                      place(s, "marker.png", 20, 20)->setOpacity(0);
                      turned(place(s, "marker.png", 40, 20))->setOpacity(0);
                      place(s, "marker.png", 5000, 20);
                      turned(place(s, "marker.png", 20, -5000));
                  }, 0},
        BatchCase{"nothing", [](Scene*) {}, 0}),
    [](const ::testing::TestParamInfo<BatchCase>& i) { return std::string(i.param.name); });

// ---- textures and their lifetime

TEST_F(DrawTest, SceneChangeLetsGoOfPicturesNoLongerUsed) {
    // Weak pointers watch the pictures without keeping them alive, which a TexturePtr held here
    // would do.
    std::weak_ptr<BackendTexture> marker, white;
    ASSERT_NE(draw({96, 64}, {96, 64}, [](Scene* s) {
                  place(s, "marker.png", 20, 20);
                  place(s, "white.png", 60, 20);
              }),
              nullptr);
    marker = TextureCache::get().load("marker.png")->handle;
    white = TextureCache::get().load("white.png")->handle;
    ASSERT_FALSE(marker.expired());
    Scene* next = Scene::create();
    // The next scene takes hold of white.png before the old scene lets go, so that picture is in
    // use throughout while marker.png loses its last user.
    place(next, "white.png", 30, 30);
    Director::get().replaceScene(next, 0);
    Director::get().tick(1.0 / 60);  // the old scene goes at the end of the frame
    EXPECT_TRUE(marker.expired());
    EXPECT_FALSE(white.expired());
}

TEST_F(DrawTest, PictureOutlivesTheRendererThatDrewIt) {
    auto build = [](Scene* s) { place(s, "marker.png", 20, 20); };
    SDL_Surface* first = draw({96, 64}, {96, 64}, build);
    ASSERT_NE(first, nullptr);
    // Copied as a value, because the second draw frees the surface it was read from.
    const Rgb red = sdltest::pixel(first, 13, 39);
    // This reference carries the picture past the purge, so the second renderer meets one that the
    // first renderer has already drawn.
    TexturePtr keep = TextureCache::get().load("marker.png");
    // A second renderer (the first one goes away) draws the same picture again.
    Director::get().purge();
    SDL_Surface* second = draw({96, 64}, {96, 64}, build);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(sdltest::pixel(second, 13, 39), red);
    EXPECT_EQ(red, kRed);
    // The order is the point of the test: first the renderer goes, then the last references to the
    // picture it had drawn.
    renderer_.reset();
    keep.reset();
    TextureCache::get().clear();  // freed after its renderer: must not touch it
}

// A picture's decoded pixels go once its texture holds them; a renderer that
// comes after draws it (scaled and mirrored too) from the file again.
TEST_F(DrawTest, PixelsLiveOnlyInTheTextureOnceUploaded) {
    auto build = [](Scene* s) {
        place(s, "grad.png", 30, 32)->setScale(1.5f);
        Sprite* m = place(s, "grad.png", 72, 32);
        m->setScale(0.75f);
        m->setFlippedX(true);
        Label* text = Label::createWithTTF("Hi", "font.ttf", 12);
        text->setPosition(20, 56);
        s->addChild(text);
    };
    auto twoFrames = [&] {
        SDL_Surface* out = draw({96, 64}, {96, 64}, build);
        if (!out) return out;
        Director::get().render(*renderer_);  // the scaled copies are made on the second frame
        SDL_RenderFlush(renderer_->sdl());
        return SDL_DuplicateSurface(out);
    };
    SDL_Surface* first = twoFrames();
    ASSERT_NE(first, nullptr);
    TexturePtr grad = TextureCache::get().load("grad.png");
    auto* img = dynamic_cast<sdl::SdlImage*>(grad->handle.get());
    ASSERT_NE(img, nullptr);
    EXPECT_TRUE(img->hasTexture());
    EXPECT_EQ(img->surface(), nullptr) << "the texture holds the pixels, not a second copy";
    EXPECT_TRUE(img->hasScaled());
    Director::get().purge();
    SDL_Surface* second = twoFrames();  // the first renderer and its textures are gone
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(pictureDifference(first, second, 0), "");
    SDL_FreeSurface(first);
    SDL_FreeSurface(second);
}

TEST_F(DrawTest, TextureWithoutPixelsDrawsNothing) {
    ASSERT_NE(draw({96, 64}, {96, 64}, [](Scene*) {}), nullptr);
    // Has a size but no handle, so there is no image behind it to draw.
    Texture bare;
    bare.size = {10, 10};
    Vertex v[3] = {{0, 0, 0, 0, {}}, {50, 0, 1, 0, {}}, {0, 50, 0, 1, {}}};
    const int idx[3] = {0, 1, 2};
    renderer_->beginFrame();
    renderer_->drawTriangles(&bare, v, 3, idx, 3, Blend::Alpha);
    renderer_->endFrame();
    EXPECT_EQ(renderer_->drawCalls(), 0);
}

TEST_F(DrawTest, OutOfRangeIndexDropsTheCallAndSaysSoOnce) {
    ASSERT_NE(draw({96, 64}, {96, 64}, [](Scene*) {}), nullptr);
    Vertex v[3] = {{0, 0, 0, 0, {}}, {50, 0, 0, 0, {}}, {0, 50, 0, 0, {}}};
    // Three vertices allow indices 0 to 2, so the 3 lies just past the end.
    const int bad[3] = {0, 1, 3};
    renderer_->beginFrame();
    renderer_->drawTriangles(nullptr, v, 3, bad, 3, Blend::Alpha);
    // The same bad call again: it must be dropped again but not logged again.
    renderer_->drawTriangles(nullptr, v, 3, bad, 3, Blend::Alpha);
    renderer_->endFrame();
    SDL_RenderFlush(renderer_->sdl());
    EXPECT_EQ(renderer_->drawCalls(), 0);
    // The pixel lies inside the triangle that correct indices would have drawn, so black shows
    // that no part of the call got through.
    EXPECT_EQ(sdltest::pixel(target_, 5, 60), kBlack);
    int said = 0;
    for (const auto& l : log_.lines) said += l.find("out of range") != std::string::npos;
    EXPECT_EQ(said, 1);
}

// ---- decoding ahead

TEST_F(DrawTest, PicturesDecodeInTheBackgroundAndArriveReadyToDraw) {
    // The empty scene is drawn for the sake of its renderer, which the preparer below needs.
    ASSERT_NE(draw({96, 64}, {96, 64}, [](Scene*) {}), nullptr);
    TextureCache& cache = TextureCache::get();
    // The cache keeps this function, and it uses renderer_. It is removed at the end of the test,
    // before TearDown destroys the renderer.
    cache.setPreparer([this](const Texture& t) { renderer_->prepare(t); });
    const unsigned long long before = cache.decodes();
    Preloader ahead({"marker.png", "white.png", "nothing.png"});
    while (!ahead.step(0)) std::this_thread::yield();
    // The missing file counts as held too: it ends as a placeholder and does not keep the
    // preloader from finishing.
    EXPECT_EQ(ahead.held(), 3u);
    EXPECT_EQ(cache.decodes(), before + 3);
    // A plain pointer is enough, since the cache and the preloader keep the image alive.
    auto* marker = dynamic_cast<sdl::SdlImage*>(cache.load("marker.png")->handle.get());
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->hasTexture()) << "uploaded ahead, not at its first draw";
    EXPECT_TRUE(cache.load("nothing.png")->placeholder);
    EXPECT_EQ(cache.decodes(), before + 3) << "all three were in the cache";

    // Wanted while its decode is under way: the cache waits for that one.
    EXPECT_TRUE(cache.startDecode("other.png"));
    // The size is checked straight after the start, without a wait in the test, so load itself has
    // to deliver the finished picture.
    EXPECT_EQ(cache.load("other.png")->size, Size(8, 8));
    // One more, not two: load took over the decode already running and did not begin its own.
    EXPECT_EQ(cache.decodes(), before + 4);
    // Asked for and never wanted: gone at the next purge once done.
    EXPECT_TRUE(cache.startDecode("half.png"));
    while (!cache.ready("half.png")) std::this_thread::yield();
    cache.purgeUnused();
    EXPECT_FALSE(cache.has("half.png"));
    EXPECT_TRUE(cache.startDecode("half.png")) << "a purged picture decodes afresh";
    // The decode just started was never waited for, so it is dropped before the test takes its
    // preparer away.
    cache.dropDecodes();
    cache.setPreparer({});
}

// ---- loaders

TEST_F(DrawTest, ImageLoaderDecodesOrRefuses) {
    // Starts with a correct PNG signature, so recognising the file type is not enough to accept
    // it.
    std::ofstream(at("broken.png"), std::ios::binary) << "\x89PNG\r\n\x1a\n not really";
    {
        // Cut off in its data: refused before libpng sees it (and says so on stderr itself).
        std::ifstream in(at("marker.png"), std::ios::binary);
        const std::string whole((std::istreambuf_iterator<char>(in)), {});
        // The closing IEND chunk takes 12 bytes, so cutting 20 also removes the last 8 of the
        // chunk before it.
        std::ofstream(at("cut.png"), std::ios::binary) << whole.substr(0, whole.size() - 20);
    }
    struct Case {
        std::string path;
        bool ok;
        Size size;
    } cases[] = {{at("marker.png"), true, {16, 12}}, {at("broken.png"), false, {}}, {at("cut.png"), false, {}},
                 {at("absent.png"), false, {}}};
    for (const Case& c : cases) {
        // A fresh Texture per case, so a refused file cannot seem to work through what an earlier
        // case left behind.
        Texture t;
        EXPECT_EQ(platform_->images().load(c.path, t), c.ok) << c.path;
        if (!c.ok) continue;
        EXPECT_EQ(t.size, c.size);
        auto* img = dynamic_cast<sdl::SdlImage*>(t.handle.get());
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->surface()->w, 16);
        // Loading gives a surface in ordinary memory. The step to a texture needs a renderer, and
        // none exists in this test.
        EXPECT_FALSE(img->hasTexture()) << "becomes a texture only when drawn";
    }
}

TEST_F(DrawTest, FontsFallBackAndSayWhetherTheFontWasUsed) {
    std::ofstream(at("junk.ttf"), std::ios::binary) << "not a font at all";
    {
        // Cut off after its table directory: it would open, and draw nothing.
        std::ifstream in(at("font.ttf"), std::ios::binary);
        const std::string whole((std::istreambuf_iterator<char>(in)), {});
        // Two fifths of the file keep its beginning intact, so this case needs a closer look than
        // junk.ttf, which fails from its first bytes.
        std::ofstream(at("cut.ttf"), std::ios::binary) << whole.substr(0, whole.size() * 2 / 5);
    }
    struct Case {
        std::string path;
        bool ok;
    } cases[] = {{at("font.ttf"), true}, {"", false}, {at("absent.ttf"), false}, {at("junk.ttf"), false},
                 {at("cut.ttf"), false}};
    for (const Case& c : cases) {
        // Starts as the opposite of what is expected, so the check also fails if renderText leaves
        // the flag untouched.
        bool ok = !c.ok;
        TexturePtr t = platform_->fonts().renderText(c.path, 20, "Moor", ok);
        EXPECT_EQ(ok, c.ok) << c.path;
        ASSERT_NE(t, nullptr);
        // Holds for the bad fonts too: the text still comes out at a usable size, and the flag
        // alone says that another font was used.
        EXPECT_GT(t->size.width, 20) << c.path;
        EXPECT_GT(t->size.height, 10) << c.path;
        EXPECT_NE(dynamic_cast<sdl::SdlImage*>(t->handle.get()), nullptr) << c.path;
    }
    bool ok = false;
    TexturePtr empty = platform_->fonts().renderText(at("font.ttf"), 20, "", ok);
    EXPECT_TRUE(ok);
    // Empty text succeeds with zero width but keeps a height, so a line without text still takes
    // up its space.
    EXPECT_EQ(empty->size.width, 0);
    EXPECT_GT(empty->size.height, 0);
}

TEST_F(DrawTest, WithoutAnyFontTextIsBoxes) {
    // The fallback path is replaced by a file that does not exist, so neither the requested font
    // nor the fallback can be opened.
    sdl::SdlFonts fonts(at("no-fallback.ttf"));
    bool ok = true;
    TexturePtr t = fonts.renderText("", 20, "abc", ok);
    EXPECT_FALSE(ok);
    auto* img = dynamic_cast<sdl::SdlImage*>(t->handle.get());
    ASSERT_NE(img, nullptr);
    // Three characters at size 20 are 3 * 0.55 * 20 = 33 wide and 1.15 * 20 = 23 high.
    EXPECT_EQ(t->size, Size(33, 23));  // 0.55 and 1.15 of the size per character
    EXPECT_TRUE(log_.saw("fallback font"));
}

}  // namespace

// ---- paint kept as pixels

namespace {

// Strokes of every kind: a dot, a long segment, one crossing it, white over colour.
void paintStrokes(const std::function<void(Vec2, Vec2, Color4F)>& stroke) {
    // Start and end are the same point, which leaves just the round caps. The strokes after it
    // overlap, so their order affects the picture and must be the same for every caller.
    stroke({20, 20}, {20, 20}, {1, 0, 0, 1});
    stroke({10, 40}, {150, 60}, {0, 0.5f, 1, 1});
    stroke({40, 10}, {90, 75}, {0.9f, 0.8f, 0.2f, 1});
    stroke({60, 20}, {120, 30}, {1, 1, 1, 1});
}

}  // namespace

// A canvas paints strokes once into pixels and then looks exactly as the same
// strokes drawn every frame.
TEST_F(DrawTest, ACanvasLooksLikeItsStrokesDrawnEveryFrame) {
    const Size size{160, 96};
    SDL_Surface* direct = draw(size, {320, 192}, [](Scene* s) {
        auto* bg = LayerColor::create({0, 0, 0, 255});
        s->addChild(bg);
        auto* d = DrawNode::create();
        s->addChild(d);
        paintStrokes([d](Vec2 a, Vec2 b, Color4F c) { d->drawSegment(a, b, 10, c); });
    });
    ASSERT_NE(direct, nullptr);
    SDL_Surface* want = SDL_DuplicateSurface(direct);
    PaintCanvas* canvas = nullptr;
    SDL_Surface* baked = draw(size, {320, 192}, [&](Scene* s) {
        auto* bg = LayerColor::create({0, 0, 0, 255});
        s->addChild(bg);
        canvas = PaintCanvas::create(size, {255, 255, 255, 0});
        s->addChild(canvas);
        paintStrokes([canvas](Vec2 a, Vec2 b, Color4F c) { canvas->drawSegment(a, b, 10, c); });
    });
    ASSERT_NE(baked, nullptr);
    EXPECT_EQ(canvas->pendingCount(), 0u);  // all in pixels now
    EXPECT_EQ(canvas->paintedSinceClear(), 4);
    EXPECT_EQ(pictureDifference(want, baked, 0), "");
    // Drawn again with nothing new: no painting, one copy of the canvas.
    renderer_->beginFrame();
    Director::get().render(*renderer_);
    renderer_->endFrame();
    EXPECT_LE(renderer_->drawCalls(), 2);  // the background and the canvas
    // Cleared, it is paper again.
    canvas->clear();
    Director::get().render(*renderer_);
    SDL_RenderFlush(renderer_->sdl());
    EXPECT_EQ(sdltest::pixel(baked, 40, 152), (Rgb{0, 0, 0}));
    EXPECT_EQ(canvas->paintedSinceClear(), 0);
    SDL_FreeSurface(want);
}

// Particles go out as turned copies on the software renderer: each lands
// centred where its quad is, turned, tinted and faded, with the same ink as the
// picture upright (SDL's triangles drop rows of small pictures, so they are no
// measure here).
TEST_F(DrawTest, TurnedCopiesOfSmallPicturesLandWhereTheirQuadsAre) {
    const Size size{128, 96};
    struct Q {
        Vec2 at;
        float half, turn;
        Color4B col;
    };
    const Q qs[] = {{{30, 30}, 12, 30, {255, 255, 255, 255}},
                    {{88, 40}, 16, -75, {255, 128, 0, 255}},
                    {{50, 72}, 10, 140, {255, 255, 255, 160}}};
    auto quads = [&](bool turned) {
        std::vector<Vertex> v;
        for (const Q& q : qs) {
            // Turns are given in degrees clockwise, while the maths below runs counter-clockwise
            // with y up, hence the minus sign.
            const float r = turned ? -degToRad(q.turn) : 0.f, c = std::cos(r), s = std::sin(r);
            // Corners run counter-clockwise from the bottom left. The texture's v grows downwards,
            // so the two bottom corners get v = 1.
            const Vec2 corner[4] = {{-q.half, -q.half}, {q.half, -q.half}, {q.half, q.half}, {-q.half, q.half}};
            const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            for (int k = 0; k < 4; ++k)
                v.push_back({q.at.x + corner[k].x * c - corner[k].y * s, q.at.y + corner[k].x * s + corner[k].y * c,
                             uv[k][0], uv[k][1], q.col});
        }
        return v;
    };
    ASSERT_NE(draw(size, size, [](Scene*) {}), nullptr);
    TexturePtr marker = TextureCache::get().load("marker.png");
    auto frame = [&](bool turned) {
        const std::vector<Vertex> v = quads(turned);
        renderer_->beginFrame();
        renderer_->drawQuads(marker.get(), v.data(), 3, Blend::Alpha);
        renderer_->endFrame();
        SDL_RenderFlush(renderer_->sdl());
        // Both frames are drawn into the same target, so each one is returned as a copy for the
        // test to free.
        return SDL_DuplicateSurface(target_);
    };
    SDL_Surface* upright = frame(false);
    SDL_Surface* turned = frame(true);
    for (const Q& q : qs) {
        SCOPED_TRACE(q.turn);
        // Ink around this quad only (output pixels, y down).
        const int x0 = int(q.at.x - q.half * 1.5f), x1 = int(q.at.x + q.half * 1.5f);
        // A turned square reaches out to 1.42 times its half size at the corners, so a window of
        // 1.5 times holds all of it. For the first quad that is 18 pixels to each side of its
        // centre.
        const int y0 = int(96 - q.at.y - q.half * 1.5f), y1 = int(96 - q.at.y + q.half * 1.5f);
        // Index 0 is the upright picture and 1 the turned one. ink sums the channels, c sums
        // positions weighted by brightness, and c divided by weight gives the centre of the ink.
        double ink[2][3] = {}, c[2][2] = {}, weight[2] = {};
        for (int y = std::max(0, y0); y <= std::min(95, y1); ++y)
            for (int x = std::max(0, x0); x <= std::min(127, x1); ++x) {
                const Rgb px[2] = {sdltest::pixel(upright, x, y), sdltest::pixel(turned, x, y)};
                for (int k = 0; k < 2; ++k) {
                    ink[k][0] += px[k].r, ink[k][1] += px[k].g, ink[k][2] += px[k].b;
                    const double w = px[k].r + px[k].g + px[k].b;
                    // Half a pixel is added so that positions refer to pixel centres, which
                    // matches the quads' own coordinates.
                    c[k][0] += w * (x + 0.5), c[k][1] += w * (y + 0.5), weight[k] += w;
                }
            }
        ASSERT_GT(weight[0], 0);
        ASSERT_GT(weight[1], 0);
        // The picture's ink is off its middle: turned, that offset turns clockwise with it.
        const double ox = c[0][0] / weight[0] - q.at.x, oy = c[0][1] / weight[0] - (96 - q.at.y);
        const double a = q.turn * kPi / 180;
        // The upright offset is turned by the quad's angle and added to its centre. With y
        // pointing down a positive angle is clockwise, so no sign change is needed here.
        EXPECT_NEAR(c[1][0] / weight[1], q.at.x + ox * std::cos(a) - oy * std::sin(a), 1.5);
        EXPECT_NEAR(c[1][1] / weight[1], 96 - q.at.y + ox * std::sin(a) + oy * std::cos(a), 1.5);
        // The fixed 255 allows one full pixel of a channel. It matters where a channel has no ink,
        // such as blue under the (255, 128, 0) tint, since 12 percent of zero would allow nothing.
        for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(ink[1][ch], ink[0][ch], 0.12 * ink[0][ch] + 255) << "channel " << ch;
    }
    SDL_FreeSurface(upright);
    SDL_FreeSurface(turned);
}
