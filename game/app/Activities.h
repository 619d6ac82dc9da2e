#pragma once
#include <string>
#include <vector>

namespace moor {
class Scene;
}

// Every activity of the game, one row each: what the map shows for it, what
// it opens, where its menu button leads and where its progress is kept. The
// router, the map, the panel, completion and the autoplayer all read this.
struct Activity {
    // Where the menu button and the back key lead from the activity's screen.
    enum class Menu {
        PopUp,            // the menu pop-up
        Select,           // straight back to the select screen `select`
        SelectUntilDone,  // back to `select` until the dress-up is done, then the pop-up
    };

    int code;                   // `whichLevelSelected`
    const char* screen;         // class name of the screen it opens
    moor::Scene* (*create)();   // null: not in this build yet (the loading screen stays up)
    const char* mapDirty;       // its place on the map until done (null: not on the map)
    const char* mapClean;       // once done
    Menu menu;
    int select;                 // Menu::Select*: the select screen's code
    const char* progressKey;    // format of its "done" key with the code, or null
    // A screen opened from a select screen: the picture a child taps there to open it.
    const char* selectButton = nullptr;
    // The pictures its screen shows as it opens (decoded ahead by the screen before).
    std::vector<std::string> (*pictures)() = nullptr;
};

const std::vector<Activity>& activities();
// The row for a code, or null.
const Activity* findActivity(int code);
// The row whose screen has this class name, or null.
const Activity* activityOfScreen(const std::string& screen);
// Its "done" key in the settings store ("" when it keeps none).
std::string progressKey(int code);
// Whether the settings store holds it as done.
bool activityDone(int code);
