/*
 * Works out where a track object record sits relative to its spline, which prefabs it wants
 * pooled, how it mirrors, and whether pickup rules show or hide it. Calls arrive by two routes:
 * the public TrackObjectData methods dispatch virtually to the Base bodies or their overrides,
 * while the ITrackObjectData methods look an implementation up by name and argument count. Both
 * routes depend on the class and interface definitions at the end, which have to agree with the
 * calls. Placement starts from the stored offset and, for bent records, passes through the current
 * runner's pipe curve. Pickup rules are read in array order each time they are evaluated.
 */
#include "Game/Track/Objects/TrackObjectData.h"

#include "Game/GameImage.h"
#include "Game/Shared/Extensions/GeometryExtensions.h"
#include "Game/Splines/BendySplineExtensions.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Objects/TrackSystemHelper.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/RunnerView.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Core/Component.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "ScriptApi/Maths/Mathf.h"

namespace Game
{

// The Base method named in the call identifies the virtual slot, so an override in a derived class
// runs instead of it. Calling a Base method directly skips such overrides. The other wrappers
// below work the same way.
eTrackObjectSkyMode TrackObjectData::get_skyMode()
{
    return ScriptRuntime::CallVirtual<&TrackObjectData::BaseSkyMode>(this);
}

bool TrackObjectData::get_visibleDuringBoost()
{
    return ScriptRuntime::CallVirtual<&TrackObjectData::BaseVisibleDuringBoost>(this);
}

bool TrackObjectData::get_destroyOnBoostEnd()
{
    return ScriptRuntime::CallVirtual<&TrackObjectData::BaseDestroyOnBoostEnd>(this);
}

float TrackObjectData::get_poolingRangeMin()
{
    return ScriptRuntime::CallVirtual<&TrackObjectData::BasePoolingRangeMin>(this);
}

void TrackObjectData::set_poolingRangeMin(float value)
{
    ScriptRuntime::CallVirtual<&TrackObjectData::BaseSetPoolingRangeMin>(this, value);
}

float TrackObjectData::get_poolingRangeMax()
{
    return ScriptRuntime::CallVirtual<&TrackObjectData::BasePoolingRangeMax>(this);
}

void TrackObjectData::set_poolingRangeMax(float value)
{
    ScriptRuntime::CallVirtual<&TrackObjectData::BaseSetPoolingRangeMax>(this, value);
}

void TrackObjectData::GetTotalSplineOffset(OrrinEngine::Vector3& posOffset, OrrinEngine::Quaternion& rotOffset)
{
    ScriptRuntime::CallVirtual<&TrackObjectData::BaseGetTotalSplineOffset>(this, posOffset, rotOffset);
}

// pAssetCounts is passed on as a reference, so an override can replace the caller's dictionary as
// well as add to it. The base body leaves the pointer alone and changes only the entries.
void TrackObjectData::AddAssetPoolRequirements(AssetCounts*& pAssetCounts, System::Object* pTrackCaches,
                                               float pMaxViewableDistance)
{
    ScriptRuntime::CallVirtual<&TrackObjectData::BaseAddAssetPoolRequirements>(this, pAssetCounts, pTrackCaches,
                                                                               pMaxViewableDistance);
}

void TrackObjectData::AddObjectTypeRequirements(ObjectCounts*& pObjectCounts, System::Object* pTrackCaches)
{
    ScriptRuntime::CallVirtual<&TrackObjectData::BaseAddObjectTypeRequirements>(this, pObjectCounts, pTrackCaches);
}

void TrackObjectData::MirrorAboutSpline()
{
    ScriptRuntime::CallVirtual<&TrackObjectData::BaseMirrorAboutSpline>(this);
}

void TrackObjectData::RunValidation()
{
    ScriptRuntime::CallVirtual<&TrackObjectData::BaseRunValidation>(this);
}

// Supplies the stored offset and leaves the bend and rotation to GetSplineOffsetAt, which can thus
// serve coordinates other than the stored ones.
void TrackObjectData::BaseGetTotalSplineOffset(OrrinEngine::Vector3& posOffset, OrrinEngine::Quaternion& rotOffset)
{
    GetSplineOffsetAt(_splineOffsetPos.x, _splineOffsetPos.y, posOffset, rotOffset);
}

// Both references are pure outputs: each path sets them without reading what the caller left
// there. Without the bend, x and y are used directly, so x = 2 and y = 1 give (2, 1, 0) with the
// authored rotation. With it, x picks a point on the pipe curve and y becomes a height above that
// point.
void TrackObjectData::GetSplineOffsetAt(float x, float y, OrrinEngine::Vector3& posOffset,
                                        OrrinEngine::Quaternion& rotOffset)
{
    if (!_usePipeBend)
    {
        posOffset = OrrinEngine::Vector3(x, y, 0.0f);
        rotOffset = OrrinEngine::Quaternion::Euler(_splineOffsetRot);
        return;
    }
    GetPipeOffset(x, posOffset, rotOffset);
    // Height is applied in the tilted frame, so a raised object stands off the surface instead of
    // straight up: at a tilt of 90 degrees about z, y = 1 moves it by (-1, 0, 0). This must come
    // before the next line, or the authored rotation would swing the height as well.
    posOffset = posOffset + rotOffset * OrrinEngine::Vector3(0.0f, y, 0.0f);
    // Multiplying on the right turns the object within the tilted frame. With the operands
    // swapped, the authored rotation would turn the tilt itself.
    rotOffset = rotOffset * OrrinEngine::Quaternion::Euler(_splineOffsetRot);
}

// Finds the point on the runner's pipe curve for a sideways offset, and the roll there, taken from
// the chord between two samples 0.1 apart. The curve's own rotation output is ignored.
void TrackObjectData::GetPipeOffset(float splineOffsetX, OrrinEngine::Vector3& transformedOffset,
                                    OrrinEngine::Quaternion& rotation)
{
    constexpr float kPipeSampleStep = 0.1f;
    IRunnerView* hero = TrackLayer::GetGrumController();
    // Without a runner there is no curve or limit to read, so the offset stays flat and unclamped.
    // The same record can therefore get a different placement once a runner exists.
    if (hero == nullptr)
    {
        transformedOffset = OrrinEngine::Vector3(splineOffsetX, 0.0f, 0.0f);
        rotation = OrrinEngine::Quaternion::get_identity();
        return;
    }
    const float m = hero->PipeTiltMax();
    // With m = 1, an offset of 0.5 samples 0.5 and 0.6, while 0.95 samples 0.85 and 0.95. An
    // offset of 1.5 is held at 1 and samples 0.9 and 1, so objects placed beyond the limit gather
    // at the edge.
    const float t = OrrinEngine::Mathf::Clamp(splineOffsetX, -m, m);
    OrrinEngine::Vector3 a;
    OrrinEngine::Vector3 b;
    OrrinEngine::Quaternion unused;
    // Near the limit the second sample would be clamped onto the first, so the pair steps inwards.
    if (t + kPipeSampleStep < m)
    {
        hero->PipeCurve(t, a, unused);
        hero->PipeCurve(t + kPipeSampleStep, b, unused);
        transformedOffset = a;
    }
    else
    {
        // Here the wanted point is the second sample, so b becomes the position. The lower offset
        // still goes into a, which keeps b - a running the same way as in the other branch;
        // swapping them would turn the roll by half a turn.
        hero->PipeCurve(t - kPipeSampleStep, a, unused);
        hero->PipeCurve(t, b, unused);
        transformedOffset = b;
    }
    // A chord along the right axis gives 0, and one that climbs as much as it runs gives 45
    // degrees in size. Forward is the axis that decides the sign.
    const float angle =
        Vector3Utilities::SignedAngle(OrrinEngine::Vector3::get_right(), b - a, OrrinEngine::Vector3::get_forward());
    rotation = OrrinEngine::Quaternion::Euler(0.0f, 0.0f, angle);
}

// Null and empty paths ask for nothing. A record whose model and collision paths are the same
// string raises that one entry by 2. The base demand does not depend on the track caches or the
// viewing distance.
void TrackObjectData::BaseAddAssetPoolRequirements(AssetCounts*& pAssetCounts, System::Object*, float)
{
    if (!System::String::IsNullOrEmpty(_modelPrefabPath))
        AddAssetRequirement(pAssetCounts, _modelPrefabPath, 1);
    if (!System::String::IsNullOrEmpty(_collisionPrefabPath))
        AddAssetRequirement(pAssetCounts, _collisionPrefabPath, 1);
}

// Edits the record in place, so a second call mirrors it again. Paths, sideways offset and
// rotation have to change together, or a mirrored model would end up on the wrong side or facing
// the wrong way. An x of 1.5 becomes -1.5, and y is kept.
void TrackObjectData::BaseMirrorAboutSpline()
{
    TrackSystemHelper::TryMirrorAssetPath(_modelPrefabPath, _modelPrefabPath);
    TrackSystemHelper::TryMirrorAssetPath(_collisionPrefabPath, _collisionPrefabPath);
    _splineOffsetPos.x = -_splineOffsetPos.x;
    // The mirroring works on a quaternion, so the stored Euler angles are converted there and
    // back. The result can describe an orientation with other numbers than expected, such as 330
    // for -30, so don't compare the angles directly.
    _splineOffsetRot =
        QuaternionExtenstions::MirrorYZPlane(OrrinEngine::Quaternion::Euler(_splineOffsetRot)).get_eulerAngles();
}

// A mask of zero would leave the record active at no quality level, so it is read as all of them.
// Clearing every flag is therefore no way to switch a record off: the next load sets them again.
// Other masks are kept as they are.
void TrackObjectData::OnAfterDeserialize()
{
    if (int32_t(_activeQualities) == 0)
        _activeQualities = DecorationLevelFlags(kAllQualities);
}

// Adds delta to the path's count, or starts the count at delta when the path is new: two calls
// with 1 leave first 1, then 2. Entries are not removed at zero, and a negative delta can take a
// count below it. The dictionary must already exist, as none is created here.
void TrackObjectData::AddAssetRequirement(AssetCounts*& pAssetCounts, System::String* prefabPath, int32_t delta)
{
    ScriptRuntime::Ref<AssetCounts> counts(pAssetCounts);
    int32_t count = 0;
    if (counts->TryGetValue(prefabPath, count))
        counts->set_Item(prefabPath, count + delta);
    else
        counts->set_Item(prefabPath, delta);
}

// Maps case by case, so the numeric values of the two enums need not match. A value without a case
// becomes CoinMultiplier instead of failing, so a new eTrackObjectPickup member needs its own case
// here.
ePickups TrackObjectData::ConvertToPickup(eTrackObjectPickup pPickup)
{
    switch (pPickup)
    {
    case eTrackObjectPickup::Rocket:
        return ePickups::Rocket;
    case eTrackObjectPickup::Magnet:
        return ePickups::Magnet;
    case eTrackObjectPickup::ScoreMultiplier:
        return ePickups::ScoreMultiplier;
    case eTrackObjectPickup::CoinJump:
        return ePickups::CoinJump;
    case eTrackObjectPickup::DoubleJump:
        return ePickups::DoubleJump;
    case eTrackObjectPickup::BoostStart:
        return ePickups::BoostStart;
    case eTrackObjectPickup::TrickGrind:
        return ePickups::TrickGrind;
    case eTrackObjectPickup::CoinMultiplier:
        return ePickups::CoinMultiplier;
    }
    return ePickups::CoinMultiplier;
}

bool TrackObjectData::HasPickupBehaviours()
{
    return pickupBehaviour != nullptr && pickupBehaviour->get_Length() > 0;
}

// The first rule whose track limit and upgrade range both fit settles the answer, so array order
// matters. Take a single rule of Show for Magnet at upgrades 2 to 4: at upgrade 3 it gives Show
// while the pickup is enabled and Hide while it is not, and at upgrade 1 it gives the fallback,
// Hide.
eTrackObjectBehaviour TrackObjectData::EvaluateBehaviours(TrackBase* pParentTrack)
{
    IRunnerPickups* pickups = GetRunnerPickups();
    // Without rules or pickup state, nothing can hide the object. An empty array ends the same
    // way, because the loop never changes the initial fallback.
    if (pickupBehaviour == nullptr || pickups == nullptr)
        return eTrackObjectBehaviour::Show;
    auto opposite = [](eTrackObjectBehaviour b)
    { return b == eTrackObjectBehaviour::Show ? eTrackObjectBehaviour::Hide : eTrackObjectBehaviour::Show; };
    eTrackObjectBehaviour fallback = eTrackObjectBehaviour::Show;
    for (int32_t i = 0; i < pickupBehaviour->get_Length(); ++i)
    {
        PickupBehaviour* rule = ScriptRuntime::Ref<PickupBehaviour>((*pickupBehaviour)[i]).Get();
        const ePickups pickup = ConvertToPickup(rule->pickup);
        const int32_t upgrade = pickups->PickupUpgrade(pickup);
        // The fallback follows the first rule whether or not it applies.
        if (i == 0)
            fallback = opposite(rule->behaviour);
        // A limited rule applies only while the runner is on this very track piece, compared by
        // pointer. If it is not, or there is no runner, the rule is skipped and later ones still
        // get their turn.
        if (rule->limitToSameTrack)
        {
            IRunnerView* hero = GetRunnerView();
            if (hero == nullptr || hero->CurrentTrackBase() != pParentTrack)
                continue;
        }
        // Both ends are inclusive: 1 to 3 accepts 1 and 3 but not 0 or 4. A minimum above the
        // maximum matches nothing.
        if (upgrade < rule->minUpgrade || upgrade > rule->maxUpgrade)
            continue;
        return pickups->IsPickupEnabled(pickup) ? rule->behaviour : opposite(rule->behaviour);
    }
    // Reached when no rule applied. A first rule of Show then leaves the object hidden, and a
    // first rule of Hide leaves it shown.
    return fallback;
}

// Registers once per rule, not once per distinct pickup, so two Magnet rules make two
// registrations. If the pickups are not available yet, nothing is registered and there is no later
// retry here.
void TrackObjectData::AddPickupDelegateForBehaviours(PickupStateChanged* pDelegate)
{
    IRunnerPickups* pickups = GetRunnerPickups();
    if (pickups == nullptr || pickupBehaviour == nullptr)
        return;
    for (PickupBehaviour* rule : *pickupBehaviour)
        pickups->AddPickupEventDelegate(ConvertToPickup(ScriptRuntime::Ref<PickupBehaviour>(rule)->pickup), pDelegate);
}

// Makes one removal per rule, mirroring the add. The two balance only if the delegate and the
// rules' pickups are the same in both calls: a rule changed from Magnet to Rocket in between would
// leave its Magnet registration behind.
void TrackObjectData::RemovePickupDelegateForBehaviours(PickupStateChanged* pDelegate)
{
    IRunnerPickups* pickups = GetRunnerPickups();
    if (pickups == nullptr || pickupBehaviour == nullptr)
        return;
    for (PickupBehaviour* rule : *pickupBehaviour)
        pickups->RemovePickupEventDelegate(ConvertToPickup(ScriptRuntime::Ref<PickupBehaviour>(rule)->pickup),
                                           pDelegate);
}

// Searches by the interface and not by the class, so records of other classes that implement it
// can be returned too. The cast changes only the static type of the array, and relies on the
// search having been made for that same interface.
ScriptRuntime::ArrayOf<ITrackObjectData*>* TrackObjectData::FindRecords(OrrinEngine::Component* root)
{
    return reinterpret_cast<ScriptRuntime::ArrayOf<ITrackObjectData*>*>(
        ScriptRuntime::Ref<OrrinEngine::Component>(root)->GetComponentsInChildren(
            ScriptRuntime::TypeObjectOf<ITrackObjectData>(), true));
}

int32_t TrackObjectData::RecordCount(ScriptRuntime::ArrayOf<ITrackObjectData*>* records)
{
    return records == nullptr ? 0 : records->get_Length();
}

// Needs a non-null array and an index from 0 to RecordCount - 1. RecordCount gives 0 for a null
// array, so a loop bounded by it never gets here with one.
ITrackObjectData* TrackObjectData::RecordAt(ScriptRuntime::ArrayOf<ITrackObjectData*>* records, int32_t index)
{
    return (*records)[index];
}

// The interface's forms: each finds the record's implementation through the runtime.

System::String* ITrackObjectData::get_name()
{
    // The name and argument count must match an AbstractMethod entry in the interface definition
    // below. They are plain strings and numbers, so a rename on one side still compiles and shows
    // up only when the lookup runs.
    SCRIPT_INTERFACE_CALL(System::String*, "get_name", 0);
}

void ITrackObjectData::set_name(System::String* value)
{
    SCRIPT_INTERFACE_CALL(void, "set_name", 1, value);
}

ScriptRuntime::Ref<OrrinEngine::GameObject> ITrackObjectData::get_gameObject()
{
    SCRIPT_INTERFACE_CALL(ScriptRuntime::Ref<OrrinEngine::GameObject>, "get_gameObject", 0);
}

ScriptRuntime::Ref<OrrinEngine::Transform> ITrackObjectData::get_transform()
{
    SCRIPT_INTERFACE_CALL(ScriptRuntime::Ref<OrrinEngine::Transform>, "get_transform", 0);
}

int32_t ITrackObjectData::get_activeConfigs()
{
    SCRIPT_INTERFACE_CALL(int32_t, "get_activeConfigs", 0);
}

void ITrackObjectData::set_activeConfigs(int32_t value)
{
    SCRIPT_INTERFACE_CALL(void, "set_activeConfigs", 1, value);
}

DecorationLevelFlags ITrackObjectData::get_activeQualityFlags()
{
    SCRIPT_INTERFACE_CALL(DecorationLevelFlags, "get_activeQualityFlags", 0);
}

void ITrackObjectData::set_activeQualityFlags(DecorationLevelFlags value)
{
    SCRIPT_INTERFACE_CALL(void, "set_activeQualityFlags", 1, value);
}

float ITrackObjectData::get_chance()
{
    SCRIPT_INTERFACE_CALL(float, "get_chance", 0);
}

System::String* ITrackObjectData::get_contiguousGroup()
{
    SCRIPT_INTERFACE_CALL(System::String*, "get_contiguousGroup", 0);
}

void ITrackObjectData::set_contiguousGroup(System::String* value)
{
    SCRIPT_INTERFACE_CALL(void, "set_contiguousGroup", 1, value);
}

System::String* ITrackObjectData::get_splineName()
{
    SCRIPT_INTERFACE_CALL(System::String*, "get_splineName", 0);
}

float ITrackObjectData::get_layerSplineDist()
{
    SCRIPT_INTERFACE_CALL(float, "get_layerSplineDist", 0);
}

// The interface offers the pooling range for reading only. The setters are on TrackObjectData,
// which Of reaches from an interface pointer.
float ITrackObjectData::get_poolingRangeMin()
{
    SCRIPT_INTERFACE_CALL(float, "get_poolingRangeMin", 0);
}

float ITrackObjectData::get_poolingRangeMax()
{
    SCRIPT_INTERFACE_CALL(float, "get_poolingRangeMax", 0);
}

eTrackObjectSkyMode ITrackObjectData::get_skyMode()
{
    SCRIPT_INTERFACE_CALL(eTrackObjectSkyMode, "get_skyMode", 0);
}

bool ITrackObjectData::get_visibleDuringBoost()
{
    SCRIPT_INTERFACE_CALL(bool, "get_visibleDuringBoost", 0);
}

bool ITrackObjectData::get_destroyOnBoostEnd()
{
    SCRIPT_INTERFACE_CALL(bool, "get_destroyOnBoostEnd", 0);
}

bool ITrackObjectData::get_indestructable()
{
    SCRIPT_INTERFACE_CALL(bool, "get_indestructable", 0);
}

void ITrackObjectData::AddAssetPoolRequirements(AssetCounts*& pAssetCounts, System::Object* pTrackCaches,
                                                float pMaxViewableDistance)
{
    // By hand: the counts are passed by reference, which the call macro would copy.
    static const ScriptRuntime::MethodInfo* const s_Method =
        ScriptRuntime::GetInterfaceMethod(GetScriptClass(), "AddAssetPoolRequirements", 3);
    // The interface method is looked up once and kept, while the object is passed on each call, so
    // the one static serves records of different classes. Spelling out AssetCounts*& is what keeps
    // the argument a reference.
    ScriptRuntime::CallInterface<void, AssetCounts*&, System::Object*, float>(AsObject(), s_Method, pAssetCounts,
                                                                              pTrackCaches, pMaxViewableDistance);
}

void ITrackObjectData::AddObjectTypeRequirements(ObjectCounts*& pObjectCounts, System::Object* pTrackCaches)
{
    // Written out for the same reason as above: the implementation must receive the caller's own
    // pointer, so that a dictionary assigned there is seen by the caller.
    static const ScriptRuntime::MethodInfo* const s_Method =
        ScriptRuntime::GetInterfaceMethod(GetScriptClass(), "AddObjectTypeRequirements", 2);
    ScriptRuntime::CallInterface<void, ObjectCounts*&, System::Object*>(AsObject(), s_Method, pObjectCounts,
                                                                        pTrackCaches);
}

void ITrackObjectData::MirrorAboutSpline()
{
    SCRIPT_INTERFACE_CALL(void, "MirrorAboutSpline", 0);
}

// Goes from the interface to the class, for members that the interface lacks. A null record gives
// null, and other classes may implement the interface too, so check the result before using it.
TrackObjectData* TrackObjectData::Of(ITrackObjectData* record)
{
    return record != nullptr ? ScriptRuntime::As<TrackObjectData>(record->AsObject()) : nullptr;
}

} // namespace Game

// Makes the enums known to the script runtime under these names, with members taken from the
// GRUM_ENUM lists. DecorationLevelFlags uses the flags form because its values are combined as
// bits.
SCRIPT_DEFINE_ENUM_TABLE(Game, eTrackObjectPickup, "", "eTrackObjectPickup", Game::GetScriptImage,
                         GRUM_ENUM_eTrackObjectPickup)
SCRIPT_DEFINE_ENUM_TABLE(Game, eTrackObjectBehaviour, "", "eTrackObjectBehaviour", Game::GetScriptImage,
                         GRUM_ENUM_eTrackObjectBehaviour)
SCRIPT_DEFINE_ENUM_TABLE(Game, eTrackObjectSkyMode, "", "eTrackObjectSkyMode", Game::GetScriptImage,
                         GRUM_ENUM_eTrackObjectSkyMode)
SCRIPT_DEFINE_FLAGS_ENUM_TABLE(Game, DecorationLevelFlags, "", "DecorationLevelFlags", Game::GetScriptImage,
                               GRUM_ENUM_DecorationLevelFlags)

SCRIPT_DEFINE_CLASS_FLAGS(Game::PickupBehaviour, System::Object, "", "PickupBehaviour", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    // These are the parts of one rule as EvaluateBehaviours reads it. The class is marked
    // serializable so that rules can be stored inside a record's pickupBehaviour array.
    SCRIPT_FIELD(pickup);
    SCRIPT_FIELD(minUpgrade);
    SCRIPT_FIELD(maxUpgrade);
    SCRIPT_FIELD(behaviour);
    SCRIPT_FIELD(limitToSameTrack);

}

SCRIPT_DEFINE_CLASS(Game::TrackObjectData, OrrinEngine::ScriptBehaviour, "", "TrackObjectData", Game::GetScriptImage)
{
    using Self = Game::TrackObjectData;
    builder.Implements<Game::IValidatable>();
    // FindRecords and the interface calls rely on this declaration. The name, gameObject and
    // transform accessors of the interface have no entry in this class, so they have to come from
    // the base class.
    builder.Implements<Game::ITrackObjectData>();
    SCRIPT_FIELD(_activeConfigs);
    SCRIPT_FIELD(_activeQualities);
    SCRIPT_FIELD(_contiguousGroup);
    SCRIPT_FIELD(_chance);
    SCRIPT_FIELD(_indestructable);
    SCRIPT_FIELD(_modelPrefabPath);
    SCRIPT_FIELD(_collisionPrefabPath);
    SCRIPT_FIELD(_splineName);
    SCRIPT_FIELD(_layerSplineDist);
    SCRIPT_FIELD(_poolingRangeMin);
    SCRIPT_FIELD(_poolingRangeMax);
    SCRIPT_FIELD(_splineOffsetPos);
    SCRIPT_FIELD(_splineOffsetRot);
    SCRIPT_FIELD(_usePipeBend);
    SCRIPT_FIELD(pickupBehaviour);
    SCRIPT_METHOD(get_activeConfigs);
    SCRIPT_METHOD(set_activeConfigs);
    SCRIPT_METHOD(get_activeQualityFlags);
    SCRIPT_METHOD(set_activeQualityFlags);
    SCRIPT_METHOD(get_contiguousGroup);
    SCRIPT_METHOD(set_contiguousGroup);
    SCRIPT_METHOD(get_chance);
    SCRIPT_METHOD(set_chance);
    SCRIPT_METHOD(get_indestructable);
    SCRIPT_METHOD(set_indestructable);
    SCRIPT_METHOD(get_modelPrefabPath);
    SCRIPT_METHOD(set_modelPrefabPath);
    SCRIPT_METHOD(get_collisionPrefabPath);
    SCRIPT_METHOD(set_collisionPrefabPath);
    SCRIPT_METHOD(get_splineName);
    SCRIPT_METHOD(set_splineName);
    SCRIPT_METHOD(get_layerSplineDist);
    SCRIPT_METHOD(set_layerSplineDist);
    SCRIPT_METHOD(get_splineOffsetPos);
    SCRIPT_METHOD(set_splineOffsetPos);
    SCRIPT_METHOD(get_splineOffsetRot);
    SCRIPT_METHOD(set_splineOffsetRot);
    SCRIPT_METHOD(get_usePipeBend);
    SCRIPT_METHOD(set_usePipeBend);
    // Each entry ties a Base body to the script name that overrides and interface calls use. A new
    // virtual method needs three matching parts: the Base body, the public wrapper that names it,
    // and an entry here. The accessors registered with SCRIPT_METHOD have no such virtual slot.
    builder.Virtual<&Self::BaseSkyMode>("get_skyMode");
    builder.Virtual<&Self::BaseVisibleDuringBoost>("get_visibleDuringBoost");
    builder.Virtual<&Self::BaseDestroyOnBoostEnd>("get_destroyOnBoostEnd");
    // A derived record may replace the pooling range accessors, so read the range through them and
    // not from the two fields.
    builder.Virtual<&Self::BasePoolingRangeMin>("get_poolingRangeMin");
    builder.Virtual<&Self::BaseSetPoolingRangeMin>("set_poolingRangeMin");
    builder.Virtual<&Self::BasePoolingRangeMax>("get_poolingRangeMax");
    builder.Virtual<&Self::BaseSetPoolingRangeMax>("set_poolingRangeMax");
    builder.Virtual<&Self::BaseGetTotalSplineOffset>("GetTotalSplineOffset");
    builder.Virtual<&Self::BaseAddAssetPoolRequirements>("AddAssetPoolRequirements");
    builder.Virtual<&Self::BaseAddObjectTypeRequirements>("AddObjectTypeRequirements");
    builder.Virtual<&Self::BaseMirrorAboutSpline>("MirrorAboutSpline");
    builder.Virtual<&Self::BaseRunValidation>("RunValidation");
    SCRIPT_METHOD(OnBeforeSerialize);
    SCRIPT_METHOD(OnAfterDeserialize);
    SCRIPT_METHOD(ConvertToPickup);
    SCRIPT_METHOD(GetPipeOffset);
    SCRIPT_METHOD(EvaluateBehaviours);
    SCRIPT_METHOD(AddPickupDelegateForBehaviours);
    SCRIPT_METHOD(RemovePickupDelegateForBehaviours);
    SCRIPT_METHOD(AddAssetRequirement);
}

// Lists what a record must implement to be used through ITrackObjectData. An entry has to agree
// with its calling method above in name, argument count and types, and with the implementation
// that a class registers under that name.
SCRIPT_DEFINE_INTERFACE(Game::ITrackObjectData, "", "ITrackObjectData", Game::GetScriptImage)
{
    using Game::DecorationLevelFlags;
    using Game::ITrackObjectData;
    builder.AbstractMethod<System::String*()>("get_name");
    builder.AbstractMethod<void(System::String*)>("set_name");
    builder.AbstractMethod<ScriptRuntime::Ref<OrrinEngine::GameObject>()>("get_gameObject");
    builder.AbstractMethod<ScriptRuntime::Ref<OrrinEngine::Transform>()>("get_transform");
    builder.AbstractMethod<int32_t()>("get_activeConfigs");
    builder.AbstractMethod<void(int32_t)>("set_activeConfigs");
    builder.AbstractMethod<DecorationLevelFlags()>("get_activeQualityFlags");
    builder.AbstractMethod<void(DecorationLevelFlags)>("set_activeQualityFlags");
    builder.AbstractMethod<float()>("get_chance");
    builder.AbstractMethod<System::String*()>("get_contiguousGroup");
    builder.AbstractMethod<void(System::String*)>("set_contiguousGroup");
    builder.AbstractMethod<System::String*()>("get_splineName");
    builder.AbstractMethod<float()>("get_layerSplineDist");
    builder.AbstractMethod<float()>("get_poolingRangeMin");
    builder.AbstractMethod<float()>("get_poolingRangeMax");
    builder.AbstractMethod<Game::eTrackObjectSkyMode()>("get_skyMode");
    builder.AbstractMethod<bool()>("get_visibleDuringBoost");
    builder.AbstractMethod<bool()>("get_destroyOnBoostEnd");
    builder.AbstractMethod<bool()>("get_indestructable");
    // The reference is part of the signature, here and in the next entry. It has to match both the
    // Base method and the handwritten call, since a plain pointer would describe a different
    // method.
    builder.AbstractMethod<void(ITrackObjectData::AssetCounts*&, System::Object*, float)>("AddAssetPoolRequirements");
    builder.AbstractMethod<void(ITrackObjectData::ObjectCounts*&, System::Object*)>("AddObjectTypeRequirements");
    builder.AbstractMethod<void()>("MirrorAboutSpline");
}
