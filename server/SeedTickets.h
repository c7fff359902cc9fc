#pragma once
// Tickets for the seeds the server issues. A ticket names the player it was
// issued to, the seed's serial and the seed, signed with the server's key
// (HMAC-SHA-512-256), so a ticket cannot be made up or moved to another
// player; the store keeps which serials a player holds and which are used.
//
// Text: "<player id>.<serial>.<seed>.<64 hex digits of the signature>"

#include "server/ScoreStore.h"

#include <cstdint>
#include <string>

namespace VantelServer {

class SeedTickets {
public:
    static constexpr std::size_t KeyBytes = 32;

    // `key` holds exactly KeyBytes bytes. Throws std::invalid_argument otherwise.
    explicit SeedTickets(std::string key);

    // A key read from a file: 64 hex digits on its first line, or at least
    // 32 bytes of any content (hashed down to the key). Throws
    // std::runtime_error naming the file when it cannot be read or is shorter.
    static std::string KeyFromFile(const std::string& path);
    // A fresh random key (for a server given no key file: its tickets are
    // then refused after a restart and by other instances).
    static std::string RandomKey();

    // A new seed with a random serial and value.
    static IssuedSeed NewSeed();
    std::string Ticket(const std::string& playerId, const IssuedSeed& seed) const;

    enum class Check { Valid, Malformed, OtherPlayer, BadSignature };
    // Checks `ticket` for `playerId`; on Valid, `seed` holds its serial and value.
    Check Verify(const std::string& ticket, const std::string& playerId, IssuedSeed& seed) const;

private:
    std::string Signature(const std::string& playerId, const std::string& serial, uint32_t seed) const;

    std::string key;
};

}  // namespace VantelServer
