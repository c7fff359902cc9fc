/*
 * Keeps the values in one map of variants, so a key has a single value of a single kind. The three
 * getters share one lookup, and the setters replace a value together with its kind.
 */
#include "account/MemoryKeyValueStore.h"

namespace VantelAccount {

namespace {

// T is deduced from the default, so the type each getter passes picks the kind that is looked for.
template <typename T, typename Map>
T Read(const Map& values, const std::string& key, const T& defaultValue) {
    const auto it = values.find(key);
    if (it == values.end()) {
        return defaultValue;
    }
    // get_if gives null when the variant holds another kind: a key set to the int 5 reads through
    // GetFloat() as the default, not as 5.0.
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

}  // namespace

int MemoryKeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    return Read(values, key, defaultValue);
}

float MemoryKeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    return Read(values, key, defaultValue);
}

std::string MemoryKeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return Read(values, key, defaultValue);
}

void MemoryKeyValueStore::SetInt(const std::string& key, int value) { values.insert_or_assign(key, value); }

void MemoryKeyValueStore::SetFloat(const std::string& key, float value) { values.insert_or_assign(key, value); }

void MemoryKeyValueStore::SetString(const std::string& key, const std::string& value) {
    values.insert_or_assign(key, value);
}

bool MemoryKeyValueStore::HasKey(const std::string& key) const { return values.find(key) != values.end(); }

void MemoryKeyValueStore::DeleteKey(const std::string& key) { values.erase(key); }

}  // namespace VantelAccount
