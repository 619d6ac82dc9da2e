#pragma once
#include <string>
#include <vector>

#include "base/Game.h"

namespace moor {
class Scene;
}

// Opens screens by code: the activities by the codes of `whichLevelSelected`
// (their table is app/Activities), the menus by `WhichScene` 1 and 2.
namespace Router {

// A new scene for the activity code, or null when no such screen exists.
moor::Scene* activityScene(int code);
// A new scene for `WhichScene` 1 or 2, or null.
moor::Scene* menuScene(int whichScene);
// Whether this game has a screen for the code yet.
bool hasActivity(int code);
// Class name of the screen a code opens ("" when none); for tools and tests.
const char* activityName(int code);

// Replace the running scene under the 0.5 s fade. False when there is no such screen.
bool openActivity(int code);
bool openMenu(int whichScene);
// Through the loading screen: the caller has set the state.
void openLoading();

}  // namespace Router

// The routing the shell hands down to the screens.
class ShellRouting final : public Routing {
public:
    bool openActivity(int code) override { return Router::openActivity(code); }
    bool openMenu(int whichScene) override { return Router::openMenu(whichScene); }
    void openLoading() override { Router::openLoading(); }
    moor::Layer* createExitPopUp() override;
    std::vector<std::string> screenPictures(const std::string& screen) const override;
};
