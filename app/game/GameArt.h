#pragma once
// The pictures of the game's screens, drawn by code once per process into the
// sprite collection "VANTEL_UI": the felt of the table, the layout mats, the
// curtain layers, the lobby's backdrop, panels and buttons of any size, the
// seat highlight, a bank chip, the menu icon and the default player picture.
//
// Panels and buttons are drawn at the size they are shown with (one picture
// per size, made on first use), so their borders stay crisp.

#include <memory>
#include <string>

#include "engine/Sprite.h"

namespace GameArt {

inline constexpr const char* Collection = "VANTEL_UI";
// Pixels per world unit of the drawn pictures (the camera shows 72 px per
// unit at 1280x720, 108 at 1920x1080).
inline constexpr float PixelsPerUnit = 96.0f;

// Draws the fixed pictures (once) and returns the collection.
std::shared_ptr<Engine::SpriteCollection> Install();

// Fixed pictures.
inline constexpr const char* Felt = "felt";                 // 26 x 15 units, centred
inline constexpr const char* CurtainBack = "curtain_back";  // 26 x 15 units, pivot lower-left
inline constexpr const char* CurtainFore = "curtain_fore";
inline constexpr const char* Cover = "cover";             // the lobby's backdrop, 26 x 15, centred
inline constexpr const char* CoverPlain = "cover_plain";  // the same without its frame
inline constexpr const char* CoverFrame = "cover_frame";  // the frame alone, 17.3 x 9.65, centred
inline constexpr const char* Chip = "chip";               // 0.8 x 0.8
inline constexpr const char* MenuIcon = "menu_icon";      // 0.8 x 0.8 (up), "menu_icon_down"
inline constexpr const char* MenuIconDown = "menu_icon_down";
inline constexpr const char* AvatarDefault = "avatar_default";  // 1.6 x 1.6
inline constexpr const char* Emblem = "emblem";                 // the four suits, 4 x 1.2

// The felt of a table colour ("green" is Felt; "blue", "wine", "graphite"),
// 26 x 15 units like it. Unknown colours are an std::invalid_argument.
std::string FeltOf(const std::string& suffix);
// A w x h piece of that felt in a thin rim, for choosing it.
std::string FeltSwatch(const std::string& suffix, float w, float h);
// A bright rounded frame of w x h units around the chosen one of several pictures.
std::string ChoiceMark(float w, float h);

// A slider's track of w x h units, empty or (filled) its gold part, whose pivot
// is its left end so that scaling it along x fills the track from the left.
std::string SliderTrack(float w, float h, bool filled);
// A slider's knob, d units across.
std::string SliderKnob(float d);

// A panel of w x h world units (dark, translucent, with a gold rim); returns its sprite name.
std::string Panel(float w, float h);
// A layout mat of w x h units (lighter felt with a thin rim).
std::string Mat(float w, float h);
// A soft glow of w x h units for a seat's highlight.
std::string Glow(float w, float h);
// Button pictures of w x h units in a style; returns the base name, the
// frames are base + "_up", "_down", "_off".
enum class ButtonStyle { Primary, Secondary, Tile };
std::string Button(float w, float h, ButtonStyle style = ButtonStyle::Primary);

}  // namespace GameArt
