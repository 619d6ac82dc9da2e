#pragma once
#include <string>
#include <vector>
#include "common/PictureSelect.h"

// The puzzle select: six pictures, three a page, and arrows between the pages.
class JigSawLevelScreen : public PictureSelect {
public:
    static moor::Scene* createScene(const Activity& row);
    static JigSawLevelScreen* create(const Activity& row);
    // The pictures it shows as it opens, so the screen before can decode them ahead.
    static std::vector<std::string> pictures();
    bool init() override;
};
