#pragma once
// The game's thin wrapper over the persistent key/value store. Set() does not
// force a write to the device; Save() asks the store to make it durable.
// The store must outlive the wrapper.

#include "account/IKeyValueStore.h"

#include <string>

namespace VantelAccount {

class GameSaveData {
public:
    explicit GameSaveData(IKeyValueStore& keyValueStore) : store(&keyValueStore) {}

    // The value under `key`, or `defaultValue` when absent or of another kind.
    int Get(const std::string& key, int defaultValue) const { return store->GetInt(key, defaultValue); }
    float Get(const std::string& key, float defaultValue) const { return store->GetFloat(key, defaultValue); }
    std::string Get(const std::string& key, const std::string& defaultValue) const {
        return store->GetString(key, defaultValue);
    }
    std::string Get(const std::string& key, const char* defaultValue) const {
        return store->GetString(key, defaultValue);
    }
    // As Get with the defaults 0, 0.0 and "".
    int GetInt(const std::string& key) const { return Get(key, 0); }
    float GetFloat(const std::string& key) const { return Get(key, 0.0f); }
    std::string GetString(const std::string& key) const { return Get(key, std::string()); }

    // Stores the value under `key`, replacing what was there.
    void Set(const std::string& key, int value) { store->SetInt(key, value); }
    void Set(const std::string& key, float value) { store->SetFloat(key, value); }
    void Set(const std::string& key, const std::string& value) { store->SetString(key, value); }
    void Set(const std::string& key, const char* value) { store->SetString(key, value); }

    // Asks the store to write everything out now.
    void Save() { store->Save(); }
    IKeyValueStore& Store() const { return *store; }

private:
    IKeyValueStore* store;  // not owned
};

}  // namespace VantelAccount
