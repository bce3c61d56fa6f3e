/*
 * Turns the visible nodes of a culled camera into draw lists and renders them along the chosen
 * path. DoRenderLoop prepares the loop, fills the opaque and transparent lists, then draws opaque
 * objects, skybox, image filters and transparent objects in that order, adding to the camera's
 * depth textures where the pre-pass supplied them. A second route draws nodes or an existing
 * object list with a replacement shader, choosing a sub-shader by tag, sorting, and drawing at
 * once. List entries hold pointers to the nodes, so the cull results must stay alive and unmoved
 * until drawing ends.
 */
#include "Runtime/RenderLoops/RenderLoopDispatch.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/RenderLoops/CameraRendering.h"
#include "Runtime/RenderLoops/ForwardRenderLoop.h"
#include "Runtime/RenderLoops/PrePassRenderLoop.h"
#include "Runtime/RenderLoops/RendererCustomProperties.h"
#include "Runtime/RenderLoops/VertexLitRenderLoop.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Tintora/ShaderKeywords.h"
#include "Runtime/Tintora/ShaderTags.h"

using Orrin::Material;

namespace
{
constexpr int kDispatchLinearColorSpace = 1;
// Compared for exact equality in SetObjectScaleAndLODFade, so a caller has to pass this same value
// to switch fading off; 1.0f would switch it on.
constexpr float kNoLODFade = 0.999f;

// The device's wireframe flag is put back on every way out of the loop.
class WireframeScope
{
public:
    explicit WireframeScope(GfxDevice& device) : m_Device(device), m_Saved(device.GetWireframe()) {}
    ~WireframeScope() { m_Device.SetWireframe(m_Saved); }

private:
    GfxDevice& m_Device;
    bool m_Saved;
};

// Clears the loop's per-render pointers however DoRenderLoop ends.
class LoopResultsScope
{
public:
    LoopResultsScope(RenderLoop& loop, CullResults& results) : m_Loop(loop)
    {
        // The loop only borrows these pointers, so the results must outlive this scope.
        loop.cullResults = &results;
        loop.shadowCullData = results.shadowCullData;
    }
    ~LoopResultsScope()
    {
        m_Loop.cullResults = nullptr;
        m_Loop.shadowCullData = nullptr;
    }

private:
    RenderLoop& m_Loop;
};

Material* ResolveMaterial(const BaseRenderer& renderer, int index)
{
    Object* object = Object::IDToPointer(renderer.GetMaterialID(index));
    // Procedural materials are materials too.
    if (object != nullptr && object->IsDerivedFrom(Material::kClassID))
        return static_cast<Material*>(object);
    // The default can itself be null, which is why the callers still test the result.
    return Material::GetDefaultMaterial();
}

// The replacement sub-shader for a material: 0 without a tag, else the first whose tag value matches the
// material's own shader's; -1 when there is none.
int ChooseReplacementSubShader(Material& material, Shader& replacement, bool hasTag, int tagID)
{
    if (!hasTag)
        return 0;
    Shader* own = material.GetShader();
    Tintora::RuntimeShader* form = own != nullptr ? own->GetRuntimeShader() : nullptr;
    // -1 stands for a missing shader, a missing run-time form or an absent tag; such a material is
    // left out of the replacement render.
    const int value = form != nullptr ? form->GetTag(tagID, true) : -1;
    if (value == -1)
        return -1;
    return replacement.FindSubShaderWithTag(tagID, value);
}

int ShaderQueue(Shader* shader, int subShader)
{
    Tintora::RuntimeShader* form = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    // A negative index means the shader's active sub-shader. Without a run-time form the object is
    // queued at 2000.
    return form != nullptr ? form->GetQueue(subShader < 0 ? form->activeSubShader : subShader) : 2000;
}

void AddRenderObjects(RenderLoop& loop, CullResults& results, const VisibleNode& node, Shader* replacement)
{
    BaseRenderer* renderer = node.renderer;
    // A transform scaled to zero on an axis has an infinite inverse scale: nothing to draw.
    if (!std::isfinite(node.invScale))
        return;
    const Vector3f center = node.worldAABB.GetCenter();
    const Matrix4x4f& m = loop.worldToCamera;
    // The matrix is stored by columns, so elements 2, 6, 10 and 14 form its z row. Points ahead of
    // the camera get a negative z: a centre 10 units ahead gives -10.
    const float viewZ = m.m_Data[2] * center.x + m.m_Data[6] * center.y + m.m_Data[10] * center.z + m.m_Data[14];
    float distance;
    if (loop.sortByViewDepth)
        distance = viewZ;
    else
    {
        const Vector3f d = center - loop.cameraPosition;
        // The square keeps the order without a root, and the minus sign makes nearer objects
        // greater, as view z does: an offset of (3, 4, 0) gives -25, one of (0, 1, 0) gives -1.
        distance = -(d.x * d.x + d.y * d.y + d.z * d.z);
    }
    const int materialCount = renderer->GetMaterialCount();
    const int staticBatchIndex = renderer->GetStaticBatchIndex();
    // No lightmap is stored as 255; casting -1 straight to the unsigned field would give 65535.
    const int lightmapIndex = renderer->GetLightmapIndex() == -1 ? 255 : renderer->GetLightmapIndex();
    for (int i = 0; i < materialCount; ++i)
    {
        Material* material = ResolveMaterial(*renderer, i);
        if (material == nullptr)
            continue;
        Shader* shader = material->GetShader();
        // -1 leaves the choice to the shader's active sub-shader; a real index is set only under a
        // replacement shader.
        int subShader = -1;
        if (replacement != nullptr)
        {
            subShader = ChooseReplacementSubShader(*material, *replacement, results.replacementHasTag,
                                                   results.replacementTagID);
            // Only this material slot is dropped; the renderer's other slots may still match the
            // replacement.
            if (subShader == -1)
                continue;
        }
        RenderObject object;
        object.material = material;
        object.subsetIndex = int16_t(renderer->GetSubsetIndex(i));
        object.subShaderIndex = int16_t(subShader);
        // The material's own queue wins when it is set, and 0 counts as set. Next comes the
        // replacement's chosen sub-shader, then the material's shader. The result decides which of
        // the two lists receives the object.
        if (material->GetCustomRenderQueue() >= 0)
            object.queue = int16_t(material->GetCustomRenderQueue());
        else if (replacement != nullptr)
            object.queue = int16_t(ShaderQueue(replacement, subShader));
        else
            object.queue = int16_t(ShaderQueue(shader, -1));
        object.materialIndex = uint16_t(i);
        object.lightmapIndex = uint16_t(lightmapIndex);
        object.distanceSortingOrder = renderer->GetDistanceSortingOrder();
        object.staticBatchIndex = staticBatchIndex;
        // A positive fudge makes the object sort as if farther away: -25 with a fudge of 5 becomes
        // -30. It is applied to the squared distance when view depth is not used.
        object.sortDistance = distance - renderer->GetSortingFudge();
        // Depth is positive ahead of the camera and takes no fudge, unlike the sort distance.
        object.viewDepth = -viewZ;
        object.visibleNode = &node;
        object.shader = replacement != nullptr ? replacement : shader;
        // One word packs two signed halves, the layer in the low 16 bits and the order in the high
        // ones: 0xFFFE0001 is layer 1, order -2.
        object.sortingLayer = int16_t(renderer->GetSortingData() & 0xFFFF);
        object.sortingOrder = int16_t(uint32_t(renderer->GetSortingData()) >> 16);
        (object.queue <= kLastOpaqueQueue ? loop.opaqueList : loop.transparentList).push_back(object);
    }
}

void AddReplacementRenderObject(std::vector<ReplacementRenderObject>& list, Material* material, Shader& shader,
                                bool noTagLookup, int tagID, const VisibleNode& node, int materialIndex,
                                int32_t sortingWord, int16_t distanceSortingOrder, float sortDistance)
{
    if (material == nullptr)
        material = Material::GetDefaultMaterial();
    if (material == nullptr)
        return;
    // The flag is inverted on the way in: without a tag lookup every material gets sub-shader 0.
    const int subShader = ChooseReplacementSubShader(*material, shader, !noTagLookup, tagID);
    if (subShader == -1)
        return;
    // The braces fill the struct by position, so this order must follow the order of its fields.
    list.push_back({sortDistance, subShader, material, &node, &shader, materialIndex, int16_t(sortingWord & 0xFFFF),
                    int16_t(uint32_t(sortingWord) >> 16), distanceSortingOrder});
}

float ViewSpaceZ(const Matrix4x4f& view, const Vector3f& p)
{
    return view.m_Data[2] * p.x + view.m_Data[6] * p.y + view.m_Data[10] * p.z + view.m_Data[14];
}

// Without a current camera the identity is used, so sorting and drawing then work in world space.
Matrix4x4f ReplacementViewMatrix()
{
    Camera* camera = GetCurrentRenderingCamera();
    return camera != nullptr ? camera->GetWorldToCameraMatrix() : Matrix4x4f::identity;
}

// Sorts the caller's list in place and leaves the view matrix, the world matrix and the last pass
// set on the device; a caller that goes on drawing has to set up its camera again.
void DrawReplacementRenderObjects(const Matrix4x4f& view, std::vector<ReplacementRenderObject>& list)
{
    SortReplacementRenderObjects(list);
    GfxDevice& device = GetGfxDevice();
    device.SetViewMatrix(view);
    for (const ReplacementRenderObject& entry : list)
    {
        BaseRenderer& renderer = *entry.visibleNode->renderer;
        device.SetScaleParam(1.0f);
        ApplyCustomProperties(renderer, *entry.material, *entry.shader, entry.subShaderIndex);
        Tintora::RuntimeShader* form = entry.shader->GetRuntimeShader();
        // The index is checked again before it is used on the sub-shader array; an entry that does
        // not fit is skipped.
        if (form == nullptr || entry.subShaderIndex >= form->GetSubShaderCount())
            continue;
        const int passCount = int(form->subShaders[size_t(entry.subShaderIndex)]->passes.size());
        for (int pass = 0; pass < passCount; ++pass)
        {
            // The replacement shader supplies the pass while the object's own material supplies
            // the rest, so the material is kept in the entry.
            const VertexChannelMap* channels =
                entry.material->SetPassWithShader(pass, entry.shader, entry.subShaderIndex);
            if (channels == nullptr)
                continue;
            SetDeviceWorldMatrix(entry.visibleNode->worldMatrix, entry.visibleNode->transformType);
            renderer.Render(renderer.GetSubsetIndex(entry.materialIndex), *channels);
        }
    }
}
} // namespace

// Orders by sorting layer, then order, then sub-shader, which keeps draws of one sub-shader
// together, and only then nearest first. Entries equal in all keys may come out in any order,
// since std::sort is not stable.
void SortReplacementRenderObjects(std::vector<ReplacementRenderObject>& list)
{
    std::sort(list.begin(), list.end(), [](const ReplacementRenderObject& a, const ReplacementRenderObject& b) {
        if (a.sortingLayer != b.sortingLayer)
            return a.sortingLayer < b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder)
            return a.sortingOrder < b.sortingOrder;
        if (a.subShaderIndex != b.subShaderIndex)
            return a.subShaderIndex < b.subShaderIndex;
        // Distances are negative ahead of the camera, so the greater one is nearer: -2 is drawn
        // before -10.
        if (a.sortDistance != b.sortDistance)
            return a.sortDistance > b.sortDistance;
        // The tie-break compares as unsigned, so an order of -1 counts as 65535 and goes before 3.
        return uint16_t(a.distanceSortingOrder) > uint16_t(b.distanceSortingOrder);
    });
}

// Points indices at the node's run of light indices and returns its length; the pointer is
// borrowed from the results. With no per-object data it gives null and 0.
int GetObjectLightIndices(const CullResults* results, const VisibleNode& node, const int32_t*& indices)
{
    indices = nullptr;
    if (results == nullptr || results->perObjectLightOffsets.empty())
        return 0;
    // The index comes from pointer subtraction, so node must be an element of this visibleNodes
    // array and not a copy.
    const size_t nodeIndex = size_t(&node - results->visibleNodes.data());
    // The offsets hold one entry more than there are nodes, since a run ends where the next
    // begins: with offsets 0, 2, 5, node 1 starts at 2 and has 3 lights.
    if (nodeIndex + 1 >= results->perObjectLightOffsets.size())
        return 0;
    const int first = results->perObjectLightOffsets[nodeIndex];
    indices = results->perObjectLightIndices.data() + first;
    return results->perObjectLightOffsets[nodeIndex + 1] - first;
}

// Appends without clearing, so the lists must be empty beforehand, and the loop's camera matrix,
// position and sort mode must already be set.
void BuildRenderObjectLists(RenderLoop& loop, CullResults& results)
{
    Shader* replacement = results.replacementShader;
    for (const VisibleNode& node : results.visibleNodes)
        AddRenderObjects(loop, results, node, replacement);
}

void SetObjectScaleAndLODFade(GfxDevice& device, float lodFade, float inverseScale)
{
    device.SetScaleParam(inverseScale);
    device.GetBuiltinParamValues().SetInstanceVectorParam(kShaderInstanceVecOrrinScale,
                                                          Vector4f(0, 0, lodFade, inverseScale));
    // Looked up once and kept for later calls, as this is meant to be called per object.
    static const int lodFadeKeyword = GetShaderKeywordIndex("ENABLE_LOD_FADE");
    const ShaderKeywordSet mask = ShaderKeywordMask(lodFadeKeyword);
    // The keyword is global and stays as set until the next call, so the off case must clear it or
    // one fading object would affect those after it.
    if (lodFade != kNoLODFade)
        SetGlobalShaderKeywords(GetGlobalShaderKeywords() | mask);
    else
        SetGlobalShaderKeywords(GetGlobalShaderKeywords() & ~mask);
}

void DoRenderLoop(RenderLoop& loop, int renderingPath, CullResults& results, bool suppressQueueRenderables)
{
    GfxDevice& device = GetGfxDevice();
    WireframeScope wireframe(device);
    // Must precede the drawing calls, which are handed the loop and can then reach the cull
    // results through it.
    LoopResultsScope scope(loop, results);
    PrepareRenderLoop(loop, suppressQueueRenderables, results.replacementShader != nullptr);
    BuildRenderObjectLists(loop, results);
    const bool linear = GetActiveColorSpace() == kDispatchLinearColorSpace;
    Camera& camera = *loop.camera;

    // The end is exclusive, so the opaque range stops exactly where the transparent one starts.
    loop.firstQueue = 0;
    loop.endQueue = kLastOpaqueQueue + 1;
    // On the other paths its texture pointers stay null, which makes the later depth texture call
    // return at once.
    PrePassOutputs prePass;
    switch (renderingPath)
    {
    case kRenderingPathVertexLit:
        RenderVertexLitLoop(loop, loop.opaqueList, true, results.activeLights, linear, true);
        break;
    case kRenderingPathPrePass:
    {
        // A pre-pass that lacks what it needs has drawn nothing: the objects go forward.
        RenderObjectList leftovers;
        if (!RenderPrePassLoop(loop, loop.opaqueList, leftovers, prePass, results.activeLights, linear))
            RenderForwardLoop(loop, loop.opaqueList, true, false, results.activeLights, linear, true);
        else if (!leftovers.empty())
        {
            RenderForwardLoop(loop, leftovers, true, true, results.activeLights, linear, false);
            // With depth skipped, these objects are added to the depth-normals texture only.
            AddObjectsToCameraDepthTextures(camera, prePass, leftovers, true, true);
        }
        break;
    }
    default:
        RenderForwardLoop(loop, loop.opaqueList, true, false, results.activeLights, linear, true);
        break;
    }

    // The skybox comes after the opaque objects and before the transparent ones, which can then
    // blend over it. sRGB writing is on for the skybox alone, and only in linear colour space.
    device.SetSRGBWrite(linear);
    RenderCameraSkybox(camera);
    device.SetSRGBWrite(false);
    MarkCameraPass(camera, "skybox");
    RenderImageFilters(loop, camera.GetTargetTexture(), true);

    loop.firstQueue = kLastOpaqueQueue + 1;
    loop.endQueue = 5000;
    // Only the vertex-lit path keeps its own loop here; after the pre-pass, transparent objects
    // are drawn forward.
    if (renderingPath == kRenderingPathVertexLit)
        RenderVertexLitLoop(loop, loop.transparentList, false, results.activeLights, linear, false);
    else
        RenderForwardLoop(loop, loop.transparentList, false, false, results.activeLights, linear, false);
    AddObjectsToCameraDepthTextures(camera, prePass, loop.transparentList, false, false);
}

void AddObjectsToCameraDepthTextures(Camera& camera, const PrePassOutputs& textures, const RenderObjectList& list,
                                     bool skipDepth, bool opaquePhase)
{
    // A missing depth texture also ends the depth-normals work below.
    if (textures.depthTexture == nullptr || list.empty())
        return;
    const uint32_t setupFlags = opaquePhase ? 2 : 18;
    const uint32_t mode = camera.GetDepthTextureMode();
    RenderTexture* target = camera.GetCurrentRenderTarget();
    // Bit 1 of the mode asks for the depth texture and bit 2 for depth-normals; each is drawn only
    // when the camera requested it.
    if (!skipDepth && GetGraphicsCaps().hasDepthTextures && (mode & 1u) != 0)
        if (Shader* depthShader = FindShader(GetScriptMapper(), "Hidden/Camera-DepthTexture"))
        {
            // The texture is bound by itself when it was filled that way or there is no target to
            // borrow from. Otherwise its colour surface is paired with the target's depth surface,
            // so the objects meet the depth already drawn there.
            if (textures.depthBoundAlone || target == nullptr)
                RenderTexture::SetActive(textures.depthTexture, 0, -1, 0);
            else
            {
                RenderSurfaceHandle color = textures.depthTexture->GetColorSurface();
                RenderTexture::SetActiveSurfaces(1, &color, target->GetDepthSurface(), textures.depthTexture, 0, -1, 0);
            }
            RenderObjectListWithReplacement(list, *depthShader, "RenderType");
            // The replacement draw has switched the active target and the view matrix, so the
            // camera is set up again before anything else is drawn.
            SetupCameraRender(camera, setupFlags);
        }
    // This branch needs a target, because it has no form that works without the target's depth
    // surface.
    if (textures.depthNormalsTexture != nullptr && target != nullptr && (mode & 2u) != 0)
        if (Shader* normalsShader = FindShader(GetScriptMapper(), "Hidden/Camera-DepthNormalTexture"))
        {
            RenderSurfaceHandle color = textures.depthNormalsTexture->GetColorSurface();
            RenderTexture::SetActiveSurfaces(1, &color, target->GetDepthSurface(), textures.depthNormalsTexture, 0, -1,
                                             0);
            RenderObjectListWithReplacement(list, *normalsShader, "RenderType");
            SetupCameraRender(camera, setupFlags);
        }
}

void RenderWithReplacementShader(CullResults& results, Shader& shader, const std::string& tagName)
{
    const int tagID = GetShaderTagID(tagName);
    // An empty tag name switches matching off, so every material is drawn with sub-shader 0.
    const bool hasTag = !tagName.empty();
    const Matrix4x4f view = ReplacementViewMatrix();
    std::vector<ReplacementRenderObject> list;
    // Only a starting capacity; the list grows when more than a quarter as many entries are
    // needed.
    list.reserve(results.visibleNodes.size() / 4);
    for (const VisibleNode& node : results.visibleNodes)
    {
        BaseRenderer& renderer = *node.renderer;
        // All slots of a node share the distance of its bounds' centre, here plain view z without
        // the sorting fudge.
        const float sortDistance = ViewSpaceZ(view, node.worldAABB.GetCenter());
        for (int i = 0; i < renderer.GetMaterialCount(); ++i)
            AddReplacementRenderObject(list, ResolveMaterial(renderer, i), shader, !hasTag, tagID, node, i,
                                       renderer.GetSortingData(), renderer.GetDistanceSortingOrder(), sortDistance);
    }
    DrawReplacementRenderObjects(view, list);
}

void RenderObjectListWithReplacement(const RenderObjectList& objects, Shader& shader, const std::string& tagName)
{
    const int tagID = GetShaderTagID(tagName);
    const bool hasTag = !tagName.empty();
    std::vector<ReplacementRenderObject> list;
    list.reserve(objects.size() / 4);
    for (const RenderObject& object : objects)
    {
        BaseRenderer& renderer = *object.visibleNode->renderer;
        // Each object contributes at most the one slot it was made from. Its earlier sort distance
        // is reused, so the fudge and the loop's choice between view depth and squared distance
        // carry over.
        AddReplacementRenderObject(list, ResolveMaterial(renderer, object.materialIndex), shader, !hasTag, tagID,
                                   *object.visibleNode, object.materialIndex, renderer.GetSortingData(),
                                   renderer.GetDistanceSortingOrder(), object.sortDistance);
    }
    DrawReplacementRenderObjects(ReplacementViewMatrix(), list);
}
