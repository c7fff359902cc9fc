#pragma once
// Application: the platform (window or offscreen surface), the frame loop and
// the services a running game uses. One Application exists at a time.
//
// One frame, in order:
//   0. pacing: in window mode a frame starts no earlier than 1/maxFps after
//      the previous one; the loop sleeps meanwhile, so an idle screen costs
//      almost no CPU
//   1. input: platform events (or scripted input) become Input's state
//   2. update: pending Start steps, then Update(dt) of every active component
//   3. draw: sprites and text meshes back to front through the main camera
//      (skipped when nothing visible changed; a screenshot always draws)
//   4. frame end: routines resume, destroyed objects are freed, the store
//      commits this frame's writes, a requested scene load happens
//   5. while Time::StepsPerFrame() is above 1: further steps of 2 and 4 (input
//      already queued applied as usual), with the same frame time, not drawn
//
// Offscreen mode has no display at all (software renderer on a surface); it
// takes input only from the Script* calls and runs frames as fast as asked,
// with a fixed frame time when one is set. Tests run this way.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/KeyValueStore.h"
#include "engine/Math.h"

namespace Engine {

class Scene;

struct AppConfig {
    enum class Mode { Window, Offscreen };
    Mode mode = Mode::Offscreen;
    std::string title = "Vantel";
    int width = 1280;  // logical screen size
    int height = 720;
    bool resizable = true;    // window mode
    bool fullscreen = false;  // window mode: cover the whole desktop
    // Window mode: the logical screen takes the window's size in pixels, at the start
    // and at every resize, so the scene is laid out for the window's real shape (no
    // bars). Off: the logical size stays and the picture is letterboxed into the window.
    bool fitWindow = false;
    float fixedDeltaTime = 0;                // > 0: every frame covers exactly this many seconds
    int maxFps = 60;                         // window mode pacing
    std::string appName = "vantel";          // data folder name
    std::string dataFolder;                  // overrides the data folder when not empty
    std::string assetsRoot;                  // overrides Resources' root when not empty
    std::string storeFile = "store.sqlite";  // in the data folder; empty: in-memory store
    bool audio = true;                       // use the sound device, opened at the first sound (silent when it fails)
    bool drawEveryFrame = false;             // draw even when nothing changed (benchmarks)
    bool layeredDrawing = true;              // software renderer: paint again only where the picture changed
    bool tiledPictures = true;               // large pictures kept in tiles, leaving out empty and repeated ones
    bool logToFile = true;                   // append the log to <data folder>/log.txt

    // Reads --data-dir PATH, --assets PATH, --offscreen, --window,
    // --fixed-dt SECONDS and --size WxH (also as --option=value) from a
    // command line. Throws std::invalid_argument with one sentence naming
    // what was wrong (an unknown option, a bad number) and changes nothing
    // then; print it with Engine::CommandLine::ErrorText.
    void ParseCommandLine(int argc, char** argv);
    // The --help text of those options, written from the same table.
    static std::string CommandLineHelp(const std::string& program);
};

class Application {
public:
    // Opens the platform, the store and the audio device. Throws
    // std::runtime_error when the platform cannot start (message says why).
    explicit Application(AppConfig config);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    // Destroys the scene (OnDestroy steps run), then commits and closes the store.
    ~Application();

    static Application* Current();
    const AppConfig& config() const { return cfg; }

    // Loads scene `firstScene` and runs frames until Quit(). Returns 0.
    int Run(const std::string& firstScene);
    // Loads a scene at once (outside a frame): for tests and tools.
    void LoadSceneNow(const std::string& name);
    // Runs one frame / n frames (after LoadSceneNow). No pacing sleep in
    // offscreen mode.
    void Step();
    void StepFrames(int n) {
        for (int i = 0; i < n && !quitRequested; ++i) Step();
    }
    // Asks the loop to stop after the current frame.
    void Quit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

    Scene* scene() const;
    KeyValueStore& store() { return *kvStore; }

    // Scripted input (offscreen mode; also works in a window). Events are
    // queued and seen from the next frame on, in order.
    void ScriptPointerDown(Vector2 screen);
    void ScriptPointerMove(Vector2 screen);
    void ScriptPointerUp(Vector2 screen);
    void ScriptKeyDown(Key key);
    void ScriptKeyUp(Key key);
    void ScriptText(const std::string& utf8);  // typed into an open TextEntry
    // A file dropped on the window, through the platform's own drop event.
    void ScriptFileDrop(const std::string& path);

    // Draws the current state of the scene and returns / saves the picture
    // (logical size). SaveScreenshot throws std::runtime_error on failure.
    Image Capture();
    void SaveScreenshot(const std::string& pngPath);

    // Frames actually drawn so far (idle frames are not drawn).
    std::uint64_t DrawnFrames() const;
    // Bytes of pixels the drawing keeps in textures now (sprites prepared at
    // their drawn size, full-size ones of moving sprites, rendered texts).
    std::size_t TextureBytes() const;
    // Output pixels the last draw painted: the whole viewport, or with layered
    // drawing the part where the picture changed.
    std::uint64_t LastPaintedPixels() const;

    // Window mode: resizes the window (as the user would); the picture keeps
    // its aspect, letterboxed, unless `fitWindow` lets the logical screen follow.
    // Takes effect with the next frame's events.
    void ResizeWindow(int width, int height);
    // Window mode: the picture the window carries as its icon. Returns false when
    // there is no window (offscreen) or the platform refuses the picture.
    bool SetWindowIcon(const Image& icon);
    // A point in window coordinates as a logical screen point (what Input
    // reports for a pointer there). Offscreen: unchanged.
    Vector2 WindowPointToScreen(Vector2 windowPoint) const;

    struct Impl;  // SDL glue (engine/sdl)

private:
    void FrameEnd();
    AppConfig cfg;
    std::unique_ptr<Impl> impl;
    std::unique_ptr<KeyValueStore> kvStore;
    InputState input;
    bool quitRequested = false;
};

// Shortcuts to the running application's services. Store() and Quit() throw
// std::logic_error when no Application exists.
KeyValueStore& Store();
void Quit();
// Queues a file drop as the window's own drop event would (a browser build's
// file picker hands its file over this way). False when it cannot be queued.
bool PushFileDrop(const std::string& path);
// Opens the browser's file picker for a JPEG or PNG picture; the chosen file arrives as a
// file drop. False where there is no such picker (a desktop takes drops and typed paths).
bool OpenPictureChooser();
// A file in the data folder was written outside the store: a browser build then writes
// the folder back to the page's storage, as it does after the store's commits.
void DataFolderChanged();

}  // namespace Engine
