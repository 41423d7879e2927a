/*
 * Builds car meshes from a few proportions, with x across, y up and z running from the tail at
 * -Front() to the nose at Front(). Top, Bottom and HalfWidth give the outline at one z; AddBody
 * samples them into rings, joins the rings into a skin and then adds the fittings. Lamps,
 * indicators and trim are placed through the same functions, so they follow the outline when a
 * proportion changes. Wheels are made apart from the body.
 */
#include "game/content/CarBodyShape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/math/Vector2.h"
#include "game/content/MeshKit.h"

namespace vel
{

namespace
{

constexpr float PI = 3.14159265f;
const Color TRIM(0.07f, 0.07f, 0.075f, 0.25f);
const Color BLACK(0.025f, 0.025f, 0.03f, 0.3f);
const Color GRILLE(0.02f, 0.02f, 0.02f, 0.1f);

// Darkens or lightens rgb only; alpha passes through unchanged.
Color Scaled(const Color& aColor, float aFactor)
{
    return Color(aColor.r * aFactor, aColor.g * aFactor, aColor.b * aFactor, aColor.a);
}

// Reflecting reverses the corner order, so the quads built from mirrored points are given their
// facing explicitly.
Vector3 Mirror(const Vector3& aPoint)
{
    return Vector3(-aPoint.x, aPoint.y, aPoint.z);
}

// One cross-section of the lower body, right side first, going round over the top.
struct Station
{
    float Z;
    std::array<Vector2, 10> Ring;
    // Halfway between underside and top: the skin's outward directions are measured from it, and
    // the end caps fan out from it.
    float Middle;
};

} // namespace

// Height of the body's upper surface, read off a line of straight segments. Positions are
// fractions of Length from the tail, heights fractions of Height: with Length 4, aZ = 1 reads the
// profile at 0.75. Values beyond either end take the end's height.
float CarBodyShape::Top(float aZ) const
{
    const float f = std::clamp(aZ / Length + 0.5f, 0.0f, 1.0f);
    std::vector<Vector2> points = {{0.0f, TailY}};
    // The extra deck point at 0.035 is added only when the rear base lies clearly ahead of it; the
    // search below expects positions in ascending order.
    if (RearBase > 0.045f)
        points.emplace_back(0.035f, DeckY);
    points.emplace_back(RearBase, DeckY);
    points.emplace_back((RearBase + Cowl) * 0.5f, BeltY);
    points.emplace_back(Cowl, CowlY);
    // Four fifths of the drop from cowl to nose is spread along the bonnet and the last fifth
    // falls in the final 6 percent. CowlY 0.6 and NoseY 0.5 give 0.52 here.
    points.emplace_back(0.94f, NoseY + (CowlY - NoseY) * 0.2f);
    points.emplace_back(1.0f, NoseY);
    for (std::size_t i = 1; i < points.size(); ++i)
    {
        const Vector2& a = points[i - 1];
        const Vector2& b = points[i];
        if (f <= b.x || i + 1 == points.size())
        {
            // Two points at the same position would divide by zero, so such a segment yields its
            // far height.
            const float t = b.x > a.x ? std::clamp((f - a.x) / (b.x - a.x), 0.0f, 1.0f) : 1.0f;
            return (a.y + (b.y - a.y) * t) * Height;
        }
    }
    return NoseY * Height;
}

// Height of the underside: the clearance, raised towards the bumpers and cut upwards by the wheel
// arches.
float CarBodyShape::Bottom(float aZ) const
{
    const float end = std::min(aZ + Length * 0.5f, Length * 0.5f - aZ);
    // The lift begins 0.18 from an end and reaches 0.07 at the tip; 0.09 from the end it is 0.035.
    float bottom = Clearance + 0.07f * std::clamp(1.0f - end / 0.18f, 0.0f, 1.0f);
    const float arch = WheelRadius * 1.14f;
    for (const float axle : {FrontAxle, RearAxle})
    {
        const float d = std::abs(aZ - axle);
        // The arch is a half circle about the wheel's centre, 14 percent larger than the wheel.
        // Radius 0.3 gives an arch radius of 0.342 and a crown at 0.642.
        if (d < arch)
            bottom = std::max(bottom, WheelRadius + std::sqrt(arch * arch - d * d));
    }
    // Leaves at least 0.1 of bodywork above an arch, so a low bonnet cannot end up beneath its own
    // underside.
    return std::min(bottom, Top(aZ) - 0.1f);
}

float CarBodyShape::HalfWidth(float aZ) const
{
    const float end = std::min(aZ + Length * 0.5f, Length * 0.5f - aZ);
    // The sides draw in over the last 0.5 at each end, by the square of the way in: 2.5 percent at
    // 0.25 from the tip and 10 percent at the tip.
    const float t = std::max(0.0f, 1.0f - end / 0.5f);
    return Width * 0.5f * (1.0f - 0.1f * t * t);
}

float CarBodyShape::LampX() const
{
    // Serves the tail lamps as well, since HalfWidth is the same at both ends.
    return HalfWidth(Front()) - 0.27f;
}

float CarBodyShape::HeadLampY() const
{
    // Hangs below the nose's top edge, but a low nose cannot push the lamp down into the bumper
    // area.
    return std::max(Top(Front()) - 0.085f, Clearance + 0.17f);
}

float CarBodyShape::TailLampY() const
{
    return std::max(Top(-Front()) - 0.1f, Clearance + 0.2f);
}

void CarBodyShape::AddBody(MeshKit& aPaint, MeshKit& aCabin, const Color& aPanel, const Color& aGlass) const
{
    // Without a kit for the windows, the glass joins the cabin's mesh.
    AddBody(aPaint, aCabin, aCabin, aPanel, aGlass);
}

void CarBodyShape::AddBody(MeshKit& aPaint, MeshKit& aCabin, MeshKit& aWindows, const Color& aPanel,
                           const Color& aGlass) const
{
    // The order is: collect z positions, turn them into rings, skin and cap them, then add lower
    // trim, the open cockpit or closed cabin, and the optional parts.
    const float front = Front();
    const float stripe = 0.13f;
    // The stripe's strip is always built; without stripes it simply takes the panel colour, so the
    // ring layout stays the same.
    const Color stripeColor = Stripes ? Scaled(aPanel, 0.12f) : aPanel;

    // Stations: the ends, the bumpers, the bonnet and deck breaks, around each arch, and a
    // step along the rest.
    std::vector<float> zs = {-front, front, -front + 0.06f, front - 0.06f, -front + 0.18f, front - 0.18f};
    // These are the bends in Top's profile. A ring at each keeps the creases from being cut across
    // by a long segment.
    for (const float f : {RearBase, (RearBase + Cowl) * 0.5f, Cowl, 0.94f, 0.035f})
        zs.push_back((f - 0.5f) * Length);
    // Must equal the arch radius in Bottom, or the rings miss the edges of the cut-out.
    const float arch = WheelRadius * 1.14f;
    for (const float axle : {FrontAxle, RearAxle})
    {
        // Equal angles rather than equal distances: the rings crowd near the arch's feet, where
        // the curve is steepest. k = 4 falls on the axle.
        for (int k = 0; k <= 8; ++k)
            zs.push_back(axle + arch * std::cos(PI * static_cast<float>(k) / 8.0f));
        // Rings just outside the feet hold the underside at its normal height, so the cut-out does
        // not slant away to the next ring.
        zs.push_back(axle - arch - 0.02f);
        zs.push_back(axle + arch + 0.02f);
    }
    for (float z = -front; z < front; z += 0.3f)
        zs.push_back(z);
    // The spacing test below compares with the last ring kept, so the positions must ascend.
    std::sort(zs.begin(), zs.end());
    std::vector<Station> stations;
    for (const float z : zs)
    {
        // Arches and steps can reach past the body; the small tolerance keeps the end rings
        // despite rounding.
        if (z < -front - 1e-4f || z > front + 1e-4f)
            continue;
        // Drops rings that nearly coincide and would make sliver quads; the first of a close group
        // stays.
        if (!stations.empty() && z - stations.back().Z < 0.015f)
            continue;
        const float yb = Bottom(z), yt = Top(z), hw = HalfWidth(z);
        // Measured from the clearance, not from the local underside, so the shoulder line does not
        // jump over an arch. A top of 0.9 and a clearance of 0.2 put it at 0.816. The second term
        // keeps it above the arch where little body is left.
        const float shoulder = std::max(yt - 0.12f * (yt - Clearance), yb + 0.02f);
        const float waist = yb + 0.35f * (shoulder - yb);
        Station s;
        s.Z = z;
        s.Middle = (yb + yt) * 0.5f;
        // The order fixes what each segment is: i joins point i to i + 1, so 3 to 5 are the top
        // with the stripe at 4, and 9 closes the underside. The colour and facing choices below
        // rely on these indices.
        s.Ring = {{{hw * 0.95f, yb},
                   {hw, waist},
                   {hw * 0.99f, shoulder},
                   {hw * 0.88f, yt},
                   {stripe, yt},
                   {-stripe, yt},
                   {-hw * 0.88f, yt},
                   {-hw * 0.99f, shoulder},
                   {-hw, waist},
                   {-hw * 0.95f, yb}}};
        stations.push_back(s);
    }
    for (std::size_t j = 0; j + 1 < stations.size(); ++j)
    {
        const Station& a = stations[j];
        const Station& b = stations[j + 1];
        for (std::size_t i = 0; i < a.Ring.size(); ++i)
        {
            // Wraps from the last point to the first, which makes the underside.
            const std::size_t n = (i + 1) % a.Ring.size();
            const Vector3 p0(a.Ring[i].x, a.Ring[i].y, a.Z), p1(a.Ring[n].x, a.Ring[n].y, a.Z);
            const Vector3 p2(b.Ring[n].x, b.Ring[n].y, b.Z), p3(b.Ring[i].x, b.Ring[i].y, b.Z);
            const Vector2 mid = (a.Ring[i] + a.Ring[n]) * 0.5f;
            // Points away from the ring's middle, so the lower sides face slightly down and the
            // upper ones slightly up.
            Vector3 facing(mid.x, mid.y - a.Middle, 0.0f);
            Color color = aPanel;
            if (i == 9)
            {
                facing = Vector3(0.0f, -1.0f, 0.0f);
                color = GRILLE;
            }
            else if (i == 3 || i == 5)
                facing = Vector3(0.0f, 1.0f, 0.0f);
            else if (i == 4)
            {
                facing = Vector3(0.0f, 1.0f, 0.0f);
                color = stripeColor;
            }
            aPaint.Quad(p0, p1, p2, p3, color, facing);
        }
    }
    // The rings are open at the tail and nose. Each is closed by a fan round its middle, the first
    // facing backwards because the stations run from the tail.
    for (const Station* end : {&stations.front(), &stations.back()})
    {
        const Vector3 facing(0.0f, 0.0f, end == &stations.front() ? -1.0f : 1.0f);
        const Vector3 centre(0.0f, end->Middle, end->Z);
        for (std::size_t i = 0; i < end->Ring.size(); ++i)
        {
            const Vector2& p = end->Ring[i];
            const Vector2& q = end->Ring[(i + 1) % end->Ring.size()];
            aPaint.Triangle(centre, Vector3(p.x, p.y, end->Z), Vector3(q.x, q.y, end->Z), aPanel, facing);
        }
    }

    // Wheel wells, so an arch shows a dark hollow round the tyre rather than the road.
    for (const float axle : {FrontAxle, RearAxle})
    {
        // Reaches the arch's crown unless the bodywork is lower; then it stops 0.09 under the
        // surface so the box does not show through.
        const float top = std::min(WheelRadius + arch, Top(axle) - 0.09f);
        // Spans the space between the inner faces of the tyres, less a small gap: Track 0.75 and
        // TyreWidth 0.2 give 1.28.
        aPaint.Box(Vector3(0.0f, (WheelRadius + top) * 0.5f, axle),
                   Vector3(2.0f * (Track - TyreWidth * 0.5f) - 0.02f, top - WheelRadius, 2.0f * arch),
                   GRILLE);
    }
    // Sills between the arches, bumpers, grille and intake, diffuser.
    const float sillZ0 = RearAxle + arch, sillZ1 = FrontAxle - arch;
    // With short wheelbases the arches can meet, which would give the sill a negative length.
    if (sillZ1 > sillZ0)
        for (const float side : {-1.0f, 1.0f})
            aPaint.Box(Vector3(side * (Width * 0.5f - 0.01f), Clearance + 0.04f, (sillZ0 + sillZ1) * 0.5f),
                       Vector3(0.05f, 0.08f, sillZ1 - sillZ0), TRIM);
    const float lampY = HeadLampY();
    // These boxes are centred on the end plane, so half of their depth stands proud of the body.
    aPaint.Box(Vector3(0.0f, lampY - 0.03f, front), Vector3(HalfWidth(front) * 0.75f, 0.12f, 0.03f), GRILLE);
    aPaint.Box(Vector3(0.0f, Clearance + 0.1f, front), Vector3(HalfWidth(front) * 1.2f, 0.09f, 0.035f),
               GRILLE);
    aPaint.Box(Vector3(0.0f, Clearance + 0.09f, -front), Vector3(HalfWidth(-front) * 1.7f, 0.09f, 0.035f),
               TRIM);
    // Turned by 90 degrees about x so that the pipe lies along the car.
    aPaint.Cylinder(Vector3(-0.4f, Clearance + 0.1f, -front), 0.045f, 0.1f, 8, Color(0.5f, 0.5f, 0.52f, 0.6f),
                    Vector3(90.0f, 0.0f, 0.0f));

    // The plate's mount on the boot's face; its label is drawn over it.
    aCabin.Box(Vector3(0.0f, std::max(Clearance + 0.24f, TailLampY() - 0.16f), -front - 0.004f),
               Vector3(0.52f, 0.12f, 0.02f), Color(0.93f, 0.93f, 0.9f, 0.0f));

    // Fractions of the length become z positions about the car's centre: 0.5 is z = 0.
    const float zRear = (RearBase - 0.5f) * Length, zBack = (RoofBack - 0.5f) * Length;
    const float zFront = (RoofFront - 0.5f) * Length, zCowl = (Cowl - 0.5f) * Length;
    // Mirrors at the windscreen's foot.
    for (const float side : {-1.0f, 1.0f})
        aPaint.Box(Vector3(side * (HalfWidth(zCowl) + 0.06f), Top(zCowl) + 0.1f, zCowl - 0.12f),
                   Vector3(0.12f, 0.08f, 0.1f), aPanel);

    if (OpenTop)
    {
        // A windscreen in its frame, the cockpit tub, two seats and the roll hoops.
        const float hw = HalfWidth(zCowl) * 0.92f, yb = Top(zCowl) - 0.005f;
        const float topY = Height * 0.97f, topZ = zCowl - 0.28f;
        const Vector3 a(hw, yb, zCowl), b(hw * 0.9f, topY, topZ);
        // The same pane is added once for each side, so it has a face towards the outside and one
        // towards the seats.
        for (const Vector3& facing : {Vector3(0.0f, 1.0f, 1.0f), Vector3(0.0f, 0.0f, -1.0f)})
            aWindows.Quad(Mirror(a), a, b, Mirror(b), aGlass, facing);
        aCabin.Bar(a, b, 0.045f, BLACK);
        aCabin.Bar(Mirror(a), Mirror(b), 0.045f, BLACK);
        aCabin.Bar(b, Mirror(b), 0.045f, BLACK);
        const float tubZ0 = zBack, tubZ1 = zCowl - 0.05f;
        // The floor is level, so it is laid just above the higher of its two ends.
        const float tubY = std::max(Top(tubZ0), Top(tubZ1)) + 0.004f;
        aPaint.Box(Vector3(0.0f, tubY, (tubZ0 + tubZ1) * 0.5f),
                   Vector3(HalfWidth(tubZ0) * 1.7f, 0.01f, tubZ1 - tubZ0), Color(0.06f, 0.05f, 0.05f, 0.1f));
        for (const float side : {-1.0f, 1.0f})
        {
            aPaint.Box(Vector3(side * 0.36f, tubY + 0.17f, tubZ0 + 0.22f), Vector3(0.42f, 0.34f, 0.1f),
                       Color(0.1f, 0.08f, 0.08f, 0.1f));
            // Each hoop is two legs leaning inwards, from 0.2 to 0.15 off the seat's middle,
            // joined by a bar at 0.4.
            const Vector3 foot(side * 0.36f, tubY, tubZ0 + 0.08f);
            aPaint.Bar(foot + Vector3(-0.2f, 0.0f, 0.0f), foot + Vector3(-0.15f, 0.4f, 0.0f), 0.045f, TRIM);
            aPaint.Bar(foot + Vector3(0.2f, 0.0f, 0.0f), foot + Vector3(0.15f, 0.4f, 0.0f), 0.045f, TRIM);
            aPaint.Bar(foot + Vector3(-0.15f, 0.4f, 0.0f), foot + Vector3(0.15f, 0.4f, 0.0f), 0.045f, TRIM);
        }
    }
    else
    {
        struct Section
        {
            Vector3 Bottom, Top;
        };
        // Gives the right-hand edge of the cabin at one z. When aFull is false the top falls onto
        // the bottom, so the cabin tapers to nothing there and its side panes end as triangles.
        auto section = [&](float aZ, bool aFull)
        {
            // Sunk slightly into the body so that no gap shows under the glass.
            const float yb = Top(aZ) - 0.005f;
            const float hwb = HalfWidth(aZ) * 0.95f;
            return Section{Vector3(hwb, yb, aZ),
                           aFull ? Vector3(HalfWidth(aZ) * RoofWidth, Height, aZ) : Vector3(hwb, yb, aZ)};
        };
        // Ordered from tail to nose: the spans between them are rear window, roof and windscreen,
        // which the tests on s below depend on.
        const std::array<Section, 4> cabin = {section(zRear, false), section(zBack, true),
                                              section(zFront, true), section(zCowl, false)};
        for (std::size_t s = 0; s + 1 < cabin.size(); ++s)
        {
            const Section& a = cabin[s];
            const Section& b = cabin[s + 1];
            aWindows.Quad(a.Bottom, b.Bottom, b.Top, a.Top, aGlass, Vector3(1.0f, 0.2f, 0.0f));
            aWindows.Quad(Mirror(a.Bottom), Mirror(b.Bottom), Mirror(b.Top), Mirror(a.Top), aGlass,
                          Vector3(-1.0f, 0.2f, 0.0f));
            const Vector3 facing = s == 0 ? Vector3(0.0f, 1.0f, -1.0f)
                                          : (s == 1 ? Vector3(0.0f, 1.0f, 0.0f) : Vector3(0.0f, 1.0f, 1.0f));
            if (s != 1)
            {
                // At the rear and front spans one section is collapsed, so this pane slopes from
                // the body up to the roof's edge.
                aWindows.Quad(Mirror(a.Top), a.Top, b.Top, Mirror(b.Top), aGlass, facing);
                continue;
            }
            // The roof, in paint, with the stripe down its middle.
            const Vector3 lift(0.0f, 0.006f, 0.0f);
            // The roof is split at the stripe's edges into three strips, using the same half width
            // as the body's stripe so the two line up.
            const Vector3 sa(stripe, a.Top.y, a.Top.z), sb(stripe, b.Top.y, b.Top.z);
            aPaint.Quad(a.Top + lift, sa + lift, sb + lift, b.Top + lift, aPanel, facing);
            aPaint.Quad(Mirror(sa) + lift, Mirror(a.Top) + lift, Mirror(b.Top) + lift, Mirror(sb) + lift,
                        aPanel, facing);
            aPaint.Quad(Mirror(sa) + lift, sa + lift, sb + lift, Mirror(sb) + lift, stripeColor, facing);
            for (const Vector3& p : {a.Top, b.Top})
                aCabin.Bar(p, Mirror(p), 0.03f, BLACK);
        }
        for (const float side : {1.0f, -1.0f})
        {
            auto at = [side](const Vector3& aPoint) { return side > 0.0f ? aPoint : Mirror(aPoint); };
            // Frame bars cover the seams between panes: windscreen pillar, rear pillar, roof edge
            // and the line where the glass meets the body.
            aCabin.Bar(at(cabin[3].Bottom), at(cabin[2].Top), 0.06f, BLACK);
            aCabin.Bar(at(cabin[0].Bottom), at(cabin[1].Top), 0.07f, BLACK);
            aCabin.Bar(at(cabin[1].Top), at(cabin[2].Top), 0.035f, BLACK);
            aCabin.Bar(at(cabin[0].Bottom), at(cabin[3].Bottom), 0.035f, BLACK);
            if (BPillar)
            {
                // Placed 55 percent of the way from the roof's back to its front: from -0.8 to 0.2
                // that is -0.25.
                const float zm = zBack + (zFront - zBack) * 0.55f;
                const Section m = section(zm, true);
                aCabin.Bar(at(m.Bottom), at(m.Top), 0.06f, BLACK);
            }
        }
    }

    if (Bed)
    {
        // An open load bed behind the cab: side walls, tailgate and a dark floor.
        const float z0 = -front + 0.04f, z1 = zRear - 0.06f, y = Top(z0);
        // One width, taken at the middle of the bed, keeps both walls straight although the body
        // narrows towards the tail.
        const float hw = HalfWidth((z0 + z1) * 0.5f);
        for (const float side : {-1.0f, 1.0f})
            aPaint.Box(Vector3(side * (hw - 0.05f), y + 0.11f, (z0 + z1) * 0.5f),
                       Vector3(0.08f, 0.22f, z1 - z0), aPanel);
        aPaint.Box(Vector3(0.0f, y + 0.11f, z0 + 0.04f), Vector3(2.0f * hw - 0.1f, 0.22f, 0.08f), aPanel);
        aPaint.Box(Vector3(0.0f, y + 0.11f, z1 - 0.04f), Vector3(2.0f * hw - 0.1f, 0.22f, 0.08f), aPanel);
        aPaint.Box(Vector3(0.0f, y + 0.006f, (z0 + z1) * 0.5f), Vector3(2.0f * hw - 0.16f, 0.01f, z1 - z0),
                   TRIM);
    }
    if (Scoop)
    {
        // A little behind the midpoint between cowl and nose: 0.6 and 2.2 give 1.26 where the
        // midpoint is 1.4.
        const float z = (zCowl + front) * 0.45f;
        aPaint.Box(Vector3(0.0f, Top(z) + 0.03f, z), Vector3(0.5f, 0.07f, 0.55f), stripeColor);
        aPaint.Box(Vector3(0.0f, Top(z) + 0.035f, z + 0.28f), Vector3(0.42f, 0.05f, 0.01f), GRILLE);
    }
    if (Wing)
    {
        const float z = -front + 0.2f, y = Top(z) + 0.2f;
        aPaint.Box(Vector3(0.0f, y, z), Vector3(Width * 0.86f, 0.035f, 0.28f), aPanel);
        for (const float side : {-1.0f, 1.0f})
        {
            // The struts run from the boot's surface to the blade, so the wing stays attached
            // whatever the deck height.
            aPaint.Bar(Vector3(side * 0.5f, Top(z), z), Vector3(side * 0.5f, y, z), 0.04f, TRIM);
            aPaint.Box(Vector3(side * Width * 0.43f, y + 0.05f, z), Vector3(0.02f, 0.14f, 0.32f), TRIM);
        }
    }
}

void CarBodyShape::AddHeadLamps(MeshKit& aKit, const Color& aColor) const
{
    // The centre lies 0.02 inside the nose and the lamp is 0.06 deep, so it stands out by 0.01.
    const float z = Front() - 0.02f, y = HeadLampY();
    for (const float side : {-1.0f, 1.0f})
    {
        // Round lamps come in pairs, 0.09 to either side of the point where a single box would
        // sit.
        if (RoundLamps)
            for (const float dx : {-0.09f, 0.09f})
                aKit.Cylinder(Vector3(side * (LampX() + dx), y, z), 0.07f, 0.06f, 12, aColor,
                              Vector3(90.0f, 0.0f, 0.0f));
        else
            aKit.Box(Vector3(side * LampX(), y, z), Vector3(0.38f, 0.09f, 0.06f), aColor);
    }
}

void CarBodyShape::AddTailLamps(MeshKit& aKit, const Color& aColor) const
{
    // Mirrors the head lamps' placing: inside the tail by 0.02, standing out by 0.01.
    const float z = -Front() + 0.02f, y = TailLampY();
    for (const float side : {-1.0f, 1.0f})
    {
        if (RoundLamps)
            for (const float dx : {-0.09f, 0.09f})
                aKit.Cylinder(Vector3(side * (LampX() + dx), y, z), 0.065f, 0.06f, 12, aColor,
                              Vector3(90.0f, 0.0f, 0.0f));
        else
            aKit.Box(Vector3(side * LampX(), y, z), Vector3(0.4f, 0.11f, 0.06f), aColor);
    }
}

void CarBodyShape::AddIndicators(MeshKit& aKit, const Color& aColor) const
{
    for (const float side : {-1.0f, 1.0f})
    {
        // Sits near the body's edge, outboard of the lamp's middle. Half its depth equals its
        // inset, so its face is level with the end of the body.
        aKit.Box(Vector3(side * (HalfWidth(Front()) - 0.05f), HeadLampY(), Front() - 0.03f),
                 Vector3(0.08f, 0.07f, 0.06f), aColor);
        aKit.Box(Vector3(side * (HalfWidth(-Front()) - 0.05f), TailLampY(), -Front() + 0.03f),
                 Vector3(0.08f, 0.07f, 0.06f), aColor);
    }
}

std::shared_ptr<Mesh> CarBodyShape::WheelMesh(float aRadius, float aWidth, int aSpokes)
{
    // Built about the origin with its axle along x, so turning the mesh about x spins it in place.
    MeshKit kit;
    AddWheel(kit, Vector3::Zero(), aRadius, aWidth, aSpokes, Color(1.0f, 1.0f, 1.0f, 1.0f));
    return kit.Build("Wheel");
}

void CarBodyShape::AddWheel(MeshKit& aKit, const Vector3& aCentre, float aRadius, float aWidth, int aSpokes,
                            const Color& aRim)
{
    // Spoked wheels are looked at closely; plain ones are seen from afar, with fewer sides.
    const int sides = aSpokes > 0 ? 16 : 10;
    aKit.Cylinder(aCentre, aRadius, aWidth, sides, Color(0.045f, 0.045f, 0.05f, 1.0f),
                  Vector3(0.0f, 0.0f, 90.0f));
    const Color recess = Scaled(aRim, 0.18f);
    for (const float side : {-1.0f, 1.0f})
    {
        // Both faces get the same rim, so one mesh fits either side of the car.
        const float x = side * aWidth * 0.5f;
        // A flat disc on the wheel's outer face.
        auto disc = [&](float aOffset, float aDiscRadius, const Color& aColor, const Color& aOdd)
        {
            // The offset pushes a disc outwards from the tyre's face. Stacked discs need different
            // offsets, or they would lie in one plane and flicker.
            const Vector3 centre = aCentre + Vector3(x + side * aOffset, 0.0f, 0.0f);
            for (int k = 0; k < sides; ++k)
            {
                const float a0 = 2.0f * PI * static_cast<float>(k) / static_cast<float>(sides);
                const float a1 = 2.0f * PI * static_cast<float>(k + 1) / static_cast<float>(sides);
                // Both side counts are even, so the alternating colours also alternate where the
                // last sector meets the first.
                aKit.Triangle(centre, centre + Vector3(0.0f, std::sin(a0), std::cos(a0)) * aDiscRadius,
                              centre + Vector3(0.0f, std::sin(a1), std::cos(a1)) * aDiscRadius,
                              k % 2 == 0 ? aColor : aOdd, Vector3(side, 0.0f, 0.0f));
            }
        };
        // A plain rim is seen from afar: dark and light sectors show it turning.
        disc(0.002f, aRadius * 0.7f, aRim, aSpokes > 0 ? aRim : Scaled(aRim, 0.45f));
        if (aSpokes > 0)
        {
            // A dark disc over the rim leaves a bright ring from 0.62 to 0.7 of the radius and
            // shows as the gaps between the spokes.
            disc(0.005f, aRadius * 0.62f, recess, recess);
            const Vector3 hub = aCentre + Vector3(x + side * 0.012f, 0.0f, 0.0f);
            for (int k = 0; k < aSpokes; ++k)
            {
                const float a = 2.0f * PI * static_cast<float>(k) / static_cast<float>(aSpokes);
                aKit.Bar(hub, hub + Vector3(0.0f, std::sin(a), std::cos(a)) * (aRadius * 0.62f),
                         aRadius * 0.12f, aRim);
            }
        }
        // The cap contrasts with what lies under it: rim colour over the dark recess, dark over a
        // plain rim.
        const Color cap = aSpokes > 0 ? aRim : recess;
        disc(aSpokes > 0 ? 0.02f : 0.006f, aRadius * 0.18f, cap, cap);
    }
}

} // namespace vel
