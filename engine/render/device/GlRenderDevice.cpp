/*
 * Implements the render device on OpenGL ES 3.0: it holds meshes and render targets, creates
 * textures and programs, and issues state changes and draws. Textures and programs are handed out
 * as their GL names, while meshes and render targets get numbers from mNextHandle and are looked
 * up in maps, so the kinds of handle are not interchangeable. A draw needs its program, uniforms,
 * textures and state set before DrawMesh, and EndFrame follows the frame's commands. Program and
 * render state are cached, so GL calls that bypass this class would leave the caches wrong.
 */
#include "engine/render/device/GlRenderDevice.h"

#include "engine/core/Log.h"
#include "engine/platform/SoftwareRasteriser.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace vel
{

namespace
{

// Returns 0 on failure, after logging the driver's message and deleting the shader object, so the
// caller has nothing to free.
unsigned CompileStage(GLenum aStage, const std::string& aSource, const std::string& aName)
{
    unsigned shader = glCreateShader(aStage);
    const char* text = aSource.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0)
    {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        Log::Error("GlRenderDevice: shader '" + aName + "' does not compile: " + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Other types, such as vec3, become eOther, for which SetUniformFloats sends nothing.
EUniformType UniformTypeOf(GLenum aType)
{
    switch (aType)
    {
    case GL_FLOAT:
        return EUniformType::eFloat;
    case GL_FLOAT_VEC4:
        return EUniformType::eVector4;
    case GL_FLOAT_MAT4:
        return EUniformType::eMatrix4;
    case GL_SAMPLER_2D:
        return EUniformType::eSampler2D;
    case GL_SAMPLER_CUBE:
        return EUniformType::eSamplerCube;
    default:
        return EUniformType::eOther;
    }
}

} // namespace

// Needs a current GL context. The constant for attribute 4 belongs to the context rather than to a
// vertex array, so setting it once serves all meshes whose tangent array is off; its w of 0 makes
// the CarBody vertex stage leave such vertices unturned.
GlRenderDevice::GlRenderDevice()
{
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Left-handed world, no mirror in the projection: front faces wind clockwise on screen.
    glFrontFace(GL_CW);
    // What a packed mesh without tangents reads for them (the default would give w = 1).
    glVertexAttrib4f(4, 0.0f, 0.0f, 0.0f, 0.0f);
    // A frame goes to the driver in one piece, at the swap. A flush part-way through split it
    // into two scenes for the software rasteriser (two passes over the screen's tiles) and
    // measured slower than one: the rasteriser already draws a frame while this thread builds
    // the next (EndFrame).
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    SoftwareRasteriser::Report(renderer != nullptr ? renderer : "");
}

GlRenderDevice::~GlRenderDevice()
{
    if (mFrameFence != nullptr)
        glDeleteSync(static_cast<GLsync>(mFrameFence));
    for (auto& [handle, mesh] : mMeshes)
    {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ibo);
    }
    for (auto& [handle, target] : mTargets)
    {
        glDeleteFramebuffers(1, &target.fbo);
        glDeleteRenderbuffers(1, &target.depth);
    }
}

// Starts with the float layout, which enables attributes 0 to 4. The packed layouts rely on 0 to 3
// being on already.
GpuHandle GlRenderDevice::CreateMesh()
{
    GlMesh mesh;
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glGenBuffers(1, &mesh.ibo);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    // The index buffer binding is stored in the vertex array, so this bind is what lets DrawMesh
    // bind the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    SetLayout(EVertexLayout::eFloats);
    glBindVertexArray(0);
    GpuHandle handle = mNextHandle++;
    mMeshes[handle] = mesh;
    return handle;
}

namespace
{

// Position 12 bytes, normal 4, uv 8 and colour 4 make 28; a float tangent adds 16 for 44, against
// 64 for the same sixteen floats. UploadMesh writes these offsets and SetLayout describes them, so
// both must change together.
constexpr std::size_t PACKED_BYTES = 28;
constexpr std::size_t PACKED_TANGENT_BYTES = 44;

// With a buffer bound, GL reads its pointer arguments as byte offsets into that buffer.
const void* At(std::size_t aBytes)
{
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(aBytes));
}

// Packs signed 10-bit values, x lowest, as GL_INT_2_10_10_10_REV expects, leaving the top two bits
// 0. The mask keeps the two's complement bits: 1 becomes 0x1FF and -1 becomes -511, stored as
// 0x201. Clamping first stops an overlong normal from wrapping to the opposite sign.
std::uint32_t PackNormal(float aX, float aY, float aZ)
{
    auto bits = [](float aValue)
    {
        const auto v = static_cast<std::int32_t>(std::lround(std::clamp(aValue, -1.0f, 1.0f) * 511.0f));
        return static_cast<std::uint32_t>(v) & 0x3FFu;
    };
    return bits(aX) | bits(aY) << 10 | bits(aZ) << 20;
}

std::uint8_t PackByte(float aValue)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(aValue, 0.0f, 1.0f) * 255.0f));
}

} // namespace

// Expects the mesh's vertex array and its vertex buffer to be bound, because glVertexAttribPointer
// records whichever GL_ARRAY_BUFFER is bound at the call.
void GlRenderDevice::SetLayout(EVertexLayout aLayout)
{
    // A mesh without tangents reads the constant tangent (0, 0, 0, 0) set at start.
    if (aLayout == EVertexLayout::eFloats)
    {
        constexpr int STRIDE = VERTEX_FLOATS * sizeof(float);
        // The slots start at floats 0, 3, 6, 8 and 12; UploadMesh counts on this when it reads
        // colours at 8 and tangents at 12.
        constexpr int SIZES[] = {3, 3, 2, 4, 4};
        int offset = 0;
        for (int i = 0; i < 5; ++i)
        {
            glEnableVertexAttribArray(i);
            glVertexAttribPointer(i, SIZES[i], GL_FLOAT, GL_FALSE, STRIDE, At(offset * sizeof(float)));
            offset += SIZES[i];
        }
        return;
    }
    const bool tangents = aLayout == EVertexLayout::ePackedWithTangents;
    const auto stride = static_cast<GLsizei>(tangents ? PACKED_TANGENT_BYTES : PACKED_BYTES);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, At(0));
    glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride, At(12));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, At(16));
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, At(24));
    if (tangents)
    {
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, At(28));
    }
    else
        glDisableVertexAttribArray(4);
}

// Replaces a mesh's whole contents and ignores an unknown handle. GL copies the data during the
// call, so the caller's arrays and the packed copies made here may go afterwards. Dynamic meshes
// stay as floats with 32-bit indices, which spares them the scan and conversion on every update.
void GlRenderDevice::UploadMesh(GpuHandle aMesh, const float* aVertices, std::size_t aVertexCount,
                                const std::uint32_t* aIndices, std::size_t aIndexCount, bool aDynamic)
{
    auto found = mMeshes.find(aMesh);
    if (found == mMeshes.end())
        return;
    GlMesh& mesh = found->second;
    GLenum usage = aDynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    // A static mesh goes packed, and with 16-bit indices where they reach: the driver keeps its
    // buffers for as long as the mesh lives, so the layout decides most of a scene's geometry
    // memory. Colours outside 0..1 need the floats.
    EVertexLayout layout = EVertexLayout::eFloats;
    // The scan stops at the first colour outside 0..1, since tangents no longer matter once floats
    // are settled. A single non-zero tangent gives the whole mesh the longer layout.
    if (!aDynamic)
    {
        bool unitColours = true;
        bool tangents = false;
        for (std::size_t i = 0; i < aVertexCount && unitColours; ++i)
        {
            const float* v = aVertices + i * VERTEX_FLOATS;
            for (int c = 8; c < 12; ++c)
                unitColours &= v[c] >= 0.0f && v[c] <= 1.0f;
            tangents |= v[12] != 0.0f || v[13] != 0.0f || v[14] != 0.0f || v[15] != 0.0f;
        }
        if (unitColours)
            layout = tangents ? EVertexLayout::ePackedWithTangents : EVertexLayout::ePacked;
    }
    // 65536 vertices have 65535 as their highest index, the largest 16-bit value.
    const bool shortIndices = !aDynamic && aVertexCount <= 65536;
    const void* vertexData = aVertices;
    std::size_t vboBytes = aVertexCount * VERTEX_FLOATS * sizeof(float);
    std::vector<std::uint8_t> packed;
    if (layout != EVertexLayout::eFloats)
    {
        const std::size_t stride =
            layout == EVertexLayout::ePackedWithTangents ? PACKED_TANGENT_BYTES : PACKED_BYTES;
        packed.resize(aVertexCount * stride);
        for (std::size_t i = 0; i < aVertexCount; ++i)
        {
            const float* v = aVertices + i * VERTEX_FLOATS;
            std::uint8_t* out = packed.data() + i * stride;
            // Position, uv and tangent keep their full floats; normal and colour lose precision.
            std::memcpy(out, v, 12);
            const std::uint32_t normal = PackNormal(v[3], v[4], v[5]);
            std::memcpy(out + 12, &normal, 4);
            std::memcpy(out + 16, v + 6, 8);
            for (int c = 0; c < 4; ++c)
                out[24 + c] = PackByte(v[8 + c]);
            if (stride == PACKED_TANGENT_BYTES)
                std::memcpy(out + 28, v + 12, 16);
        }
        vertexData = packed.data();
        vboBytes = packed.size();
    }
    std::vector<std::uint16_t> shorts;
    const void* indexData = aIndices;
    std::size_t iboBytes = aIndexCount * sizeof(std::uint32_t);
    if (shortIndices)
    {
        shorts.assign(aIndices, aIndices + aIndexCount);
        indexData = shorts.data();
        iboBytes = shorts.size() * sizeof(std::uint16_t);
    }
    // With no vertex array bound, the index buffer binds below cannot alter the attachment stored
    // in some mesh's array.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    // Growing buffers are reallocated; same-size or smaller updates reuse the storage.
    if (vboBytes > mesh.vboBytes || !aDynamic)
    {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes), vertexData, usage);
        // This is capacity, not current use: a dynamic mesh that shrinks from 6400 bytes to 3200
        // keeps 6400 on record and can grow back without a new allocation.
        mesh.vboBytes = vboBytes;
    }
    else if (vboBytes > 0)
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vboBytes), vertexData);
    // The buffer keeps its name through glBufferData, so the vertex array needs describing again
    // only when the layout changes. GL_ARRAY_BUFFER still holds this mesh's buffer, as SetLayout
    // requires.
    if (layout != mesh.layout)
    {
        glBindVertexArray(mesh.vao);
        SetLayout(layout);
        glBindVertexArray(0);
        mesh.layout = layout;
    }
    // DrawMesh takes the index type from this flag, so it must change together with the buffer.
    mesh.shortIndices = shortIndices;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    if (iboBytes > mesh.iboBytes || !aDynamic)
    {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(iboBytes), indexData, usage);
        mesh.iboBytes = iboBytes;
    }
    else if (iboBytes > 0)
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(iboBytes), indexData);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void GlRenderDevice::DestroyMesh(GpuHandle aMesh)
{
    auto found = mMeshes.find(aMesh);
    if (found == mMeshes.end())
        return;
    glDeleteVertexArrays(1, &found->second.vao);
    glDeleteBuffers(1, &found->second.vbo);
    glDeleteBuffers(1, &found->second.ibo);
    mMeshes.erase(found);
}

EVertexLayout GlRenderDevice::MeshLayout(GpuHandle aMesh) const
{
    const auto found = mMeshes.find(aMesh);
    return found == mMeshes.end() ? EVertexLayout::eFloats : found->second.layout;
}

// A null aRgba reserves storage with undefined contents, as CreateRenderTarget does, and mipmaps
// are then skipped because there is nothing to build them from.
GpuHandle GlRenderDevice::CreateTexture(int aWidth, int aHeight, const std::uint8_t* aRgba, bool aBilinear,
                                        bool aRepeat, bool aMipmaps)
{
    unsigned texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, aWidth, aHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, aRgba);
    GLint magFilter = aBilinear ? GL_LINEAR : GL_NEAREST;
    // Always set explicitly: GL's default minification filter expects mipmaps, and a texture
    // without them would count as incomplete.
    GLint minFilter = magFilter;
    if (aMipmaps && aRgba != nullptr)
    {
        glGenerateMipmap(GL_TEXTURE_2D);
        // One mip level a pixel: blending two levels doubles a software rasteriser's texel reads
        // for a difference that hardly shows at driving speed.
        minFilter = aBilinear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    GLint wrap = aRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return texture;
}

void GlRenderDevice::UpdateTexture(GpuHandle aTexture, int aWidth, int aHeight, const std::uint8_t* aRgba)
{
    glBindTexture(GL_TEXTURE_2D, aTexture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, aWidth, aHeight, GL_RGBA, GL_UNSIGNED_BYTE, aRgba);
    GLint minFilter = 0;
    // The filter serves as the record of whether the texture has mipmaps. If it does, they must be
    // rebuilt, or distant surfaces would keep showing the old image.
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    if (minFilter != GL_LINEAR && minFilter != GL_NEAREST)
        glGenerateMipmap(GL_TEXTURE_2D);
}

// Stores one byte a texel: 512 by 512 takes 256 KiB instead of 1 MiB.
GpuHandle GlRenderDevice::CreateAlphaTexture(int aWidth, int aHeight, const std::uint8_t* aAlpha,
                                             bool aBilinear, bool aRepeat)
{
    unsigned texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows of one byte are not 4-aligned in general.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, aWidth, aHeight, 0, GL_RED, GL_UNSIGNED_BYTE, aAlpha);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Sampled as (1, 1, 1, r), so the shaders see it as an RGBA texture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    const GLint filter = aBilinear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    const GLint wrap = aRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return texture;
}

void GlRenderDevice::UpdateAlphaTexture(GpuHandle aTexture, int aWidth, int aHeight,
                                        const std::uint8_t* aAlpha)
{
    glBindTexture(GL_TEXTURE_2D, aTexture);
    // At alignment 4, a row 5 texels wide would be read as 8 bytes and the image would come out
    // skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, aWidth, aHeight, GL_RED, GL_UNSIGNED_BYTE, aAlpha);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

// The six GL face targets are consecutive and in the order of ECubemapFace, so index i of aFaces
// is face i of a Cubemap.
GpuHandle GlRenderDevice::CreateCubeMap(int aSize, const std::uint8_t* const aFaces[6])
{
    unsigned texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_CUBE_MAP, texture);
    for (int face = 0; face < 6; ++face)
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA8, aSize, aSize, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, aFaces[face]);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    return texture;
}

void GlRenderDevice::DestroyTexture(GpuHandle aTexture)
{
    unsigned texture = aTexture;
    if (texture != 0)
        glDeleteTextures(1, &texture);
}

// Records the target only once GL reports it complete; otherwise texture, depth buffer and
// framebuffer are freed and the result is 0. Either way framebuffer 0 ends up bound, so a caller
// in the middle of drawing to another target has to bind it again.
GpuHandle GlRenderDevice::CreateRenderTarget(int aWidth, int aHeight)
{
    GlTarget target;
    target.width = aWidth;
    target.height = aHeight;
    target.texture = CreateTexture(aWidth, aHeight, nullptr, true, false, false);
    glGenRenderbuffers(1, &target.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, aWidth, aHeight);
    glGenFramebuffers(1, &target.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete)
    {
        Log::Error("GlRenderDevice: render target is incomplete");
        glDeleteFramebuffers(1, &target.fbo);
        glDeleteRenderbuffers(1, &target.depth);
        DestroyTexture(target.texture);
        return 0;
    }
    GpuHandle handle = mNextHandle++;
    mTargets[handle] = target;
    return handle;
}

GpuHandle GlRenderDevice::RenderTargetTexture(GpuHandle aTarget) const
{
    auto found = mTargets.find(aTarget);
    return found == mTargets.end() ? 0 : found->second.texture;
}

void GlRenderDevice::DestroyRenderTarget(GpuHandle aTarget)
{
    auto found = mTargets.find(aTarget);
    if (found == mTargets.end())
        return;
    glDeleteFramebuffers(1, &found->second.fbo);
    glDeleteRenderbuffers(1, &found->second.depth);
    DestroyTexture(found->second.texture);
    mTargets.erase(found);
}

// A handle not in mTargets selects framebuffer 0, the default one. The viewport is not touched, so
// the caller sets it to suit the new size.
void GlRenderDevice::BindRenderTarget(GpuHandle aTarget)
{
    auto found = mTargets.find(aTarget);
    glBindFramebuffer(GL_FRAMEBUFFER, found == mTargets.end() ? 0 : found->second.fbo);
}

GpuHandle GlRenderDevice::CreateProgram(const std::string& aVertex, const std::string& aFragment,
                                        const std::string& aName)
{
    // Both stages compile before the check, so one attempt logs the errors of both. GL ignores
    // deleting shader 0, so the failure path needn't ask which one failed.
    unsigned vertex = CompileStage(GL_VERTEX_SHADER, aVertex, aName);
    unsigned fragment = CompileStage(GL_FRAGMENT_SHADER, aFragment, aName);
    if (vertex == 0 || fragment == 0)
    {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return 0;
    }
    unsigned program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    static const char* const ATTRIBUTES[] = {"aPosition", "aNormal", "aUv", "aColor", "aTangent"};
    // Attribute bindings take effect at link time, so they must precede glLinkProgram. Equal slots
    // in all programs let one vertex array serve any of them; names a shader lacks do no harm.
    for (unsigned i = 0; i < 5; ++i)
        glBindAttribLocation(program, i, ATTRIBUTES[i]);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == 0)
    {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        Log::Error("GlRenderDevice: shader '" + aName + "' does not link: " + log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

std::vector<UniformInfo> GlRenderDevice::ProgramUniforms(GpuHandle aProgram) const
{
    std::vector<UniformInfo> uniforms;
    GLint count = 0;
    glGetProgramiv(aProgram, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i)
    {
        char name[128] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(aProgram, static_cast<GLuint>(i), sizeof(name), nullptr, &size, &type, name);
        UniformInfo info;
        info.name = name;
        // Arrays report "name[0]"; the renderer addresses them by their base name.
        if (auto bracket = info.name.find('['); bracket != std::string::npos)
            info.name.resize(bracket);
        info.type = UniformTypeOf(type);
        // Asked with the full reported name: for uLightPos[0] this is the first element's
        // location, from which the whole array can be set.
        info.location = glGetUniformLocation(aProgram, name);
        uniforms.push_back(info);
    }
    return uniforms;
}

void GlRenderDevice::DestroyProgram(GpuHandle aProgram)
{
    // GL may give a deleted program's name to a new one; with the old name still cached,
    // UseProgram would skip binding the new program.
    if (mCurrentProgram == aProgram)
        mCurrentProgram = 0;
    glDeleteProgram(aProgram);
}

void GlRenderDevice::UseProgram(GpuHandle aProgram)
{
    if (mCurrentProgram == aProgram)
        return;
    mCurrentProgram = aProgram;
    glUseProgram(aProgram);
}

// Writes to the program in use, so UseProgram comes first. aCount counts array elements, not
// floats: four vec4 lights are aCount 4 and 16 floats. A negative location means the program lacks
// the uniform and is skipped. Matrices are read column by column, as no transpose is asked for.
void GlRenderDevice::SetUniformFloats(int aLocation, EUniformType aType, const float* aValues, int aCount)
{
    if (aLocation < 0)
        return;
    switch (aType)
    {
    case EUniformType::eFloat:
        glUniform1fv(aLocation, aCount, aValues);
        break;
    case EUniformType::eVector4:
        glUniform4fv(aLocation, aCount, aValues);
        break;
    case EUniformType::eMatrix4:
        glUniformMatrix4fv(aLocation, aCount, GL_FALSE, aValues);
        break;
    default:
        break;
    }
}

// For a sampler, aValue is the texture unit given to BindTexture, not a texture handle.
void GlRenderDevice::SetUniformInt(int aLocation, int aValue)
{
    if (aLocation >= 0)
        glUniform1i(aLocation, aValue);
}

void GlRenderDevice::BindTexture(int aUnit, GpuHandle aTexture, bool aCube)
{
    // The unit stays active afterwards, so a texture created or updated next replaces the binding
    // on it.
    glActiveTexture(GL_TEXTURE0 + aUnit);
    glBindTexture(aCube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, aTexture);
}

void GlRenderDevice::SetViewport(int aX, int aY, int aWidth, int aHeight)
{
    glViewport(aX, aY, aWidth, aHeight);
}

void GlRenderDevice::SetScissor(bool aEnabled, int aX, int aY, int aWidth, int aHeight)
{
    if (!aEnabled)
    {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // glScissor rejects negative sizes and would keep the previous box; a size of 0 lets no pixel
    // through.
    glScissor(aX, aY, aWidth < 0 ? 0 : aWidth, aHeight < 0 ? 0 : aHeight);
}

void GlRenderDevice::Clear(bool aColor, bool aDepth, float aR, float aG, float aB, float aA)
{
    GLbitfield bits = 0;
    if (aColor)
    {
        glClearColor(aR, aG, aB, aA);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (aDepth)
    {
        // Clearing depth needs depth writes on.
        glDepthMask(GL_TRUE);
        // Keeps SetState's cache in step: were it left at 0, a following SetState without depth
        // writes would be skipped and its draws would write depth.
        mDepthWrite = 1;
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (bits != 0)
        glClear(bits);
}

void GlRenderDevice::SetState(EBlendMode aBlend, bool aDepthTest, bool aDepthWrite, ECullMode aCull)
{
    if (mBlend != static_cast<int>(aBlend))
    {
        mBlend = static_cast<int>(aBlend);
        switch (aBlend)
        {
        case EBlendMode::eOpaque:
            glDisable(GL_BLEND);
            break;
        case EBlendMode::eAlpha:
            glEnable(GL_BLEND);
            // Alpha has its own factors so that the target gathers coverage: 0.25 drawn over 1
            // gives 0.25 + 0.75 = 1, where the colour factors would give 0.8125.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case EBlendMode::eAdditive:
            glEnable(GL_BLEND);
            // Adds colour scaled by source alpha and leaves the target's alpha as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case EBlendMode::ePremultiplied:
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        }
    }
    if (mDepthTest != static_cast<int>(aDepthTest))
    {
        mDepthTest = aDepthTest;
        if (aDepthTest)
        {
            glEnable(GL_DEPTH_TEST);
            // Less-or-equal is what lets the sky pass at the far plane.
            glDepthFunc(GL_LEQUAL);
        }
        else
            glDisable(GL_DEPTH_TEST);
    }
    if (mDepthWrite != static_cast<int>(aDepthWrite))
    {
        mDepthWrite = aDepthWrite;
        glDepthMask(aDepthWrite ? GL_TRUE : GL_FALSE);
    }
    if (mCull != static_cast<int>(aCull))
    {
        mCull = static_cast<int>(aCull);
        if (aCull == ECullMode::eOff)
            glDisable(GL_CULL_FACE);
        else
        {
            glEnable(GL_CULL_FACE);
            glCullFace(aCull == ECullMode::eBack ? GL_BACK : GL_FRONT);
        }
    }
}

// aFirstIndex counts indices, not bytes: 300 becomes offset 600 with 16-bit indices and 1200 with
// 32-bit ones. The range has to lie within the uploaded indices.
void GlRenderDevice::DrawMesh(GpuHandle aMesh, std::uint32_t aFirstIndex, std::uint32_t aIndexCount)
{
    auto found = mMeshes.find(aMesh);
    if (found == mMeshes.end() || aIndexCount == 0)
        return;
    glBindVertexArray(found->second.vao);
    if (found->second.shortIndices)
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(aIndexCount), GL_UNSIGNED_SHORT,
                       At(static_cast<std::size_t>(aFirstIndex) * sizeof(std::uint16_t)));
    else
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(aIndexCount), GL_UNSIGNED_INT,
                       At(static_cast<std::size_t>(aFirstIndex) * sizeof(std::uint32_t)));
    glBindVertexArray(0);
    ++mStats.drawCalls;
    mStats.triangles += aIndexCount / 3;
}

// Reads the bound framebuffer, lowest row first as GL counts y, and makes the CPU wait for drawing
// still pending.
bool GlRenderDevice::ReadPixels(int aX, int aY, int aWidth, int aHeight, std::vector<std::uint8_t>& aRgba)
{
    if (aWidth <= 0 || aHeight <= 0)
        return false;
    aRgba.assign(static_cast<std::size_t>(aWidth) * aHeight * 4, 0);
    glReadPixels(aX, aY, aWidth, aHeight, GL_RGBA, GL_UNSIGNED_BYTE, aRgba.data());
    return glGetError() == GL_NO_ERROR;
}

// Holds the CPU to about one frame ahead of the GPU: it waits for the fence left by the previous
// call, then places a new one behind this frame's commands. The first call has nothing to wait
// for.
void GlRenderDevice::EndFrame()
{
    constexpr GLuint64 ONE_SECOND = 1000000000;
    if (mFrameFence != nullptr)
    {
        // The timeout is in nanoseconds; once it runs out, the frame goes on instead of hanging.
        // The flush bit makes sure the fence has been sent, without which the wait might not end.
        glClientWaitSync(static_cast<GLsync>(mFrameFence), GL_SYNC_FLUSH_COMMANDS_BIT, ONE_SECOND);
        glDeleteSync(static_cast<GLsync>(mFrameFence));
    }
    mFrameFence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

// Waits for all commands issued so far, where EndFrame waits for the frame before.
void GlRenderDevice::Finish()
{
    glFinish();
}

} // namespace vel
