/*
 * Draws one list of visible objects, opaque or transparent, in forward rendering.
 * RenderForwardLoop creates a ForwardRenderState for a single call: Build picks each object's
 * sub-shader, gathers its lights into a shared buffer, notes which lights need shadow maps and
 * sorts the accepted passes; Perform then renders those maps, clears if asked and walks the sorted
 * passes. Build has to come first, because Perform reads the per-object data, light blocks and
 * pass entries it leaves behind. Consecutive passes with equal state share one set-up and go
 * through the batcher, while additive passes draw directly, once per light. The free functions at
 * the end hold the rules for ordering, pass acceptance, queue callbacks and light falloff.
 */
#include "Runtime/RenderLoops/ForwardRenderLoop.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraRegistry.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/ForwardLights.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/RenderLoops/CameraRendering.h"
#include "Runtime/RenderLoops/ForwardShadows.h"
#include "Runtime/RenderLoops/RenderLoopDispatch.h"
#include "Runtime/RenderLoops/RendererCustomProperties.h"
#include "Runtime/RenderLoops/ShadowMaps.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/GfxDevice/DrawBatcher.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuPassTimer.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/LightmapSetup.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"

using Orrin::Material;

namespace
{
constexpr int kForwardSubShaderSlot = 2;
constexpr int kVertexSubShaderSlot = 0;
constexpr int kVertexLightmappedSubShaderSlot = 1;
// Lightmap indices from here up mean "no lightmap", so 253 is the last index treated as
// lightmapped.
constexpr int kFirstNotLightmappedIndex = 254;

// What one object draws with, beside its render object.
struct ForwardObjectData
{
    float inverseScale = 1;
    float lodFade = 0;
    // An offset and not a pointer, because the light buffer can grow, and so move, while later
    // objects are still being added.
    size_t lightBlockOffset = 0;
    // Stays -1 when the object has no usable sub-shader; such an object adds no pass entries.
    int32_t subShaderIndex = -1;
    // Set when the shader has no forward sub-shader and a vertex-lit one was looked up instead; it
    // changes both the light block and which passes are accepted.
    bool vertexLitFallback = false;
    bool drawn = false;
};

// What consecutive passes must share to share one pass set-up.
struct ForwardBatchState
{
    // The -1 and null defaults describe no real pass, so the first entry of a loop differs from
    // them and gets a full set-up.
    int rendererType = -1;
    int transformType = -1;
    float inverseScale = 0;
    float lodFade = 0;
    const Material* material = nullptr;
    const Shader* shader = nullptr;
    int subShader = -1;
    int lightMode = -1;
    int pass = -1;
    // Points into the light buffer, which no longer grows once Build is done.
    const ForwardLightsBlock* lights = nullptr;
    bool receivesShadows = false;
    int lightmapIndex = -1;
    float lightmapST[4] = {};
    uint32_t customPropertiesHash = 0;
};

// Compares by content, so two objects with separate blocks can still share a batch when the same
// lights reach them in the same order.
bool LightBlocksEqual(const ForwardLightsBlock* a, const ForwardLightsBlock* b)
{
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr)
        return false;
    if (a->mainLight != b->mainLight || a->vertexLightCount != b->vertexLightCount ||
        a->addLightCount != b->addLightCount)
        return false;
    // The array holds the additional lights first and the vertex lights after them, so one
    // comparison over the summed count covers both groups.
    const int count = a->addLightCount + a->vertexLightCount;
    if (!std::equal(a->GetLights(), a->GetLights() + count, b->GetLights()))
        return false;
    // The ambient terms must match bit for bit, while the two blend factors may differ by
    // rounding.
    return std::memcmp(a->sh, b->sh, sizeof(a->sh)) == 0 &&
           std::fabs(a->lastAddLightBlend - b->lastAddLightBlend) <= 1e-6f &&
           std::fabs(a->lastVertexLightBlend - b->lastVertexLightBlend) <= 1e-6f;
}

bool BatchStatesEqual(const ForwardBatchState& a, const ForwardBatchState& b)
{
    // A quick accept: identical bytes mean identical state. Different bytes prove nothing, since
    // padding or separate but equal light blocks can differ, so the fields are then compared one
    // by one.
    if (std::memcmp(&a, &b, sizeof(a)) == 0)
        return true;
    // The LOD fade may differ by up to 1/16: 0.50 and 0.55 share a batch, 0.50 and 0.57 do not.
    // Perform compares against the state that opened the batch, not the previous object, so small
    // steps cannot add up to a large drift.
    return a.rendererType == b.rendererType && a.transformType == b.transformType && a.material == b.material &&
           a.shader == b.shader && LightBlocksEqual(a.lights, b.lights) && a.subShader == b.subShader &&
           a.lightMode == b.lightMode && a.pass == b.pass && std::fabs(a.inverseScale - b.inverseScale) <= 1e-6f &&
           std::fabs(a.lodFade - b.lodFade) <= 0.0625f && a.receivesShadows == b.receivesShadows &&
           a.lightmapIndex == b.lightmapIndex && std::memcmp(a.lightmapST, b.lightmapST, sizeof(a.lightmapST)) == 0 &&
           a.customPropertiesHash == b.customPropertiesHash;
}

Tintora::RuntimeShader* RuntimeOf(const RenderObject& object)
{
    return object.shader != nullptr ? object.shader->GetRuntimeShader() : nullptr;
}

// A missing shader counts as ID 0, which lets the sort compare objects without testing for null.
int ShaderID(const Shader* shader)
{
    return shader != nullptr ? shader->GetInstanceID() : 0;
}

int MaterialID(const Material* material)
{
    return material != nullptr ? material->GetInstanceID() : 0;
}

// The shared keys of both orders after the layer, order, queue and distance keys.
int CompareStateKeys(const RenderObject& a, uint32_t keyA, const RenderObject& b, uint32_t keyB)
{
    if (a.lightmapIndex != b.lightmapIndex)
        return a.lightmapIndex < b.lightmapIndex ? -1 : 1;
    // Higher static batch indices go first, which leaves index 0, the objects outside any static
    // batch, at the end.
    if (a.staticBatchIndex != b.staticBatchIndex)
        return a.staticBatchIndex > b.staticBatchIndex ? -1 : 1;
    // Both indices are equal at this point, so testing one for 0 is enough to know that neither
    // object is in a static batch.
    if (a.staticBatchIndex == 0 && a.materialIndex != b.materialIndex)
        return a.materialIndex < b.materialIndex ? -1 : 1;
    if (ShaderID(a.shader) != ShaderID(b.shader))
        return ShaderID(a.shader) < ShaderID(b.shader) ? -1 : 1;
    if (MaterialID(a.material) != MaterialID(b.material))
        return MaterialID(a.material) < MaterialID(b.material) ? -1 : 1;
    // The low byte of the key is the pass number, so the passes of one object keep their order in
    // the shader when everything before this ties.
    if ((keyA & 0xFF) != (keyB & 0xFF))
        return (keyA & 0xFF) < (keyB & 0xFF) ? -1 : 1;
    return 0;
}

// Order for opaque passes: state changes weigh more than distance here, which keeps equal set-ups
// next to each other for batching. Larger sortDistance values go first, the reverse of
// TransparentBefore.
bool OpaqueBefore(const ForwardPassEntry& x, const ForwardPassEntry& y, const RenderObjectList& objects)
{
    const RenderObject& a = objects[size_t(x.objectIndex)];
    const RenderObject& b = objects[size_t(y.objectIndex)];
    if (int c = CompareRenderObjectLayering(a, b))
        return c < 0;
    const bool firstA = (x.key & kForwardKeyFirstPass) != 0;
    const bool firstB = (y.key & kForwardKeyFirstPass) != 0;
    // Within one layer, order and queue, the first passes of all objects come before any later
    // pass.
    if (firstA != firstB)
        return firstA;
    if (int c = CompareStateKeys(a, x.key, b, y.key))
        return c < 0;
    if (a.sortDistance != b.sortDistance)
        return a.sortDistance > b.sortDistance;
    // The cast compares the values as unsigned 16-bit numbers, so -1 would rank as 65535.
    if (a.distanceSortingOrder != b.distanceSortingOrder)
        return uint16_t(a.distanceSortingOrder) > uint16_t(b.distanceSortingOrder);
    // The object index settles the remaining ties, so the order does not depend on how std::sort
    // treats equal elements.
    return x.objectIndex < y.objectIndex;
}

// Order for transparent passes: distance comes right after layering and before any state key,
// since blending depends on draw order. Batches therefore form just where neighbours in distance
// happen to share state.
bool TransparentBefore(const ForwardPassEntry& x, const ForwardPassEntry& y, const RenderObjectList& objects)
{
    const RenderObject& a = objects[size_t(x.objectIndex)];
    const RenderObject& b = objects[size_t(y.objectIndex)];
    if (int c = CompareRenderObjectLayering(a, b))
        return c < 0;
    if (a.sortDistance != b.sortDistance)
        return a.sortDistance < b.sortDistance;
    if (a.distanceSortingOrder != b.distanceSortingOrder)
        return uint16_t(a.distanceSortingOrder) < uint16_t(b.distanceSortingOrder);
    // Reached on equal distances, where the first passes of the tied objects go before their later
    // ones.
    const bool firstA = (x.key & kForwardKeyFirstPass) != 0;
    const bool firstB = (y.key & kForwardKeyFirstPass) != 0;
    if (firstA != firstB)
        return firstA;
    if (int c = CompareStateKeys(a, x.key, b, y.key))
        return c < 0;
    return x.objectIndex < y.objectIndex;
}

// Without render settings the ambient is black with zero alpha. In linear mode r, g and b are
// converted and alpha is left as it is.
ColorRGBAf LinearAmbient(bool linear)
{
    const RenderSettings* settings = GetRenderSettingsPtr();
    ColorRGBAf ambient = settings != nullptr ? settings->m_AmbientLight : ColorRGBAf(0, 0, 0, 0);
    if (linear)
    {
        ambient.r = GammaToLinearSpace(ambient.r);
        ambient.g = GammaToLinearSpace(ambient.g);
        ambient.b = GammaToLinearSpace(ambient.b);
    }
    return ambient;
}

// One call's working state: the objects' sub-shaders and light blocks, then the sorted passes.
class ForwardRenderState
{
public:
    ForwardRenderState(RenderLoop& loop, RenderObjectList& objects, ActiveLights& lights)
        : m_Loop(loop), m_Objects(objects), m_Lights(lights)
    {
        m_Data.reserve(objects.size());
        // The reservation is an estimate to avoid regrowth; a larger total is fine because blocks
        // are found by offset.
        m_LightBlocks.reserve(objects.size() * 140);
    }

    void Build(bool opaque, bool linear);
    void Perform(bool afterPrePass, bool srgbWrite, bool clearFirst);

private:
    void AddObject(int index, const ColorRGBAf& ambient);
    void AddShadowReceiver(const RenderObject& object, const ForwardObjectData& data,
                           const ForwardLightsBlock& block, const Tintora::SubShader& sub);
    void RenderShadowMaps(bool clearFirst);
    void ReleaseShadowMaps();
    const ShadowedLight* FindShadowedLocalLight(const ActiveLight* light) const;
    void DrawAdditive(const RenderObject& object, const ForwardObjectData& data, int pass, bool receivesShadows);
    void SetupPassLights(const RenderObject& object, const ForwardObjectData& data, int lightMode);
    // Draws the batch gathered so far and, with the pass timer on, charges it to its material.
    void FlushBatch(const ForwardBatchState& batch, const char* kind = nullptr);

    RenderLoop& m_Loop;
    RenderObjectList& m_Objects;
    ActiveLights& m_Lights;
    std::vector<ForwardObjectData> m_Data;
    LightBlockBuffer m_LightBlocks;
    std::vector<ForwardPassEntry> m_Passes;
    DrawBatcher m_Batcher;
    // Used as a bit mask in ShouldDrawForwardPass: 1 with soft vegetation on, 0 with it off.
    uint32_t m_SoftVegetation = 0;
    bool m_RGBMLightmaps = false;
    // The value used when there are no quality settings.
    int m_PixelLightCount = 4;
    bool m_DualLightmaps = false;
    bool m_Opaque = false;

    bool m_Shadows = false;
    bool m_LocalShadows = false;
    bool m_SoftShadows = false;
    // Some light's shadow map was asked for in this call, so receivers read their shadow state.
    bool m_ShadowsRendered = false;
    // During Build this says that a main light wants a shadow map; after RenderShadowMaps it says
    // that the map really exists.
    bool m_HasMainShadow = false;
    ShadowedLight m_MainShadow;
    // One record per light. The vector is filled in Build and does not grow in Perform, so
    // pointers to its elements hold while drawing.
    std::vector<ShadowedLight> m_ShadowedLocalLights;
    std::vector<ShadowReceiverDraw> m_Receivers;
    // The light pre-pass's screen-space shadows, when a pass before this one collected them.
    RenderTexture* m_ScreenShadowTexture = nullptr;
};

// Reads the settings that stay fixed for the call, then adds the objects and sorts their passes.
// The settings come first because AddObject uses them for the light blocks, the shadow records and
// the pass choice.
void ForwardRenderState::Build(bool opaque, bool linear)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    m_Opaque = opaque;
    m_RGBMLightmaps = caps.maxTexCoords >= 3 && caps.lightmapPassFlag;
    if (QualitySettings* quality = GetQualitySettingsPtr())
    {
        const QualitySetting& level = quality->GetCurrent();
        m_SoftVegetation = level.softVegetation ? 1 : 0;
        m_PixelLightCount = level.pixelLightCount;
    }
    if (const LightmapSettings* lightmaps = GetLightmapSettings())
        m_DualLightmaps = lightmaps->m_LightmapsMode == 1;
    QualitySettings* quality = GetQualitySettingsPtr();
    // Transparent lists get no shadows. The test for cull data also protects later code:
    // AddShadowReceiver and RenderShadowMaps dereference it without checking and are called when
    // m_Shadows is true.
    m_Shadows = opaque && m_Loop.shadowCullData != nullptr && SupportsShadows() && quality != nullptr &&
                quality->GetCurrent().shadows != 0 && quality->GetShadowDistance() > 0;
    m_LocalShadows = m_Shadows;
    const ColorRGBAf ambient = LinearAmbient(linear);
    for (int i = 0; i < int(m_Objects.size()); ++i)
        AddObject(i, ambient);
    SortForwardPasses(m_Passes, m_Objects, opaque);
}

// Fills the data entry of one object and queues the passes it will draw.
void ForwardRenderState::AddObject(int index, const ColorRGBAf& ambient)
{
    // The entry is added before any early return, so m_Data keeps the same indices as m_Objects
    // even for objects that are not drawn.
    m_Data.emplace_back();
    ForwardObjectData& data = m_Data.back();
    const RenderObject& object = m_Objects[size_t(index)];
    const VisibleNode& node = *object.visibleNode;
    Tintora::RuntimeShader* form = RuntimeOf(object);
    if (form == nullptr)
        return;
    const bool lightmapped = object.lightmapIndex < kFirstNotLightmappedIndex;
    // A sub-shader already chosen for the object is used as given. With -1 the forward one is
    // looked up, then the vertex-lit one that fits the object's lightmap state.
    int subShader = object.subShaderIndex;
    if (subShader == -1)
    {
        subShader = form->lightModeSubShader[kForwardSubShaderSlot];
        if (subShader == -1)
        {
            subShader = form->lightModeSubShader[lightmapped ? kVertexLightmappedSubShaderSlot : kVertexSubShaderSlot];
            data.vertexLitFallback = true;
        }
    }
    // Also catches the -1 left when neither lookup found a sub-shader.
    if (subShader < 0 || subShader >= form->GetSubShaderCount())
        return;
    data.subShaderIndex = subShader;
    const Tintora::SubShader& sub = *form->subShaders[size_t(subShader)];

    const int32_t* lightIndices = nullptr;
    const int lightCount = GetObjectLightIndices(m_Loop.cullResults, node, lightIndices);
    data.lightBlockOffset =
        BuildForwardLightsBlock(m_LightBlocks, lightIndices, lightCount, m_Lights, *node.renderer, lightmapped,
                                m_DualLightmaps, data.vertexLitFallback, m_PixelLightCount, !sub.hasForwardAddPass,
                                ambient);
    data.inverseScale = node.invScale;
    data.lodFade = node.lodFade;
    data.drawn = true;

    // Fetched after the block was built, as building may have moved the buffer; the reference is
    // used before the next object is added.
    const ForwardLightsBlock& block = GetForwardLightsBlock(m_LightBlocks, data.lightBlockOffset);
    if (m_Shadows)
        AddShadowReceiver(object, data, block, sub);
    const bool hasAdditional = block.addLightCount > 0;
    // The options word carries the requirement mask in its low 16 bits and the light mode in bits
    // 16 to 23: 0x00030001 means light mode 3 with requirement bit 1.
    const auto accepts = [&](uint32_t options) {
        return ShouldDrawForwardPass(m_SoftVegetation, options & 0xFFFF, int((options >> 16) & 0xFF), lightmapped,
                                     m_RGBMLightmaps, data.vertexLitFallback, hasAdditional);
    };
    ForEachAcceptedPass(sub, accepts, [&](int pass, uint32_t options, bool first, bool multiPass) {
        // The key holds the pass number in bits 0 to 7 and the light mode in bits 8 to 15, so pass
        // 2 with light mode 3 gives 0x0302 before the flags are added. The flags must stay clear
        // of those 16 bits, because Perform and the sort mask the parts out again.
        const uint32_t key = uint32_t(pass & 0xFF) | (((options >> 16) & 0xFF) << 8) |
                             (first ? kForwardKeyFirstPass : 0u) | (multiPass ? kForwardKeyMultiPass : 0u);
        m_Passes.push_back({index, key});
    });
}

// Records what the shadow maps will need: the object itself, and for each shadowed light that
// reaches it, a box around the light's receivers.
void ForwardRenderState::AddShadowReceiver(const RenderObject& object, const ForwardObjectData& data,
                                           const ForwardLightsBlock& block, const Tintora::SubShader& sub)
{
    const ShadowCullData& cull = *m_Loop.shadowCullData;
    const VisibleNode& node = *object.visibleNode;
    if (!IsInShadowRange(cull, node.worldAABB))
        return;
    // Added before the receive-shadows test, so objects in range that do not receive shadows are
    // still in the list given to the shadow map rendering.
    m_Receivers.push_back({&node, object.material, object.shader, data.subShaderIndex, object.subsetIndex});
    if (!node.renderer->GetReceiveShadows())
        return;
    const MinMaxAABB box(node.worldAABB);
    const ActiveLight* main = block.mainLight;
    if (main != nullptr && main->light != nullptr && main->light->GetShadowType() != 0)
    {
        // The first shadow-casting main light met becomes the one with a map. Objects with another
        // main light do not widen its box, and Perform draws their base pass without shadows.
        if (!m_HasMainShadow)
        {
            m_HasMainShadow = true;
            m_MainShadow.light = main;
        }
        if (m_MainShadow.light == main)
            m_MainShadow.receiverBounds.Encapsulate(box);
    }
    // Additional lights are drawn by the additive pass, so a map for them is of use just when that
    // pass supports shadows.
    if (!m_LocalShadows || !sub.forwardAddSupportsShadows)
        return;
    for (int i = 0; i < block.addLightCount; ++i)
    {
        const ActiveLight* light = block.GetLights()[i];
        if (light->light == nullptr || light->light->GetShadowType() == 0 ||
            !BuildAllowsShadows(light->light->GetType() != kLightDirectional))
            continue;
        auto found = std::find_if(m_ShadowedLocalLights.begin(), m_ShadowedLocalLights.end(),
                                  [&](const ShadowedLight& s) { return s.light == light; });
        // The light is already recorded through an earlier object, so its box grows instead of a
        // second map being made.
        if (found != m_ShadowedLocalLights.end())
        {
            found->receiverBounds.Encapsulate(box);
            continue;
        }
        if (light->lightType != kLightDirectional)
        {
            // The camera looks down negative z, so -view.z is the light's depth. With a shadow
            // distance of 40 and a range of 10, a light at depth 60 is skipped (50 > 40) and one
            // at depth 45 is kept (35). A skipped light gets no record and is drawn without
            // shadows.
            const Vector3f view = m_Loop.worldToCamera.MultiplyPoint3(light->light->GetWorldPosition());
            if (-view.z - light->light->GetRange() > cull.shadowDistance)
                continue;
        }
        ShadowedLight added;
        added.light = light;
        added.receiverBounds = box;
        m_ShadowedLocalLights.push_back(added);
    }
}

// Returns null for a light without a record, which DrawAdditive takes as "draw unshadowed".
const ShadowedLight* ForwardRenderState::FindShadowedLocalLight(const ActiveLight* light) const
{
    for (const ShadowedLight& s : m_ShadowedLocalLights)
        if (s.light == light)
            return &s;
    return nullptr;
}

// Renders the maps of all recorded lights and then puts the camera's target and set-up back. It
// runs before the clear and the first draw, since it changes the render target.
void ForwardRenderState::RenderShadowMaps(bool clearFirst)
{
    m_SoftShadows = SoftShadowsAllowed();
    // With no shadowed light the target is left alone and m_ShadowsRendered stays false, so no
    // object reads shadow state.
    if (!m_HasMainShadow && m_ShadowedLocalLights.empty())
        return;
    ShadowLightCullData cull(*m_Loop.shadowCullData);
    // Cameras drawing to the screen keep the shell's buffers bound, which setting the camera up again does not
    // bind: the target the maps replace is put back by hand.
    GfxDevice& device = GetGfxDevice();
    RenderSurfaceHandle savedColor = device.GetActiveRenderColorSurface(0);
    RenderSurfaceHandle savedDepth = device.GetActiveRenderDepthSurface();
    RenderTexture* savedTexture = device.GetActiveRenderTexture();
    const float grow = 0.01f;
    // Pushes each side out by 0.01, so a flat receiver still has a box with volume: a floor at
    // height 0 reaches from -0.01 to 0.01.
    const auto widen = [grow](MinMaxAABB& box) {
        box.min -= Vector3f(grow, grow, grow);
        box.max += Vector3f(grow, grow, grow);
    };
    if (m_HasMainShadow)
    {
        if (m_ScreenShadowTexture != nullptr && GetGraphicsCaps().screenShadowCollect)
            m_MainShadow.texture = m_ScreenShadowTexture;
        else
        {
            widen(m_MainShadow.receiverBounds);
            const LightmapSettings* lightmaps = GetLightmapSettings();
            const bool dual = lightmaps != nullptr && lightmaps->GetUseDualLightmapsInForward();
            RenderLightShadowMap(m_Loop, m_MainShadow, cull, m_SoftShadows, dual, clearFirst, m_Receivers);
            // No texture means no main shadow; clearing the flag makes Perform draw the base
            // passes unshadowed.
            m_HasMainShadow = m_MainShadow.texture != nullptr;
        }
    }
    for (ShadowedLight& light : m_ShadowedLocalLights)
    {
        widen(light.receiverBounds);
        RenderLightShadowMap(m_Loop, light, cull, m_SoftShadows, false, clearFirst, m_Receivers);
    }
    m_ShadowsRendered = true;
    // The surfaces go back first, then the camera sets up its own state on top of them.
    RenderTexture::SetActiveSurfaces(1, &savedColor, savedDepth, savedTexture, 0, -1, 0);
    m_Loop.camera->SetupRender(kRenderFlagSetRenderTarget);
    SetNoShadowKeywords();
}

// Returns the temporary maps to the pool. The last batch must have been flushed by then, as its
// draws read them.
void ForwardRenderState::ReleaseShadowMaps()
{
    RenderBufferManager* pool = GetRenderBufferManagerPtr();
    if (pool == nullptr)
        return;
    // A screen-space texture taken over from an earlier pass is not released here, because this
    // loop did not allocate it.
    if (m_HasMainShadow && m_MainShadow.texture != m_ScreenShadowTexture)
        pool->ReleaseTempBuffer(m_MainShadow.texture);
    m_MainShadow.texture = nullptr;
    for (ShadowedLight& light : m_ShadowedLocalLights)
    {
        pool->ReleaseTempBuffer(light.texture);
        light.texture = nullptr;
    }
}

// Sets the light and lightmap state for one batch from its first object. Additive passes do not
// come here; DrawAdditive sets their light itself.
void ForwardRenderState::SetupPassLights(const RenderObject& object, const ForwardObjectData& data, int lightMode)
{
    GfxDevice& device = GetGfxDevice();
    const ForwardLightsBlock& block = GetForwardLightsBlock(m_LightBlocks, data.lightBlockOffset);
    const BaseRenderer& renderer = *object.visibleNode->renderer;
    const int lightmapIndex = object.lightmapIndex == 255 ? 255 : object.lightmapIndex;
    const Vector4f& st = renderer.GetLightmapTilingOffset();
    switch (lightMode)
    {
    case Tintora::kLightModeVertex:
    case Tintora::kLightModeVertexLM:
    case Tintora::kLightModeVertexLMRGBM:
        // The batch is set up with an identity world matrix; each object's own matrix is handed to
        // the batcher in Perform.
        device.SetWorldMatrix(Matrix4x4f::identity);
        SetupLightmapForObject(GetLightmapSettings(), lightmapIndex, st, 1);
        // The vertex lights start after the additional ones: with 2 additional and 3 vertex
        // lights, they are entries 2 to 4.
        SetupVertexLights(block.vertexLightCount, block.GetLights() + block.addLightCount);
        break;
    case Tintora::kLightModeForwardBase:
        device.SetWorldMatrix(Matrix4x4f::identity);
        SetupForwardBaseLights(block);
        SetupLightmapForObject(GetLightmapSettings(), lightmapIndex, st, 0);
        break;
    default:
    {
        device.DisableLights(0);
        // A zeroed block switches off the lighting values, so a pass that takes no lights does not
        // inherit those of the batch before it.
        ForwardLightsBlock dark{};
        SetupForwardBaseLights(dark);
        SetupLightmapForObject(GetLightmapSettings(), lightmapIndex, st, 0);
        break;
    }
    }
}

// An additive pass draws once per additional per-pixel light, directly (no batching).
void ForwardRenderState::DrawAdditive(const RenderObject& object, const ForwardObjectData& data, int pass,
                                      bool receivesShadows)
{
    GfxDevice& device = GetGfxDevice();
    const ForwardLightsBlock& block = GetForwardLightsBlock(m_LightBlocks, data.lightBlockOffset);
    // Saved because each local light sets its own scissor rectangle; it is restored after every
    // such light.
    bool scissorWasOn = device.IsScissorEnabled();
    int savedScissor[4];
    device.GetScissorRect(savedScissor);
    const VisibleNode& node = *object.visibleNode;
    for (int i = 0; i < block.addLightCount; ++i)
    {
        const ActiveLight& active = *block.GetLights()[i];
        // Just the last additional light is faded by its blend factor; with three lights the first
        // two are drawn at full strength.
        const float fade = i == block.addLightCount - 1 ? block.lastAddLightBlend : 1.0f;
        SetupForwardAddLight(*active.light, fade);
        const bool directional = active.lightType == kLightDirectional;
        // Limits drawing to the part of the screen the light can reach. Directional lights reach
        // everything and keep the current scissor.
        if (!directional)
            SetLightScissorRect(active.screenRect, m_Loop.renderRect, false, device);
        const bool shadowed = receivesShadows && active.light->GetShadowType() != 0;
        if (shadowed)
        {
            const ShadowedLight* record = FindShadowedLocalLight(&active);
            // A light that was skipped in Build or got no texture is drawn with the shadow
            // keywords still off.
            if (record != nullptr && record->texture != nullptr)
            {
                SetShadowMapShaderParams(*m_Loop.camera, *active.light, record->texture, record->worldToShadow,
                                         false);
                SetShadowKeywords(active.lightType, active.light->GetShadowType(), directional, m_SoftShadows);
            }
        }
        // The pass is set after the light values and shadow keywords, so it is applied with them.
        // A null result means the pass cannot be drawn, and this light is passed over.
        if (const VertexChannelMap* channels = object.material->SetPassWithShader(pass, object.shader,
                                                                                     data.subShaderIndex))
        {
            SetDeviceWorldMatrix(node.worldMatrix, node.transformType);
            node.renderer->Render(object.subsetIndex, *channels);
        }
        // Cleared per light, so a following light without a map does not draw with shadow
        // keywords.
        if (shadowed)
            SetNoShadowKeywords();
        if (!directional)
            RestoreScissor(scissorWasOn, savedScissor, device);
    }
}

void ForwardRenderState::FlushBatch(const ForwardBatchState& batch, const char* kind)
{
    // The flush happens with or without the timer; everything after it is labelling. The
    // null-material test skips the empty state a loop starts with.
    m_Batcher.Flush();
    if (!GpuPassTimer::IsOn() || batch.material == nullptr)
        return;
    std::string label = kind != nullptr ? kind : m_Opaque ? "opaque " : "transparent ";
    label += batch.material->GetName();
    if (batch.shader != nullptr)
        label += std::string(" (") + batch.shader->GetName() + ")";
    MarkCameraPass(*m_Loop.camera, label.c_str());
}

// Draws the sorted passes in order. The steps before the loop matter: shadow maps change the
// target and view, so they come before the view matrix, the sRGB state and the clear.
void ForwardRenderState::Perform(bool afterPrePass, bool srgbWrite, bool clearFirst)
{
    GfxDevice& device = GetGfxDevice();
    Camera& camera = *m_Loop.camera;
    const bool scissorWasOn = device.IsScissorEnabled();
    int savedScissor[4];
    device.GetScissorRect(savedScissor);
    SetNoShadowKeywords();
    if (m_Shadows)
        RenderShadowMaps(clearFirst);

    device.SetViewMatrix(m_Loop.worldToCamera);
    device.SetSRGBWrite(srgbWrite);
    if (clearFirst)
    {
        ClearCamera(camera, false);
        MarkCameraPass(camera, "clear");
    }
    else
        device.ResetActiveSurfaceLoadFlags();

    // An empty map to walk when there is no camera registry, so the loop needs no special case for
    // it.
    static const std::multimap<int, RenderQueueCallback*> kNoCallbacks;
    CameraRegistry* registry = GetCameraRegistryPtr();
    const auto& callbacks = registry != nullptr ? registry->GetRenderQueueCallbacks() : kNoCallbacks;
    // One cursor serves the whole call and moves forward only, so no callback runs twice.
    auto cursor = callbacks.begin();
    CullResults& results = *m_Loop.cullResults;
    // Starting at the first queue means its callbacks wait until an object of a later queue
    // appears, or until the end of the loop.
    int lastQueue = m_Loop.firstQueue;
    ForwardBatchState current;
    const VertexChannelMap* channels = nullptr;
    RenderSettings* settings = GetRenderSettingsPtr();

    for (const ForwardPassEntry& entry : m_Passes)
    {
        const RenderObject& object = m_Objects[size_t(entry.objectIndex)];
        const ForwardObjectData& data = m_Data[size_t(entry.objectIndex)];
        const VisibleNode& node = *object.visibleNode;
        BaseRenderer& renderer = *node.renderer;
        // With objects in queues 10 and 20, callbacks at 10 and at 20 both run here, after the
        // objects of queue 10 and before those of queue 20. The batch is flushed first so that its
        // draws land before the callbacks' own.
        if (object.queue > lastQueue)
        {
            FlushBatch(current);
            if (!m_Loop.suppressQueueRenderables)
                RunRenderQueueCallbacks(cursor, callbacks.end(), m_Loop.firstQueue, object.queue, true, results);
            MarkCameraPass(camera, "render-queue callbacks");
            lastQueue = object.queue;
        }
        const int pass = int(entry.key & 0xFF);
        const int lightMode = int((entry.key >> 8) & 0xFF);
        ForwardBatchState state;
        state.rendererType = renderer.GetRendererType();
        state.transformType = node.transformType;
        state.inverseScale = data.inverseScale;
        state.lodFade = data.lodFade;
        state.material = object.material;
        state.shader = object.shader;
        state.subShader = data.subShaderIndex;
        state.lightMode = lightMode;
        state.pass = pass;
        state.lights = &GetForwardLightsBlock(m_LightBlocks, data.lightBlockOffset);
        state.lightmapIndex = object.lightmapIndex;
        // Static-batched objects are compared with a neutral tiling, so their own tilings do not
        // split the batch.
        const Vector4f st = object.staticBatchIndex != 0 ? Vector4f(1, 1, 0, 0) : renderer.GetLightmapTilingOffset();
        std::memcpy(state.lightmapST, &st, sizeof(state.lightmapST));
        state.customPropertiesHash = renderer.GetCustomPropertiesHash();
        // m_ShadowsRendered is tested first: it implies that the cull data exists, which the range
        // test dereferences.
        state.receivesShadows = m_ShadowsRendered && renderer.GetReceiveShadows() &&
                                IsInShadowRange(*m_Loop.shadowCullData, node.worldAABB);
        const bool mainShadowTexture = m_HasMainShadow && m_MainShadow.texture != nullptr;

        // An additive pass counts as a change even when its state is equal, because it draws
        // outside the batcher and needs the gathered draws out first.
        bool changed = lightMode == Tintora::kLightModeForwardAdd || !BatchStatesEqual(state, current);
        // When the state is unchanged, an object outside a static batch may still force a flush:
        // after a pre-pass, with several passes, or as a caster under a main shadow map. The
        // set-up is kept and the earlier draws just go out separately.
        if (changed)
        {
            FlushBatch(current);
            current = state;
        }
        else if (object.staticBatchIndex == 0 && (afterPrePass || (entry.key & kForwardKeyMultiPass) != 0 ||
                                                  (mainShadowTexture && renderer.GetCastShadows())))
            FlushBatch(current);

        if (settings != nullptr)
            settings->SetupAmbient();
        // Set after the flush, so a batch with other values has already been drawn. Within a batch
        // the scale and fade differ by no more than the tolerances in BatchStatesEqual, and the
        // property hashes are equal.
        SetObjectScaleAndLODFade(device, data.lodFade, data.inverseScale);
        ApplyCustomProperties(renderer, *object.material, *object.shader, data.subShaderIndex);

        if (lightMode == Tintora::kLightModeForwardAdd)
        {
            DrawAdditive(object, data, pass, state.receivesShadows);
            // Nothing is waiting in the batcher here, so this call serves to charge the additive
            // draws to the timer.
            FlushBatch(state, "additive ");
            // The next entry of another light mode differs from the current state and sets its
            // pass again before anything is added.
            channels = nullptr;
            continue;
        }
        if (changed)
        {
            SetupPassLights(object, data, lightMode);
            const ForwardLightsBlock& block = *state.lights;
            // The map belongs to one light, so an object with another main light must not read it.
            if (lightMode == Tintora::kLightModeForwardBase && state.receivesShadows && mainShadowTexture &&
                block.mainLight == m_MainShadow.light)
            {
                const Light& light = *block.mainLight->light;
                SetShadowMapShaderParams(*m_Loop.camera, light, m_MainShadow.texture, m_MainShadow.worldToShadow,
                                         false);
                SetShadowKeywords(light.GetType(), light.GetShadowType(), true, m_SoftShadows);
            }
            // Kept for the following entries of the batch. If it is null, they are all skipped,
            // since the pass is not tried again until the state changes.
            channels = object.material->SetPassWithShader(pass, object.shader, data.subShaderIndex);
        }
        if (channels != nullptr)
            m_Batcher.Add(&renderer, object.subsetIndex, channels, node.worldMatrix, node.transformType);
        // The pass has already been set with its keywords, so switching them off here keeps them
        // from reaching the next set-up.
        if (lightMode == Tintora::kLightModeForwardBase)
            SetNoShadowKeywords();
    }
    FlushBatch(current);
    SetNoShadowKeywords();
    RestoreScissor(scissorWasOn, savedScissor, device);
    ReleaseShadowMaps();
    // Runs what is left up to but not including endQueue; a callback exactly at endQueue is left
    // for a loop that starts there.
    if (!m_Loop.suppressQueueRenderables)
        RunRenderQueueCallbacks(cursor, callbacks.end(), m_Loop.firstQueue, m_Loop.endQueue, false, results);
    MarkCameraPass(camera, "render-queue callbacks");
    // Callers get sRGB writing off and the camera's view matrix back, whatever the draws and
    // callbacks set.
    device.SetSRGBWrite(false);
    device.SetViewMatrix(m_Loop.worldToCamera);
}
} // namespace

// Three-way result shared by both sort orders: negative when a goes first, 0 when layer, order and
// queue all match.
int CompareRenderObjectLayering(const RenderObject& a, const RenderObject& b)
{
    if (a.sortingLayer != b.sortingLayer)
        return a.sortingLayer < b.sortingLayer ? -1 : 1;
    if (a.sortingOrder != b.sortingOrder)
        return a.sortingOrder < b.sortingOrder ? -1 : 1;
    if (a.queue != b.queue)
        return a.queue < b.queue ? -1 : 1;
    return 0;
}

void RunRenderQueueCallbacks(RenderQueueCallbackCursor& cursor, RenderQueueCallbackCursor end, int firstQueue,
                             int upTo, bool inclusive, CullResults& results)
{
    // Callbacks below firstQueue are stepped over without running, so the cursor still reaches the
    // later ones. With firstQueue 10 and upTo 20 inclusive, entries at 5, 10 and 20 lead to calls
    // for 10 and 20.
    for (; cursor != end && (inclusive ? cursor->first <= upTo : cursor->first < upTo); ++cursor)
        if (cursor->first >= firstQueue)
            cursor->second->RenderAtQueue(results);
}

bool ShouldDrawForwardPass(uint32_t softVegetation, uint32_t requirementMask, int lightMode, bool lightmapped,
                           bool rgbmLightmaps, bool vertexLitFallback, bool hasAdditionalLights)
{
    // Every required bit must be present. Perform's mask is 0 or 1, so a pass requiring bit 1
    // needs soft vegetation, and one requiring any other bit is not drawn.
    if ((requirementMask & ~softVegetation) != 0)
        return false;
    if (vertexLitFallback)
    {
        // The three vertex modes exclude each other, so an object takes the passes of one of them:
        // a lightmapped object with RGBM lightmaps takes VertexLMRGBM and skips the other two.
        switch (lightMode)
        {
        case Tintora::kLightModeAlways:
            return true;
        case Tintora::kLightModeVertex:
            return !lightmapped;
        case Tintora::kLightModeVertexLM:
            return lightmapped && !rgbmLightmaps;
        case Tintora::kLightModeVertexLMRGBM:
            return lightmapped && rgbmLightmaps;
        default:
            return false;
        }
    }
    switch (lightMode)
    {
    case Tintora::kLightModeAlways:
    case Tintora::kLightModeForwardBase:
        return true;
    case Tintora::kLightModeForwardAdd:
        // Without additional lights an additive pass would have nothing to draw, so it is left out
        // of the list.
        return hasAdditionalLights;
    default:
        return false;
    }
}

void SortForwardPasses(std::vector<ForwardPassEntry>& entries, const RenderObjectList& objects, bool opaque)
{
    if (opaque)
        std::sort(entries.begin(), entries.end(), [&](const ForwardPassEntry& a, const ForwardPassEntry& b) {
            return OpaqueBefore(a, b, objects);
        });
    else
        std::sort(entries.begin(), entries.end(), [&](const ForwardPassEntry& a, const ForwardPassEntry& b) {
            return TransparentBefore(a, b, objects);
        });
}

// sRGB writing needs linear mode. Drawing without a render texture counts as an sRGB target; a
// render texture decides by its own setting.
bool WritesSRGB(Camera& camera, bool linear)
{
    const RenderTexture* target = camera.GetCurrentRenderTarget();
    return linear && (target == nullptr || target->GetSRGBReadWrite());
}

void RenderForwardLoop(RenderLoop& loop, RenderObjectList& objects, bool opaque, bool afterPrePass,
                       ActiveLights& activeLights, bool linear, bool clearFirst)
{
    ForwardRenderState state(loop, objects, activeLights);
    state.Build(opaque, linear);
    state.Perform(afterPrePass, WritesSRGB(*loop.camera, linear), clearFirst);
}

// Gives 25 / range², so a range of 10 gives 0.25. Multiplied by a squared distance it reaches 25
// at the edge of the range. The range must not be 0.
float LightAttenuationFactor(float range)
{
    return 25.0f / (range * range);
}

// Falloff for x as squared distance over squared range, which makes 25x the same product as with
// LightAttenuationFactor.
float LightAttenuationRamp(float x)
{
    if (x > 1.0f)
        return 0.0f;
    const float a = 1.0f / (1.0f + 25.0f * x);
    if (x < 0.64f)
        return a;
    // From 0.64 (80% of the range) the curve is faded linearly to 0 at x = 1, which avoids a
    // visible edge. At 0.64 the fade is 1, so the parts join; at 0.82 it is 0.5, giving about
    // 0.0465 * 0.5 = 0.023.
    return a * (1.0f - (x - 0.64f) / 0.36f);
}
