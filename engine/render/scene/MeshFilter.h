#pragma once

#include "engine/core/Component.h"
#include "engine/render/renderer/Mesh.h"

#include <memory>

namespace vel
{

// Holds the mesh a MeshRenderer on the same object draws.
class MeshFilter final : public Component
{
public:
    const std::shared_ptr<Mesh>& SharedMesh() const { return mMesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> aMesh)
    {
        mMesh = std::move(aMesh);
        mOwnsCopy = false;
    }
    // This object's own copy, made on first call, so edits touch no other object.
    std::shared_ptr<Mesh> GetMesh();

private:
    std::shared_ptr<Mesh> mMesh;
    bool mOwnsCopy = false;
};

} // namespace vel
