#pragma once
// The engine's durable store seen through the game's store interface.
// Not owned: the engine's store belongs to the running application and
// outlives every scene.

#include "account/IKeyValueStore.h"
#include "engine/KeyValueStore.h"

namespace VantelBridge {

class EngineKeyValueStore : public VantelAccount::IKeyValueStore {
public:
    explicit EngineKeyValueStore(Engine::KeyValueStore& engineStore) : store(&engineStore) {}

    int GetInt(const std::string& key, int defaultValue) const override { return store->GetInt(key, defaultValue); }
    float GetFloat(const std::string& key, float defaultValue) const override {
        return store->GetFloat(key, defaultValue);
    }
    std::string GetString(const std::string& key, const std::string& defaultValue) const override {
        return store->GetString(key, defaultValue);
    }
    void SetInt(const std::string& key, int value) override { store->SetInt(key, value); }
    void SetFloat(const std::string& key, float value) override { store->SetFloat(key, value); }
    void SetString(const std::string& key, const std::string& value) override { store->SetString(key, value); }
    bool HasKey(const std::string& key) const override { return store->HasKey(key); }
    void DeleteKey(const std::string& key) override { store->DeleteKey(key); }
    // A failed save is logged by the engine and retried at the next commit.
    void Save() override { store->Save(); }

private:
    Engine::KeyValueStore* store;
};

}  // namespace VantelBridge
