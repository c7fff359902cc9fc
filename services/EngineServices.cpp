/*
 * Points the hooks of the text, log, model and ad services at the engine, and resets them on
 * Uninstall. The clock and the bridge are function-local statics, so the pointers handed to
 * AdsManager stay good between calls and a repeated Install passes the same objects. The bridge's
 * list of calls therefore also survives Uninstall.
 */
#include "services/EngineServices.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "model/Utils.h"
#include "services/core/ServiceLog.h"
#include "services/core/TextManager.h"

float EngineGameClock::Now() const { return static_cast<float>(Engine::Time::TimeSinceStart()); }

void LoggingAdsBridge::CallStatic(const std::string& methodName) {
    calls.push_back(methodName);
    Engine::Log::Info("[Ads] " + methodName + " requested; this build shows no advertisements");
}

namespace {
EngineGameClock& Clock() {
    static EngineGameClock clock;
    return clock;
}
}  // namespace

LoggingAdsBridge& EngineServices::AdsBridge() {
    static LoggingAdsBridge bridge;
    return bridge;
}

void EngineServices::Install() {
    TextManager::SetResourceLoader([](const std::string& path) { return Engine::Resources::LoadText(path); });
    ServiceLog::SetSink([](ServiceLogLevel level, const std::string& message) {
        // Levels other than Error all go to the engine's info log.
        if (level == ServiceLogLevel::Error) {
            Engine::Log::Error(message);
        } else {
            Engine::Log::Info(message);
        }
    });
    // The model's error lines (a refused move names the row ends) go to the game's log.
    Utils::SetLogSink([](std::string_view line) { Engine::Log::Error(std::string("[model] ") + std::string(line)); });
    // The clock goes in before the bridge and comes out after it, so a bridge set here has its
    // clock.
    AdsManager::SetClock(&Clock());
    AdsManager::SetBridge(&AdsBridge());
}

void EngineServices::Uninstall() {
    TextManager::SetResourceLoader(nullptr);
    ServiceLog::SetSink(nullptr);
    Utils::ResetLogSink();
    AdsManager::SetBridge(nullptr);
    AdsManager::SetClock(nullptr);
}
