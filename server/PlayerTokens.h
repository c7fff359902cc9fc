#pragma once
// Player ids and secret tokens. The id names a player in public (the
// leaderboard page takes it); the token proves that a request comes from
// that player. The server keeps only a hash of the token, so a leaked
// database does not let anyone act as a player.

#include <string>

namespace VantelServer {

// 16 lower-case hex digits from the system's secure random source.
std::string NewPlayerId();
// 64 lower-case hex digits (32 random bytes).
std::string NewToken();

bool IsPlayerId(const std::string& text);
bool IsToken(const std::string& text);

// An unkeyed BLAKE2b hash (32 raw bytes). Tokens carry 256 random bits, so
// a fast hash is enough; no password stretching is needed.
std::string HashToken(const std::string& token);

// Compares the token's hash with a stored one in constant time.
bool TokenMatches(const std::string& token, const std::string& storedHash);

}  // namespace VantelServer
