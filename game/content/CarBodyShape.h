#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace vel
{

class Mesh;
class MeshKit;

// The proportions one car body is made from, in the body's frame: x right, y up from the road,
// z forward, centred on the car. Stations along the car are fractions of the length from the
// tail (0) to the nose (1); heights are fractions of the roof's.
struct CarBodyShape
{
    float Length = 4.4f;
    float Width = 1.8f;
    float Height = 1.4f;
    float WheelRadius = 0.32f;
    float TyreWidth = 0.24f;
    // Axle positions along z and the wheel centres' distance from the middle, metres.
    float FrontAxle = 1.45f;
    float RearAxle = -1.45f;
    float Track = 0.78f;
    float Clearance = 0.14f;
    // Greenhouse: the rear window's foot, the roof's ends and the windscreen's foot.
    float RearBase = 0.18f;
    float RoofBack = 0.28f;
    float RoofFront = 0.56f;
    float Cowl = 0.70f;
    // Heights of the nose, the windscreen's foot, the waist, the boot lid and the tail.
    float NoseY = 0.40f;
    float CowlY = 0.53f;
    float BeltY = 0.55f;
    float DeckY = 0.56f;
    float TailY = 0.52f;
    // The roof's half-width against the waist's.
    float RoofWidth = 0.78f;
    bool OpenTop = false;
    bool Bed = false;
    bool Wing = false;
    bool BPillar = true;
    bool RoundLamps = false;
    bool Scoop = false;
    // Dark stripes along the bonnet, roof and boot.
    bool Stripes = false;

    // Body panels, bumpers, grille, arches, mirrors and wing into aPaint (panels in aPanel,
    // trim dark); glass, pillars, window trim and the plate into aCabin (glass in aGlass).
    void AddBody(MeshKit& aPaint, MeshKit& aCabin, const Color& aPanel, const Color& aGlass) const;
    // The same with the glass in a kit of its own (aWindows), for glass drawn by its own shader.
    void AddBody(MeshKit& aPaint, MeshKit& aCabin, MeshKit& aWindows, const Color& aPanel,
                 const Color& aGlass) const;
    // Head lamps at the nose and tail lamps at the tail, on their faces.
    void AddHeadLamps(MeshKit& aKit, const Color& aColor) const;
    void AddTailLamps(MeshKit& aKit, const Color& aColor) const;
    // Amber indicators at the four corners.
    void AddIndicators(MeshKit& aKit, const Color& aColor) const;
    // Where the lamps sit: half the distance between the pair, their height, the nose's z.
    float LampX() const;
    float HeadLampY() const;
    float TailLampY() const;
    float Front() const { return Length * 0.5f; }

    // The body's outline at z (metres from the middle).
    float Top(float aZ) const;
    float Bottom(float aZ) const;
    float HalfWidth(float aZ) const;

    // A wheel centred on its axis node, turning about x: tyre with a spoked rim on both faces.
    // The rim is white in the vertex colours (a rim material tints it), the tyre nearly black.
    static std::shared_ptr<Mesh> WheelMesh(float aRadius, float aWidth, int aSpokes);
    // The same placed into a kit, for wheels that are merged into a body.
    static void AddWheel(MeshKit& aKit, const Vector3& aCentre, float aRadius, float aWidth, int aSpokes,
                         const Color& aRim);
};

} // namespace vel
