#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/shell/ZQVSingletone.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vel
{

// The framework's general operations; holds no state.
class ZQVUtils : public ZQVSingletone<ZQVUtils>
{
public:
    // Times as text; tenths are truncated, never rounded.
    std::string FloatToTime(float aSeconds) const;
    std::string FloatToTime_Hour(float aSeconds) const;
    std::string FloatToTime_Day(float aSeconds) const;
    std::string IntSecondsToTime(int32_t aSeconds) const;
    std::string LongSecondsToTime_Hour(int64_t aSeconds) const;
    std::string LongSecondsToTime_Day(int64_t aSeconds) const;

    // Unicode number characters (decimal digits, letter numbers, other numbers), "." and ",".
    std::string GetNumerics(std::string_view aText) const;
    std::string GetNonNumerics(std::string_view aText) const;
    // 129 gives "1.2.9".
    std::string GetVersionString(int aVersion) const;

    // Decomposition of a transform matrix (columns 0 to 2 the axes, column 3 the translation).
    Vector3 GetPosition(const Matrix4x4& aMatrix) const;
    // Column lengths; the x scale is negated for a mirrored basis.
    Vector3 GetScale(const Matrix4x4& aMatrix) const;
    // The trace formula, and for rotations near 180 degrees (where it has no answer) the
    // largest-diagonal forms.
    Quaternion GetRotation(const Matrix4x4& aMatrix) const;

    int64_t GetTimeSeconds() const;
    int64_t GetDateWithSeconds() const;
    int32_t GetDate() const;

    // Diagnostics the callers pass here are deliberately not shown.
    void Log(std::string_view) const {}
    void WriteToFile(std::string_view) const {}
    // Writes the message to the debug log in pieces of at most aMaxLength characters.
    void LogSplited(std::string_view aMessage, int aMaxLength) const;
};

} // namespace vel
