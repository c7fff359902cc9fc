/*
 * Parses addresses and ranges into bytes, and on that basis finds the client behind trusted
 * proxies and the key it is rate limited under. ParseAddress serves them all, so an address is
 * read the same way in a range, a header and a rate key.
 */
#include "server/ClientAddress.h"

#include <arpa/inet.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace VantelServer {

namespace {

// Parses an address literal; IPv4-mapped IPv6 addresses count as IPv4.
bool ParseAddress(std::string text, bool& v6, std::array<uint8_t, 16>& bytes) {
    text.erase(0, text.find_first_not_of(" \t"));
    // For blank text find_last_not_of gives npos, and npos + 1 wraps to 0, so the erase stays
    // valid on the emptied string.
    text.erase(text.find_last_not_of(" \t") + 1);
    // IPv6 literals may come in brackets; "[]" is too short to be stripped and fails below.
    if (text.size() > 2 && text.front() == '[' && text.back() == ']') {
        text = text.substr(1, text.size() - 2);
    }
    bytes.fill(0);
    in_addr v4{};
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1) {
        v6 = false;
        std::copy_n(reinterpret_cast<const uint8_t*>(&v4), 4, bytes.begin());
        return true;
    }
    in6_addr address{};
    if (inet_pton(AF_INET6, text.c_str(), &address) != 1) {
        return false;
    }
    // The last four bytes hold the IPv4 address, so a client seen through an IPv6 socket still
    // matches IPv4 ranges.
    if (IN6_IS_ADDR_V4MAPPED(&address)) {
        v6 = false;
        std::copy_n(address.s6_addr + 12, 4, bytes.begin());
        return true;
    }
    v6 = true;
    std::copy_n(address.s6_addr, 16, bytes.begin());
    return true;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

AddressRange AddressRange::Parse(const std::string& text) {
    AddressRange range;
    const auto slash = text.find('/');
    if (!ParseAddress(text.substr(0, slash), range.v6, range.bytes)) {
        throw std::invalid_argument("'" + text + "' is not an address range like 10.0.0.0/8 or 2001:db8::/32");
    }
    const unsigned maxBits = range.v6 ? 128 : 32;
    range.prefixBits = maxBits;
    if (slash != std::string::npos) {
        const std::string bits = text.substr(slash + 1);
        const auto [ptr, ec] = std::from_chars(bits.data(), bits.data() + bits.size(), range.prefixBits);
        // The number must use up the whole text: "8x" stops early and is refused, as are an empty
        // length and 33 for IPv4.
        if (bits.empty() || ec != std::errc() || ptr != bits.data() + bits.size() || range.prefixBits > maxBits) {
            throw std::invalid_argument("'" + text + "' has no prefix length from 0 to " + std::to_string(maxBits));
        }
    }
    return range;
}

bool AddressRange::Contains(const std::string& address) const {
    bool otherV6 = false;
    std::array<uint8_t, 16> other{};
    if (!ParseAddress(address, otherV6, other) || otherV6 != v6) {
        return false;
    }
    for (unsigned bit = 0; bit < prefixBits; bit += 8) {
        const unsigned take = std::min(8u, prefixBits - bit);
        // For a prefix of 20 the first two bytes are compared whole and the third with mask 0xF0.
        // A prefix of 0 skips the loop and matches the whole family.
        const auto mask = static_cast<uint8_t>(0xFF << (8 - take));
        if ((bytes[bit / 8] & mask) != (other[bit / 8] & mask)) {
            return false;
        }
    }
    return true;
}

std::string ResolveClientAddress(const std::string& peer, const std::optional<std::string>& forwardedFor,
                                 const std::vector<AddressRange>& trustedProxies) {
    auto trusted = [&](const std::string& address) {
        return std::any_of(trustedProxies.begin(), trustedProxies.end(),
                           [&](const AddressRange& range) { return range.Contains(address); });
    };
    std::string client = peer;
    if (!forwardedFor || !trusted(peer)) {
        return client;
    }
    std::string hops = *forwardedFor;
    // For a trusted peer with the header "A, B", B is read first. If B is trusted, A follows; if
    // not, B is the client and A is never looked at.
    while (trusted(client)) {
        if (hops.empty()) {
            return client;
        }
        const auto comma = hops.rfind(',');
        const std::string hop = Trimmed(comma == std::string::npos ? hops : hops.substr(comma + 1));
        hops = comma == std::string::npos ? "" : hops.substr(0, comma);
        bool v6 = false;
        std::array<uint8_t, 16> bytes{};
        // Also ends the walk at an empty entry between two commas.
        if (!ParseAddress(hop, v6, bytes)) {
            return client;
        }
        client = hop;
    }
    return client;
}

std::string RateKey(const std::string& address) {
    bool v6 = false;
    std::array<uint8_t, 16> bytes{};
    if (!ParseAddress(address, v6, bytes)) {
        return address;
    }
    char text[INET6_ADDRSTRLEN] = "";
    if (!v6) {
        inet_ntop(AF_INET, bytes.data(), text, sizeof text);
        return text;
    }
    // Clears the lower 64 bits, so addresses that differ only there get the same key.
    std::fill(bytes.begin() + 8, bytes.end(), 0);
    inet_ntop(AF_INET6, bytes.data(), text, sizeof text);
    return std::string(text) + "/64";
}

}  // namespace VantelServer
