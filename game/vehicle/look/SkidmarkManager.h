#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "game/shell/singletons/ZQVSingleManager.h"

namespace vel
{

class Mesh;

// The race scene's skid marks: a fixed ring of mark sections and one mesh of all visible
// strips, rebuilt after every frame in which marks changed.
class SkidmarkManager : public ZQVSingleManager<SkidmarkManager>
{
public:
    struct markSection
    {
        Vector3 pos;
        Vector3 normal;
        Vector4 tangent;
        Vector3 posl;
        Vector3 posr;
        float intensity = 0.0f;
        int lastIndex = 0;
    };

    // The mesh arrays, in the order a mesh is given them.
    struct MeshData
    {
        std::vector<Vector3> Vertices;
        std::vector<Vector3> Normals;
        std::vector<Vector4> Tangents;
        std::vector<int> Triangles;
        std::vector<Color> Colors;
        std::vector<Vector2> UV;
    };

    int maxMarks = 1024;
    float markWidth = 0.275f;
    float groundOffset = 0.02f;

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

    int AddSkidMark(const Vector3& aPos, const Vector3& aNormal, float aIntensity, int aLastIndex);
    void ShiftSkidMarks(float aDistance);
    // Replaces the ring by an empty one of that size when the size differs.
    void SetMaxMarks(int aCount);

    int NumMarks() const { return numMarks; }
    bool Updated() const { return updated; }
    const markSection& Section(int aNumber) const;
    const MeshData& Mesh() const { return mMesh; }
    // Rebuilds at once when marks changed (the late update calls it).
    void RebuildMesh();

private:
    int numMarks = 0;
    std::vector<markSection> skidmarks;
    bool updated = false;
    MeshData mMesh;
    std::vector<int> mCounted;
    // The scene's mark mesh, when the manager's object carries a mesh filter.
    std::shared_ptr<vel::Mesh> mRenderMesh;
    void UploadMesh();
};

} // namespace vel
