#pragma once

#include "engine/math/Vector4.h"
#include "engine/render/device/RenderDevice.h"

#include <memory>
#include <string>
#include <vector>

namespace vel
{

// Draw order buckets, lowest first; transparent ones are sorted back to front.
enum class ERenderQueue
{
    eBackground = 1000,
    eGeometry = 2000,
    eTransparent = 3000,
    eOverlay = 4000
};

enum class EShaderPropertyType
{
    eFloat,
    eColor,
    eTexture,
    eCube,
    eMatrix
};

struct ShaderProperty
{
    std::string name;
    EShaderPropertyType type = EShaderPropertyType::eFloat;
    // Floats use x; colours all four; textures are white, cubes grey, matrices identity.
    Vector4 defaultValue{0, 0, 0, 0};
};

struct ShaderDesc
{
    std::string name;
    std::string vertex;
    std::string fragment;
    std::vector<ShaderProperty> properties;
    int queue = static_cast<int>(ERenderQueue::eGeometry);
    EBlendMode blend = EBlendMode::eOpaque;
    bool depthWrite = true;
    bool depthTest = true;
    ECullMode cull = ECullMode::eBack;
    // Takes the sun, the spot and point lights and fog.
    bool lit = true;
    // Calls FogFactor / ApplyFog (so exponential fog needs a program of its own).
    bool fogged = true;
    // Reads "_MainTex" through MAIN_TEXTURE(uv), white when the material has none.
    bool optionalMainTexture = false;
};

// A GLSL ES 3.00 program with its render state and declared properties, found by name.
// The built-in set is registered on first use (names in docs/rendering.md); the game
// may register more.
class Shader
{
public:
    explicit Shader(ShaderDesc aDesc);
    ~Shader();

    // Null (one log line) when no shader has that name.
    static std::shared_ptr<Shader> Find(const std::string& aName);
    // Replaces a shader of the same name; returns it.
    static std::shared_ptr<Shader> Register(ShaderDesc aDesc);
    // Another name for a registered shader, as the game's older names map onto ours.
    static bool RegisterAlias(const std::string& aAlias, const std::string& aName);

    const std::string& Name() const { return mDesc.name; }
    const ShaderDesc& Desc() const { return mDesc; }
    int Queue() const { return mDesc.queue; }
    bool IsTransparent() const { return mDesc.queue >= static_cast<int>(ERenderQueue::eTransparent); }
    const ShaderProperty* FindProperty(const std::string& aName) const;

    // A shader compiles one program per variant it is drawn with, on first use. A variant
    // is the number of spot and point lights (0 to MAX_LIGHTS, lit shaders only; LOCAL_LIGHTS
    // in the source, a fixed count so the loop unrolls), plus VARIANT_UNTEXTURED (shaders
    // with an optional main texture: none set, no texture read; MAIN_TEX 0) and
    // VARIANT_EXP_FOG (exponential fog; linear fog and none share a program; FOG_EXP 1).
    static constexpr int MAX_LIGHTS = 4;
    static constexpr int VARIANT_UNTEXTURED = 8;
    static constexpr int VARIANT_EXP_FOG = 16;
    static constexpr int VARIANTS = 32;
    static constexpr int VariantOf(int aLights, bool aUntextured, bool aExpFog)
    {
        return (aLights < 0            ? 0
                : aLights > MAX_LIGHTS ? MAX_LIGHTS
                                       : aLights) |
               (aUntextured ? VARIANT_UNTEXTURED : 0) | (aExpFog ? VARIANT_EXP_FOG : 0);
    }

    // Compiles on the current device when needed; 0 when compiling failed.
    GpuHandle Program(int aVariant = 0);
    // Compiles now every variant a draw can ask for with up to aMaxLights local lights in
    // reach (a scene's load), so a lamp coming into range never compiles one mid-race.
    void PrepareVariants(int aMaxLights, bool aUntextured, bool aExpFog);
    const std::vector<UniformInfo>& Uniforms(int aVariant = 0) const
    {
        return mVariants[Clamp(aVariant)].uniforms;
    }
    // Location of a uniform, -1 when the program lacks it.
    int Location(const std::string& aName, int aVariant = 0) const;

    // Where the renderer's own uniforms sit in the program (-1 when unused).
    struct BuiltinLocations
    {
        int model = -1;
        int viewProj = -1;
        int normalMatrix = -1;
        int cameraPos = -1;
        int ambient = -1;
        int sunDir = -1;
        int sunColor = -1;
        int lightPos = -1;
        int lightDir = -1;
        int lightColor = -1;
        int fogColor = -1;
        int fogParams = -1;
    };
    // The stamp of the material whose values the program holds (Material::Apply).
    std::uint64_t LastApplied(int aVariant) const { return mVariants[Clamp(aVariant)].lastApplied; }
    void SetLastApplied(int aVariant, std::uint64_t aStamp)
    {
        mVariants[Clamp(aVariant)].lastApplied = aStamp;
    }
    const BuiltinLocations& Builtins(int aVariant = 0) const { return mVariants[Clamp(aVariant)].builtins; }

private:
    struct Variant
    {
        GpuHandle program = 0;
        bool failed = false;
        std::vector<UniformInfo> uniforms;
        BuiltinLocations builtins;
        std::uint64_t lastApplied = 0;
    };

    int Clamp(int aVariant) const
    {
        const int lights = aVariant & 7;
        return (mDesc.lit ? (lights > MAX_LIGHTS ? MAX_LIGHTS : lights) : 0) |
               (mDesc.optionalMainTexture ? aVariant & VARIANT_UNTEXTURED : 0) |
               (mDesc.fogged ? aVariant & VARIANT_EXP_FOG : 0);
    }

    ShaderDesc mDesc;
    Variant mVariants[VARIANTS];
    std::uint32_t mGeneration = 0;
};

// Registers the engine's shaders; Find calls it, tests may call it early.
void RegisterBuiltinShaders();

} // namespace vel
