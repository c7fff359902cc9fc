#pragma once
// Input as seen by components: the primary pointer (left mouse button or the
// first touch) and keys, sampled once at the start of each frame.
//
// Screen positions are in the logical screen's pixels (Screen::Width() x
// Screen::Height()), origin at the top-left corner, y down. In a window whose
// size or aspect differs, the picture is letterboxed and pointer positions
// are mapped back to logical pixels.
//
// "Down" and "Up" are true for exactly one frame. A press and a release that
// arrive within one frame are seen in two consecutive frames, so neither is
// lost. In the frame of a press or a release the pointer position is where it
// happened; moves that followed it within the frame are seen in the next one. While a TextEntry is open, Return, Escape
// and Backspace go to it and are not reported as keys.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace Engine {

enum class Key : std::uint8_t {
    Unknown = 0,
    Escape,  // the back key
    Return,
    Space,
    Backspace,
    Tab,
    Delete,
    Left,
    Right,
    Up,
    Down,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};
inline constexpr Key BackKey = Key::Escape;

class Input {
public:
    static bool GetPointerDown();      // went down this frame
    static bool GetPointer();          // held (true also in the Down frame)
    static bool GetPointerUp();        // went up this frame
    static Vector2 PointerPosition();  // last known, logical screen pixels

    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);

    // The paths of the files dropped on the window this frame, in the order they
    // came; empty in every other frame. Valid until the next frame begins.
    static const std::vector<std::string>& DroppedFiles();
};

// The per-frame input record behind Input. The platform layer (or a test)
// feeds raw events; BeginFrame turns them into this frame's state.
class InputState {
public:
    void PointerDown(Vector2 position);
    void PointerMove(Vector2 position);
    void PointerUp(Vector2 position);
    void KeyDown(Key key);
    void KeyUp(Key key);
    // A file was dropped on the window (or picked in a browser): its path.
    void FileDropped(const std::string& path);
    // Starts a new frame: applies queued events (at most one pointer press
    // and one release per frame; the rest wait for the next frame).
    void BeginFrame();
    // Whether anything arrived or changed since the previous frame.
    bool HadActivity() const { return activity; }

    bool pointerDown = false, pointerHeld = false, pointerUp = false;
    Vector2 pointerPosition;
    std::array<bool, static_cast<std::size_t>(Key::Count)> keyDown{}, keyHeld{}, keyUp{};
    std::vector<std::string> droppedFiles;  // this frame's

    static InputState* current;  // set by the Application

private:
    struct Event {
        enum Type { Down, Move, Up, KDown, KUp } type;
        Vector2 pos;
        Key key;
    };
    std::array<Event, 256> queue{};
    std::size_t queued = 0;
    void Push(const Event& e);
    bool activity = false;
    // Drops wait here until the next frame begins; a handful at most is kept.
    std::vector<std::string> pendingDrops;
};

}  // namespace Engine
