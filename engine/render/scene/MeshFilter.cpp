/*
 * Swaps the shared mesh for a private clone on first request, after which SharedMesh returns the
 * clone too.
 */
#include "engine/render/scene/MeshFilter.h"

namespace vel
{

std::shared_ptr<Mesh> MeshFilter::GetMesh()
{
    if (!mMesh)
    {
        mMesh = std::make_shared<Mesh>();
        mOwnsCopy = true;
    }
    else if (!mOwnsCopy)
    {
        mMesh = mMesh->Clone();
        mOwnsCopy = true;
    }
    return mMesh;
}

} // namespace vel
