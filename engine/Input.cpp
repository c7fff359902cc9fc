#include "engine/Input.h"

namespace Engine {

InputState* InputState::current = nullptr;

namespace {
std::size_t K(Key k) { return static_cast<std::size_t>(k); }
}  // namespace

bool Input::GetPointerDown() { return InputState::current && InputState::current->pointerDown; }
bool Input::GetPointer() { return InputState::current && InputState::current->pointerHeld; }
bool Input::GetPointerUp() { return InputState::current && InputState::current->pointerUp; }
Vector2 Input::PointerPosition() { return InputState::current ? InputState::current->pointerPosition : Vector2{}; }
bool Input::GetKeyDown(Key key) {
    return InputState::current && key < Key::Count && InputState::current->keyDown[K(key)];
}
bool Input::GetKey(Key key) { return InputState::current && key < Key::Count && InputState::current->keyHeld[K(key)]; }
bool Input::GetKeyUp(Key key) { return InputState::current && key < Key::Count && InputState::current->keyUp[K(key)]; }

const std::vector<std::string>& Input::DroppedFiles() {
    static const std::vector<std::string> none;
    return InputState::current ? InputState::current->droppedFiles : none;
}

void InputState::Push(const Event& e) {
    if (queued == queue.size()) {
        // A flood of events: keep the newest moves, drop the oldest move.
        for (std::size_t i = 0; i < queued; ++i)
            if (queue[i].type == Event::Move) {
                for (std::size_t j = i + 1; j < queued; ++j) queue[j - 1] = queue[j];
                --queued;
                break;
            }
        if (queued == queue.size()) return;
    }
    queue[queued++] = e;
}

void InputState::PointerDown(Vector2 p) { Push({Event::Down, p, Key::Unknown}); }
void InputState::PointerMove(Vector2 p) { Push({Event::Move, p, Key::Unknown}); }
void InputState::PointerUp(Vector2 p) { Push({Event::Up, p, Key::Unknown}); }
void InputState::KeyDown(Key k) {
    if (k != Key::Unknown && k < Key::Count) Push({Event::KDown, {}, k});
}
void InputState::KeyUp(Key k) {
    if (k != Key::Unknown && k < Key::Count) Push({Event::KUp, {}, k});
}

void InputState::FileDropped(const std::string& path) {
    // A drop of a whole folder's files is not what a picture drop needs: the
    // first few are kept, the rest are not.
    constexpr std::size_t kMaxDrops = 8;
    if (pendingDrops.size() < kMaxDrops) pendingDrops.push_back(path);
}

void InputState::BeginFrame() {
    activity = queued > 0 || !pendingDrops.empty();
    droppedFiles.clear();
    droppedFiles.swap(pendingDrops);
    pointerDown = pointerUp = false;
    keyDown.fill(false);
    keyUp.fill(false);
    // Apply events in order until one would need a second transition of the
    // same thing in this frame; the rest waits for the next frame.
    bool pointerChanged = false;
    std::array<bool, static_cast<std::size_t>(Key::Count)> keyChanged{};
    std::size_t used = 0;
    for (; used < queued; ++used) {
        const Event& e = queue[used];
        if (e.type == Event::Move) {
            // A press or release is seen where it happened: moves after it wait for the next
            // frame (a fast drag would otherwise press what lies where the pointer went).
            if (pointerChanged) break;
            pointerPosition = e.pos;
            continue;
        }
        if (e.type == Event::Down || e.type == Event::Up) {
            if (pointerChanged) break;
            const bool down = e.type == Event::Down;
            pointerPosition = e.pos;
            if (down == pointerHeld) continue;  // a repeated press/release changes nothing
            pointerChanged = true;
            pointerHeld = down;
            (down ? pointerDown : pointerUp) = true;
            continue;
        }
        const std::size_t k = K(e.key);
        if (keyChanged[k]) break;
        const bool down = e.type == Event::KDown;
        if (down == keyHeld[k]) continue;  // key repeat
        keyChanged[k] = true;
        keyHeld[k] = down;
        (down ? keyDown[k] : keyUp[k]) = true;
    }
    for (std::size_t i = used; i < queued; ++i) queue[i - used] = queue[i];
    queued -= used;
}

}  // namespace Engine
