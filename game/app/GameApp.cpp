#include "app/GameApp.h"

#include "AssetFolders.h"
#include "app/Activities.h"
#include "app/Kestrova.h"
#include "app/LoadingScreen.h"
#include "app/Router.h"
#include "base/Game.h"
#include "core/audio.h"
#include "core/director.h"
#include "core/files.h"
#include "core/view.h"

using namespace moor;

namespace {
AppConfig g_config;

// The screens' ads are the Java side's, through the app's wrappers.
class AppAds final : public Ads {
public:
    void ShowInterstitial() override { GameApp::ShowInterstitial(); }
    void ShowBannerAd() override { GameApp::ShowBannerAd(); }
    void HideBannerAd() override { GameApp::HideBannerAd(); }
    void ShowRectAd() override { GameApp::ShowRectAd(); }
    void HideRectAd() override { GameApp::HideRectAd(); }
    void Show_Kestrova_Icon_Ad(bool hideOnly) override { GameApp::Show_Kestrova_Icon_Ad(hideOnly); }
    void showMoreApps() override { Kestrova::showMoreApps(); }
};

ShellRouting g_routing;
AppAds g_ads;
}  // namespace

const AppConfig& GameConfig() { return g_config; }
void SetGameConfig(const AppConfig& c) { g_config = c; }

void installShell() {
    Game::Shell shell;
    shell.routing = &g_routing;
    shell.ads = &g_ads;
    shell.activities = &activityTable();
    shell.privacyUrl = &g_config.privacyUrl;
    Game::install(shell);
}

GameApp::GameApp() { installShell(); }

GameApp::~GameApp() { Audio::get().end(); }

Application::SurfaceAttributes GameApp::surfaceAttributes() const {
    SurfaceAttributes a;
    a.red = a.green = a.blue = a.alpha = 8;
    a.depth = 24;
    a.stencil = 8;
    a.samples = 0;
    return a;
}

bool GameApp::applicationDidFinishLaunching() {
    Director& d = Director::get();
    if (!d.getView()) {
        if (Platform* p = d.platform()) d.setView(p->createView("Tidymoor"));
    }
    d.setAnimationInterval(1.0 / 60.0);

    auto paths = Files::get().searchPaths();
    for (const char* f : kAssetFolders) paths.emplace_back(f);
    Files::get().setSearchPaths(paths);

    Audio::get().playBackgroundMusic("Tidymoor_BGMusic.mp3", true);
    Audio::get().setBackgroundMusicVolume(0.1f);

    if (View* v = d.getView()) v->setDesignResolution({kScreenSize.x, kScreenSize.y}, ResolutionPolicy::ExactFit);

    d.runWithScene(LoadingScreen::createScene());
    return true;
}

void GameApp::applicationDidEnterBackground() {
    Director::get().stopAnimation();
    Audio::get().pauseBackgroundMusic();
    Audio::get().pauseAllEffects();
}

void GameApp::applicationWillEnterForeground() {
    Director::get().startAnimation();
    Audio::get().resumeBackgroundMusic();
    Audio::get().resumeAllEffects();
}

void GameApp::ShowInterstitial() { Kestrova::showInterstitialAds(); }
void GameApp::ShowBannerAd() { Kestrova::showBannerAdsBottom(); }
void GameApp::HideBannerAd() { Kestrova::hideBannerAds(); }
void GameApp::ShowRectAd() { Kestrova::showRectangleBanner(rectangleBannerPostion); }
void GameApp::HideRectAd() { Kestrova::hideRectangleBanner(); }

void GameApp::Show_Kestrova_Icon_Ad(bool hideOnly) {
    Kestrova::hideIconAd();
    if (hideOnly) return;
    const float x = (Game::state().WhichScene == 1 || Game::state().WhichScene == 2) ? 858.f : 960.f;
    Kestrova::showIconAd(x, 700.f, 58.f, 86.f);
}
