/*
 * Shows a string on a mesh by having a painter callback draw it into a texture. The setters store
 * their value and end in Repaint, which draws, applies the texture and hands it to the material.
 * GetTexture creates the texture when none exists.
 */
#include "engine/render/scene/WorldText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/device/Texture.h"
#include "engine/render/renderer/Material.h"
#include "engine/render/scene/MeshRenderer.h"

namespace vel
{

void WorldText::SetText(std::string aText)
{
    if (aText == mText && mTexture)
        return;
    mText = std::move(aText);
    Repaint();
}

void WorldText::SetPainter(Painter aPainter)
{
    mPainter = std::move(aPainter);
    Repaint();
}

bool WorldText::SetTextureSize(int aWidth, int aHeight)
{
    if (aWidth <= 0 || aHeight <= 0)
    {
        Log::Warning("WorldText: the texture needs a positive size");
        return false;
    }
    mWidth = aWidth;
    mHeight = aHeight;
    // Dropping the texture makes GetTexture, called by Repaint, build one with the new size.
    mTexture.reset();
    Repaint();
    return true;
}

const std::shared_ptr<Texture>& WorldText::GetTexture()
{
    if (!mTexture)
    {
        mTexture = std::make_shared<Texture>(mWidth, mHeight, true);
        mTexture->SetName("WorldText");
        mTexture->SetWrapMode(EWrapMode::eClamp);
    }
    return mTexture;
}

void WorldText::Start()
{
    Repaint();
}

void WorldText::Repaint()
{
    Texture& texture = *GetTexture();
    if (mPainter)
        mPainter(texture, mText);
    texture.Apply();
    // Set on each repaint because SetTextureSize may have replaced the texture object.
    if (auto* renderer = GetComponent<MeshRenderer>())
        if (auto material = renderer->GetMaterial())
            material->SetMainTexture(mTexture);
}

} // namespace vel
