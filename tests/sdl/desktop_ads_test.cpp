// The desktop's stand-in for the Java side: the ad methods, what is up, and the frames drawn.
#include "devtools/DesktopAds.h"
#include "app/Kestrova.h"
#include "sdl_fixture.h"

using namespace moor;

namespace {

// Drives DesktopAds both directly, through callVoid and callString, and by way of the Kestrova
// functions a game would call, then reads back what is up and what gets drawn. useKestrova hooks
// ads_ into Kestrova's environment, and TearDown takes it out again while the fixture still
// exists. Both sides get the frame size from frame_, which turns design points into screen pixels.
// The drawing tests call draw between beginFrame and endFrame on a software renderer and count
// draw calls or read pixels back.
class DesktopAdsTest : public sdltest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useView(1024, 768);
        // The lambda reads frame_ at the time of the call, so a test may change the size after
        // SetUp, as the drawing test does.
        ads_.frameSize = [this] { return frame_; };
    }
    void TearDown() override {
        // The environment holds a pointer to ads_ and a lambda that captures this fixture, so it
        // must be cleared before either is destroyed.
        Kestrova::clearEnv();
        EngineTest::TearDown();
    }
    void useKestrova() { Kestrova::setEnv({&ads_, [this] { return frame_; }, "sdk/Bridge", "game/AppActivity"}); }

    DesktopAds ads_;
    // Twice the 1024 x 768 design in both directions, so a mix-up of design points and pixels
    // shows as a factor of two.
    Size frame_{2048, 1536};
};

TEST_F(DesktopAdsTest, KnowsTheAdMethodsByNameAndSignature) {
    struct Case {
        const char* method;
        const char* signature;
        std::vector<int> args;
        bool exists;
    } cases[] = {
        {"interstitialAd", "()V", {}, true},
        {"bannerAdBottom", "()V", {}, true},
        {"hideBanner", "()V", {}, true},
        {"showRectangleBanner", "(I)V", {4}, true},
        {"rectangleBannerHide", "()V", {}, true},
        {"showIconAd", "(IIII)V", {1, 2, 3, 4}, true},
        {"showIconAd_Front", "(IIII)V", {1, 2, 3, 4}, true},
        {"RemoveIconAd_BackFront", "()V", {}, true},
        {"moreApps", "()V", {}, true},
        {"showRectangleBanner", "()V", {}, false},        // another signature is another method
        {"showIconAd", "(IIII)V", {1, 2, 3}, false},       // arguments that do not fit it
        {"isIconLoaded", "()Ljava/lang/String;", {}, false},  // not a void method
        {"bannerAdTop", "()V", {}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ads_.callVoid("any/Class", c.method, c.signature, c.args), c.exists) << c.method << c.signature;
    }
    EXPECT_FALSE(ads_.callVoid("", "bannerAdBottom", "()V", {})) << "no class, no method";
    EXPECT_EQ(ads_.callString("any/Class", "isIconLoaded", "()Ljava/lang/String;"), std::optional<std::string>("YES"));
    // The signature counts for string methods too: the right name with a void signature finds
    // nothing, and a void method is not reachable as a string one.
    EXPECT_EQ(ads_.callString("any/Class", "isIconLoaded", "()V"), std::nullopt);
    EXPECT_EQ(ads_.callString("any/Class", "moreApps", "()V"), std::nullopt);
}

TEST_F(DesktopAdsTest, TracksWhatTheGameShowsAndHides) {
    useKestrova();
    Kestrova::showBannerAdsBottom();
    Kestrova::showRectangleBanner(rectangleBannerPostion);
    EXPECT_TRUE(ads_.bannerShown());
    EXPECT_EQ(ads_.rectangleShown(), std::optional<int>(4));
    Kestrova::hideBannerAds();
    Kestrova::hideRectangleBanner();
    EXPECT_FALSE(ads_.bannerShown());
    EXPECT_FALSE(ads_.rectangleShown());

    Kestrova::showIconAd(858, 700, 58, 86);
    ASSERT_TRUE(ads_.iconAd());
    // Sizes double: 58 x 86 points become 116 x 172 pixels. The centre is at 1668 + 58 = 1726
    // pixels, which is 863 points, and at 32 + 86 = 118 pixels from the top, which is (1536 - 118)
    // / 2 = 709 points from the bottom. These are the centre values checked further down, 5 and 9
    // points off the 858 and 700 passed in.
    EXPECT_EQ(*ads_.iconAd(), (DesktopAds::PixelRect{1668, 32, 116, 172}));
    ASSERT_TRUE(ads_.iconFrame());
    // The frame is bigger than the icon and surrounds it: 1581 to 1849 across holds 1668 to 1784,
    // and -4 to 276 down holds 32 to 204. The negative top shows that it is not clipped to the
    // screen.
    EXPECT_EQ(*ads_.iconFrame(), (DesktopAds::PixelRect{1581, -4, 268, 280}));
    // Back in design points for drawing: where the game asked for it.
    bool found = false;
    for (const auto& f : ads_.shownFrames()) {
        if (f.caption != "icon ad") continue;
        found = true;
        EXPECT_NEAR(f.rect.midX(), 863, 1);
        EXPECT_NEAR(f.rect.midY(), 709, 1);
        EXPECT_NEAR(f.rect.size.width, 58, 1);
        EXPECT_NEAR(f.rect.size.height, 86, 1);
    }
    EXPECT_TRUE(found);
    Kestrova::hideIconAd();
    EXPECT_FALSE(ads_.iconAd()) << "shrunk to nothing is gone";
    EXPECT_FALSE(ads_.iconFrame());
}

TEST_F(DesktopAdsTest, FullScreenAdTakesOneClickAndCloses) {
    ads_.frames = true;
    // With no full-screen ad up the click is not consumed and stays available to the game.
    EXPECT_FALSE(ads_.consumeClick({10, 10}));
    ads_.callVoid("sdk/B", "moreApps", "()V", {});
    ads_.callVoid("sdk/B", "interstitialAd", "()V", {});
    // A repeated call does not stack a second ad: the single click below is enough to take the
    // interstitial down.
    ads_.callVoid("sdk/B", "interstitialAd", "()V", {});
    EXPECT_TRUE(ads_.interstitialShown());
    EXPECT_TRUE(ads_.moreAppsShown());
    // The later one is on top and goes first.
    EXPECT_TRUE(ads_.consumeClick({500, 400}));
    EXPECT_FALSE(ads_.interstitialShown());
    EXPECT_TRUE(ads_.moreAppsShown());
    EXPECT_TRUE(ads_.consumeClick({500, 400}));
    EXPECT_FALSE(ads_.moreAppsShown());
    EXPECT_FALSE(ads_.consumeClick({500, 400}));
}

TEST_F(DesktopAdsTest, WithFramesOffNothingIsInTheWay) {
    // The call is accepted, but with frames off the interstitial does not count as shown, so it
    // cannot swallow a click that nobody could see the reason for.
    ads_.callVoid("sdk/B", "interstitialAd", "()V", {});
    ads_.callVoid("sdk/B", "bannerAdBottom", "()V", {});
    EXPECT_FALSE(ads_.interstitialShown());
    EXPECT_FALSE(ads_.consumeClick({500, 400}));
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
    auto r = sdl::SdlRenderer::forSurface(s);
    r->setDesignSize({1024, 768});
    r->beginFrame();
    ads_.draw(*r);
    r->endFrame();
    // Nothing else is drawn between beginFrame and endFrame, so a single call here would have to
    // come from the ads.
    EXPECT_EQ(r->drawCalls(), 0);
    r.reset();
    SDL_FreeSurface(s);
}

TEST_F(DesktopAdsTest, LogsEachCallOnlyWhenVerbose) {
    ads_.callVoid("sdk/B", "showRectangleBanner", "(I)V", {4});
    // The first call is valid and still leaves no line; lines appear once verbose is set.
    EXPECT_TRUE(log_.lines.empty());
    ads_.verbose = true;
    ads_.callVoid("sdk/B", "showRectangleBanner", "(I)V", {4});
    ads_.callString("sdk/B", "isIconLoaded", "()Ljava/lang/String;");
    ads_.callVoid("sdk/B", "noSuchThing", "()V", {});
    // One line per call, whether it was a void method, a string method or one that does not exist.
    // The line for the void call joins class, method, signature and arguments, and the string
    // call's line shows the answer.
    ASSERT_EQ(log_.lines.size(), 3u);
    EXPECT_NE(log_.lines[0].find("sdk/B.showRectangleBanner(I)V (4)"), std::string::npos) << log_.lines[0];
    EXPECT_NE(log_.lines[1].find("YES"), std::string::npos);
    EXPECT_NE(log_.lines[2].find("no such method"), std::string::npos);
}

TEST_F(DesktopAdsTest, FramesAreDrawnWhereTheAdsWouldBe) {
    using sdltest::Rgb;
    ads_.frames = true;
    // Frame and design now have the same size, so one design point is one output pixel and the
    // positions below need no scaling.
    frame_ = {1024, 768};
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
    auto r = sdl::SdlRenderer::forSurface(s);
    r->setDesignSize({1024, 768});
    // Repaints the whole screen white before the ads, so the second frame does not build on the
    // first. The flush makes SDL carry out its queued drawing before pixels are read from the
    // surface.
    auto frame = [&] {
        r->beginFrame();
        const Color4B white{255, 255, 255, 255};
        Vertex v[4] = {{0, 0, 0, 0, white}, {1024, 0, 0, 0, white}, {1024, 768, 0, 0, white}, {0, 768, 0, 0, white}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        r->drawTriangles(nullptr, v, 4, idx, 6, Blend::Alpha);
        ads_.draw(*r);
        r->endFrame();
        SDL_RenderFlush(r->sdl());
    };
    // The banner: an outline across the bottom middle.
    ads_.callVoid("sdk/B", "bannerAdBottom", "()V", {});
    frame();
    // Row 766 is on the bottom line of the outline and column 149 on its left side. Column 300
    // lies inside it and column 100 outside, and both keep the white background.
    EXPECT_EQ(sdltest::pixel(s, 512, 766), (Rgb{255, 200, 0}));
    EXPECT_EQ(sdltest::pixel(s, 149, 720), (Rgb{255, 200, 0}));
    EXPECT_EQ(sdltest::pixel(s, 300, 720), (Rgb{255, 255, 255})) << "a banner frame is an outline";
    EXPECT_EQ(sdltest::pixel(s, 100, 720), (Rgb{255, 255, 255})) << "and no wider than a banner";
    // Counts caption-coloured pixels in a box just inside the outline's top-left corner. A minimum
    // count proves that text is there without depending on the exact glyph shapes.
    int caption = 0;
    for (int y = 681; y < 710; ++y)
        for (int x = 151; x < 260; ++x) caption += sdltest::pixel(s, x, y) == Rgb{255, 200, 0};
    EXPECT_GT(caption, 20);

    // The interstitial veils everything under it, banner included; its frame runs round the screen.
    ads_.callVoid("sdk/B", "interstitialAd", "()V", {});
    frame();
    // The veil leaves a third of the white background, 255 / 3 = 85, with 2 allowed for rounding.
    const Rgb veiled = sdltest::pixel(s, 512, 600);
    EXPECT_NEAR(veiled.r, 85, 2);
    // A pixel inside the banner's outline has the same veiled colour as one well above the banner.
    EXPECT_EQ(sdltest::pixel(s, 300, 720), veiled);
    EXPECT_EQ(sdltest::pixel(s, 1, 384), (Rgb{255, 140, 0}));
    caption = 0;
    for (int y = 4; y < 30; ++y)
        for (int x = 6; x < 250; ++x) caption += sdltest::pixel(s, x, y) == Rgb{255, 140, 0};
    EXPECT_GT(caption, 30);
    r.reset();
    SDL_FreeSurface(s);
}

}  // namespace
