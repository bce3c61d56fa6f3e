/*
 * Puts track layers on a workbench and draws their previews in the running game. SetShowing is the
 * main entry: it fills the workbench once, activates it and refreshes the current layer; the other
 * overlay entries change what is shown and end in the same refresh. Each frame Update draws the
 * views' meshes and records their gizmos in the shared GizmoCapture, and OnRenderObject turns the
 * recorded lines into GL lines. The drawing depends on showing, so the layers can stay on the
 * workbench, idle, while the previews are off.
 */
#include "Game/Developer/LayerPreviewHost.h"

#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/Extensions/SceneExtensions.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Track/Nodes/LayerDevelopmentHelper.h"
#include "Game/Track/Objects/ITrackObjectLayerView.h"
#include "Game/Track/Objects/ScatterSplineLayerView.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Objects/TrackObjectData.h"
#include "Game/Track/Objects/TrackObjectLayerView.h"
#include "Game/Track/Pieces/TrackRefBase.h"
#include "Game/Track/Pools/ResMan.h"
#include "Game/Track/TrackLog.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Behaviours/DeveloperOnly.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/GizmoCapture.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

using ScriptRuntime::Literal;

namespace
{

// The cast to an array of T holds because the search asks for T's own type object.
template <class T>
ScriptRuntime::ArrayOf<T*>* PreviewAllUnder(OrrinEngine::GameObject* root, bool includeInactive)
{
    return reinterpret_cast<ScriptRuntime::ArrayOf<T*>*>(
        root->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<T>(), includeInactive));
}
// The views of the shown layer, whatever their kind, found as the layer finds them.
ScriptRuntime::ArrayOf<ITrackObjectLayerView*>* PreviewViewsUnder(TrackLayer* layer)
{
    return GameObject_GetInterfacesInChildren::GetInterfacesInChildren<ITrackObjectLayerView>(
        layer->get_gameObject().Get(), false);
}

// The layer's protocol stops at the refresh; drawing a preview is each family's own: the common views draw their
// object, a scatter row every instance of its row.
void PreviewDraw(ITrackObjectLayerView* view, bool gizmos)
{
    // The concrete kind is tested at run time, and a view of neither kind draws nothing. Gizmos
    // are asked for without looking at the configuration here, while the mesh preview waits for
    // IsConfigActive.
    auto* object = reinterpret_cast<System::Object*>(view);
    if (auto* common = ScriptRuntime::As<TrackObjectLayerView>(object))
    {
        if (gizmos)
            common->OnDrawGizmosSelected();
        else if (common->IsConfigActive())
            common->DrawVisualisation();
    }
    else if (auto* scatter = ScriptRuntime::As<ScatterSplineLayerView>(object))
    {
        if (gizmos)
            scatter->OnDrawGizmosSelected();
        else if (scatter->IsConfigActive())
            scatter->DrawVisualisation(false);
    }
}

// The previews' own overlay slots, past the ones the game numbers (the ad providers' entries start at 22).
constexpr int32_t kFuncIdNextLayerPreview = 28;
constexpr int32_t kFuncIdNextLayerConfiguration = 29;
constexpr int32_t kToggleIdLayerPreviews = 13;
constexpr int32_t kToggleIdLayerPipeBend = 14;
} // namespace

void LayerPreviewHost::Start()
{
    LayerPreviewHost* self = this;
    // The current value of showing is passed along, so the overlay's toggle starts in step with
    // what the scene was saved with.
    Vorrel::AddToggle(kToggleIdLayerPreviews, Literal<"Layer Previews">(), showing,
                      CustomToggleCallback::FromLambda<CustomToggleCallback>([self](bool on) { self->SetShowing(on); }));
    Vorrel::AddFunction(kFuncIdNextLayerPreview, Literal<"Next Layer Preview">(),
                        CustomFunctionCallback::FromMember<&LayerPreviewHost::ShowNext, CustomFunctionCallback>(
                            reinterpret_cast<System::Object*>(this)));
    Vorrel::AddFunction(
        kFuncIdNextLayerConfiguration, Literal<"Next Layer Configuration">(),
        CustomFunctionCallback::FromMember<&LayerPreviewHost::ShowNextConfiguration, CustomFunctionCallback>(
            reinterpret_cast<System::Object*>(this)));
    Vorrel::AddToggle(kToggleIdLayerPipeBend, Literal<"Layer Pipe Bend">(), pipeBend,
                      CustomToggleCallback::FromLambda<CustomToggleCallback>([self](bool on) { self->SetPipeBend(on); }));
    // A scene saved with the previews on shows them from its first frame.
    if (showing)
        SetShowing(true);
}

// The overlay's callbacks hold this host, so the four ids added in Start are taken out here; an
// entry left behind would call into a destroyed object.
void LayerPreviewHost::OnDestroy()
{
    Vorrel::RemoveToggle(kToggleIdLayerPreviews);
    Vorrel::RemoveToggle(kToggleIdLayerPipeBend);
    Vorrel::RemoveFunction(kFuncIdNextLayerPreview);
    Vorrel::RemoveFunction(kFuncIdNextLayerConfiguration);
    // An empty capture replaces the last frame's lines, which sit in GizmoCapture and not in this
    // host.
    OrrinEngine::GizmoCapture::Begin();
    OrrinEngine::GizmoCapture::End();
}

// Does its work once. Without a workbench or paths it returns before filled is set, so a later
// SetShowing tries again; once filled is set, a path that failed to load is not retried.
void LayerPreviewHost::FillWorkbench()
{
    if (filled || !ObjectAlive(workbench) || layerPaths == nullptr)
        return;
    filled = true;
    ScriptRuntime::Ref<OrrinEngine::Transform> bench(workbench->get_transform());
    const int32_t first = bench->get_childCount();
    // A scene without the game's controller has no theme resources yet; the layers and their models are Core's.
    if (ResMan::get_Instance() == nullptr)
    {
        // The instance made here stays in place after the workbench is filled, so later calls of
        // get_Instance find it.
        ResMan::set_Instance(ScriptRuntime::New<ResMan>());
        ResMan::get_Instance()->LoadThemeIndex(Literal<"Core">(), nullptr);
    }
    for (System::String* path : *layerPaths)
    {
        // Layers come from the run's themes, or from Core before a run has set them.
        ResMan* resources = ResMan::get_Instance();
        // Starts as null so that a layer not found ends in the log entry below and the loop goes
        // on with the next path.
        TrackLayer* prefab = nullptr;
        if (resources != nullptr && resources->get_contextStackCount() > 0)
            prefab = resources->LoadObject<TrackLayer>(path);
        else if (resources != nullptr)
            resources->TryLoadObjectWithTheme<TrackLayer>(Literal<"Core">(), path, prefab);
        if (!ObjectAlive(prefab))
        {
            GameLogError("Layer Previews: no track layer at " + TrackText(path),
                         reinterpret_cast<System::Object*>(get_gameObject().Get()));
            continue;
        }
        // The copy is what gets changed from here on; the prefab is a shared resource and must
        // keep its saved mask, reference piece and objects.
        auto* copy = reinterpret_cast<OrrinEngine::GameObject*>(
            OrrinEngine::Object::Instantiate(reinterpret_cast<OrrinEngine::Object*>(prefab->get_gameObject().Get())));
        ScriptRuntime::Ref<OrrinEngine::GameObject> shown(copy);
        shown->set_name(prefab->get_gameObject()->get_name());
        shown->get_transform()->SetParent(bench.Get(), false);
        // This comes before the views are added, so they start out with the layer's own reference
        // piece. The search that follows also covers that piece, now a child of the layer, and
        // inactive objects. A record that already has a view is left alone, so none gets a second.
        SetUpShownLayer(shown->GetComponent<TrackLayer>().Get());
        // The records come without their views, which the authoring tools give them as they are placed.
        for (ITrackObjectData* record : *PreviewAllUnder<ITrackObjectData>(shown.Get(), true))
            if (GameObject_GetInterfacesInChildren::GetInterface<ITrackObjectLayerView>(record->get_gameObject().Get()) ==
                nullptr)
                TrackObjectLayerViewFactory::get_Instance()->AddViewForData(record->get_gameObject().Get(), record);
    }
    // The selection moves to the first new layer: with two children there before, the new ones
    // start at index 2. If no layer was added, the index stays as it was.
    if (bench->get_childCount() > first)
        workbench->index = first;
}

// Expects a copy, since it changes the layer itself: on a prefab the new mask and reference would
// stick to the shared resource. A layer without a reference piece gets the mask and nothing more.
void LayerPreviewHost::SetUpShownLayer(TrackLayer* layer)
{
    ScriptRuntime::Ref<TrackLayer> shown(layer);
    // A layer saved with no configuration picked for its preview shows every one of them.
    if (shown->visualisationConfigMask == 0)
        shown->visualisationConfigMask = -1;
    // The layer's splines are its reference piece's, carried into the layer's space: the shared piece stands at
    // the world origin, so the views would snap and draw there, far from the workbench.
    TrackRefBase* reference = shown->get_refTrack();
    if (!ObjectAlive(reference))
        return;
    auto* copy = reinterpret_cast<OrrinEngine::GameObject*>(
        OrrinEngine::Object::Instantiate(reinterpret_cast<OrrinEngine::Object*>(reference->get_gameObject().Get())));
    ScriptRuntime::Ref<OrrinEngine::GameObject> piece(copy);
    piece->set_name(reference->get_gameObject()->get_name());
    // With false the piece keeps its local placement under the new parent, which is what brings
    // its splines to the layer.
    piece->get_transform()->SetParent(shown->get_transform().Get(), false);
    // Until this call the layer still refers to the shared piece, so it is switched over once the
    // copy stands in place.
    shown->SetRefTrack(piece->GetComponent<TrackRefBase>().Get());
}

// The choice is stored even without a workbench. FillWorkbench may set the index, so it runs
// before ActivateItem. Switching off deactivates the workbench but keeps its layers for the next
// time.
void LayerPreviewHost::SetShowing(bool on)
{
    showing = on;
    if (!ObjectAlive(workbench))
        return;
    if (on)
        FillWorkbench();
    workbench->get_gameObject()->SetActive(on);
    if (!on)
        return;
    workbench->ActivateItem();
    RefreshShown();
}

void LayerPreviewHost::ShowNext()
{
    if (!showing || !ObjectAlive(workbench))
        return;
    workbench->CycleNext();
    RefreshShown();
}

void LayerPreviewHost::ShowNextConfiguration()
{
    TrackLayer* layer = showing && ObjectAlive(workbench) ? workbench->GetCurrent() : nullptr;
    if (!ObjectAlive(layer))
        return;
    layer->CycleConfiguration();
    // There may be no active configuration after the cycle, hence the null test before the name is
    // read.
    TrackLayerConfiguration* shown = layer->GetFirstActiveConfiguration();
    if (shown != nullptr)
        GameLog("Layer Previews: " + TrackText(layer->get_name()) + " shows configuration " + TrackText(shown->name));
    else
        GameLog("Layer Previews: " + TrackText(layer->get_name()) + " has no configuration to show");
    RefreshShown();
}

// With nothing shown the choice is just kept until a layer is next refreshed.
void LayerPreviewHost::SetPipeBend(bool on)
{
    pipeBend = on;
    RefreshShown();
}

TrackLayer* LayerPreviewHost::RefreshShown()
{
    TrackLayer* layer = showing && ObjectAlive(workbench) ? workbench->GetCurrent() : nullptr;
    if (!ObjectAlive(layer))
        return nullptr;
    // The setting belongs to the host and is copied into the layer at each refresh, so it follows
    // along when another layer is chosen.
    layer->showPipeBend = pipeBend;
    layer->RefreshDataImmediately();
    return layer;
}

// Begin and End run even with no layer to draw, so the capture is then empty and the result is 0
// instead of an earlier frame's count.
int32_t LayerPreviewHost::CaptureGizmos()
{
    OrrinEngine::GizmoCapture::Begin();
    TrackLayer* layer = showing && ObjectAlive(workbench) ? workbench->GetCurrent() : nullptr;
    if (ObjectAlive(layer))
    {
        layer->OnDrawGizmosSelected();
        for (ITrackObjectLayerView* view : *PreviewViewsUnder(layer))
            PreviewDraw(view, true);
    }
    OrrinEngine::GizmoCapture::End();
    return OrrinEngine::GizmoCapture::get_count();
}

void LayerPreviewHost::Update()
{
    TrackLayer* layer = showing && ObjectAlive(workbench) ? workbench->GetCurrent() : nullptr;
    if (!ObjectAlive(layer))
        return;
    // In play the views leave their previews to whoever shows them.
    for (ITrackObjectLayerView* view : *PreviewViewsUnder(layer))
        PreviewDraw(view, false);
    // The capture is made here once a frame. OnRenderObject reads it without clearing it, so it
    // may run several times for one Update.
    CaptureGizmos();
}

OrrinEngine::Material* LayerPreviewHost::LineMaterial()
{
    // Made at the first use and again if the material has been destroyed. The shader takes its
    // colour from the vertices, so GL::Color can set it line by line; it blends by alpha, writes
    // no depth and draws both sides.
    if (!ObjectAlive(lineMaterial))
        lineMaterial = ScriptRuntime::New<OrrinEngine::Material>(
            Literal<"Shader \"Lines/Colored Blended\" { SubShader { Pass {"
                    " Blend SrcAlpha OneMinusSrcAlpha ZWrite Off Cull Off Fog { Mode Off }"
                    " BindChannels { Bind \"vertex\", vertex Bind \"color\", color } } } }">());
    return lineMaterial;
}

void LayerPreviewHost::OnRenderObject()
{
    const int32_t count = OrrinEngine::GizmoCapture::get_count();
    // Update leaves the capture untouched while showing is off, so the flag has to be tested here
    // too, or the last lines would stay on screen.
    if (!showing || count == 0)
        return;
    // The pass must be set before the vertices are sent, for they are drawn with the pass then
    // active.
    LineMaterial()->SetPass(0);
    OrrinEngine::GL::Begin(OrrinEngine::GL::LINES);
    for (int32_t i = 0; i < count; ++i)
    {
        // LINES pairs the vertices in the order given: 3 captured lines make 6 vertices.
        const OrrinEngine::GizmoLine line = OrrinEngine::GizmoCapture::GetLine(i);
        OrrinEngine::GL::Color(line.color);
        OrrinEngine::GL::Vertex(line.from);
        OrrinEngine::GL::Vertex(line.to);
    }
    OrrinEngine::GL::End();
}

}

SCRIPT_DEFINE_CLASS(Game::LayerPreviewHost, OrrinEngine::ScriptBehaviour, "", "LayerPreviewHost", Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::DeveloperOnly>();
    SCRIPT_FIELD(workbench);
    SCRIPT_FIELD(layerPaths);
    SCRIPT_FIELD(showing);
    SCRIPT_FIELD(pipeBend);
    // Not saved with the scene, so a loaded scene starts unfilled and puts its layers on the
    // workbench anew. showing and pipeBend carry no such flag, which lets Start pick them up.
    SCRIPT_FIELD(filled, ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(lineMaterial, ScriptRuntime::kFieldNotSerialized);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnRenderObject);
    SCRIPT_METHOD(SetShowing);
    SCRIPT_METHOD(ShowNext);
    SCRIPT_METHOD(ShowNextConfiguration);
    SCRIPT_METHOD(SetPipeBend);
    SCRIPT_METHOD(RefreshShown);
    SCRIPT_METHOD(CaptureGizmos);
}
