#pragma once

class setting_penal;
namespace moor {
class Sprite;
}

// What the cat does on both of its screens, the bath and the wardrobe.
namespace CatMoves {

// The eyes close for a moment, again and again, every 5 to 10 s (drawn once).
void blink(moor::Sprite* eyes);
// One of the cat's three meows, at random.
void meow(setting_penal& panel);
// A meow and three wags of the tail, `degrees` to each side, unless the tail
// is still wagging from the last.
void meowAndWag(setting_penal& panel, moor::Sprite* tail, float degrees);

}  // namespace CatMoves
