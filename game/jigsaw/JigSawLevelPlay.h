#pragma once
#include <string>
#include <vector>
#include "base/Screen.h"
#include "jigsaw/JigsawLayout.h"

class setting_penal;
class Particle;
class Hint;

// The jigsaw: a grey picture in a frame of outlines, the pieces one at a time
// on a tray in a shuffled order, the full picture once the last is in.
class JigSawLevelPlay : public ScreenLayer {
public:
    static constexpr int kMaxPieces = 9;

    static moor::Scene* createScene(const Activity& row);
    static JigSawLevelPlay* create(const Activity& row);
    // The pictures it shows as it opens, so the screen before can decode them ahead.
    static std::vector<std::string> pictures();
    bool init() override;
    void onTouchesBegan(const moor::Touches& touches) override;
    void onTouchesMoved(const moor::Touches& touches) override;
    void onTouchesEnded(const moor::Touches& touches) override;
    void inspect(moor::Inspector& out) const override;

    // The piece on the tray now, or null once every piece is in.
    moor::Sprite* current() const;

    int currentPiece = 1;
    bool isPicked = false;
    float pieceScale = JigsawLayout::kPieceScale;
    int puzzle = 1;  // 1..6
    int pieceCount = 6;
    int imageNumber = 1;
    moor::Vec2 pickPos;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
    moor::Sprite* background = nullptr;
    moor::Sprite* picture = nullptr;
    moor::Sprite* outline = nullptr;
    moor::Sprite* tray = nullptr;
    // 1-based, sized for the highest index.
    moor::Sprite* pieces[kMaxPieces + 1] = {};
    int pieceOrder[kMaxPieces + 1] = {};
    moor::Vec2 targets[kMaxPieces + 1];

private:
    void placed(moor::Sprite* piece, int k);
    void completed();
};
