#pragma once

namespace vel
{

class Transform;

// The explosion of a player car's big crash, made by code: a fireball, a column of smoke and
// flying debris under the car's explosion object, which stays off until the crash.
namespace ExplosionContent
{
// Fills aExplosion (a child of the car) and switches it off; aCarWidth sizes the blast.
void Build(Transform& aExplosion, float aCarWidth);
} // namespace ExplosionContent

} // namespace vel
