#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/shell/singletons/ZQVSingletone.h"

#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace vel
{

class GameObject;
class Image;
class Transform;

// The framework's general operations; holds no state.
class ZQVUtils : public ZQVSingletone<ZQVUtils>
{
public:
    // Copies the stored template at the position and Euler rotation (degrees), named after
    // the last part of the path; null when there is no such template.
    GameObject* LoadItem(std::string_view aResourceName, const Vector3& aPosition,
                         const Vector3& aRotation) const;
    void LoadItem(std::string_view aResourceName, GameObject*& aItem, const Vector3& aPosition,
                  const Vector3& aRotation) const;
    // A copy of an object made from a template, with the original's name; null for null.
    // The engine bakes no lighting, so aKeepLightmapIndex has nothing to keep.
    GameObject* DuplicateItem(const GameObject* aItem, const Vector3& aPosition, const Vector3& aRotation,
                              bool aKeepLightmapIndex) const;
    void DeleteItem(GameObject* aItem) const;
    void SetLayerRecursively(GameObject* aObject, int aLayerNumber) const;

    // Casts every ray over its own distance; the nearest hit wins, the lower index on a tie
    // (a first hit at distance 0 is replaced by any later one). Answers its index, or -1 with
    // the hit's distance -1. Distances missing for some rays are logged; those rays are not cast.
    int RaycastMulti(std::span<const Ray> aRays, RaycastHit& aRaycastHit,
                     std::span<const float> aMaxDistances, int aLayerMask) const;
    // One distance for every ray; true when a hit was kept.
    bool RaycastMulti(std::span<const Ray> aRays, RaycastHit& aRaycastHit, float aMaxDistance,
                      int aLayerMask) const;
    // Ray i into hit i; true when any ray hit. Rays beyond the hit records are not cast.
    bool RaycastMulti(std::span<const Ray> aRays, std::span<RaycastHit> aRaycastHits, float aMaxDistance,
                      int aLayerMask) const;

    // The decoded picture of a PNG file; null when there is no readable file.
    std::shared_ptr<Image> LoadPNG(const std::filesystem::path& aPath) const;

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
