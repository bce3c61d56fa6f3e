/*
 * Holds the behaviour that graphics devices share and the process-wide pointers to the current and
 * the real device. GetGfxDevice needs an earlier SetGfxDevice; plug-in events and texture bindings
 * go to GetRealGfxDevice, which falls back to the current device when no real one is set.
 * Projection flips and light values land in the device's built-in parameter values. VBOs sit in a
 * ring around the device's sentinel, through which they can be recreated or made to forget their
 * GPU buffers together.
 */
#include "Runtime/GfxDevice/GfxDevice.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "Platform/System/PlatformClock.h"
#include "Runtime/GfxDevice/GfxDevicePrivate.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RenderPlugins.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Threads/AtomicOps.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
GfxDevice* g_GfxDevice = nullptr;
GfxDevice* g_RealGfxDevice = nullptr;
ThreadID g_GfxDeviceOwnerThread{};
bool g_HasOwnerThread = false;
int g_GfxThreadingMode = 0;

// Identifiers 1 to 10 are never handed out.
int32_t g_TextureIDCounter = 10;
int32_t g_BufferIDCounter = 0;

std::unordered_map<int32_t, intptr_t>& TextureIDMap()
{
    static std::unordered_map<int32_t, intptr_t> s_Map;
    return s_Map;
}

DeviceResourceReloaders g_Reloaders = {};

// Unlinks the VBOs without deleting them; each removal changes the sentinel's next link until it
// points at itself.
void EmptyVBOList(ListElement& sentinel)
{
    while (sentinel.GetNext() != &sentinel)
        sentinel.GetNext()->RemoveFromList();
}

void LogNoRecording()
{
    ErrorString("GfxDevice does not support recording");
}
} // namespace

GfxDevice::GfxDevice() : m_Batch(new BatchState)
{
    CommonInit();
}

GfxDevice::~GfxDevice()
{
    if (m_Skinning)
        EndSkinning();
    // A VBO that outlives the device would otherwise stay linked to a sentinel that is freed with
    // it.
    EmptyVBOList(*m_VBOList);
}

void GfxDevice::CommonInit()
{
    m_Stats.ResetFrameCounters();
    m_SavedStats.ResetFrameCounters();
    // The threadable flag is the class's, not per-initialisation state: a device running this again stays what it is.
    m_InsideFrame = false;
    m_IsRecording = false;
    m_ActiveRenderTexture = nullptr;
    m_InvertProjectionMatrix = false;
    m_FramebufferDepthFormat = 0;
    // Pointing at the null set instead of nullptr keeps these pointers dereferenceable;
    // SetBuiltinParamIndices holds to the same rule.
    for (const BuiltinShaderParamIndices*& indices : m_BuiltinParamIndices)
        indices = &m_NullParamIndices;
    // On a repeated initialisation the old sentinel is about to be freed, so its VBOs must be
    // unlinked first.
    if (m_VBOList)
        EmptyVBOList(*m_VBOList);
    m_VBOList.reset(new ListElement);
    m_VBOList->MakeSentinel();
}

void GfxDevice::BeforePluginEvent()
{
    InvalidateState();
}

void GfxDevice::AfterPluginEvent()
{
    // The callback may have changed native state, so what the device remembers as set no longer
    // counts.
    InvalidateState();
}

// Returns a copy, adjusted only for devices without GL conventions. Elements lie column by column,
// so 1, 5, 9 and 13 form the y row and 2, 6, 10 and 14 the z row.
Matrix4x4f GfxDevice::ConvertProjectionForDevice(const Matrix4x4f& projection) const
{
    Matrix4x4f device = projection;
    if (UsesGLConventions())
        return device;
    if (GetInvertProjectionMatrix())
        for (int i : {1, 5, 9, 13})
            device[i] = -device[i];
    // Maps clip depth from -w..w to 0..w: z = -w gives 0, z = 0 gives w / 2 and z = w gives w.
    // Element i + 1 is the w row of the same column.
    for (int i : {2, 6, 10, 14})
        device[i] = (device[i] + device[i + 1]) * 0.5f;
    return device;
}

void GfxDevice::SetInvertProjectionMatrix(bool enable)
{
    // The sign changes below are toggles: without this return, a repeated call with the same value
    // would undo them.
    if (enable == m_InvertProjectionMatrix)
        return;
    m_InvertProjectionMatrix = enable;
    m_BuiltinParamValues.GetWritableVectorParam(kShaderVecProjectionParams).x = enable ? -1.0f : 1.0f;
    Matrix4x4f& projection = m_BuiltinParamValues.GetWritableMatrixParam(kShaderMatGLStateMatrixProjection);
    projection[5] = -projection[5];
    projection[13] = -projection[13];
}

void GfxDevice::RecordSetBlendState(const DeviceBlendState*, const Tintora::FloatRef&, const Tintora::PropertySheet*)
{
    LogNoRecording();
}

void GfxDevice::RecordSetMaterial(const Tintora::ColorRef&, const Tintora::ColorRef&, const Tintora::ColorRef&,
                                  const Tintora::ColorRef&, const Tintora::FloatRef&, const Tintora::PropertySheet*)
{
    LogNoRecording();
}

void GfxDevice::RecordSetColor(const Tintora::ColorRef&, const Tintora::PropertySheet*)
{
    LogNoRecording();
}

void GfxDevice::RecordEnableFog(int, const Tintora::FloatRef&, const Tintora::FloatRef&, const Tintora::FloatRef&,
                                const Tintora::ColorRef&, const Tintora::PropertySheet*)
{
    LogNoRecording();
}

void GfxDevice::SetWorldMatrixAndType(const Matrix4x4f& matrix, int transformType)
{
    SetWorldMatrix(matrix);
    // Bits 0 and 1 carry the normalization mode and bit 2 the backface flag: 5 means mode 1 with
    // the flag set.
    SetNormalizationBackface(NormalizationMode(transformType & 3), (transformType & 4) != 0);
}

void GfxDevice::SetScaleParam(float value)
{
    m_BuiltinParamValues.SetInstanceVectorParam(kShaderInstanceVecOrrinScale, Vector4f(0, 0, 0, value));
}

TextureCombinersHandle* GfxDevice::CreateTextureCombiners(int, const Tintora::TextureBinding*,
                                                          const Tintora::PropertySheet*)
{
    return nullptr;
}

void GfxDevice::DeleteTextureCombiners(TextureCombinersHandle*& combiners)
{
    delete combiners;
    combiners = nullptr;
}

namespace
{
TextureStageReader g_TextureStageReader;
} // namespace

void SetTextureStageReader(const TextureStageReader& reader)
{
    g_TextureStageReader = reader;
}

const TextureStageReader& GetTextureStageReader()
{
    return g_TextureStageReader;
}

void GfxThreadableDevice::SetTextureCombiners(TextureCombinersHandle* combiners, const Tintora::PropertySheet* props)
{
    const TextureStageReader& reader = GetTextureStageReader();
    if (combiners == nullptr || reader.resolve == nullptr)
        return;
    // The clamp to 32 keeps the loop inside the arrays. Ten combiners on a device with 8 units
    // resolve 8, and a negative count resolves none.
    const int units = std::clamp(std::min(combiners->count, GetGraphicsCaps().maxTexImageUnits), 0, 32);
    // Each stage needs a vertex attribute, so the count creation allowed is small: the arrays stay on the stack.
    TexEnvBindingRecord bindings[32];
    float colors[32][4];
    for (int i = 0; i < units; ++i)
        reader.resolve(combiners->texEnvs, i, props, bindings[i], colors[i]);
    SetupTextureCombinerUnits(combiners, bindings, colors);
}

void GfxDevice::SetMaterialProperties(const Vector4f* values, const int32_t* names, size_t count,
                                      const int32_t* textureDims)
{
    // A missing array counts as empty, so the assignments below clear the lists. All three lists
    // stay equally long, one index giving a property's value, name and texture dimension.
    if (values == nullptr || names == nullptr)
        count = 0;
    m_PropertyValues.assign(values, values + count);
    m_PropertyNames.assign(names, names + count);
    if (textureDims != nullptr)
        m_PropertyTextureDims.assign(textureDims, textureDims + count);
    else
        m_PropertyTextureDims.assign(count, 0);
}

void GfxDevice::ClearMaterialProperties()
{
    m_PropertyValues.clear();
    m_PropertyNames.clear();
    m_PropertyTextureDims.clear();
}

void GfxDevice::DeleteDeviceObject(GfxDeviceObject* object)
{
    delete object;
}

void GfxDevice::DestroyRenderSurface(RenderSurfaceHandle& surface)
{
    surface = nullptr;
}

void GfxDevice::SetRenderTarget(RenderSurfaceHandle color, RenderSurfaceHandle depth, int mipLevel, int face)
{
    SetRenderTargets(1, &color, depth, mipLevel, face);
}

bool GfxDevice::IsRenderTargetSizeSupported(int width, int height) const
{
    const int limit = GetGraphicsCaps().maxRenderTextureSize;
    return width <= limit && height <= limit;
}

TextureID GfxDevice::CreateTextureID()
{
    return TextureID(AtomicIncrement(&g_TextureIDCounter));
}

void GfxDevice::UpdateTextureFromNative(TextureID texture, intptr_t nativeTexture)
{
    TextureIDMap()[texture.m_ID] = nativeTexture;
}

intptr_t GfxDevice::LookupTexture(TextureID texture)
{
    // Uses find rather than the index operator so that asking for an unknown texture adds no
    // entry; the answer is then 0.
    const auto& map = TextureIDMap();
    auto it = map.find(texture.m_ID);
    return it == map.end() ? 0 : it->second;
}

void GfxDevice::GetDefaultPair(int* outPair, int, int, int, int, int, int)
{
    outPair[0] = 1;
    outPair[1] = 1;
}

void GfxDevice::ResetFrameStats()
{
    m_Stats.ResetFrameCounters();
}

void GfxDevice::BeginFrameStats()
{
    m_Stats.BeginFrameStats(GetTimeSinceStartup());
}

void GfxDevice::EndFrameStats()
{
    m_Stats.EndFrameStats(GetTimeSinceStartup());
}

void GfxDevice::SaveStats()
{
    // There is one saved set. What is counted between SaveStats and RestoreStats drops out of the
    // frame figures, and a second SaveStats before the restore replaces the first.
    m_SavedStats.CopyFrameFigures(m_Stats);
}

void GfxDevice::RestoreStats()
{
    m_Stats.CopyFrameFigures(m_SavedStats);
}

void GfxDevice::IssuePluginEvent(int eventID)
{
    InvokePluginRenderEvent(eventID);
}

ComputeBufferID GfxDevice::CreateBufferID()
{
    return AtomicIncrement(&g_BufferIDCounter);
}

void GfxDevice::SetBuiltinParamIndices(ShaderType stage, const BuiltinShaderParamIndices* indices)
{
    if (stage >= 0 && stage < kShaderTypeCount)
        m_BuiltinParamIndices[stage] = indices != nullptr ? indices : &m_NullParamIndices;
}

void GfxThreadableDevice::SetShadersMainThread(Tintora::SubProgram* const*, const Tintora::PropertySheet*)
{
    ErrorString("Don't call SetShadersMainThread on threadable device! Use GraphicsHelper instead");
}

GfxDevice& GetGfxDevice()
{
    return *g_GfxDevice;
}

GfxDevice& GetGfxDeviceUnchecked()
{
    return *g_GfxDevice;
}

GfxDevice* GetGfxDevicePtr()
{
    return g_GfxDevice;
}

bool IsGfxDeviceCreated()
{
    return g_GfxDevice != nullptr;
}

void SetGfxDevice(GfxDevice* device)
{
    g_GfxDevice = device;
}

GfxDevice& GetRealGfxDevice()
{
    return g_RealGfxDevice != nullptr ? *g_RealGfxDevice : *g_GfxDevice;
}

GfxDevice& GetRealGfxDeviceCopy()
{
    return GetRealGfxDevice();
}

void SetRealGfxDevice(GfxDevice* device)
{
    g_RealGfxDevice = device;
    // The calling thread becomes the owner, so the call belongs on the thread that is to drive the
    // device.
    SetGfxDeviceOwnerThread();
}

void SetGfxDeviceOwnerThread()
{
    g_GfxDeviceOwnerThread = CurrentThreadID();
    g_HasOwnerThread = true;
}

bool IsRealGfxDeviceThreadOwner()
{
    // Until an owner is recorded, every thread passes.
    return !g_HasOwnerThread || PlatformThreadEqual(g_GfxDeviceOwnerThread, CurrentThreadID());
}

void DestroyRealGfxDevice()
{
    delete g_RealGfxDevice;
    g_RealGfxDevice = nullptr;
}

void SetGfxThreadingMode(int mode)
{
    g_GfxThreadingMode = mode;
}

int GetGfxThreadingMode()
{
    return g_GfxThreadingMode;
}

void RegisterVBO(GfxDevice& device, VBO& vbo)
{
    vbo.InsertBefore(device.GetVBOList());
}

void UnregisterVBO(VBO& vbo)
{
    vbo.RemoveFromList();
}

void RecreateAllVBOs(GfxDevice& device)
{
    ListElement& list = device.GetVBOList();
    // The next link is read after Recreate returns, so Recreate must not unlink its VBO.
    for (ListElement* e = list.GetNext(); e != &list; e = e->GetNext())
        static_cast<VBO*>(e)->Recreate();
    if (IsGfxDeviceCreated())
        GetGfxDevice().GetDynamicVBO().Recreate();
}

void ResetAllVBOs(GfxDevice& device)
{
    ListElement& list = device.GetVBOList();
    for (ListElement* e = list.GetNext(); e != &list; e = e->GetNext())
        static_cast<VBO*>(e)->ForgetGpuBuffers();
}

void SetDeviceResourceReloaders(const DeviceResourceReloaders& reloaders)
{
    // Only hooks that are set replace the stored ones, so modules can install theirs in separate
    // calls; passing an empty hook does not remove one.
    if (reloaders.recreateRenderTextures)
        g_Reloaders.recreateRenderTextures = reloaders.recreateRenderTextures;
    if (reloaders.reloadShaderPrograms)
        g_Reloaders.reloadShaderPrograms = reloaders.reloadShaderPrograms;
    if (reloaders.reloadTextures)
        g_Reloaders.reloadTextures = reloaders.reloadTextures;
}

void ReloadDeviceResources(int flags)
{
    if ((flags & kReloadTextures) && g_Reloaders.reloadTextures)
        g_Reloaders.reloadTextures(true, true);
    if ((flags & kReloadShaderPrograms) && g_Reloaders.reloadShaderPrograms)
        g_Reloaders.reloadShaderPrograms();
    if ((flags & kReloadRenderTextures) && g_Reloaders.recreateRenderTextures)
        g_Reloaders.recreateRenderTextures();
}

void ApplyTexEnvBinding(int unit, int samplerUnit, const TexEnvBindingRecord& binding)
{
    GfxDevice& device = GetRealGfxDevice();
    // The flags pack three values: 0x132 gives dimension 2 from bits 0 to 3, then 3 from bits 4 to
    // 7, and true from bit 8. Units from 8 on get a texture but no transform.
    const TextureDimension dim = TextureDimension(binding.flags & 0xF);
    device.SetTexture(kShaderFragment, unit, samplerUnit, TextureID(binding.textureID), dim, binding.mipBias);
    if (unit < 8)
        device.SetTextureTransform(unit, dim, (binding.flags >> 4) & 0xF, (binding.flags & 0x100) != 0, binding.matrix);
}

// Writes one light's colour, position, spot direction and attenuation, the vectors in eye space.
// The view matrix must already be in the built-in values, as it is read from there.
void SetupVertexLightParams(GfxDevice& device, int index, const GfxVertexLight& light)
{
    if (index < 0 || index >= 8)
        return;
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    const Matrix4x4f& view = values.GetMatrixParam(kShaderMatOrrinMatrixV);
    // Relies on each of these parameters having eight consecutive enum entries, one per light
    // index.
    const auto vec = [&](int first) -> Vector4f&
    { return values.GetWritableVectorParam(BuiltinShaderVectorParam(first + index)); };

    vec(kShaderVecOrrinLightColor0) = Vector4f(light.color[0], light.color[1], light.color[2], light.color[3]);
    const Vector3f position(light.position[0], light.position[1], light.position[2]);
    if (light.type == kGfxLightDirectional)
    {
        // For a directional light, position holds a direction: it is transformed without
        // translation, negated and marked by w = 0.
        const Vector3f d = view.MultiplyVector3(position);
        vec(kShaderVecOrrinLightPosition0) = Vector4f(-d.x, -d.y, -d.z, 0.0f);
    }
    else
    {
        vec(kShaderVecOrrinLightPosition0) = Vector4f(view.MultiplyPoint3(position), 1.0f);
    }

    const float rangeSq = light.range * light.range;
    if (light.spotAngle > 0.0f)
    {
        const float angle = light.spotAngle / 360.0f * 2.0f * 3.1415927f;
        const Vector3f s =
            view.MultiplyVector3(Vector3f(light.spotDirection[0], light.spotDirection[1], light.spotDirection[2]));
        vec(kShaderVecOrrinSpotDirection0) = Vector4f(-s.x, -s.y, -s.z, 0.0f);
        // For 60 degrees, cosHalf is cos 30 = 0.866 and cosQuarter is cos 15 = 0.966, so scale is
        // about 10: (cosine - cosHalf) * scale rises from 0 at the cone's edge to 1 halfway in.
        const float cosHalf = std::cos(angle * 0.5f);
        const float cosQuarter = std::cos(angle * 0.25f);
        const float difference = cosQuarter - cosHalf;
        // A very narrow cone can round both cosines to the same value, which would divide by zero.
        const float scale = difference == 0.0f ? 1.0f : 1.0f / difference;
        vec(kShaderVecOrrinLightAtten0) = Vector4f(cosHalf, scale, light.quadAtten, rangeSq);
    }
    else
    {
        vec(kShaderVecOrrinSpotDirection0) = Vector4f(0, 0, 1, 0);
        // No cosine is below -1, so this threshold excludes no direction.
        vec(kShaderVecOrrinLightAtten0) = Vector4f(-1, 1, light.quadAtten, rangeSq);
    }
}

// Does in place what ConvertProjectionForDevice does to a copy, with both conditions passed in.
// Apply it once per matrix, as a second pass would halve the depth range again.
void AdjustProjectionForDevice(Matrix4x4f& matrix, bool usesGLConventions, bool invert)
{
    if (usesGLConventions)
        return;
    if (invert)
        for (int c = 0; c < 4; ++c)
            matrix.Get(1, c) = -matrix.Get(1, c);
    for (int c = 0; c < 4; ++c)
        matrix.Get(2, c) = 0.5f * matrix.Get(2, c) + 0.5f * matrix.Get(3, c);
}

void InvokePluginRenderEvent(int eventID)
{
    if (!IsGfxDeviceCreated())
        return;
    // The count is read again after every call: a plug-in may register another one from its callback.
    for (size_t i = 0; i < GetRenderPluginCount(); ++i)
    {
        RenderPluginEventFunction function = GetRenderPlugin(i);
        if (function == nullptr)
            continue;
        GfxDevice& device = GetRealGfxDevice();
        device.BeforePluginEvent();
        function(eventID);
        device.AfterPluginEvent();
    }
}
