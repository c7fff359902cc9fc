#pragma once
// The persistent key/value store the game keeps between runs: text keys
// (exact, case-sensitive) to one value of one of three kinds. The kinds are
// kept apart: a key holding a value of another kind reads as the default,
// as an absent key does. Writing a value of any kind replaces what was there.
// Main thread only.

#include <string>

namespace VantelAccount {

class IKeyValueStore {
public:
    virtual ~IKeyValueStore() = default;

    virtual int GetInt(const std::string& key, int defaultValue) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;

    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;

    // A value of any kind is stored under `key`.
    virtual bool HasKey(const std::string& key) const = 0;
    // Removes `key` (nothing happens when it is absent).
    virtual void DeleteKey(const std::string& key) = 0;
    // Makes everything written so far durable (a no-op for memory stores).
    virtual void Save() = 0;

protected:
    IKeyValueStore() = default;
    IKeyValueStore(const IKeyValueStore&) = default;
    IKeyValueStore& operator=(const IKeyValueStore&) = default;
};

}  // namespace VantelAccount
