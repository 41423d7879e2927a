#include <gtest/gtest.h>

#include "engine/render/device/NullRenderDevice.h"
#include "engine/render/renderer/Mesh.h"
#include "engine/render/renderer/MeshBuilder.h"

#include <memory>

namespace vel
{
namespace
{

// A detailed mesh kept on the device alone, and how often its recipe ran.
struct DeviceOnlyMesh
{
    std::shared_ptr<int> made = std::make_shared<int>(0);
    std::shared_ptr<Mesh> mesh;

    DeviceOnlyMesh()
    {
        auto recipe = [made = made]
        {
            ++*made;
            return MeshBuilder::Plane(10.0f, 10.0f, 40, 40, Color(0.2f, 0.4f, 0.6f, 1.0f));
        };
        mesh = recipe();
        *made = 0;
        mesh->SetDeviceOnly(recipe);
    }
};

class MeshTest : public ::testing::Test
{
protected:
    void TearDown() override { IRenderDeviceInterface::SetCurrent(nullptr); }
};

// The copy goes once the device has the mesh; what the renderer reads stays, and a new device
// gets the mesh again from its recipe.
TEST_F(MeshTest, DeviceOnlyMeshComesBackForANewDevice)
{
    DeviceOnlyMesh subject;
    Mesh& mesh = *subject.mesh;
    const std::size_t vertices = mesh.VertexCount();
    const std::size_t triangles = mesh.TriangleCount();
    const Vector3 high = mesh.BoundsMax();
    const std::uint32_t version = mesh.Version();
    ASSERT_GT(vertices, 0u);
    EXPECT_TRUE(mesh.HasStreams()) << "no device yet: the copy stays";

    for (int device = 0; device < 2; ++device)
    {
        IRenderDeviceInterface::SetCurrent(std::make_shared<NullRenderDevice>());
        EXPECT_NE(mesh.Handle(), 0u) << "device " << device;
        EXPECT_FALSE(mesh.HasStreams()) << "device " << device;
        EXPECT_TRUE(mesh.Vertices().empty());
        EXPECT_EQ(mesh.VertexCount(), vertices);
        EXPECT_EQ(mesh.TriangleCount(), triangles);
        EXPECT_EQ(mesh.IndexCount(0), triangles * 3);
        EXPECT_EQ(mesh.BoundsMax().x, high.x);
        EXPECT_EQ(mesh.Version(), version) << "coming back is not a change";
        EXPECT_EQ(*subject.made, device) << "made again only for the second device";
    }
    EXPECT_EQ(mesh.Handle(), mesh.Handle());
    EXPECT_EQ(*subject.made, 1) << "the same device never asks again";
}

// Readers of the streams (a copy, a combination, the coarse level) get them from the recipe.
TEST_F(MeshTest, DeviceOnlyMeshReadsWhole)
{
    DeviceOnlyMesh subject;
    const std::shared_ptr<Mesh> reference = subject.mesh->Clone();
    IRenderDeviceInterface::SetCurrent(std::make_shared<NullRenderDevice>());
    subject.mesh->Handle();
    ASSERT_FALSE(subject.mesh->HasStreams());

    const std::shared_ptr<Mesh> copy = subject.mesh->Clone();
    ASSERT_EQ(copy->Vertices().size(), reference->Vertices().size());
    EXPECT_EQ(copy->Vertices()[7].x, reference->Vertices()[7].x);
    EXPECT_EQ(copy->Triangles(), reference->Triangles());
    EXPECT_FALSE(copy->IsDeviceOnly());

    const auto combined = MeshBuilder::Combine({CombineInstance{subject.mesh}}, false);
    EXPECT_EQ(combined->VertexCount(), reference->VertexCount());

    const std::shared_ptr<Mesh>& far = subject.mesh->FarLevel();
    ASSERT_TRUE(far);
    EXPECT_LT(far->TriangleCount(), reference->TriangleCount());
    EXPECT_TRUE(far->IsDeviceOnly()) << "the coarse level keeps no copy either";
    EXPECT_FALSE(subject.mesh->HasStreams());
}

// A change brings the streams back and makes it an ordinary mesh: the recipe would no longer
// make what it holds.
TEST_F(MeshTest, ChangedDeviceOnlyMeshKeepsItsCopy)
{
    DeviceOnlyMesh subject;
    Mesh& mesh = *subject.mesh;
    IRenderDeviceInterface::SetCurrent(std::make_shared<NullRenderDevice>());
    mesh.Handle();
    std::vector<Color> red(mesh.VertexCount(), Color(1.0f, 0.0f, 0.0f, 1.0f));
    mesh.SetColors(red);
    EXPECT_FALSE(mesh.IsDeviceOnly());
    EXPECT_TRUE(mesh.HasStreams());
    EXPECT_EQ(mesh.Vertices().size(), mesh.VertexCount());
    mesh.Handle();
    EXPECT_TRUE(mesh.HasStreams());
    EXPECT_EQ(mesh.Colors()[3].g, 0.0f);
}

} // namespace
} // namespace vel
