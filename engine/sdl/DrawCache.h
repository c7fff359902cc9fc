#pragma once
// What the drawing keeps between draws (textures, facts about pictures) and
// when it lets go of it. Plain C++ so that the policy can be tested without a
// renderer: the value's release is a callable given at construction.
//
// Draws are counted by the caller; an entry is "used" in a draw when it is
// looked up or stored during it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine::Sdl {

template <class Key, class Value, class Hash = std::hash<Key>>
class DrawCache {
public:
    struct Entry {
        Value value{};
        std::uint64_t lastUsed = 0;  // the draw that last used it
        std::size_t bytes = 0;       // what it holds (counts toward the budget)
    };

    // `release` frees what a value holds when its entry goes or is replaced,
    // and when the cache is destroyed; it is given empty values too.
    explicit DrawCache(std::function<void(Value&)> onRelease = {}) : release(std::move(onRelease)) {}
    ~DrawCache() { Clear(); }
    DrawCache(const DrawCache&) = delete;
    DrawCache& operator=(const DrawCache&) = delete;

    // The entry of `key`, marked used in `draw`; nullptr when there is none.
    Entry* Find(const Key& key, std::uint64_t draw) {
        auto it = entries.find(key);
        if (it == entries.end()) return nullptr;
        it->second.lastUsed = draw;
        return &it->second;
    }
    // The entry of `key`, made (empty, holding nothing) when there is none;
    // marked used in `draw`. `made` tells which.
    Entry& Use(const Key& key, std::uint64_t draw, bool* made = nullptr) {
        auto [it, isNew] = entries.try_emplace(key);
        if (made) *made = isNew;
        it->second.lastUsed = draw;
        return it->second;
    }
    // Stores `value` for `key` (releasing a value it replaces), used in `draw`.
    Entry& Put(const Key& key, Value value, std::size_t bytes, std::uint64_t draw) {
        Entry& e = Use(key, draw);
        if (release) release(e.value);
        totalBytes -= e.bytes;
        e.value = std::move(value);
        e.bytes = bytes;
        totalBytes += bytes;
        return e;
    }
    // Changes what an entry holds (its value was changed in place).
    void SetBytes(Entry& e, std::size_t bytes) {
        totalBytes -= e.bytes;
        e.bytes = bytes;
        totalBytes += bytes;
    }
    bool Contains(const Key& key) const { return entries.count(key) != 0; }
    std::size_t Size() const { return entries.size(); }
    std::size_t Bytes() const { return totalBytes; }

    // Lets go of the entries last used more than `draws` draws before `now`.
    void DropUnusedFor(std::uint64_t draws, std::uint64_t now) {
        for (auto it = entries.begin(); it != entries.end();)
            if (now > it->second.lastUsed + draws)
                it = Drop(it);
            else
                ++it;
    }
    // While the entries hold more than `budget` bytes, lets go of those not
    // used in `now` and not kept by `keep` (given the key), oldest first.
    void DropOverBudget(std::size_t budget, std::uint64_t now, const std::function<bool(const Key&)>& keep = {}) {
        if (totalBytes <= budget) return;
        std::vector<std::pair<std::uint64_t, Key>> idle;
        for (const auto& [k, e] : entries)
            if (e.lastUsed < now && !(keep && keep(k))) idle.emplace_back(e.lastUsed, k);
        std::stable_sort(idle.begin(), idle.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [used, k] : idle) {
            if (totalBytes <= budget) break;
            Drop(entries.find(k));
        }
    }
    void Clear() {
        for (auto it = entries.begin(); it != entries.end();) it = Drop(it);
    }

    template <class F>
    void ForEach(F&& f) const {
        for (const auto& [k, e] : entries) f(k, e);
    }

private:
    using Map = std::unordered_map<Key, Entry, Hash>;
    typename Map::iterator Drop(typename Map::iterator it) {
        if (release) release(it->second.value);
        totalBytes -= it->second.bytes;
        return entries.erase(it);
    }

    Map entries;
    std::size_t totalBytes = 0;
    std::function<void(Value&)> release;
};

}  // namespace Engine::Sdl
