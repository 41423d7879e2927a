/*
 * Tests points and rectangles against ordered edges, so a negative width or height gives the same
 * answers as its positive equivalent.
 */
#include "engine/math/Rect.h"

namespace vel
{

bool Rect::Contains(const Vector2& aPoint) const
{
    return aPoint.x >= XMin() && aPoint.x < XMax() && aPoint.y >= YMin() && aPoint.y < YMax();
}

bool Rect::Overlaps(const Rect& aOther) const
{
    return aOther.XMax() > XMin() && aOther.XMin() < XMax() && aOther.YMax() > YMin() &&
           aOther.YMin() < YMax();
}

} // namespace vel
