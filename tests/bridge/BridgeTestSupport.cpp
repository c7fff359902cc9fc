/*
 * Renders argument lists as text and loads scenes for the fixture, handing the controller it
 * creates to the entry object while keeping a plain pointer to it.
 */
#include "BridgeTestSupport.h"

namespace BridgeTest {

// An empty list gives "()"; the separator goes before each element but the first.
std::string Describe(const Logic::Args& args) {
    std::string out = "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) out += ", ";
        out += args[i].TypeName() + " " + args[i].ToText();
    }
    return out + ")";
}

void SceneFixture::SetUp() { Open(OffscreenConfig(FrameTime, 320, 180)); }

void SceneFixture::Load(std::function<void(Engine::Scene&)> build, Options options) {
    // Cleared first, so that it stays null when this load makes no ProbeController.
    probeController = nullptr;
    LoadScene([this, build, options](Engine::Scene& s) {
        if (options.withEntry) {
            Engine::GameObject& holder = s.CreateObject("entry");
            if (options.factory) {
                holder.AddComponent<VantelBridge::GameMainLogic>(options.factory);
            } else {
                holder.AddComponent<VantelBridge::GameMainLogic>(
                    [this](VantelBridge::GameMainLogic&) -> std::unique_ptr<Logic::ILogicControllerAdvanced> {
                        auto made = std::make_unique<ProbeController>();
                        // Taken before ownership leaves with the return value.
                        probeController = made.get();
                        return made;
                    });
            }
        }
        if (build) build(s);
    });
    // Null when the scene was built without an entry.
    entry = scene().FindObjectOfType<VantelBridge::GameMainLogic>();
    if (options.withEntry) {
        ASSERT_NE(entry, nullptr);
        if (!options.factory) {
            ASSERT_NE(probeController, nullptr);
        }
    }
    if (options.runFirstFrame) Step();
}

}  // namespace BridgeTest
