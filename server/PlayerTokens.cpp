/*
 * Makes random hex ids and tokens, checks their form and compares tokens with stored hashes. Both
 * kinds come from one generator and differ in length, so the byte counts used for making them must
 * stay half the digit counts used for checking.
 */
#include "server/PlayerTokens.h"

#include <sodium.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace VantelServer {

namespace {

void EnsureSodium() {
    // sodium_init is safe to call repeatedly and from several threads.
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium could not be initialised");
    }
}

std::string RandomHex(size_t bytes) {
    EnsureSodium();
    std::vector<unsigned char> raw(bytes);
    randombytes_buf(raw.data(), raw.size());
    // sodium_bin2hex also writes a terminating NUL: 8 bytes need 17 characters, and pop_back then
    // leaves 16.
    std::string hex(bytes * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), raw.data(), raw.size());
    hex.pop_back();
    sodium_memzero(raw.data(), raw.size());
    return hex;
}

bool IsLowerHex(const std::string& text, size_t length) {
    return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace

std::string NewPlayerId() { return RandomHex(8); }

std::string NewToken() { return RandomHex(32); }

bool IsPlayerId(const std::string& text) { return IsLowerHex(text, 16); }

bool IsToken(const std::string& text) { return IsLowerHex(text, 64); }

std::string HashToken(const std::string& token) {
    EnsureSodium();
    std::string hash(crypto_generichash_BYTES, '\0');
    crypto_generichash(reinterpret_cast<unsigned char*>(hash.data()), hash.size(),
                       reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr, 0);
    return hash;
}

bool TokenMatches(const std::string& token, const std::string& storedHash) {
    const std::string hash = HashToken(token);
    // The length test comes first because sodium_memcmp reads hash.size() bytes from both sides; a
    // stored hash of another length simply does not match.
    return storedHash.size() == hash.size() && sodium_memcmp(hash.data(), storedHash.data(), hash.size()) == 0;
}

}  // namespace VantelServer
