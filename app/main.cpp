// vantel: the game. Opens the loading scene, which loads the game scene; see
// app/game/GameScene.h for what the scene holds and PlayOptions.h for the
// command line.

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/game/Autopilot.h"
#include "app/game/GameIcon.h"
#include "app/game/GameScene.h"
#include "engine/CommandLine.h"
#include "app/game/PlayOptions.h"
#include "bridge/GameMainLogic.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "logic/TimingRandom.h"
#include "model/Utils.h"
#include "services/EngineServices.h"
#include "services/score/ScoreClient.h"
#include "views/BackgroundMusic.h"
#include "views/art/CardArtLibrary.h"

#ifndef VANTEL_VERSION
#define VANTEL_VERSION "0"
#endif
#ifndef VANTEL_ASSETS_DIR
#define VANTEL_ASSETS_DIR ""
#endif

namespace {

// The language files: $VANTEL_ASSETS, else the installed assets next to the
// program (<bin>/../share/vantel), else ./assets, else the source tree's.
std::string AssetsRoot() {
    if (const char* env = std::getenv("VANTEL_ASSETS"); env != nullptr && *env != '\0') return env;
    std::error_code ignored;
    const auto holdsLanguages = [&](const std::filesystem::path& root) {
        return std::filesystem::exists(root / "Languages" / "english.txt", ignored);
    };
#ifdef VANTEL_INSTALLED_ASSETS
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ignored);
    if (!self.empty() && holdsLanguages(self.parent_path() / VANTEL_INSTALLED_ASSETS))
        return (self.parent_path() / VANTEL_INSTALLED_ASSETS).lexically_normal().string();
#endif
    if (holdsLanguages("assets")) return "assets";
    return VANTEL_ASSETS_DIR;
}

// Counts how often a state has become active, after each frame.
struct HoldWatch {
    std::string state;
    int count = 1;
    int seen = 0;
    std::string last;

    bool Reached(Engine::Application& app) {
        if (state.empty() || app.scene() == nullptr) return false;
        auto* entry = app.scene()->FindObjectOfType<VantelBridge::GameMainLogic>();
        const std::string now = entry ? entry->ActiveStateName() : std::string();
        const bool entered = now != last && now == state;
        last = now;
        return entered && ++seen == count;
    }
};

}  // namespace

int main(int argc, char** argv) {
    const std::string program = "vantel";
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const VantelGame::PlayOptions options = VantelGame::ParsePlayOptions(arguments);
    if (!options.error.empty()) {
        std::fputs(Engine::CommandLine::ErrorText(program, options.error).c_str(), stderr);
        return 2;
    }
    if (options.help) {
        std::fputs(VantelGame::UsageText(program).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("%s %s\n", program.c_str(), VANTEL_VERSION);
        return 0;
    }
    if (!options.offscreen && !VantelGame::DisplayAvailable()) {
        std::fputs(VantelGame::NoDisplayText(program).c_str(), stderr);
        return 3;
    }

    Engine::AppConfig config;
    config.title = "Vantel";
    config.mode = options.offscreen ? Engine::AppConfig::Mode::Offscreen : Engine::AppConfig::Mode::Window;
    config.width = options.width;
    config.height = options.height;
    config.fullscreen = options.fullscreen;
    // A window of any shape is laid out for that shape, as --size would: no bars.
    config.fitWindow = true;
    config.dataFolder = options.dataDir;
    config.assetsRoot = AssetsRoot();
    if (options.offscreen) {
        config.fixedDeltaTime = 1.0f / 60.0f;
        config.audio = false;
    }
    // The autopilot plays at four times the speed: every frame covers four frames' time.
    if (options.autoplay) config.fixedDeltaTime = 4.0f / 60.0f;
    if (options.seed) {
        Utils::Seed(*options.seed);
        Logic::SeedTiming(*options.seed);
    }

    EngineServices::Install();
    VantelGame::SceneSettings settings;
    settings.autoplay = options.autoplay;
    settings.autoplayMenu = options.autoplayMenu;
    VantelGame::RegisterScenes(settings);

#ifdef __EMSCRIPTEN__
    // The page mounts the browser's stored files at /data before main runs
    // (app/web/storage.js); the texts and fonts come packed with the game.
    config.dataFolder = "/data/";
    config.assetsRoot = "/assets";
#endif

    try {
#ifdef __EMSCRIPTEN__
        // The browser calls the frames after main has given up its stack:
        // the application lives on the heap for the page's life.
        static Engine::Application* const webApp = new Engine::Application(config);
        Engine::Application& app = *webApp;
#else
        Engine::Application app(config);
#endif
        if (!options.scoreServer.empty()) {
            try {
                ScoreClient::SetServerAddress(options.scoreServer == "none" ? std::string() : options.scoreServer);
            } catch (const std::invalid_argument& refused) {
                std::fprintf(stderr, "%s: --score-server: %s\n", program.c_str(), refused.what());
                return 2;
            }
        }
#ifdef __EMSCRIPTEN__
        return app.Run("LoadingScene");
#endif
        const int frames = options.frames > 0 ? options.frames : (options.offscreen ? 600 : -1);
        // What the first screens do not need is made during the loading pause,
        // once the loading screen shows whole (its first two frames), one piece
        // a frame: the window's icon, the music the lobby plays, then the
        // pictures of every card deck, one deck a frame (the game scene shows a
        // card of each on its settings screen, and painting them as the scene
        // is built held the lobby back after the pause).
        std::vector<std::function<void()>> duringPause;
        if (!options.offscreen)
            duringPause.emplace_back([&app] {
                if (!app.SetWindowIcon(VantelGame::GameIcon(64)))
                    Engine::Log::Warning("The window did not take its icon");
            });
        if (config.audio) duringPause.emplace_back([] { VantelViews::BackgroundMusic::Tune(); });
        for (const std::shared_ptr<Engine::SpriteCollection>& deck : VantelArt::InstallCardArt())
            duringPause.emplace_back([deck] { deck->Count(); });  // the first look paints it
        app.LoadSceneNow("LoadingScene");
        HoldWatch hold;
        hold.state = options.holdState;
        hold.count = options.holdCount;
        for (int i = 0; (frames < 0 || i < frames) && !app.QuitRequested(); ++i) {
            app.Step();
            const std::size_t piece = static_cast<std::size_t>(i) - 1;
            if (i >= 1 && piece < duringPause.size()) duringPause[piece]();
            if (hold.Reached(app)) {
                // The frame's writes are committed; nothing more happens until the kill.
                std::printf("holding in %s\n", options.holdState.c_str());
                std::fflush(stdout);
                for (;;) pause();
            }
        }
        if (!options.screenshot.empty()) app.SaveScreenshot(options.screenshot);
        if (options.autoplay && app.scene() != nullptr) {
            if (auto* pilot = app.scene()->FindObjectOfType<Autopilot>())
                std::printf("autoplay: %d games and %d deals played to their end\n", pilot->GamesFinished(),
                            pilot->DealsFinished());
        }
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s: cannot run: %s\n", program.c_str(), failure.what());
        if (!options.offscreen) std::fputs(VantelGame::NoDisplayText(program).c_str(), stderr);
        return 1;
    }
}
