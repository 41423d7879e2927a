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

class GameObject;
class Transform;

// The framework's general operations; holds no state.
class ZQVUtils : public ZQVSingletone<ZQVUtils>
{
public:
    // Copies the stored template at the position and Euler rotation (degrees), named after
    // the last part of the path; null when there is no such template.
    GameObject* LoadItem(std::string_view aResourceName, const Vector3& aPosition, const Vector3& aRotation) const;
    void LoadItem(std::string_view aResourceName, GameObject*& aItem, const Vector3& aPosition,
                  const Vector3& aRotation) const;
    // A copy of an object made from a template, with the original's name; null for null.
    // The engine bakes no lighting, so aKeepLightmapIndex has nothing to keep.
    GameObject* DuplicateItem(const GameObject* aItem, const Vector3& aPosition, const Vector3& aRotation,
                              bool aKeepLightmapIndex) const;
    void DeleteItem(GameObject* aItem) const;
    void SetLayerRecursively(GameObject* aObject, int aLayerNumber) const;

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

    // Local scale, world rotation and world position from the matrix.
    void FromMatrix4x4(Transform& aTransform, const Matrix4x4& aMatrix) const;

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
