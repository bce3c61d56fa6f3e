/*
 * Draws a list of render objects with their vertex-lit passes, in two stages run by one call. The
 * first stage picks a sub-shader and a light list per object and turns each accepted pass into a
 * small entry with a sort key; the entries are then sorted for opaque or transparent drawing. The
 * second stage walks the sorted entries, opens a new batch when the state differs from that of the
 * running batch, and hands the geometry to the batcher. Entries refer to objects and their data by
 * index, so both arrays must keep the same order throughout.
 */
#include "Runtime/RenderLoops/VertexLitRenderLoop.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraRegistry.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/ForwardLights.h"
#include "Runtime/RenderLoops/CameraRendering.h"
#include "Runtime/RenderLoops/ForwardRenderLoop.h"
#include "Runtime/RenderLoops/RenderLoopDispatch.h"
#include "Runtime/RenderLoops/RendererCustomProperties.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/DrawBatcher.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/LightmapSetup.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"

using Orrin::Material;

namespace
{
// The two slots index the runtime shader's lightModeSubShader; AddObject takes the second for
// objects with a usable lightmap.
constexpr int kVertexLitSubShaderSlot = 0;
constexpr int kVertexLitLightmappedSubShaderSlot = 1;
// Bytes reserved per object for its vertex-light list.
constexpr size_t kVertexLitListBytesPerObject = 16;

// Results of AddObject, kept at the same index as the object. An object that is turned down early
// keeps the defaults and gets no pass entry, so Perform never reads them.
struct VertexLitObjectData
{
    float inverseScale = 1;
    float lodFade = 0;
    // A position in m_LightLists rather than a pointer; MakeState resolves it once all lists are
    // built.
    size_t lightListOffset = 0;
    int32_t subShaderIndex = -1;
};

using QueueCallbacks = std::multimap<int, RenderQueueCallback*>;

// Comparing instance IDs brings equal materials together; a missing material counts as 0.
int VertexLitMaterialID(const Material* material)
{
    return material != nullptr ? material->GetInstanceID() : 0;
}

// First passes, lightmap, static batch (ascending, unlike the forward loop), material index, material, pass.
int CompareVertexLitStateKeys(const RenderObject& a, uint32_t keyA, const RenderObject& b, uint32_t keyB)
{
    const bool firstA = (keyA & kVertexLitKeyFirstPass) != 0;
    const bool firstB = (keyB & kVertexLitKeyFirstPass) != 0;
    // In the opaque order this makes all objects of one layer draw their first pass before any
    // later pass: two alike objects A and B with passes 0 and 1 come out as A0, B0, A1, B1.
    if (firstA != firstB)
        return firstA ? -1 : 1;
    if (a.lightmapIndex != b.lightmapIndex)
        return a.lightmapIndex < b.lightmapIndex ? -1 : 1;
    if (a.staticBatchIndex != b.staticBatchIndex)
        return a.staticBatchIndex < b.staticBatchIndex ? -1 : 1;
    // The batch indices are equal by now, so testing a's alone covers both objects.
    if (a.staticBatchIndex == 0 && a.materialIndex != b.materialIndex)
        return a.materialIndex < b.materialIndex ? -1 : 1;
    if (VertexLitMaterialID(a.material) != VertexLitMaterialID(b.material))
        return VertexLitMaterialID(a.material) < VertexLitMaterialID(b.material) ? -1 : 1;
    // Only the pass index in the low byte counts here; the multi-pass bit has no influence on the
    // order.
    if ((keyA & 0xFF) != (keyB & 0xFF))
        return (keyA & 0xFF) < (keyB & 0xFF) ? -1 : 1;
    return 0;
}

bool VertexLitOpaqueBefore(const VertexLitPassEntry& x, const VertexLitPassEntry& y, const RenderObjectList& objects)
{
    const RenderObject& a = objects[size_t(x.objectIndex)];
    const RenderObject& b = objects[size_t(y.objectIndex)];
    if (int c = CompareRenderObjectLayering(a, b))
        return c < 0;
    if (int c = CompareVertexLitStateKeys(a, x.key, b, y.key))
        return c < 0;
    // A larger sortDistance means nearer, so among entries of equal state 3 is drawn before 1.
    if (a.sortDistance != b.sortDistance)
        return a.sortDistance > b.sortDistance;
    // The cast makes the comparison unsigned: an order of -1 counts as 65535 and comes before 0
    // here, but after it in the transparent order.
    if (a.distanceSortingOrder != b.distanceSortingOrder)
        return uint16_t(a.distanceSortingOrder) > uint16_t(b.distanceSortingOrder);
    // std::sort does not keep equal elements in place, so the object index settles ties and makes
    // the result repeatable.
    return x.objectIndex < y.objectIndex;
}

// Distance outranks state here because blending depends on the draw order, even if that costs more
// state changes. The passes of one object tie on distance and fall to the state keys, first pass
// and then rising index. A far object F and a near one N with two passes each give F0, F1, N0, N1.
bool VertexLitTransparentBefore(const VertexLitPassEntry& x, const VertexLitPassEntry& y,
                                const RenderObjectList& objects)
{
    const RenderObject& a = objects[size_t(x.objectIndex)];
    const RenderObject& b = objects[size_t(y.objectIndex)];
    if (int c = CompareRenderObjectLayering(a, b))
        return c < 0;
    if (a.sortDistance != b.sortDistance)
        return a.sortDistance < b.sortDistance;
    if (a.distanceSortingOrder != b.distanceSortingOrder)
        return uint16_t(a.distanceSortingOrder) < uint16_t(b.distanceSortingOrder);
    if (int c = CompareVertexLitStateKeys(a, x.key, b, y.key))
        return c < 0;
    return x.objectIndex < y.objectIndex;
}

bool VertexLitListsEqual(const VertexLitLightList* a, const VertexLitLightList* b)
{
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr || a->count != b->count)
        return false;
    // Order matters: the same lights in another sequence make the lists unequal.
    return std::equal(a->GetLights(), a->GetLights() + a->count, b->GetLights());
}

// The renderer's lightmap exists: its index lies in the list and the entry's first texture is set.
bool HasUsableLightmap(const LightmapSettings* settings, int lightmapIndex)
{
    // The index is checked for sign before the cast and for range before the element is read.
    return settings != nullptr && lightmapIndex >= 0 && size_t(lightmapIndex) < settings->m_Lightmaps.size() &&
           settings->m_Lightmaps[size_t(lightmapIndex)].m_Lightmap.GetInstanceID() != 0;
}

// One call's working state: the objects' sub-shaders and light lists, then the sorted passes.
class VertexLitRenderState
{
public:
    VertexLitRenderState(RenderLoop& loop, RenderObjectList& objects, ActiveLights& lights)
        : m_Loop(loop), m_Objects(objects), m_Lights(lights)
    {
        // These are starting capacities, not limits: objects with several passes make m_Passes
        // grow beyond its reserve.
        m_Data.reserve(objects.size());
        m_Passes.reserve(objects.size());
        m_LightLists.reserve(objects.size() * kVertexLitListBytesPerObject);
    }

    // Must run before Perform, which reads the arrays filled here.
    void Build(bool opaque);
    void Perform(bool srgbWrite, bool clearFirst);

private:
    void AddObject(int index, const LightmapSettings* lightmaps);
    VertexLitBatchState MakeState(const RenderObject& object, const VertexLitObjectData& data, int pass) const;

    RenderLoop& m_Loop;
    RenderObjectList& m_Objects;
    ActiveLights& m_Lights;
    // m_Data[i] belongs to m_Objects[i] and is never reordered; only m_Passes gets sorted.
    std::vector<VertexLitObjectData> m_Data;
    std::vector<VertexLitPassEntry> m_Passes;
    LightBlockBuffer m_LightLists;
    DrawBatcher m_Batcher;
    uint32_t m_SoftVegetation = 0;
    bool m_RGBMLightmaps = false;
};

void VertexLitRenderState::Build(bool opaque)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    // Decides for the whole list which lightmapped mode is accepted: kLightModeVertexLMRGBM when
    // true, otherwise kLightModeVertexLM.
    m_RGBMLightmaps = caps.maxTexCoords >= 3 && caps.lightmapPassFlag;
    // Without quality settings the value stays 0, and passes whose requirement mask has bit 0 set
    // are left out.
    if (QualitySettings* quality = GetQualitySettingsPtr())
        m_SoftVegetation = quality->GetCurrent().softVegetation ? 1 : 0;
    const LightmapSettings* lightmaps = GetLightmapSettings();
    for (int i = 0; i < int(m_Objects.size()); ++i)
        AddObject(i, lightmaps);
    SortVertexLitPasses(m_Passes, m_Objects, opaque);
}

void VertexLitRenderState::AddObject(int index, const LightmapSettings* lightmaps)
{
    // The entry is added before any early return. Leaving it out for a rejected object would shift
    // the data of all later objects against m_Objects.
    m_Data.emplace_back();
    VertexLitObjectData& data = m_Data.back();
    const RenderObject& object = m_Objects[size_t(index)];
    const VisibleNode& node = *object.visibleNode;
    Tintora::RuntimeShader* form = object.shader != nullptr ? object.shader->GetRuntimeShader() : nullptr;
    if (form == nullptr)
        return;
    const bool hasLightmap = HasUsableLightmap(lightmaps, object.lightmapIndex);
    int subShader = object.subShaderIndex;
    // A sub-shader index set on the object wins; -1 leaves the choice to the shader, depending on
    // the lightmap. The range test below also turns away a negative result of this lookup.
    if (subShader == -1)
        subShader = form->lightModeSubShader[hasLightmap ? kVertexLitLightmappedSubShaderSlot : kVertexLitSubShaderSlot];
    if (subShader < 0 || subShader >= form->GetSubShaderCount())
        return;
    data.subShaderIndex = subShader;

    const int32_t* lightIndices = nullptr;
    const int lightCount = GetObjectLightIndices(m_Loop.cullResults, node, lightIndices);
    data.lightListOffset = BuildVertexLitLightList(m_LightLists, lightIndices, lightCount, m_Lights, *node.renderer);
    data.inverseScale = node.invScale;
    data.lodFade = node.lodFade;

    const Tintora::SubShader& sub = *form->subShaders[size_t(subShader)];
    // The options hold the requirement mask in bits 0-15 and the light mode in bits 16-23:
    // 0x00030001 gives mask 1 and mode 3.
    const auto accepts = [&](uint32_t options) {
        return ShouldDrawVertexLitPass(m_SoftVegetation, options & 0xFFFF, int((options >> 16) & 0xFF), hasLightmap,
                                       m_RGBMLightmaps);
    };
    ForEachAcceptedPass(sub, accepts, [&](int pass, uint32_t, bool first, bool multiPass) {
        // Pass 2 as the first of several gives 0x30002; a lone pass 0 gives 0x10000.
        const uint32_t key = uint32_t(pass & 0xFF) | (first ? kVertexLitKeyFirstPass : 0u) |
                             (multiPass ? kVertexLitKeyMultiPass : 0u);
        m_Passes.push_back({index, key});
    });
}

VertexLitBatchState VertexLitRenderState::MakeState(const RenderObject& object, const VertexLitObjectData& data,
                                                    int pass) const
{
    const VisibleNode& node = *object.visibleNode;
    const BaseRenderer& renderer = *node.renderer;
    VertexLitBatchState state;
    state.rendererType = renderer.GetRendererType();
    state.transformType = node.transformType;
    state.inverseScale = data.inverseScale;
    state.lodFade = data.lodFade;
    state.material = object.material;
    state.shader = object.shader;
    state.subShader = data.subShaderIndex;
    state.pass = pass;
    // The address stays valid because Build has finished adding lists; Perform holds it in its
    // current state across entries.
    state.lights = &GetVertexLitLightList(m_LightLists, data.lightListOffset);
    state.lightmapIndex = object.lightmapIndex;
    // Objects in a static batch all get tiling 1 and offset 0, so differing values on their
    // renderers do not split the batch.
    const Vector4f st = object.staticBatchIndex != 0 ? Vector4f(1, 1, 0, 0) : renderer.GetLightmapTilingOffset();
    std::memcpy(state.lightmapST, &st, sizeof(state.lightmapST));
    state.customPropertiesHash = renderer.GetCustomPropertiesHash();
    return state;
}

void VertexLitRenderState::Perform(bool srgbWrite, bool clearFirst)
{
    GfxDevice& device = GetGfxDevice();
    device.SetViewMatrix(m_Loop.worldToCamera);
    device.SetSRGBWrite(srgbWrite);
    if (clearFirst)
        ClearCamera(*m_Loop.camera, false);

    // The empty map serves when there is no registry, so the cursor and the end come from the same
    // container either way.
    static const QueueCallbacks kNoCallbacks;
    CameraRegistry* registry = GetCameraRegistryPtr();
    const QueueCallbacks& callbacks = registry != nullptr ? registry->GetRenderQueueCallbacks() : kNoCallbacks;
    auto cursor = callbacks.begin();
    CullResults& results = *m_Loop.cullResults;
    int lastQueue = m_Loop.firstQueue;
    // The default state has no light list, so the first entry never equals it and is certain to
    // set up lights, lightmap and pass.
    VertexLitBatchState current;
    const VertexChannelMap* channels = nullptr;
    RenderSettings* settings = GetRenderSettingsPtr();
    const LightmapSettings* lightmaps = GetLightmapSettings();

    for (const VertexLitPassEntry& entry : m_Passes)
    {
        const RenderObject& object = m_Objects[size_t(entry.objectIndex)];
        const VertexLitObjectData& data = m_Data[size_t(entry.objectIndex)];
        const VisibleNode& node = *object.visibleNode;
        BaseRenderer& renderer = *node.renderer;
        // Draws collected so far belong to earlier queues and must go out before the callbacks
        // run. With firstQueue 2000, the first object in queue 2450 triggers this step and the
        // next one in 2450 does not. lastQueue moves on even when callbacks are suppressed.
        if (object.queue > lastQueue)
        {
            m_Batcher.Flush();
            if (!m_Loop.suppressQueueRenderables)
                RunRenderQueueCallbacks(cursor, callbacks.end(), m_Loop.firstQueue, object.queue, true, results);
            lastQueue = object.queue;
        }
        const int pass = int(entry.key & 0xFF);
        const VertexLitBatchState state = MakeState(object, data, pass);
        // An object outside a static batch that draws several passes opens a new batch for each of
        // its entries, even if the state matches the running one.
        const bool changed = (object.staticBatchIndex == 0 && (entry.key & kVertexLitKeyMultiPass) != 0) ||
                             !VertexLitBatchStatesEqual(state, current);
        if (changed)
        {
            // Pending draws were collected under the old lights, lightmap and pass, so they go out
            // before the code below replaces those. current holds the state of the batch's opening
            // entry, not of the latest one, so tolerated differences cannot add up along a batch.
            m_Batcher.Flush();
            current = state;
        }

        // The object's own matrix travels with the draw through m_Batcher.Add.
        device.SetWorldMatrix(Matrix4x4f::identity);
        if (settings != nullptr)
            settings->SetupAmbient();
        SetObjectScaleAndLODFade(device, data.lodFade, data.inverseScale);
        ApplyCustomProperties(renderer, *object.material, *object.shader, data.subShaderIndex);

        if (changed)
        {
            const int lightmapIndex = object.lightmapIndex;
            SetupLightmapForObject(lightmaps, lightmapIndex, Vector4f(state.lightmapST[0], state.lightmapST[1],
                                                                      state.lightmapST[2], state.lightmapST[3]),
                                   1);
            SetupVertexLights(state.lights->count, state.lights->GetLights());
            channels = object.material->SetPassWithShader(pass, object.shader, data.subShaderIndex);
        }
        // When SetPassWithShader gives back no channel map, this entry and the following ones that
        // share its set-up are skipped.
        if (channels != nullptr)
            m_Batcher.Add(&renderer, object.subsetIndex, channels, node.worldMatrix, node.transformType);
    }
    // The last batch has to go out before sRGB writing is turned off, or it would be drawn in the
    // wrong mode.
    m_Batcher.Flush();
    device.SetSRGBWrite(false);
    device.SetViewMatrix(m_Loop.worldToCamera);
    // Covers the queues left up to endQueue. With an empty pass list this is the only call, so
    // callbacks do not depend on anything being drawn.
    if (!m_Loop.suppressQueueRenderables)
        RunRenderQueueCallbacks(cursor, callbacks.end(), m_Loop.firstQueue, m_Loop.endQueue, false, results);
}
} // namespace

bool ShouldDrawVertexLitPass(uint32_t softVegetation, uint32_t requirementMask, int lightMode, bool hasLightmap,
                             bool rgbmLightmaps)
{
    // Each set bit is a demand, and softVegetation, 0 or 1 in this loop, can meet only bit 0: mask
    // 1 passes with 1 and fails with 0, mask 3 fails with both.
    if ((requirementMask & ~softVegetation) != 0)
        return false;
    // The three vertex modes exclude each other, so one object matches exactly one of them: with a
    // lightmap and rgbmLightmaps false, only kLightModeVertexLM draws.
    switch (lightMode)
    {
    case Tintora::kLightModeAlways:
        return true;
    case Tintora::kLightModeVertex:
        return !hasLightmap;
    case Tintora::kLightModeVertexLM:
        return hasLightmap && !rgbmLightmaps;
    case Tintora::kLightModeVertexLMRGBM:
        return hasLightmap && rgbmLightmaps;
    default:
        return false;
    }
}

bool VertexLitBatchStatesEqual(const VertexLitBatchState& a, const VertexLitBatchState& b)
{
    // Identical bytes settle the question quickly. Differing bytes prove nothing yet, since two
    // lists at different addresses may hold the same lights, and scale and fade have a tolerance.
    if (std::memcmp(&a, &b, sizeof(a)) == 0)
        return true;
    // A fade difference of up to 1/16 is accepted: 0.50 and 0.55 can share a batch, 0.50 and 0.60
    // cannot.
    return a.rendererType == b.rendererType && a.transformType == b.transformType && a.material == b.material &&
           a.shader == b.shader && a.lights != nullptr && b.lights != nullptr &&
           VertexLitListsEqual(a.lights, b.lights) && a.subShader == b.subShader && a.pass == b.pass &&
           std::fabs(a.inverseScale - b.inverseScale) <= 1e-6f && std::fabs(a.lodFade - b.lodFade) <= 0.0625f &&
           a.lightmapIndex == b.lightmapIndex && std::memcmp(a.lightmapST, b.lightmapST, sizeof(a.lightmapST)) == 0 &&
           a.customPropertiesHash == b.customPropertiesHash;
}

// Only the entries move, never the objects, so the indices they carry stay valid.
void SortVertexLitPasses(std::vector<VertexLitPassEntry>& entries, const RenderObjectList& objects, bool opaque)
{
    if (opaque)
        std::sort(entries.begin(), entries.end(), [&](const VertexLitPassEntry& a, const VertexLitPassEntry& b) {
            return VertexLitOpaqueBefore(a, b, objects);
        });
    else
        std::sort(entries.begin(), entries.end(), [&](const VertexLitPassEntry& a, const VertexLitPassEntry& b) {
            return VertexLitTransparentBefore(a, b, objects);
        });
}

// The working state lives for this call only and holds loop, objects and lights by reference.
void RenderVertexLitLoop(RenderLoop& loop, RenderObjectList& objects, bool opaque, ActiveLights& activeLights,
                         bool linear, bool clearFirst)
{
    VertexLitRenderState state(loop, objects, activeLights);
    state.Build(opaque);
    state.Perform(WritesSRGB(*loop.camera, linear), clearFirst);
}
