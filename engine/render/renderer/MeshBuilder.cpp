/*
 * Generates meshes from a few sizes, an outline or a swept profile, and derives new ones by
 * joining or coarsening existing meshes. The shape makers push vertices and triangles into a local
 * Builder, which turns most faces towards a hint and then hands its streams over to a new Mesh,
 * while Combine and Simplify read source meshes and fill streams of their own. Vertices are set
 * before triangles throughout, because a Mesh refuses indices past its vertices. Nothing is kept
 * between calls, and each call returns a new mesh, an empty one rather than null when an outline
 * or path is too short.
 */
#include "engine/render/renderer/MeshBuilder.h"

#include "engine/core/Log.h"
#include "engine/render/renderer/RenderMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace vel
{

namespace
{

constexpr float PI = 3.14159265358979f;

// Collects streams; quads and triangles are turned to face the hint.
struct Builder
{
    // These four streams grow together in Add, so one index names the same vertex in each of them.
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;
    // Stamped on each vertex as it is added, so it has to be set before the first Add.
    Color color{1, 1, 1, 1};

    // Returns the new vertex's index for use in Triangle and Quad. Vertices are not merged:
    // corners that need different normals or uv are added once for each.
    std::uint32_t Add(const Vector3& aP, const Vector3& aN, const Vector2& aUv)
    {
        positions.push_back(aP);
        normals.push_back(aN);
        uv.push_back(aUv);
        colors.push_back(color);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }

    // Callers may pass the corners in either order. For (0,0,0), (1,0,0), (0,0,1) the cross
    // product is (0,-1,0); with an upward hint the dot product is -1, so the last two swap and the
    // face points up. A triangle without area gives 0 and keeps its order.
    void Triangle(std::uint32_t aA, std::uint32_t aB, std::uint32_t aC, const Vector3& aFacing)
    {
        Vector3 n = Vector3::Cross(positions[aB] - positions[aA], positions[aC] - positions[aA]);
        if (Vector3::Dot(n, aFacing) < 0)
            std::swap(aB, aC);
        indices.insert(indices.end(), {aA, aB, aC});
    }

    // The corners must go round the edge, not zigzag, since the split runs along the diagonal from
    // aA to aC. Each half is turned on its own, so both end up facing the hint.
    void Quad(std::uint32_t aA, std::uint32_t aB, std::uint32_t aC, std::uint32_t aD, const Vector3& aFacing)
    {
        Triangle(aA, aB, aC, aFacing);
        Triangle(aA, aC, aD, aFacing);
    }

    // Moves the streams out, so the builder is spent afterwards. The triangles go last because
    // they are checked against the vertices already set.
    std::shared_ptr<Mesh> Finish(const char* aName)
    {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetName(aName);
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUv(std::move(uv));
        mesh->SetColors(std::move(colors));
        mesh->SetTriangles(std::move(indices));
        return mesh;
    }
};

} // namespace

// Centred on the origin. Each face has its own four corners, 24 in all, so normals stay flat and
// each face carries the full 0 to 1 uv square.
std::shared_ptr<Mesh> MeshBuilder::Box(const Vector3& aSize, const Color& aColor)
{
    Builder b;
    b.color = aColor;
    Vector3 h{aSize.x * 0.5f, aSize.y * 0.5f, aSize.z * 0.5f};
    const Vector3 NORMALS[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    const Vector3 TANGENTS[6] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {1, 0, 0}};
    for (int face = 0; face < 6; ++face)
    {
        Vector3 n = NORMALS[face];
        Vector3 t = TANGENTS[face];
        // With these tangents the four upright faces all get a bitangent of -y, so v runs from 0
        // at the top to 1 at the bottom.
        Vector3 bt = Vector3::Cross(n, t);
        Vector3 c{n.x * h.x, n.y * h.y, n.z * h.z};
        // Multiplying by the half size axis by axis picks the right extent for each direction. For
        // a size of (2,4,6) the +x face has centre (1,0,0), te (0,0,3) and be (0,-2,0), so its
        // first corner is (1,2,-3) and the opposite one (1,-2,3).
        Vector3 te{t.x * h.x, t.y * h.y, t.z * h.z};
        Vector3 be{bt.x * h.x, bt.y * h.y, bt.z * h.z};
        std::uint32_t i0 = b.Add(c - te - be, n, {0, 0});
        std::uint32_t i1 = b.Add(c + te - be, n, {1, 0});
        std::uint32_t i2 = b.Add(c + te + be, n, {1, 1});
        std::uint32_t i3 = b.Add(c - te + be, n, {0, 1});
        b.Quad(i0, i1, i2, i3, n);
    }
    return b.Finish("Box");
}

// Stands along y, centred on the origin. Fewer than three segments are raised to three, the least
// that encloses any volume.
std::shared_ptr<Mesh> MeshBuilder::Cylinder(float aRadius, float aHeight, int aSegments, const Color& aColor)
{
    Builder b;
    b.color = aColor;
    int segments = std::max(aSegments, 3);
    float h = aHeight * 0.5f;
    // One column more than there are segments: the last lies on the first but carries u 1 instead
    // of 0. Sharing them would squeeze the whole texture backwards into the last segment.
    for (int i = 0; i <= segments; ++i)
    {
        float a = 2 * PI * i / segments;
        Vector3 n{std::cos(a), 0, std::sin(a)};
        float u = static_cast<float>(i) / segments;
        b.Add(Vector3{n.x * aRadius, -h, n.z * aRadius}, n, {u, 0});
        b.Add(Vector3{n.x * aRadius, h, n.z * aRadius}, n, {u, 1});
    }
    for (int i = 0; i < segments; ++i)
    {
        // Columns are stored as bottom, top pairs, so segment 0 joins vertices 0, 1, 3 and 2,
        // which goes round the quad. The hint is the direction at the middle of the segment.
        std::uint32_t k = static_cast<std::uint32_t>(i * 2);
        float a = 2 * PI * (i + 0.5f) / segments;
        b.Quad(k, k + 1, k + 3, k + 2, Vector3{std::cos(a), 0, std::sin(a)});
    }
    // The caps repeat the rim with normals along y; reusing the side vertices would shade the edge
    // as if it were round.
    for (float side : {-1.0f, 1.0f})
    {
        Vector3 n{0, side, 0};
        std::uint32_t centre = b.Add(Vector3{0, side * h, 0}, n, {0.5f, 0.5f});
        std::uint32_t first = static_cast<std::uint32_t>(b.positions.size());
        for (int i = 0; i < segments; ++i)
        {
            float a = 2 * PI * i / segments;
            b.Add(Vector3{std::cos(a) * aRadius, side * h, std::sin(a) * aRadius}, n,
                  {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        // A fan round the centre. Here the last segment wraps to the first rim vertex, as the
        // cap's uv come from position and have no seam.
        for (int i = 0; i < segments; ++i)
            b.Triangle(centre, first + static_cast<std::uint32_t>(i),
                       first + static_cast<std::uint32_t>((i + 1) % segments), n);
    }
    return b.Finish("Cylinder");
}

// Lies flat at y 0, centred on the origin and facing up. Segment counts below one become one,
// which also keeps the uv divisions from dividing by zero.
std::shared_ptr<Mesh> MeshBuilder::Plane(float aWidth, float aLength, int aSegmentsX, int aSegmentsZ,
                                         const Color& aColor)
{
    Builder b;
    b.color = aColor;
    int sx = std::max(aSegmentsX, 1);
    int sz = std::max(aSegmentsZ, 1);
    Vector3 up{0, 1, 0};
    for (int z = 0; z <= sz; ++z)
        for (int x = 0; x <= sx; ++x)
        {
            float u = static_cast<float>(x) / sx;
            float v = static_cast<float>(z) / sz;
            b.Add(Vector3{(u - 0.5f) * aWidth, 0, (v - 0.5f) * aLength}, up, {u, v});
        }
    // Rows run along x and hold sx + 1 vertices, one more than the cells. With sx 2, the vertex at
    // x 1, z 1 is number 4.
    auto at = [sx](int aX, int aZ) { return static_cast<std::uint32_t>(aZ * (sx + 1) + aX); };
    for (int z = 0; z < sz; ++z)
        for (int x = 0; x < sx; ++x)
            b.Quad(at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x + 1, z), up);
    return b.Finish("Plane");
}

// Sweeps an outline in the xy plane from z 0 to aDepth, which is taken to be positive. The outline
// may run either way round, but its edges should face away from the average of its points, as in a
// convex shape: side normals and cap fans both rely on that.
std::shared_ptr<Mesh> MeshBuilder::Extrusion(const std::vector<Vector2>& aOutline, float aDepth,
                                             const Color& aColor)
{
    if (aOutline.size() < 3)
    {
        Log::Warning("MeshBuilder: an extrusion needs three outline points");
        return std::make_shared<Mesh>();
    }
    Builder b;
    b.color = aColor;
    Vector2 centroid{0, 0};
    for (const Vector2& p : aOutline)
        centroid = Vector2{centroid.x + p.x / aOutline.size(), centroid.y + p.y / aOutline.size()};
    std::size_t count = aOutline.size();
    float along = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        const Vector2& p = aOutline[i];
        // The modulo joins the last point back to the first, so the outline is given without
        // repeating its start.
        const Vector2& q = aOutline[(i + 1) % count];
        Vector3 edge{q.x - p.x, q.y - p.y, 0};
        float length = edge.Magnitude();
        Vector3 mid{(p.x + q.x) * 0.5f - centroid.x, (p.y + q.y) * 0.5f - centroid.y, 0};
        // Of the edge's two perpendiculars, the one pointing away from the centroid is kept. On a
        // unit square the edge from (0,0) to (1,0) gives (0,-1), and its middle lies at (0,-0.5)
        // from the centroid, so the dot product is 0.5 and the normal stays.
        Vector3 n = Vector3{edge.y, -edge.x, 0}.Normalized();
        if (Vector3::Dot(n, mid) < 0)
            n = -n;
        // Neighbouring sides do not share vertices, which keeps the corners sharp. Here uv are
        // distances, so a texture repeats by length instead of stretching over the whole side.
        std::uint32_t i0 = b.Add(Vector3{p.x, p.y, 0}, n, {along, 0});
        std::uint32_t i1 = b.Add(Vector3{p.x, p.y, aDepth}, n, {along, aDepth});
        std::uint32_t i2 = b.Add(Vector3{q.x, q.y, aDepth}, n, {along + length, aDepth});
        std::uint32_t i3 = b.Add(Vector3{q.x, q.y, 0}, n, {along + length, 0});
        b.Quad(i0, i1, i2, i3, n);
        along += length;
    }
    for (float z : {0.0f, aDepth})
    {
        // The exact comparison works because the first z is the literal 0: that cap faces -z and
        // the other +z.
        Vector3 n{0, 0, z == 0 ? -1.0f : 1.0f};
        std::uint32_t centre = b.Add(Vector3{centroid.x, centroid.y, z}, n, {centroid.x, centroid.y});
        std::uint32_t first = static_cast<std::uint32_t>(b.positions.size());
        for (const Vector2& p : aOutline)
            b.Add(Vector3{p.x, p.y, z}, n, {p.x, p.y});
        for (std::size_t i = 0; i < count; ++i)
            b.Triangle(centre, first + static_cast<std::uint32_t>(i),
                       first + static_cast<std::uint32_t>((i + 1) % count), n);
    }
    return b.Finish("Extrusion");
}

// Places the profile, as points in each frame's xy plane, along the path and joins neighbouring
// rows. Across the profile u runs from 0 to 1, while v is the distance travelled between frame
// origins.
std::shared_ptr<Mesh> MeshBuilder::Loft(const std::vector<Vector2>& aProfile,
                                        const std::vector<Matrix4x4>& aFrames, bool aClosedProfile,
                                        const Color& aColor)
{
    if (aProfile.size() < 2 || aFrames.size() < 2)
    {
        Log::Warning("MeshBuilder: a loft needs two profile points and two frames");
        return std::make_shared<Mesh>();
    }
    Builder b;
    b.color = aColor;
    // A closed profile gets its first point again as a last column, so u can reach 1 there while
    // the next turn starts at 0. Four points make five columns, and the modulo below maps column 4
    // back to point 0.
    std::size_t columns = aProfile.size() + (aClosedProfile ? 1 : 0);
    std::vector<float> u(columns, 0);
    for (std::size_t i = 1; i < columns; ++i)
    {
        const Vector2& p = aProfile[(i - 1) % aProfile.size()];
        const Vector2& q = aProfile[i % aProfile.size()];
        u[i] = u[i - 1] + std::hypot(q.x - p.x, q.y - p.y);
    }
    float v = 0;
    Vector3 previous{};
    for (std::size_t j = 0; j < aFrames.size(); ++j)
    {
        Vector3 origin = RenderMath::TransformPoint(aFrames[j], Vector3{0, 0, 0});
        if (j > 0)
            v += (origin - previous).Magnitude();
        previous = origin;
        for (std::size_t i = 0; i < columns; ++i)
        {
            const Vector2& p = aProfile[i % aProfile.size()];
            // The up normal only fills the stream; the real ones are computed from the triangles
            // at the end. The floor under the divisor covers a profile whose points all coincide.
            b.Add(RenderMath::TransformPoint(aFrames[j], Vector3{p.x, p.y, 0}), Vector3{0, 1, 0},
                  {u[i] / std::max(u.back(), 1e-6f), v});
        }
    }
    std::vector<std::uint32_t> indices;
    for (std::size_t j = 0; j + 1 < aFrames.size(); ++j)
        for (std::size_t i = 0; i + 1 < columns; ++i)
        {
            auto at = [columns](std::size_t aI, std::size_t aJ)
            { return static_cast<std::uint32_t>(aJ * columns + aI); };
            // Fixed winding: profile from -x to +x, path along +z faces +y.
            indices.insert(indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1)});
            indices.insert(indices.end(), {at(i, j), at(i + 1, j + 1), at(i + 1, j)});
        }
    b.indices = std::move(indices);
    auto mesh = b.Finish("Loft");
    // Has to follow Finish, as it needs both the positions and the triangles in the mesh.
    mesh->RecalculateNormals();
    return mesh;
}

// Joins instances into one mesh with their transforms baked into the vertices. Merged, all
// triangles share one sub-mesh; otherwise each instance that has a mesh gets one, even if it draws
// several sub-meshes of its source. Instances without a mesh add none, so later ones move down a
// number.
std::shared_ptr<Mesh> MeshBuilder::Combine(const std::vector<CombineInstance>& aInstances,
                                           bool aMergeSubMeshes)
{
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<Vector4> tangents;
    std::vector<std::vector<std::uint32_t>> subMeshes;
    bool anyTangents = false;
    std::size_t vertexTotal = 0;
    // A device-only source is read from a copy its recipe makes.
    std::vector<std::shared_ptr<const Mesh>> sources;
    sources.reserve(aInstances.size());
    for (const CombineInstance& instance : aInstances)
    {
        // A null entry keeps this list in step with aInstances, and holding the pointers keeps
        // remade copies alive until the second pass has read them.
        sources.push_back(instance.mesh ? instance.mesh->WithStreams() : nullptr);
        anyTangents |= sources.back() && !sources.back()->Tangents().empty();
        vertexTotal += sources.back() ? sources.back()->Vertices().size() : 0;
    }
    // Sized once: the streams are kept by the combined mesh, and growth by doubling would
    // leave up to half of them unused for the life of the scene.
    positions.reserve(vertexTotal);
    normals.reserve(vertexTotal);
    uv.reserve(vertexTotal);
    colors.reserve(vertexTotal);
    if (anyTangents)
        tangents.reserve(vertexTotal);
    for (std::size_t at = 0; at < aInstances.size(); ++at)
    {
        const CombineInstance& instance = aInstances[at];
        if (!sources[at])
            continue;
        const Mesh& mesh = *sources[at];
        const Matrix4x4& m = instance.transform;
        // Normals need their own matrix, since under uneven scaling the plain transform would tilt
        // them off the surface. Tangents lie along the surface and take the plain one.
        Matrix4x4 normalMatrix = RenderMath::NormalMatrix(m);
        // Taken before this instance's vertices go in, as its indices count from here: after a
        // mesh of 24 vertices, index 3 becomes 27. The whole source is copied even when just one
        // sub-mesh is drawn, so its indices need no other remapping.
        std::uint32_t base = static_cast<std::uint32_t>(positions.size());
        std::size_t count = mesh.Vertices().size();
        for (std::size_t i = 0; i < count; ++i)
        {
            positions.push_back(RenderMath::TransformPoint(m, mesh.Vertices()[i]));
            Vector3 n = i < mesh.Normals().size() ? mesh.Normals()[i] : Vector3{0, 1, 0};
            normals.push_back(RenderMath::TransformVector(normalMatrix, n).Normalized());
            uv.push_back(i < mesh.Uv().size() ? mesh.Uv()[i] : Vector2{0, 0});
            colors.push_back(i < mesh.Colors().size() ? mesh.Colors()[i] : Color{1, 1, 1, 1});
            if (anyTangents)
            {
                // Once one source has tangents, the others get zeros, or the stream would fall out
                // of step with the positions.
                Vector4 t = i < mesh.Tangents().size() ? mesh.Tangents()[i] : Vector4{0, 0, 0, 0};
                Vector3 tt = RenderMath::TransformVector(m, Vector3{t.x, t.y, t.z}).Normalized();
                tangents.push_back(Vector4{tt.x, tt.y, tt.z, t.w});
            }
        }
        const float* e = m.m;
        float determinant = e[0] * (e[5] * e[10] - e[9] * e[6]) - e[4] * (e[1] * e[10] - e[9] * e[2]) +
                            e[8] * (e[1] * e[6] - e[5] * e[2]);
        // A mirroring transform, such as a scale of (-1,1,1) with determinant -1, turns triangles
        // inside out. Swapping the last two corners makes them face outwards again.
        bool flip = determinant < 0;
        // A negative subMesh stands for all of the source's sub-meshes.
        int first = instance.subMesh < 0 ? 0 : instance.subMesh;
        int last = instance.subMesh < 0 ? mesh.SubMeshCount() - 1 : instance.subMesh;
        if (!aMergeSubMeshes || subMeshes.empty())
            subMeshes.emplace_back();
        for (int s = first; s <= last; ++s)
        {
            const auto& source = mesh.Triangles(s);
            auto& target = subMeshes.back();
            for (std::size_t k = 0; k + 2 < source.size(); k += 3)
            {
                target.push_back(base + source[k]);
                target.push_back(base + source[flip ? k + 2 : k + 1]);
                target.push_back(base + source[flip ? k + 1 : k + 2]);
            }
        }
    }
    auto combined = std::make_shared<Mesh>();
    combined->SetName("Combined");
    combined->SetVertices(std::move(positions));
    combined->SetNormals(std::move(normals));
    combined->SetUv(std::move(uv));
    combined->SetColors(std::move(colors));
    combined->SetTangents(std::move(tangents));
    // The count comes before the triangles, because SetTriangles refuses a sub-mesh out of range.
    // At least one remains even when there was nothing to combine.
    combined->SetSubMeshCount(std::max<int>(1, static_cast<int>(subMeshes.size())));
    for (std::size_t s = 0; s < subMeshes.size(); ++s)
    {
        subMeshes[s].shrink_to_fit();
        combined->SetTriangles(std::move(subMeshes[s]), static_cast<int>(s));
    }
    return combined;
}

// Lays a grid over the bounds, folds similar vertices within a cell into their average and drops
// the triangles that collapse. The source must have its streams, as a released mesh reads as empty
// here. Tangents are not carried over.
std::shared_ptr<Mesh> MeshBuilder::Simplify(const Mesh& aMesh, int aCells)
{
    // Small sub-meshes (lamps, plates) stay whole: they would fold into a cell or two and go.
    constexpr std::size_t KEPT_TRIANGLES = 128;
    const std::vector<Vector3>& vertices = aMesh.Vertices();
    const std::vector<Vector3>& normals = aMesh.Normals();
    const std::vector<Vector2>& uv = aMesh.Uv();
    const std::vector<Color>& colors = aMesh.Colors();
    const Vector3 low = aMesh.BoundsMin();
    const Vector3 size = aMesh.BoundsMax() - aMesh.BoundsMin();
    // Cells are cubes sized by the longest side: 64 units with aCells 32 gives cells of 2. A value
    // on the far edge lands on index aCells itself, so the ten bits keep cells apart up to an
    // aCells of 1023.
    const float cell = std::max({size.x, size.y, size.z, 1e-6f}) / static_cast<float>(std::max(aCells, 1));
    auto at = [&](float aValue, float aLow)
    { return static_cast<std::uint64_t>(std::max(0.0f, (aValue - aLow) / cell)) & 0x3FFu; };
    auto quantise = [](float aValue)
    { return static_cast<std::uint64_t>(std::clamp(aValue, 0.0f, 1.0f) * 15.0f + 0.5f); };

    std::vector<Vector3> position, normal;
    std::vector<Vector2> texture;
    std::vector<Color> colour;
    std::vector<float> weight;
    auto add = [&](std::size_t aSource)
    {
        position.push_back(Vector3{});
        normal.push_back(Vector3{});
        texture.push_back(Vector2{});
        // Colour is taken from the first vertex and not averaged, since the members of a cluster
        // already match to within a step.
        colour.push_back(aSource < colors.size() ? colors[aSource] : Color{1, 1, 1, 1});
        weight.push_back(0);
        return static_cast<std::uint32_t>(position.size() - 1);
    };
    auto gather = [&](std::uint32_t aInto, std::size_t aSource)
    {
        position[aInto] = position[aInto] + vertices[aSource];
        if (aSource < normals.size())
            normal[aInto] = normal[aInto] + normals[aSource];
        if (aSource < uv.size())
            texture[aInto] = Vector2{texture[aInto].x + uv[aSource].x, texture[aInto].y + uv[aSource].y};
        // Counts gathered corners, not distinct vertices: one used by two triangles pulls twice as
        // hard. With x 0 gathered once and x 3 twice, the average is 2.
        weight[aInto] += 1;
    };

    // A vertex of a sub-mesh joins the others of its cell (10 bits an axis) whose normal has the
    // same main axis and sign (3 bits) and whose colour matches (4 bits a channel).
    std::unordered_map<std::uint64_t, std::uint32_t> clusters;
    std::vector<std::vector<std::uint32_t>> triangles(static_cast<std::size_t>(aMesh.SubMeshCount()));
    for (int sub = 0; sub < aMesh.SubMeshCount(); ++sub)
    {
        const std::vector<std::uint32_t>& source = aMesh.Triangles(sub);
        const bool keep = source.size() / 3 < KEPT_TRIANGLES;
        // Starting afresh keeps sub-meshes from sharing vertices, and keeps plain indices used as
        // keys from meeting packed ones.
        clusters.clear();
        auto joined = [&](std::uint32_t aIndex)
        {
            const Vector3& p = vertices[aIndex];
            const Vector3 n = aIndex < normals.size() ? normals[aIndex] : Vector3{0, 1, 0};
            const Color c = aIndex < colors.size() ? colors[aIndex] : Color{1, 1, 1, 1};
            const float ax = std::abs(n.x), ay = std::abs(n.y), az = std::abs(n.z);
            // Numbers the six directions 0 to 5, with ties going to x, then y. A normal of
            // (0,-0.9,0.1) gives 3. This stops the two sides of a thin wall from folding into each
            // other when they share a cell.
            const std::uint64_t axis = ax >= ay && ax >= az ? (n.x < 0 ? 1 : 0)
                                       : ay >= az           ? (n.y < 0 ? 3 : 2)
                                                            : (n.z < 0 ? 5 : 4);
            // In a kept sub-mesh the key is the index itself, so each vertex only meets itself and
            // its average is its own position. Otherwise the fields sit side by side in the low 49
            // bits without overlapping.
            const std::uint64_t key = keep ? aIndex
                                           : (at(p.x, low.x) | at(p.y, low.y) << 10 | at(p.z, low.z) << 20 |
                                              axis << 30 | quantise(c.r) << 33 | quantise(c.g) << 37 |
                                              quantise(c.b) << 41 | quantise(c.a) << 45);
            auto found = clusters.find(key);
            const std::uint32_t into = found != clusters.end() ? found->second : clusters[key] = add(aIndex);
            gather(into, aIndex);
            return into;
        };
        std::vector<std::uint32_t>& kept = triangles[static_cast<std::size_t>(sub)];
        kept.reserve(keep ? source.size() : source.size() / 2);
        for (std::size_t t = 0; t + 2 < source.size(); t += 3)
        {
            // All three corners are gathered before the test, so a triangle that is then dropped
            // still counts in the averages.
            const std::uint32_t a = joined(source[t]), b = joined(source[t + 1]), c = joined(source[t + 2]);
            if (a != b && b != c && a != c)
                kept.insert(kept.end(), {a, b, c});
        }
    }
    for (std::size_t i = 0; i < position.size(); ++i)
    {
        // The weight is at least 1, because each added vertex is gathered into straight away.
        position[i] = position[i] * (1.0f / weight[i]);
        normal[i] = normal[i].Normalized();
        texture[i] = Vector2{texture[i].x / weight[i], texture[i].y / weight[i]};
    }

    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(aMesh.Name());
    mesh->SetVertices(std::move(position));
    // A stream the source lacks stays empty here too, so it goes on reading as the default instead
    // of as the zeros summed above.
    if (!normals.empty())
        mesh->SetNormals(std::move(normal));
    if (!uv.empty())
        mesh->SetUv(std::move(texture));
    if (!colors.empty())
        mesh->SetColors(std::move(colour));
    mesh->SetSubMeshCount(aMesh.SubMeshCount());
    for (int sub = 0; sub < aMesh.SubMeshCount(); ++sub)
        mesh->SetTriangles(std::move(triangles[static_cast<std::size_t>(sub)]), sub);
    return mesh;
}

} // namespace vel
