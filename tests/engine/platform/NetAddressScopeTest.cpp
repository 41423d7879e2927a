/*
 * Checks the sorting of IP addresses into public, private, loopback, link-local and reserved. One
 * test feeds text, where anything but a full address literal gives no scope at all; the other
 * feeds binary socket addresses, which get a scope even when they are unusable.
 */
#include "engine/platform/NetAddressScope.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>

namespace vel
{
namespace
{

TEST(NetAddressScope, SortsAddressesByWhereTheyLead)
{
    struct Case
    {
        const char* Text;
        std::optional<EAddressScope> Scope;
    };
    using E = EAddressScope;
    const Case cases[] = {
        {"8.8.8.8", E::ePublic},
        {"203.0.114.1", E::ePublic},
        {"127.0.0.1", E::eLoopback},
        {"127.255.3.4", E::eLoopback},
        {"10.1.2.3", E::ePrivate},
        {"172.16.0.1", E::ePrivate},
        {"172.31.255.255", E::ePrivate},
        {"172.32.0.1", E::ePublic},
        {"192.168.1.20", E::ePrivate},
        {"100.64.0.1", E::ePrivate},
        {"169.254.169.254", E::eLinkLocal},
        {"0.0.0.0", E::eReserved},
        {"224.0.0.1", E::eReserved},
        {"255.255.255.255", E::eReserved},
        {"::1", E::eLoopback},
        {"[::1]", E::eLoopback},
        {"::", E::eReserved},
        {"fe80::1", E::eLinkLocal},
        {"fd12:3456::1", E::ePrivate},
        {"::ffff:127.0.0.1", E::eLoopback},
        {"::ffff:10.0.0.1", E::ePrivate},
        {"64:ff9b::a9fe:a9fe", E::eLinkLocal},
        {"2a00:1450:4001:80b::200e", E::ePublic},
        {"ff02::1", E::eReserved},
        {"pictures.example", std::nullopt},
        {"127.1", std::nullopt}, // a name to the resolver: the connection guard judges it
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NetAddressScope::OfText(c.Text), c.Scope) << c.Text;
}

TEST(NetAddressScope, JudgesSocketAddressesOfBothFamilies)
{
    sockaddr_in v4{};
    v4.sin_family = AF_INET;
    inet_pton(AF_INET, "192.168.0.7", &v4.sin_addr);
    // The sockaddr cast is the usual socket convention: the family field tells the callee which
    // structure it really has.
    EXPECT_EQ(NetAddressScope::OfSocketAddress(reinterpret_cast<const sockaddr*>(&v4)),
              EAddressScope::ePrivate);
    sockaddr_in6 v6{};
    v6.sin6_family = AF_INET6;
    inet_pton(AF_INET6, "::ffff:169.254.1.1", &v6.sin6_addr);
    EXPECT_EQ(NetAddressScope::OfSocketAddress(reinterpret_cast<const sockaddr*>(&v6)),
              EAddressScope::eLinkLocal);
    // Unlike unreadable text, a family other than IPv4 or IPv6 and a null pointer both count as
    // reserved.
    sockaddr other{};
    other.sa_family = AF_UNIX;
    EXPECT_EQ(NetAddressScope::OfSocketAddress(&other), EAddressScope::eReserved);
    EXPECT_EQ(NetAddressScope::OfSocketAddress(nullptr), EAddressScope::eReserved);
}

} // namespace
} // namespace vel
