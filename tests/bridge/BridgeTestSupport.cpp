#include "BridgeTestSupport.h"

#include "engine/Log.h"

#include <atomic>
#include <unistd.h>

namespace BridgeTest {

std::string Describe(const Logic::Args& args) {
    std::string out = "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) out += ", ";
        out += args[i].TypeName() + " " + args[i].ToText();
    }
    return out + ")";
}

void SceneFixture::SetUp() {
    static std::atomic<int> counter{0};
    dataDir = std::filesystem::temp_directory_path() /
              ("vantel-bridge-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dataDir);
    Engine::Log::SetSink([this](Engine::LogLevel level, const std::string& line) {
        if (level == Engine::LogLevel::Error) errors.push_back(line);
    });
    Engine::Log::SetQuiet(true);
    Engine::AppConfig cfg;
    cfg.mode = Engine::AppConfig::Mode::Offscreen;
    cfg.fixedDeltaTime = FrameTime;
    cfg.dataFolder = dataDir.string();
    cfg.audio = false;
    cfg.logToFile = false;
    cfg.width = 320;
    cfg.height = 180;
    app = std::make_unique<Engine::Application>(cfg);
}

void SceneFixture::TearDown() {
    app.reset();
    Engine::Log::SetSink({});
    Engine::Log::SetQuiet(false);
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
}

void SceneFixture::Load(std::function<void(Engine::Scene&)> build, Options options) {
    probeController = nullptr;
    Engine::SceneManager::Register("BridgeTest", [this, build, options](Engine::Scene& s) {
        hook = &s.CreateObject("hook").AddComponent<FrameHook>();
        if (options.withEntry) {
            Engine::GameObject& holder = s.CreateObject("entry");
            if (options.factory) {
                holder.AddComponent<GameMainLogic>(options.factory);
            } else {
                holder.AddComponent<GameMainLogic>(
                    [this](GameMainLogic&) -> std::unique_ptr<Logic::ILogicControllerAdvanced> {
                        auto made = std::make_unique<ProbeController>();
                        probeController = made.get();
                        return made;
                    });
            }
        }
        if (build) build(s);
    });
    app->LoadSceneNow("BridgeTest");
    entry = scene().FindObjectOfType<GameMainLogic>();
    if (options.withEntry) {
        ASSERT_NE(entry, nullptr);
        if (!options.factory) {
            ASSERT_NE(probeController, nullptr);
        }
    }
    if (options.runFirstFrame) Step();
}

}  // namespace BridgeTest
