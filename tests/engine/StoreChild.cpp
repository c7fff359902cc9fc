// Child process of the store's kill test: runs the engine offscreen and, in
// every frame, writes a consistent set of values (all holding the frame's
// number). After each completed frame it prints that number, so the parent
// knows what was committed when it kills this process.
#include <cstdio>
#include <string>

#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace {
int base = 0;
int written = 0;

class Writer : public Engine::Component {
public:
    ENGINE_COMPONENT(Writer)
    void Update(float) override {
        written = base + static_cast<int>(Engine::Time::FrameCount());
        Engine::KeyValueStore& s = Engine::Store();
        for (int j = 0; j < 20; ++j) s.SetInt("k" + std::to_string(j), written);
        s.SetString("text", "value-" + std::to_string(written));
        s.SetFloat("half", static_cast<float>(written) * 0.5f);
        s.SetInt("frame", written);
    }
};
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    Engine::Log::SetQuiet(true);
    Engine::AppConfig cfg;
    cfg.mode = Engine::AppConfig::Mode::Offscreen;
    cfg.fixedDeltaTime = 0.016f;
    cfg.dataFolder = argv[1];
    cfg.audio = false;
    cfg.logToFile = false;
    Engine::Application app(cfg);
    base = app.store().GetInt("frame", 0);
    Engine::SceneManager::Register("writer", [](Engine::Scene& s) { s.CreateObject("writer").AddComponent<Writer>(); });
    app.LoadSceneNow("writer");
    for (;;) {
        app.Step();
        std::printf("%d\n", written);
        std::fflush(stdout);
    }
}
