#pragma once
#include <string>
#include <vector>
#include "common/PictureSelect.h"

// The colouring book's page select: twenty pictures, five a page.
class ColorBookLevelScreen : public PictureSelect {
public:
    static moor::Scene* createScene(const Activity& row);
    static ColorBookLevelScreen* create(const Activity& row);
    // The pictures it shows as it opens, so the screen before can decode them ahead.
    static std::vector<std::string> pictures();
    bool init() override;
};
