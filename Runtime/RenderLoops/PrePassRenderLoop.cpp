/*
 * Draws a camera's opaque objects with deferred lighting: the base passes fill a normals buffer
 * plus the target's depth and stencil, the lights are gathered into a light buffer, and the final
 * passes draw the objects again with that buffer bound. RenderPrePassLoop checks what is needed,
 * sorts the list and runs the stages in that order, since each reads what the one before it wrote.
 * PrePassContext carries the loop, the sorted list and the batcher through them. Objects without a
 * pre-pass subshader are copied to the leftovers, and their depth may still be added before
 * lighting. A false return comes before anything is drawn, so the caller can take another path.
 */
#include "Runtime/RenderLoops/PrePassRenderLoop.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/ForwardLights.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightCulling.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/RenderUtilities.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/RenderLoops/CameraRendering.h"
#include "Runtime/RenderLoops/PrePassPrivate.h"
#include "Runtime/RenderLoops/RenderLoopDispatch.h"
#include "Runtime/RenderLoops/RendererCustomProperties.h"
#include "Runtime/Shaders/ImmediateDrawing.h"
#include "Runtime/Shaders/LightmapSetup.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "Runtime/Tintora/ShaderKeywords.h"
#include "Runtime/Utilities/Logging.h"

using Orrin::Material;

namespace
{
constexpr int kPrePassSubShaderSlot = 3;
constexpr int kPrePassDepthFormat24 = 2;
constexpr int kPrePassColorARGB = 0;
constexpr int kPrePassColorDepth = 1;
constexpr int kPrePassReadWriteLinear = 1;
constexpr int kPrePassPointFilter = 0;
constexpr int kPrePassLinearColorSpace = 1;
constexpr int kPrePassIntermediateRenderer = 9;
constexpr int kPrePassMeshClassID = 43;
constexpr int kPrePassMaterialHideFlags = 13;

constexpr const char kPrePassLightingShader[] = "Hidden/Internal-PrePassLighting";
constexpr const char kPrePassCollectShader[] = "Hidden/Internal-PrePassCollectShadows";
constexpr const char kPrePassCombineShader[] = "Hidden/Internal-CombineDepthNormals";

// The ambient colour in the space the shaders work in. In linear colour space r, g and b are
// converted and alpha is left alone; without render settings the result is all zero.
ColorRGBAf PrePassAmbient()
{
    RenderSettings* settings = GetRenderSettingsPtr();
    ColorRGBAf c = settings != nullptr ? settings->m_AmbientLight : ColorRGBAf(0, 0, 0, 0);
    if (GetActiveColorSpace() == kPrePassLinearColorSpace)
        c = ColorRGBAf(GammaToLinearSpace(c.r), GammaToLinearSpace(c.g), GammaToLinearSpace(c.b), c.a);
    return c;
}

// Turns a held instance ID back into a pointer on each use, so an object destroyed in the meantime
// gives null instead of a dangling pointer. The class check comes before the static_cast, which
// would otherwise accept an object of another type.
template <class T>
T* PrePassResolve(int id, int classID)
{
    Object* object = Object::IDToPointer(id);
    return object != nullptr && object->GetClassID() == classID ? static_cast<T*>(object) : nullptr;
}

// Returns the material behind id, or makes one from the named shader and stores its ID through the
// reference. When the shader is not found id stays as it was, so the next call tries again.
Material* PrePassMaterial(int& id, const char* shaderName)
{
    if (Material* existing = PrePassResolve<Material>(id, Material::kClassID))
        return existing;
    Shader* shader = FindShader(GetScriptMapper(), shaderName);
    if (shader == nullptr)
        return nullptr;
    Material* material = Material::CreateMaterial(*shader, kPrePassMaterialHideFlags);
    id = material->GetInstanceID();
    return material;
}

Mesh* PrePassMesh(int& id, const char* name)
{
    if (Mesh* existing = PrePassResolve<Mesh>(id, kPrePassMeshClassID))
        return existing;
    Object* object = GetBuiltinResourceManager().GetResource(kPrePassMeshClassID, name);
    // A failed lookup stores 0, so the next call asks the resource manager again instead of
    // keeping an ID that no longer resolves.
    id = object != nullptr ? object->GetInstanceID() : 0;
    return static_cast<Mesh*>(object);
}

// An index already chosen for the object wins over the shader's own pre-pass slot. A result of -1
// means the object cannot be drawn here; the base stage moves it to the leftovers and the final
// stage skips it, so both have to ask this same function.
int PrePassSubShader(const RenderObject& object)
{
    if (object.subShaderIndex != -1)
        return object.subShaderIndex;
    Tintora::RuntimeShader* form = object.shader != nullptr ? object.shader->GetRuntimeShader() : nullptr;
    return form != nullptr ? form->lightModeSubShader[kPrePassSubShaderSlot] : -1;
}

// Unlike PrePassSubShader this ignores object.subShaderIndex and reads the shader's slot alone. A
// -1 needs no test by the caller, because PrePassPasses turns it into null.
int PrePassShaderIndex(const RenderObject& object)
{
    Tintora::RuntimeShader* form = object.shader != nullptr ? object.shader->GetRuntimeShader() : nullptr;
    return form != nullptr ? form->lightModeSubShader[kPrePassSubShaderSlot] : -1;
}

// Points into the runtime shader's own pass list, so the result must not be kept beyond that
// shader. A missing shader or runtime form and an index out of range, -1 included, all give null.
const std::vector<Tintora::Pass*>* PrePassPasses(Shader* shader, int sub)
{
    Tintora::RuntimeShader* form = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (form == nullptr || sub < 0 || sub >= form->GetSubShaderCount())
        return nullptr;
    return &form->subShaders[size_t(sub)]->passes;
}

// Gives back a created texture that is registered with the loop, or null. On either failure the
// buffer is released here, so callers never release anything themselves and only have to handle
// null.
RenderTexture* PrePassTemporary(RenderLoop& loop, int width, int height, int depthFormat, int colorFormat,
                                uint32_t flags)
{
    RenderTexture* texture = GetRenderBufferManager().GetTempBuffer(width, height, depthFormat, colorFormat, flags,
                                                                    kPrePassReadWriteLinear, 1);
    if (texture == nullptr)
        return nullptr;
    texture->SetFilterMode(kPrePassPointFilter);
    if (!texture->IsCreated() && !texture->Create())
    {
        GetRenderBufferManager().ReleaseTempBuffer(texture);
        return nullptr;
    }
    if (!AddTemporaryTexture(loop, texture))
    {
        GetRenderBufferManager().ReleaseTempBuffer(texture);
        return nullptr;
    }
    return texture;
}

// Pairs the colour surface of one texture with the depth surface of another. The base stage uses
// it to write normals while filling the target's own depth and stencil, which the later stages
// rely on.
void PrePassBind(RenderTexture* colorOf, RenderTexture& depthOf, RenderTexture* active, uint32_t flags)
{
    RenderSurfaceHandle color = colorOf->GetColorSurface();
    RenderTexture::SetActiveSurfaces(1, &color, depthOf.GetDepthSurface(), active, 0, -1, flags);
}

void PrePassClear(uint32_t bits, float r, float g, float b, float a)
{
    const float color[4] = {r, g, b, a};
    GetGfxDevice().Clear(bits, color, 1.0f, 0);
}

// Widens the bounds to hold the box. From the empty start of +infinity and -infinity, a first box
// spanning -2 to 3 in x gives min(inf, -2) = -2 and max(-inf, 3) = 3, so no first-box case is
// needed.
void GrowPrePassReceivers(PrePassReceiverBounds& bounds, const AABB& box)
{
    const Vector3f lo = box.GetMin(), hi = box.GetMax();
    bounds.values[0] = std::min(bounds.values[0], lo.x);
    bounds.values[1] = std::min(bounds.values[1], lo.y);
    bounds.values[2] = std::min(bounds.values[2], lo.z);
    bounds.values[3] = std::max(bounds.values[3], hi.x);
    bounds.values[4] = std::max(bounds.values[4], hi.y);
    bounds.values[5] = std::max(bounds.values[5], hi.z);
}

// What every stage reads of one object's batch, compared with the last object that started one.
struct PrePassBatchKey
{
    // The defaults match no real object: the stages dereference the material they are given, so
    // the null one here makes the first object start a batch.
    int transformType = -1;
    const Material* material = nullptr;
    const Shader* shader = nullptr;
    int sub = -1;
    int lightmapIndex = -1;
    Vector4f scaleOffset = Vector4f(0, 0, 0, 0);
    float invScale = 0;
    float lodFade = 0;
    uint32_t propertiesHash = 0;
    bool staticBatched = false;
};

bool ContinuesBatch(const PrePassBatchKey& a, const PrePassBatchKey& b, bool finalPass)
{
    if (a.transformType != b.transformType || a.material != b.material || a.shader != b.shader || a.sub != b.sub ||
        a.propertiesHash != b.propertiesHash)
        return false;
    if (finalPass)
        return a.lightmapIndex == b.lightmapIndex && a.scaleOffset.x == b.scaleOffset.x &&
               a.scaleOffset.y == b.scaleOffset.y && a.scaleOffset.z == b.scaleOffset.z &&
               a.scaleOffset.w == b.scaleOffset.w && std::fabs(a.invScale - b.invScale) < 1e-6f &&
               std::fabs(a.lodFade - b.lodFade) < 1e-6f;
    return std::fabs(a.invScale - b.invScale) < 1e-6f && std::fabs(a.lodFade - b.lodFade) < 0.0625f;
}

PrePassBatchKey MakePrePassBatchKey(const RenderObject& object, int sub, int lightmapIndex,
                                    const Vector4f& scaleOffset)
{
    const VisibleNode& node = *object.visibleNode;
    PrePassBatchKey key;
    key.transformType = node.transformType;
    key.material = object.material;
    key.shader = object.shader;
    key.sub = sub;
    key.lightmapIndex = lightmapIndex;
    key.scaleOffset = scaleOffset;
    key.invScale = node.invScale;
    key.lodFade = node.lodFade;
    key.propertiesHash = node.renderer->GetCustomPropertiesHash();
    key.staticBatched = node.renderer->GetStaticBatchIndex() != 0;
    return key;
}

// A statically batched object with the batch's keys continues it; any other starts a new one.
void AdvancePrePassBatch(PrePassContext& context, const PrePassBatchKey& key, PrePassBatchKey& started,
                         int& batchCount, bool finalPass)
{
    // batchCount is the number of objects that followed the one that started the batch: 0 for the
    // starter, 1 for the second, 2 for the third. The stages compare it with 1 to decide whether
    // state has to be set again.
    if (key.staticBatched && ContinuesBatch(key, started, finalPass))
    {
        ++batchCount;
        return;
    }
    // What is queued belongs to the previous key, so it is flushed before the caller sets scale,
    // fade, properties or a pass for the new one.
    context.batcher.Flush();
    batchCount = 0;
    started = key;
}

// Treats probe data without cells like no probe data, so callers need only one null test before
// interpolating.
const LightProbes* PrePassProbes()
{
    const LightProbes* probes = GetLightProbes();
    return probes != nullptr && probes->GetCellCount() > 0 ? probes : nullptr;
}

// Draws the pre-pass base passes into normals and, for each object, writes a stencil reference
// that describes it to the light stage. Along the way it sorts out the leftovers and grows the
// bounds of the shadow receivers. The returned texture is the normals argument itself.
RenderTexture* RenderPrePassBase(PrePassContext& context, RenderTexture& target, const LayerStencilTable& table,
                                 RenderObjectList& leftovers, PrePassReceiverBounds& receiverBounds,
                                 RenderTexture* normals)
{
    GfxDevice& device = GetGfxDevice();
    RenderLoop& loop = *context.loop;
    Camera& camera = *loop.camera;
    device.SetNormalizationBackface(kNormalizationDisabled, false);
    StencilStateDesc desc;
    desc.stencilEnable = 1;
    desc.readMask = 0xFF;
    // The write mask leaves out bit 4 (0x10), so the replace operation stores every bit of the
    // reference but that one, which keeps the value it had.
    desc.writeMask = 0xEF;
    desc.stencilFuncFront = desc.stencilFuncBack = kFuncAlways;
    desc.stencilPassOpFront = desc.stencilPassOpBack = kStencilOpReplace;
    const DeviceStencilState* stencil = device.CreateStencilState(desc);

    // A camera that does not clear keeps the depth already in the target. Only the normals colour
    // is cleared then, and objects here are tested against that earlier depth.
    const bool keepDepth = camera.GetClearFlags() == Camera::kDontClear;
    PrePassBind(normals, target, normals, keepDepth ? 4 : 12);
    PrePassClear(keepDepth ? kGfxClearColor : kGfxClearAll, 0, 0, 0, 0);
    device.SetViewMatrix(loop.worldToCamera);

    LightmapSettings* lightmaps = GetLightmapSettings();
    // With m_LightmapsMode at 1 probe-lit objects are not marked as such in the stencil, so they
    // keep the realtime-only bit unless they are lightmapped. The final stage does not look at
    // this mode when it adds probe light.
    const bool probes = PrePassProbes() != nullptr && (lightmaps == nullptr || lightmaps->m_LightmapsMode != 1);
    const float shadowDistance = loop.shadowCullData != nullptr ? loop.shadowCullData->shadowDistance : 0.0f;
    const Matrix4x4f& m = loop.worldToCamera;
    RenderObjectList& objects = *context.objects;
    leftovers.reserve(std::max(leftovers.size(), objects.size() / 16));

    PrePassBatchKey started;
    int batchCount = 0;
    int lastPass = -1, lastRef = -1;
    const VertexChannelMap* lastChannels = nullptr;
    for (int index : context.order)
    {
        const RenderObject& object = objects[size_t(index)];
        const VisibleNode& node = *object.visibleNode;
        BaseRenderer& renderer = *node.renderer;
        const int sub = PrePassSubShader(object);
        bool inRange = object.viewDepth <= shadowDistance;
        // An object past the shadow distance may still reach into it. The box extents weighted by
        // the absolute values of the view matrix's third row give its half size along the view
        // direction. With a distance of 50, a viewDepth of 52 and a reach of 3, 52 - 3 = 49 counts
        // as in range.
        if (!inRange)
        {
            const Vector3f e = node.worldAABB.GetExtent();
            const float reach = std::fabs(m.m_Data[2]) * e.x + std::fabs(m.m_Data[6]) * e.y +
                                std::fabs(m.m_Data[10]) * e.z;
            inRange = object.viewDepth - reach <= shadowDistance;
        }
        const bool receiver = inRange && renderer.GetReceiveShadows();
        // No pre-pass subshader: the object is copied out for the caller. It must still grow the
        // receiver bounds, as shadows can fall on it whichever path draws it.
        if (sub == -1)
        {
            if (receiver)
                GrowPrePassReceivers(receiverBounds, node.worldAABB);
            leftovers.push_back(object);
            continue;
        }

        const PrePassBatchKey key = MakePrePassBatchKey(object, sub, -1, Vector4f(0, 0, 0, 0));
        AdvancePrePassBatch(context, key, started, batchCount, false);
        SetObjectScaleAndLODFade(device, node.lodFade, node.invScale);
        ApplyCustomProperties(renderer, *object.material, *object.shader, sub);

        // Indices 0 to 253 count as lightmapped; negative ones and those from 254 up do not.
        const bool lightmapped = renderer.GetLightmapIndex() >= 0 && renderer.GetLightmapIndex() < 254;
        const bool probeLit = probes && int(renderer.GetRendererType()) != kPrePassIntermediateRenderer &&
                              renderer.GetUseLightProbes();
        // Slot 0 of the table holds the layer mask, so the entry for a layer sits one further on.
        // It is -1 for a layer without a stencil bit.
        const int layerBit = table.values[renderer.GetLayer() + 1];
        const int ref = PrePassStencilReference(lightmapped, probeLit, inRange, layerBit);
        const std::vector<Tintora::Pass*>* passes = PrePassPasses(object.shader, sub);
        if (passes == nullptr)
            continue;
        for (int j = 0; j < int(passes->size()); ++j)
        {
            if ((*passes)[size_t(j)]->GetLightMode() != Tintora::kLightModePrepassBase)
                continue;
            // The reference is device state shared by the whole batch, so a change of pass or
            // reference has to draw what is queued first. Resetting the count makes the next
            // object set the pass again too.
            if (j != lastPass || ref != lastRef)
            {
                context.batcher.Flush();
                batchCount = 0;
            }
            // A batch that goes on keeps the pass set for its first objects.
            if (j != lastPass || ref != lastRef || batchCount <= 1)
            {
                // The stencil state is set before the pass, and RenderPrePassLoop has turned off
                // stencil setting by passes for this stage, so that the pass does not replace it.
                device.SetStencilState(stencil, ref);
                lastChannels = object.material->SetPassWithShader(j, object.shader, sub);
                lastPass = j;
                lastRef = ref;
            }
            // A pass that draws nothing here still receives shadows.
            if (receiver)
                GrowPrePassReceivers(receiverBounds, node.worldAABB);
            // Null channels mean the pass could not be set up for drawing, so nothing is queued.
            if (lastChannels != nullptr)
                context.batcher.Add(&renderer, object.subsetIndex, lastChannels, node.worldMatrix,
                                    node.transformType);
        }
    }
    context.batcher.Flush();
    return normals;
}

// OpenGL ES 2 cannot sample the target's depth: the base passes draw once more into a depth texture.
RenderTexture* RenderPrePassDepthOnly(PrePassContext& context)
{
    // Draws each object directly instead of through the batcher, so state can change freely
    // between objects without a flush. The view matrix is set again after the new target is bound.
    // A null result lets the caller go on with the target's own depth.
    RenderLoop& loop = *context.loop;
    RenderTexture* depth = PrePassTemporary(loop, -1, -1, kPrePassDepthFormat24, kPrePassColorDepth, 0);
    if (depth == nullptr)
        return nullptr;
    RenderTexture::SetActive(depth, 0, -1, 0);
    GfxDevice& device = GetGfxDevice();
    PrePassClear(kGfxClearAll, 0, 0, 0, 0);
    device.SetViewMatrix(loop.worldToCamera);
    for (int index : context.order)
    {
        const RenderObject& object = (*context.objects)[size_t(index)];
        const int p = PrePassShaderIndex(object);
        const std::vector<Tintora::Pass*>* passes = PrePassPasses(object.shader, p);
        if (passes == nullptr)
            continue;
        const VisibleNode& node = *object.visibleNode;
        BaseRenderer& renderer = *node.renderer;
        SetObjectScaleAndLODFade(device, node.lodFade, node.invScale);
        ApplyCustomProperties(renderer, *object.material, *object.shader, p);
        for (int j = 0; j < int(passes->size()); ++j)
        {
            if ((*passes)[size_t(j)]->GetLightMode() != Tintora::kLightModePrepassBase)
                continue;
            const VertexChannelMap* channels = object.material->SetPassWithShader(j, object.shader, p);
            if (channels == nullptr)
                continue;
            SetDeviceWorldMatrix(node.worldMatrix, node.transformType);
            renderer.Render(object.subsetIndex, *channels);
        }
    }
    return depth;
}

// Draws the objects a second time, into the camera target, combining the light buffer with
// lightmaps, probes and ambient. It has to run after the lighting stage, and with the same order
// and subshader choice as the base stage, so that both draw the same objects.
void RenderPrePassFinal(PrePassContext& context, RenderTexture& target, RenderTexture* lightBuffer, bool hdr,
                        bool linear)
{
    GfxDevice& device = GetGfxDevice();
    RenderLoop& loop = *context.loop;
    Camera& camera = *loop.camera;
    device.SetNormalizationBackface(kNormalizationDisabled, false);
    RenderTexture::SetActive(&target, 0, -1, 0);
    // Conversion on write is wanted only for a non-HDR target in linear space that is itself
    // marked sRGB. It is turned off again at the end so that later draws do not inherit it.
    device.SetSRGBWrite(!hdr && linear && target.GetSRGBReadWrite());
    ClearCamera(camera, true);

    static PersistentPropertyName s_LightBufferName("_LightBuffer");
    const FastPropertyName lightBufferName = s_LightBufferName.Get();
    Tintora::PropertySheet* global = Tintora::GetGlobalProperties();
    if (global != nullptr)
    {
        // Without a light buffer a plain texture is bound, so the shaders do not sample one left
        // from an earlier camera. Which one depends on hdr, as the keyword below does: black with
        // HDR, white without. The two choices have to stay in step.
        if (lightBuffer != nullptr)
            global->SetTexture(lightBufferName.index, lightBuffer);
        else
            global->SetTextureWithScaleOffset(lightBufferName.index,
                                              hdr ? Texture2D::GetBlackTexture() : Texture2D::GetWhiteTexture(), 1,
                                              1, 0, 0);
    }
    static const int hdrKeyword = GetShaderKeywordIndex("HDR_LIGHT_PREPASS_ON");
    if (hdr)
        SetGlobalShaderKeywords(GetGlobalShaderKeywords() | ShaderKeywordMask(hdrKeyword));
    else
        SetGlobalShaderKeywords(GetGlobalShaderKeywords() & ~ShaderKeywordMask(hdrKeyword));

    const ColorRGBAf ambient = PrePassAmbient();
    LightmapSettings* lightmaps = GetLightmapSettings();
    const LightProbes* probes = PrePassProbes();
    PrePassBatchKey started;
    int batchCount = 0;
    int lastPass = -1;
    for (int index : context.order)
    {
        const RenderObject& object = (*context.objects)[size_t(index)];
        const int sub = PrePassSubShader(object);
        if (sub == -1)
            continue;
        const VisibleNode& node = *object.visibleNode;
        BaseRenderer& renderer = *node.renderer;
        // Statically batched objects use the identity tiling instead of the renderer's own. Their
        // keys then agree on tiling, so neighbours with the same lightmap can stay in one batch.
        const Vector4f scaleOffset =
            object.staticBatchIndex != 0 ? Vector4f(1, 1, 0, 0) : renderer.GetLightmapTilingOffset();
        const PrePassBatchKey key = MakePrePassBatchKey(object, sub, object.lightmapIndex, scaleOffset);
        AdvancePrePassBatch(context, key, started, batchCount, true);
        SetObjectScaleAndLODFade(device, node.lodFade, node.invScale);
        ApplyCustomProperties(renderer, *object.material, *object.shader, sub);
        const std::vector<Tintora::Pass*>* passes = PrePassPasses(object.shader, sub);
        if (passes == nullptr)
            continue;
        for (int j = 0; j < int(passes->size()); ++j)
        {
            if ((*passes)[size_t(j)]->GetLightMode() != Tintora::kLightModePrepassFinal)
                continue;
            if (j != lastPass)
            {
                context.batcher.Flush();
                batchCount = 0;
            }
            const VertexChannelMap* channels;
            // From the third object of a batch on, the lightmap and SH constants set before are
            // reused. For the lightmap this holds because the key compares index and tiling; a new
            // field that SetupLightmapForObject depends on would have to join the key as well.
            if (j == lastPass && batchCount > 1)
                channels = object.material->SetPassWithShader(j, object.shader, sub);
            else
            {
                SetupLightmapForObject(lightmaps, object.lightmapIndex, scaleOffset, false);
                // Starts at zero, so an object that takes no probes is lit by ambient alone.
                float sh[kLightProbeCoefficientCount] = {};
                if (probes != nullptr && int(renderer.GetRendererType()) != kPrePassIntermediateRenderer &&
                    renderer.GetUseLightProbes())
                {
                    int cell = -1;
                    float weights[4];
                    const Vector3f at = renderer.GetLightProbePosition(node.worldAABB.GetCenter());
                    InterpolateLightProbes(*probes, at, &renderer, sh, cell, weights);
                }
                // Ambient is added after the interpolation, on top of the probe light. The first
                // three coefficients hold one value each for red, green and blue.
                sh[0] += ambient.r * 3.5449078f;
                sh[1] += ambient.g * 3.5449078f;
                sh[2] += ambient.b * 3.5449078f;
                // The constants must be in place before SetPassWithShader applies the pass that
                // reads them.
                SetSHConstants(sh);
                channels = object.material->SetPassWithShader(j, object.shader, sub);
                lastPass = j;
            }
            if (channels != nullptr)
                context.batcher.Add(&renderer, object.subsetIndex, channels, node.worldMatrix, node.transformType);
        }
    }
    context.batcher.Flush();
    device.SetSRGBWrite(false);
}

// Makes the depth-normals texture only when bit 2 of the camera's depth texture mode asks for it.
// A missing material or buffer is no failure of the pre-pass: the output then stays at its
// default.
void RenderPrePassDepthNormals(RenderLoop& loop, RenderTexture& target, PrePassOutputs& out)
{
    Camera& camera = *loop.camera;
    if ((camera.GetDepthTextureMode() & 2u) == 0)
        return;
    Material* combine = GetPrePassCombineMaterial();
    if (combine == nullptr)
        return;
    RenderTexture* texture = PrePassTemporary(loop, -1, -1, 0, kPrePassColorARGB, 0);
    if (texture == nullptr)
        return;
    RenderTexture::SetActive(texture, 0, -1, 0);
    PrePassClear(kGfxClearColor, 0.5f, 0.5f, 1.0f, 1.0f);
    BlitMaterial(nullptr, texture, *combine, 0, false);
    static PersistentPropertyName s_DepthNormalsName("_CameraDepthNormalsTexture");
    const FastPropertyName name = s_DepthNormalsName.Get();
    if (Tintora::PropertySheet* global = Tintora::GetGlobalProperties())
        global->SetTexture(name.index, texture);
    out.depthNormalsTexture = texture;
    // The blit left the new texture bound, so the camera target is made active again for whatever
    // is drawn next.
    RenderTexture::SetActive(&target, 0, -1, 0);
}

// Once per missing piece: the message names what is missing and repeats only after it came back.
bool ReportPrePassMissing(const char* what)
{
    static std::string* reported = new std::string();
    if (*reported != what)
        ErrorString(std::string("Light pre-pass: ") + what + " is missing; drawing with the forward path");
    *reported = what;
    // The result is always false, so a caller can report and leave in one statement.
    return false;
}

void ForgetPrePassMissing()
{
    ReportPrePassMissing("");
}
} // namespace

PrePassStatics& GetPrePassStatics()
{
    // The statics hold instance IDs and not pointers, so each getter resolves its object anew and
    // can replace one that has gone.
    static PrePassStatics statics;
    return statics;
}

Material* GetPrePassLightingMaterial()
{
    return PrePassMaterial(GetPrePassStatics().lightingMaterial, kPrePassLightingShader);
}

Material* GetPrePassCollectMaterial()
{
    return PrePassMaterial(GetPrePassStatics().collectMaterial, kPrePassCollectShader);
}

Material* GetPrePassCombineMaterial()
{
    return PrePassMaterial(GetPrePassStatics().combineMaterial, kPrePassCombineShader);
}

Mesh* GetPrePassIcosahedron()
{
    return PrePassMesh(GetPrePassStatics().icosahedron, "icosahedron.fbx");
}

Mesh* GetPrePassIcosphere()
{
    return PrePassMesh(GetPrePassStatics().icosphere, "icosphere.fbx");
}

Mesh* GetPrePassPyramid()
{
    return PrePassMesh(GetPrePassStatics().pyramid, "pyramid.fbx");
}

// Hands out stencil bits 3, 2, 1 and 0 to the first four layers in the mask, lowest layer first.
// Slot 0 keeps the mask, slots 1 to 32 the bit of each layer or -1, and slot 33 the number of
// layers. For mask 0x104, layer 2 gets bit 3 in slot 3, layer 8 gets bit 2 in slot 9, and slot 33
// ends at 2.
void BuildLayerStencilTable(LayerStencilTable& table, uint32_t mask)
{
    table.values[0] = int32_t(mask);
    for (int i = 1; i <= 32; ++i)
        table.values[i] = -1;
    table.values[33] = 0;
    int bit = 3;
    for (int layer = 0; layer < 32; ++layer)
    {
        if ((mask & (1u << layer)) == 0)
            continue;
        // Only four bits are available. A fifth layer keeps -1 but is still counted, so a value
        // above 4 in slot 33 tells that some layers got no bit.
        if (table.values[33] <= 3)
            table.values[layer + 1] = bit;
        --bit;
        ++table.values[33];
    }
}

// Collects the layers that at least one light leaves out, as only those need a stencil bit. Masks
// 0xFFFFFFFF and 0xFFFFFEFF combine to 0xFFFFFEFF, whose complement 0x100 is layer 8.
uint32_t PrePassExcludedLayers()
{
    LightManager& lights = GetLightManager();
    if (lights.First() == nullptr)
        return 0;
    uint32_t lit = 0xFFFFFFFFu;
    for (Light* light = lights.First(); light != nullptr; light = lights.Next(light))
        if (light->GetCullingMask() != 0)
            lit &= light->GetCullingMask();
    return ~lit;
}

// Strict order for std::sort. Sorting layer, order and queue come first because they are set for
// drawing order; lightmap, static batch and material follow so that objects able to share a batch
// end up side by side, and distance only settles what is left.
bool PrePassSortLess(const RenderObject& a, const RenderObject& b)
{
    if (a.sortingLayer != b.sortingLayer)
        return a.sortingLayer < b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder)
        return a.sortingOrder < b.sortingOrder;
    if (a.queue != b.queue)
        return a.queue < b.queue;
    if (a.lightmapIndex != b.lightmapIndex)
        return a.lightmapIndex < b.lightmapIndex;
    // Higher indices come first, which puts batched objects ahead of those with index 0.
    if (a.staticBatchIndex != b.staticBatchIndex)
        return a.staticBatchIndex > b.staticBatchIndex;
    if (a.material != b.material)
    {
        // Materials are compared by instance ID rather than by address, with null counting as 0.
        // Equal IDs fall through to the distance.
        const int ia = a.material != nullptr ? a.material->GetInstanceID() : 0;
        const int ib = b.material != nullptr ? b.material->GetInstanceID() : 0;
        if (ia != ib)
            return ia < ib;
    }
    if (a.sortDistance != b.sortDistance)
        return a.sortDistance > b.sortDistance;
    // Compared as unsigned 16-bit values, larger first: a -1 would count as 65535 and come before
    // 3.
    return uint16_t(a.distanceSortingOrder) > uint16_t(b.distanceSortingOrder);
}

// Packs what the light stage must know about a pixel into one stencil value. Baked light of either
// kind drops the realtime-only bit. A lightmapped object in shadow range with layer bit 2 gets the
// covered bit plus 1 << 2 = 4; a layer bit of -1 adds nothing.
int PrePassStencilReference(bool lightmapped, bool probeLit, bool inShadowRange, int layerBit)
{
    int ref = kPrePassStencilCovered | kPrePassStencilRealtimeOnly;
    if (probeLit || lightmapped)
        ref = kPrePassStencilCovered;
    if (!inShadowRange)
        ref |= kPrePassStencilBeyondShadows;
    if (layerBit >= 0)
        ref |= 1 << layerBit;
    return ref;
}

bool RenderPrePassLoop(RenderLoop& loop, RenderObjectList& objects, RenderObjectList& leftovers,
                       PrePassOutputs& out, ActiveLights& activeLights, bool linear)
{
    // Reset before the checks, so a false return never leaves textures of an earlier call in the
    // outputs.
    out = PrePassOutputs();
    Camera& camera = *loop.camera;
    GfxDevice& device = GetGfxDevice();

    // What the stages need is checked first, so a missing piece leaves nothing half drawn.
    RenderTexture* target = camera.GetCurrentRenderTarget();
    if (target == nullptr || (!target->IsCreated() && !target->Create()) || target->GetDepthSurface() == nullptr)
        return ReportPrePassMissing("the camera's intermediate render target");
    if (GetPrePassLightingMaterial() == nullptr)
        return ReportPrePassMissing("the shader \"Hidden/Internal-PrePassLighting\"");
    if (GetPrePassIcosahedron() == nullptr || GetPrePassIcosphere() == nullptr || GetPrePassPyramid() == nullptr)
        return ReportPrePassMissing("a light mesh (\"icosahedron.fbx\", \"icosphere.fbx\", \"pyramid.fbx\")");
    // Asked for last, so that no buffer is taken when one of the other checks fails.
    RenderTexture* normals = PrePassTemporary(loop, -1, -1, 0, kPrePassColorARGB, 0);
    if (normals == nullptr)
        return ReportPrePassMissing("the normals buffer");
    ForgetPrePassMissing();

    PrePassContext context;
    context.loop = &loop;
    context.objects = &objects;
    if (!objects.empty())
    {
        context.order.resize(objects.size());
        // The order is the identity and holds positions, not objects. It therefore stays valid
        // through the sort below and then walks the sorted list; the stages index objects through
        // it and must not change the list's size.
        for (size_t i = 0; i < objects.size(); ++i)
            context.order[i] = int(i);
        std::sort(objects.begin(), objects.end(), PrePassSortLess);
    }

    Vector4f shadowFade, fadeCenterAndType;
    CalculateShadowFade(camera, 1.0f, shadowFade, fadeCenterAndType);
    BuiltinShaderParamValues& params = device.GetBuiltinParamValues();
    params.SetVectorParam(kShaderVecOrrinLightmapFade, shadowFade);
    params.SetVectorParam(kShaderVecOrrinShadowFadeCenterAndType, fadeCenterAndType);
    const ColorRGBAf ambient = PrePassAmbient();
    params.SetVectorParam(kShaderVecOrrinAmbient, Vector4f(ambient.r, ambient.g, ambient.b, ambient.a));

    LayerStencilTable table;
    BuildLayerStencilTable(table, PrePassExcludedLayers());
    // Off while the base and light stages manage the stencil themselves, and on again before the
    // final passes. Nothing returns in between; an early exit added there would have to restore
    // it.
    Tintora::SetPassesSetStencil(false);
    const float inf = std::numeric_limits<float>::infinity();
    // Minimum above maximum marks the bounds as empty, and they stay that way when no object
    // receives shadows.
    PrePassReceiverBounds receivers = {{inf, inf, inf, -inf, -inf, -inf}};

    RenderPrePassBase(context, *target, table, leftovers, receivers, normals);
    // The first choice for the depth output is the normals texture. The OpenGL ES branches below
    // replace it with a texture that holds only depth and say so through depthBoundAlone.
    out.depthTexture = normals;

    uint32_t depthTextureID = target->GetDepthTextureID().m_ID;
    RenderSurfaceHandle color = normals->GetColorSurface();
    RenderSurfaceHandle depth = target->GetDepthSurface();
    RenderTexture* depthOnly = nullptr;
    if (device.GetRenderer() == kGfxRendererOpenGLES20)
    {
        depthOnly = RenderPrePassDepthOnly(context);
        // If the extra depth texture could not be made, the ID and surfaces taken from the target
        // above stay in use.
        if (depthOnly != nullptr)
        {
            out.depthTexture = depthOnly;
            out.depthBoundAlone = true;
            depthTextureID = depthOnly->GetTextureID().m_ID;
            color = depthOnly->GetColorSurface();
            depth = depthOnly->GetDepthSurface();
        }
    }

    Shader* depthShader = FindShader(GetScriptMapper(), "Hidden/Camera-DepthTexture");
    const ActiveLight* main = activeLights.GetMainLight();
    const bool shadowedMain = main != nullptr && main->light->GetType() == kLightDirectional &&
                              main->light->GetShadowType() != 0;
    // The leftovers are not in the depth yet, so shadows collected from it would miss them. They
    // are added when the main directional light casts shadows or when bit 1 of the camera's depth
    // texture mode asks for a depth texture.
    if (GetGraphicsCaps().hasDepthTextures && !leftovers.empty() && depthShader != nullptr &&
        (shadowedMain || (camera.GetDepthTextureMode() & 1u) != 0))
    {
        RenderObjectList receiving;
        const RenderObjectList* list = &leftovers;
        // When depth is needed for shadows alone, only leftovers that receive them and whose
        // active subshader has a collector pass are drawn. A camera that wants the depth texture
        // gets them all.
        if ((camera.GetDepthTextureMode() & 1u) == 0)
        {
            receiving.reserve(leftovers.size() / 4);
            for (const RenderObject& object : leftovers)
            {
                Tintora::RuntimeShader* form = object.shader != nullptr ? object.shader->GetRuntimeShader() : nullptr;
                if (object.visibleNode->renderer->GetReceiveShadows() && form != nullptr &&
                    form->GetActiveSubShader().shadowCollectorPass != -1)
                    receiving.push_back(object);
            }
            list = &receiving;
        }
        if (!list->empty())
        {
            // With the OpenGL ES 2 texture in use the leftovers must go there, as that is what the
            // lights will sample; otherwise they go to the target's depth.
            RenderTexture::SetActiveSurfaces(1, &color, depth, depthOnly != nullptr ? depthOnly : target, 0, -1, 0);
            RenderObjectListWithReplacement(*list, *depthShader, "RenderType");
        }
    }

    // The copy is taken after the leftovers are drawn so that it includes them. The lights can
    // then sample it while the target's own depth stays bound for testing; if no copy could be
    // made, the earlier depth ID is used.
    if (device.GetRenderer() == kGfxRendererOpenGLES30)
    {
        if (RenderTexture* copy = PrePassTemporary(loop, -1, -1, target->GetDepthFormat(), kPrePassColorDepth,
                                                   RenderBufferManager::kTempBufferDepthOption))
        {
            device.ResolveDepthIntoTexture(copy->GetColorSurface(), copy->GetDepthSurface());
            out.depthTexture = copy;
            depthTextureID = copy->GetTextureID().m_ID;
            out.depthBoundAlone = true;
        }
    }

    RenderTexture* lightBuffer = nullptr;
    out.screenSpaceShadows = RenderPrePassLighting(context, activeLights, *target, depthTextureID, *normals,
                                                   lightBuffer, shadowFade, table, receivers);
    Tintora::SetPassesSetStencil(true);

    RenderPrePassFinal(context, *target, lightBuffer, camera.IsUsingHDR(), linear);
    // The light buffer is registered with the loop only once the final stage has read it. Until
    // then this function alone holds it, so a return added in between would have to deal with it.
    if (lightBuffer != nullptr)
        AddTemporaryTexture(loop, lightBuffer);

    RenderPrePassDepthNormals(loop, *target, out);
    // The stages change the view matrix and normalization, so both are put back to the camera's
    // values before the caller draws on.
    device.SetViewMatrix(loop.worldToCamera);
    device.SetNormalizationBackface(kNormalizationDisabled, false);
    return true;
}
