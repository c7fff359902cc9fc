#pragma once
// The card pictures of the four card themes, drawn by code at start-up.
//
// A theme's pictures are one back and 52 faces (four suits, meanings 0 = two .. 12 = ace; the
// 36-card deck uses the faces of meanings 4..12). Their sprite names are made here and nowhere
// else (FaceName, BackName): theme + "_" + card text ("satin_0-05"), and theme + "_back". The
// collection holding a theme's pictures is named after the theme in capitals ("SATIN").
//
// Suit numbers: 0 hearts, 1 spades, 2 diamonds, 3 clubs, so that the four rows of the layout
// alternate red and black.

#include <string>
#include <utility>
#include <vector>

#include "views/art/Raster.h"

namespace VantelArt {

enum class SuitKind { Hearts, Spades, Diamonds, Clubs };

SuitKind SuitOf(int suit);                                              // 0..3, anything else is an error
const std::vector<std::string>& Themes();                               // "satin", "rococo", "easesee", "russtile"
std::string CollectionName(const std::string& theme);                   // "SATIN"
std::string CardText(int suit, int meaning);                            // "2-05": the card's text form
std::string RankText(int meaning);                                      // "2".."10", "J", "Q", "K", "A"
std::string FaceName(const std::string& theme, int suit, int meaning);  // "satin_2-05"
// The same from the card's text form, as the model writes it ("2-05"). The text is not checked:
// "back" gives the back's name (the deck shows new cards so), any other text that names no card
// a name that no collection holds.
std::string FaceName(const std::string& theme, const std::string& cardText);
std::string BackName(const std::string& theme);  // "satin_back"

// Card pictures are width x CardHeight(width) pixels (a 5:7 card).
int CardHeight(int width);

// The ink colour of a suit in a theme (red and black; four colours in "easesee").
Rgba SuitInk(const std::string& theme, int suit);

Canvas DrawFace(const std::string& theme, int suit, int meaning, int width);
Canvas DrawBack(const std::string& theme, int width);

// One picture by sprite name.
struct Picture {
    std::string name;
    Canvas canvas;
};
// Every picture of a theme: the 52 faces in suit-then-meaning order, then the back.
std::vector<Picture> DrawTheme(const std::string& theme, int width);

// Suit symbol of height `size` pixels centred on `centre` (exposed for the tests and other art).
Shape SuitShape(SuitKind kind, Vec centre, float size);
// A rank drawn as thick strokes in the box whose top-left corner is `origin`, `height` tall;
// returns the shape and writes the box width to `width`.
Shape RankShape(const std::string& text, Vec origin, float height, float& width);

}  // namespace VantelArt
