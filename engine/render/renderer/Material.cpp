/*
 * Stores a shader with values set by name and puts them on the device for a draw. Setters write
 * into one map per kind of value and take a new stamp through Touch; Apply compares that stamp
 * with the one the shader variant remembers and skips the plain uniforms when they match. Values
 * that were never set fall back to the shader's defaults or to neutral ones. A new setter for
 * anything Apply uploads must call Touch, or the device keeps the old value.
 */
#include "engine/render/renderer/Material.h"

#include "engine/core/Log.h"
#include "engine/render/device/Cubemap.h"
#include "engine/render/device/Texture.h"

namespace vel
{

namespace
{

// One texture shared by all materials, made on first use. It is readable and so keeps its pixel,
// from which Handle can make it again on a new device.
std::shared_ptr<Texture> WhiteTexture()
{
    static std::shared_ptr<Texture> white = Texture::Solid(Color{1, 1, 1, 1});
    return white;
}

std::shared_ptr<Cubemap> GreyCube()
{
    static std::shared_ptr<Cubemap> grey = Cubemap::FromFunction(1,
                                                                 [](const Vector3&) {
                                                                     return Color{0.5f, 0.5f, 0.5f, 1};
                                                                 });
    return grey;
}

// Counts up across all materials, so two of them never hold the same stamp. The first one given
// out is 1, which differs from the 0 a shader variant starts with, so a first Apply always
// uploads.
std::uint64_t gStamp = 0;

bool ValidName(const std::string& aName)
{
    if (aName.empty())
    {
        Log::Warning("Material: a property needs a name");
        return false;
    }
    return true;
}

} // namespace

void Material::Touch()
{
    mStamp = ++gStamp;
}

Material::Material(std::shared_ptr<Shader> aShader) : mShader(std::move(aShader))
{
    Touch();
    // Find may answer null here too; Apply then returns false and nothing is bound.
    if (!mShader)
        mShader = Shader::Find("Diffuse");
}

std::shared_ptr<Material> Material::Create(const std::string& aShaderName)
{
    auto shader = Shader::Find(aShaderName);
    if (!shader)
        shader = Shader::Find("Diffuse");
    auto material = std::make_shared<Material>(shader);
    // The name stays the one asked for, even when the shader fell back to "Diffuse".
    material->SetName(aShaderName);
    return material;
}

std::shared_ptr<Material> Material::Copy() const
{
    // The maps are copied but the textures, cube maps and shader in them are shared. The new stamp
    // keeps stamps unique, as the copied one belongs to the source.
    auto copy = std::make_shared<Material>(*this);
    copy->mName = mName + " (Instance)";
    copy->Touch();
    return copy;
}

bool Material::SetShader(std::shared_ptr<Shader> aShader)
{
    if (!aShader)
    {
        Log::Warning("Material: SetShader with no shader on '" + mName + "'");
        return false;
    }
    mShader = std::move(aShader);
    Touch();
    return true;
}

int Material::RenderQueue() const
{
    // Any negative value counts as no override.
    if (mRenderQueue >= 0)
        return mRenderQueue;
    return mShader ? mShader->Queue() : static_cast<int>(ERenderQueue::eGeometry);
}

bool Material::HasProperty(const std::string& aName) const
{
    // An entry holding a null texture still counts as set.
    return (mShader && mShader->FindProperty(aName) != nullptr) || mVectors.count(aName) != 0 ||
           mMatrices.count(aName) != 0 || mTextures.count(aName) != 0 || mCubes.count(aName) != 0;
}

bool Material::SetFloat(const std::string& aName, float aValue)
{
    // Floats live in the vector map with the value in x, so SetFloat and SetVector on one name
    // overwrite each other.
    return SetVector(aName, Vector4{aValue, 0, 0, 0});
}

float Material::GetFloat(const std::string& aName) const
{
    return GetVector(aName).x;
}

bool Material::SetColor(const std::string& aName, const Color& aColor)
{
    return SetVector(aName, Vector4{aColor.r, aColor.g, aColor.b, aColor.a});
}

Color Material::GetColor(const std::string& aName) const
{
    Vector4 v = GetVector(aName);
    return Color{v.x, v.y, v.z, v.w};
}

bool Material::SetVector(const std::string& aName, const Vector4& aValue)
{
    if (!ValidName(aName))
        return false;
    mVectors[aName] = aValue;
    Touch();
    return true;
}

Vector4 Material::GetVector(const std::string& aName) const
{
    // The material's own value wins, then the default the shader declares, then zero.
    if (auto found = mVectors.find(aName); found != mVectors.end())
        return found->second;
    if (const ShaderProperty* property = mShader ? mShader->FindProperty(aName) : nullptr)
        return property->defaultValue;
    return Vector4{0, 0, 0, 0};
}

bool Material::SetMatrix(const std::string& aName, const Matrix4x4& aValue)
{
    if (!ValidName(aName))
        return false;
    mMatrices[aName] = aValue;
    Touch();
    return true;
}

Matrix4x4 Material::GetMatrix(const std::string& aName) const
{
    if (auto found = mMatrices.find(aName); found != mMatrices.end())
        return found->second;
    return Matrix4x4::Identity();
}

bool Material::SetTexture(const std::string& aName, std::shared_ptr<Texture> aTexture)
{
    if (!ValidName(aName))
        return false;
    // The flag follows the pointer and not the map entry: setting null clears it although the name
    // stays in mTextures.
    if (aName == "_MainTex")
        mHasMainTexture = aTexture != nullptr;
    mTextures[aName] = std::move(aTexture);
    Touch();
    return true;
}

bool Material::SetTexture(const std::string& aName, std::shared_ptr<Cubemap> aCube)
{
    if (!ValidName(aName))
        return false;
    mCubes[aName] = std::move(aCube);
    Touch();
    return true;
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& aName) const
{
    auto found = mTextures.find(aName);
    return found == mTextures.end() ? nullptr : found->second;
}

std::shared_ptr<Cubemap> Material::GetCubemap(const std::string& aName) const
{
    auto found = mCubes.find(aName);
    return found == mCubes.end() ? nullptr : found->second;
}

bool Material::SetTextureScaleOffset(const std::string& aName, const Vector4& aScaleOffset)
{
    // The value is a plain vector under a derived name: "_MainTex" is stored as "_MainTex_ST".
    return SetVector(aName + "_ST", aScaleOffset);
}

bool Material::Apply(IRenderDeviceInterface& aDevice, int aVariant)
{
    if (!mShader)
        return false;
    // Program comes before the uniform list is read, since it compiles the variant on first use; 0
    // means there is nothing to draw with.
    GpuHandle program = mShader->Program(aVariant);
    if (program == 0)
        return false;
    aDevice.UseProgram(program);
    // A program keeps its uniforms: when this material, unchanged, was the last one applied
    // to it, only the textures need binding again.
    bool upload = mShader->LastApplied(aVariant) != mStamp;
    mShader->SetLastApplied(aVariant, mStamp);
    // Units are handed out in the order of the uniform list, and 2D and cube samplers share the
    // counter: two textures and a cube map get 0, 1 and 2.
    int unit = 0;
    for (const UniformInfo& uniform : mShader->Uniforms(aVariant))
    {
        const std::string& name = uniform.name;
        // Samplers are never skipped, because texture units belong to the device and another
        // material may have bound its own textures there since.
        if (!upload && uniform.type != EUniformType::eSampler2D && uniform.type != EUniformType::eSamplerCube)
            continue;
        switch (uniform.type)
        {
        case EUniformType::eSampler2D:
        {
            auto texture = GetTexture(name);
            GpuHandle handle = texture ? texture->Handle() : 0;
            // Covers both an unset texture and one that has nothing to upload, so the sampler
            // never reads what an earlier draw left bound.
            if (handle == 0)
                handle = WhiteTexture()->Handle();
            aDevice.BindTexture(unit, handle, false);
            aDevice.SetUniformInt(uniform.location, unit++);
            break;
        }
        case EUniformType::eSamplerCube:
        {
            auto cube = GetCubemap(name);
            GpuHandle handle = cube ? cube->Handle() : 0;
            if (handle == 0)
                handle = GreyCube()->Handle();
            aDevice.BindTexture(unit, handle, true);
            aDevice.SetUniformInt(uniform.location, unit++);
            break;
        }
        case EUniformType::eMatrix4:
            // Matrices without the leading underscore, such as the renderer's own, are left alone;
            // uploading here would overwrite them with identity.
            if (name[0] == '_')
            {
                Matrix4x4 m = GetMatrix(name);
                aDevice.SetUniformFloats(uniform.location, EUniformType::eMatrix4, m.m, 1);
            }
            break;
        case EUniformType::eFloat:
        case EUniformType::eVector4:
            // A name without the underscore is written only if the shader declares it as a
            // property; other uniforms are not the material's to set.
            if (name[0] == '_' || (mShader->FindProperty(name) != nullptr))
            {
                Vector4 v = GetVector(name);
                const float values[4] = {v.x, v.y, v.z, v.w};
                aDevice.SetUniformFloats(uniform.location, uniform.type, values, 1);
            }
            break;
        default:
            break;
        }
    }
    const ShaderDesc& desc = mShader->Desc();
    // Render state belongs to the device and not to the program, so it is set on every call, even
    // when the uniforms were skipped.
    aDevice.SetState(desc.blend, desc.depthTest, desc.depthWrite, desc.cull);
    return true;
}

} // namespace vel
