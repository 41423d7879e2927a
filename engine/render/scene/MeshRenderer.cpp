/*
 * Manages a renderer's materials, caches its world bounds and tells the object's components when
 * it enters or leaves view. The flags in mOwned run parallel to mMaterials and mark entries
 * already copied for this renderer, so both must change size together. While collecting a view the
 * renderer calls MarkSeen on what passes culling; UpdateVisibility must follow with the same frame
 * number to turn that into callbacks.
 */
#include "engine/render/scene/MeshRenderer.h"

#include "engine/core/ComponentSnapshot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/renderer/Mesh.h"
#include "engine/render/renderer/RenderList.h"
#include "engine/render/renderer/RenderMath.h"
#include "engine/render/scene/MeshFilter.h"

namespace vel
{

const std::shared_ptr<Material>& MeshRenderer::SharedMaterial() const
{
    // Static because the function returns a reference, which must outlive the call.
    static const std::shared_ptr<Material> NONE;
    return mMaterials.empty() ? NONE : mMaterials.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> aMaterial)
{
    if (mMaterials.empty())
    {
        mMaterials.push_back(std::move(aMaterial));
        mOwned.push_back(false);
        return;
    }
    mMaterials.front() = std::move(aMaterial);
    mOwned.front() = false;
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> aMaterials)
{
    mMaterials = std::move(aMaterials);
    mOwned.assign(mMaterials.size(), false);
}

void MeshRenderer::SetSharedMaterial(std::size_t aIndex, std::shared_ptr<Material> aMaterial)
{
    if (aIndex >= mMaterials.size())
    {
        // Growing leaves null entries in the gap, which drawing skips: setting index 3 in a list
        // of one adds empty slots 1 and 2.
        mMaterials.resize(aIndex + 1);
        mOwned.resize(aIndex + 1, false);
    }
    mMaterials[aIndex] = std::move(aMaterial);
    mOwned[aIndex] = false;
}

std::shared_ptr<Material> MeshRenderer::GetMaterial()
{
    if (mMaterials.empty() || !mMaterials.front())
        return nullptr;
    if (!mOwned.front())
    {
        // The copy replaces the shared entry, so SharedMaterial returns it from now on, until a
        // setter puts in another and clears the flag.
        mMaterials.front() = mMaterials.front()->Copy();
        mOwned.front() = true;
    }
    return mMaterials.front();
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::GetMaterials()
{
    for (std::size_t i = 0; i < mMaterials.size(); ++i)
        if (!mOwned[i] && mMaterials[i])
        {
            mMaterials[i] = mMaterials[i]->Copy();
            mOwned[i] = true;
        }
    return mMaterials;
}

std::shared_ptr<Mesh> MeshRenderer::CurrentMesh()
{
    MeshFilter* filter = mFilter.Get();
    // The filter is looked up again when the remembered one is gone or sits on another object.
    if (filter == nullptr || filter->GetGameObject() != GetGameObject())
    {
        filter = GetComponent<MeshFilter>();
        mFilter = filter;
    }
    return filter != nullptr ? filter->SharedMesh() : nullptr;
}

Bounds MeshRenderer::WorldBounds()
{
    const Transform* transform = GetTransform();
    auto mesh = CurrentMesh();
    if (transform == nullptr || !mesh)
        return Bounds(transform ? transform->Position() : Vector3::Zero(), Vector3::Zero());
    // The mesh's address is compared as well, since two different meshes can carry the same
    // version number.
    if (mBoundsStamp != transform->ChangeStamp() || mBoundsVersion != mesh->Version() ||
        mBoundsMesh != mesh.get())
    {
        Vector3 center, extents;
        RenderMath::TransformBounds(transform->LocalToWorldMatrix(), mesh->BoundsMin(), mesh->BoundsMax(),
                                    center, extents);
        mBounds = Bounds(center, extents * 2.0f);
        mBoundsStamp = transform->ChangeStamp();
        mBoundsVersion = mesh->Version();
        mBoundsMesh = mesh.get();
    }
    return mBounds;
}

void MeshRenderer::UpdateVisibility(std::uint64_t aFrame)
{
    // A renderer disabled after being seen this frame still counts as invisible.
    bool visible = mSeenFrame == aFrame && IsActiveAndEnabled();
    if (visible == mVisible)
        return;
    // Stored before the callbacks run, so a handler that reads IsVisible gets the new state.
    mVisible = visible;
    GameObject* object = GetGameObject();
    if (object == nullptr)
        return;
    // Over a copy: a handler may add or remove components.
    const ComponentSnapshot components(*object);
    for (const auto& component : components)
        if (!component->IsDestroyed())
        {
            if (visible)
                component->OnBecameVisible();
            else
                component->OnBecameInvisible();
        }
}

void MeshRenderer::OnEnable()
{
    RenderList<MeshRenderer>::Instance().Add(this);
}

void MeshRenderer::OnDisable()
{
    // Stays listed so the next frame can report it invisible; the list drops it after.
    mSeenFrame = 0;
}

} // namespace vel
