/*
 * Implements the graphics device on OpenGL ES 2, and serves as the base for the ES 3 renderer.
 * Setters mostly record state in m_State and the built-in parameter values; BeforeDrawCall turns
 * the record into GL calls: it binds the target, refreshes the matrices, picks the material
 * program or a generated fixed-function one, and sends uniforms. Texture binds and some other GL
 * state are cached, so code that touches GL behind the device must be followed by a reset of the
 * records. Render targets are delegated to m_Surfaces, generated programs to m_FixedFunction.
 * After a context loss every recorded GL name is forgotten first and the resources are made again
 * afterwards.
 */
#include "Runtime/GLES/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GLES/GLESContext.h"

#include "Platform/GL/GLContext.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/Allocator/OutsideAllocationRegistry.h"
#include "Runtime/GLES/DynamicGLES2VBO.h"
#include "Runtime/GLES/GLES2VBO.h"
#include "Runtime/GLES/GLESCaps.h"
#include "Runtime/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GLES/GLES20/FixedFunctionProgramGLES20.h"
#include "Runtime/GLES/GLES20/RenderSurfacesGLES20.h"
#include "Runtime/GLES/GLES20/TexturesGLES20.h"
#include "Runtime/GfxDevice/GfxDevicePresent.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/VertexChannels.h"

GfxDeviceGLES20::GfxDeviceGLES20() : GfxDeviceGLES20("Creating OpenGLES2.0 graphics device\n", kGfxRendererOpenGLES20)
{
}

GfxDeviceGLES20::GfxDeviceGLES20(const char* creationMessage, GfxDeviceRenderer renderer)
{
    // The state is published before the helpers below are built, and withdrawn as the last step of
    // the destructor.
    SetCurrentGLESState(&m_State);
    // Each quad takes six indices, two triangles of three, so 12288 entries describe 2048 quads.
    m_State.quadIndexTable.resize(12288);
    BuildQuadIndexTable(m_State.quadIndexTable.data(), 12288 / 6);
    LogPrintf("%s", creationMessage);
    m_Surfaces = std::make_unique<RenderSurfacesGLES20>(*this);
    // The OpenGL ES 3 device generates "#version 300 es" programs.
    m_FixedFunction = std::make_unique<FixedFunctionCachesGLES>(renderer == kGfxRendererOpenGLES30 ? 300 : 200);
    SetBackBufferColorSurface(HandleFromSurface(m_Surfaces->GetBackBufferColor()));
    SetBackBufferDepthSurface(HandleFromSurface(m_Surfaces->GetBackBufferDepth()));
    CommonInit();
    InvalidateState();
    m_Renderer = renderer;
    m_UsesOpenGLTextureCoords = true;
    m_UsesHalfTexelOffset = false;
}

GfxDeviceGLES20::~GfxDeviceGLES20()
{
    // The owners of GL objects go first, while the device state is still the current one.
    m_DynamicVBO.reset();
    m_Surfaces.reset();
    m_FixedFunction.reset();
    m_UniformBuffers.reset();
    if (m_State.quadIndexBuffer != 0)
        glDeleteBuffers(1, &m_State.quadIndexBuffer);
    for (const auto& [id, name] : m_State.textureNames)
        glDeleteTextures(1, &name);
    SetCurrentGLESState(nullptr);
}

void GfxDeviceGLES20::ResetTextureUnitState(int unit)
{
    // Only the record changes and no GL call is made. It is used where the recorded binding no
    // longer tells what GL has bound.
    m_State.textureUnits[unit] = TextureUnitStateGLES();
}

// Transforms, lighting and fog are recorded; programs read them before each draw.

void GfxDeviceGLES20::SetWorldMatrix(const Matrix4x4f& matrix)
{
    m_State.worldMatrix = matrix;
    // In transformDirty bit 1 stands for the world matrix, bit 2 for the view and bit 4 for the
    // projection. Bits 1 and 2 together decide whether the world-view product is rebuilt, while
    // mvpStale separately guards the full product.
    m_State.transformDirty |= 1;
    m_State.mvpStale = true;
}

void GfxDeviceGLES20::SetViewMatrix(const Matrix4x4f& matrix)
{
    // Both low bits are set because the world matrix is replaced as well, at the end of this
    // method.
    m_State.transformDirty |= 3;
    m_State.mvpStale = true;
    BuiltinShaderParamValues& values = GetBuiltinParamValues();
    values.SetMatrixParam(kShaderMatOrrinMatrixV, matrix);
    // The product takes the projection held at this moment, and SetProjectionMatrix does not
    // refresh it. For a matching view-projection value the projection is set first and the view
    // second.
    values.SetMatrixParam(kShaderMatOrrinMatrixVP, values.GetMatrixParam(kShaderMatGLStateMatrixProjection) * matrix);
    // A new view resets the world matrix, so a caller sets the view before the world matrix of the
    // object; the other order loses the world matrix.
    m_State.worldMatrix = Matrix4x4f::identity;
}

void GfxDeviceGLES20::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_State.deviceProjectionMatrix = matrix;
    GetBuiltinParamValues().SetMatrixParam(kShaderMatGLStateMatrixProjection, matrix);
    m_State.transformDirty |= 4;
    m_State.mvpStale = true;
}

void GfxDeviceGLES20::GetWorldViewMatrix(Matrix4x4f& outMatrix) const
{
    // The product is a cache refreshed on demand, hence the cast in a const method. Clearing the
    // two bits here does not lose the change for the next draw: mvpStale stays set until
    // UploadBuiltinMatrices has rebuilt the full product for a program that reads it.
    auto& state = const_cast<DeviceStateGLES20&>(m_State);
    if (state.transformDirty & 3)
    {
        state.worldViewMatrix = GetViewMatrix() * state.worldMatrix;
        state.transformDirty &= ~3;
    }
    outMatrix = state.worldViewMatrix;
}

const Matrix4x4f& GfxDeviceGLES20::GetViewMatrix() const
{
    return GetBuiltinParamValues().GetMatrixParam(kShaderMatOrrinMatrixV);
}

void GfxDeviceGLES20::SetFixedFunctionLighting(bool on, bool separateSpecular, int colorMaterial)
{
    // Nothing is sent here. These three values enter the fixed-function key at the next draw, so
    // changing them can select another generated program.
    m_State.lightingEnabled = on;
    m_State.separateSpecular = separateSpecular;
    m_State.colorMaterial = uint8_t(colorMaterial);
}

void GfxDeviceGLES20::SetMaterial(const GfxMaterialParams& material)
{
    for (int i = 0; i < 3; ++i)
    {
        m_State.materialAmbient[i] = material.ambient[i];
        m_State.materialSpecular[i] = material.specular[i];
        m_State.materialEmissive[i] = material.emissive[i];
    }
    // The alpha of ambient, specular and emissive is forced to 1; only the diffuse colour keeps
    // the alpha it was given.
    m_State.materialAmbient[3] = m_State.materialSpecular[3] = m_State.materialEmissive[3] = 1.0f;
    std::memcpy(m_State.materialDiffuse, material.diffuse, sizeof m_State.materialDiffuse);
    float shininess = std::min(material.shininess, 1.0f);
    if (shininess < 0.0f)
        shininess = 0.0f;
    // The clamped 0 to 1 range is stretched to 0 to 128: 0.25 gives 32, 1.5 is first cut to 1 and
    // gives 128, and -0.5 gives 0.
    m_State.materialShininess = shininess * 128.0f;
}

void GfxDeviceGLES20::SetColor(const float color[4])
{
    // The colour is kept twice: the copy in m_State becomes a uniform of generated programs in
    // BeforeDrawCall, while ImmediateColor passes it to immediate-mode drawing.
    std::memcpy(m_State.currentColor, color, sizeof m_State.currentColor);
    ImmediateColor(color[0], color[1], color[2], color[3]);
}

void GfxDeviceGLES20::SetAmbient(const float ambient[4])
{
    std::memcpy(m_State.ambientColor, ambient, sizeof m_State.ambientColor);
    GetBuiltinParamValues().SetVectorParam(kShaderVecGLStateLightmodelAmbient,
                                           Vector4f(ambient[0], ambient[1], ambient[2], ambient[3]));
}

void GfxDeviceGLES20::DisableLights(int startLight)
{
    // The argument is the first light to switch off, so it is also the number left on. It is held
    // between 0 and the device's light limit.
    const int n = std::min(std::max(startLight, 0), GetGraphicsCaps().maxLights);
    m_State.enabledLightCount = n;
    BuiltinShaderParamValues& values = GetBuiltinParamValues();
    // The loop covers the four built-in light slots. With startLight 2, lights 2 and 3 turn black
    // and get the direction (0, 0, 1) with w 0, so a program that still reads them adds no light
    // from them; with 4 or more nothing is reset.
    for (int i = n; i < 4; ++i)
    {
        values.SetVectorParam(BuiltinShaderVectorParam(kShaderVecOrrinLightColor0 + i), Vector4f(0, 0, 0, 0));
        values.SetVectorParam(BuiltinShaderVectorParam(kShaderVecOrrinLightPosition0 + i), Vector4f(0, 0, 1, 0));
    }
}

void GfxDeviceGLES20::SetLight(int light, const GfxVertexLight& data)
{
    // Just four lights have built-in parameters, so an index outside 0 to 3 is ignored.
    if (light < 0 || light > 3)
        return;
    // The type is recorded for the key of generated programs; the light's values go to the
    // built-in parameters through the helper below.
    m_State.lightTypes[light] = data.type;
    SetupVertexLightParams(*this, light, data);
}

void GfxDeviceGLES20::EnableFog(const GfxFogParams& fog)
{
    // The mode becomes part of the fixed-function key, and the colour and factors are turned into
    // shader values at the draw.
    m_FogParams = fog;
}

void GfxDeviceGLES20::DisableFog()
{
    // Only mode and density are reset; colour, start and end keep their last values, which nothing
    // reads in BeforeDrawCall while the mode is disabled.
    if (m_FogParams.mode != kFogDisabled)
    {
        m_FogParams.mode = kFogDisabled;
        m_FogParams.density = 0.0f;
    }
}

// Textures.

unsigned GfxDeviceGLES20::LookupTextureName(TextureID texture) const
{
    // Uses find so that asking about an unknown texture adds no entry. The 0 it then returns is
    // also GL's name for no texture, so it can be bound as it is.
    auto it = m_State.textureNames.find(texture.m_ID);
    return it != m_State.textureNames.end() ? it->second : 0;
}

unsigned GfxDeviceGLES20::GetOrCreateTextureName(TextureID texture)
{
    // The index operator inserts a 0 for a new id, and the reference lets glGenTextures write the
    // name straight into the map.
    unsigned& name = m_State.textureNames[texture.m_ID];
    if (name == 0)
        glGenTextures(1, &name);
    return name;
}

void GfxDeviceGLES20::AdoptTextureName(TextureID texture, unsigned name)
{
    // Any name recorded before is overwritten, not deleted. The id is not entered in
    // adoptedTextures, so DeleteTexture will delete this name as one of the device's own.
    m_State.textureNames[texture.m_ID] = name;
}

void GfxDeviceGLES20::ForgetTextureName(TextureID texture)
{
    // Drops the record alone; the GL texture lives on, and whoever holds its name must delete it.
    m_State.textureNames.erase(texture.m_ID);
}

void GfxDeviceGLES20::SetTexture(ShaderType, int unit, int, TextureID texture, TextureDimension dim, float)
{
    if (unit < 0 || unit >= DeviceStateGLES20::kTextureUnits)
        return;
    const unsigned name = LookupTextureName(texture);
    DeviceStateGLES20& s = m_State;
    // The unit is made active before the test for a repeated bind, not after it. SetTextureParams
    // relies on this: its glTexParameter calls act on the active unit, even when the texture was
    // already bound there and the bind is skipped.
    if (s.activeTextureUnit != unit)
    {
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        s.activeTextureUnit = unit;
    }
    TextureUnitStateGLES& record = s.textureUnits[unit];
    // A matching record is believed only for units below the active count. A unit beyond it is
    // bound again and then raises the count, so unit 3 with a count of 1 makes the count 4.
    if (unit < s.activeTextureUnitCount && record.textureName == int(name))
        return;
    if (dim == kTexDimCUBE)
        glBindTexture(GL_TEXTURE_CUBE_MAP, name);
    else if (dim == kTexDim2D)
        glBindTexture(GL_TEXTURE_2D, name);
    if (unit >= s.activeTextureUnitCount)
        s.activeTextureUnitCount = unit + 1;
    record.textureName = int(name);
    record.dimension = dim;
    // A unit whose texgen is still -1 takes mode 0 once it holds a texture; a mode given by
    // SetTextureTransform is kept.
    if (record.texGen == -1)
        record.texGen = 0;
    const uint32_t bit = 1u << unit;
    // The mask bits are rebuilt from the record because SetupTextureCombinerUnits clears them for
    // units it leaves unused; a unit coming back into use gets its bits again here.
    s.texGenFromPositionMask = record.texGenFromPosition ? (s.texGenFromPositionMask | bit) : (s.texGenFromPositionMask & ~bit);
    s.texGenFromNormalMask = record.texGenFromNormal ? (s.texGenFromNormalMask | bit) : (s.texGenFromNormalMask & ~bit);
}

void GfxDeviceGLES20::SetTextureParams(TextureID texture, TextureDimension dim, TextureFilterMode filter,
                                       TextureWrapMode wrap, int anisoLevel, bool hasMipMap, int)
{
    // The name must exist before SetTexture, which only looks names up and would bind 0 for a new
    // texture.
    GetOrCreateTextureName(texture);
    SetTexture(kShaderFragment, 0, 0, texture, dim, std::numeric_limits<float>::infinity());
    // Only the OpenGL ES 3 device makes 3D textures; the OpenGL ES 2 headers name the target GL_TEXTURE_3D_OES.
    const GLenum target = dim == kTexDimCUBE ? GL_TEXTURE_CUBE_MAP
                          : dim == kTexDim3D ? GL_TEXTURE_3D_OES
                                             : GL_TEXTURE_2D;
    const GraphicsCaps& caps = GetGraphicsCaps();
    // The requested level is capped at the device's limit: 16 asked for on a device with a maximum
    // of 8 sets 8.
    if (caps.hasAnisoFilter)
        glTexParameterf(target, GL_TEXTURE_MAX_ANISOTROPY_EXT, float(std::min(caps.maxAnisotropy, anisoLevel)));
    const GLint wrapMode = wrap == kTexWrapClamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(target, GL_TEXTURE_WRAP_S, wrapMode);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, wrapMode);
    if (filter == kTexFilterTrilinear && !hasMipMap)
        filter = kTexFilterBilinear;
    const GLint mag = filter == kTexFilterNearest ? GL_NEAREST : GL_LINEAR;
    // Without mip levels the minifying filter equals the magnifying one. A filter that reads mips
    // would leave a texture without them incomplete, and it would sample as black. With mips,
    // bilinear picks the nearest level and trilinear blends two.
    GLint min = mag;
    if (hasMipMap)
        min = filter == kTexFilterNearest    ? GL_NEAREST_MIPMAP_NEAREST
              : filter == kTexFilterBilinear ? GL_LINEAR_MIPMAP_NEAREST
                                             : GL_LINEAR_MIPMAP_LINEAR;
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, min);
    // Unit 0 was only borrowed for the parameter calls. It ends up with texture id 0, so a caller
    // that draws from unit 0 must set its texture again afterwards.
    GetRealGfxDevice().SetTexture(kShaderFragment, 0, 0, TextureID(0), kTexDim2D, std::numeric_limits<float>::infinity());
}

void GfxDeviceGLES20::SetTextureTransform(int unit, TextureDimension dim, int texGen, bool identity,
                                          const float matrix[16])
{
    if (unit < 0 || unit >= DeviceStateGLES20::kTextureUnits)
        return;
    TextureUnitStateGLES& record = m_State.textureUnits[unit];
    record.texGen = texGen;
    // Modes 2 and 3 derive coordinates from the position, modes 1, 4 and 5 from the normal, and
    // mode 0 from neither. The vertex setup can then ask the device which streams a unit really
    // needs.
    record.texGenFromPosition = texGen == 2 || texGen == 3;
    record.texGenFromNormal = texGen == 1 || texGen == 4 || texGen == 5;
    if (identity)
        record.matrix = Matrix4x4f::identity;
    else
        std::memcpy(record.matrix.GetPtr(), matrix, 16 * sizeof(float));
    // The flag is kept beside the matrix because the key reads it, so a generated program can
    // depend on whether a unit has a transform at all.
    record.identityMatrix = identity;
    const float* m = record.matrix.GetPtr();
    // With columns stored one after another, elements 3, 7, 11 and 15 form the bottom row. If that
    // row is (0, 0, 0, 1), w stays 1 and no divide is needed; a matrix with m[11] = 1 makes w
    // depend on the third coordinate and counts as projected. Only 2D textures are marked so.
    record.projectedMatrix =
        dim == kTexDim2D && !identity && (m[3] != 0.0f || m[7] != 0.0f || m[11] != 0.0f || m[15] != 1.0f);
    const uint32_t bit = 1u << unit;
    m_State.texGenFromPositionMask = record.texGenFromPosition ? (m_State.texGenFromPositionMask | bit)
                                                               : (m_State.texGenFromPositionMask & ~bit);
    m_State.texGenFromNormalMask =
        record.texGenFromNormal ? (m_State.texGenFromNormalMask | bit) : (m_State.texGenFromNormalMask & ~bit);
}

namespace
{
// Some drivers corrupt a texture re-uploaded while draws that read it are still queued: one wait a frame, before the
// first re-upload, covers every upload of that frame.
bool s_TextureUploadFinished = false;

void FinishBeforeTextureUpload(const GfxDeviceGLES20& device, TextureID texture)
{
    // A texture without a name has never been uploaded, so no queued draw can be reading it and
    // the wait is spared. The flag is set only after a real wait, and EndFrame clears it for the
    // next frame.
    if (GetGraphicsCaps().finishBeforeTextureUpload && !s_TextureUploadFinished &&
        device.LookupTextureName(texture) != 0)
    {
        glFinish();
        s_TextureUploadFinished = true;
    }
}
} // namespace

void GfxDeviceGLES20::UploadTexture2D(TextureID texture, TextureDimension dim, const uint8_t* data, int dataSize,
                                      int width, int height, TextureFormat format, int mipCount, uint32_t,
                                      int skipMipLevels, int, int colorSpace)
{
    // The wait has to come before the upload call, since it protects the draws already queued with
    // the old contents.
    FinishBeforeTextureUpload(*this, texture);
    // A negative size is raised to 0 before the cast; cast directly, -1 would become the largest
    // size_t value.
    UploadTexture2DGLES(*this, texture, dim, data, size_t(std::max(dataSize, 0)), width, height, format, mipCount,
                        skipMipLevels, colorSpace);
}

void GfxDeviceGLES20::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel,
                                             int x, int y, int width, int height, TextureFormat format,
                                             int colorSpace)
{
    FinishBeforeTextureUpload(*this, texture);
    UploadTextureSubData2DGLES(*this, texture, data, size_t(std::max(dataSize, 0)), mipLevel, x, y, width, height,
                               format, colorSpace);
}

void GfxDeviceGLES20::UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize,
                                        int size, TextureFormat format, int mipCount, uint32_t, int colorSpace)
{
    FinishBeforeTextureUpload(*this, texture);
    UploadTextureCubeGLES(*this, texture, data, size_t(std::max(dataSize, 0)), size_t(std::max(faceDataSize, 0)),
                          size, format, mipCount, colorSpace);
}

void GfxDeviceGLES20::UploadTexture3D(TextureID, const uint8_t*, int, int, int, int, TextureFormat, int, uint32_t)
{
    // Nothing is uploaded on this device: the call reports an error and returns.
    ErrorString("3D textures are not supported by OpenGLES!");
}

void GfxDeviceGLES20::DeleteTexture(TextureID texture)
{
    auto it = m_State.textureNames.find(texture.m_ID);
    if (it == m_State.textureNames.end())
        return;
    const unsigned name = it->second;
    // Erasing from the set also tells whether the name came from outside through
    // UpdateTextureFromNative. Such a texture belongs to its maker, so only the device's records
    // of it are dropped.
    const bool adopted = m_State.adoptedTextures.erase(texture.m_ID) > 0;
    if (!adopted)
        glDeleteTextures(1, &name);
    const int units = std::min(GetGraphicsCaps().maxTexImageUnits, DeviceStateGLES20::kTextureUnits);
    // GL may hand out a deleted name again. A unit still recorded with the old name would then
    // make SetTexture skip the bind for the new texture, so each unit holding it is reset.
    for (int unit = 0; unit < units; ++unit)
        if (m_State.textureUnits[unit].textureName == int(name))
            ResetTextureUnitState(unit);
    m_State.textureNames.erase(it);
    if (!adopted)
        UntrackOutsideAllocation(uintptr_t(texture.m_ID));
}

void GfxDeviceGLES20::UpdateTextureFromNative(TextureID texture, intptr_t nativeTexture)
{
    GfxDevice::UpdateTextureFromNative(texture, nativeTexture);
    const unsigned name = unsigned(nativeTexture);
    if (LookupTextureName(texture) != name)
    {
        // The old texture is released under the rules of DeleteTexture, which leaves it alone if
        // it was adopted as well. This comes before the new name is stored, because DeleteTexture
        // erases the map entry.
        DeleteTexture(texture);
        // A native name of 0 just removes the texture; no entry is made for it.
        if (name != 0)
        {
            m_State.textureNames[texture.m_ID] = name;
            m_State.adoptedTextures.insert(texture.m_ID);
        }
    }
    // Whoever made the texture bound it outside the device: no unit's binding can be trusted any more.
    for (int unit = 0; unit < DeviceStateGLES20::kTextureUnits; ++unit)
        ResetTextureUnitState(unit);
}

intptr_t GfxDeviceGLES20::GetNativeTextureID(TextureID texture)
{
    return intptr_t(LookupTextureName(texture));
}

bool GfxDeviceGLES20::IsTexCoordFromPosition(int unit) const
{
    // Texture generation belongs to generated programs only, so the answer is false while a
    // material program is bound, whatever the unit's record says.
    return unit >= 0 && unit < m_State.activeTextureUnitCount && m_State.boundProgram == nullptr &&
           m_State.textureUnits[unit].texGenFromPosition;
}

bool GfxDeviceGLES20::IsTexCoordFromNormal(int unit) const
{
    return unit >= 0 && unit < m_State.activeTextureUnitCount && m_State.boundProgram == nullptr &&
           m_State.textureUnits[unit].texGenFromNormal;
}

bool GfxDeviceGLES20::AnyTexCoordFromPosition() const
{
    // The mask spares a walk over the units; SetTexture, SetTextureTransform and
    // SetupTextureCombinerUnits maintain it.
    return m_State.texGenFromPositionMask != 0 && m_State.boundProgram == nullptr;
}

bool GfxDeviceGLES20::AnyTexCoordFromNormal() const
{
    return m_State.texGenFromNormalMask != 0 && m_State.boundProgram == nullptr;
}

// Programs.

void GfxDeviceGLES20::SetShaders(GpuProgram* const programs[kShaderTypeCount],
                                 const GpuProgramParameters* const params[kShaderTypeCount],
                                 const uint8_t* const paramsBuffer[kShaderTypeCount])
{
    // A GLSL ES program is linked from both stages, so the vertex entry stands for the whole
    // program and the other entries are not read.
    GpuProgram* program = programs[kShaderVertex];
    if (program != nullptr && program->GetKind() == kGpuProgramGLSLES && params[kShaderVertex] != nullptr &&
        params[kShaderVertex]->GetUniforms() != nullptr)
    {
        m_State.boundProgram = static_cast<GlslGpuProgramGLES*>(program);
        m_State.boundProgramParams = params[kShaderVertex];
        const int size = params[kShaderVertex]->GetUniforms()->GetValueSize();
        // The values are copied, so the caller's buffer may be reused after this call. The program
        // and its parameters are kept as pointers and must stay alive until others are set.
        m_State.uniformValues.assign(paramsBuffer[kShaderVertex], paramsBuffer[kShaderVertex] + size);
    }
    else
    {
        // Anything but a complete GLSL ES program clears all three fields, and BeforeDrawCall then
        // falls back to a generated program.
        m_State.boundProgram = nullptr;
        m_State.boundProgramParams = nullptr;
        m_State.uniformValues.clear();
    }
}

int GfxDeviceGLES20::PrepareFogVariant(GpuProgram* program, int fogMode, GpuProgramUniforms& uniforms,
                                       VertexChannelMap& channels)
{
    // The kind is checked before the cast because another kind of program is a different class.
    // The result 0 says no variant was prepared, and the two output objects are left untouched.
    if (program == nullptr || program->GetKind() != kGpuProgramGLSLES)
        return 0;
    return static_cast<GlslGpuProgramGLES*>(program)->GetFogVariant(fogMode, uniforms, channels);
}

void GfxDeviceGLES20::UploadBuiltinMatrices(const GpuProgramUniforms& uniforms, UniformValueCache& cache)
{
    const BuiltinShaderParamIndices& slots = uniforms.GetBuiltinParams();
    // The product is taken as it stands, so transformDirty must have been settled before this
    // call, as BeforeDrawCall does. The program must be current too, since glUniform calls write
    // to the current one.
    const Matrix4x4f& worldView = m_State.worldViewMatrix;
    // A matrix inside a uniform block is written at its offset into the block's buffer copy.
    auto sendSlot = [&](const BuiltinShaderParamIndices::MatrixParamData& slot, const Matrix4x4f& m) {
        // A negative cbID marks a plain uniform, where gpuIndex is a location; otherwise gpuIndex
        // is a byte offset in the block. The 64 bytes are sixteen floats. Throughout this method a
        // negative gpuIndex means the program does not read the value.
        if (slot.cbID >= 0)
            WriteUniformBlock(uniforms, slot.cbID, slot.gpuIndex, m.GetPtr(), 64);
        else
            glUniformMatrix4fv(slot.gpuIndex, 1, GL_FALSE, m.GetPtr());
    };
    auto send = [&](int builtin, const Matrix4x4f& m) { sendSlot(slots.mat[builtin], m); };
    // Under a uniform rescale the matrices that carry normals take the inverse scale into their rotation part.
    const float inverseScale = GetBuiltinParamValues().GetInstanceVectorParam(kShaderInstanceVecOrrinScale).GetPtr()[3];
    // Works on a copy, so the recorded matrix stays whole, and leaves the translation column
    // alone. With a world scale of 2 and an inverse scale of 0.5, a column (2, 0, 0) becomes (1,
    // 0, 0). In the other normal modes the matrix comes back unchanged.
    auto rescaled = [&](const Matrix4x4f& m) {
        Matrix4x4f r = m;
        if (m_State.normalScaleMode == kNormalizationRescale)
            for (int column = 0; column < 3; ++column)
                for (int row = 0; row < 3; ++row)
                    r.GetPtr()[column * 4 + row] *= inverseScale;
        return r;
    };
    if (slots.mat[kShaderInstanceMatGLStateMatrixMvp].gpuIndex >= 0)
    {
        // The product is rebuilt only for a program that reads it. If this draw's program does
        // not, the flag stays set and the work falls to a later draw that does.
        if (m_State.mvpStale)
        {
            m_State.mvpMatrix = m_State.deviceProjectionMatrix * worldView;
            m_State.mvpStale = false;
        }
        send(kShaderInstanceMatGLStateMatrixMvp, m_State.mvpMatrix);
    }
    if (slots.mat[kShaderInstanceMatGLStateMatrixModelview0].gpuIndex >= 0)
        send(kShaderInstanceMatGLStateMatrixModelview0, worldView);
    if (slots.mat[kShaderInstanceMatGLStateMatrixTransposeModelview0].gpuIndex >= 0)
    {
        Matrix4x4f transposed = worldView;
        transposed.Transpose();
        send(kShaderInstanceMatGLStateMatrixTransposeModelview0, transposed);
    }
    if (slots.mat[kShaderInstanceMatGLStateMatrixInvtransModelview0].gpuIndex >= 0)
    {
        Matrix4x4f inverse;
        // The affine inverse relies on a bottom row of (0, 0, 0, 1), which world and view
        // transforms have and a projection does not.
        InvertAffineMatrix(rescaled(worldView), inverse);
        inverse.Transpose();
        send(kShaderInstanceMatGLStateMatrixInvtransModelview0, inverse);
    }
    if (slots.mat[kShaderInstanceMatObject2World].gpuIndex >= 0)
        send(kShaderInstanceMatObject2World, m_State.worldMatrix);
    if (slots.mat[kShaderInstanceMatWorld2Object].gpuIndex >= 0)
    {
        Matrix4x4f inverse;
        InvertAffineMatrix(rescaled(m_State.worldMatrix), inverse);
        send(kShaderInstanceMatWorld2Object, inverse);
    }
    for (int unit = 0; unit < 8; ++unit)
    {
        const BuiltinShaderParamIndices::MatrixParamData& location =
            slots.mat[kShaderInstanceMatGLStateMatrixTexture0 + unit];
        if (location.gpuIndex < 0)
            continue;
        // A program may read the matrix of a unit that has no stage. It gets identity, so that no
        // value from an earlier draw is left in the uniform.
        if (unit >= m_State.activeTextureUnitCount)
        {
            sendSlot(location, Matrix4x4f::identity);
            continue;
        }
        const TextureUnitStateGLES& record = m_State.textureUnits[unit];
        switch (record.texGen)
        {
        // In mode 3 the coordinate starts as an object position: the world-view matrix takes it to
        // eye space first and the unit's own matrix is applied after that, hence this order of the
        // product.
        case 3: sendSlot(location, record.matrix * worldView); break;
        case 4:
        case 5:
        {
            // Directions in eye space without the translation and the world's uniform scale.
            Matrix4x4f rotation = worldView;
            const float* w = m_State.worldMatrix.GetPtr();
            // The length of the world matrix's first column gives its uniform scale: a column (0,
            // 2, 0) has length 2, so the first twelve floats are halved. A zero column keeps the
            // factor 1 and avoids a division by zero.
            const float length = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
            const float inverse = length > 0.0f ? 1.0f / length : 1.0f;
            float* m = rotation.GetPtr();
            for (int i = 0; i < 12; ++i)
                m[i] *= inverse;
            m[12] = m[13] = m[14] = 0.0f;
            sendSlot(location, rotation);
            break;
        }
        case 0:
        case 1:
        case 2:
        case -1: sendSlot(location, record.identityMatrix ? Matrix4x4f::identity : record.matrix); break;
        default:
            // An unknown mode is reported, and identity is still sent so that the uniform holds a
            // defined value.
            ErrorString(FormatToString("Unknown TexGen mode %d", record.texGen));
            sendSlot(location, Matrix4x4f::identity);
            break;
        }
    }
    const BuiltinShaderParamIndices::MatrixParamData& normalSlot = slots.mat[kShaderInstanceMatGlesNormalMatrix];
    if (normalSlot.gpuIndex >= 0)
    {
        const Matrix4x4f normalSource = rescaled(worldView);
        const float* m = normalSource.GetPtr();
        if (normalSlot.cbID >= 0)
        {
            // A block lays a 3 x 3 matrix out as three columns of four floats.
            const float columns[11] = {m[0], m[1], m[2], 0.0f, m[4], m[5], m[6], 0.0f, m[8], m[9], m[10]};
            // Eleven floats make 44 bytes: the write stops at the last used float and leaves the
            // padding of the third column as it was.
            WriteUniformBlock(uniforms, normalSlot.cbID, normalSlot.gpuIndex, columns, int(sizeof columns));
        }
        else
        {
            const float normal[9] = {m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]};
            glUniformMatrix3fv(normalSlot.gpuIndex, 1, GL_FALSE, normal);
        }
    }
    const auto& scale = slots.vec[kShaderInstanceVecOrrinScale];
    // The program may declare the scale with one to four components, and only that many are sent:
    // with three, a block write covers 12 bytes.
    if (scale.gpuIndex >= 0 && scale.dim >= 1 && scale.dim <= 4)
    {
        const float* value = GetBuiltinParamValues().GetInstanceVectorParam(kShaderInstanceVecOrrinScale).GetPtr();
        if (scale.cbID >= 0)
            WriteUniformBlock(uniforms, scale.cbID, scale.gpuIndex, value, 4 * scale.dim);
        else
            cache.SetUniform(scale.dim, false, scale.gpuIndex, value);
    }
}

void GfxDeviceGLES20::WriteUniformBlock(const GpuProgramUniforms& uniforms, int blockName, int offset,
                                        const void* data, int length)
{
    if (!m_UniformBuffers)
        return;
    // The block is looked up by name id because its bind index and size are known only to the
    // program's own list. If the program has no block of that name, or the device has no uniform
    // buffers, nothing is written.
    for (const GpuProgramConstantBuffer& buffer : uniforms.GetConstantBuffers())
    {
        if (buffer.id != blockName)
            continue;
        m_UniformBuffers->Update(m_UniformBuffers->FindIndex(buffer.id, buffer.bindIndex, buffer.size), offset, data,
                                 length);
        return;
    }
}

void GfxDeviceGLES20::BeforeDrawCall(bool)
{
    DeviceStateGLES20& s = m_State;
    // This runs before anything else is sent, since a clear made while binding would otherwise
    // undo state already set for the draw.
    if (!m_Surfaces->IsApplied())
    {
        // Binding the target makes the clears it still owes (a camera's depth clear waits for the first draw),
        // and a clear leaves depth, stencil and colour mask as it wants them: the draw's own are put back.
        const DeviceBlendState* blend = s.currentBlendState;
        const DeviceDepthState* depth = s.currentDepthState;
        const DeviceStencilState* stencil = s.currentStencilState;
        const int stencilRef = s.currentStencilRef;
        // The four values above were saved first because this call may change the records they
        // come from.
        m_Surfaces->Apply();
        SetDepthState(depth);
        SetStencilState(stencil, stencilRef);
        SetBlendState(blend, s.alphaTestRef);
    }
    // After the clears the target owed: the draw is what makes them stand no longer.
    m_Surfaces->ForgetLastClear();
    if (s.transformDirty & 3)
    {
        // Done before any upload, because UploadBuiltinMatrices reads the product without checking
        // whether it is current.
        s.worldViewMatrix = GetViewMatrix() * s.worldMatrix;
        s.transformDirty &= ~3;
    }
    BuiltinShaderParamValues& values = GetBuiltinParamValues();
    auto vector = [&](BuiltinShaderVectorParam param, const float* v) {
        values.SetVectorParam(param, Vector4f(v[0], v[1], v[2], v[3]));
    };
    // Material values matter to lit draws only, so an unlit draw leaves the previous ones in
    // place.
    if (s.lightingEnabled)
    {
        vector(kShaderVecGlesFrontMaterialEmission, s.materialEmissive);
        vector(kShaderVecGlesFrontMaterialAmbient, s.materialAmbient);
        vector(kShaderVecGlesFrontMaterialDiffuse, s.materialDiffuse);
        vector(kShaderVecGlesFrontMaterialSpecular, s.materialSpecular);
        const float shininess = s.materialShininess;
        values.SetVectorParam(kShaderVecGlesFrontMaterialShininess, Vector4f(shininess, shininess, shininess, shininess));
    }
    if (m_FogParams.mode >= kFogLinear)
    {
        const GfxFogParams& fog = m_FogParams;
        float z = 0.0f, w = 0.0f;
        if (fog.mode == kFogLinear)
        {
            const float d = fog.end - fog.start;
            // The pair is chosen so that z * distance + w is 1 at the fog start and 0 at its end.
            // With start 10 and end 60, c is 0.02, z is -0.02 and w is 1.2: distance 10 gives 1,
            // distance 60 gives 0. A range of 0.0001 or less yields zeros, not a huge factor.
            const float c = std::fabs(d) > 0.0001f ? 1.0f / d : 0.0f;
            z = -c;
            w = fog.end * c;
        }
        values.SetVectorParam(kShaderVecGlesFogColor, Vector4f(fog.color[0], fog.color[1], fog.color[2], fog.color[3]));
        values.SetVectorParam(kShaderVecGlesFogParams, Vector4f(fog.density * 1.2011224f, fog.density * 1.442695f, z, w));
    }
    const float ref = s.alphaTestRef;
    values.SetVectorParam(kShaderVecGlesAlphaTestReference, Vector4f(ref, ref, ref, ref));

    const GpuProgramUniforms* uniforms = nullptr;
    UniformValueCache* cache = nullptr;
    if (s.boundProgram == nullptr || s.boundProgramParams == nullptr)
    {
        vector(kShaderVecGlesFFColor, s.currentColor);
        // There are eight built-in slots for stage colours, so further active units are not
        // written; writing past them would hit unrelated parameters.
        const int stages = std::min(s.activeTextureUnitCount, 8);
        for (int i = 0; i < stages; ++i)
            vector(BuiltinShaderVectorParam(kShaderVecGlesTextureEnvColor0 + i), s.textureUnits[i].constantColor);
        FixedFunctionKey key;
        // The key is built anew for the draw from the recorded state, so setters need not announce
        // changes. Get links a program the first time a key appears, which makes that draw slower
        // than the following ones.
        BuildFixedFunctionKey(GetFixedFunctionState(), key);
        FixedFunctionProgramGLES& program = m_FixedFunction->Get(s, key, m_UniformBuffers.get());
        // The built-in values must be complete by now, as this call sends them; the stage colours
        // and the current colour were stored just above for that reason.
        program.Apply(s, values, m_UniformBuffers.get());
        if (program.GetProgram() == 0)
            return;
        uniforms = &program.GetUniforms();
        cache = &program.GetUniformCache();
    }
    else
    {
        GpuProgramUniforms& bound = *s.boundProgramParams->GetUniforms();
        // Apply returns the variant it made current, and the cache is picked by that number: each
        // variant is a GL program of its own, with its own last-sent values.
        const int mode = s.boundProgram->Apply(bound, s.uniformValues.empty() ? nullptr : s.uniformValues.data());
        uniforms = &bound;
        cache = &s.boundProgram->GetUniformCache(mode);
    }
    // Comes after Apply on both paths, because the matrix uniforms go to the program that is
    // current.
    UploadBuiltinMatrices(*uniforms, *cache);
    s.transformDirty &= ~4;
    // A generated program has no material parameters: the renderer's values only reach material programs.
    if (s.boundProgram != nullptr && s.boundProgramParams != nullptr)
        ApplyQueuedMaterialProperties(*uniforms, *cache);
    // Queued values are meant for one draw. They are dropped for generated programs as well, so
    // that they do not reach the next material draw.
    ClearMaterialProperties();
    // Committed last, when the built-in values and matrices have all been written to the blocks'
    // copies.
    if (m_UniformBuffers)
        m_UniformBuffers->Commit();
}

void GfxDeviceGLES20::ApplyQueuedMaterialProperties(const GpuProgramUniforms& uniforms, UniformValueCache& cache)
{
    // The three lists run in parallel: entry i has a value, a name and a texture dimension, and a
    // dimension of 0 marks a plain value.
    const std::vector<Vector4f>& values = GetMaterialPropertyValues();
    const std::vector<int32_t>& names = GetMaterialPropertyNames();
    const std::vector<int32_t>& dims = GetMaterialPropertyTextureDims();
    UniformSetterContext context{this, &cache};
    for (size_t i = 0; i < values.size(); ++i)
    {
        if (dims[i] != 0)
        {
            if (const GpuProgramTextureParam* texture = uniforms.FindTextureParam(names[i], dims[i]))
            {
                int32_t id = 0;
                // A texture entry carries its id as raw bits in the x component. Copying the bytes
                // restores it exactly, whereas a conversion from float to int would give another
                // number.
                std::memcpy(&id, &values[i].x, sizeof id);
                // The sampler's unit is used when one is known; otherwise the location stands in
                // for it.
                const int sampler = texture->samplerUnit >= 0 ? texture->samplerUnit : texture->location;
                SetTextureUniform(context, kShaderFragment, texture->location, sampler, texture->dimension,
                                  TextureID(id));
            }
            continue;
        }
        int constantBuffer = -1;
        const GpuProgramValueParam* param = uniforms.FindValueParam(names[i], &constantBuffer);
        // A matrix came as four columns under one name.
        const bool matrix = i + 3 < values.size() && names[i + 1] == names[i] && names[i + 2] == names[i] &&
                            names[i + 3] == names[i];
        if (matrix)
        {
            if (param != nullptr && param->rows == 4 && param->cols == 4 && param->location >= 0)
            {
                float columns[16];
                // The four columns lie next to each other in the list, so one copy of 64 bytes
                // collects the matrix.
                std::memcpy(columns, &values[i], sizeof columns);
                SetMatrixUniform(context, param->location, columns);
            }
            // Together with the loop's own step this moves on by four: a matrix at entries 5 to 8
            // continues at 9. It is done even when the program has no fitting parameter, so that
            // the columns are not taken for separate vectors.
            i += 3;
            continue;
        }
        if (param != nullptr && param->rows == 1 && param->location >= 0)
            SetVectorUniformByDims(context, param->dataType != 0, param->location, values[i].GetPtr(), param->cols);
    }
}

FixedFunctionState GfxDeviceGLES20::GetFixedFunctionState() const
{
    // Takes a snapshot of what the generated shaders depend on. State that should change the
    // generated text has to be copied here, or two different states would share one key.
    const DeviceStateGLES20& s = m_State;
    FixedFunctionState state;
    state.lighting = s.lightingEnabled;
    state.separateSpecular = s.separateSpecular;
    state.colorMaterial = s.colorMaterial;
    state.lightCount = s.enabledLightCount;
    std::copy(std::begin(s.lightTypes), std::end(s.lightTypes), state.lightTypes);
    state.vertexHasColor = s.vertexHasColor;
    state.primitive = s.primitiveType;
    // The units array holds kMaxStages entries, so the count is capped before the loop fills it.
    state.stageCount = std::min(s.activeTextureUnitCount, int(FixedFunctionKey::kMaxStages));
    for (int i = 0; i < state.stageCount; ++i)
    {
        const TextureUnitStateGLES& unit = s.textureUnits[i];
        // A stage no combiner was given for shows its texture, as a stage description does by default.
        const uint32_t color = unit.combinerColor == -1 ? 0x01010000u : uint32_t(unit.combinerColor);
        const uint32_t alpha = unit.combinerAlpha == -1 ? 0x01050004u : uint32_t(unit.combinerAlpha);
        state.units[i] = {color, alpha, unit.texGen, unit.dimension, unit.identityMatrix, unit.projectedMatrix};
    }
    // The byte is widened with its sign, so a stored 255 becomes -1, the value FixedFunctionState
    // itself starts with.
    state.alphaTestFunc = int(int8_t(s.alphaTestFunc));
    state.alphaTestInDriver = GetGraphicsCaps().hasAlphaTestQCOM;
    state.fogMode = m_FogParams.mode;
    return state;
}

void GfxDeviceGLES20::SetTextureStage(int unit, uint32_t colorCombiner, uint32_t alphaCombiner,
                                      const float constantColor[4])
{
    if (unit < 0 || unit >= DeviceStateGLES20::kTextureUnits)
        return;
    TextureUnitStateGLES& record = m_State.textureUnits[unit];
    // The descriptors are stored as signed so that -1 can mean no combiner was given, which
    // GetFixedFunctionState replaces with the default.
    record.combinerColor = int(colorCombiner);
    record.combinerAlpha = int(alphaCombiner);
    std::memcpy(record.constantColor, constantColor, sizeof record.constantColor);
}

TextureCombinersHandle* GfxDeviceGLES20::CreateTextureCombiners(int count, const Tintora::TextureBinding* texEnvs,
                                                                const Tintora::PropertySheet*)
{
    // The limit counts three vertex attributes besides one for each stage and keeps the sum below
    // the maximum: with 8 attributes a count of 4 passes and 5 returns null.
    if (count < 0 || count + 3 >= GetGraphicsCaps().maxVertexAttribs)
        return nullptr;
    auto* combiners = new TextureCombinersHandle;
    combiners->count = count;
    // The stage bindings are referenced, not copied, so they must outlive the handle.
    combiners->texEnvs = texEnvs;
    return combiners;
}

void GfxDeviceGLES20::SetupTextureCombinerUnits(TextureCombinersHandle* combiners, const TexEnvBindingRecord* texEnvs,
                                                const float (*texColors)[4])
{
    if (combiners == nullptr)
        return;
    const TextureStageReader& reader = GetTextureStageReader();
    const int limit = std::min(GetGraphicsCaps().maxTexImageUnits, int(DeviceStateGLES20::kTextureUnits));
    // The count is limited by what both the hardware and the recorded state can hold.
    const int units = std::clamp(combiners->count, 0, limit);
    // This also drops the bound material program, so the draws that follow use a generated one
    // built from these stages.
    SetActiveTextureStageCount(units);
    for (int j = 0; j < units; ++j)
    {
        ApplyTexEnvBinding(j, j, texEnvs[j]);
        // Without a reader the stage shows its texture, as a stage description does by default.
        uint32_t color = 0x01010000u, alpha = 0x01050004u;
        if (reader.combiners != nullptr)
            reader.combiners(combiners->texEnvs, j, color, alpha);
        SetTextureStage(j, color, alpha, texColors[j]);
    }
    for (int j = units; j < limit; ++j)
    {
        // Units left out may still have texgen in their records. Their bits are cleared so that
        // the AnyTexCoord queries do not ask for positions or normals on their behalf.
        m_State.texGenFromPositionMask &= ~(1u << j);
        m_State.texGenFromNormalMask &= ~(1u << j);
    }
    // Setting the stages may leave a higher unit active; unit 0 is made active again and the
    // record follows, so the two agree.
    if (m_State.activeTextureUnit != 0)
    {
        glActiveTexture(GL_TEXTURE0);
        m_State.activeTextureUnit = 0;
    }
}

void GfxDeviceGLES20::SetActiveTextureStageCount(int count)
{
    m_State.activeTextureUnitCount = std::clamp(count, 0, DeviceStateGLES20::kTextureUnits);
    m_State.boundProgram = nullptr;
    m_State.boundProgramParams = nullptr;
}

// Buffers.

VBO* GfxDeviceGLES20::CreateVBO()
{
    auto* vbo = new GLES2VBO;
    // Registration is what lets ResetAllVBOs reach this buffer after a context loss.
    RegisterVBO(*this, *vbo);
    return vbo;
}

void GfxDeviceGLES20::DeleteVBO(VBO* vbo)
{
    if (vbo == nullptr)
        return;
    // Taken off the register before it is deleted, so that the register holds no pointer to freed
    // memory.
    UnregisterVBO(*vbo);
    delete vbo;
}

DynamicVBO& GfxDeviceGLES20::GetDynamicVBO()
{
    // Made on first use, so a device that draws no dynamic geometry has none.
    if (!m_DynamicVBO)
        m_DynamicVBO = std::make_unique<DynamicGLES2VBO>();
    return *m_DynamicVBO;
}

// Frames.

void GfxDeviceGLES20::SetDrawingDiscarded(bool discarded)
{
    // Rasterizer discard is core from OpenGL ES 3.0 on; an OpenGL ES 2 context draws everything.
    if (m_HasRasterizerDiscard < 0)
    {
        // A negative flag means the version has not been asked for yet; the answer is then kept.
        // The prefix is ten characters long, so character 10 is the major version: "OpenGL ES 3.1"
        // gives '3' and support, "OpenGL ES 2.0" gives '2' and none. A null string counts as no
        // support.
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        m_HasRasterizerDiscard = version != nullptr && std::strncmp(version, "OpenGL ES ", 10) == 0 &&
                                 version[10] >= '3' && version[10] <= '9';
    }
    // Repeating the current setting makes no GL call, and on a context without the feature the
    // request is dropped.
    if (!m_HasRasterizerDiscard || discarded == m_DrawingDiscarded)
        return;
    m_DrawingDiscarded = discarded;
    constexpr GLenum kRasterizerDiscard = 0x8C89; // GL_RASTERIZER_DISCARD, not in the OpenGL ES 2 headers
    if (discarded)
        glEnable(kRasterizerDiscard);
    else
        glDisable(kRasterizerDiscard);
}

void GfxDeviceGLES20::BeginFrame()
{
    // The shell may have drawn on another context since the last frame: the cached bindings are not this one's.
    InvalidateState();
    m_Surfaces->SetBackBufferClearFlags(true);
    SetInsideFrame(true);
}

void GfxDeviceGLES20::EndFrame()
{
    m_Surfaces->DiscardBackBufferDepth();
    // Opens the way for one more wait in the next frame, should a texture be uploaded again then.
    s_TextureUploadFinished = false;
    SetInsideFrame(false);
}

void GfxDeviceGLES20::PresentToScreen()
{
    NotifyShellPresentWithStats();
}

bool GfxDeviceGLES20::IsReadyToBeginFrame()
{
    return IsGLESContextReady();
}

bool GfxDeviceGLES20::HandleInvalidState()
{
    bool lost = false;
    // When the check itself fails, nothing is touched and the caller learns it from the false
    // result. Otherwise the result is true whether or not the context was lost.
    if (!CheckGLESContextLost(lost))
        return false;
    if (lost)
        RestoreAfterContextLoss();
    // The cached state is dropped even if the context survived, since its bindings may have
    // changed in the meantime.
    InvalidateState();
    return true;
}

void GfxDeviceGLES20::AcquireThreadOwnership()
{
    // The threads take turns in program order, as one thread would use the context: the caches stay valid.
    AcquireGLESContext();
}

void GfxDeviceGLES20::ReleaseThreadOwnership()
{
    // What the releasing thread queued reaches the driver before another thread draws on the context.
    if (GLContext::GetCurrent() != nullptr)
        glFlush();
    // Given up only after the flush, which needs the context still current on this thread.
    ReleaseGLESContext();
}

void GfxDeviceGLES20::FinishRendering()
{
    glFinish();
}

void GfxDeviceGLES20::ForgetContextObjects()
{
    // The old context took every GL name with it: forget them before anything is made again.
    m_State.textureNames.clear();
    // The records still carry names of the old context, and a new texture could be given the same
    // number; SetTexture would then wrongly skip its bind.
    for (int unit = 0; unit < DeviceStateGLES20::kTextureUnits; ++unit)
        ResetTextureUnitState(unit);
    m_State.quadIndexBuffer = 0;
    // Framebuffers are forgotten before the surfaces are made again, so that names of the old
    // context do not mix with the new ones.
    m_Surfaces->ForgetFramebuffers();
    m_Surfaces->RecreateSurfaces();
    // The false argument drops the names without deleting them: in the new context the same
    // numbers may belong to other objects.
    m_FixedFunction->ClearFixedFunctionCaches(false);
    if (m_UniformBuffers)
        m_UniformBuffers->Forget();
    // No GL program has the name -1, so the record matches none of the programs linked from now
    // on.
    m_State.currentGLProgram = -1;
}

void GfxDeviceGLES20::RegisterUniformBuffer(int nameID, int size)
{
    if (m_UniformBuffers)
        m_UniformBuffers->Register(nameID, size);
}

void GfxDeviceGLES20::RestoreAfterContextLoss()
{
    // The order matters: old names are forgotten first, then the vertex buffers are made again,
    // then textures, programs and render textures are reloaded. Forgetting later would throw away
    // names that had just been made.
    ForgetContextObjects();
    ResetAllVBOs(*this);
    GetDynamicVBO().Recreate();
    ReloadDeviceResources(kReloadTextures | kReloadShaderPrograms | kReloadRenderTextures);
    // The reloading has itself changed bindings, so the cached state is dropped once more at the
    // end.
    InvalidateState();
}

bool GfxDeviceGLES20::CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32)
{
    // The requested target may not be bound yet, as binding waits for a draw; without this the
    // pixels would come from the previous one.
    m_Surfaces->Apply();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The caller's buffer must hold width * height * 4 bytes, so 100 by 50 pixels need 20000. GL
    // delivers the bottom row first.
    glReadPixels(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba32);
    return true;
}

// The format a default render texture takes while the surface is the target: its own where render textures
// can have it.
RenderTextureFormat GfxDeviceGLES20::GetSurfaceColorFormat(RenderSurfaceHandle surface) const
{
    const RenderTextureFormat format = m_Surfaces->GetSurfaceColorFormat(SurfaceFromHandle(surface));
    // The range is tested before the format serves as an index into the caps table; an unknown or
    // unsupported format falls back to ARGB32.
    const bool supported =
        format >= 0 && format < kRTFormatCount && GetGraphicsCaps().supportsRenderTextureFormat[format];
    return supported ? format : kRTFormatARGB32;
}

RenderTextureFormat GfxDeviceGLES20::GetDefaultHDRRenderTextureFormat() const
{
    // Half-float is preferred, and a device that cannot render to it gets the ordinary default
    // format.
    return GetGraphicsCaps().supportsRenderTextureFormat[kRTFormatARGBHalf] ? kRTFormatARGBHalf
                                                                            : GetDefaultRenderTextureFormat();
}

// Render surfaces.

RenderSurfaceHandle GfxDeviceGLES20::CreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                              int, TextureDimension dim, RenderTextureFormat format,
                                                              uint32_t createFlags)
{
    return HandleFromSurface(m_Surfaces->CreateColorSurface(texture, width, height, samples, dim, createFlags, format));
}

RenderSurfaceHandle GfxDeviceGLES20::CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                              TextureDimension dim, int depthFormat, uint32_t createFlags)
{
    return HandleFromSurface(m_Surfaces->CreateDepthSurface(texture, width, height, createFlags, depthFormat, samples, dim));
}

void GfxDeviceGLES20::DestroyRenderSurface(RenderSurfaceHandle& surface)
{
    RenderSurfaceGLES20* record = SurfaceFromHandle(surface);
    m_Surfaces->Destroy(record);
    // The caller's handle is cleared through the reference, so it does not keep pointing at the
    // destroyed surface.
    surface = nullptr;
}

void GfxDeviceGLES20::SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                       int mipLevel, int face)
{
    // Starts out all null, so with a count of 2 the entries 2 and 3 stay empty. A null colour
    // array is accepted as well and gives a target without colour.
    RenderSurfaceGLES20* records[4] = {};
    for (int i = 0; i < std::clamp(count, 0, 4); ++i)
        records[i] = colors != nullptr ? SurfaceFromHandle(colors[i]) : nullptr;
    // The colour mask depends on the target (none for depth only, whole on some multisampled ones): the next
    // blend state sets it again.
    if (m_Surfaces->SetRenderTargets(count, records, SurfaceFromHandle(depth), mipLevel, face))
        m_State.currentBlendState = nullptr;
}

void GfxDeviceGLES20::ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination)
{
    m_Surfaces->ResolveColorSurface(SurfaceFromHandle(source), SurfaceFromHandle(destination));
}

void GfxDeviceGLES20::DiscardContents(RenderSurfaceHandle surface)
{
    m_Surfaces->DiscardContents(SurfaceFromHandle(surface));
}

RenderSurfaceHandle GfxDeviceGLES20::GetActiveRenderColorSurface(int index)
{
    if (index < 0 || index >= 4)
        return nullptr;
    // Reports the target asked for, which may not be bound in GL until the next draw or read.
    return HandleFromSurface(m_Surfaces->GetRequested().colors[index]);
}

RenderSurfaceHandle GfxDeviceGLES20::GetActiveRenderDepthSurface()
{
    return HandleFromSurface(m_Surfaces->GetActiveDepthSurface());
}

bool GfxDeviceGLES20::ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                                    int destY)
{
    return m_Surfaces->ReadbackImage(image, left, bottom, width, height, destX, destY);
}

bool GfxDeviceGLES20::GetRenderSurfaceInfo(RenderSurfaceHandle surface, int& width, int& height,
                                           bool& backBuffer) const
{
    const RenderSurfaceGLES20* record = SurfaceFromHandle(surface);
    // For a null handle the three outputs keep the values the caller gave them.
    if (record == nullptr)
        return false;
    width = record->width;
    height = record->height;
    backBuffer = record->backBuffer;
    return true;
}

int GfxDeviceGLES20::GetCurrentTargetWidth() const
{
    const RenderTargetKey& key = m_Surfaces->GetRequested();
    // Colour surface 0 gives the size; a depth-only target, such as a shadow map, falls back to
    // its depth surface. With neither the result is 0.
    const RenderSurfaceGLES20* surface = key.colors[0] ? key.colors[0] : key.depth;
    return surface ? surface->width : 0;
}

int GfxDeviceGLES20::GetCurrentTargetHeight() const
{
    const RenderTargetKey& key = m_Surfaces->GetRequested();
    const RenderSurfaceGLES20* surface = key.colors[0] ? key.colors[0] : key.depth;
    return surface ? surface->height : 0;
}

void GfxDeviceGLES20::GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle, int x, int y, int width,
                                            int height)
{
    // Only the colour handle is used: the depth handle is unnamed in the signature and nothing is
    // copied into it.
    m_Surfaces->GrabIntoRenderTexture(SurfaceFromHandle(color), x, y, width, height);
}
