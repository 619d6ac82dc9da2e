#pragma once
#include <cstdint>

// What the screens share about where the child is and what is up: which
// screen is current or next and whether a modal layer is up. One object, on
// the main thread; none of it is stored.
struct GameState {
    int32_t WhichScene = 1;            // 1 main screen, 2 level select, 3 an activity
    int32_t whichLevelSelected = 0;    // the activity's code
    bool isExitShow = false;           // a modal layer is up: touch handlers return at once
    bool isHideIconAd = false;
    bool CatDressupDone = false;
    bool isFirstTime = false;          // the map has opened once
    float LyrX = 0.0f;                 // where the map's strip was left
    int32_t WhichColorBookLevelSelected = 1;
    int32_t whichColorBookPage = 1;
    int32_t whichJigSawPage = 1;
};
