/*
 * Checks the geometry that MeshBuilder produces and the rules Mesh enforces on its indices and
 * clusters. Most shape tests rely on one helper, which counts triangles whose clockwise face does
 * not point away from a given centre; zero means that the winding is right. The remaining tests
 * build meshes, combine, simplify or cluster them, and compare counts, bounds and winding with the
 * source.
 */
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/render/renderer/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <functional>

namespace vel
{

namespace
{

// The middle of the bounding box, not the average of the vertices, so uneven vertex density does
// not shift it.
Vector3 Centre(const Mesh& aMesh)
{
    return (aMesh.BoundsMin() + aMesh.BoundsMax()) * 0.5f;
}

// Every triangle's clockwise normal points away from the shape's centre.
int InwardTriangles(const Mesh& aMesh, const Vector3& aCentre)
{
    int inward = 0;
    for (int s = 0; s < aMesh.SubMeshCount(); ++s)
    {
        const auto& t = aMesh.Triangles(s);
        for (std::size_t i = 0; i < t.size(); i += 3)
        {
            const Vector3& a = aMesh.Vertices()[t[i]];
            const Vector3& b = aMesh.Vertices()[t[i + 1]];
            const Vector3& c = aMesh.Vertices()[t[i + 2]];
            // For the points (0,0,0), (0,1,0) and (1,0,0) this gives (0,0,-1), the side from which
            // they appear clockwise.
            Vector3 n = Vector3::Cross(b - a, c - a);
            Vector3 middle = (a + b + c) / 3.0f;
            // A zero-area triangle has a zero normal and is counted as well. The test suits shapes
            // whose faces all look away from aCentre; a flat mesh measured from a point in its own
            // plane would fail throughout.
            if (Vector3::Dot(n, middle - aCentre) <= 0)
                ++inward;
        }
    }
    return inward;
}

struct ShapeCase
{
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    // Expected total over the whole mesh.
    std::size_t triangles;
};

class ClosedShapes : public ::testing::TestWithParam<ShapeCase>
{
};

} // namespace

TEST_P(ClosedShapes, FaceOutwardsWithMatchingNormals)
{
    auto mesh = GetParam().make();
    EXPECT_EQ(mesh->TriangleCount(), GetParam().triangles);
    EXPECT_EQ(InwardTriangles(*mesh, Centre(*mesh)), 0);
    ASSERT_EQ(mesh->Normals().size(), mesh->Vertices().size());
    ASSERT_EQ(mesh->Uv().size(), mesh->Vertices().size());
    ASSERT_EQ(mesh->Colors().size(), mesh->Vertices().size());
}

// Expected counts follow from the outline. A box has six faces of two triangles. The cylinder has
// 8 segments, giving 16 side triangles and 16 for the two ends. Each extrusion has five edges,
// giving 10 and 10. The last case is the same outline in reverse order, and must still come out
// facing outwards.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ClosedShapes,
    ::testing::Values(
        ShapeCase{"box",
                  [] {
                      return MeshBuilder::Box({1, 2, 3});
                  },
                  12},
        ShapeCase{"cylinder", [] { return MeshBuilder::Cylinder(1, 2, 8); }, 8 * 2 + 8 * 2},
        ShapeCase{"extrusion",
                  [] {
                      return MeshBuilder::Extrusion({{-1, -1}, {-1, 1}, {1, 1}, {1, -1}, {0, -1.5f}}, 2);
                  },
                  5 * 2 + 5 * 2},
        ShapeCase{"extrusion wound the other way",
                  [] {
                      return MeshBuilder::Extrusion({{0, -1.5f}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}}, 2);
                  },
                  5 * 2 + 5 * 2}),
    [](const auto& aInfo)
    {
        // Test names may not contain spaces, so they become underscores.
        std::string name = aInfo.param.name;
        for (char& c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

TEST(MeshBuilder, PlaneAndLoftFaceUp)
{
    // Two by three cells of two triangles make 12. The centre passed to the helper lies below the
    // plane, because the plane's own centre would give zero for every face.
    auto plane = MeshBuilder::Plane(4, 6, 2, 3);
    EXPECT_EQ(plane->TriangleCount(), 12u);
    EXPECT_EQ(InwardTriangles(*plane, Vector3{0, -1, 0}), 0);

    std::vector<Matrix4x4> frames;
    // Four frames, 5 units apart along z, each turned 5 degrees further than the one before.
    for (int i = 0; i < 4; ++i)
        frames.push_back(Matrix4x4::TRS({0, 0, i * 5.0f}, Quaternion::Euler(0, i * 5.0f, 0), Vector3::One()));
    auto road = MeshBuilder::Loft({{-3, 0}, {0, 0.1f}, {3, 0}}, frames);
    // Four frames leave three gaps, and the three-point profile makes two strips across each: 3 x
    // 2 x 2 triangles.
    EXPECT_EQ(road->TriangleCount(), 3u * 2u * 2u);
    for (const Vector3& n : road->Normals())
        EXPECT_GT(n.y, 0.9f);
    EXPECT_NEAR(road->Uv().back().y, 15.0f, 0.5f) << "v is the distance along the path";
}

TEST(MeshBuilder, CombineAppliesMatricesAndKeepsWindingUnderMirrors)
{
    auto box = MeshBuilder::Box({1, 1, 1}, Color{1, 0, 0, 1});
    Matrix4x4 moved = Matrix4x4::TRS({10, 0, 0}, Quaternion::Identity(), Vector3::One());
    // Scaling x by -1 mirrors the box. That reverses the order in which its corners are seen, so
    // Combine has to swap the winding back.
    Matrix4x4 mirrored = Matrix4x4::TRS({-10, 0, 0}, Quaternion::Identity(), Vector3{-1, 1, 1});
    auto combined = MeshBuilder::Combine({{box, 0, moved}, {box, 0, mirrored}});
    ASSERT_EQ(combined->Vertices().size(), 48u);
    EXPECT_EQ(combined->SubMeshCount(), 1);
    EXPECT_NEAR(combined->BoundsMax().x, 10.5f, 1e-5f);
    EXPECT_NEAR(combined->BoundsMin().x, -10.5f, 1e-5f);
    // Cuts one box out of the combined mesh as a mesh of its own. Each box has 24 vertices and 36
    // indices, so starting vertex 24 means starting index 36.
    auto half = [&](int aFirst)
    {
        auto part = std::make_shared<Mesh>();
        std::vector<Vector3> v(combined->Vertices().begin() + aFirst,
                               combined->Vertices().begin() + aFirst + 24);
        part->SetVertices(v);
        std::vector<std::uint32_t> t(combined->Triangles().begin() + aFirst / 24 * 36,
                                     combined->Triangles().begin() + aFirst / 24 * 36 + 36);
        // The indices refer to the combined vertex list and are shifted to start at zero, since
        // SetTriangles refuses any beyond the part's 24 vertices.
        for (auto& i : t)
            i -= static_cast<std::uint32_t>(aFirst);
        part->SetTriangles(t);
        return part;
    };
    auto left = half(24);
    EXPECT_EQ(InwardTriangles(*half(0), {10, 0, 0}), 0);
    EXPECT_EQ(InwardTriangles(*left, {-10, 0, 0}), 0) << "a mirroring matrix flips the winding back";
    for (std::size_t i = 24; i < 48; ++i)
    {
        // Measured from the centre of the mirrored box, so a normal left unmirrored would point
        // inwards on the x faces.
        Vector3 out = combined->Vertices()[i] - Vector3{-10, 0, 0};
        EXPECT_GT(Vector3::Dot(combined->Normals()[i], out), 0) << "normals follow the mirror";
    }
    // Passing false keeps each part as its own sub-mesh instead of merging them into one.
    auto separate = MeshBuilder::Combine({{box, 0, moved}, {box, 0, mirrored}}, false);
    EXPECT_EQ(separate->SubMeshCount(), 2);
    EXPECT_EQ(separate->Triangles(1).size(), 36u);
}

TEST(MeshBuilder, SimplifyCoarsensBigSubMeshesAndKeepsSmallOnesWhole)
{
    // A fine cylinder as one sub-mesh and a small box (a lamp) as another.
    auto body = MeshBuilder::Cylinder(1.0f, 4.0f, 64);
    auto lamp = MeshBuilder::Box({0.2f, 0.1f, 0.05f}, Color{1, 0, 0, 1});
    auto mesh =
        MeshBuilder::Combine({{body, 0, Matrix4x4::Identity()},
                              {lamp, 0, Matrix4x4::TRS({0, 2, 1}, Quaternion::Identity(), Vector3::One())}},
                             false);
    auto far = MeshBuilder::Simplify(*mesh, 12);
    ASSERT_EQ(far->SubMeshCount(), 2);
    EXPECT_LT(far->Triangles(0).size() * 3, mesh->Triangles(0).size()) << "a third of the body or less";
    EXPECT_GT(far->Triangles(0).size(), 0u);
    EXPECT_EQ(far->Triangles(1).size(), mesh->Triangles(1).size()) << "the lamp stays whole";
    // Compared with the source instead of zero, because the lamp sits off the common centre and
    // some of its faces look inwards from there even before simplifying.
    EXPECT_LE(InwardTriangles(*far, Centre(*far)), InwardTriangles(*mesh, Centre(*mesh)))
        << "no face turns round";
    // The longest side is 4 and is divided by 12, so a cell measures about 0.33; merged vertices
    // may move the bounds by up to that much.
    const float cell = 4.0f / 12.0f;
    for (int axis = 0; axis < 3; ++axis)
    {
        EXPECT_NEAR(far->BoundsMin()[axis], mesh->BoundsMin()[axis], cell);
        EXPECT_NEAR(far->BoundsMax()[axis], mesh->BoundsMax()[axis], cell);
    }
    ASSERT_EQ(far->Colors().size(), far->Vertices().size());
    EXPECT_EQ(far->Colors()[far->Triangles(1)[0]].g, 0.0f) << "colours do not mix across parts";
}

TEST(Mesh, RejectsTrianglesPastTheVertices)
{
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    EXPECT_TRUE(mesh.SetTriangles({0, 1, 2}));
    // Only indices 0 to 2 exist, and a list must hold whole triangles. The third refusal is for
    // sub-mesh 1, which this mesh does not have.
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 3}));
    EXPECT_FALSE(mesh.SetTriangles({0, 1}));
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 2}, 1));
    // Refused calls leave the earlier valid list in place.
    EXPECT_EQ(mesh.Triangles().size(), 3u);
    mesh.RecalculateNormals();
    EXPECT_NEAR(mesh.Normals()[0].z, -1.0f, 1e-5f) << "clockwise seen from -z faces -z";
}

TEST(MeshClusters, SlabsCoverEveryTriangleOnceLowestFirst)
{
    // Two sub-meshes, 100 m along z; the second is a box standing in the middle.
    std::vector<CombineInstance> parts = {{MeshBuilder::Plane(10, 100, 1, 10), -1, Matrix4x4::Identity()},
                                          {MeshBuilder::Box({1, 1, 1}), -1, Matrix4x4::Identity()}};
    std::shared_ptr<Mesh> mesh = MeshBuilder::Combine(parts, false);
    ASSERT_EQ(mesh->SubMeshCount(), 2);
    // A copy, because BuildClusters reorders the mesh's own index list.
    const std::vector<std::uint32_t> before = mesh->Triangles(0);
    mesh->BuildClusters(20.0f);
    const auto clusters = mesh->Clusters(0);
    // The plane has ten rows of 10 units along z, so slabs of 20 take two rows each and make five.
    ASSERT_EQ(clusters.size(), 5u);
    // Tracks where the next cluster has to start. With no gap or overlap, and the sum equal to the
    // index count, every triangle is covered once.
    std::uint32_t next = 0;
    float lastCentre = -1e9f;
    for (const MeshCluster& cluster : clusters)
    {
        EXPECT_EQ(cluster.firstIndex, next) << "clusters follow one another";
        next += cluster.indexCount;
        EXPECT_LE(cluster.boundsMax.z - cluster.boundsMin.z, 20.0f + 1e-3f);
        const float centre = (cluster.boundsMin.z + cluster.boundsMax.z) * 0.5f;
        EXPECT_GT(centre, lastCentre) << "lowest first";
        lastCentre = centre;
        for (std::uint32_t i = cluster.firstIndex; i < cluster.firstIndex + cluster.indexCount; ++i)
        {
            const Vector3& v = mesh->Vertices()[mesh->Triangles(0)[i]];
            EXPECT_TRUE(v.z >= cluster.boundsMin.z && v.z <= cluster.boundsMax.z);
        }
    }
    EXPECT_EQ(next, before.size());
    // The same triangles, whole and in their winding, only in another order.
    auto triangles = [](const std::vector<std::uint32_t>& aIndices)
    {
        // Triangles are sorted as whole triples with their inner order untouched, so a reordering
        // passes but a flipped or torn triangle does not.
        std::vector<std::array<std::uint32_t, 3>> list;
        for (std::size_t i = 0; i < aIndices.size(); i += 3)
            list.push_back({aIndices[i], aIndices[i + 1], aIndices[i + 2]});
        std::sort(list.begin(), list.end());
        return list;
    };
    EXPECT_EQ(triangles(mesh->Triangles(0)), triangles(before));
    EXPECT_EQ(mesh->Clusters(1).size(), 1u) << "the box sits in one slab";

    // Even a colour change, which moves no vertex, drops the clusters, so they have to be built
    // after the last edit.
    mesh->SetColors(std::vector<Color>(mesh->Vertices().size(), Color{1, 0, 0, 1}));
    EXPECT_TRUE(mesh->Clusters(0).empty()) << "a change forgets them";

    auto small = MeshBuilder::Box({2, 2, 2});
    // The whole mesh is 2 units long, well under the slab length of 20, so splitting would gain
    // nothing. The small box above does get a cluster, because its mesh as a whole spans several
    // slabs.
    small->BuildClusters(20.0f);
    EXPECT_TRUE(small->Clusters(0).empty()) << "a mesh within one slab keeps none";
}

} // namespace vel
