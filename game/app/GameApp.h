#pragma once
#include "app/AppConfig.h"
#include "core/platform.h"

// The application object: start-up, background and foreground, and the ad
// wrappers the screens use.
class GameApp : public moor::Application {
public:
    // Hands the shell's routing, ads and activity table down to the screens.
    GameApp();
    ~GameApp() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    SurfaceAttributes surfaceAttributes() const override;

    static void ShowInterstitial();
    static void ShowBannerAd();
    static void HideBannerAd();
    static void ShowRectAd();
    static void HideRectAd();
    // Always hides first; unless hideOnly, shows the icon ad where the current screen wants it.
    static void Show_Kestrova_Icon_Ad(bool hideOnly);
};

// The shell's routing, ads, activity table and settings handed down to the
// screens (base/Game.h); they stay for the life of the process.
void installShell();

// The settings of this run (privacy-policy URL, Java class paths).
const AppConfig& GameConfig();
void SetGameConfig(const AppConfig& c);
