// Picture kinds: one drawing function per kind, looked up by the manifest's
// kind column.
#pragma once

#include <map>
#include <string>

#include "manifest.h"
#include "paint.h"

namespace assetgen {

using DrawFn = void (*)(Paint&, const Asset&);

// Maps a kind's name to the function that draws it. The functions below share the `DrawFn`
// signature so that they can be stored in such a table. They return nothing, so a row that cannot
// be drawn is reported by an exception, as the puzzle pieces do.
const std::map<std::string, DrawFn>& drawTable();

// kinds_ui.cpp
void drawBackground(Paint&, const Asset&);
void drawCloseupBg(Paint&, const Asset&);
void drawDim(Paint&, const Asset&);
void drawPanel(Paint&, const Asset&);
void drawButton(Paint&, const Asset&);
void drawTextWord(Paint&, const Asset&);
void drawArrow(Paint&, const Asset&);
void drawHand(Paint&, const Asset&);
void drawPlace(Paint&, const Asset&);
void drawBoard(Paint&, const Asset&);
void drawCharacter(Paint&, const Asset&);
void drawParticleTexture(Paint&, const Asset&);
void drawDot(Paint&, const Asset&);
void drawGrassStrip(Paint&, const Asset&);

// kinds_room.cpp
void drawRubbish(Paint&, const Asset&);
void drawStain(Paint&, const Asset&);
void drawWater(Paint&, const Asset&);
void drawFoam(Paint&, const Asset&);
void drawDrop(Paint&, const Asset&);
void drawCobweb(Paint&, const Asset&);
void drawTool(Paint&, const Asset&);
void drawItem(Paint&, const Asset&);
void drawObject(Paint&, const Asset&);
void drawBin(Paint&, const Asset&);
void drawGerm(Paint&, const Asset&);
void drawWire(Paint&, const Asset&);
void drawPipe(Paint&, const Asset&);
void drawWaterLevel(Paint&, const Asset&);
void drawTrace(Paint&, const Asset&);
void drawSlots(Paint&, const Asset&);
void drawScratch(Paint&, const Asset&);
void drawDent(Paint&, const Asset&);

// kinds_cat.cpp
void drawCat(Paint&, const Asset&);
void drawCatTail(Paint&, const Asset&);
void drawCatEyes(Paint&, const Asset&);
void drawCloth(Paint&, const Asset&);

// kinds_icon.cpp
void drawAppIcon(Paint&, const Asset&);

// kinds_book.cpp
void drawOutline(Paint&, const Asset&);
// Needs a single index: it picks the scene and is also printed in the corner badge.
void drawBookThumb(Paint&, const Asset&);
void drawCrayon(Paint&, const Asset&);
void drawCrayonCap(Paint&, const Asset&);
// The row's `mode` selects grey or colour, and a nonzero `thumb` adds a frame around the scene.
void drawPuzzlePicture(Paint&, const Asset&);
// Throws std::runtime_error when the name lacks its three numbers, the piece number is out of
// range or the canvas is too small.
void drawPuzzlePiece(Paint&, const Asset&);
// Draws only the cut lines, leaving the rest of the canvas untouched.
void drawPuzzleOutline(Paint&, const Asset&);

}  // namespace assetgen
