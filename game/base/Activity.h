#pragma once
#include <string>
#include <vector>

#include "base/Layout.h"

namespace moor {
class Scene;
}

// Every activity of the game, one row each: what the map shows for it, what
// it opens, where its menu button leads and where its progress is kept. The
// router, the map, the panel, completion and the autoplayer all read this;
// the screen an activity opens is given its row when it is made.
struct Activity {
    // Where the menu button and the back key lead from the activity's screen.
    enum class Menu {
        PopUp,            // the menu pop-up
        Select,           // straight back to the select screen `select`
        SelectUntilDone,  // back to `select` until the dress-up is done, then the pop-up
    };
    // Where it lies on the map's strip (design points; `shift` in plain points
    // on top) and the board that names it there (null: none).
    struct OnMap {
        Pt at;
        Pt shift{0, 0};
        float scale = 1;
        const char* board = nullptr;
        Pt boardAt{0, 0};
    };

    int code;                   // `whichLevelSelected`
    const char* screen;         // class name of the screen it opens
    moor::Scene* (*create)(const Activity&);  // null: not in this build yet (the loading screen stays up)
    const char* mapDirty;       // its place on the map until done (null: not on the map)
    const char* mapClean;       // once done
    Menu menu;
    int select;                 // Menu::Select*: the select screen's code
    const char* progressKey;    // format of its "done" key with the code, or null
    // A screen opened from a select screen: the picture a child taps there to open it.
    const char* selectButton = nullptr;
    // The pictures its screen shows as it opens (decoded ahead by the screen before).
    std::vector<std::string> (*pictures)() = nullptr;
    OnMap map{};

    bool onMap() const { return mapDirty != nullptr; }
    bool built() const { return create != nullptr; }
};

// The rows the shell handed down (see base/Game.h).
const std::vector<Activity>& activities();
// The row for a code, or null: among the shell's rows, or in `table`.
const Activity* findActivity(int code);
const Activity* findActivity(const std::vector<Activity>& table, int code);
// Its "done" key in the settings store ("" when it keeps none).
std::string progressKey(int code);
// Whether the child has done it (the stored progress).
bool activityDone(int code);
