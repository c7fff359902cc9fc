#pragma once
// Resumable routines: C++20 coroutines that step at frame ends.
//
//   Engine::Routine Blink(float every) {          // a member function of a component
//       for (;;) {
//           renderer->enabled = !renderer->enabled;
//           co_await Engine::WaitSeconds{every};   // game time
//       }
//   }
//   ... StartRoutine(Blink(0.5f));                 // first step runs at once, inside the call
//
// Awaitables: WaitForEndOfFrame{} (the end of the current frame),
// WaitSeconds{s} (the end of the first later frame at which s seconds of
// game time have passed; never the current frame, even for s <= 0) and
// WaitFrames{n} (the n-th frame end from now, the current frame's end counting
// as the first; n <= 0 does not suspend).
//
// Ownership: a routine belongs to the RoutineRunner of the component that
// started it. It ends without running further (its frame is destroyed, locals
// are destructed) when StopRoutine/StopAllRoutines is called, when the
// component or its object is destroyed (it no longer resumes from the moment
// destruction is asked for), or when the object is switched off (active in
// hierarchy becomes false). An exception escaping a routine is
// logged and ends that routine only.
//
// Do not make a capturing lambda a coroutine: its captures die with the
// lambda object. Member functions (capturing `this`) and free functions taking
// parameters by value are safe, because the routine never outlives its
// component.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <vector>

namespace Engine {

struct WaitForEndOfFrame {};
struct WaitSeconds {
    float seconds = 0;
};
struct WaitFrames {
    int frames = 1;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // What a suspended routine waits for.
    struct Wait {
        enum class Kind { None, EndOfFrame, Seconds } kind = Kind::None;
        std::uint64_t frame = 0;  // resume at the end of this frame or later
        double untilTime = 0;     // Seconds: and once the clock reached this
    };

    struct promise_type {
        Wait wait;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitForEndOfFrame);
        std::suspend_always await_transform(WaitSeconds w);
        struct FramesAwaiter {
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        FramesAwaiter await_transform(WaitFrames w);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle(o.handle) { o.handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();  // a routine never handed to a runner is destroyed unstarted

    // Gives up ownership of the coroutine frame (used by RoutineRunner).
    Handle Release() {
        Handle h = handle;
        handle = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

// Identifies one started routine within its runner; 0 means "none".
using RoutineId = std::uint64_t;

// Owns the routines of one component. The frame loop steps every runner at
// each frame end; the owning component stops it when it is destroyed or its
// object is switched off.
class RoutineRunner {
public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) : RoutineRunner() {}  // copies start empty
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Runs the routine's first step now; keeps it if it suspended. Returns 0
    // when it finished (or failed) within that first step.
    RoutineId Start(Routine routine);
    void Stop(RoutineId id);
    void StopAll();
    // Routines started and not yet ended.
    std::size_t Count() const;

    // Resumes every routine whose wait is over at the end of frame `frame`
    // with the clock at `now`. Routines that suspend again during this call
    // wait at least for the next frame end. Called by the frame loop.
    void StepFrameEnd(std::uint64_t frame, double now);

private:
    struct Entry {
        RoutineId id;
        Routine::Handle handle;
        bool stopped = false;
    };
    std::vector<Entry> entries;
    int busy = 0;  // > 0 while one of our routines runs: stops are deferred
    RoutineId nextId = 1;
    void Sweep();
};

}  // namespace Engine
