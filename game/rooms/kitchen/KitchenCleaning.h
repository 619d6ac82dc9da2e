#pragma once
#include "app/Screen.h"

class KitchenCleaning : public ScreenLayer {
public:
    static moor::Scene* createScene();
    static KitchenCleaning* create();
    bool init() override;
};
