#pragma once

#include "engine/core/Behaviour.h"

#include <functional>
#include <memory>
#include <string>

namespace vel
{

class Texture;

// Text shown on a surface in the world (number plates): a readable texture that a painter
// fills from the text, put on the "_MainTex" of the own material of the MeshRenderer on
// the same object. The painter is the game's (the interface font draws into the texture);
// without one the texture stays as last filled.
class WorldText final : public Behaviour
{
public:
    using Painter = std::function<void(Texture& aTexture, const std::string& aText)>;

    const std::string& Text() const { return mText; }
    void SetText(std::string aText);
    void SetPainter(Painter aPainter);
    // Makes a texture of this size (default 128 x 32) on first use.
    bool SetTextureSize(int aWidth, int aHeight);
    const std::shared_ptr<Texture>& GetTexture();

    void Start() override;

private:
    void Repaint();

    std::string mText;
    Painter mPainter;
    int mWidth = 128;
    int mHeight = 32;
    std::shared_ptr<Texture> mTexture;
};

} // namespace vel
