#pragma once
#include "common/PictureSelect.h"

// The puzzle select: six pictures, three a page, and arrows between the pages.
class JigSawLevelScreen : public PictureSelect {
public:
    static moor::Scene* createScene();
    static JigSawLevelScreen* create();
    bool init() override;
};
