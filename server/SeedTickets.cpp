/*
 * Signs and checks the tickets that tie an issued seed to one player. NewSeed makes the serial and
 * value, Ticket joins them with the player id and a keyed hash of all three, and Verify splits the
 * text again, recomputes the hash and compares. Both directions go through Signature, so they
 * agree as long as the key and the message layout stay the same. The key is fixed at construction
 * and comes from KeyFromFile or RandomKey; nothing here records which tickets were issued or used.
 */
#include "server/SeedTickets.h"

#include "server/PlayerTokens.h"

#include <sodium.h>

#include <charconv>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace VantelServer {

namespace {

std::string Hex(const unsigned char* bytes, std::size_t size) {
    // sodium_bin2hex also writes a terminating NUL, so the buffer holds one byte more than the
    // digits and pop_back drops it: 32 bytes need 65 characters and return 64.
    std::string text(size * 2 + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), bytes, size);
    text.pop_back();
    return text;
}

bool IsLowerHex(const std::string& text) {
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return !text.empty();
}

// Empty parts are kept: "a..b" gives "a", "" and "b", and an empty text gives one empty part. A
// result of four parts therefore means exactly three dots.
std::vector<std::string> SplitDots(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const auto dot = text.find('.', start);
        parts.push_back(text.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) return parts;
        start = dot + 1;
    }
}

}  // namespace

SeedTickets::SeedTickets(std::string keyBytes) : key(std::move(keyBytes)) {
    if (key.size() != KeyBytes) {
        throw std::invalid_argument("a seed key has " + std::to_string(KeyBytes) + " bytes, not " +
                                    std::to_string(key.size()));
    }
    // sodium_init returns 1 when the library is already initialised, so only a negative result is
    // a failure.
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium cannot be initialised");
    }
}

std::string SeedTickets::KeyFromFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("the seed key file '" + path + "' cannot be read");
    }
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string firstLine = content.substr(0, content.find('\n'));
    if (!firstLine.empty() && firstLine.back() == '\r') firstLine.pop_back();
    std::string keyBytes(KeyBytes, '\0');
    // Only a first line of exactly 64 lower-case hex digits is decoded. Anything else falls
    // through to hashing the whole content, line ends included, so adding a newline to such a file
    // changes the key.
    if (firstLine.size() == 2 * KeyBytes && IsLowerHex(firstLine)) {
        for (std::size_t i = 0; i < KeyBytes; ++i) {
            unsigned value = 0;
            std::from_chars(firstLine.data() + 2 * i, firstLine.data() + 2 * i + 2, value, 16);
            keyBytes[i] = static_cast<char>(value);
        }
        return keyBytes;
    }
    if (content.size() < KeyBytes) {
        throw std::runtime_error("the seed key file '" + path + "' holds " + std::to_string(content.size()) +
                                 " bytes; it needs 64 hex digits or at least 32 bytes of random content");
    }
    crypto_generichash(reinterpret_cast<unsigned char*>(keyBytes.data()), KeyBytes,
                       reinterpret_cast<const unsigned char*>(content.data()), content.size(), nullptr, 0);
    return keyBytes;
}

std::string SeedTickets::RandomKey() {
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium cannot be initialised");
    }
    std::string keyBytes(KeyBytes, '\0');
    randombytes_buf(keyBytes.data(), keyBytes.size());
    return keyBytes;
}

IssuedSeed SeedTickets::NewSeed() { return {NewPlayerId(), randombytes_random()}; }

std::string SeedTickets::Signature(const std::string& playerId, const std::string& serial, uint32_t seed) const {
    // The separators keep the field boundaries in the signed text: "ab" with "c" and "a" with "bc"
    // give different messages. Changing this layout makes Verify refuse tickets issued before.
    const std::string message = "vantel-seed|" + playerId + "|" + serial + "|" + std::to_string(seed);
    unsigned char tag[crypto_auth_BYTES];
    crypto_auth(tag, reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                reinterpret_cast<const unsigned char*>(key.data()));
    return Hex(tag, sizeof tag);
}

std::string SeedTickets::Ticket(const std::string& playerId, const IssuedSeed& seed) const {
    return playerId + "." + seed.serial + "." + std::to_string(seed.seed) + "." +
           Signature(playerId, seed.serial, seed.seed);
}

SeedTickets::Check SeedTickets::Verify(const std::string& ticket, const std::string& playerId, IssuedSeed& seed) const {
    const std::vector<std::string> parts = SplitDots(ticket);
    if (parts.size() != 4 || !IsPlayerId(parts[0]) || !IsPlayerId(parts[1]) ||
        parts[3].size() != 2 * crypto_auth_BYTES || !IsLowerHex(parts[3])) {
        return Check::Malformed;
    }
    uint32_t value = 0;
    const std::string& digits = parts[2];
    // from_chars stops at the first character that is no digit, so the end is compared too.
    // Leading zeros are refused to give each seed one spelling: "0" and "7" pass, "07" and
    // 4294967296 (too large for 32 bits) do not.
    const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (failure != std::errc() || end != digits.data() + digits.size() || digits.empty() ||
        (digits.size() > 1 && digits.front() == '0')) {
        return Check::Malformed;
    }
    // Decided before the signature is computed, so OtherPlayer says nothing about whether the
    // ticket was genuine.
    if (parts[0] != playerId) {
        return Check::OtherPlayer;
    }
    const std::string expected = Signature(playerId, parts[1], value);
    // Compares in constant time. Both texts have 2 * crypto_auth_BYTES digits, since the length of
    // parts[3] was checked above.
    if (sodium_memcmp(expected.data(), parts[3].data(), expected.size()) != 0) {
        return Check::BadSignature;
    }
    // The caller's seed is written on this path alone; after any other result it keeps its old
    // value.
    seed = {parts[1], value};
    return Check::Valid;
}

}  // namespace VantelServer
