#pragma once
#include <cstdint>

// Shared game state: which screen is current or next and whether a modal layer
// is up. Plain variables on the main thread; none of it is stored.
extern int32_t WhichScene;
extern int32_t whichLevelSelected;
extern bool isExitShow;
extern bool isHideIconAd;
extern bool CatDressupDone;
extern bool isFirstTime;
extern float LyrX;
extern int32_t WhichColorBookLevelSelected;
extern int32_t whichColorBookPage;
extern int32_t whichJigSawPage;

// Back to the values a fresh process starts with (tests run many games in one process).
void resetGlobals();
