// The engine's start-up as a whole process: open the platform (window or
// offscreen), the store and the audio, build a small scene, draw and present
// the first frame, shut down. Measured against engine_bare_start.
#include <cstdio>
#include <cstring>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

int main(int argc, char** argv) {
    Engine::Log::SetQuiet(true);
    Engine::AppConfig cfg;
    cfg.mode = argc > 2 && std::strcmp(argv[2], "--offscreen") == 0 ? Engine::AppConfig::Mode::Offscreen
                                                                    : Engine::AppConfig::Mode::Window;
    cfg.dataFolder = argc > 1 ? argv[1] : "/tmp/engine-start";
    cfg.logToFile = false;
    cfg.drawEveryFrame = true;
    Engine::Application app(cfg);
    Engine::SceneManager::Register("first", [](Engine::Scene& s) {
        auto& cam = s.CreateObject("Main Camera");
        cam.transform().localPosition = {0, 0, -10};
        cam.AddComponent<Engine::Camera>();
        auto art = Engine::SpriteCollection::Create("start");
        art->Add("logo", Engine::Image(64, 64, Engine::Pixel{200, 200, 80, 255}));
        auto& sr = s.CreateObject("logo").AddComponent<Engine::SpriteRenderer>();
        sr.SetCollection(art);
        sr.SetSprite("logo");
    });
    app.LoadSceneNow("first");
    app.Step();                           // the first frame, drawn and presented
    std::fputs("first frame\n", stdout);  // the parent times start to this line
    std::fflush(stdout);
    return app.DrawnFrames() == 1 ? 0 : 3;
}
