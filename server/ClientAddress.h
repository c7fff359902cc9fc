#pragma once
// Client addresses as the server sees them: address ranges (CIDR) for the
// trusted proxies, the client behind a trusted proxy, and the key under
// which an address is rate limited.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace VantelServer {

// An IPv4 or IPv6 address range such as "10.0.0.0/8", "2001:db8::/32" or a
// single address ("192.0.2.1" is "192.0.2.1/32").
class AddressRange {
public:
    // Throws std::invalid_argument naming the text when it is not a range.
    static AddressRange Parse(const std::string& text);
    // False for text that is not an address, or of the other family.
    bool Contains(const std::string& address) const;

private:
    bool v6 = false;
    std::array<uint8_t, 16> bytes{};
    unsigned prefixBits = 0;
};

// The address the request comes from. When the peer is one of the trusted
// proxies, the X-Forwarded-For header is read from its right end: each
// trusted hop is skipped, and the first address that is not trusted is the
// client. A missing or malformed header leaves the last trusted hop.
std::string ResolveClientAddress(const std::string& peer, const std::optional<std::string>& forwardedFor,
                                 const std::vector<AddressRange>& trustedProxies);

// The rate-limit bucket of an address: IPv4 addresses stand alone, IPv6
// addresses share their /64 (one customer's network), written "PREFIX::/64".
std::string RateKey(const std::string& address);

}  // namespace VantelServer
