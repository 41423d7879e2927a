/*
 * Converts between layer names, indices and bit masks using the fixed name table.
 */
#include "engine/physics/LayerTable.h"

namespace vel
{

int LayerTable::NameToLayer(std::string_view aName)
{
    // Unnamed slots would match an empty name.
    if (aName.empty())
        return -1;
    for (int i = 0; i < LAYER_COUNT; ++i)
        if (NAMES[static_cast<size_t>(i)] == aName)
            return i;
    return -1;
}

std::string_view LayerTable::LayerToName(int aLayer)
{
    if (aLayer < 0 || aLayer >= LAYER_COUNT)
        return {};
    return NAMES[static_cast<size_t>(aLayer)];
}

int LayerTable::GetMask(std::initializer_list<std::string_view> aNames)
{
    int mask = 0;
    // Road and Tunnel, layers 8 and 10, give 256 | 1024 = 1280.
    for (std::string_view name : aNames)
        mask |= MaskOf(NameToLayer(name));
    return mask;
}

} // namespace vel
