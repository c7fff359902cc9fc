#pragma once
// The program around the game, as the states see it.

namespace Logic {

class IProgram {
public:
    virtual ~IProgram() = default;
    // Ends the program once the current callback has returned; the store is
    // flushed by the scene's teardown. May be called more than once.
    virtual void Quit() = 0;
};

}  // namespace Logic
