/*
 * Starts the game and passes pauses and ad requests on. Launch sets up the view, the frame
 * interval, the search paths, the music and the design size before it runs the first scene, so
 * that scene finds them in place. Going to the background stops animation and sound, and returning
 * resumes both. The settings sit in one AppConfig that SetGameConfig replaces whole.
 */
#include "app/GameApp.h"

#include "app/Globals.h"
#include "app/Kestrova.h"
#include "app/LoadingScreen.h"
#include "core/audio.h"
#include "core/director.h"
#include "core/files.h"
#include "core/view.h"

using namespace moor;

const char* const kAssetFolders[16] = {
    "NewRes",  "BathRoomViewUse", "CB_LS",    "LivingRoom Cleaning", "KitchenViewUse", "SwimmingPoolCleaning",
    "Sounds",  "JigSawUse",       "Plist",    "BedRoomCleaning",     "ColorBookPlay",  "CatLevelUse",
    "GardenUse", "CarRepairUse",  "LS_USE",   "MS",
};

namespace {
AppConfig g_config;
}
const AppConfig& GameConfig() { return g_config; }
void SetGameConfig(const AppConfig& c) { g_config = c; }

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
    // A view that is already set is kept. Without a view or a platform, launch goes on and the
    // later view step is skipped.
    if (!d.getView()) {
        if (Platform* p = d.platform()) d.setView(p->createView("Tidymoor"));
    }
    d.setAnimationInterval(1.0 / 60.0);

    auto paths = Files::get().searchPaths();
    // Appended after the paths already there, and before the music and the first scene ask for
    // files by bare name.
    for (const char* f : kAssetFolders) paths.emplace_back(f);
    Files::get().setSearchPaths(paths);

    Audio::get().playBackgroundMusic("Tidymoor_BGMusic.mp3", true);
    Audio::get().setBackgroundMusicVolume(0.1f);

    // The ad rectangles in Kestrova are converted from the same 1024 x 768 units, each axis scaled
    // on its own, so the two sizes must change together.
    if (View* v = d.getView()) v->setDesignResolution({1024, 768}, ResolutionPolicy::ExactFit);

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
    // Centre of the icon in design units, y up. With x = 858 on a 1024 x 768 frame, the 58 x 86
    // icon lands at left 834, top 16 after Kestrova's small offset.
    const float x = (WhichScene == 1 || WhichScene == 2) ? 858.f : 960.f;
    Kestrova::showIconAd(x, 700.f, 58.f, 86.f);
}
