#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/device/Shader.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace vel
{

class Cubemap;
class Texture;

// A shader plus named properties: floats, colours (vectors), textures, cube maps and
// matrices. Materials are shared through shared_ptr; MeshRenderer::GetMaterial makes a
// per-object copy (Material::Copy) the first time it is asked, as the game's race scenes
// expect, while SharedMaterial edits every object that uses it.
class Material
{
public:
    explicit Material(std::shared_ptr<Shader> aShader);
    // A material of the named shader; with an unknown name it falls back to "Diffuse".
    static std::shared_ptr<Material> Create(const std::string& aShaderName);
    std::shared_ptr<Material> Copy() const;

    const std::string& Name() const { return mName; }
    void SetName(std::string aName) { mName = std::move(aName); }
    const std::shared_ptr<Shader>& GetShader() const { return mShader; }
    // False and nothing changes with no shader.
    bool SetShader(std::shared_ptr<Shader> aShader);

    // The shader's queue unless overridden (-1 restores it).
    int RenderQueue() const;
    void SetRenderQueue(int aQueue) { mRenderQueue = aQueue; }

    // True when the shader declares the property or it was set on this material.
    bool HasProperty(const std::string& aName) const;

    bool SetFloat(const std::string& aName, float aValue);
    float GetFloat(const std::string& aName) const;
    bool SetColor(const std::string& aName, const Color& aColor);
    Color GetColor(const std::string& aName) const;
    bool SetVector(const std::string& aName, const Vector4& aValue);
    Vector4 GetVector(const std::string& aName) const;
    bool SetMatrix(const std::string& aName, const Matrix4x4& aValue);
    Matrix4x4 GetMatrix(const std::string& aName) const;
    bool SetTexture(const std::string& aName, std::shared_ptr<Texture> aTexture);
    bool SetTexture(const std::string& aName, std::shared_ptr<Cubemap> aCube);
    std::shared_ptr<Texture> GetTexture(const std::string& aName) const;
    std::shared_ptr<Cubemap> GetCubemap(const std::string& aName) const;
    // "_MainTex" tiling (x, y) and offset (z, w).
    bool SetTextureScaleOffset(const std::string& aName, const Vector4& aScaleOffset);

    // The "_Color" and "_MainTex" shortcuts.
    Color MainColor() const { return GetColor("_Color"); }
    void SetMainColor(const Color& aColor) { SetColor("_Color", aColor); }
    std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    // A "_MainTex" is set: without one the renderer skips the texture read.
    bool HasMainTexture() const { return mHasMainTexture; }
    void SetMainTexture(std::shared_ptr<Texture> aTexture) { SetTexture("_MainTex", std::move(aTexture)); }

    // Binds the shader's program (variant as Shader::Program) and this material's values;
    // the renderer calls it.
    bool Apply(IRenderDeviceInterface& aDevice, int aVariant = 0);

private:
    void Touch();

    std::string mName;
    // Changes with every edit; unique across materials.
    std::uint64_t mStamp = 0;
    std::shared_ptr<Shader> mShader;
    int mRenderQueue = -1;
    bool mHasMainTexture = false;
    std::map<std::string, Vector4> mVectors;
    std::map<std::string, Matrix4x4> mMatrices;
    std::map<std::string, std::shared_ptr<Texture>> mTextures;
    std::map<std::string, std::shared_ptr<Cubemap>> mCubes;
};

} // namespace vel
