// The platform and the frame loop: a window or an offscreen surface, events,
// pacing, and the frame steps in their order.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Device.h"
#include "engine/Internal.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/sdl/SdlGlue.h"

namespace Engine {

namespace {
Application* currentApp = nullptr;

Key MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_SPACE: return Key::Space;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        default: return Key::Unknown;
    }
}
}  // namespace

struct Application::Impl {
    bool offscreen = true;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* target = nullptr;  // offscreen
    std::unique_ptr<Sdl::Drawer> drawer;
    Uint64 lastCounter = 0;
    std::uint64_t lastFingerprint = 0;
    bool forceRedraw = true;
    std::uint64_t drawn = 0;
    // ENGINE_FRAME_MARKS set: a line on stdout after each presented frame
    // ("frame <n> <scene> <bytes in textures> <pixels painted>"), so that a
    // parent process can time the start-up and follow what the drawing keeps.
    bool markFrames = false;
    void MarkFrame(const Scene* s) const {
        std::printf("frame %llu %s %zu %llu\n", static_cast<unsigned long long>(drawn), s ? s->name().c_str() : "-",
                    drawer->TextureBytes(), static_cast<unsigned long long>(drawer->LastPaintedPixels()));
        std::fflush(stdout);
    }

    struct Scripted {
        enum Type { Down, Move, Up, KDown, KUp, Text } type;
        Vector2 pos;
        Key key;
        std::string text;
    };
    std::vector<Scripted> scripted;

    // A key goes to an open text entry first.
    static bool TextEntryKey(Key key, InputState& input) {
        if (!TextEntry::Current()) return false;
        switch (key) {
            case Key::Return: TextEntry::FeedReturn(); return true;
            case Key::Escape: TextEntry::FeedEscape(); return true;
            case Key::Backspace: TextEntry::FeedBackspace(); return true;
            default: (void)input; return false;
        }
    }

    // A dropped file's path belongs to the event and is freed here.
    static void TakeDrop(SDL_Event& e, InputState& input) {
        if (e.drop.file == nullptr) return;
        input.FileDropped(e.drop.file);
        SDL_free(e.drop.file);
        e.drop.file = nullptr;
    }
    // Offscreen nothing else is polled, but drops still come through the
    // platform's queue (a browser's file picker and the tests push them there).
    static void TakeQueuedDrops(InputState& input) {
        SDL_Event e;
        while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_DROPFILE, SDL_DROPFILE) > 0) TakeDrop(e, input);
    }

    void ApplyScripted(InputState& input) {
        for (const Scripted& s : scripted) {
            switch (s.type) {
                case Scripted::Down: input.PointerDown(s.pos); break;
                case Scripted::Move: input.PointerMove(s.pos); break;
                case Scripted::Up: input.PointerUp(s.pos); break;
                case Scripted::KDown:
                    if (!TextEntryKey(s.key, input)) input.KeyDown(s.key);
                    break;
                case Scripted::KUp: input.KeyUp(s.key); break;
                case Scripted::Text: TextEntry::FeedText(s.text); break;
            }
        }
        scripted.clear();
    }

    Vector2 WindowToLogical(float wx, float wy) const {
        int ww = 1, wh = 1, ow = 1, oh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        float lx, ly;
        drawer->OutputToLogical(wx * static_cast<float>(ow) / std::max(1, ww),
                                wy * static_cast<float>(oh) / std::max(1, wh), lx, ly);
        return {lx, ly};
    }

    // The logical screen of a window that `fitWindow` lets follow its size.
    void FitLogicalToOutput(AppConfig& cfg) {
        int ow = 1, oh = 1;
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        if (cfg.fitWindow && ow > 0 && oh > 0) {
            cfg.width = ow;
            cfg.height = oh;
            drawer->SetLogicalSize(ow, oh);
        }
        drawer->SetOutputSize(ow, oh);
    }

    void PollEvents(InputState& input, bool& quit, AppConfig& cfg) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: quit = true; break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                        FitLogicalToOutput(cfg);
                    forceRedraw = true;
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT)
                        input.PointerDown(
                            WindowToLogical(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT)
                        input.PointerUp(
                            WindowToLogical(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                    break;
                case SDL_MOUSEMOTION:
                    input.PointerMove(WindowToLogical(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                    break;
                case SDL_KEYDOWN:
                    if (!e.key.repeat) {
                        const Key k = MapKey(e.key.keysym.sym);
                        if (!TextEntryKey(k, input)) input.KeyDown(k);
                    } else if (e.key.keysym.sym == SDLK_BACKSPACE && TextEntry::Current()) {
                        TextEntry::FeedBackspace();
                    }
                    break;
                case SDL_KEYUP: input.KeyUp(MapKey(e.key.keysym.sym)); break;
                case SDL_TEXTINPUT: TextEntry::FeedText(e.text.text); break;
                case SDL_DROPFILE: TakeDrop(e, input); break;
                default: break;
            }
        }
    }

    void Present() {
        if (!offscreen)
            SDL_RenderPresent(renderer);
        else
            SDL_RenderFlush(renderer);
    }
};

Application::Application(AppConfig config) : cfg(std::move(config)), impl(std::make_unique<Impl>()) {
    if (currentApp) throw std::logic_error("Application: only one application can exist at a time");
#if defined(__GLIBC__)
    // Pictures and textures are large, made once and freed when unused: give each
    // large block its own mapping, so that the memory of a freed one goes back to
    // the system at once instead of staying in the heap (the allocator would
    // otherwise raise this threshold after the first large free).
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    if (cfg.width <= 0 || cfg.height <= 0) throw std::invalid_argument("Application: the screen size must be positive");
    Time::Reset();
    Device::SetAppName(cfg.appName);
    if (!cfg.dataFolder.empty()) Device::SetDataFolder(cfg.dataFolder);
    if (!cfg.assetsRoot.empty()) Resources::SetRoot(cfg.assetsRoot);
    impl->offscreen = cfg.mode == AppConfig::Mode::Offscreen;
    if (const char* marks = std::getenv("ENGINE_FRAME_MARKS"); marks && *marks) impl->markFrames = true;

    const std::string data = Device::DataFolder();
    if (cfg.logToFile) Log::SetFile(data + "log.txt");

    const Uint32 systems = SDL_INIT_TIMER | SDL_INIT_EVENTS | (impl->offscreen ? 0u : SDL_INIT_VIDEO);
    if (SDL_Init(systems) != 0)
        throw std::runtime_error(std::string("Application: SDL cannot start: ") + SDL_GetError());
    if (impl->offscreen) {
        impl->target = SDL_CreateRGBSurfaceWithFormat(0, cfg.width, cfg.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (impl->target) impl->renderer = SDL_CreateSoftwareRenderer(impl->target);
    } else {
        Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI |
                       (cfg.resizable ? static_cast<Uint32>(SDL_WINDOW_RESIZABLE) : 0u);
        int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = cfg.width, h = cfg.height;
        if (cfg.fullscreen) {
            flags |= static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP);
            // The window is made as large as the desktop from the start: a window manager
            // that does not take the full-screen request (or takes it late) still shows
            // the whole picture, not the window's first size cut out of a larger one.
            SDL_DisplayMode desktop;
            if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
                x = y = 0;
                w = desktop.w;
                h = desktop.h;
            }
        }
        impl->window = SDL_CreateWindow(cfg.title.c_str(), x, y, w, h, flags);
        if (impl->window) {
            const char* forced = std::getenv("VANTEL_SOFTWARE_RENDERER");
            if (!forced || !*forced)
                impl->renderer =
                    SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!impl->renderer) {
        const std::string why = SDL_GetError();
        if (impl->window) SDL_DestroyWindow(impl->window);
        if (impl->target) SDL_FreeSurface(impl->target);
        SDL_Quit();
        throw std::runtime_error("Application: cannot create a renderer: " + why);
    }
    impl->drawer = std::make_unique<Sdl::Drawer>(impl->renderer, cfg.width, cfg.height);
    if (!impl->offscreen) impl->FitLogicalToOutput(cfg);
    // The software renderer's output keeps its picture from one draw to the
    // next (an accelerated one's back buffer does not): there, only what
    // changed is painted again.
    SDL_RendererInfo info{};
    if (cfg.layeredDrawing && SDL_GetRendererInfo(impl->renderer, &info) == 0 &&
        (info.flags & SDL_RENDERER_SOFTWARE) != 0)
        impl->drawer->SetLayered(true);
    impl->drawer->SetTiled(cfg.tiledPictures);
    // The sound device opens at the first sound played: start-up does not wait for it.
    if (cfg.audio) AudioDevice::openOnFirstUse = [] { return Sdl::OpenAudio(); };

#ifdef __EMSCRIPTEN__
    KeyValueStore::AfterCommit = [] { EM_ASM(if (Module.vantelSync) Module.vantelSync();); };
#endif
    kvStore = cfg.storeFile.empty() ? std::make_unique<KeyValueStore>()
                                    : std::make_unique<KeyValueStore>(data + cfg.storeFile);
    InputState::current = &input;
    currentApp = this;
    if (Screen::NeverSleep()) Screen::SetNeverSleep(true);
}

Application::~Application() {
    // Scene first: its OnDestroy steps may still use the store and audio.
    Detail::UnloadActiveScene();
    if (auto e = TextEntry::Current()) e->Close(true);
    kvStore.reset();
    AudioDevice::openOnFirstUse = nullptr;
    Sdl::CloseAudio();
    impl->drawer.reset();
    Sdl::ShutdownFonts();
    if (impl->renderer) SDL_DestroyRenderer(impl->renderer);
    if (impl->target) SDL_FreeSurface(impl->target);
    if (impl->window) SDL_DestroyWindow(impl->window);
    SDL_Quit();
    InputState::current = nullptr;
    currentApp = nullptr;
    Log::SetFile("");
}

Application* Application::Current() { return currentApp; }
Scene* Application::scene() const { return SceneManager::Active(); }

int Application::Run(const std::string& firstScene) {
    LoadSceneNow(firstScene);
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: it calls one frame per display refresh, and
    // this call does not return.
    emscripten_set_main_loop_arg(
        [](void* app) {
            auto* self = static_cast<Application*>(app);
            if (self->quitRequested) {
                // What closing a window does: the scene's teardown stores
                // the game and the store commits (and is written back);
                // then the page says the game has ended.
                emscripten_cancel_main_loop();
                Detail::UnloadActiveScene();
                self->kvStore->Save();
                EM_ASM(if (Module.onQuit) Module.onQuit(););
                return;
            }
            self->Step();
        },
        this, 0, true);
#else
    while (!quitRequested) Step();
#endif
    return 0;
}

void Application::LoadSceneNow(const std::string& name) {
    Detail::LoadSceneNow(name);
    impl->forceRedraw = true;
}

void Application::Step() {
    // Pacing (window mode): a frame starts no earlier than one frame budget
    // after the previous one, and the loop sleeps meanwhile (input that
    // arrives is read by the next frame). The first frame starts at once.
#ifndef __EMSCRIPTEN__  // the browser paces its frames itself
    if (!impl->offscreen && cfg.maxFps > 0 && impl->lastCounter != 0) {
        const double budget = 1.0 / cfg.maxFps;
        const double since = static_cast<double>(SDL_GetPerformanceCounter() - impl->lastCounter) /
                             static_cast<double>(SDL_GetPerformanceFrequency());
        const int ms = static_cast<int>((budget - since) * 1000.0);
        if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
    }
#endif
    // Frame time: fixed, or measured (bounded so a stall does not jump the game).
    const Uint64 now = SDL_GetPerformanceCounter();
    float dt = cfg.fixedDeltaTime;
    if (dt <= 0) {
        dt = impl->lastCounter == 0 ? 1.f / static_cast<float>(std::max(1, cfg.maxFps))
                                    : static_cast<float>(static_cast<double>(now - impl->lastCounter) /
                                                         static_cast<double>(SDL_GetPerformanceFrequency()));
        dt = std::clamp(dt, 0.f, 0.25f);
    }
    impl->lastCounter = now;
    Time::BeginFrame(dt);

    // 1. input. Offscreen there are no window events, but SIGTERM and SIGINT
    // still arrive as the platform's quit event, as a window's close does.
    if (!impl->offscreen)
        impl->PollEvents(input, quitRequested, cfg);
    else {
        if (SDL_QuitRequested()) quitRequested = true;
        impl->TakeQueuedDrops(input);
    }
    impl->ApplyScripted(input);
    input.BeginFrame();
    Sdl::SyncTextInput(!impl->offscreen);

    // 2. update
    Scene* s = SceneManager::Active();
    if (s) s->RunUpdate(dt);

    // 3. draw (a window only when something changed)
    if (!impl->offscreen || cfg.drawEveryFrame) {
        const std::uint64_t fp = impl->drawer->Fingerprint(s);
        if (cfg.drawEveryFrame || impl->forceRedraw || fp != impl->lastFingerprint) {
            impl->drawer->Draw(s, true, impl->forceRedraw);
            impl->Present();
            impl->lastFingerprint = fp;
            impl->forceRedraw = false;
            ++impl->drawn;
            if (impl->markFrames) impl->MarkFrame(s);
        }
    }

    // 4. frame end
    FrameEnd();

    // Further game steps of this frame, not drawn (Time::StepsPerFrame). Input
    // already queued goes on being applied in order; nothing new is read.
    for (int step = 1; step < Time::StepsPerFrame() && !quitRequested; ++step) {
        Time::BeginFrame(dt);
        input.BeginFrame();
        if (Scene* active = SceneManager::Active()) active->RunUpdate(dt);
        FrameEnd();
    }
}

void Application::FrameEnd() {
    Time::SetInFrameEnd(true);
    if (Scene* s = SceneManager::Active()) s->RunFrameEnd(Time::FrameCount(), Time::TimeSinceStart());
    kvStore->CommitFrame();
    if (SceneManager::Active()) {
        const std::string before = SceneManager::ActiveName();
        Detail::ProcessPendingSceneLoad();
        if (SceneManager::Active() && SceneManager::Active()->name() != before) impl->forceRedraw = true;
    }
    Time::SetInFrameEnd(false);
}

void Application::ScriptPointerDown(Vector2 p) {
    impl->scripted.push_back({Impl::Scripted::Down, p, Key::Unknown, {}});
}
void Application::ScriptPointerMove(Vector2 p) {
    impl->scripted.push_back({Impl::Scripted::Move, p, Key::Unknown, {}});
}
void Application::ScriptPointerUp(Vector2 p) { impl->scripted.push_back({Impl::Scripted::Up, p, Key::Unknown, {}}); }
void Application::ScriptKeyDown(Key k) { impl->scripted.push_back({Impl::Scripted::KDown, {}, k, {}}); }
void Application::ScriptKeyUp(Key k) { impl->scripted.push_back({Impl::Scripted::KUp, {}, k, {}}); }
void Application::ScriptText(const std::string& t) {
    impl->scripted.push_back({Impl::Scripted::Text, {}, Key::Unknown, t});
}
void Application::ScriptFileDrop(const std::string& path) { PushFileDrop(path); }

bool PushFileDrop(const std::string& path) {
    SDL_Event e{};
    e.type = SDL_DROPFILE;
    e.drop.file = SDL_strdup(path.c_str());
    if (e.drop.file == nullptr) return false;
    if (SDL_PushEvent(&e) == 1) return true;
    SDL_free(e.drop.file);
    return false;
}

bool OpenPictureChooser() {
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT({ return Module.vantelChoosePicture ? (Module.vantelChoosePicture(), 1) : 0; }) != 0;
#else
    return false;
#endif
}

void DataFolderChanged() {
    if (KeyValueStore::AfterCommit) KeyValueStore::AfterCommit();
}

Image Application::Capture() {
    Scene* s = SceneManager::Active();
    impl->drawer->Draw(s, false);
    impl->Present();
    impl->forceRedraw = true;  // the window's back buffer may now differ
    if (impl->offscreen) {
        SDL_RenderFlush(impl->renderer);
        return Sdl::SurfaceToImage(impl->target);
    }
    const SDL_Rect vp = impl->drawer->Viewport();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, vp.w, vp.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) throw std::runtime_error(std::string("Capture: ") + SDL_GetError());
    if (SDL_RenderReadPixels(impl->renderer, &vp, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
        SDL_FreeSurface(shot);
        throw std::runtime_error(std::string("Capture: cannot read the frame: ") + SDL_GetError());
    }
    Image img = Sdl::SurfaceToImage(shot);
    SDL_FreeSurface(shot);
    if (img.width() != cfg.width || img.height() != cfg.height) img = img.Scaled(cfg.width, cfg.height);
    return img;
}

void Application::SaveScreenshot(const std::string& pngPath) {
    const std::filesystem::path p(pngPath);
    std::error_code ec;
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    Capture().SavePng(pngPath);
}

std::uint64_t Application::DrawnFrames() const { return impl->drawn; }
std::size_t Application::TextureBytes() const { return impl->drawer->TextureBytes(); }
std::uint64_t Application::LastPaintedPixels() const { return impl->drawer->LastPaintedPixels(); }

void Application::ResizeWindow(int width, int height) {
    if (impl->window && width > 0 && height > 0) SDL_SetWindowSize(impl->window, width, height);
}

bool Application::SetWindowIcon(const Image& icon) {
    if (!impl->window || icon.width() <= 0 || icon.height() <= 0) return false;
    SDL_Surface* surface = Sdl::ImageToSurface(icon);
    if (!surface) return false;
    SDL_SetWindowIcon(impl->window, surface);
    SDL_FreeSurface(surface);
    return true;
}

Vector2 Application::WindowPointToScreen(Vector2 p) const {
    if (impl->offscreen) return p;
    return impl->WindowToLogical(p.x, p.y);
}

int Screen::Width() { return currentApp ? currentApp->config().width : 1280; }
int Screen::Height() { return currentApp ? currentApp->config().height : 720; }

KeyValueStore& Store() {
    if (!currentApp) throw std::logic_error("Engine::Store: no application is running");
    return currentApp->store();
}

void Quit() {
    if (!currentApp) throw std::logic_error("Engine::Quit: no application is running");
    currentApp->Quit();
}

}  // namespace Engine
