#pragma once

namespace vel
{

// The 23 traffic car templates, registered under their model names: body collider, two
// overtake boxes, turning body, wheels, blob shadow, horn and lamp controller.
namespace TrafficCarContent
{

void RegisterTemplates();

} // namespace TrafficCarContent

} // namespace vel
