// Engine benchmarks. Drawing and start-up are reported as ratios against
// bare SDL2 doing the same work in the same run (counters "ratio").
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/engine/BusyTable.h"
#include "bench/engine/PlainBlit.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Time.h"

// POSIX leaves this declaration to the program. Both process runners hand it to posix_spawn, so a
// child sees each variable set with setenv before its start.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The process id in the name keeps two benchmark runs at the same time apart. What an earlier call
// with the same tag left is deleted first, so a benchmark run again with another argument, such as
// "deal" with 1 and then 0, starts with an empty folder.
std::string TempFolder(const char* tag) {
    std::string p =
        (std::filesystem::temp_directory_path() / (std::string("engine-bench-") + tag + "-" + std::to_string(getpid())))
            .string();
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

Engine::AppConfig BenchConfig(const char* tag) {
    // The last argument 0 keeps a driver that the caller's environment already names; the dummy
    // drivers are only the default. This has to come before the Application is built from the
    // config.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Engine::Log::SetQuiet(true);
    Engine::AppConfig cfg;
    cfg.mode = Engine::AppConfig::Mode::Offscreen;
    cfg.width = 1280;
    cfg.height = 720;
    cfg.fixedDeltaTime = 1.f / 60.f;
    cfg.dataFolder = TempFolder(tag);
    cfg.logToFile = false;
    return cfg;
}

// Nearest-rank percentile. The vector is taken by value, so sorting leaves the caller's samples in
// their order. With 300 samples and p = 0.5 the index is 0.5 * 299 + 0.5 = 150; with 5000 and p =
// 0.99 it is 4949, which leaves 50 slower samples above it. No samples give 0.
double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

// ---- drawing: the busiest table vs bare SDL_RenderCopy of final-size textures

void BM_DrawBusiestTable(benchmark::State& state) {
    auto cfg = BenchConfig("draw");
    cfg.drawEveryFrame = true;
    cfg.layeredDrawing = false;  // the whole table every frame, as the bare loop draws it
    Engine::Application app(cfg);
    Engine::SceneManager::Register("busy", EngineBench::BuildBusyTable);
    app.LoadSceneNow("busy");
    app.StepFrames(3);  // first sight, then prepared sprites
    // The pictures are taken from the active scene, so this must follow the load and the first
    // steps. One bare frame is then drawn before timing, to keep first-use costs out of its
    // samples.
    Engine::BareSdl::DrawLoop bare(1280, 720, EngineBench::BusyTableBlits(*app.scene()));
    bare.Frame();
    std::vector<double> engineMs, bareMs;
    for (auto _ : state) {
        // Engine and bare loop take turns within one iteration, so a slow spell of the machine
        // falls on both. The middle time stamp ends one sample and starts the other.
        auto t0 = Clock::now();
        app.Step();
        auto t1 = Clock::now();
        bare.Frame();
        auto t2 = Clock::now();
        engineMs.push_back(Ms(t1 - t0));
        bareMs.push_back(Ms(t2 - t1));
    }
    const double e = Percentile(engineMs, 0.5), b = Percentile(bareMs, 0.5);
    state.counters["engine_ms"] = e;
    state.counters["bare_ms"] = b;
    // A ratio of medians, so single slow frames hardly move it: 3 ms against 2 ms gives 1.5, and a
    // value below 1 means that the engine was faster.
    state.counters["ratio"] = e / b;
    // Saved after the loop, so that writing the file is in no sample. The name is fixed, and each
    // run replaces the picture of the one before.
    app.SaveScreenshot(std::filesystem::temp_directory_path() / "engine-bench-busiest.png");
}
BENCHMARK(BM_DrawBusiestTable)->Unit(benchmark::kMillisecond)->Iterations(300);

// Cards in flight take the slow path: every card turning a little each frame.
void BM_DrawTableInFlight(benchmark::State& state) {
    auto cfg = BenchConfig("flight");
    cfg.drawEveryFrame = true;
    Engine::Application app(cfg);
    Engine::SceneManager::Register("busy", EngineBench::BuildBusyTable);
    app.LoadSceneNow("busy");
    std::vector<Engine::Transform*> cards;
    // Only the sprites that are neither curtain nor glow are collected, told apart by object name.
    // Renaming those objects in the table's builder would make them turn with the cards.
    for (auto* sr : app.scene()->FindObjectsOfType<Engine::SpriteRenderer>())
        if (sr->gameObject().name != "curtain" && sr->gameObject().name != "glow") cards.push_back(&sr->transform());
    const int moving = static_cast<int>(state.range(0));
    float angle = 0;
    for (auto _ : state) {
        // The angle grows by one degree a frame and is set, not added, so it replaces the card's
        // own turn. Over the 100 iterations no angle comes twice, and each frame asks for turns
        // not drawn before.
        angle += 1.f;
        for (int i = 0; i < moving && i < static_cast<int>(cards.size()); ++i)
            cards[static_cast<std::size_t>(i)]->SetLocalZDegrees(angle);
        app.Step();
    }
    state.counters["moving_cards"] = moving;
}
BENCHMARK(BM_DrawTableInFlight)->Arg(4)->Arg(52)->Unit(benchmark::kMillisecond)->Iterations(100);

// A deal in progress (one card in flight over the busiest table), drawn every
// frame by the software renderer, against a plain loop drawing the same
// picture (every picture blended, pixel by pixel, into a frame buffer).
void BM_DealFrame(benchmark::State& state) {
    auto cfg = BenchConfig("deal");
    cfg.drawEveryFrame = true;
    // Argument 1 measures layered drawing and 0 the whole table each frame; the rest of the set-up
    // is the same for both.
    cfg.layeredDrawing = state.range(0) != 0;
    Engine::Application app(cfg);
    Engine::SceneManager::Register("deal", [](Engine::Scene& s) {
        EngineBench::BuildBusyTable(s);
        EngineBench::AddDealer(s);
    });
    app.LoadSceneNow("deal");
    app.StepFrames(3);
    // The plain loop copies the table as it stands after three frames and blends that same picture
    // each time, while the engine's deal goes on. Its cost therefore stays even across the
    // samples.
    EngineBench::PlainBlitLoop plain(1280, 720, EngineBench::BusyTableBlits(*app.scene()));
    plain.Frame();
    app.StepFrames(60);  // every card size and turn prepared
    std::vector<double> engineMs, plainMs;
    double painted = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        app.Step();
        auto t1 = Clock::now();
        plain.Frame();
        auto t2 = Clock::now();
        engineMs.push_back(Ms(t1 - t0));
        plainMs.push_back(Ms(t2 - t1));
        painted += static_cast<double>(app.LastPaintedPixels());
    }
    const double e = Percentile(engineMs, 0.5), b = Percentile(plainMs, 0.5);
    state.counters["engine_ms"] = e;
    state.counters["plain_ms"] = b;
    state.counters["ratio"] = e / b;
    // The mean share of the screen painted per step. With 92160 pixels a step it is 92160 / 921600
    // = 0.1; pixels painted more than once in a frame could lift it, if the engine counts them so.
    state.counters["painted_share"] = painted / static_cast<double>(engineMs.size()) / (1280.0 * 720.0);
}
BENCHMARK(BM_DealFrame)->ArgName("layered")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(300);

// Declared early because the deal benchmark needs it; the definition stands with the idle-screen
// benchmark.
double CpuSeconds();

// The same deal in a (dummy-driver) window at 60 frames a second for 3 s.
void BM_DealCpu(benchmark::State& state) {
    auto cfg = BenchConfig("deal-cpu");
    cfg.mode = Engine::AppConfig::Mode::Window;
    // Undoes the fixed 1/60 s step of BenchConfig, as this benchmark runs against the wall clock,
    // with maxFps setting the pace.
    cfg.fixedDeltaTime = 0;
    cfg.maxFps = 60;
    Engine::Application app(cfg);
    Engine::SceneManager::Register("deal", [](Engine::Scene& s) {
        EngineBench::BuildBusyTable(s);
        EngineBench::AddDealer(s);
    });
    app.LoadSceneNow("deal");
    // Loading and the first frames are done here, before the CPU clock is first read.
    app.StepFrames(60);
    for (auto _ : state) {
        const double cpu0 = CpuSeconds();
        const auto t0 = Clock::now();
        const std::uint64_t drawn0 = app.DrawnFrames();
        while (Clock::now() - t0 < std::chrono::seconds(3)) app.Step();
        const double wall = Ms(Clock::now() - t0) / 1000.0;
        // CPU time over wall time: 0.3 s of CPU in 3 s gives 10. Both differences cover the same
        // stretch, and wall is measured rather than taken as 3 because the last step may run past
        // the end.
        state.counters["cpu_percent"] = 100.0 * (CpuSeconds() - cpu0) / wall;
        state.counters["frames_drawn_per_s"] = static_cast<double>(app.DrawnFrames() - drawn0) / wall;
    }
}
BENCHMARK(BM_DealCpu)->Unit(benchmark::kSecond)->Iterations(1);

// ---- the engine's own per-frame work with 200 objects, no drawing

class Mover : public Engine::Component {
public:
    ENGINE_COMPONENT(Mover)
    float phase = 0;
    // Overwrites x with a sine, so from the first update on each object swings between -1 and 1
    // around its parent, whatever column BuildObjects gave it. The start phase differs by object,
    // which keeps them out of step.
    void Update(float dt) override {
        phase += dt;
        transform().localPosition.x = std::sin(phase);
        transform().SetLocalZDegrees(phase * 10);
    }
};

class Waiter : public Engine::Component {
public:
    ENGINE_COMPONENT(Waiter)
    int steps = 0;
    // Starts the endless routine once. Each pass suspends twice, first to the end of the frame and
    // then for 0.05 s, which is three steps of 1/60 s, so both kinds of wait are exercised.
    void Start() override { StartRoutine(Loop()); }
    Engine::Routine Loop() {
        for (;;) {
            ++steps;
            co_await Engine::WaitForEndOfFrame{};
            co_await Engine::WaitSeconds{0.05f};
        }
    }
};

// Tests the pointer against its own box, and counts a hit only if no other collider lies in front.
// It needs a BoxCollider on the same object and a main camera, since neither pointer is checked;
// BuildObjects provides both.
class Poker : public Engine::Component {
public:
    ENGINE_COMPONENT(Poker)
    int hits = 0;
    void Update(float) override {
        if (!Engine::Input::GetPointerDown()) return;
        auto ray = Engine::Camera::Main()->ScreenPointToRay(Engine::Input::PointerPosition());
        // The second ray stops 0.01 short of the hit, so that the object's own box is not found as
        // its own obstacle: a hit at 9.9 is checked along 9.89.
        if (auto h = Engine::Physics::Raycast(*GetComponent<Engine::BoxCollider>(), ray))
            if (Engine::Physics::RaycastAll(ray, h->distance - 0.01f).empty()) ++hits;
    }
};

// `count` objects in groups of ten: all move and turn, a quarter run a
// routine, a tenth carry a collider that the scripted pointer tests.
void BuildObjects(Engine::Scene& s, int count) {
    auto& cam = s.CreateObject("Main Camera");
    cam.transform().localPosition = {0, 0, -10};
    cam.AddComponent<Engine::Camera>();
    for (int i = 0; i < count; ++i) {
        // Each tenth object opens a new root group, and the nine after it join the newest root.
        // This works because objects made with a parent do not become roots; another root created
        // inside the loop would catch the following objects. A count of 200 gives 20 groups.
        auto& parent = i % 10 == 0 ? s.CreateObject("group" + std::to_string(i)) : *s.roots().back();
        auto& o = s.CreateObject("o" + std::to_string(i), &parent);
        // Twenty objects to a row, with whole-number division for the row: i = 47 lands at x = 7 -
        // 10 = -3 and y = 2 - 5 = -3.
        o.transform().localPosition = {static_cast<float>(i % 20) - 10.f, static_cast<float>(i / 20) - 5.f, 0};
        o.AddComponent<Mover>().phase = static_cast<float>(i);
        if (i % 4 == 0) o.AddComponent<Waiter>();
        if (i % 10 == 0) {
            o.AddComponent<Engine::BoxCollider>().size = {0.8f, 0.8f, 0.2f};
            o.AddComponent<Poker>();
        }
    }
}

void BM_EngineFrameObjects(benchmark::State& state) {
    Engine::Application app(BenchConfig("frame"));
    const int count = static_cast<int>(state.range(0));
    // The count is captured by value, so the registered builder does not hang on a local variable
    // of this function.
    Engine::SceneManager::Register("objects", [count](Engine::Scene& s) { BuildObjects(s, count); });
    app.LoadSceneNow("objects");
    app.StepFrames(5);
    int frame = 0;
    std::vector<double> frameUs;
    for (auto _ : state) {
        // A press in the middle of the screen before each thirtieth step, released two steps later
        // (30 and 32, 60 and 62). Without it the Poker objects would return at once on each frame.
        // The events are queued before the clock is read.
        if (++frame % 30 == 0) app.ScriptPointerDown({640, 360});
        if (frame % 30 == 2) app.ScriptPointerUp({640, 360});
        const auto t0 = Clock::now();
        app.Step();
        frameUs.push_back(Ms(Clock::now() - t0) * 1000.0);
    }
    state.counters["objects"] = static_cast<double>(app.scene()->ObjectCount());
    // The median frame in microseconds, turned into nanoseconds and divided by the requested
    // count: 50 us with 200 objects is 250 ns. Groups and camera are not in the divisor, so their
    // cost is spread over the objects. Equal values for 200, 2000 and 20000 mean that the cost
    // grows in line with the count.
    state.counters["ns_per_object"] = Percentile(frameUs, 0.5) * 1000.0 / count;
}
// With no fixed iteration count the library picks one itself and may call the function several
// times, which is why all set-up is inside it.
BENCHMARK(BM_EngineFrameObjects)->ArgName("objects")->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// ---- key/value store: committed writes, and frames that write

void BM_StoreCommittedWrite(benchmark::State& state) {
    const std::string folder = TempFolder("store");
    Engine::Log::SetQuiet(true);
    Engine::KeyValueStore store(folder + "/store.sqlite");
    std::vector<double> us;
    int i = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        // The round number makes each value differ from the stored one, and the 120 added
        // characters give it a steady size. Save is inside the timed part, so a sample covers both
        // writes and the commit.
        store.SetString("sync_game", "round " + std::to_string(++i) + std::string(120, 'x'));
        store.SetInt("frame", i);
        store.Save();
        us.push_back(Ms(Clock::now() - t0) * 1000.0);
    }
    state.counters["p50_us"] = Percentile(us, 0.5);
    state.counters["p99_us"] = Percentile(us, 0.99);
    state.counters["max_us"] = *std::max_element(us.begin(), us.end());
}
BENCHMARK(BM_StoreCommittedWrite)->Unit(benchmark::kMicrosecond)->Iterations(5000);

// Changes three keys on each frame: the frame number alters both strings, and the number flips
// between 1 and -1. It does not call Save, so the timed step shows what the engine itself does
// with such writes.
class TurnWriter : public Engine::Component {
public:
    ENGINE_COMPONENT(TurnWriter)
    void Update(float) override {
        const int f = static_cast<int>(Engine::Time::FrameCount());
        Engine::Store().SetString("sync_game", "turn " + std::to_string(f) + std::string(200, 'y'));
        Engine::Store().SetString("sync_account", "account " + std::to_string(f));
        Engine::Store().SetInt("music", f % 2 ? 1 : -1);
    }
};

void BM_FrameWithStoreWrites(benchmark::State& state) {
    Engine::Application app(BenchConfig("frame-write"));
    Engine::SceneManager::Register("writer", [](Engine::Scene& s) { s.CreateObject("w").AddComponent<TurnWriter>(); });
    app.LoadSceneNow("writer");
    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = Clock::now();
        app.Step();
        ms.push_back(Ms(Clock::now() - t0));
    }
    state.counters["p99_ms"] = Percentile(ms, 0.99);
    // Reading the largest element needs at least one sample, which the fixed iteration count
    // ensures.
    state.counters["max_ms"] = *std::max_element(ms.begin(), ms.end());
}
BENCHMARK(BM_FrameWithStoreWrites)->Unit(benchmark::kMicrosecond)->Iterations(5000);

// ---- an idle screen: nothing moves, no input, in a (dummy-driver) window

double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void BM_IdleScreenCpu(benchmark::State& state) {
    auto cfg = BenchConfig("idle");
    cfg.mode = Engine::AppConfig::Mode::Window;
    cfg.fixedDeltaTime = 0;
    cfg.maxFps = 60;
    Engine::Application app(cfg);
    Engine::SceneManager::Register("busy", EngineBench::BuildBusyTable);
    app.LoadSceneNow("busy");
    app.StepFrames(10);
    for (auto _ : state) {
        const double cpu0 = CpuSeconds();
        const auto t0 = Clock::now();
        const std::uint64_t drawn0 = app.DrawnFrames();
        // Counts steps, while DrawnFrames counts drawings. At 60 frames a second about 180 steps
        // fit into 3 s, and the gap between the two counters shows how many steps drew nothing.
        int frames = 0;
        while (Clock::now() - t0 < std::chrono::seconds(3)) {
            app.Step();
            ++frames;
        }
        const double wall = Ms(Clock::now() - t0) / 1000.0;
        state.counters["cpu_percent"] = 100.0 * (CpuSeconds() - cpu0) / wall;
        state.counters["frames"] = frames;
        state.counters["frames_drawn"] = static_cast<double>(app.DrawnFrames() - drawn0);
    }
}
BENCHMARK(BM_IdleScreenCpu)->Unit(benchmark::kSecond)->Iterations(1);

// ---- resident memory with the busiest table on screen

double RssMb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void BM_ResidentMemoryBusiestTable(benchmark::State& state) {
    auto cfg = BenchConfig("memory");
    cfg.drawEveryFrame = true;
    Engine::Application app(cfg);
    Engine::SceneManager::Register("busy", EngineBench::BuildBusyTable);
    app.LoadSceneNow("busy");
    for (auto _ : state) app.StepFrames(120);
    // Read while the application is still alive. The figure is for the whole process, so memory
    // kept from benchmarks that ran earlier is in it too.
    state.counters["rss_mb"] = RssMb();
}
BENCHMARK(BM_ResidentMemoryBusiestTable)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- start to first frame, whole processes, alternating

// Runs a process; returns the time from spawning it to its first line on
// stdout (its first frame) and to its exit, or negative values on failure.
struct ProcessTimes {
    // Negative means not measured, and callers test for less than zero. A child that ends well
    // without printing leaves only firstFrameMs negative.
    double firstFrameMs = -1, exitMs = -1;
};
ProcessTimes RunProcess(const std::string& exe, const std::vector<std::string>& args) {
    // The pointers lead into the caller's strings, which stay alive through the spawn. The list
    // starts with the program itself and must end with a null pointer.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(exe.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the write end of the pipe, and the read end, of use only
    // to the parent, is closed in the child.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const auto t0 = Clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its own write end. Otherwise the pipe would never report its end
    // after the child exits, and the draining loop below would wait for ever.
    close(fds[1]);
    ProcessTimes times;
    // posix_spawn returns its error number directly. There is no child to wait for then, and both
    // times stay negative.
    if (rc != 0) {
        close(fds[0]);
        return times;
    }
    char c;
    // Blocks until the first byte arrives, so the child has to flush its line right after the
    // frame, as the start probe does.
    if (read(fds[0], &c, 1) == 1) times.firstFrameMs = Ms(Clock::now() - t0);
    // Drains the rest until the child closes its end, so that the child cannot get stuck on a full
    // pipe.
    while (read(fds[0], &c, 1) > 0) {}
    close(fds[0]);
    int status = 0;
    // Collects the child, so no zombie process stays behind, and gives its exit status. A start
    // counts only with exit code 0: the probe returns 3 when it has not drawn exactly one frame,
    // and the time already taken is then dropped.
    waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        times.exitMs = Ms(Clock::now() - t0);
    else
        times.firstFrameMs = -1;
    return times;
}

void BM_StartToFirstFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string folder = TempFolder("start");
    const bool offscreen = state.range(0) != 0;
    // The probe reads its data folder from the first argument and the switch from the second, so
    // the folder has to come first. The folder is emptied once per run and not per iteration; only
    // the first start meets it empty, and the median hides that one.
    std::vector<std::string> bareArgs, engineArgs{folder};
    if (offscreen) {
        bareArgs.push_back("--offscreen");
        engineArgs.push_back("--offscreen");
    }
    std::vector<double> bare, engine, bareExit, engineExit;
    for (auto _ : state) {
        const ProcessTimes b = RunProcess(ENGINE_BARE_START, bareArgs);
        const ProcessTimes e = RunProcess(ENGINE_START_PROBE, engineArgs);
        if (b.firstFrameMs < 0 || e.firstFrameMs < 0) {
            state.SkipWithError("a start-up process failed");
            return;
        }
        bare.push_back(b.firstFrameMs);
        engine.push_back(e.firstFrameMs);
        bareExit.push_back(b.exitMs);
        engineExit.push_back(e.exitMs);
    }
    const double b = Percentile(bare, 0.5), e = Percentile(engine, 0.5);
    state.counters["bare_ms"] = b;
    state.counters["engine_ms"] = e;
    state.counters["ratio"] = e / b;
    state.counters["bare_exit_ms"] = Percentile(bareExit, 0.5);
    state.counters["engine_exit_ms"] = Percentile(engineExit, 0.5);
}
BENCHMARK(BM_StartToFirstFrame)->ArgName("offscreen")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(30);

#ifdef VANTEL_GAME
// The real game's start in a window on the dummy video driver, against bare
// SDL2's start, alternating: from spawning to its first presented frame (the
// loading screen) and to the lobby's first frame (the first frame of the game
// scene, after the loading screen's half-second pause). The game tells its
// frames by ENGINE_FRAME_MARKS lines.
struct GameTimes {
    // Both stay negative until their line is seen, and RunGame also returns them so after a failed
    // exit.
    double firstFrameMs = -1, lobbyMs = -1;
};
GameTimes RunGame(const std::string& dataFolder) {
    std::filesystem::create_directories(dataFolder);
    const std::string exe = VANTEL_GAME;
    std::vector<std::string> args{exe, "--data-dir=" + dataFolder, "--frames", "60"};
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not change between here and the
    // spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // Set only around the spawn: the child gets its copy of the environment there, and the bare
    // process started in the next round does not see the variable.
    setenv("ENGINE_FRAME_MARKS", "1", 1);
    const auto t0 = Clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
    unsetenv("ENGINE_FRAME_MARKS");
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    GameTimes times;
    if (rc != 0) {
        close(fds[0]);
        return times;
    }
    std::string line;
    char c;
    // Read byte by byte so that the clock is taken as soon as a line ends. The loop goes on to the
    // end of the output even when both times are known, which keeps the game from blocking on a
    // full pipe.
    while (read(fds[0], &c, 1) == 1) {
        if (c != '\n') {
            line += c;
            continue;
        }
        const double at = Ms(Clock::now() - t0);
        if (line.rfind("frame ", 0) == 0) {
            // Only the first match counts for each time, and one line may set both. The scene name
            // needs a blank on either side, so a longer name that contains it does not match.
            if (times.firstFrameMs < 0) times.firstFrameMs = at;
            if (times.lobbyMs < 0 && line.find(" GameScene ") != std::string::npos) times.lobbyMs = at;
        }
        line.clear();
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return times;
}

void BM_GameStart(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string folder = TempFolder("game-start");
    std::vector<double> bare, first, lobby;
    // A start as on any day but the first: the data folder (store, log) is
    // made by one run before the timed ones.
    RunGame(folder + "/data");
    for (auto _ : state) {
        const ProcessTimes b = RunProcess(ENGINE_BARE_START, {});
        const GameTimes g = RunGame(folder + "/data");
        // The lobby time is required as well, so a game that ends before reaching that scene stops
        // the benchmark with an error instead of adding a negative sample.
        if (b.firstFrameMs < 0 || g.firstFrameMs < 0 || g.lobbyMs < 0) {
            state.SkipWithError("a start-up process failed");
            return;
        }
        bare.push_back(b.firstFrameMs);
        first.push_back(g.firstFrameMs);
        lobby.push_back(g.lobbyMs);
    }
    const double b = Percentile(bare, 0.5), f = Percentile(first, 0.5);
    state.counters["bare_ms"] = b;
    state.counters["first_frame_ms"] = f;
    state.counters["ratio"] = f / b;
    state.counters["lobby_ms"] = Percentile(lobby, 0.5);
}
BENCHMARK(BM_GameStart)->Unit(benchmark::kMillisecond)->Iterations(15);
#endif

}  // namespace

BENCHMARK_MAIN();
