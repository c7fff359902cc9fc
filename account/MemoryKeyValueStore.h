#pragma once
// An IKeyValueStore held in memory: for tests, and as the fallback when no
// durable store can be opened (values then last until the program ends).

#include "account/IKeyValueStore.h"

#include <map>
#include <string>
#include <variant>

namespace VantelAccount {

class MemoryKeyValueStore : public IKeyValueStore {
public:
    int GetInt(const std::string& key, int defaultValue) const override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void Save() override { ++saveCount; }

    // How many times Save() was called (lets tests see when the game saves).
    int SaveCount() const { return saveCount; }

private:
    std::map<std::string, std::variant<int, float, std::string>, std::less<>> values;
    int saveCount = 0;
};

}  // namespace VantelAccount
