/*
 * Keeps a registry of shaders by name and compiles each shader's variants when they are first
 * asked for. Find resolves an alias and looks the shader up; Program then picks the variant's
 * slot, adds its defines to the fragment source and caches the program with its uniforms and
 * built-in locations. A new device generation empties those slots, so programs are rebuilt on the
 * new device.
 */
#include "engine/render/device/Shader.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <map>

namespace vel
{

namespace
{

struct Registry
{
    std::map<std::string, std::shared_ptr<Shader>> shaders;
    std::map<std::string, std::string> aliases;
    // While this is false, Find calls RegisterBuiltinShaders before it looks anything up.
    bool builtinsDone = false;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

} // namespace

Shader::Shader(ShaderDesc aDesc) : mDesc(std::move(aDesc)) {}

Shader::~Shader()
{
    if (mGeneration == IRenderDeviceInterface::Generation())
        if (auto* device = IRenderDeviceInterface::Current())
            for (const Variant& variant : mVariants)
                if (variant.program != 0)
                    device->DestroyProgram(variant.program);
}

std::shared_ptr<Shader> Shader::Find(const std::string& aName)
{
    Registry& registry = TheRegistry();
    if (!registry.builtinsDone)
        RegisterBuiltinShaders();
    std::string name = aName;
    // An alias wins over a shader registered under the same name. One step is enough, since
    // RegisterAlias accepts only names present in the shader map.
    if (auto alias = registry.aliases.find(name); alias != registry.aliases.end())
        name = alias->second;
    auto found = registry.shaders.find(name);
    if (found == registry.shaders.end())
    {
        Log::Warning("Shader: no shader named '" + aName + "'");
        return nullptr;
    }
    return found->second;
}

std::shared_ptr<Shader> Shader::Register(ShaderDesc aDesc)
{
    auto shader = std::make_shared<Shader>(std::move(aDesc));
    // Registering a name again replaces the entry: aliases lead to the new shader, while holders
    // of the old pointer keep the old one.
    TheRegistry().shaders[shader->Name()] = shader;
    return shader;
}

bool Shader::RegisterAlias(const std::string& aAlias, const std::string& aName)
{
    Registry& registry = TheRegistry();
    if (registry.shaders.find(aName) == registry.shaders.end())
    {
        Log::Warning("Shader: alias '" + aAlias + "' names no shader '" + aName + "'");
        return false;
    }
    registry.aliases[aAlias] = aName;
    return true;
}

const ShaderProperty* Shader::FindProperty(const std::string& aName) const
{
    for (const auto& property : mDesc.properties)
        if (property.name == aName)
            return &property;
    return nullptr;
}

GpuHandle Shader::Program(int aVariant)
{
    auto* device = IRenderDeviceInterface::Current();
    if (device == nullptr)
        return 0;
    if (mGeneration != IRenderDeviceInterface::Generation())
    {
        mGeneration = IRenderDeviceInterface::Generation();
        // The reset also clears the failed flag, so a variant that did not compile on the earlier
        // device gets another try.
        for (Variant& variant : mVariants)
            variant = Variant{};
    }
    Variant& variant = mVariants[Clamp(aVariant)];
    // A failed variant is not compiled again on each call; it returns 0 until the generation
    // changes.
    if (variant.program == 0 && !variant.failed)
    {
        // The define goes after the #version line, which must come first.
        std::string fragment = mDesc.fragment;
        int bits = Clamp(aVariant);
        // The low three bits carry the light count, and the untextured flag is inverted. A value
        // of 2 with both flags clear gives LOCAL_LIGHTS 2, MAIN_TEX 1 and FOG_EXP 0.
        std::string define = "#define LOCAL_LIGHTS " + std::to_string(bits & 7) + "\n#define MAIN_TEX " +
                             ((bits & VARIANT_UNTEXTURED) != 0 ? "0" : "1") + "\n#define FOG_EXP " +
                             ((bits & VARIANT_EXP_FOG) != 0 ? "1" : "0") + "\n";
        auto firstLine = fragment.find('\n');
        fragment.insert(firstLine == std::string::npos ? fragment.size() : firstLine + 1, define);
        variant.program = device->CreateProgram(mDesc.vertex, fragment, mDesc.name);
        variant.failed = variant.program == 0;
        if (variant.program != 0)
        {
            // The uniforms must be stored before the lookups below, because Location searches this
            // variant's list. A built-in the program lacks gets -1.
            variant.uniforms = device->ProgramUniforms(variant.program);
            auto at = [&](const char* aName) { return Location(aName, aVariant); };
            variant.builtins = {at("uModel"),    at("uViewProj"),   at("uNormalMatrix"), at("uCameraPos"),
                                at("uAmbient"),  at("uSunDir"),     at("uSunColor"),     at("uLightPos"),
                                at("uLightDir"), at("uLightColor"), at("uFogColor"),     at("uFogParams")};
        }
    }
    return variant.program;
}

void Shader::PrepareVariants(int aMaxLights, bool aUntextured, bool aExpFog)
{
    // An unlit shader builds just the zero-light variant; a lit one builds every count up to and
    // including the limit, so a limit of 2 gives three programs.
    const int lights = mDesc.lit ? std::clamp(aMaxLights, 0, MAX_LIGHTS) : 0;
    for (int count = 0; count <= lights; ++count)
        Program(VariantOf(count, aUntextured, aExpFog));
}

int Shader::Location(const std::string& aName, int aVariant) const
{
    // Before Program has built the variant its list is empty, so the result is -1.
    for (const auto& uniform : mVariants[Clamp(aVariant)].uniforms)
        if (uniform.name == aName)
            return uniform.location;
    return -1;
}

namespace detail
{
void MarkBuiltinShadersRegistered()
{
    TheRegistry().builtinsDone = true;
}
} // namespace detail

} // namespace vel
