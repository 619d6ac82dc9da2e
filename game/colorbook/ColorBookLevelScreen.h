#pragma once
#include "common/PictureSelect.h"

// The colouring book's page select: twenty pictures, five a page.
class ColorBookLevelScreen : public PictureSelect {
public:
    static moor::Scene* createScene();
    static ColorBookLevelScreen* create();
    bool init() override;
};
