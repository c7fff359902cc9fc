#include "engine/Routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Internal.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace Engine {

namespace Detail {
const Component* routineStepOwner = nullptr;
}

namespace {
// The first frame end a wait that starts now may resume at: this frame's,
// unless this frame's end is already running.
std::uint64_t FirstFrameEnd() { return Time::FrameCount() + (Time::InFrameEnd() ? 1 : 0); }
// Tolerance for comparing accumulated float frame times.
constexpr double kClockEpsilon = 1e-6;
}  // namespace

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Detail::LogFailure(Detail::routineStepOwner, "a routine", e.what());
    } catch (...) {
        Detail::LogFailure(Detail::routineStepOwner, "a routine", "unknown exception");
    }
}

std::suspend_always Routine::promise_type::await_transform(WaitForEndOfFrame) {
    wait = {Wait::Kind::EndOfFrame, FirstFrameEnd(), 0};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    // Never the frame in which the wait started.
    wait = {Wait::Kind::Seconds, Time::FrameCount() + 1, Time::TimeSinceStart() + static_cast<double>(w.seconds)};
    return {};
}

Routine::promise_type::FramesAwaiter Routine::promise_type::await_transform(WaitFrames w) {
    if (w.frames <= 0) return {true};
    wait = {Wait::Kind::EndOfFrame, FirstFrameEnd() + static_cast<std::uint64_t>(w.frames - 1), 0};
    return {false};
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle) handle.destroy();
        handle = o.handle;
        o.handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

RoutineRunner::~RoutineRunner() {
    for (Entry& e : entries)
        if (e.handle) e.handle.destroy();
}

RoutineId RoutineRunner::Start(Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    const RoutineId id = nextId++;
    entries.push_back({id, h, false});
    ++busy;
    h.resume();  // the first step runs inside the call
    --busy;
    bool finished = h.done();
    if (finished) {
        for (Entry& e : entries)
            if (e.id == id) e.stopped = true;
    }
    if (busy == 0) Sweep();
    return finished ? 0 : id;
}

void RoutineRunner::Stop(RoutineId id) {
    for (Entry& e : entries)
        if (e.id == id) e.stopped = true;
    if (busy == 0) Sweep();
}

void RoutineRunner::StopAll() {
    for (Entry& e : entries) e.stopped = true;
    if (busy == 0) Sweep();
}

std::size_t RoutineRunner::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.stopped; }));
}

void RoutineRunner::StepFrameEnd(std::uint64_t frame, double now) {
    ++busy;
    // Entries may be added while stepping; index access survives reallocation.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries[i].stopped) continue;
        Routine::Handle h = entries[i].handle;
        const Routine::Wait& w = h.promise().wait;
        bool ready = false;
        if (w.kind == Routine::Wait::Kind::EndOfFrame)
            ready = frame >= w.frame;
        else if (w.kind == Routine::Wait::Kind::Seconds)
            ready = frame >= w.frame && now + kClockEpsilon >= w.untilTime;
        if (!ready) continue;
        h.resume();
        if (h.done()) entries[i].stopped = true;
    }
    --busy;
    if (busy == 0) Sweep();
}

void RoutineRunner::Sweep() {
    // Destroying a frame runs the destructors of its locals, which may stop
    // other routines of this runner; take the dead ones out first.
    std::vector<Routine::Handle> dead;
    auto it = std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) {
        if (e.stopped) dead.push_back(e.handle);
        return e.stopped;
    });
    entries.erase(it, entries.end());
    ++busy;
    for (Routine::Handle h : dead) h.destroy();
    --busy;
    if (busy == 0 && std::any_of(entries.begin(), entries.end(), [](const Entry& e) { return e.stopped; })) Sweep();
}

}  // namespace Engine
