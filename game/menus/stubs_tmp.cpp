// Placeholder bodies until the menus land.
#include "menus/ExitPopUp.h"
#include "menus/LevelScreen.h"
#include "menus/MainScreen.h"
using namespace moor;
Scene* MainScreen::createScene() { return createScreenScene<MainScreen>(); }
MainScreen* MainScreen::create() { return createScreen<MainScreen>(); }
// Opens as an empty screen: a failing beginScreen is passed on as false, and nothing is added
// between it and endScreen, so panel, the buttons and the other pointers stay null.
bool MainScreen::init() { if (!beginScreen("MainScreen", true)) return false; endScreen(); return true; }
void MainScreen::onTouchesBegan(const Touches&) {}
void MainScreen::Redirect() {}
Scene* LevelScreen::createScene() { return createScreenScene<LevelScreen>(); }
LevelScreen* LevelScreen::create() { return createScreen<LevelScreen>(); }
bool LevelScreen::init() { if (!beginScreen("LevelScreen", true)) return false; endScreen(); return true; }
void LevelScreen::update(float) {}
// With strip and places left null by the init above, there is nothing for a finger to scroll or
// open, so touches are dropped.
void LevelScreen::onTouchesBegan(const Touches&) {}
void LevelScreen::onTouchesMoved(const Touches&) {}
void LevelScreen::onTouchesEnded(const Touches&) {}
Scene* ExitPopUp::createScene() { return createScreenScene<ExitPopUp>(); }
ExitPopUp* ExitPopUp::create() { return createScreen<ExitPopUp>(); }
bool ExitPopUp::init() { if (!beginScreen("ExitPopUp", true)) return false; endScreen(); return true; }
void ExitPopUp::onTouchesBegan(const Touches&) {}
void ExitPopUp::MenuFunc() {}
