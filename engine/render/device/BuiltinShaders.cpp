/*
 * Holds the GLSL ES sources of the built-in shaders as string pieces and registers the finished
 * shaders by name. RegisterBuiltinShaders joins pieces into a ShaderDesc through Lit, Transparent
 * and Overlay, adjusts flags, passes it to Shader::Register and then adds aliases. Order within a
 * source matters: HEADER comes first because #version must open it, then macros that later pieces
 * test, then shared declarations, then main. MAIN_TEX, LOCAL_LIGHTS and FOG_EXP are left for a
 * variant to define, which has to happen after the #version line.
 */
#include "engine/render/device/Shader.h"

#include <initializer_list>

namespace vel
{

namespace detail
{
void MarkBuiltinShadersRegistered();
}

namespace
{

// highp throughout: Mesa's software renderer is faster with it, and Android GL ES 3.0
// guarantees it in fragment shaders.
constexpr const char* HEADER = "#version 300 es\nprecision highp float;\n";

// VERTEX_POSITION and VERTEX_NORMAL are hooks: text placed before this piece may define them to
// move vertices, and must then define both, since one #ifndef guards the pair. vLight carries
// ambient plus sun for SurfaceLight to interpolate. The bias is multiplied by w so that the later
// divide by w cancels it, shifting depth equally near and far.
constexpr const char* VERTEX_LIT = R"(
#ifndef VERTEX_POSITION
#define VERTEX_POSITION aPosition
#define VERTEX_NORMAL aNormal
#endif
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat4 uNormalMatrix;
uniform vec4 _MainTex_ST;
uniform float uDepthBias;
uniform vec4 uAmbient;
uniform vec4 uSunDir;
uniform vec4 uSunColor;
uniform vec4 uCameraPos;
out vec3 vWorld;
out float vFogDistance;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vLight;
void main()
{
    vec4 world = uModel * vec4(VERTEX_POSITION, 1.0);
    vWorld = world.xyz;
    // Fog is well inside its start near the camera, where a big triangle would bend the
    // distance most: by vertex it looks the same and spares each pixel a square root.
    vFogDistance = length(world.xyz - uCameraPos.xyz);
    vNormal = mat3(uNormalMatrix) * VERTEX_NORMAL;
    vLight = uAmbient.rgb + uSunColor.rgb * max(dot(normalize(vNormal), uSunDir.xyz), 0.0);
    vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    vColor = aColor;
    gl_Position = uViewProj * world;
    gl_Position.z -= uDepthBias * gl_Position.w;
}
)";

// Shared by every lit fragment shader: ambient, the sun, up to four spot or point
// lights chosen per object by the renderer, and fog by distance to the camera. The renderer
// packs each light so a pixel pays one inverse square root and one division for it:
// position and 1 / range squared, direction and the spot's edge scale, colour and its bias
// (a point light: scale 0, bias 1).
constexpr const char* LIGHTING = R"(
uniform vec4 uCameraPos;
uniform vec4 uAmbient;
uniform vec4 uSunDir;
uniform vec4 uSunColor;
uniform vec4 uLightPos[4];
uniform vec4 uLightDir[4];
uniform vec4 uLightColor[4];
uniform vec4 uFogColor;
uniform vec4 uFogParams;
// The spot and point lights alone.
vec3 LocalLights(vec3 n, vec3 p)
{
    vec3 light = vec3(0.0);
#if LOCAL_LIGHTS > 0
    for (int i = 0; i < LOCAL_LIGHTS; ++i)
    {
        vec3 toLight = uLightPos[i].xyz - p;
        float d2 = dot(toLight, toLight);
        vec3 l = toLight * inversesqrt(max(d2, 1e-8));
        float q2 = min(d2 * uLightPos[i].w, 1.0);
        float fall = 1.0 - q2;
        float edge = clamp(uLightColor[i].w - dot(l, uLightDir[i].xyz) * uLightDir[i].w, 0.0, 1.0);
        float attenuation = fall * fall / (1.0 + 5.0 * q2) * (edge * edge * (3.0 - 2.0 * edge));
        light += uLightColor[i].rgb * (max(dot(n, l), 0.0) * attenuation);
    }
#endif
    return light;
}
vec3 Lighting(vec3 n, vec3 p)
{
    return uAmbient.rgb + uSunColor.rgb * max(dot(n, uSunDir.xyz), 0.0) + LocalLights(n, p);
}
// Linear fog (and none) as factor = clamp(d * z + w); exponential modes in their own variant.
float FogFactor(vec3 p)
{
    float d = vFogDistance;
#if FOG_EXP
    float e = uFogParams.y * d;
    return exp(-(uFogParams.x < 2.5 ? e : e * e));
#else
    return clamp(d * uFogParams.z + uFogParams.w, 0.0, 1.0);
#endif
}
vec3 ApplyFog(vec3 c, vec3 p)
{
    return mix(uFogColor.rgb, c, FogFactor(p));
}
// The light on a surface that needs its normal for nothing else: the sun and ambient as the
// vertices took them (flat faces light alike either way), the lamps that reach it per pixel.
vec3 SurfaceLight(vec3 p)
{
#if LOCAL_LIGHTS > 0
    return vLight + LocalLights(normalize(vNormal), p);
#else
    return vLight;
#endif
}
)";

// Has to precede LIGHTING, whose functions read vFogDistance, vNormal and vLight. Without MAIN_TEX
// the texture macro yields white, so albedo becomes _Color times the vertex colour and no texel is
// read.
constexpr const char* FRAGMENT_IN = R"(
in vec3 vWorld;
in float vFogDistance;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vLight;
out vec4 outColor;
uniform vec4 _Color;

uniform sampler2D _MainTex;
#if MAIN_TEX
#define MAIN_TEXTURE(uv) texture(_MainTex, uv)
#else
#define MAIN_TEXTURE(uv) vec4(1.0)
#endif
)";

// Through SurfaceLight a pixel normalises its normal only when LOCAL_LIGHTS is above 0. Alpha
// skips light and fog and reaches the blend stage unchanged.
constexpr const char* DIFFUSE = R"(
void main()
{
    vec4 albedo = MAIN_TEXTURE(vUv) * _Color * vColor;
    outColor = vec4(ApplyFog(albedo.rgb * SurfaceLight(vWorld), vWorld), albedo.a);
}
)";

// The glow mask is the alpha of _Illum, not its colour. Emission is added after lighting but
// before fog, so it shows in the dark yet still fades with distance.
constexpr const char* SELF_ILLUMIN = R"(
uniform sampler2D _Illum;
uniform float _Emission;
void main()
{
    vec4 albedo = MAIN_TEXTURE(vUv) * _Color * vColor;
    vec3 emission = albedo.rgb * texture(_Illum, vUv).a * _Emission;
    outColor = vec4(ApplyFog(albedo.rgb * SurfaceLight(vWorld) + emission, vWorld), albedo.a);
}
)";

// _Intensity is added to the light, not to the colour, so the glow takes the albedo's tint. At 0
// the result equals DIFFUSE.
constexpr const char* LAMP = R"(
uniform float _Intensity;
void main()
{
    vec4 albedo = MAIN_TEXTURE(vUv) * _Color * vColor;
    outColor = vec4(ApplyFog(albedo.rgb * (SurfaceLight(vWorld) + vec3(_Intensity)), vWorld), albedo.a);
}
)";

// Serves both Unlit and Transparent, which differ in queue, blending and depth writes rather than
// in source.
constexpr const char* UNLIT = R"(
void main()
{
    vec4 c = MAIN_TEXTURE(vUv) * _Color * vColor;
    outColor = vec4(ApplyFog(c.rgb, vWorld), c.a);
}
)";

// The factor 2 makes a _TintColor of 0.5 neutral: a texel of 0.8 gives 2 * 0.8 * 0.5 = 0.8. Alpha
// doubles too, and the additive blend scales the colour by it.
constexpr const char* ADDITIVE = R"(
uniform vec4 _TintColor;
void main()
{
    vec4 c = 2.0 * MAIN_TEXTURE(vUv) * _TintColor * vColor;
    // Fog fades additive light to nothing rather than to the fog colour.
    outColor = vec4(c.rgb * FogFactor(vWorld), c.a);
}
)";

// Car bodies and glass. Whole meshes of wheels turn in the vertex stage (CAR_WHEELS), so a
// traffic car with turning wheels still draws as one mesh.
constexpr const char* CAR_WHEELS = R"(
in vec4 aTangent;
uniform float _WheelAngle;
// A wheel's vertex carries its hub: the unit direction of the hub's (0, y, z) from the mesh's
// origin in aTangent.xyz and its distance in w; w is 0 on every other vertex.
vec3 WheelSpin(vec3 v, float aPoint)
{
    if (aTangent.w <= 0.0)
        return v;
    float a = radians(_WheelAngle);
    float c = cos(a);
    float s = sin(a);
    vec2 hub = aTangent.yz * aTangent.w * aPoint;
    vec2 d = v.yz - hub;
    return vec3(v.x, hub + vec2(d.x * c - d.y * s, d.x * s + d.y * c));
}
#define VERTEX_POSITION WheelSpin(aPosition, 1.0)
#define VERTEX_NORMAL WheelSpin(aNormal, 0.0)
)";

// The body reads "_Cube", the glass "_CubeTex" (REFLECTION_CUBE); "_Rotation" turns both.
constexpr const char* REFLECTIVE_COMMON = R"(
#ifndef REFLECTION_CUBE
#define REFLECTION_CUBE _Cube
#endif
uniform samplerCube REFLECTION_CUBE;
uniform mat4 _Rotation;
vec3 Reflection(vec3 n)
{
    vec3 view = normalize(vWorld - uCameraPos.xyz);
    vec3 r = (_Rotation * vec4(reflect(view, n), 0.0)).xyz;
    return texture(REFLECTION_CUBE, r).rgb;
}
)";

// Albedo alpha is the reflection mask here, not opacity, so the output alpha is fixed at 1. The
// reflection needs a unit normal per pixel anyway, so the sun is computed from it too instead of
// taken from vLight.
constexpr const char* CAR_BODY = R"(
uniform vec4 _ReflectColor;
void main()
{
    vec4 albedo = MAIN_TEXTURE(vUv) * _Color * vColor;
    vec3 n = normalize(vNormal);
    vec3 c = albedo.rgb * Lighting(n, vWorld) + Reflection(n) * _ReflectColor.rgb * albedo.a;
    outColor = vec4(ApplyFog(c, vWorld), 1.0);
}
)";

// Goes in front of REFLECTIVE_COMMON, whose #ifndef would otherwise settle on _Cube.
constexpr const char* GLASS_CUBE = "#define REFLECTION_CUBE _CubeTex\n";

constexpr const char* GLASS = R"(
uniform sampler2D _AlphaTex;
uniform float _ReflectValue;
void main()
{
    vec4 base = MAIN_TEXTURE(vUv) * _Color * vColor;
    vec3 n = normalize(vNormal);
    float alpha = clamp(texture(_AlphaTex, vUv).r * _Color.a + _ReflectValue, 0.0, 1.0);
    // Glass shows its surroundings well before it stops letting light through.
    vec3 c = base.rgb * Lighting(n, vWorld) + Reflection(n) * min(1.0, _ReflectValue * 2.5);
    outColor = vec4(ApplyFog(c, vWorld), alpha);
}
)";

// Takes alpha alone from the vertex colour, so a mark can fade along its length without changing
// its tint.
constexpr const char* SKID = R"(
void main()
{
    vec4 c = MAIN_TEXTURE(vUv) * _Color;
    c.a *= vColor.a;
    outColor = vec4(ApplyFog(c.rgb * SurfaceLight(vWorld), vWorld), c.a);
}
)";

// The sky: a dome of directions around the camera drawn at the far plane. Its gradient is
// taken per vertex (rings lie close where it changes fast, near the horizon), so a pixel of
// sky only interpolates; a cube-mapped sky (MAIN_TEX, "_UseCube" 1) reads its cube per pixel.
constexpr const char* VERTEX_SKY = R"(
in vec3 aPosition;
uniform mat4 uViewProj;
uniform vec4 uCameraPos;
uniform vec4 _SkyColor;
uniform vec4 _HorizonColor;
uniform vec4 _GroundColor;
out vec3 vDirection;
out vec3 vGradient;
void main()
{
    vDirection = aPosition;
    float y = normalize(aPosition).y;
    bool up = y > 0.0;
    vGradient = mix(_HorizonColor.rgb, up ? _SkyColor.rgb : _GroundColor.rgb, pow(abs(y), up ? 0.6 : 0.4));
    vec4 clip = uViewProj * vec4(aPosition + uCameraPos.xyz, 1.0);
    gl_Position = clip.xyww;
}
)";

// MAIN_TEX selects the cube here, not a 2D texture. The doubled _Tint makes 0.5 neutral, as in
// ADDITIVE.
constexpr const char* FRAGMENT_SKY = R"(
in vec3 vDirection;
in vec3 vGradient;
out vec4 outColor;
uniform samplerCube _Cube;
uniform vec4 _Tint;
void main()
{
#if MAIN_TEX
    outColor = vec4(texture(_Cube, normalize(vDirection)).rgb * _Tint.rgb * 2.0, 1.0);
#else
    outColor = vec4(vGradient, 1.0);
#endif
}
)";

// Screen-space quads of the interface and other 2D batches, positions in pixels.
constexpr const char* VERTEX_INTERFACE = R"(
in vec3 aPosition;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main()
{
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// There is no MAIN_TEX switch, so a texture is needed even for plain colour. One from
// CreateAlphaTexture reads as (1, 1, 1, r), giving the vertex colour with the texture as coverage.
constexpr const char* FRAGMENT_INTERFACE = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
uniform sampler2D _MainTex;
void main()
{
    outColor = texture(_MainTex, vUv) * vColor;
}
)";

// The 3D scene drawn smaller than the window, stretched over it: one triangle whose positions
// are already in clip space, and a fragment stage that only reads the texture.
constexpr const char* VERTEX_UPSCALE = R"(
in vec3 aPosition;
out vec2 vUv;
void main()
{
    vUv = aPosition.xy * 0.5 + 0.5;
    gl_Position = vec4(aPosition.xy, 0.0, 1.0);
}
)";

// The vertex stage maps clip -1..1 to uv 0..1; a corner at clip 3 gets uv 2, but that part lies
// off screen.
constexpr const char* FRAGMENT_UPSCALE = R"(
in vec2 vUv;
out vec4 outColor;
uniform sampler2D _MainTex;
void main()
{
    outColor = texture(_MainTex, vUv);
}
)";

// A default is one Vector4 whatever the property's type, so a scalar sits in x.
ShaderProperty Float(const char* aName, float aDefault)
{
    return {aName, EShaderPropertyType::eFloat, Vector4{aDefault, 0, 0, 0}};
}

ShaderProperty Colour(const char* aName, float aR, float aG, float aB, float aA)
{
    return {aName, EShaderPropertyType::eColor, Vector4{aR, aG, aB, aA}};
}

ShaderProperty Tex(const char* aName)
{
    return {aName, EShaderPropertyType::eTexture, Vector4{1, 1, 1, 1}};
}

ShaderProperty Cube(const char* aName)
{
    return {aName, EShaderPropertyType::eCube, Vector4{0.5f, 0.5f, 0.5f, 1}};
}

ShaderProperty Matrix(const char* aName)
{
    return {aName, EShaderPropertyType::eMatrix, Vector4{}};
}

// Appends the parts in the order given, after the shared text. One of them must supply main, and a
// part that sets a macro has to come before the part that tests it.
std::string LitFragment(std::initializer_list<const char*> aParts)
{
    // LIGHTING fades a local light by (1 - q2)^2 / (1 + 5 * q2), q2 being squared distance over
    // squared range: at half range 0.5625 / 2.25 = 0.25, at full range 0. A fog factor of 1 means
    // clear: with uFogParams.z -0.005 and w 1.25, distance 150 keeps half the colour and anything
    // within 50 keeps it all.
    std::string text = std::string(HEADER) + FRAGMENT_IN + LIGHTING;
    for (const char* part : aParts)
        text += part;
    return text;
}

// Flags not set here keep the ShaderDesc defaults; callers change them on the returned copy before
// registering it.
ShaderDesc Lit(const char* aName, std::string aFragment, std::vector<ShaderProperty> aExtra)
{
    ShaderDesc desc;
    desc.name = aName;
    desc.vertex = std::string(HEADER) + VERTEX_LIT;
    desc.fragment = std::move(aFragment);
    // _MainTex_ST is scale in xy and offset in zw. (1, 1, 0, 0) leaves uv alone; scale 2 with
    // offset 0.5 would turn 0.25 into 1.
    desc.properties = {Colour("_Color", 1, 1, 1, 1), Tex("_MainTex"), Colour("_MainTex_ST", 1, 1, 0, 0)};
    desc.properties.insert(desc.properties.end(), aExtra.begin(), aExtra.end());
    desc.optionalMainTexture = true;
    return desc;
}

// Depth writes go off so that a see-through surface does not hide what is drawn behind it later.
// The depth test and the lit flag are left as they came, so unlit callers clear lit themselves.
ShaderDesc Transparent(ShaderDesc aDesc, EBlendMode aBlend)
{
    aDesc.queue = static_cast<int>(ERenderQueue::eTransparent);
    aDesc.blend = aBlend;
    aDesc.depthWrite = false;
    return aDesc;
}

// Screen-space passes over the 3D frame: no depth, no culling, no light or fog.
ShaderDesc Overlay(const char* aName, const char* aVertex, const char* aFragment)
{
    ShaderDesc desc;
    desc.name = aName;
    desc.vertex = std::string(HEADER) + aVertex;
    desc.fragment = std::string(HEADER) + aFragment;
    desc.properties = {Tex("_MainTex")};
    desc.queue = static_cast<int>(ERenderQueue::eOverlay);
    desc.depthWrite = false;
    desc.depthTest = false;
    desc.cull = ECullMode::eOff;
    desc.lit = false;
    desc.fogged = false;
    return desc;
}

} // namespace

void RegisterBuiltinShaders()
{
    detail::MarkBuiltinShadersRegistered();
    Shader::Register(Lit("Diffuse", LitFragment({DIFFUSE}), {}));
    Shader::Register(
        Lit("Self-Illumin/Diffuse", LitFragment({SELF_ILLUMIN}), {Tex("_Illum"), Float("_Emission", 1)}));
    Shader::Register(Lit("Lamp", LitFragment({LAMP}), {Float("_Intensity", 0)}));
    ShaderDesc unlit = Lit("Unlit", LitFragment({UNLIT}), {});
    // UNLIT reads no light. The fogged flag is left alone because the source calls ApplyFog.
    unlit.lit = false;
    Shader::Register(unlit);
    ShaderDesc transparent = Transparent(Lit("Transparent", LitFragment({UNLIT}), {}), EBlendMode::eAlpha);
    transparent.lit = false;
    Shader::Register(transparent);
    ShaderDesc additive =
        Transparent(Lit("Additive", LitFragment({ADDITIVE}), {Colour("_TintColor", 0.5f, 0.5f, 0.5f, 0.5f)}),
                    EBlendMode::eAdditive);
    additive.lit = false;
    additive.cull = ECullMode::eOff;
    Shader::Register(additive);
    ShaderDesc carBody = Lit("CarBody", LitFragment({REFLECTIVE_COMMON, CAR_BODY}),
                             {Cube("_Cube"), Cube("_CubeTex"), Matrix("_Rotation"),
                              Colour("_ReflectColor", 0.5f, 0.5f, 0.5f, 1), Float("_WheelAngle", 0)});
    // Replaces the vertex stage from Lit. CAR_WHEELS comes first so its macros win over the
    // defaults in VERTEX_LIT. With _WheelAngle 90, a vertex 0.3 in +y from its hub ends 0.3 in +z
    // from it; normals pass aPoint 0, which drops the hub and leaves the rotation.
    carBody.vertex = std::string(HEADER) + CAR_WHEELS + VERTEX_LIT;
    Shader::Register(carBody);
    Shader::Register(Transparent(Lit("Glass", LitFragment({GLASS_CUBE, REFLECTIVE_COMMON, GLASS}),
                                     {Cube("_Cube"), Cube("_CubeTex"), Matrix("_Rotation"), Tex("_AlphaTex"),
                                      Float("_ReflectValue", 0.14f)}),
                                 EBlendMode::eAlpha));
    // The bias brings normalised depth 0.0005 nearer, so marks win the depth test against the
    // surface they lie on instead of flickering with it.
    ShaderDesc skid =
        Transparent(Lit("Skid", LitFragment({SKID}), {Float("uDepthBias", 0.0005f)}), EBlendMode::eAlpha);
    Shader::Register(skid);

    // Built without Lit, as its vertex stage takes neither normals nor uv. VERTEX_SKY copies w
    // into z, so the dome lands at depth 1, which the device's less-or-equal test accepts where
    // the buffer still holds the cleared far value.
    ShaderDesc sky;
    sky.name = "Sky";
    sky.vertex = std::string(HEADER) + VERTEX_SKY;
    sky.fragment = std::string(HEADER) + FRAGMENT_SKY;
    sky.properties = {Cube("_Cube"),
                      Float("_UseCube", 0),
                      Colour("_Tint", 0.5f, 0.5f, 0.5f, 1),
                      Colour("_SkyColor", 0.32f, 0.52f, 0.82f, 1),
                      Colour("_HorizonColor", 0.78f, 0.84f, 0.9f, 1),
                      Colour("_GroundColor", 0.36f, 0.34f, 0.32f, 1),
                      Float("_BelowHorizon", 90)};
    sky.queue = static_cast<int>(ERenderQueue::eBackground);
    sky.depthWrite = false;
    // The camera sits inside the dome, so the winding of its triangles must not matter.
    sky.cull = ECullMode::eOff;
    sky.lit = false;
    sky.fogged = false;
    sky.optionalMainTexture = true;
    Shader::Register(sky);

    ShaderDesc interface = Overlay("Interface", VERTEX_INTERFACE, FRAGMENT_INTERFACE);
    interface.blend = EBlendMode::eAlpha;
    Shader::Register(interface);
    Shader::Register(Overlay("Upscale", VERTEX_UPSCALE, FRAGMENT_UPSCALE));

    // The names the game's lighting code asks for.
    Shader::RegisterAlias("Legacy Shaders/Diffuse", "Diffuse");
    Shader::RegisterAlias("Legacy Shaders/Diffuse Fast", "Diffuse");
    Shader::RegisterAlias("Legacy Shaders/Self-Illumin/Diffuse", "Self-Illumin/Diffuse");
    Shader::RegisterAlias("Unlit/Texture", "Unlit");
    Shader::RegisterAlias("Particles/Additive", "Additive");
    Shader::RegisterAlias("Particles/Alpha Blended", "Transparent");
}

} // namespace vel
