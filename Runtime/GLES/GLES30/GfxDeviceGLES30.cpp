/*
 * Implements the OpenGL ES 3 device on top of the ES 2 one: state objects, frame begin and end,
 * recovery from a lost context, immediate-mode drawing, and copies between framebuffers. State
 * objects are kept one per description in registries, while immediate vertices collect in a CPU
 * array until ImmediateEnd draws them from client memory or a pooled buffer. Screenshots, grabs,
 * resolves and discards go through the framebuffer cache, whose current record says what the
 * engine is drawing on even while a copy has other framebuffers bound. A copy that rebinds
 * framebuffers must therefore put the old one back, and code that changes contents makes the cache
 * forget its last clear.
 */
#include "Runtime/GLES/GLES30/GfxDeviceGLES30.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "Platform/GL/GLContext.h"
#include "Runtime/GLES/GLESContext.h"
#include "Runtime/GLES/GlslUniforms.h"
#include "Runtime/GLES/VertexAttributesGLES.h"
#include "Runtime/GLES/GLES30/AttributeBindingsGLES30.h"
#include "Runtime/GLES/GLES30/BufferManagerGLES30.h"
#include "Runtime/GLES/GLES30/GLES3VBO.h"
#include "Runtime/GLES/GLES20/RenderSurfacesGLES20.h"
#include "Runtime/GLES/GLES30/FramebufferCacheGLES30.h"
#include "Runtime/GLES/GLES30/FramebufferObjectGLES30.h"
#include "Runtime/GLES/GLES30/TransformFeedbackSkinning.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles30/FormatsGLES30.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Utilities/AbsoluteTime.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/VertexChannels.h"

namespace
{
// Batches are cut at a whole primitive once they reach this many vertices, so quads stay within the
// 512-quad index buffer.
constexpr size_t kImmediateFlushCount = 2044;
// A record is 412 bytes, so four vertices (1648 bytes) are still drawn from client memory and five
// (2060 bytes) go into a pooled buffer.
constexpr size_t kImmediateClientBytes = 2048;
// 512 quads use 2048 vertices, so the highest index is 2047 and fits 16 bits. A quad batch is cut
// at 2044 vertices, which is 511 quads.
constexpr uint32_t kImmediateQuads = 512;

uint8_t ImmediateColorByte(float c)
{
    // The product is truncated, not rounded: 0.5 gives 127 and 1.0 gives 255. The range tests come
    // first because converting a float that does not fit the byte is undefined.
    return c < 0.0f ? 0 : c > 1.0f ? 255 : uint8_t(c * 255.0f);
}
} // namespace

// GetFramebufferCache casts m_Surfaces to FramebufferCacheGLES30 without a check, so the cache set
// here must stay of that type. The back buffer handles are taken from this cache and so can only
// be set once it exists.
GfxDeviceGLES30::GfxDeviceGLES30() : GfxDeviceGLES20("Creating OpenGL ES 3.0 graphics device\n", kGfxRendererOpenGLES30)
{
    m_Surfaces = std::make_unique<FramebufferCacheGLES30>(*this);
    SetBackBufferColorSurface(HandleFromSurface(m_Surfaces->GetBackBufferColor()));
    SetBackBufferDepthSurface(HandleFromSurface(m_Surfaces->GetBackBufferDepth()));
    m_UniformBuffers = std::make_unique<UniformBufferSet>();
    // The base ran its own invalidation while it was being built; this one also resets what only this device has.
    InvalidateState();
}

// The objects that hold pooled buffers are let go before DeleteAll empties the pool; the other way
// round they would be handing back buffers to a pool already cleared.
GfxDeviceGLES30::~GfxDeviceGLES30()
{
    OnGLES3DeviceDestroyed();
    TransformFeedbackSkinningInfo::ClearProgramCache();
    m_DynamicVBO3.reset();
    ReleaseToPool(m_QuadIndexBuffer);
    // Pooled buffers belong to this device's context.
    GetDataBufferManager().DeleteAll();
}

// The cast is unchecked: call this only while the real device is the OpenGL ES 3 one.
GfxDeviceGLES30& GetGLES30Device()
{
    return static_cast<GfxDeviceGLES30&>(GetRealGfxDevice());
}

// Runs at construction, after a context loss, and when a frame starts on another context. Vertices
// collected since ImmediateBegin are thrown away and the current normal, colour and texture
// coordinates go back to their defaults, so it must not run in the middle of an immediate batch.
void GfxDeviceGLES30::InvalidateState()
{
    GfxDeviceGLES20::InvalidateState();
    ReleaseToPool(m_QuadIndexBuffer);
    m_ImmediateVertices.clear();
    m_ImmediateCurrent = {};
    DisableAllVertexAttributes();
    m_Topology = kPrimitiveTriangles;
}

namespace
{
// A disabled compare function never passes here (the OpenGL ES 2 device lets it always pass).
constexpr GLenum kCompareFunctionsGLES30[] = {GL_NEVER,   GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                              GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
// The number in the description is the index into the table, so 2 gives GL_REPLACE. Changing the
// order changes what existing descriptions mean.
constexpr GLenum kStencilOpsGLES30[] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                        GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};

// Values outside the tables (damaged descriptions) take the first entry.
template <size_t N>
GLenum LookupGLES30(const GLenum (&table)[N], int value)
{
    // The cast to unsigned lets one comparison catch both ends: -1 becomes 4294967295, which is
    // not below N, and takes the first entry.
    return unsigned(value) < N ? table[value] : table[0];
}

// One state object per distinct description, found by the bytes of the whole description.
template <class Map, class Make>
typename Map::mapped_type* FindOrAddState(Map& registry, const typename Map::key_type& desc, Make make)
{
    // lower_bound finds the first key not less than desc. If desc is not less than that key
    // either, the two are equal and the entry is reused; otherwise the same position serves as the
    // hint, which saves a second search.
    auto it = registry.lower_bound(desc);
    if (it == registry.end() || registry.key_comp()(desc, it->first))
        it = registry.emplace_hint(it, desc, make());
    // The pointer leads into the registry, which keeps ownership: callers must not delete it, and
    // it is good only as long as the entry stays.
    return &it->second;
}
} // namespace

// Asking twice with equal descriptions gives the same pointer, so states can be compared by
// address. No GL call is made here, which holds for the depth, stencil and raster states too.
DeviceBlendState* GfxDeviceGLES30::CreateBlendState(const BlendStateDesc& state)
{
    return FindOrAddState(m_BlendStates, state, [&] {
        BlendStateGLES30 value;
        value.sourceState = state;
        return value;
    });
}

DeviceDepthState* GfxDeviceGLES30::CreateDepthState(const DepthStateDesc& state)
{
    return FindOrAddState(m_DepthStates, state, [&] {
        DepthStateGLES30 value;
        value.sourceState = state;
        // Translated once at creation, so that using the state later needs no table lookup.
        value.glFunc = LookupGLES30(kCompareFunctionsGLES30, state.depthFunc);
        return value;
    });
}

DeviceStencilState* GfxDeviceGLES30::CreateStencilState(const StencilStateDesc& state)
{
    return FindOrAddState(m_StencilStates, state, [&] {
        StencilStateGLES30 value;
        value.sourceState = state;
        const int source[8] = {state.stencilFuncFront,  state.stencilFailOpFront, state.stencilZFailOpFront,
                               state.stencilPassOpFront, state.stencilFuncBack,   state.stencilFailOpBack,
                               state.stencilZFailOpBack, state.stencilPassOpBack};
        // Each face takes four values: the function, then the operations for stencil fail, depth
        // fail and pass, the order glStencilOpSeparate takes them in. So 0 and 4 are looked up as
        // compare functions and the other six as operations.
        for (int i = 0; i < 8; ++i)
            value.glValues[i] = i % 4 == 0 ? LookupGLES30(kCompareFunctionsGLES30, source[i])
                                           : LookupGLES30(kStencilOpsGLES30, source[i]);
        return value;
    });
}

DeviceRasterState* GfxDeviceGLES30::CreateRasterState(const RasterStateDesc& state)
{
    return FindOrAddState(m_RasterStates, state, [&] {
        RasterStateGLES30 value;
        value.sourceState = state;
        return value;
    });
}

void GfxDeviceGLES30::ForgetTextureUnit(int unit)
{
    ResetTextureUnitState(unit);
    // -1 is no unit's number, so the remembered active unit cannot match a real one after this.
    m_State.activeTextureUnit = -1;
}

// Null means that skinning on the GPU is not available. SkinOnGPU and the two update methods
// accept that null and do nothing, so callers may pass it on untested. An object that is returned
// belongs to the caller until DeleteGPUSkinningInfo.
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
    // Registration ties the buffer set to this device, whose RecreateAllVBOs call rebuilds the
    // registered ones after a context loss.
    RegisterVBO(*this, *vbo);
    return vbo;
}

// Made on first use and kept until the device is destroyed, so callers get the same object each
// time and do not own it.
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
    // The surfaces must be applied before the clear below, or it would land on whatever
    // framebuffer was bound before.
    m_Surfaces->Apply();
    DeviceStateGLES20& s = m_State;
    const int scissor = s.scissorEnabled;
    // A value other than 0 turns the test off, because a clear is cut to the scissor rectangle,
    // but just the value 1 turns it on again below. With any other value the test ends up off and
    // the cache holds 0, so the two agree.
    if (scissor != 0)
        glDisable(GL_SCISSOR_TEST);
    s.scissorEnabled = 0;
    GLint viewport[4] = {};
    // Taken from GL itself and put back after the clear, so what the device remembers about the
    // viewport is as true afterwards as it was before.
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
        // The back buffer may itself be a framebuffer object on some platforms, so GL is asked for
        // the name instead of taking 0 for granted.
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        const GLenum depth = bound == 0 ? GL_DEPTH : GL_DEPTH_ATTACHMENT;
        glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
        // The depth is undefined after the invalidation, so a remembered clear no longer describes
        // it and must not be used to skip a later one.
        m_Surfaces->ForgetLastClear();
    }
    // Comes after the frame's draws, so buffers they marked as used are counted under the frame
    // that used them.
    GetDataBufferManager().AdvanceFrame();
    SetInsideFrame(false);
}

// The order matters. Names from the lost context are forgotten first, since in the new context the
// same numbers may belong to other objects. Then the mesh buffers are rebuilt from their CPU
// copies and the textures, programs and render textures are reloaded. The state is invalidated
// last because that work changes bindings behind the caches.
void GfxDeviceGLES30::RestoreAfterContextLoss()
{
    ForgetContextObjects();
    GetDataBufferManager().ForgetAllBuffers();
    // Forget drops the dead context's buffer name before the object is deleted. The pointer must
    // be null by the time InvalidateState runs, because that hands m_QuadIndexBuffer to the pool;
    // the next quad batch then builds the buffer anew.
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
    // Quads and lines are both whole at a multiple of 4. Since 2044 is 4 * 511, a quad batch is
    // cut right there, while triangles run on to 2046, the next multiple of 3.
    const size_t boundary = m_ImmediatePrimitive == kPrimitiveTriangles ? 3 : 4;
    // Tested before the vertex is added, so a full batch is drawn when one more vertex arrives and
    // a batch that ends exactly on the limit is left to the caller's ImmediateEnd.
    if (n >= kImmediateFlushCount && n % boundary == 0)
    {
        const GfxPrimitiveType type = GfxPrimitiveType(m_ImmediatePrimitive);
        ImmediateEnd();
        ImmediateBegin(type);
    }
    m_ImmediateCurrent.position[0] = x;
    m_ImmediateCurrent.position[1] = y;
    m_ImmediateCurrent.position[2] = z;
    // The whole current record is copied, so the normal, colour and texture coordinates of a
    // vertex must be set before its position.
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
    // Red goes into the lowest byte, so on a little-endian machine the bytes lie in memory as red,
    // green, blue, alpha, the order the four-byte attribute is read in. For example (1, 0.5, 0, 1)
    // becomes 0xFF007FFF.
    m_ImmediateCurrent.color = uint32_t(ImmediateColorByte(r)) | uint32_t(ImmediateColorByte(g)) << 8 |
                               uint32_t(ImmediateColorByte(b)) << 16 | uint32_t(ImmediateColorByte(a)) << 24;
}

void GfxDeviceGLES30::ImmediateTexCoordAll(float x, float y, float z)
{
    // The record has room for 32 sets: 28 bytes come before them and 28 + 32 * 12 = 412. The clamp
    // keeps a larger capability value from writing past it.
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
    // Eight is also the most sets ImmediateEnd binds. A wrong unit is reported and leaves the
    // current values as they were.
    if (unit < 0 || unit >= 8)
    {
        ErrorString("Invalid unit for texcoord");
        return;
    }
    m_ImmediateCurrent.texCoords[unit][0] = x;
    m_ImmediateCurrent.texCoords[unit][1] = y;
    m_ImmediateCurrent.texCoords[unit][2] = z;
}

// Draws the collected vertices and empties the array; without any it returns before touching GL.
// Batches cut by ImmediateVertex come through here as well.
void GfxDeviceGLES30::ImmediateEnd()
{
    if (m_ImmediateVertices.empty())
        return;
    // The offsets below are plain numbers that rely on this layout: position at 0, normal at 12,
    // colour at 24, texture coordinates from 28. A change to the record must be carried over to
    // them.
    static_assert(sizeof(ImmediateVertexRecord) == 412);
    const size_t n = m_ImmediateVertices.size();
    const uint32_t bytes = uint32_t(n * sizeof(ImmediateVertexRecord));
    DataBufferGLES30* buffer = nullptr;
    uintptr_t base = reinterpret_cast<uintptr_t>(m_ImmediateVertices.data());
    if (bytes >= kImmediateClientBytes)
    {
        buffer = GetDataBufferManager().AcquireBuffer(bytes, kDataBufferDynamicVertex);
        buffer->SetStorage(bytes, m_ImmediateVertices.data());
        // With a GL buffer bound, an attribute pointer is an offset into that buffer, so it counts
        // from 0. Without one it is a real address and starts at the array's data, which must then
        // stay unchanged until the draw call.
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
    // Locations 0 to 2 are taken, so texture coordinates start at 3 and stop at the device's
    // attribute limit. With 16 attributes all eight sets fit, in locations 3 to 10.
    for (int i = 0; i < 8 && 3 + i < attributes; ++i)
        bind(3 + i, GL_FLOAT, 3, 28 + 12 * uintptr_t(i));

    const int primitive = m_ImmediatePrimitive;
    SetVertexColorBound(true);
    // Quads reach GL as indexed triangles, so triangles are what the device must record as the
    // topology. This is set before BeforeDrawCall, so the preparation runs with this draw's
    // values.
    SetCurrentTopology(primitive == kPrimitiveQuads ? kPrimitiveTriangles : primitive);
    BeforeDrawCall(true);
    ApplyAttributeBindings(bindings);
    const GLsizei count = GLsizei(n);
    // Stays -1 for a type that is not handled, so neither a draw nor statistics follow. A strip of
    // a single vertex also comes to 1 - 2 = -1 and is not counted.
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
            // Six indices a quad make 3072 of 16 bits, or 6144 bytes, which is the 512 * 12 passed
            // as the size. The table is the same for all batches, so it is built once and kept.
            std::vector<uint16_t> table(size_t(kImmediateQuads) * 6);
            BuildQuadIndexTable(table.data(), kImmediateQuads);
            m_QuadIndexBuffer = GetDataBufferManager().AcquireBuffer(kImmediateQuads * 12, kDataBufferStaticIndex);
            m_QuadIndexBuffer->SetStorage(kImmediateQuads * 12, table.data());
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_QuadIndexBuffer->GetName());
        // The division drops an unfinished quad at the end: 10 vertices give 2 quads and 12
        // indices.
        glDrawElements(GL_TRIANGLES, (count / 4) * 6, GL_UNSIGNED_SHORT, nullptr);
        // Left bound, the buffer would make a later draw's client index pointer be taken as an
        // offset into it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        m_QuadIndexBuffer->MarkUsed();
        // Counted in triangles, two for each four vertices.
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
        // Marked before it is released, so the pool gets the buffer back with this frame's use
        // already recorded.
        buffer->MarkUsed();
        ReleaseToPool(buffer);
    }
    m_ImmediateVertices.clear();
}

void GfxDeviceGLES30::ResolveDepthIntoTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth)
{
    FramebufferCacheGLES30& cache = GetFramebufferCache();
    const FramebufferObjectGLES30* current = cache.GetAppliedRecord();
    cache.ForgetLastClear();
    RenderSurfaceGLES20* destination = SurfaceFromHandle(depth);
    // The copy reads the bound render texture's depth: the back buffer has none to give.
    if (destination == nullptr || current->attachments.depth == nullptr || current->attachments.depth->backBuffer)
    {
        ErrorString("ResolveDepthIntoTexture needs a render texture bound and a depth surface to copy into");
        return;
    }
    // The name is noted before the cache is asked for the copy's record, so the caller's
    // framebuffer can be bound again at the end.
    const GLuint source = current->name;
    const GLuint copy = cache.GetSingleColorRecord(SurfaceFromHandle(color), destination)->name;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copy);
    // Both rectangles have the destination's size, so nothing is scaled. GL copies depth only with
    // GL_NEAREST and between equal depth formats; otherwise it raises an error and copies nothing.
    glBlitFramebuffer(0, 0, destination->width, destination->height, 0, 0, destination->width, destination->height,
                      GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    // GL_FRAMEBUFFER sets the read and the draw binding together, undoing both binds above.
    glBindFramebuffer(GL_FRAMEBUFFER, source);
}

// Screenshots, grabs and their temporary resolve targets.

namespace
{
// These are normalized fixed-point colour formats, which glReadPixels can return as RGBA bytes;
// float and integer formats cannot be read that way. Format 0, meaning no colour surface, is
// refused too.
bool IsScreenshotFormat(unsigned format)
{
    switch (format)
    {
    case GL_RGB8: case GL_RGBA4: case GL_RGB5_A1: case GL_RGBA8: case GL_RGB10_A2: case GL_R8: case GL_RG8:
    case GL_SRGB8: case GL_SRGB8_ALPHA8: case GL_RGB565:
        return true;
    default:
        return false;
    }
}

// GL answers for the framebuffer bound at the moment, so this is meaningful only while the back
// buffer is bound.
bool BackBufferIsMultisampled()
{
    GLint sampleBuffers = 0, samples = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    glGetIntegerv(GL_SAMPLES, &samples);
    return sampleBuffers > 0 || samples > 1;
}

// The window's own framebuffer reads its back buffer, a framebuffer object its attachment of that slot.
void ReadFromColor(GLuint framebuffer, int slot = 0)
{
    // The read buffer is a setting of the framebuffer bound for reading, so the one named here
    // must be bound before the call.
    glReadBuffer(framebuffer == 0 ? GLenum(GL_BACK) : GLenum(GL_COLOR_ATTACHMENT0 + slot));
}

// Copies the rectangle (x0, y0)-(x1, y1) of the read framebuffer's colour slot onto the draw framebuffer's first
// colour at (dx0, dy0)-(dx1, dy1), without filtering.
void BlitColor(GLuint read, int slot, GLuint draw, int x0, int y0, int x1, int y1, int dx0, int dy0, int dx1, int dy1)
{
    // The draw side must be a framebuffer object, as GL_COLOR_ATTACHMENT0 is not valid for the
    // window's own. For a multisampled read side, OpenGL ES 3 also demands equal formats and
    // identical rectangles. Both bindings are left changed, so callers must restore them.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, read);
    ReadFromColor(read, slot);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, draw);
    const GLenum drawBuffer = GL_COLOR_ATTACHMENT0;
    glDrawBuffers(1, &drawBuffer);
    glBlitFramebuffer(x0, y0, x1, y1, dx0, dy0, dx1, dy1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}
} // namespace

unsigned GfxDeviceGLES30::GetSurfaceFormatGLES30(const RenderSurfaceGLES20& surface) const
{
    if (surface.backBuffer)
        return GetBackBufferColorFormat();
    // Depth surfaces have no colour format; callers take 0 to mean there is nothing to read as
    // colour.
    if (surface.format == kRTFormatDepth || surface.format == kRTFormatShadowMap)
        return 0;
    return GetColorSurfaceFormatGLES30(surface.format, (surface.flags & RenderSurfaceGLES20::kSRGB) != 0);
}

FramebufferCacheGLES30& GfxDeviceGLES30::GetFramebufferCache()
{
    return static_cast<FramebufferCacheGLES30&>(*m_Surfaces);
}

unsigned GfxDeviceGLES30::GetTemporaryFramebuffer(unsigned format, int width, int height)
{
    return GetFramebufferCache().GetTemporaryFramebuffer(format, 0, width, height);
}

size_t GfxDeviceGLES30::GetTemporaryTargetCount() const
{
    return static_cast<const FramebufferCacheGLES30&>(*m_Surfaces).GetTemporaryBufferCount();
}

bool GfxDeviceGLES30::CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32)
{
    FramebufferCacheGLES30& cache = GetFramebufferCache();
    const FramebufferAttachmentsGLES30& current = cache.GetAppliedRecord()->attachments;
    // Rows are packed without padding, so rgba32 must hold width * height * 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    const GLuint source = GLuint(bound);
    unsigned format = 0;
    int slot = 0;
    int samples = 1;
    if (!cache.IsBackBufferRecord(cache.GetCurrentRecord()))
    {
        const RenderSurfaceGLES20* color = nullptr;
        for (slot = 0; slot < current.colorCount && color == nullptr; ++slot)
            color = current.colors[slot];
        // The loop steps slot once more after it finds a surface: with slot 0 empty and slot 1 in
        // use it ends at 2, and this brings it back to 1. If none is found, the format is 0 and
        // the check below returns before color is used.
        --slot;
        format = color != nullptr ? GetSurfaceFormatGLES30(*color) : 0;
        if (!IsScreenshotFormat(format))
        {
            ErrorString("Active FBO is not compatible with screenshots");
            return false;
        }
        samples = color->samples;
        if (samples < 2)
        {
            glReadBuffer(GLenum(GL_COLOR_ATTACHMENT0 + slot));
            glReadPixels(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba32);
            return true;
        }
    }
    else if (!BackBufferIsMultisampled())
    {
        glReadPixels(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba32);
        return true;
    }
    else
    {
        format = GetBackBufferColorFormat();
    }
    // A multisampled source is resolved into a temporary of its format first.
    const int right = left + width, top = bottom + height;
    // The temporary reaches from the origin to the rectangle's far corner, because a multisampled
    // resolve needs the same rectangle on both sides. For left 10 and width 100 it is 110 wide,
    // and the pixels are then read at their old coordinates.
    const GLuint temporary = GetTemporaryFramebuffer(format, right, top);
    BlitColor(source, slot, temporary, 0, 0, right, top, 0, 0, right, top);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, temporary);
    ReadFromColor(temporary);
    glReadPixels(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba32);
    RebindAfterCopy(source);
    return true;
}

void GfxDeviceGLES30::GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y,
                                            int width, int height)
{
    RenderSurfaceGLES20* target = SurfaceFromHandle(color);
    if (target == nullptr)
        return;
    if (target->samples >= 2)
    {
        ErrorString("GrabIntoRenderTexture(): Grabbing to MSAA RenderSurfaces is not supported");
        return;
    }
    FramebufferCacheGLES30& cache = GetFramebufferCache();
    const FramebufferObjectGLES30* current = cache.GetAppliedRecord();
    const bool backBuffer = cache.IsBackBufferRecord(current);
    const RenderSurfaceGLES20* sourceColor = backBuffer ? nullptr : current->attachments.colors[0];
    const bool multisampled = backBuffer ? BackBufferIsMultisampled() : sourceColor != nullptr && sourceColor->samples > 1;
    // Copying from the back buffer straight into a texture needs no framebuffer of the target's.
    if (backBuffer && !multisampled && target->textureID != 0 && target->dimension != kTexDimCUBE)
    {
        GfxDeviceGLES20::GrabIntoRenderTexture(color, depth, x, y, width, height);
        return;
    }
    // A target with neither a texture nor a renderbuffer has nothing to attach, so the grab ends
    // quietly.
    if (target->textureID == 0 && target->renderbuffer == 0)
        return;
    cache.ForgetLastClear();
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    const GLuint source = GLuint(bound);
    const GLuint destination = cache.GetSingleColorRecord(target)->name;
    const unsigned sourceFormat = backBuffer ? GetBackBufferColorFormat()
                                  : sourceColor != nullptr ? GetSurfaceFormatGLES30(*sourceColor)
                                                           : 0;
    // For the back buffer only the part up to the grabbed rectangle's far corner is needed; a
    // render texture is resolved at its full size.
    const int sourceWidth = backBuffer ? x + width : sourceColor != nullptr ? sourceColor->width : 0;
    const int sourceHeight = backBuffer ? y + height : sourceColor != nullptr ? sourceColor->height : 0;
    GLuint read = source;
    // A direct copy remains for equal formats at x = y = 0, where both rectangles are the same, as
    // a multisampled source requires. Otherwise the last copy moves the pixels: a 64 by 64 grab at
    // (16, 8) reads 16 to 80 and 8 to 72 and writes 0 to 64 both ways.
    if ((sourceFormat != GetSurfaceFormatGLES30(*target) || x != 0 || y != 0) && sourceFormat != 0)
    {
        // Resolved into a temporary of the source's format first, so the copy below needs no conversion.
        const GLuint temporary = GetTemporaryFramebuffer(sourceFormat, sourceWidth, sourceHeight);
        BlitColor(source, 0, temporary, 0, 0, sourceWidth, sourceHeight, 0, 0, sourceWidth, sourceHeight);
        read = temporary;
    }
    BlitColor(read, 0, destination, x, y, x + width, y + height, 0, 0, width, height);
    RebindAfterCopy(source);
}

void GfxDeviceGLES30::RebindAfterCopy(unsigned source)
{
    FramebufferCacheGLES30& cache = GetFramebufferCache();
    // The copies bind framebuffers directly in GL, so the cache's current record still tells which
    // target the engine believes is bound.
    if (cache.IsBackBufferRecord(cache.GetCurrentRecord()))
        cache.BindBackBuffer();
    else
        glBindFramebuffer(GL_FRAMEBUFFER, source);
    ReadFromColor(source);
}

void GfxDeviceGLES30::ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination)
{
    RenderSurfaceGLES20* from = SurfaceFromHandle(source);
    RenderSurfaceGLES20* to = SurfaceFromHandle(destination);
    if (from == nullptr || to == nullptr || !from->colorSurface || !to->colorSurface)
    {
        WarningString("RenderTexture: Resolving non-color surfaces.");
        return;
    }
    FramebufferCacheGLES30& cache = GetFramebufferCache();
    // Noted before the cache is asked for the two records, so the caller's framebuffer can be
    // bound again after the copy.
    const GLuint current = cache.GetAppliedRecord()->name;
    cache.ForgetLastClear();
    const GLuint draw = cache.GetSingleColorRecord(to)->name;
    const GLuint read = cache.GetSingleColorRecord(from)->name;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, read);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, draw);
    // The destination's size is used on both sides, so samples are resolved without scaling; a
    // larger source gives only its lower left part.
    glBlitFramebuffer(0, 0, to->width, to->height, 0, 0, to->width, to->height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, current);
}

bool GfxDeviceGLES30::ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                                    int destY)
{
    // A rectangle that does not fit the image where it goes is clipped first, so nothing is written past it.
    if (!image.HasData() || left < 0 || bottom < 0 || width <= 0 || height <= 0 || destX < 0 || destY < 0 ||
        destX + width > image.GetWidth() || destY + height > image.GetHeight())
        return GfxDeviceGLES20::ReadbackImage(image, left, bottom, width, height, destX, destY);
    uint8_t* row = image.GetImageData() + ptrdiff_t(destY) * image.GetRowBytes();
    // The pixels can be read straight into the image only if its rows are exactly as long as those
    // read, for example 256 pixels in rows of 1024 bytes. Otherwise they go through a packed array
    // and are placed by BlitImageAt, and a failed capture leaves the image untouched.
    if (image.GetFormat() == TextureFormat::RGBA32 && destX == 0 && image.GetRowBytes() == width * 4)
        return CaptureScreenshot(left, bottom, width, height, row);
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4, 0);
    if (!CaptureScreenshot(left, bottom, width, height, rgba.data()))
        return false;
    image.BlitImageAt(destX, destY, ImageReference(width, height, width * 4, TextureFormat::RGBA32, rgba.data()));
    return true;
}

void GfxDeviceGLES30::DiscardContents(RenderSurfaceHandle surface)
{
    RenderSurfaceGLES20* s = SurfaceFromHandle(surface);
    if (s == nullptr)
        return;
    // The shared bookkeeping first (a clear the target owes after the discard).
    GfxDeviceGLES20::DiscardContents(surface);
    FramebufferCacheGLES30& cache = GetFramebufferCache();
    // A record that is current but not yet applied is not what GL has bound, and invalidating then
    // would hit another framebuffer's contents.
    const FramebufferObjectGLES30* record = cache.IsApplied() ? cache.GetCurrentRecord() : nullptr;
    if (record != nullptr && !cache.IsBackBufferRecord(record))
    {
        const FramebufferAttachmentsGLES30& current = record->attachments;
        // Room for four colour attachments and one for depth, so colorCount must not exceed four.
        GLenum list[5] = {};
        GLsizei count = 0;
        for (int i = 0; i < current.colorCount; ++i)
            if (current.colors[i] == s)
                list[count++] = GLenum(GL_COLOR_ATTACHMENT0 + i);
        if (current.depth == s)
            list[count++] = GL_DEPTH_STENCIL_ATTACHMENT;
        if (count != 0)
        {
            // The discard is done right here, so the flag is taken back; otherwise the surface
            // could be discarded again after new drawing.
            s->shouldDiscard = false;
            cache.ForgetLastClear();
            glInvalidateFramebuffer(GL_FRAMEBUFFER, count, list);
            return;
        }
    }
    // Not a target now: discarded when it next becomes one.
    s->shouldDiscard = true;
}
