/*
 * Comparison helpers for the math tests, which allow for float rounding where an exact comparison
 * would fail.
 */
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

namespace vel::test
{

// The tolerance is absolute and applies to each component by itself. The checks do not stop the
// test, so one call reports all the components that differ.
inline void ExpectNear(const Vector3& aActual, const Vector3& aExpected, float aTolerance = 1e-4f)
{
    EXPECT_NEAR(aActual.x, aExpected.x, aTolerance);
    EXPECT_NEAR(aActual.y, aExpected.y, aTolerance);
    EXPECT_NEAR(aActual.z, aExpected.z, aTolerance);
}

// The same rotation (q and -q are the same rotation).
inline void ExpectSameRotation(const Quaternion& aActual, const Quaternion& aExpected, float aDegrees = 0.01f)
{
    EXPECT_LE(Quaternion::Angle(aActual, aExpected), aDegrees)
        << "actual (" << aActual.x << ", " << aActual.y << ", " << aActual.z << ", " << aActual.w
        << ") expected (" << aExpected.x << ", " << aExpected.y << ", " << aExpected.z << ", " << aExpected.w
        << ")";
}

} // namespace vel::test
