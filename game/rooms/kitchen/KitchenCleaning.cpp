#include "rooms/kitchen/KitchenCleaning.h"
using namespace moor;
Scene* KitchenCleaning::createScene() { return createScreenScene<KitchenCleaning>(); }
KitchenCleaning* KitchenCleaning::create() { return createScreen<KitchenCleaning>(); }
bool KitchenCleaning::init() { if (!beginScreen("KitchenCleaning", true)) return false; endScreen(); return true; }
