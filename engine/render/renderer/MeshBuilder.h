#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/renderer/Mesh.h"

#include <memory>
#include <vector>

namespace vel
{

// One mesh and the matrix that places it, for MeshBuilder::Combine.
struct CombineInstance
{
    std::shared_ptr<Mesh> mesh;
    // -1 takes every sub-mesh.
    int subMesh = -1;
    Matrix4x4 transform = Matrix4x4::Identity();
};

// Builds the low-poly shapes the game's content is made of. Every shape carries normals,
// uv and one vertex colour, centred on the origin unless said otherwise.
class MeshBuilder
{
public:
    static std::shared_ptr<Mesh> Box(const Vector3& aSize, const Color& aColor = Color{1, 1, 1, 1});
    // Upright along y, from -height/2 to +height/2, with caps.
    static std::shared_ptr<Mesh> Cylinder(float aRadius, float aHeight, int aSegments,
                                          const Color& aColor = Color{1, 1, 1, 1});
    // In the x-z plane facing +y, aWidth along x, aLength along z.
    static std::shared_ptr<Mesh> Plane(float aWidth, float aLength, int aSegmentsX = 1, int aSegmentsZ = 1,
                                       const Color& aColor = Color{1, 1, 1, 1});
    // A closed outline in the x-y plane (star-shaped around its centroid) pushed from
    // z = 0 to z = aDepth, with both caps.
    static std::shared_ptr<Mesh> Extrusion(const std::vector<Vector2>& aOutline, float aDepth,
                                           const Color& aColor = Color{1, 1, 1, 1});
    // Sweeps a profile in each frame's local x-y plane through the frames; a profile
    // running from -x to +x makes a surface facing the frames' +y (a road). u runs along
    // the profile, v is the distance along the path.
    static std::shared_ptr<Mesh> Loft(const std::vector<Vector2>& aProfile,
                                      const std::vector<Matrix4x4>& aFrames, bool aClosedProfile = false,
                                      const Color& aColor = Color{1, 1, 1, 1});
    // Merges meshes placed by matrices: one sub-mesh in all when aMergeSubMeshes, else one per
    // instance. Normals follow the inverse transpose; mirroring matrices flip the winding.
    static std::shared_ptr<Mesh> Combine(const std::vector<CombineInstance>& aInstances,
                                         bool aMergeSubMeshes = true);
    // A coarser copy for drawing far away: vertices that share a cell of a grid aCells
    // across the mesh's longest side, face the same way and carry the same colour become
    // one, and the triangles that collapse go. Sub-meshes stay, each in its place.
    static std::shared_ptr<Mesh> Simplify(const Mesh& aMesh, int aCells);
};

} // namespace vel
