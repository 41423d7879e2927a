#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

struct sockaddr;

namespace vel
{

enum class EAddressScope
{
    ePublic,
    eLoopback,
    ePrivate,
    eLinkLocal,
    // Unspecified, multicast, broadcast, documentation and reserved ranges: never a server.
    eReserved
};

// Which part of the network an IP address belongs to, so that a request made on a stranger's
// word never reaches this machine or its local network.
class NetAddressScope
{
public:
    // An IPv4 address, most significant byte first as written (127.0.0.1 is 0x7f000001).
    static EAddressScope OfIpv4(std::uint32_t aAddress);
    static EAddressScope OfIpv6(const std::array<std::uint8_t, 16>& aAddress);
    // The scope of an address written as text (dotted IPv4, or IPv6 with or without brackets);
    // nullopt when the text is no IP address (a host name).
    static std::optional<EAddressScope> OfText(std::string_view aText);
    // An IPv4 or IPv6 socket address; any other family is reserved.
    static EAddressScope OfSocketAddress(const sockaddr* aAddress);
    static const char* Name(EAddressScope aScope);
};

} // namespace vel
