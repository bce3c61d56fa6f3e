/*
 * Describes the renderer components to the engine as one module: a static table of callbacks for
 * class registration, script bindings, start-up and shutdown, plus two per-frame steps.
 * Registration also plugs functions into lower layers, so that code which knows nothing of these
 * classes can ask for an object's bounds, mesh or sprite, and asset marking can follow their
 * references. Start-up adds the functions that the draw batcher and one-frame mesh drawing call
 * back into.
 */
#include "Runtime/Renderer/RenderersModule.h"

#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "Runtime/GfxDevice/DrawBatcher.h"
#include "Runtime/Renderer/GraphicsBindings.h"
#include "Runtime/Renderer/LODGroup.h"
#include "Runtime/Renderer/MeshFilter.h"
#include "Runtime/Renderer/MeshRenderer.h"
#include "Runtime/Renderer/RendererAnimationBindings.h"
#include "Runtime/Renderer/RendererBindings.h"
#include "Runtime/Renderer/RendererBounds.h"
#include "Runtime/Renderer/RendererProperties.h"
#include "Runtime/Renderer/SkinnedMeshRenderer.h"
#include "Runtime/Renderer/SpriteBindings.h"
#include "Runtime/Renderer/SpriteRenderer.h"
#include "Runtime/Scripting/GarbageCollectorMarking.h"
#include "Runtime/Shaders/MaterialProperties.h"

namespace
{
int GetRendererKind(const BaseRenderer& renderer)
{
    return renderer.GetRendererType();
}

// Answers 0 for every renderer, to fill the batcher's slot for a particle mode.
int NoParticleMode(const BaseRenderer&)
{
    return 0;
}

void RenderOne(BaseRenderer& renderer, int subsetIndex, const VertexChannelMap& channels)
{
    renderer.Render(subsetIndex, channels);
}

// A one-frame renderer's copy of its property block is read in place, never owned by the list.
void DrawIntermediateMesh(const IntermediateRenderer& renderer, Mesh& mesh, int subsetIndex,
                          const VertexChannelMap& channels)
{
    if (renderer.HasPropertyBlock())
    {
        PropertyValueList properties;
        properties.AssignExternal(
            static_cast<PropertyValueList::Entry*>(const_cast<void*>(renderer.GetPropertyEntries())),
            renderer.GetPropertyEntryCount(), const_cast<uint32_t*>(renderer.GetPropertyWords()),
            renderer.GetPropertyWordCount());
        // The values go to the device before the draw that uses them. The list only borrows the
        // renderer's arrays, so it must not outlive them.
        ApplyRendererProperties(properties);
    }
    DrawMeshSubset(mesh, subsetIndex, channels);
}

int MeshFilterMeshID(Orrin::GameObject& go)
{
    // Returns an ID, with 0 when the object has no mesh filter, so the caller needs no knowledge
    // of the filter class.
    auto* filter = static_cast<MeshFilter*>(go.FindComponentDerivedFrom(MeshFilter::kClassID));
    return filter != nullptr ? filter->GetSharedMeshID() : 0;
}

int SpriteRendererSpriteID(Orrin::GameObject& go)
{
    auto* renderer = static_cast<SpriteRenderer*>(go.FindComponentDerivedFrom(SpriteRenderer::kClassID));
    return renderer != nullptr ? renderer->GetSpriteID() : 0;
}

// Filled by position, so the order here must match the fields of DrawBatcherRenderers. The batcher
// is given the table's address, so it has to stay alive until CleanupRenderers withdraws it.
const DrawBatcherRenderers s_BatcherRenderers = {
    &GetRendererKind, &NoParticleMode, &RenderOne, &MeshRenderer::RenderMultiple, &SpriteRenderer::RenderMultiple,
    nullptr,
};

// What the unused-asset marking follows from a mesh renderer and a mesh filter, without a full transfer.
void MarkMeshRendererReferences(Object& object, GarbageCollectorContext& context)
{
    auto& renderer = static_cast<MeshRenderer&>(object);
    MarkInstanceID(renderer.GetGameObjectReference().GetInstanceID(), context);
    // A reference the renderer gains later has to be marked here too; otherwise an asset reached
    // only through it would count as unused.
    for (const PPtr<Orrin::Material>& material : renderer.GetMaterials())
        MarkInstanceID(material.GetInstanceID(), context);
    MarkInstanceID(renderer.GetLightProbeAnchorInstanceID(), context);
}

void MarkMeshFilterReferences(Object& object, GarbageCollectorContext& context)
{
    auto& filter = static_cast<MeshFilter&>(object);
    MarkInstanceID(filter.GetGameObjectReference().GetInstanceID(), context);
    MarkInstanceID(filter.GetSharedMeshID(), context);
}

void RegisterRendererClasses()
{
    // With the classes: the modules below, which size colliders, joints and agents to an object's renderers, ask
    // as soon as objects exist.
    SetLocalBoundsQuery(&CalculateLocalAABBFromRendererOrMesh);
    SetMeshFilterMeshQuery(&MeshFilterMeshID);
    SetSpriteRendererSpriteQuery(&SpriteRendererSpriteID);
    // Only these two classes get a walker here; the skinned and sprite renderers are registered
    // below without one.
    SetGarbageCollectorWalker(MeshRenderer::kClassID, &MarkMeshRendererReferences);
    SetGarbageCollectorWalker(MeshFilter::kClassID, &MarkMeshFilterReferences);
    ClassRegistry::AddClassRegistration(Renderer::kClassID, &Renderer::RegisterClass, &Renderer::InitializeClass,
                                        nullptr, &Renderer::CleanupClass);
    ClassRegistry::AddClassRegistration(MeshRenderer::kClassID, &MeshRenderer::RegisterClass,
                                        &MeshRenderer::InitializeClass, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(MeshFilter::kClassID, &MeshFilter::RegisterClass, &MeshFilter::InitializeClass,
                                        nullptr, nullptr);
    ClassRegistry::AddClassRegistration(SkinnedMeshRenderer::kClassID, &SkinnedMeshRenderer::RegisterClass,
                                        &SkinnedMeshRenderer::InitializeClass, nullptr,
                                        &SkinnedMeshRenderer::CleanupClass);
    ClassRegistry::AddClassRegistration(SpriteRenderer::kClassID, &SpriteRenderer::RegisterClass,
                                        &SpriteRenderer::InitializeClass, nullptr, &SpriteRenderer::CleanupClass);
    ClassRegistry::AddClassRegistration(LODGroup::kClassID, &LODGroup::RegisterClass, &LODGroup::InitializeClass,
                                        nullptr, nullptr);
}

// Runs apart from class registration: the bounds and mesh queries are needed as soon as objects
// exist, these two only once something is drawn.
void InitializeRenderers()
{
    SetDrawBatcherRenderers(&s_BatcherRenderers);
    SetMeshSubsetDrawer(&DrawIntermediateMesh);
}

void CleanupRenderers()
{
    // Null takes each function out again, including both walkers, which are cleared under the same
    // class IDs they were set with.
    SetLocalBoundsQuery(nullptr);
    SetMeshFilterMeshQuery(nullptr);
    SetSpriteRendererSpriteQuery(nullptr);
    SetGarbageCollectorWalker(MeshRenderer::kClassID, nullptr);
    SetGarbageCollectorWalker(MeshFilter::kClassID, nullptr);
    SetDrawBatcherRenderers(nullptr);
    DestroyRendererAnimationBindings();
}

// Each step pairs a service of the player loop with the function that runs for it: one flushes
// pending renderer updates, the other skins the visible meshes.
constexpr EngineFrameStep kRenderersFrameSteps[] = {
    // The renderer scene's per-frame pass until the render loop flushes it itself.
    {.service = kServiceRendererSceneBeginFrame, .function = &FlushRendererUpdates},
    {.service = kServiceSkinnedMeshes, .function = &UpdateSkinnedMeshes},
};

void RegisterRenderersBindings()
{
    RegisterGraphicsBindings();
    RegisterRendererBindings();
    RegisterSpriteBindings();
}
} // namespace

const EngineModule& GetRenderersModule()
{
    // Positional as well: class registration, bindings and initialization come in this order, and
    // the null slot before CleanupRenderers must stay to keep the later entries on their fields.
    static const EngineModule module = {"Renderers",          &RegisterRendererClasses, &RegisterRenderersBindings,
                                        &InitializeRenderers, nullptr,                  &CleanupRenderers,
                                        kRenderersFrameSteps};
    return module;
}
