#pragma once
// The engine's clock as the game's services see it.

namespace Logic {

class IGameClock {
public:
    virtual ~IGameClock() = default;
    // Seconds since the application started; never decreases.
    virtual float Now() const = 0;
};

// A clock a test moves by hand.
class ManualClock : public IGameClock {
public:
    float Now() const override { return now_; }
    void Set(float seconds) { now_ = seconds; }
    void Advance(float seconds) { now_ += seconds; }

private:
    float now_ = 0.0f;
};

}  // namespace Logic
