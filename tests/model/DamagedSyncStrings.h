#pragma once
// Saved-round strings of whole played deals, each damaged in many ways (a
// character changed, dropped, added, or two swapped), for the tests of
// what the reader accepts and refuses. The same list on every run: the
// deals are seeded and the damage comes from a fixed sequence.

#include "model/VantelManager.h"
#include "model/Utils.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ModelTest {

inline std::vector<std::string> DamagedSyncStrings() {
    using VantelConsole::VantelManager;
    std::vector<std::string> played;
    for (const char* variant : {"seven", "nine"}) {
        Utils::Seed(variant[0] == 's' ? 11 : 12);
        auto manager = VantelManager::CreateVariant(variant);
        manager->SetNames({"Ann,Bob,Cid,Dee"});
        manager->SetCredits(500);
        manager->SetBet(50);
        manager->Initialization();
        manager->InitBank();
        played.push_back(manager->GetSyncString());
        manager->FirstRun();
        while (!manager->CheckGameOver()) {
            if (manager->CheckAvailable()) {
                manager->AutoRun();
            } else {
                manager->PayPass();
            }
            played.push_back(manager->GetSyncString());
        }
    }
    const std::string alphabet = "0123456789-,|#x ";
    std::uint32_t state = 7;
    const auto next = [&state](std::size_t below) {
        state = state * 1664525U + 1013904223U;
        return static_cast<std::size_t>(state >> 8) % below;
    };
    std::vector<std::string> damaged;
    for (const std::string& good : played) {
        for (int damage = 0; damage < 40; ++damage) {
            std::string text = good;
            const std::size_t at = next(text.size());
            switch (damage % 4) {
                case 0: text[at] = alphabet[next(alphabet.size())]; break;
                case 1: text.erase(at, 1); break;
                case 2: text.insert(at, 1, alphabet[next(alphabet.size())]); break;
                default: std::swap(text[at], text[next(text.size())]); break;
            }
            damaged.push_back(std::move(text));
        }
    }
    return damaged;
}

// What reading `text` gives, as one line: the string the game read writes
// back, or the message of its refusal.
inline std::string ReadVerdict(const std::string& text) {
    try {
        return "read " + VantelConsole::VantelManager(text).GetSyncString();
    } catch (const std::exception& error) {
        return std::string("refused ") + error.what();
    }
}

// FNV-1a over the verdicts, one after the other.
inline std::uint64_t VerdictDigest(const std::vector<std::string>& texts) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const std::string& text : texts) {
        for (char c : ReadVerdict(text) + "\n") {
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
        }
    }
    return hash;
}

}  // namespace ModelTest
