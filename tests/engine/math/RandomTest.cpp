/*
 * Pins down the seeded generator: its raw 32-bit draws, the ranges built on them and the reseeding
 * of the shared instance. Every generator here starts from a literal seed, so a failure repeats
 * exactly on the next run. Each draw advances the state, which is why two generators that should
 * agree must make the same calls in the same order.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace vel
{

TEST(Random, FixedSeedGivesKnownSequence)
{
    // Computed once from the algorithm (xorshift128, state from splitmix64 of the seed) and
    // checked against an independent implementation; these must never change across machines.
    Random r(12345);
    const std::uint32_t expected[] = {353605593u, 3149845601u, 3540158315u, 2445926426u, 418185381u};
    for (std::uint32_t e : expected)
        EXPECT_EQ(r.NextUInt(), e);

    // Seed 0 must still give a working state, since xorshift started from all zero bits returns 0
    // forever.
    Random zero(0);
    EXPECT_EQ(zero.NextUInt(), 4221392575u);
    EXPECT_EQ(zero.NextUInt(), 471550101u);
    EXPECT_EQ(zero.NextUInt(), 1994856487u);

    // These equal the raw draws above modulo 100: 353605593 gives 93 and 3149845601 gives 1.
    Random ints(12345);
    const int expectedInts[] = {93, 1, 15, 26, 81};
    for (int e : expectedInts)
        EXPECT_EQ(ints.Range(0, 100), e);

    // Each value matches the upper 24 bits of one draw over 2^24 - 1: 353605593 >> 8 is 1381271,
    // and 1381271 / 16777215 is about 0.08233.
    Random floats(12345);
    EXPECT_FLOAT_EQ(floats.Value(), 0.0823301747f);
    EXPECT_FLOAT_EQ(floats.Value(), 0.733380616f);
    EXPECT_FLOAT_EQ(floats.Value(), 0.824257374f);
}

TEST(Random, SameSeedSameSequenceAndSetSeedRestarts)
{
    Random a(77), b(77);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(a.Range(-1000, 1000), b.Range(-1000, 1000));
    a.SetSeed(5);
    const float first = a.Value();
    a.SetSeed(5);
    EXPECT_EQ(a.Value(), first);
    Random c(78);
    Random d(77);
    int same = 0;
    for (int i = 0; i < 100; ++i)
        same += c.NextUInt() == d.NextUInt();
    // Different seeds may agree on a draw by chance, so a couple of matches are tolerated.
    EXPECT_LT(same, 3);
}

TEST(Random, IntRangeIsMaxExclusive)
{
    Random r(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i)
    {
        const int v = r.Range(3, 7);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 7);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(r.Range(0, 1), 0);
    // max <= min answers min.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range(-3, -8), -3);
    // The full int span does not overflow.
    for (int i = 0; i < 100; ++i)
    {
        const int v = r.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        EXPECT_LT(v, std::numeric_limits<int>::max());
    }
}

TEST(Random, FloatRangeIsInclusive)
{
    Random r(2);
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i)
    {
        const float v = r.Range(-2.5f, 4.0f);
        EXPECT_GE(v, -2.5f);
        EXPECT_LE(v, 4.0f);
        const float u = r.Value();
        EXPECT_GE(u, 0.0f);
        EXPECT_LE(u, 1.0f);
        lo = std::min(lo, u);
        hi = std::max(hi, u);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(r.Range(3.0f, 3.0f), 3.0f);
    for (int i = 0; i < 100; ++i)
    {
        // Swapped float bounds still give a value between them, unlike the int overload, which
        // answers its first argument.
        const float v = r.Range(0.3f, 0.1f);
        EXPECT_GE(v, 0.1f);
        EXPECT_LE(v, 0.3f);
    }
    // Both ends are reachable: Value() is k / (2^24 - 1) for a 24-bit k.
    EXPECT_EQ(static_cast<float>(0xFFFFFFu) / 16777215.0f, 1.0f);
}

TEST(Random, GeometricSamples)
{
    Random r(3);
    for (int i = 0; i < 1000; ++i)
    {
        EXPECT_LE(r.InsideUnitCircle().SqrMagnitude(), 1.0f);
        EXPECT_LE(r.InsideUnitSphere().SqrMagnitude(), 1.0f);
        EXPECT_NEAR(r.OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
    }
}

TEST(Random, SharedInstanceIsSeedable)
{
    Random::SetShared(12345);
    EXPECT_EQ(Random::Shared().NextUInt(), 353605593u);
    // Reseeded because the draw above moved the shared state on.
    Random::SetShared(12345);
    Random local(12345);
    EXPECT_EQ(Random::Shared().Range(0, 1000), local.Range(0, 1000));
}

} // namespace vel
