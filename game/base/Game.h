#pragma once
#include <string>
#include <vector>

#include "base/Activity.h"
#include "base/GameState.h"

namespace moor {
class Layer;
}

// What the shell on top hands down to every screen below it: the shared
// state, the way to other screens, the ads and the stored progress. Screens
// reach them here and know nothing of the shell itself; until a shell is
// installed every service does nothing.

// Opening other screens by their codes.
class Routing {
public:
    virtual ~Routing() = default;
    // Replace the running scene under the 0.5 s fade. False when there is no such screen.
    virtual bool openActivity(int code) = 0;
    virtual bool openMenu(int whichScene) = 0;
    // Through the loading screen: the caller has set the state.
    virtual void openLoading() = 0;
    // The menu pop-up the panel opens over its screen.
    virtual moor::Layer* createExitPopUp() = 0;
    // The pictures a screen shows as it opens, so the screen before can decode them ahead.
    virtual std::vector<std::string> screenPictures(const std::string& screen) const = 0;
};

// The Java side's ads, as the screens ask for them.
class Ads {
public:
    virtual ~Ads() = default;
    virtual void ShowInterstitial() = 0;
    virtual void ShowBannerAd() = 0;
    virtual void HideBannerAd() = 0;
    virtual void ShowRectAd() = 0;
    virtual void HideRectAd() = 0;
    // Always hides first; unless hideOnly, shows the icon ad where the current screen wants it.
    virtual void Show_Kestrova_Icon_Ad(bool hideOnly) = 0;
    virtual void showMoreApps() = 0;
};

// What the child has done, kept in the settings store at once.
class ProgressStore {
public:
    virtual ~ProgressStore() = default;
    virtual bool isDone(int code) const = 0;
    virtual void markDone(int code) = 0;
    // The clothes chosen for the cat, by kind 1..4 (0: none).
    virtual int clothes(int kind) const = 0;
    virtual void setClothes(int kind, int item) = 0;
};

class Game {
public:
    struct Shell {
        Routing* routing = nullptr;
        Ads* ads = nullptr;
        ProgressStore* progress = nullptr;
        const std::vector<Activity>* activities = nullptr;
        const std::string* privacyUrl = nullptr;  // the setting, read where it is kept
    };
    // By the shell as the app starts (an empty Shell as it ends); parts left
    // null do nothing, but progress, which is kept in the settings store.
    static void install(Shell s);
    // The state back to a fresh process's (tests run many games in one process).
    static void reset();

    static GameState& state();
    static Routing& routing();
    static Ads& ads();
    static ProgressStore& progress();
    static const std::vector<Activity>& activities();
    static const std::string& privacyUrl();
};
