/*
 * Sorts IP addresses into scopes by comparing their leading bits with fixed ranges. Text and
 * socket addresses are reduced to a 32-bit number in host order or to 16 bytes, then go to OfIpv4
 * or OfIpv6. OfIpv6 passes the embedded IPv4 forms it recognises on to OfIpv4, so their ranges are
 * kept in one place. An address that matches no range comes out public, so a range that must not
 * count as public has to be listed.
 */
#include "engine/platform/NetAddressScope.h"

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>

namespace vel
{
namespace
{
bool InRange(std::uint32_t aAddress, std::uint32_t aNetwork, int aBits)
{
    const std::uint32_t mask = aBits == 0 ? 0u : ~0u << (32 - aBits);
    return (aAddress & mask) == (aNetwork & mask);
}

// The bytes are widened before shifting, as a byte of 128 or more moved up 24 places would not fit
// a signed int. aAt may be at most 12; bytes 192, 168, 1, 2 give 0xC0A80102.
std::uint32_t Ipv4At(const std::array<std::uint8_t, 16>& aAddress, std::size_t aAt)
{
    return (static_cast<std::uint32_t>(aAddress[aAt]) << 24) |
           (static_cast<std::uint32_t>(aAddress[aAt + 1]) << 16) |
           (static_cast<std::uint32_t>(aAddress[aAt + 2]) << 8) | aAddress[aAt + 3];
}
} // namespace

EAddressScope NetAddressScope::OfIpv4(std::uint32_t aAddress)
{
    if (InRange(aAddress, 0x7F000000u, 8))
        return EAddressScope::eLoopback;
    if (InRange(aAddress, 0x0A000000u, 8) || InRange(aAddress, 0xAC100000u, 12) ||
        InRange(aAddress, 0xC0A80000u, 16) || InRange(aAddress, 0x64400000u, 10)) // 100.64/10: carrier NAT
        return EAddressScope::ePrivate;
    if (InRange(aAddress, 0xA9FE0000u, 16))
        return EAddressScope::eLinkLocal;
    // In dotted form: 0/8, 192.0.0/24, 192.0.2/24, 198.18/15, 198.51.100/24, 203.0.113/24, 224/4
    // and 240/4, the last of which includes 255.255.255.255.
    if (InRange(aAddress, 0x00000000u, 8) || InRange(aAddress, 0xC0000000u, 24) ||
        InRange(aAddress, 0xC0000200u, 24) || InRange(aAddress, 0xC6120000u, 15) ||
        InRange(aAddress, 0xC6336400u, 24) || InRange(aAddress, 0xCB007100u, 24) ||
        InRange(aAddress, 0xE0000000u, 4) || InRange(aAddress, 0xF0000000u, 4))
        return EAddressScope::eReserved;
    return EAddressScope::ePublic;
}

EAddressScope NetAddressScope::OfIpv6(const std::array<std::uint8_t, 16>& aAddress)
{
    const auto zeroUpTo = [&aAddress](std::size_t aEnd)
    {
        for (std::size_t i = 0; i < aEnd; ++i)
            if (aAddress[i] != 0)
                return false;
        return true;
    };
    if (zeroUpTo(15) && aAddress[15] == 1)
        return EAddressScope::eLoopback;
    if (zeroUpTo(16))
        return EAddressScope::eReserved;
    // IPv4 written as IPv6 (mapped, compatible, NAT64) reaches the IPv4 address.
    if (zeroUpTo(10) && aAddress[10] == 0xFF && aAddress[11] == 0xFF)
        return OfIpv4(Ipv4At(aAddress, 12));
    if (zeroUpTo(12))
        return OfIpv4(Ipv4At(aAddress, 12));
    static constexpr std::uint8_t NAT64[12] = {0x00, 0x64, 0xFF, 0x9B, 0, 0, 0, 0, 0, 0, 0, 0};
    if (std::memcmp(aAddress.data(), NAT64, sizeof(NAT64)) == 0)
        return OfIpv4(Ipv4At(aAddress, 12));
    // Dropping the lowest bit lets both 0xFC and 0xFD match, which is fc00::/7.
    if ((aAddress[0] & 0xFE) == 0xFC)
        return EAddressScope::ePrivate;
    // Only the top two bits of the second byte count, so fe80 to febf match here and fec0 to feff
    // below.
    if (aAddress[0] == 0xFE && (aAddress[1] & 0xC0) == 0x80)
        return EAddressScope::eLinkLocal;
    if (aAddress[0] == 0xFE && (aAddress[1] & 0xC0) == 0xC0) // the old site-local range
        return EAddressScope::ePrivate;
    if (aAddress[0] == 0xFF ||
        (aAddress[0] == 0x20 && aAddress[1] == 0x01 && aAddress[2] == 0x0D && aAddress[3] == 0xB8))
        return EAddressScope::eReserved;
    return EAddressScope::ePublic;
}

std::optional<EAddressScope> NetAddressScope::OfText(std::string_view aText)
{
    if (aText.size() >= 2 && aText.front() == '[' && aText.back() == ']')
        aText = aText.substr(1, aText.size() - 2);
    if (aText.empty() || aText.size() > INET6_ADDRSTRLEN)
        return std::nullopt;
    // inet_pton needs a terminated string, which a string_view does not promise.
    const std::string text(aText);
    in_addr v4{};
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1)
        return OfIpv4(ntohl(v4.s_addr));
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.c_str(), &v6) == 1)
    {
        std::array<std::uint8_t, 16> bytes{};
        std::memcpy(bytes.data(), &v6, bytes.size());
        return OfIpv6(bytes);
    }
    return std::nullopt;
}

EAddressScope NetAddressScope::OfSocketAddress(const sockaddr* aAddress)
{
    if (aAddress == nullptr)
        return EAddressScope::eReserved;
    if (aAddress->sa_family == AF_INET)
    {
        sockaddr_in v4{};
        // Copying avoids reading the caller's storage through a pointer of another type or
        // alignment; that storage must hold a whole sockaddr_in.
        std::memcpy(&v4, aAddress, sizeof(v4));
        return OfIpv4(ntohl(v4.sin_addr.s_addr));
    }
    if (aAddress->sa_family == AF_INET6)
    {
        sockaddr_in6 v6{};
        std::memcpy(&v6, aAddress, sizeof(v6));
        std::array<std::uint8_t, 16> bytes{};
        std::memcpy(bytes.data(), &v6.sin6_addr, bytes.size());
        return OfIpv6(bytes);
    }
    return EAddressScope::eReserved;
}

const char* NetAddressScope::Name(EAddressScope aScope)
{
    switch (aScope)
    {
    case EAddressScope::ePublic:
        return "public";
    case EAddressScope::eLoopback:
        return "loopback";
    case EAddressScope::ePrivate:
        return "private";
    case EAddressScope::eLinkLocal:
        return "link-local";
    case EAddressScope::eReserved:
        return "reserved";
    }
    return "reserved";
}

} // namespace vel
