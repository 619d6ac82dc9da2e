/*
 * Defines the shared screen and level state and resets it. Start values are written twice, here
 * and in resetGlobals, so a new or changed variable needs both places updated.
 */
#include "app/Globals.h"

int32_t WhichScene = 1;
int32_t whichLevelSelected = 0;
bool isExitShow = false;
bool isHideIconAd = false;
bool CatDressupDone = false;
bool isFirstTime = false;
float LyrX = 0.0f;
int32_t WhichColorBookLevelSelected = 1;
int32_t whichColorBookPage = 1;
int32_t whichJigSawPage = 1;

void resetGlobals() {
    WhichScene = 1;
    whichLevelSelected = 0;
    isExitShow = false;
    isHideIconAd = false;
    CatDressupDone = false;
    isFirstTime = false;
    LyrX = 0.0f;
    WhichColorBookLevelSelected = 1;
    whichColorBookPage = 1;
    whichJigSawPage = 1;
}
