/*
 * Carries a track piece from its reference to a built instance and its layers. SetReference
 * matches the connection points to the reference, BuildInstance has the derived class make a copy,
 * and SetInstance tears down the old instance before it finalises, refreshes and reconnects the
 * new one. Layers are then built under cached child groups and go when the instance goes. Public
 * steps dispatch to script-side overrides, with the Base methods as the default behaviour. Spline
 * lists and local bounds are valid only while an instance exists.
 */
#include "Game/Track/Pieces/TrackBase.h"

#include "Game/GameImage.h"
#include "Game/Shared/Extensions/GeometryExtensions.h"
#include "Game/Shared/Extensions/SceneExtensions.h"
#include "Game/Shared/GameLog.h"
#include "Game/Splines/BendySpline.h"
#include "Game/Splines/BendySplineLocalCache.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Nodes/TrackConnectionPoint.h"
#include "Game/Track/Nodes/TrackNode.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Pieces/TrackRefBase.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Game/Track/Pools/Context.h"
#include "Game/Track/Pools/ThemedAssetFactory.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Random.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

namespace
{
// Looks the group up only when the cached pointer is null or its object has been destroyed, then
// stores it through the reference. A destroyed group is thus replaced on the next request. A slash
// in the path separates nested children.
OrrinEngine::Transform* TrackBaseCachedGroup(OrrinEngine::Transform*& cache, OrrinEngine::Transform* parent,
                                             System::String* path)
{
    if (!OrrinEngine::Object::op_Implicit(cache))
        cache = Transform_FindOrCreateChildTransform::FindOrCreateChildTransform(parent, path);
    return cache;
}

// Takes the cached pointer as it is and creates nothing, so a group not yet looked up counts as
// empty.
bool TrackBaseGroupHasChildren(OrrinEngine::Transform* group)
{
    return OrrinEngine::Object::op_Implicit(group) && group->get_childCount() > 0;
}

// Ends the base version of steps that have no general answer; a piece type must override them
// before they are called.
[[noreturn]] void TrackBaseNotImplemented()
{
    ScriptRuntime::Throw(ScriptRuntime::New<System::NotImplementedException>());
}
}

bool ClosestSplineResult::HasResult()
{
    return OrrinEngine::Object::op_Implicit(spline);
}

TrackBase::TrackBase()
    : inputConnections(ScriptRuntime::New<ConnectionList>()), outputConnections(ScriptRuntime::New<ConnectionList>())
{
}

void TrackBase::Awake()
{
    // The methods here ask get_transform() themselves, so they do not depend on Awake having
    // filled this field.
    Transform = get_transform().Get();
}

// The virtual protocol.

void TrackBase::CaptureSplineLocalCache()
{
    // This and the forwarding methods below run the override registered for the object's class
    // under the public name, as StaticTrack does for BuildPassInstance, and otherwise the Base
    // method given here. Calling a Base method directly skips the override, so outside code should
    // use the public name.
    ScriptRuntime::CallVirtual<&TrackBase::BaseCaptureSplineLocalCache>(this);
}

BendySpline* TrackBase::FindSpline(System::String* name)
{
    return ScriptRuntime::CallVirtual<&TrackBase::BaseFindSpline>(this, name);
}

void TrackBase::Start()
{
    ScriptRuntime::CallVirtual<&TrackBase::BaseStart>(this);
}

void TrackBase::BaseStart()
{
    // The flag lets a factory such as StaticTrack::Create initialise a piece early without Start
    // repeating the work.
    if (!initialized)
        Initialize();
}

void TrackBase::Initialize()
{
    ScriptRuntime::CallVirtual<&TrackBase::BaseInitialize>(this);
}

void TrackBase::SetReference(TrackRefBase* reference)
{
    ScriptRuntime::CallVirtual<&TrackBase::BaseSetReference>(this, reference);
}

void TrackBase::GetConnectionPosRot(TrackConnectionDirection dir, int32_t connId, Vector3& pos, Quaternion& rot)
{
    ScriptRuntime::CallVirtual<&TrackBase::BaseGetConnectionPosRot>(this, dir, connId, pos, rot);
}

void TrackBase::BaseGetConnectionPosRot(TrackConnectionDirection, int32_t, Vector3&, Quaternion&)
{
    TrackBaseNotImplemented();
}

void TrackBase::FinaliseInstancePass()
{
    ScriptRuntime::CallVirtual<&TrackBase::BaseFinaliseInstancePass>(this);
}

void TrackBase::FinaliseMeshPass()
{
    ScriptRuntime::CallVirtual<&TrackBase::BaseFinaliseMeshPass>(this);
}

void TrackBase::BaseFinaliseMeshPass()
{
    // Needs a live instance, and so does BuildBaseMeshLayers, which ends with this pass.
    ScriptRuntime::Ref<TrackRefBase>(_instance)->FinaliseMeshPass();
}

TrackRefBase* TrackBase::BuildPassInstance()
{
    return ScriptRuntime::CallVirtual<&TrackBase::BaseBuildPassInstance>(this);
}

TrackRefBase* TrackBase::BaseBuildPassInstance()
{
    TrackBaseNotImplemented();
}

void TrackBase::SetInstance(TrackRefBase* newInstance)
{
    ScriptRuntime::CallVirtual<&TrackBase::BaseSetInstance>(this, newInstance);
}

void TrackBase::DestroyInstance()
{
    ScriptRuntime::CallVirtual<&TrackBase::BaseDestroyInstance>(this);
}

void TrackBase::ReconnectInstance()
{
    ScriptRuntime::CallVirtual<&TrackBase::BaseReconnectInstance>(this);
}

bool TrackBase::AreSplinesFlexible()
{
    return ScriptRuntime::CallVirtual<&TrackBase::BaseAreSplinesFlexible>(this);
}

void TrackBase::DisconnectOutput(int32_t outputId)
{
    ScriptRuntime::CallVirtual<&TrackBase::BaseDisconnectOutput>(this, outputId);
}

void TrackBase::ConnectInput(int32_t inputId, TrackBase* target, int32_t targetOutputId)
{
    ScriptRuntime::CallVirtual<&TrackBase::BaseConnectInput>(this, inputId, target, targetOutputId);
}

void TrackBase::ConnectOutput(int32_t outputId, TrackBase* target, int32_t targetInputId)
{
    ScriptRuntime::CallVirtual<&TrackBase::BaseConnectOutput>(this, outputId, target, targetInputId);
}

void TrackBase::AlignToInput(int32_t inputId)
{
    ScriptRuntime::CallVirtual<&TrackBase::BaseAlignToInput>(this, inputId);
}

void TrackBase::SetSplineAutoRefresh(bool autoRefresh)
{
    ScriptRuntime::CallVirtual<&TrackBase::BaseSetSplineAutoRefresh>(this, autoRefresh);
}

void TrackBase::DrawGizmos(bool selected)
{
    ScriptRuntime::CallVirtual<&TrackBase::BaseDrawGizmos>(this, selected);
}

// Lifecycle and queries.

bool TrackBase::HasReference()
{
    return OrrinEngine::Object::op_Implicit(_refTrack);
}

bool TrackBase::HasInstance()
{
    return OrrinEngine::Object::op_Implicit(_instance);
}

// Computed from the current transform on each call, so it follows the piece when it moves. The
// local bounds behind it are set when an instance is finalised and reset when that instance is
// removed.
OrrinEngine::Bounds TrackBase::get_worldBounds()
{
    return Bounds_Rotate::Tranform(_localBounds, get_transform()->get_localToWorldMatrix());
}

// The right-hand matrix applies first: from the world into the reference's space, then out through
// this piece's transform. It needs a reference but no instance.
OrrinEngine::Matrix4x4 TrackBase::GetReferenceToInstanceMatrix()
{
    return get_transform()->get_localToWorldMatrix() *
           ScriptRuntime::Ref<TrackRefBase>(_refTrack)->get_transform()->get_worldToLocalMatrix();
}

bool TrackBase::HasFeatures(TrackFeatures pFlags)
{
    // Every flag asked for must be present: features 6 meet a request for 2 but not one for 3, as
    // bit 1 is missing. A request for 0 is met by any piece.
    return (static_cast<int32_t>(features) & static_cast<int32_t>(pFlags)) == static_cast<int32_t>(pFlags);
}

// One shared category is enough to meet the requirement, and a requirement of 0 asks for nothing.
// Exclusion has the last word: categories 6 meet a requirement of 3 through the shared 2, yet an
// exclusion of 4 still refuses the piece.
bool TrackBase::MeetsTrackRequirements(TrackCategory pTrackCatsRequire, TrackCategory pTrackCatsExclude)
{
    if (static_cast<int32_t>(pTrackCatsRequire) != 0 && !SharesAnyFlag(pTrackCatsRequire, categories))
        return false;
    return !SharesAnyFlag(pTrackCatsExclude, categories);
}

void TrackBase::BaseSetReference(TrackRefBase* reference)
{
    if (!OrrinEngine::Object::op_Implicit(reference))
    {
        // Without a reference the piece has no ends, so every connection point goes. The loops
        // rely on each removal lowering the count.
        while (inputConnections->get_Count() > 0)
            RemoveConnectionPoint(TrackConnectionDirection::Input, -1);
        while (outputConnections->get_Count() > 0)
            RemoveConnectionPoint(TrackConnectionDirection::Output, -1);
    }
    else
    {
        for (TrackConnectionDirection direction : {TrackConnectionDirection::Input, TrackConnectionDirection::Output})
        {
            // Adds or removes just the difference, so points that are still wanted stay. A piece
            // with 3 outputs given a reference with 2 loses one.
            ScriptRuntime::Ref<ConnectionList> own(GetConnections(direction));
            const int32_t wanted = reference->GetConnections(direction)->get_Count();
            while (own->get_Count() < wanted)
                AddConnectionPoint(direction, -1);
            while (own->get_Count() > wanted)
                RemoveConnectionPoint(direction, -1);
        }
        // A refused reference leaves the old one and its instance; the reference logs what is missing.
        if (!reference->AreAllConnectionsSetup(true))
            return;
        reference->FinaliseForReference();
    }
    // The instance was copied from the old reference, so it goes before the reference is replaced,
    // and the links are undone while the old one is still set. No new instance is made here:
    // BuildInstance has to follow.
    if (HasInstance())
        DestroyInstance();
    DisconnectAll();
    _refTrack = reference;
}

void TrackBase::ClearReference()
{
    if (HasInstance())
        DestroyInstance();
    if (HasReference())
        SetReference(nullptr);
}

// Replaces any instance with a fresh one. Without a reference this only removes the old instance.
void TrackBase::BuildInstance()
{
    if (HasInstance())
        DestroyInstance();
    if (HasReference())
        SetInstance(BuildPassInstance());
}

// Removes the current instance completely before taking the new one. Passing null stops after the
// removal and leaves the piece without an instance.
void TrackBase::BaseSetInstance(TrackRefBase* newInstance)
{
    if (HasInstance())
    {
        ResetSplineCache();
        // The instance's splines go with it.
        if (splineCacheSpare != nullptr)
            splineCacheSpare->Clear();
        // The check comes first because the destroy methods fetch their group through a getter
        // that would create a missing one just to delete it.
        if (HasDecorationLayers())
            DestroyDecorationLayers();
        if (HasBaseMeshLayers())
            DestroyBaseMeshLayers();
        if (HasLaneItemLayers())
            DestroyLaneItemLayers();
        ScriptRuntime::Ref<TrackRefBase> old(_instance);
        // Links and owner are cleared while the old instance still exists; after DestroyImmediate
        // it must not be touched.
        old->DisconnectAll();
        old->owner = nullptr;
        OrrinEngine::Object::DestroyImmediate(old->get_gameObject().Get());
        // These lists held splines of the destroyed instance, so they are dropped with it.
        laneSplines = nullptr;
        alignmentSplines = nullptr;
        _instance = nullptr;
        _localBounds = OrrinEngine::Bounds();
    }
    _instance = newInstance;
    if (OrrinEngine::Object::op_Implicit(newInstance))
    {
        // Finalising comes first, since it fills the spline lists and sets the owner that lets the
        // splines find this piece. Reconnecting comes last, when the splines have been refreshed.
        FinaliseInstancePass();
        _instance->RefreshAllMySplines();
        ReconnectInstance();
    }
}

void TrackBase::BaseFinaliseInstancePass()
{
    ScriptRuntime::Ref<TrackRefBase> instance(_instance);
    instance->set_name(ScriptRuntime::Literal<"Instance">());
    // New lists for each instance, so no spline of an earlier one can linger in them.
    laneSplines = ScriptRuntime::New<SplineList>();
    alignmentSplines = ScriptRuntime::New<SplineList>();
    instance->FindConnectedLaneSplines(laneSplines, true);
    instance->FindConnectedAlignmentSplines(alignmentSplines, true);
    // The reference's own finalising ignores its new owner: without this link its splines never find the piece.
    instance->owner = this;
    instance->FinaliseForInstance(this);
    CaptureSplineLocalCache();
    _localBounds = CaclulateLocalBounds();
    SetSplineGizmoVisility(GizmoVisibility::Never);
}

// Layers.

OrrinEngine::Transform* TrackBase::get_connectionsGroup()
{
    return TrackBaseCachedGroup(_connectionsGroup, get_transform().Get(), ScriptRuntime::Literal<"Connection Points">());
}

OrrinEngine::Transform* TrackBase::get_baseMeshLayersGroup()
{
    return TrackBaseCachedGroup(_baseMeshLayersGroup, get_transform().Get(),
                                ScriptRuntime::Literal<"Layers/Base Meshes">());
}

OrrinEngine::Transform* TrackBase::get_decorationLayersGroup()
{
    return TrackBaseCachedGroup(_decorationLayersGroup, get_transform().Get(),
                                ScriptRuntime::Literal<"Layers/Decorations">());
}

OrrinEngine::Transform* TrackBase::get_laneItemLayersGroup()
{
    return TrackBaseCachedGroup(_laneItemLayersGroup, get_transform().Get(),
                                ScriptRuntime::Literal<"Layers/Lane Items">());
}

// Reads the cached field rather than the getter, so asking never creates the group; the two checks
// below do the same.
bool TrackBase::HasBaseMeshLayers()
{
    return TrackBaseGroupHasChildren(_baseMeshLayersGroup);
}

bool TrackBase::HasDecorationLayers()
{
    return TrackBaseGroupHasChildren(_decorationLayersGroup);
}

bool TrackBase::HasLaneItemLayers()
{
    return TrackBaseGroupHasChildren(_laneItemLayersGroup);
}

void TrackBase::BuildLayers(LayerList* pDescs, Context* pThemeContext, DecorationLevel pDecorationLevel,
                            OrrinEngine::Transform* pTargetParentTransform)
{
    ScriptRuntime::Ref<LayerList> descs(pDescs);
    // One factory serves every layer of the call, so they all draw their assets from the same
    // theme context.
    ThemedAssetFactory* factory = ScriptRuntime::New<ThemedAssetFactory>(pThemeContext);
    for (int32_t i = 0; i < descs->get_Count(); ++i)
    {
        // Every desc must name a layer.
        ScriptRuntime::Ref<TrackLayer> layer(ScriptRuntime::Ref<LayerDesc>(descs->get_Item(i))->layer);
        layer->TestBuildLayer(this, factory, pDecorationLevel, pTargetParentTransform);
    }
}

void TrackBase::BuildBaseMeshLayers(Context* pThemeContext)
{
    BuildLayers(baseMeshLayers, pThemeContext, decorationlevel, get_baseMeshLayersGroup());
    // Only the base meshes are followed by the mesh pass; decorations and lane items are built
    // without it.
    FinaliseMeshPass();
}

void TrackBase::BuildDecorationLayers(Context* pThemeContext)
{
    BuildLayers(decorationLayers, pThemeContext, decorationlevel, get_decorationLayersGroup());
}

void TrackBase::BuildLaneItemLayers(Context* pThemeContext)
{
    BuildLayers(laneItemLayers, pThemeContext, decorationlevel, get_laneItemLayersGroup());
}

// Destroys the group object itself along with its children. The cached pointer then tests as dead,
// so the Has check answers false and the next getter call makes a new group.
void TrackBase::DestroyLayerGroup(OrrinEngine::Transform* group)
{
    OrrinEngine::Object::DestroyImmediate(group->get_gameObject().Get());
}

void TrackBase::DestroyBaseMeshLayers()
{
    DestroyLayerGroup(get_baseMeshLayersGroup());
}

void TrackBase::DestroyDecorationLayers()
{
    DestroyLayerGroup(get_decorationLayersGroup());
}

void TrackBase::DestroyLaneItemLayers()
{
    DestroyLayerGroup(get_laneItemLayersGroup());
}

// Draws one number for each layer in list order, so an equally seeded generator gives the same
// list the same seeds. Adding a layer also shifts what later users of that generator receive.
void TrackBase::RandomiseLayerSeeds(LayerList* descs, System::Random* rand)
{
    ScriptRuntime::Ref<LayerList> list(descs);
    ScriptRuntime::Ref<System::Random> random(rand);
    for (int32_t i = 0; i < list->get_Count(); ++i)
        ScriptRuntime::Ref<LayerDesc>(list->get_Item(i))->seed = random->Next();
}

// Lays the lane item layers end to end along the first alignment spline by giving each a start and
// end TF. It reads the instance's alignment splines, so a flexible piece with lane item layers
// must be built, with at least one such spline, before this is called.
void TrackBase::OrderLaneItemLayerStartEndTf()
{
    // Only a piece bent along a path places its lane items along the alignment.
    if (laneItemLayers == nullptr || !AreSplinesFlexible())
        return;
    ScriptRuntime::Ref<IBendyBaked> baked(GetCachedSpline(alignmentSplines->get_Item(0)));
    float distance = 0.0f;
    float previousEnd = 0.0f;
    for (int32_t i = 0; i < laneItemLayers->get_Count(); ++i)
    {
        ScriptRuntime::Ref<LayerDesc> desc(laneItemLayers->get_Item(i));
        ScriptRuntime::Ref<TrackLayer> layer(desc->layer);
        // This only warns; the layer's own setting is left as it is.
        if (layer->dynamicFillMode != DeformFillMode::OnceNoScale)
            GameLogWarning("[TrackBuilder] Layer's fill mode will be overridden as it is being used for a lane item "
                           "layer which cannot be scaled.");
        // Each layer starts at the very value where the previous one ended, so neighbours meet
        // without a gap.
        desc->dynamicStartTf = previousEnd;
        // Lengths are summed as distances and the total is converted, because TF need not grow
        // evenly with distance. Layers of length 10 and 15 take the stretches 0 to 10 and 10 to
        // 25; if the spline maps those to 0.2 and 0.5, the TF ranges are 0 to 0.2 and 0.2 to 0.5.
        distance += static_cast<float>(layer->get_dynamicLength());
        previousEnd = baked->DistanceToTF(distance);
        desc->dynamicEndTf = previousEnd;
    }
}

}
