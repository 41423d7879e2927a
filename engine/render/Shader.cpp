/*
 * Keeps one table of shaders by name and compiles each shader's GPU program when it is first asked
 * for. Find makes sure the built-in shaders are registered, resolves an alias and looks the name
 * up in the tables that Register and RegisterAlias fill. Program ties its handle, uniform list and
 * built-in locations to the device generation, so a change of device leads to a new compile
 * instead of a stale handle.
 */
#include "engine/render/Shader.h"

#include "engine/core/Log.h"

#include <map>

namespace vel
{

namespace
{

struct Registry
{
    std::map<std::string, std::shared_ptr<Shader>> shaders;
    std::map<std::string, std::string> aliases;
    bool builtinsDone = false;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

} // namespace

Shader::Shader(ShaderDesc aDesc) : mDesc(std::move(aDesc))
{
}

Shader::~Shader()
{
    // A handle from an earlier generation means nothing to the present device and could match
    // another program there, so it is dropped without a call.
    if (mProgram != 0 && mGeneration == IRenderDeviceInterface::Generation())
        if (auto* device = IRenderDeviceInterface::Current())
            device->DestroyProgram(mProgram);
}

std::shared_ptr<Shader> Shader::Find(const std::string& aName)
{
    Registry& registry = TheRegistry();
    // Each Find comes here until MarkBuiltinShadersRegistered sets the flag, so registration must
    // set it before calling Find itself.
    if (!registry.builtinsDone)
        RegisterBuiltinShaders();
    std::string name = aName;
    // Aliases are tried first and followed one step, so an alias hides a shader of the same name.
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
    // A repeated name replaces the entry; holders of the old shader keep it, while aliases, stored
    // as names, reach the new one.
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

GpuHandle Shader::Program()
{
    auto* device = IRenderDeviceInterface::Current();
    if (device == nullptr)
        return 0;
    if (mGeneration != IRenderDeviceInterface::Generation())
    {
        mGeneration = IRenderDeviceInterface::Generation();
        mProgram = 0;
        mFailed = false;
        mUniforms.clear();
    }
    if (mProgram == 0 && !mFailed)
    {
        mProgram = device->CreateProgram(mDesc.vertex, mDesc.fragment, mDesc.name);
        // A failure is remembered, so later calls return 0 without compiling again until the
        // generation changes.
        mFailed = mProgram == 0;
        if (mProgram != 0)
        {
            mUniforms = device->ProgramUniforms(mProgram);
            // Location searches mUniforms, so the list must be filled first. The values are
            // positional and must keep the order of mBuiltins' fields.
            mBuiltins = {Location("uModel"),      Location("uViewProj"), Location("uNormalMatrix"),
                         Location("uCameraPos"),  Location("uAmbient"),  Location("uSunDir"),
                         Location("uSunColor"),   Location("uLightPos"), Location("uLightDir"),
                         Location("uLightColor"), Location("uLightCount"), Location("uFogColor"),
                         Location("uFogParams")};
        }
    }
    return mProgram;
}

// Gives -1 for an unknown name, and for every name until Program has compiled successfully.
int Shader::Location(const std::string& aName) const
{
    for (const auto& uniform : mUniforms)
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
