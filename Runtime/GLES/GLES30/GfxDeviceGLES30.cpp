#include "Runtime/GLES/GLES30/GfxDeviceGLES30.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "Platform/GL/GLContext.h"
#include "Runtime/GLES/GLESContext.h"
#include "Runtime/GLES/VertexAttributesGLES.h"
#include "Runtime/GLES/GLES30/AttributeBindingsGLES30.h"
#include "Runtime/GLES/GLES30/BufferManagerGLES30.h"
#include "Runtime/GLES/GLES30/GLES3VBO.h"
#include "Runtime/GLES/GLES20/RenderSurfacesGLES20.h"
#include "Runtime/GLES/GLES30/TransformFeedbackSkinning.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Utilities/AbsoluteTime.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/VertexChannels.h"

namespace
{
// Batches are cut at a whole primitive once they reach this many vertices, so quads stay within the
// 512-quad index buffer.
constexpr size_t kImmediateFlushCount = 2044;
constexpr size_t kImmediateClientBytes = 2048;
constexpr uint32_t kImmediateQuads = 512;

uint8_t ImmediateColorByte(float c)
{
    return c < 0.0f ? 0 : c > 1.0f ? 255 : uint8_t(c * 255.0f);
}
} // namespace

GfxDeviceGLES30::GfxDeviceGLES30() : GfxDeviceGLES20("Creating OpenGL ES 3.0 graphics device\n", kGfxRendererOpenGLES30)
{
    // The base ran its own invalidation while it was being built; this one also resets what only this device has.
    InvalidateState();
}

GfxDeviceGLES30::~GfxDeviceGLES30()
{
    OnGLES3DeviceDestroyed();
    TransformFeedbackSkinningInfo::ClearProgramCache();
    m_DynamicVBO3.reset();
    ReleaseToPool(m_QuadIndexBuffer);
    // Pooled buffers belong to this device's context.
    GetDataBufferManager().DeleteAll();
}

GfxDeviceGLES30& GetGLES30Device()
{
    return static_cast<GfxDeviceGLES30&>(GetRealGfxDevice());
}

void GfxDeviceGLES30::InvalidateState()
{
    GfxDeviceGLES20::InvalidateState();
    ReleaseToPool(m_QuadIndexBuffer);
    m_ImmediateVertices.clear();
    m_ImmediateCurrent = {};
    DisableAllVertexAttributes();
    m_Topology = kPrimitiveTriangles;
}

DeviceStencilState* GfxDeviceGLES30::CreateStencilState(const StencilStateDesc& state)
{
    // A disabled compare function never passes here (the OpenGL ES 2 device lets it always pass).
    auto* stencil = static_cast<DeviceStencilStateGLES*>(GfxDeviceGLES20::CreateStencilState(state));
    if (state.stencilFuncFront == kFuncDisabled)
        stencil->glValues[0] = GL_NEVER;
    if (state.stencilFuncBack == kFuncDisabled)
        stencil->glValues[4] = GL_NEVER;
    return stencil;
}

void GfxDeviceGLES30::ForgetTextureUnit(int unit)
{
    ResetTextureUnitState(unit);
    m_State.activeTextureUnit = -1;
}

GPUSkinningInfo* GfxDeviceGLES30::CreateGPUSkinningInfo()
{
    return GetGraphicsCaps().hasTransformFeedback ? new TransformFeedbackSkinningInfo : nullptr;
}

void GfxDeviceGLES30::DeleteGPUSkinningInfo(GPUSkinningInfo* info)
{
    delete info;
}

void GfxDeviceGLES30::SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame)
{
    if (info != nullptr)
        info->SkinMesh(lastThisFrame);
}

void GfxDeviceGLES30::UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertData, const void* skinData,
                                           bool dirty)
{
    if (info != nullptr)
        info->UpdateSourceData(vertData, skinData, dirty);
}

void GfxDeviceGLES30::UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const Matrix4x4f* poses)
{
    if (info != nullptr)
        info->UpdateSourceBones(boneCount, poses);
}

VBO* GfxDeviceGLES30::CreateVBO()
{
    auto* vbo = new GLES3VBO;
    RegisterVBO(*this, *vbo);
    return vbo;
}

DynamicVBO& GfxDeviceGLES30::GetDynamicVBO()
{
    if (!m_DynamicVBO3)
        m_DynamicVBO3 = std::make_unique<DynamicGLES3VBO>();
    return *m_DynamicVBO3;
}

void GfxDeviceGLES30::BeginFrame()
{
    // The caches describe the context the device last drew on. The shell makes the device on its main context
    // and draws the frames on its display's: a frame on another context than the last one starts from reset caches.
    GLContext* context = GLContext::GetCurrent();
    if (context != m_FrameContext)
    {
        InvalidateState();
        m_FrameContext = context;
    }
    SetInsideFrame(true);
    // Each frame starts on a cleared back buffer, so the driver need not bring back what the last one left.
    m_Surfaces->SetBackBufferClearFlags(false);
    m_Surfaces->Apply();
    DeviceStateGLES20& s = m_State;
    const int scissor = s.scissorEnabled;
    if (scissor != 0)
        glDisable(GL_SCISSOR_TEST);
    s.scissorEnabled = 0;
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glViewport(0, 0, 4096, 4096);
    // Clear turns the colour and depth writes on for the clear: with the masks left as they were (a blit's depth
    // writes off) the depth would keep what the last frame left.
    const float black[4] = {0, 0, 0, 1};
    Clear(kGfxClearAll, black, 1.0f, 0);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (scissor == 1)
    {
        glEnable(GL_SCISSOR_TEST);
        s.scissorEnabled = 1;
    }
}

void GfxDeviceGLES30::EndFrame()
{
    // Only the back buffer's depth is dropped: a render texture's may be drawn on again in a later frame. The
    // window's own framebuffer names its depth GL_DEPTH, a framebuffer object GL_DEPTH_ATTACHMENT.
    if (m_Surfaces->IsBackBufferApplied())
    {
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        const GLenum depth = bound == 0 ? GL_DEPTH : GL_DEPTH_ATTACHMENT;
        glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
        m_Surfaces->ForgetLastClear();
    }
    GetDataBufferManager().AdvanceFrame();
    SetInsideFrame(false);
}

void GfxDeviceGLES30::RestoreAfterContextLoss()
{
    ForgetContextObjects();
    GetDataBufferManager().ForgetAllBuffers();
    if (m_QuadIndexBuffer != nullptr)
        m_QuadIndexBuffer->Forget();
    delete m_QuadIndexBuffer;
    m_QuadIndexBuffer = nullptr;
    RecreateAllVBOs(*this);
    ReloadDeviceResources(kReloadTextures | kReloadShaderPrograms | kReloadRenderTextures);
    InvalidateState();
}

// Immediate mode.

void GfxDeviceGLES30::ImmediateBegin(GfxPrimitiveType type)
{
    m_ImmediatePrimitive = type;
    m_ImmediateVertices.clear();
}

void GfxDeviceGLES30::ImmediateVertex(float x, float y, float z)
{
    const size_t n = m_ImmediateVertices.size();
    const size_t boundary = m_ImmediatePrimitive == kPrimitiveTriangles ? 3 : 4;
    if (n >= kImmediateFlushCount && n % boundary == 0)
    {
        const GfxPrimitiveType type = GfxPrimitiveType(m_ImmediatePrimitive);
        ImmediateEnd();
        ImmediateBegin(type);
    }
    m_ImmediateCurrent.position[0] = x;
    m_ImmediateCurrent.position[1] = y;
    m_ImmediateCurrent.position[2] = z;
    m_ImmediateVertices.push_back(m_ImmediateCurrent);
}

void GfxDeviceGLES30::ImmediateNormal(float x, float y, float z)
{
    m_ImmediateCurrent.normal[0] = x;
    m_ImmediateCurrent.normal[1] = y;
    m_ImmediateCurrent.normal[2] = z;
}

void GfxDeviceGLES30::ImmediateColor(float r, float g, float b, float a)
{
    m_ImmediateCurrent.color = uint32_t(ImmediateColorByte(r)) | uint32_t(ImmediateColorByte(g)) << 8 |
                               uint32_t(ImmediateColorByte(b)) << 16 | uint32_t(ImmediateColorByte(a)) << 24;
}

void GfxDeviceGLES30::ImmediateTexCoordAll(float x, float y, float z)
{
    const int count = std::clamp(GetGraphicsCaps().maxTexCoords, 0, 32);
    for (int i = 0; i < count; ++i)
    {
        m_ImmediateCurrent.texCoords[i][0] = x;
        m_ImmediateCurrent.texCoords[i][1] = y;
        m_ImmediateCurrent.texCoords[i][2] = z;
    }
}

void GfxDeviceGLES30::ImmediateTexCoord(int unit, float x, float y, float z)
{
    if (unit < 0 || unit >= 8)
    {
        ErrorString("Invalid unit for texcoord");
        return;
    }
    m_ImmediateCurrent.texCoords[unit][0] = x;
    m_ImmediateCurrent.texCoords[unit][1] = y;
    m_ImmediateCurrent.texCoords[unit][2] = z;
}

void GfxDeviceGLES30::ImmediateEnd()
{
    if (m_ImmediateVertices.empty())
        return;
    static_assert(sizeof(ImmediateVertexRecord) == 412);
    const size_t n = m_ImmediateVertices.size();
    const uint32_t bytes = uint32_t(n * sizeof(ImmediateVertexRecord));
    DataBufferGLES30* buffer = nullptr;
    uintptr_t base = reinterpret_cast<uintptr_t>(m_ImmediateVertices.data());
    if (bytes >= kImmediateClientBytes)
    {
        buffer = GetDataBufferManager().AcquireBuffer(bytes, kDataBufferDynamicVertex);
        buffer->SetStorage(bytes, m_ImmediateVertices.data());
        base = 0;
    }
    AttributeBindingsGLES30 bindings;
    auto bind = [&](int attribute, unsigned type, int components, uintptr_t offset) {
        AttributeBindingsGLES30::Attribute& a = bindings.attributes[attribute];
        a.type = type;
        a.components = components;
        a.offset = base + offset;
        a.stride = int(sizeof(ImmediateVertexRecord));
        a.buffer = buffer != nullptr ? buffer->GetName() : 0;
        bindings.mask |= 1u << attribute;
    };
    bind(0, GL_FLOAT, 3, 0);
    bind(1, GL_UNSIGNED_BYTE, 4, 24);
    bind(2, GL_FLOAT, 3, 12);
    const int attributes = GetGraphicsCaps().maxVertexAttribs;
    for (int i = 0; i < 8 && 3 + i < attributes; ++i)
        bind(3 + i, GL_FLOAT, 3, 28 + 12 * uintptr_t(i));

    const int primitive = m_ImmediatePrimitive;
    SetVertexColorBound(true);
    SetCurrentTopology(primitive == kPrimitiveQuads ? kPrimitiveTriangles : primitive);
    BeforeDrawCall(true);
    ApplyAttributeBindings(bindings);
    const GLsizei count = GLsizei(n);
    int primitives = -1;
    const uint64_t start = GetAbsoluteTime();
    switch (primitive)
    {
    case kPrimitiveTriangles:
        glDrawArrays(GL_TRIANGLES, 0, count);
        primitives = count / 3;
        break;
    case kPrimitiveTriangleStripDeprecated:
        glDrawArrays(GL_TRIANGLE_STRIP, 0, count);
        primitives = count - 2;
        break;
    case kPrimitiveQuads:
        if (m_QuadIndexBuffer == nullptr)
        {
            std::vector<uint16_t> table(size_t(kImmediateQuads) * 6);
            BuildQuadIndexTable(table.data(), kImmediateQuads);
            m_QuadIndexBuffer = GetDataBufferManager().AcquireBuffer(kImmediateQuads * 12, kDataBufferStaticIndex);
            m_QuadIndexBuffer->SetStorage(kImmediateQuads * 12, table.data());
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_QuadIndexBuffer->GetName());
        glDrawElements(GL_TRIANGLES, (count / 4) * 6, GL_UNSIGNED_SHORT, nullptr);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        m_QuadIndexBuffer->MarkUsed();
        primitives = count / 2;
        break;
    case kPrimitiveLines:
        glDrawArrays(GL_LINES, 0, count);
        primitives = count / 2;
        break;
    default:
        break;
    }
    if (primitives >= 0)
        AddDrawStatistics(primitives, count, GetAbsoluteTime() - start);
    if (buffer != nullptr)
    {
        buffer->MarkUsed();
        ReleaseToPool(buffer);
    }
    m_ImmediateVertices.clear();
}

void GfxDeviceGLES30::ResolveDepthIntoTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth)
{
    RenderSurfacesGLES20& surfaces = GetRenderSurfaces();
    surfaces.Apply();
    surfaces.ForgetLastClear();
    const RenderTargetKey& current = surfaces.GetApplied();
    RenderSurfaceGLES20* destination = SurfaceFromHandle(depth);
    if (destination == nullptr || current.depth == nullptr || current.depth->backBuffer)
    {
        ErrorString("ResolveDepthIntoTexture needs a render texture bound and a depth surface to copy into");
        return;
    }
    RenderTargetKey key;
    key.colors[0] = SurfaceFromHandle(color);
    key.depth = destination;
    const GLuint source = surfaces.GetFramebuffer(current);
    const GLuint copy = surfaces.GetFramebuffer(key);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copy);
    glBlitFramebuffer(0, 0, destination->width, destination->height, 0, 0, destination->width, destination->height,
                      GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, source);
}
